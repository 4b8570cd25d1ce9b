#pragma once
#include <QString>
#include <functional>

// Compaction of the session's embedded database file. Asks first when confirm is set (and
// reports the end), asks again when other users of the company hold exclusive-use rows, and goes
// on only while no other copy of the program has the file open. The file is compacted in place
// under the claim, in one transaction: never without a whole database, and never opened by
// another program meanwhile. Never on a server database.
void GsubCompactDatabase(bool confirm);

namespace Compaction {

// Whether the user may compact: the embedded database, update scope 4 and the master right.
bool allowed();

// The screens' clocks, stopped while the connection is closed and started again afterwards
// (set by the screens' library; a test may watch it).
void setClockSwitch(std::function<void(bool running)> clocks);

// Test seam: runs once the file is claimed, before it is rewritten; false fails the compaction.
void setBeforeRewrite(std::function<bool()> hook);

} // namespace Compaction
