/*
 * Stacks two arrow buttons that step a stored number by one and signal each change.
 */
#include "core/gui/spinbar.h"
#include <QToolButton>
#include <QVBoxLayout>

SpinBar::SpinBar(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton *b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(14, 11);
        v->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinBar::stepUp);
    connect(m_down, &QToolButton::clicked, this, &SpinBar::stepDown);
    setFixedSize(14, 22);
}

void SpinBar::setValue(int v)
{
    // Setting the same value again emits nothing, which also ends a loop of handlers setting it
    // back.
    if (v == m_value)
        return;
    m_value = v;
    Q_EMIT valueChanged(v);
}
