#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The login of a user to one company of the database: the checks of the login screen, the
// session it fills, and the choice of the first screen. Messages go through the message seam;
// the screen only moves the focus and opens what the outcome names.
namespace Login {

// The four fields of the login screen (and of a command-line login).
struct Fields
{
    QString kaishaCd, shainBng, password, connect;
    QString passwordAgain; // new-company mode: the representative's password typed again
};

enum class Focus { None, KaishaCd, ShainBng, Password, PasswordAgain };
enum class FirstScreen { None, MainMenu, Timesheet };

struct Outcome
{
    bool ok = false;
    Focus focus = Focus::None; // the field to correct after a failure
    FirstScreen first = FirstScreen::None;
    // The database holds no company (a server database just set up, say): the login has
    // entered new-company mode instead, and the screen shows its fields for the first company.
    bool newCompany = false;
};

// A command line: fields each ended by a TAB, the text after the last TAB dropped, nothing
// trimmed. Four fields make a login: company code, employee number, password, database path.
QStringList splitCommandLine(const QString &line);
// The fields of the program's arguments (those after its name). They usually come as one
// argument; given as separate ones, each is ended by a TAB too. No arguments, no fields.
QStringList argumentFields(const QStringList &arguments);

// Logs in with the fields. In new-company mode (GblnKaishaShinki) the company and its
// representative are created first (working() runs while the copying goes on). On success the
// session is set, the settings are stored, the user's leftover exclusive-use rows are gone, the
// work rules and rights are loaded, and for the timesheet the hand-over globals are set.
Outcome tryLogin(const Fields &f, const std::function<void()> &working = {});

// Loads the company's work patterns, reasons and holiday patterns into memory. The time engine
// provides it; main installs it at start-up. Runs at every login, before the rights are read.
void setWorkRulesLoader(std::function<void()> loader);

// The message of an unexpected failure during the login or its file dialog.
void reportUnexpectedError(int number, const QString &source, const QString &description);

} // namespace Login
