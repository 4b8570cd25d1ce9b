#pragma once
#include <QPointer>
#include <QStringList>

class LoginScreen;
class QCoreApplication;

// The start of the program after the second-instance check: the database it starts on, the
// new-company mode of a database without companies, and the login, from the command line or
// on the login screen.
namespace Startup {

// The database the program starts on: the one a command-line login names (four fields), else
// the last login's, else the program folder's Korvani.mde.
QString startDatabase(const QStringList &fields);

// Creates the start database when it is an embedded file that does not exist yet (a new
// installation), puts the login into new-company mode when the database holds no company, then
// logs in with the fields of the arguments (those after the program's name) or shows the login
// screen, filled with the fields there are. The login screen is gone after a successful login.
QPointer<LoginScreen> start(const QStringList &arguments);

// The standard texts of Qt's own dialogs and buttons in Japanese, and the Japanese locale for
// the names of months and weekdays, whatever the desktop's language; false when the
// installation has no Japanese catalogue for Qt's texts (they stay in English).
bool loadQtTexts(QCoreApplication &app);

// Before the application exists: the platform the program would take needs a desktop session
// that the environment does not name (no DISPLAY nor WAYLAND_DISPLAY, no other platform asked
// for). Returns the notice to print, in Japanese and English; empty when the start may go on.
// Qt itself would abort with a hint to reinstall, which sends the user the wrong way.
QString missingDesktopNotice();

} // namespace Startup
