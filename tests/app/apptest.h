#pragma once
#include "core/clock.h"
#include "core/gui/screen.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "fixture.h"
#include <QCoreApplication>
#include <QPointer>

// What every screen test does between its cases: no screen left over, a clean session, the
// login date fixed, and an exit that only records itself.
namespace AppTest {

inline int &exits()
{
    static int n = 0;
    return n;
}

inline void init()
{
    Clock::setFixed(QDateTime(Fixture::kToday, QTime(9, 5)));
    Screens::setExitHandler([] { ++exits(); });
}

inline void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline void cleanup()
{
    QList<QPointer<Screen>> all;
    for (Screen *s : Screens::loaded())
        all << s;
    for (const QPointer<Screen> &s : all)
        delete s.data();
    flush();
    clearSession();
    exits() = 0;
}

} // namespace AppTest
