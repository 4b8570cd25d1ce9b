#pragma once
#include <QWidget>

class QToolButton;

// The small up/down bar beside a date, time, hour or amount field. Like a vertical scroll bar
// its value falls by one for the upper arrow and rises by one for the lower arrow; the field
// steps by the difference (the spin procedures of core/gui/inputfilter.h).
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
