#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class Screen;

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

// Opens the named screen modeless from caller (the hand-off of Screen::MsubOpenChild, or a
// plain show without a caller). handOver values are set as properties of the target before it
// is shown. Returns the screen, or nullptr when it is not available.
Screen *open(const QString &name, Screen *caller, const QVariantMap &handOver = {});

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
