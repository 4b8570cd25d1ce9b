#include "core/gui/startup.h"
#include "core/dbsetup.h"
#include "core/gui/loginscreen.h"
#include "core/login.h"
#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/workfiles.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Startup {
namespace {

// A database that holds no company yet: the login creates the first one. A database that cannot
// be read is not taken for an empty one; the login says what is wrong with it.
bool withoutCompany(const QString &path)
{
    const MsgBox::Handler shown = MsgBox::currentHandler();
    MsgBox::setHandler([](const MsgBox::Request &) { return MsgBox::AnsOk; });
    bool none = false;
    {
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        none = db.GfncblnConnection() && MenuData::companyCount(db) == 0;
    }
    MsgBox::setHandler(shown);
    return none;
}

} // namespace

QString startDatabase(const QStringList &fields)
{
    if (fields.size() >= 4)
        return fields.at(3);
    const QString db = Settings::preDB();
    return db.isEmpty() ? QDir(Settings::programFolder()).filePath(QStringLiteral("Korvani.mde")) : db;
}

QPointer<LoginScreen> start(const QStringList &arguments)
{
    // Before any connection: what a killed backup or restore of this user left goes first.
    WorkFile::removeLeftovers();
    const QStringList fields = Login::argumentFields(arguments);
    const QString db = startDatabase(fields);
    if (DbSetup::ensureEmbedded(db) && withoutCompany(db))
        GblnKaishaShinki = true;
    QPointer<LoginScreen> login = new LoginScreen;
    login->setFields(fields);
    if (fields.size() >= 4)
        login->cmdOK_Click();
    else
        login->show();
    return login;
}

bool loadQtTexts(QCoreApplication &app)
{
    // Month and weekday names of the date pickers follow the locale, not the catalogue.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *texts = new QTranslator(&app);
    if (!texts->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    app.installTranslator(texts);
    return true;
}

QString missingDesktopNotice()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A platform that draws without a display server (offscreen, a VNC or framebuffer one)
    // needs none; only the desktop ones, the default among them, do.
    const bool desktopPlatform =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (!desktopPlatform || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("Korvani は画面のあるデスクトップのセッションで起動してください（環境変数 DISPLAY がありません）。\n"
                          "Korvani needs a desktop session: DISPLAY is not set.\n");
}

} // namespace Startup
