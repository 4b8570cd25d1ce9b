#pragma once
#include <QString>
#include <functional>

// Compaction of the session's embedded database file. Asks first when confirm is set (and
// reports the end), asks again when other users of the company hold exclusive-use rows, and goes
// on only while no other copy of the program has the file open. The file is never without a
// whole database: the compacted copy is checked before it takes the file's place, and the
// original comes back on any failure after that. Never on a server database.
void GsubCompactDatabase(bool confirm);

namespace Compaction {

// Whether the user may compact: the embedded database, update scope 4 and the master right.
bool allowed();

// The screens' clocks, stopped while the connection is closed and started again afterwards
// (set by the screens' library; a test may watch it).
void setClockSwitch(std::function<void(bool running)> clocks);

// Test seam: runs between the checked copy and its taking the file's place; false fails the swap.
void setBeforeSwap(std::function<bool()> hook);

} // namespace Compaction
