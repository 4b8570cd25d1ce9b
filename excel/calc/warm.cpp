#include "excel/calc/warm.h"
#include "excel/calc/calcerror.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <cstdlib>

namespace Calc::Warm {
namespace {

struct State
{
    // Never destroyed with the program's statics: ending an instance talks to it, which must
    // happen before the end (end()), not during it.
    std::unique_ptr<Application> kept;
    QElapsedTimer idle;
    QTimer *timer = nullptr;
    int idleLimitMs = 10 * 60 * 1000;
    bool enabled = true;
    bool exitHooked = false;
};

State &state()
{
    static State *s = new State;
    return *s;
}

void quietly(Application &app)
{
    try {
        app.quit();
    } catch (...) {
    }
}

// A program that ends without end() (exit() from anywhere) must not leave the instance running:
// its process group is killed; its folder goes at the next start's clean-up.
void killAtExit()
{
    if (state().kept && state().kept->processId() > 0)
        ::kill(-pid_t(state().kept->processId()), SIGKILL);
}

void hookExit()
{
    State &s = state();
    if (s.exitHooked)
        return;
    s.exitHooked = true;
    if (QCoreApplication::instance())
        qAddPostRoutine(end);
    std::atexit(killAtExit);
}

void armIdleTimer()
{
    State &s = state();
    if (!QCoreApplication::instance())
        return; // take() still checks the idle time
    if (!s.timer) {
        s.timer = new QTimer;
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, [] { end(); });
    }
    s.timer->start(s.idleLimitMs);
}

} // namespace

std::unique_ptr<Application> take(const StartOptions &options)
{
    State &s = state();
    if (s.timer)
        s.timer->stop();
    if (std::unique_ptr<Application> app = std::move(s.kept)) {
        bool reuse = s.idle.isValid() && s.idle.elapsed() < s.idleLimitMs && app->usable();
        if (reuse) {
            app->setTimeout(options.timeoutMs);
            try {
                // A program that stopped answering is ended here by the deadline.
                reuse = app->documentCount() == 0;
            } catch (const Error &) {
                reuse = false;
            }
        }
        if (reuse)
            return app;
        quietly(*app);
    }
    return std::make_unique<Application>(options);
}

void giveBack(std::unique_ptr<Application> app)
{
    if (!app)
        return;
    State &s = state();
    bool keep = s.enabled && app->usable();
    if (keep) {
        try {
            app->closeAll();
            keep = app->documentCount() == 0;
        } catch (const Error &) {
            keep = false;
        }
    }
    if (!keep) {
        quietly(*app);
        return;
    }
    if (s.kept)
        quietly(*s.kept);
    s.kept = std::move(app);
    s.idle.start();
    hookExit();
    armIdleTimer();
}

void end()
{
    State &s = state();
    if (s.timer)
        s.timer->stop();
    if (std::unique_ptr<Application> app = std::move(s.kept))
        quietly(*app);
}

qint64 processId() { return state().kept ? state().kept->processId() : -1; }

void setIdleLimit(int ms) { state().idleLimitMs = std::max(ms, 1); }

void setEnabled(bool on)
{
    state().enabled = on;
    if (!on)
        end();
}

} // namespace Calc::Warm
