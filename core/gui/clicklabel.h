#pragma once
#include <QLabel>

// A label that reports clicks: the day cells of the calendars, links such as the About box's
// publisher name. Right clicks are left to the screen (its context menu).
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};
