#pragma once
// Private to the layer: the deadline of every call into the spreadsheet program.
#include <atomic>
#include <sys/types.h>

namespace Calc {

struct CallTimer;

// Times a call into one instance: while a scope is open, the instance's process group is
// killed when the call has not returned within the instance's timeout. The killed program
// drops its end of the connection, so the call that waits on it fails instead of waiting for
// good. Scopes nest; only the outermost one is timed. One scope is used by one thread.
class CallScope
{
public:
    explicit CallScope(CallTimer &timer);
    ~CallScope();
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;

private:
    CallTimer &m_timer;
};

// The timing state of one instance.
struct CallTimer
{
    pid_t pgid = -1;       // the process group killed on expiry
    int timeoutMs = 30000;
    int depth = 0;         // open scopes (calling thread only)
    // A call ran out of time and the process has been killed (set by the watchdog thread).
    std::atomic<bool> expired{false};
};

} // namespace Calc
