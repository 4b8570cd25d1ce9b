/*
 * Keeps the factories that build screens by name and the list of screens that exist, and ends the
 * program through them. Screen's constructor and destructor keep the list through attach and
 * detach; open creates a screen and hands it over from its caller. GsubSystemEnd closes the loaded
 * screens before it runs the exit step.
 */
#include "core/gui/screens.h"
#include "core/gui/screen.h"
#include "core/session.h"
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace Screens {
namespace {
// Built on first use, so a factory may be added during static initialisation of another file.
QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> f;
    return f;
}
QList<Screen *> &all()
{
    static QList<Screen *> l;
    return l;
}
std::function<void()> &exitHandler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void attach(Screen *s) { all().append(s); }
void detach(Screen *s) { all().removeAll(s); }

void add(const QString &name, Factory factory) { factories().insert(name, std::move(factory)); }
void remove(const QString &name) { factories().remove(name); }
bool available(const QString &name) { return factories().contains(name); }
QStringList names()
{
    QStringList n = factories().keys();
    n.sort();
    return n;
}

Screen *create(const QString &name)
{
    const auto it = factories().constFind(name);
    return it == factories().constEnd() ? nullptr : (*it)();
}

namespace {

// The hand-off from a caller, or a plain start without one.
void start(Screen *s, Screen *caller, bool modal)
{
    // An unknown name gives null from create: the caller then stays visible and open returns null.
    if (!s)
        return;
    if (caller && modal)
        caller->openModal(s);
    else if (caller)
        caller->openChild(s);
    else if (modal)
        s->exec();
    else
        s->show();
}

} // namespace

void show(Screen *s, Screen *caller) { start(s, caller, false); }

void runModal(Screen *s, Screen *caller) { start(s, caller, true); }


Screen *open(const QString &name, Screen *caller)
{
    Screen *s = create(name);
    show(s, caller);
    return s;
}

QList<Screen *> loaded() { return all(); }

Screen *find(const QString &name)
{
    // A closed screen stays listed until it is destroyed; its tag keeps it from being found
    // meanwhile.
    for (Screen *s : all())
        if (s->screenName() == name && s->tag() != QStringLiteral("UNLOADING"))
            return s;
    return nullptr;
}

void setExitHandler(std::function<void()> handler) { exitHandler() = std::move(handler); }

void exitProgram()
{
    if (exitHandler())
        exitHandler()();
    else
        QCoreApplication::exit(0);
}

} // namespace Screens

bool GfncblnFormLoaded(const QString &name) { return Screens::find(name) != nullptr; }

void GsubSystemEnd(Screen *from)
{
    // A screen that keeps the user (its data could not be stored) keeps the program too.
    if (from && !from->close())
        return;
    // Set only after from has closed; from here closeEvent overrides a refused confirmUnload and
    // shows no caller again.
    GblnSystemEnd = true;
    const QString mainScreen = GintKojinSansho != 0 ? QStringLiteral("メインメニュー") : QStringLiteral("勤務表");
    // Closing a screen can delete it or others and alter the list, hence a copy of guarded
    // pointers.
    QList<QPointer<Screen>> others;
    for (Screen *s : Screens::loaded())
        if (s->screenName() != mainScreen && !s->isUnloading())
            others.append(s);
    for (const QPointer<Screen> &s : others)
        if (s)
            s->close();
    Screens::exitProgram();
}
