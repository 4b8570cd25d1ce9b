#pragma once
#include "core/gui/screen.h"
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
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
    return child<QLineEdit>(s, GfncstrArrayName(QString::fromUtf8(base), i));
}
inline QLabel *label(QWidget *s, const char *base, int i)
{
    return child<QLabel>(s, GfncstrArrayName(QString::fromUtf8(base), i));
}
inline QString text(QWidget *s, const char *name) { return child<QLabel>(s, QString::fromUtf8(name))->text(); }

// Types a time into a masked box as the user does: focus, from the first place, digits.
inline void type(QLineEdit *e, const QString &digits)
{
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digits);
}

} // namespace ScreenProbe
