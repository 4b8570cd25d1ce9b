#pragma once
#include <QString>
#include <QVariant>

// Every per-user and installation setting with its default, in one place.
// Stored as INI files under the user's configuration folder, one per application name
// (KORVANIV1.ini with [PreLogin], Korvani.ini with [USER]).
namespace Settings {

QVariant get(const QString &app, const QString &section, const QString &key, const QVariant &def = {});
void set(const QString &app, const QString &section, const QString &key, const QVariant &value);

// Folder of the program (where Korvani.mde, テンプレート/ and the help live by default).
QString programFolder();
void setProgramFolder(const QString &dir); // tests

// Last login (application KORVANIV1, section PreLogin).
QString preKaishaCd();   // default "0"
QString preShainBng();   // default "000001"
QString preConnect();    // default ""
QString preDB();         // default: the program folder's Korvani.mde
void savePreLogin(const QString &kaishaCd, const QString &shainBng, const QString &connect, const QString &db);

// The text export's last choices (application Korvani, section USER): the two boxes, the file
// name and the folder (default the program folder).
struct TextExport
{
    bool fileOpen = true;
    bool koumoku = true;
    QString fileName;
    QString filePath;
};
TextExport textExport();
void saveTextExport(const TextExport &t);

// Installation settings (application KORVANIV1, section Setup).
QString databasePassword(); // the embedded file's password; default kept from existing installations
QString homePageUrl();
QString publisherName();    // shown in the About box, a link to the home page
QString printerName();      // empty: the desktop's default printer
QString helpFile();         // the help opened from the menus
QString postalMapUrl();     // the map page the postal search appends a code to; default none
int spreadsheetTimeoutSeconds(); // longest wait for one call into the spreadsheet program; default 30
QString spreadsheetFont();       // font of the reports; default "Noto Sans CJK JP"
// The file the server database's full backup is written to and restored from; default
// KorvaniServer.backup in the program folder.
QString serverBackupFile();
// The commands that start the programs sharing the database again after a full restore;
// default the program of that name in the program folder.
QString tavimoCommand();
QString pelorinTimerCommand();

// Directs all settings into one folder (tests use a temporary one).
void setConfigFolder(const QString &dir);

} // namespace Settings
