#pragma once
#include <QLabel>

// A value of the work-record lists: a sunken panel at least width wide, aligned as given (a
// ClickLabel where a click opens something).
template <class L = QLabel> L *valueCell(QWidget *parent, const QString &name, int width, Qt::Alignment align,
                                         const QString &text = {})
{
    auto *l = new L(parent);
    l->setObjectName(name);
    l->setText(text);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(width);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
