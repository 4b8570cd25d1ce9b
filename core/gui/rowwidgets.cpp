/*
 * Row labels that turn mouse presses into signals, helpers for their colours and pointer, and a
 * batch that holds layouts back while rows change. Colours pass through colorOf into a palette or
 * a style-sheet name. LayoutBatch disables layouts when built and enables them when destroyed, so
 * its scope must enclose the setVisible calls.
 */
#include "core/gui/rowwidgets.h"
#include "core/gui/calendarview.h"
#include "core/gui/icons.h"
#include <QColor>
#include <QLayout>
#include <QMouseEvent>

RowLabel::RowLabel(QWidget *parent) : QLabel(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

QSize RowLabel::sizeHint() const
{
    return minimumSize() == maximumSize() ? minimumSize() : QLabel::sizeHint();
}

QSize RowLabel::minimumSizeHint() const
{
    return minimumSize() == maximumSize() ? minimumSize() : QLabel::minimumSizeHint();
}

void RowLabel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    Q_EMIT pressed(e->button(), e->globalPosition().toPoint());
}

void RowLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends the second press of a double click here, so pressed is emitted once for the pair.
    e->accept();
    Q_EMIT doubleClicked();
}

QString cssColor(int c) { return colorOf(c).name(); }

void paintLabel(QLabel *l, int back, int fore)
{
    QPalette p = l->palette();
    const QColor b = colorOf(back);
    const QColor f = colorOf(fore);
    if (p.color(QPalette::Window) == b && p.color(QPalette::WindowText) == f)
        return;
    p.setColor(QPalette::Window, b);
    p.setColor(QPalette::WindowText, f);
    l->setPalette(p);
}

void fillLabel(QLabel *l, int back, int fore)
{
    l->setAutoFillBackground(true);
    paintLabel(l, back, fore);
}

void setPointer(QWidget *w, bool on, bool doubleClick)
{
    // An unset property reads as false; a pointer already on keeps its kind whatever doubleClick
    // says.
    if (w->property("pointer").toBool() == on)
        return;
    w->setProperty("pointer", on);
    if (on)
        w->setCursor(doubleClick ? Icons::doubleClickPointer() : Icons::clickPointer());
    else
        w->unsetCursor();
}

LayoutBatch::LayoutBatch(QWidget *widget)
{
    for (QWidget *p = widget; p && p->layout(); p = p->parentWidget()) {
        // Layouts an outer batch has disabled are left for that batch to enable.
        if (p->layout()->isEnabled()) {
            p->layout()->setEnabled(false);
            m_layouts << p->layout();
        }
        if (p->isWindow())
            break;
    }
}

LayoutBatch::~LayoutBatch()
{
    // All are enabled first, since activate() does nothing on a disabled layout.
    for (QLayout *l : std::as_const(m_layouts))
        l->setEnabled(true);
    if (!m_shown)
        return;
    // From the inside out, each layout of a visible widget, like QWidget::setVisible.
    for (QLayout *l : std::as_const(m_layouts)) {
        if (!l->parentWidget()->isVisible())
            break;
        l->activate();
    }
}

void LayoutBatch::setVisible(QWidget *w, bool visible)
{
    // Asked before the call below changes it; hiding alone leaves m_shown false.
    if (visible && w->isHidden())
        m_shown = true;
    w->setVisible(visible);
}
