#include "timesheet/gui/rowwidgets.h"
#include <QColor>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

RowLabel::RowLabel(QWidget *parent) : QLabel(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void RowLabel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    Q_EMIT pressed(e->button(), e->globalPosition().toPoint());
}

void RowLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    Q_EMIT doubleClicked();
}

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
    if (v == m_value)
        return;
    m_value = v;
    Q_EMIT valueChanged(v);
}

QString GfncstrCssColor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name();
}
