/*
 * Puts a deadline on calls into another process. The outermost CallScope on a timer registers it
 * with a single background thread and its destructor takes it off again. A timer still listed when
 * its time is up is marked expired and its process group is killed, so the blocked call can fail
 * instead of hanging.
 */
#include "excel/calc/deadline.h"
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <list>
#include <mutex>
#include <thread>

namespace Calc {
namespace {

using Clock = std::chrono::steady_clock;

struct Entry
{
    CallTimer *timer;
    Clock::time_point due;
};

// One thread for all instances of the process, started with the first timed call and never
// ended (the object is never destroyed, so no thread is joined at exit).
class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog *w = new Watchdog;
        return *w;
    }

    void arm(CallTimer *t)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back({t, Clock::now() + std::chrono::milliseconds(t->timeoutMs)});
        // The new deadline may come before the one being waited for, say 5 s against 30 s.
        m_wake.notify_one();
    }
    void disarm(CallTimer *t)
    {
        // The expiry pass holds this mutex too, so after the return the list has no pointer to the
        // timer.
        std::lock_guard lock(m_mutex);
        m_entries.remove_if([t](const Entry &e) { return e.timer == t; });
    }

private:
    Watchdog()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_entries.empty()) {
                m_wake.wait(lock);
                continue;
            }
            auto first = m_entries.begin();
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
                if (it->due < first->due)
                    first = it;
            if (m_wake.wait_until(lock, first->due) == std::cv_status::no_timeout && Clock::now() < first->due)
                continue; // the list changed: look again
            const Clock::time_point now = Clock::now();
            for (auto it = m_entries.begin(); it != m_entries.end();) {
                if (it->due > now) {
                    ++it;
                    continue;
                }
                // Set before the kill, so that code seeing the call fail can tell a timeout from a
                // crash.
                it->timer->expired = true;
                // With a pgid of 0, kill() would signal this program's own process group.
                if (it->timer->pgid > 0) {
                    ::kill(-it->timer->pgid, SIGKILL);
                    ::kill(it->timer->pgid, SIGKILL);
                }
                it = m_entries.erase(it);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<Entry> m_entries;
};

} // namespace

CallScope::CallScope(CallTimer &timer) : m_timer(timer)
{
    // Nested scopes share the outermost deadline, and an expired timer is not armed again.
    if (m_timer.depth++ == 0 && !m_timer.expired)
        Watchdog::instance().arm(&m_timer);
}

CallScope::~CallScope()
{
    if (--m_timer.depth == 0)
        Watchdog::instance().disarm(&m_timer);
}

} // namespace Calc
