#pragma once
#include <QString>
#include <sys/types.h>

namespace Calc {

// One private spreadsheet process: started in a process group of its own with a profile of
// its own, so that it never joins (or disturbs) an instance the user already runs, and so
// that the whole process chain can be ended at once.
struct Instance
{
    pid_t pid = -1;     // our child, the leader of its process group
    QString profileDir; // holds the profile, the pid file and the log
    QString pipeName;   // the connection's pipe
};

namespace Process {

// Where the private profiles live: <temp>/korvani-calc-<uid>.
QString baseFolder();
// The program that is started.
QString programPath();

// Whether the program can open windows here: a display, and an installation that has a
// window-system plugin (the headless-only installation has none).
bool windowSystemAvailable();

// The socket of an instance's pipe, where the program makes it once it listens.
QString pipeSocket(const Instance &i);

// Starts a new instance (headless: no window system needed, and no window ever; otherwise it
// ends by itself when its last window is closed). Throws Calc::Error.
Instance spawn(bool headless);
// True while the process has not ended (reaps it when it has).
bool running(const Instance &i);
// Waits up to ms for the process to end; true when it did.
bool waitForExit(const Instance &i, int ms);
// Kills the process group and waits for the child.
void kill(const Instance &i);
// Whether a started profile of this installation is kept to copy new profiles from;
// keepAsSeed keeps the profile of an instance that has ended after one full start (once
// while the installation stays as it was; a seed of another installation is made again).
bool haveSeed();
void keepAsSeed(const Instance &i);
// Removes the profile folder.
void removeProfile(const Instance &i);
// Hands a running instance over to the user: it is marked as shown (so that no later
// clean-up kills it) and reaped in the background when the user ends it.
void leaveToUser(const Instance &i);
// Ends instances whose client died before quitting them and removes profiles that nothing
// uses any more. Runs before every start (and once when the program starts); instances of
// other running clients are left alone.
void cleanStale();

} // namespace Process
} // namespace Calc
