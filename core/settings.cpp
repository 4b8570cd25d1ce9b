/*
 * Reads and writes the program's settings in ini files, one file per application name. The named
 * functions go through get() and set(), which open the file through fileFor() on each call, so no
 * value is cached between calls. Two folders can be replaced at run time: the one that holds the
 * ini files, and the program folder from which default paths are built. Defaults are supplied on
 * reading and are not written to the file.
 */
#include "core/settings.h"
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {
namespace {
// A static inside a function is created on first use, so the folder can be set or read even while
// other files' statics are still being initialised. The returned reference lets setConfigFolder()
// assign to it.
QString &configFolder()
{
    static QString dir;
    return dir;
}
QString &programDir()
{
    static QString dir;
    return dir;
}
QString fileFor(const QString &app)
{
    QString dir = configFolder();
    // An empty override means the user's general configuration folder. With the override "/tmp/x",
    // the application name "A" gives "/tmp/x/A.ini".
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(app + QStringLiteral(".ini"));
}
} // namespace

QVariant get(const QString &app, const QString &section, const QString &key, const QVariant &def)
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    // The default applies only when the key is absent. A key stored with an empty value returns
    // that empty value, so callers that cannot use one must check for it themselves.
    return s.value(section + u'/' + key, def);
}

void set(const QString &app, const QString &section, const QString &key, const QVariant &value)
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.setValue(section + u'/' + key, value);
    // Writes the change out now, so that another process reading the file can see it.
    s.sync();
}

void setConfigFolder(const QString &dir) { configFolder() = dir; }

// The order is the override, then the executable's folder, then the current folder. The result is
// worked out anew on each call, so it can change once the application object exists.
QString programFolder()
{
    if (!programDir().isEmpty())
        return programDir();
    // applicationDirPath() needs an application object, so code that runs without one falls
    // through to the current folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
void setProgramFolder(const QString &dir) { programDir() = dir; }

static const QString kApp = QStringLiteral("KORVANIV1");
static const QString kPre = QStringLiteral("PreLogin");
static const QString kSetup = QStringLiteral("Setup");

QString preKaishaCd() { return get(kApp, kPre, QStringLiteral("PreKaishaCd"), QStringLiteral("0")).toString(); }
QString preShainBng() { return get(kApp, kPre, QStringLiteral("PreShainBng"), QStringLiteral("000001")).toString(); }
QString preConnect() { return get(kApp, kPre, QStringLiteral("PreConnect"), QString()).toString(); }
// The default path is built at the time of the call and so follows setProgramFolder().
QString preDB()
{
    return get(kApp, kPre, QStringLiteral("PreDB"), QDir(programFolder()).filePath(QStringLiteral("Korvani.mde")))
        .toString();
}
// The keys must stay the same as in the four readers above, which supply these values again at the
// next login. Each set() is a separate write to the file.
void savePreLogin(const QString &kaishaCd, const QString &shainBng, const QString &connect, const QString &db)
{
    set(kApp, kPre, QStringLiteral("PreKaishaCd"), kaishaCd);
    set(kApp, kPre, QStringLiteral("PreShainBng"), shainBng);
    set(kApp, kPre, QStringLiteral("PreConnect"), connect);
    set(kApp, kPre, QStringLiteral("PreDB"), db);
}

static const QString kUserApp = QStringLiteral("Korvani");
static const QString kUser = QStringLiteral("USER");

TextExport textExport()
{
    TextExport t;
    // Anything but "0" counts as on, so a missing or unexpected value turns the option on.
    // saveTextExport() writes exactly "1" or "0" to fit this test.
    t.fileOpen = get(kUserApp, kUser, QStringLiteral("FILEOPEN"), QStringLiteral("1")).toString() != QStringLiteral("0");
    t.koumoku = get(kUserApp, kUser, QStringLiteral("KOUMOKU"), QStringLiteral("1")).toString() != QStringLiteral("0");
    t.fileName = get(kUserApp, kUser, QStringLiteral("FILENAME"), QString()).toString();
    t.filePath = get(kUserApp, kUser, QStringLiteral("FILEPATH"), programFolder()).toString();
    return t;
}

void saveTextExport(const TextExport &t)
{
    set(kUserApp, kUser, QStringLiteral("FILEOPEN"), t.fileOpen ? QStringLiteral("1") : QStringLiteral("0"));
    set(kUserApp, kUser, QStringLiteral("KOUMOKU"), t.koumoku ? QStringLiteral("1") : QStringLiteral("0"));
    set(kUserApp, kUser, QStringLiteral("FILENAME"), t.fileName);
    set(kUserApp, kUser, QStringLiteral("FILEPATH"), t.filePath);
}

QString databasePassword()
{
    return get(kApp, kSetup, QStringLiteral("DatabasePassword"), QStringLiteral("bluquam4718")).toString();
}
QString publisherName() { return get(kApp, kSetup, QStringLiteral("Publisher"), QStringLiteral("Korvani Project")).toString(); }
QString homePageUrl() { return get(kApp, kSetup, QStringLiteral("HomePage"), QStringLiteral("https://korvani.example/")).toString(); }
QString printerName() { return get(kApp, kSetup, QStringLiteral("Printer"), QString()).toString(); }
QString helpFile()
{
    return get(kApp, kSetup, QStringLiteral("HelpFile"), QDir(programFolder()).filePath(QStringLiteral("help/index.html")))
        .toString();
}

QString postalMapUrl() { return get(kApp, kSetup, QStringLiteral("PostalMapUrl")).toString(); }

int spreadsheetTimeoutSeconds()
{
    // toInt() gives 0 for text that is not a number, so "abc", "0" and "-5" all end as 30 seconds,
    // while "45" stays 45.
    const int s = get(kApp, kSetup, QStringLiteral("SpreadsheetTimeout"), 30).toInt();
    return s > 0 ? s : 30;
}
QString spreadsheetFont()
{
    // Trimming makes a value of spaces count as empty, so a blank entry in the file also gets the
    // default font.
    const QString f = get(kApp, kSetup, QStringLiteral("SpreadsheetFont"), QString()).toString().trimmed();
    return f.isEmpty() ? QStringLiteral("Noto Sans CJK JP") : f;
}

// This default, like those of the two commands below, lies in the program folder; a value in the
// file replaces the whole path, not just the name.
QString serverBackupFile()
{
    return get(kApp, kSetup, QStringLiteral("ServerBackupFile"),
               QDir(programFolder()).filePath(QStringLiteral("KorvaniServer.backup")))
        .toString();
}
QString tavimoCommand()
{
    return get(kApp, kSetup, QStringLiteral("TavimoCommand"), QDir(programFolder()).filePath(QStringLiteral("Tavimo")))
        .toString();
}
QString pelorinTimerCommand()
{
    return get(kApp, kSetup, QStringLiteral("PelorinTimerCommand"),
               QDir(programFolder()).filePath(QStringLiteral("Pelorinタイマー")))
        .toString();
}

} // namespace Settings
