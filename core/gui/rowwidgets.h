#pragma once
#include <QLabel>
#include <QList>

class QLayout;

// A label of a row of a sheet (a day of the timesheets, a line of a list): it reports presses
// with their button (a left click opens, a right click pops a menu up) and double clicks. Right
// clicks never reach the screen's background menu.
class RowLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RowLabel(QWidget *parent = nullptr);

    // A label of fixed size hints that size: a layout bounds any hint to it anyway, and a month
    // shown anew changes the texts of a hundred labels, each hint a layout of its text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
// The same on a label that fills its background itself (not from its parent).
void fillLabel(QLabel *label, int back, int fore);
// Gives a control the custom pointer (doubleClick: the one of the double-click controls) or the
// default one; the property "pointer" tells which it has.
void setPointer(QWidget *w, bool on, bool doubleClick);

// The rows of a sheet shown or hidden together, laid out once. Qt lays a window out at once for
// every widget shown in it; a month of other length shows or hides a row's eight controls. While
// a batch lives, the layouts of `widget` and of its ancestors up to the first without a layout
// wait; at its end they are laid out as the show of one control would have done, when
// setVisible has shown a control.
class LayoutBatch
{
public:
    explicit LayoutBatch(QWidget *widget);
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch &) = delete;
    LayoutBatch &operator=(const LayoutBatch &) = delete;

    void setVisible(QWidget *w, bool visible);

private:
    QList<QLayout *> m_layouts;
    bool m_shown = false;
};
