#pragma once
#include <QLabel>

// A label of a row of a sheet (a day of the timesheets, a line of a list): it reports presses
// with their button (a left click opens, a right click pops a menu up) and double clicks. Right
// clicks never reach the screen's background menu.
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

// Colour of a Windows colour value 0x00BBGGRR as a style-sheet text "#rrggbb".
QString cssColor(int colorRef);

// Paints a label with Windows colour values (background, text); nothing when it has them already.
void paintLabel(QLabel *label, int back, int fore);
// Gives a control the custom pointer (doubleClick: the one of the double-click controls) or the
// default one; the property "pointer" tells which it has.
void setPointer(QWidget *w, bool on, bool doubleClick);
