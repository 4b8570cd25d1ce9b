#pragma once
#include <QLabel>
#include "core/gui/spinbar.h"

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

// Colour of a Windows colour value 0x00BBGGRR as a style-sheet text "#rrggbb".
QString GfncstrCssColor(int colorRef);

// Paints a label with Windows colour values (background, text); nothing when it has them already.
void paintLabel(QLabel *label, int back, int fore);
// Gives a control the custom pointer (doubleClick: the one of the double-click controls) or the
// default one; the property "pointer" tells which it has.
void setPointer(QWidget *w, bool on, bool doubleClick);

class QComboBox;
class QHBoxLayout;

// The day range of the bulk input and of the range approval: cmbIkkatuDay_0 "～" cmbIkkatuDay_1,
// each followed by its label "日" (dayLabel_0, dayLabel_1). The boxes take a day number of up to
// two digits (lastText holds the last accepted text); with dayItems they list "1" to "31".
QHBoxLayout *buildDayRange(QWidget *parent, QComboBox *(&combos)[2], const QString &dayLabel, bool dayItems,
                           QString &lastText);
