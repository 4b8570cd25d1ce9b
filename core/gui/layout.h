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

// How a caption is drawn: plain text, a flat panel or a raised panel (the editors' field captions).
enum class Frame { None, Panel, Raised };

// A caption beside a field; named when it is read or changed later; at least minWidth wide.
inline QLabel *caption(QWidget *parent, const QString &text, const QString &name = QString(), Frame frame = Frame::None,
                       int minWidth = 0)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    if (frame != Frame::None) {
        l->setFrameShape(QFrame::Panel);
        if (frame == Frame::Raised)
            l->setFrameShadow(QFrame::Raised);
    }
    if (minWidth > 0)
        l->setMinimumWidth(minWidth);
    return l;
}

} // namespace Layout
