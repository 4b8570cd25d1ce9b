/*
 * Fills year and month combos and moves them by code. The combos are found by object name below a
 * form, so a screen takes part just by naming them as expected. Positions and ranges are
 * calculated in Period; the functions here read the current indexes, ask for the new ones and set
 * them.
 */
#include "core/gui/monthcombos.h"
#include "core/period.h"
#include <QComboBox>

void fillMonthCombos(QComboBox *year, QComboBox *month)
{
    if (year) {
        for (int y = 1996; y <= 2030; ++y)
            year->addItem(QString::number(y));
        year->setCurrentIndex(-1);
    }
    if (month) {
        for (int m = 1; m <= 12; ++m)
            month->addItem(GfncstrSpace2(m));
        month->setCurrentIndex(-1);
    }
}

// A negative index means the plain name; "cmbYear" with index 1 looks for "cmbYear_1". A null form
// gives null.
QComboBox *findCombo(QObject *form, const QString &name, int index)
{
    if (!form)
        return nullptr;
    return form->findChild<QComboBox *>(index < 0 ? name : name + u'_' + QString::number(index));
}

namespace
{

// The year is set before the month, so when the month's signal runs both combos already show the
// new position. Does nothing if either combo is missing.
void step(QObject *form, int index, bool forward)
{
    QComboBox *y = findCombo(form, QStringLiteral("cmbYear"), index);
    QComboBox *m = findCombo(form, QStringLiteral("cmbMonth"), index);
    if (!y || !m)
        return;
    const Period::ComboPos p = forward
                                   ? Period::stepForward(y->currentIndex(), y->count(), m->currentIndex(), m->count())
                                   : Period::stepBack(y->currentIndex(), y->count(), m->currentIndex(), m->count());
    if (p.yearChanged) {
        // The screen reacts once, to the month change that follows.
        GblnComboSet = true;
        y->setCurrentIndex(p.year);
        GblnComboSet = false;
    }
    m->setCurrentIndex(p.month);
}

} // namespace

void GsubNextMonth(QObject *form)
{
    step(form, -1, true);
}
void GsubPrevMonth(QObject *form)
{
    step(form, -1, false);
}
void GsubNextMonthArray(QObject *form, int index)
{
    step(form, index, true);
}
void GsubPrevMonthArray(QObject *form, int index)
{
    step(form, index, false);
}

// Needs all four combos, already filled: on a non-editable combo setCurrentText() selects a
// matching entry and changes nothing when there is none.
void GsubSetRirekiNengetsu(QObject *form, const QString &nengetsudo, const QString &kikan)
{
    QComboBox *y0 = findCombo(form, QStringLiteral("cmbYear"), 0);
    QComboBox *m0 = findCombo(form, QStringLiteral("cmbMonth"), 0);
    QComboBox *y1 = findCombo(form, QStringLiteral("cmbYear"), 1);
    QComboBox *m1 = findCombo(form, QStringLiteral("cmbMonth"), 1);
    if (!y0 || !m0 || !y1 || !m1)
        return;
    const Period::RirekiRange r = Period::rirekiRange(nengetsudo, kikan, y0->currentIndex() == 0);
    // The start year stays where it is and the start month goes to the first entry.
    if (r.startYearKept) {
        m0->setCurrentIndex(0);
    } else {
        y0->setCurrentText(r.startYear);
        m0->setCurrentText(r.startMonth);
    }
    y1->setCurrentText(r.endYear);
    m1->setCurrentText(r.endMonth);
}
