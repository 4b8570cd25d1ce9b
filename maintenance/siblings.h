#pragma once
#include <QString>

// The programs that share the database and must let go of it while the whole database is put
// back: their top-level windows are found on the X display by exact title and asked to close as
// a window manager's close button asks, and they are started again from the command their
// setting names. Without a display nothing runs, so nothing is found.
namespace Siblings {

// Whether a top-level window with exactly this title is on the display.
bool running(const QString &title);

// Asks every window of that title to close and waits until none is left, at most timeoutMs.
// True when none is left (also when none was there).
bool close(const QString &title, int timeoutMs);

// Starts the command detached (its first word the program, the rest its arguments, split as a
// shell would split plain words; no shell runs it). False when it is empty or cannot start.
bool start(const QString &command);

} // namespace Siblings
