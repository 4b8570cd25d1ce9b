#include "core/dbsetup.h"
#include "core/gui/help.h"
#include "core/gui/loginscreen.h"
#include "core/gui/messagebox.h"
#include "core/instance.h"
#include "core/login.h"
#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "rules/db/kinmu_loaders.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The database the login screen starts with.
QString startDatabase()
{
    const QString db = Settings::preDB();
    return db.isEmpty() ? QDir(Settings::programFolder()).filePath(QStringLiteral("Korvani.mde")) : db;
}

// A database that holds no company yet (a new installation): the login creates the first one.
bool withoutCompany(const QString &path)
{
    MsgBox::setHandler([](const MsgBox::Request &) { return MsgBox::AnsOk; }); // the login reports failures
    bool none = false;
    {
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        none = db.GfncblnConnection() && MenuData::GfncCompanyCount(db) == 0;
    }
    MessageBoxWidget::install();
    return none;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvani"));
    QTranslator qtTexts; // the standard buttons of the message boxes in Japanese
    if (qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    MessageBoxWidget::install();

    SingleInstance instance;
    if (!GfncblnStartAllowed(instance))
        return 0;
    Help::GsubSetHelpFile(Settings::helpFile());
    Timesheet::registerScreens();
    DayDialog::registerActions();
    Login::setWorkRulesLoader([] {
        GsubGetKinmuTaikei();
        GsubGetJiyu();
        GsubGetKyujitsuPatternList();
    });

    const QString db = startDatabase();
    if (DbSetup::ensureEmbedded(db) && withoutCompany(db))
        GblnKaishaShinki = true;

    // Company code, employee number, password and database path, each ended by a TAB.
    // The fields usually come as one argument; given as separate ones, each is ended by a TAB too.
    const QStringList args = app.arguments().mid(1);
    const QStringList fields = Login::GfncSplitCommandLine(args.size() == 1 ? args.first() : args.join(u'\t') + u'\t');
    auto *login = new LoginScreen;
    login->MsubSetFields(fields);
    if (fields.size() >= 4)
        login->cmdOK_Click();
    else
        login->show();
    return app.exec();
}
