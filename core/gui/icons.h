#pragma once
#include <QCursor>
#include <QIcon>

// The program's own pictures, drawn in code so that no image file has to travel with it:
// the window icon "APL" and the two pointers that mark clickable items ("LCK" one click,
// "DBL" double-click).
namespace Icons {
QIcon apl();
QCursor clickPointer();
QCursor doubleClickPointer();
} // namespace Icons
