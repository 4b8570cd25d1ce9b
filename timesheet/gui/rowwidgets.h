#pragma once
#include <QLabel>
#include <QWidget>

class QToolButton;

// A label of a day row: it reports presses with their button (a left click opens, a right click
// pops a menu up) and double clicks. Right clicks never reach the screen's background menu.
class RowLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RowLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed(Qt::MouseButton button, const QPoint &globalPos);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

// The small up/down bar beside a time field. Like a vertical scroll bar its value falls by one
// for the upper arrow and rises by one for the lower arrow; the field steps by the difference.
class SpinBar : public QWidget
{
    Q_OBJECT
public:
    explicit SpinBar(QWidget *parent = nullptr);
    int value() const { return m_value; }
    void stepUp() { setValue(m_value - 1); }
    void stepDown() { setValue(m_value + 1); }
    void setValue(int v);

Q_SIGNALS:
    void valueChanged(int value);

private:
    int m_value = 0;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};

// Colour of a Windows colour value 0x00BBGGRR as a style-sheet text "#rrggbb".
QString GfncstrCssColor(int colorRef);
