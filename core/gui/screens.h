#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include "core/gui/screen.h"

// The screens of the program: which ones exist (each screen library registers its factories at
// start-up, e.g. Screens::add("勤務表", [] { return new KinmuHyo; })), which ones are loaded,
// and the end of the program.
namespace Screens {

using Factory = std::function<Screen *()>;

void add(const QString &name, Factory factory);
void remove(const QString &name); // tests
bool available(const QString &name);
// Every registered screen name, sorted.
QStringList names();
// A new, not yet shown screen of that name, or nullptr when no library registered it.
Screen *create(const QString &name);

// Opens the named screen modeless from caller (the hand-off of Screen::openChild, or a
// plain show without a caller). Returns the screen, or nullptr when it is not available.
Screen *open(const QString &name, Screen *caller);
// Shows a created screen as open() does (nothing for nullptr).
void show(Screen *screen, Screen *caller);
// Runs a created screen modally over caller (Screen::openModal), or on its own without one
// (nothing for nullptr).
void runModal(Screen *screen, Screen *caller);

// The typed hand-over: the named screen created, and set(target) run on it as T (its class, or a
// hand-over struct of core/gui/handover.h it derives from) before anything shows it. A registered
// stand-in that is no T is created without the values. nullptr when the name is not available.
template <class T, class Set>
Screen *create(const QString &name, Set &&set)
{
    Screen *s = create(name);
    if (T *t = dynamic_cast<T *>(s))
        std::forward<Set>(set)(*t);
    return s;
}
// Opens the named screen as open() does, handed its values first as create<T>() does.
template <class T, class Set>
Screen *open(const QString &name, Screen *caller, Set &&set)
{
    Screen *s = create<T>(name, std::forward<Set>(set));
    show(s, caller);
    return s;
}
// Runs the named screen modally over caller as runModal() does, handed its values first as create<T>() does;
// nothing when it is not available.
template <class T, class Set> void openModal(const QString &name, Screen *caller, Set &&set)
{
    runModal(create<T>(name, std::forward<Set>(set)), caller);
}

// Every loaded screen, oldest first (hidden ones included, those unloading too).
QList<Screen *> loaded();
// The first loaded screen of that name that is not unloading.
Screen *find(const QString &name);

// What ending the program does; the default leaves the application's event loop.
void setExitHandler(std::function<void()> handler);
void exitProgram();

} // namespace Screens

// True when a screen of that name is loaded and its tag is not "UNLOADING".
bool GfncblnFormLoaded(const QString &name);

// Ends the program from the given screen: unloads it (it may still show its opener; when it stays
// open, its data not stored, the program goes on and nothing else happens), marks the program as ending, unloads every other screen but the main screen (メインメニュー, or 勤務表
// for users without view rights) and ends the program. The main screen keeps its row in
// 排他制御; the next login of the user clears it.
void GsubSystemEnd(Screen *from);
