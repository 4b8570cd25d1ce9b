#pragma once
#include "core/gui/rowwidgets.h"
#include "core/gui/spinbar.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;

// The day range of the bulk input and of the range approval: cmbIkkatuDay_0 "～" cmbIkkatuDay_1,
// each followed by its label "日" (dayLabel_0, dayLabel_1). The boxes take a day number of up to
// two digits (lastText holds the last accepted text); with dayItems they list "1" to "31".
QHBoxLayout *buildDayRange(QWidget *parent, QComboBox *(&combos)[2], const QString &dayLabel, bool dayItems,
                           QString &lastText);

// Shows text in a box the sheet draws, without its edit signals; a box that already holds it is
// left alone, so its cursor stays where the user put it.
void setBox(QLineEdit *e, const QString &text);
