#pragma once
#include <QLabel>
#include <QString>

// Small pieces of the screens' layouts.
namespace Layout {

// The control under its object name, as the rest of the program and the tests know it.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A caption beside a field; named when it is read or changed later.
inline QLabel *caption(QWidget *parent, const QString &text, const QString &name = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace Layout
