#pragma once
#include "core/gui/layout.h"

// A value of the work-record lists: a sunken panel at least width wide, aligned as given (a
// ClickLabel where a click opens something).
template <class L = QLabel> L *valueCell(QWidget *parent, const QString &name, int width, Qt::Alignment align,
                                         const QString &text = {})
{
    return Layout::cell<L>(parent, name, text, align, Layout::Frame::Sunken, {width, 0});
}
