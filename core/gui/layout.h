#pragma once
#include "core/gui/screen.h"
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

// Small pieces of the screens' layouts.
namespace Layout {

// The control under its object name, as the rest of the program and the tests know it.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// How a caption or a cell is drawn: plain text, a flat panel, a raised panel (the editors' field
// captions), a sunken panel (the values of the work-record lists) or a box (the cells of the
// review lists).
enum class Frame { None, Panel, Raised, Sunken, Box };

inline void setFrame(QLabel *l, Frame frame)
{
    switch (frame) {
    case Frame::None:
        break;
    case Frame::Panel:
        l->setFrameShape(QFrame::Panel);
        break;
    case Frame::Raised:
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        break;
    case Frame::Sunken:
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        break;
    case Frame::Box:
        l->setFrameShape(QFrame::Box);
        break;
    }
}

// A command button of a screen: named, and never the default button that Enter presses (Enter
// moves between fields).
inline QPushButton *button(QWidget *parent, const QString &text, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A menu item under its object name, which is its caption unless one is given apart.
inline QAction *menuItem(QMenu *menu, const QString &name, const QString &caption = QString())
{
    QAction *a = menu->addAction(caption.isEmpty() ? name : caption);
    a->setObjectName(name);
    return a;
}

// The layout of a part of a screen built on its own: an L on the part's widget, without margins
// (the screen's own layout keeps them).
template <class L> L *marginless(QWidget *w)
{
    auto *l = new L(w);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// A caption beside a field; named when it is read or changed later; at least minWidth wide.
inline QLabel *caption(QWidget *parent, const QString &text, const QString &name = QString(), Frame frame = Frame::None,
                       int minWidth = 0)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    setFrame(l, frame);
    if (minWidth > 0)
        l->setMinimumWidth(minWidth);
    return l;
}

// A heading or value cell of a list or a sheet: framed, its text aligned as given and centred
// upright, at least `minimum` large (an L such as a ClickLabel where a click opens something).
template <class L = QLabel>
L *cell(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align, Frame frame,
        QSize minimum = {0, 0})
{
    auto *l = new L(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setText(text);
    setFrame(l, frame);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setMinimumSize(minimum);
    return l;
}

// The banner heading a small dialog (lblTitle).
inline QLabel *dialogTitle(QWidget *parent, const QString &text)
{
    auto *l = named(new QLabel(text, parent), QStringLiteral("lblTitle"));
    l->setStyleSheet(QStringLiteral("background:#0000c0; color:white; font-size:14pt; padding:4px 10px;"));
    return l;
}

// A titled box named `boxName` of radio buttons, one a caption, named name_0, name_1 … into
// `buttons`, the first checked; L (a column or a row) lays them out and takes what the screen
// adds after them.
template <class L>
QGroupBox *radioBox(QWidget *parent, const QString &title, const QString &boxName, const QString &name,
                    const QStringList &captions, QRadioButton **buttons)
{
    auto *box = named(new QGroupBox(title, parent), boxName);
    auto *l = new L(box);
    for (int i = 0; i < captions.size(); ++i) {
        buttons[i] = named(new QRadioButton(captions[i], box), arrayName(name, i));
        l->addWidget(buttons[i]);
    }
    buttons[0]->setChecked(true);
    return box;
}

} // namespace Layout
