#include "core/gui/icons.h"
#include <QPainter>
#include <QPixmap>

namespace Icons {
namespace {

// A clock face on a blue square: the mark of a time-recording program.
QPixmap aplPixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x9c));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal r = size * 0.36;
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    QPen hand(QColor(0x1f, 0x4e, 0x9c), size / 12.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(hand);
    p.drawLine(c, c + QPointF(0, -r * 0.75));
    p.drawLine(c, c + QPointF(r * 0.55, 0));
    return pm;
}

// An arrow with one or two small rings beside it.
QCursor ringPointer(int rings)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.setPen(QPen(QColor(0xc0, 0x00, 0x00), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < rings; ++i)
        p.drawEllipse(QPointF(20 + i * 6, 22), 4, 4);
    return QCursor(pm, 1, 1);
}

} // namespace

QIcon apl()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int s : {16, 32, 48})
            i.addPixmap(aplPixmap(s));
        return i;
    }();
    return icon;
}

// Drawn once: the rows of the sheets take them on every month shown.
QCursor clickPointer()
{
    static const QCursor pointer = ringPointer(1);
    return pointer;
}

QCursor doubleClickPointer()
{
    static const QCursor pointer = ringPointer(2);
    return pointer;
}

} // namespace Icons
