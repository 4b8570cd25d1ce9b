#pragma once
#include "core/gui/screen.h"
#include <QDebug>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// A screen under test as a user meets it: its controls by their object names, typing into them.
namespace ScreenProbe {

template <class T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning() << "no control" << name;
    return c;
}

inline QLineEdit *box(QWidget *s, const char *base, int i)
{
    return child<QLineEdit>(s, arrayName(QString::fromUtf8(base), i));
}
inline QLabel *label(QWidget *s, const char *base, int i)
{
    return child<QLabel>(s, arrayName(QString::fromUtf8(base), i));
}
inline QString text(QWidget *s, const char *name) { return child<QLabel>(s, QString::fromUtf8(name))->text(); }

// Types a time into a masked box as the user does: focus, from the first place, digits.
inline void type(QLineEdit *e, const QString &digits)
{
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digits);
}

// Pastes the clipboard as a user does through the field's edit menu: a right click through the
// event path, then its 貼り付け. False when no such menu or item came up.
inline bool pasteFromMenu(QLineEdit *e)
{
    const QPoint at = e->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, e->mapToGlobal(at));
    QCoreApplication::sendEvent(e, &click);
    QMenu *menu = e->findChild<QMenu *>();
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            paste = a;
    if (paste)
        paste->trigger();
    menu->close();
    delete menu;
    return paste != nullptr;
}

} // namespace ScreenProbe
