#pragma once
#include <QString>

class QComboBox;
class QObject;

// Year and month combos of the month screens, reached by name: cmbYear / cmbMonth, and for the
// from/to pairs of history and range screens cmbYear_0 / cmbMonth_0 (start) and cmbYear_1 /
// cmbMonth_1 (end). Every change of position is a programmatic setCurrentIndex, so the screens'
// currentIndexChanged reactions run; while a step changes the year, GblnComboSet is raised.

// Fills a year combo with 1996..2030 and a month combo with " 1".."12", both left without a
// selection. Either may be null.
void fillMonthCombos(QComboBox *year, QComboBox *month);

// The combo `name` of the form, or of the control array `name` at `index` ("name_index").
QComboBox *findCombo(QObject *form, const QString &name, int index = -1);

void GsubNextMonth(QObject *form);
void GsubPrevMonth(QObject *form);
void GsubNextMonthArray(QObject *form, int index);
void GsubPrevMonthArray(QObject *form, int index);

// Sets the from/to combos to the `kikan` months (" 1".."12") that end with the key.
void GsubSetRirekiNengetsu(QObject *form, const QString &nengetsudo, const QString &kikan);
