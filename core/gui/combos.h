#pragma once
#include "core/soshiki.h"
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QWidget;

// The organisation filters of the screens: combos named cmbJigyosho, cmbBumon, cmbBuka and cmbName
// whose items are "code：name" (units by their short names, employees "number：名字　名前").
// Item data is Qt::UserRole; the code last confirmed by GsubComboCodeSelect is the combo's dynamic
// property "Tag". A fill replaces the combo's items and leaves it without a selection; after a
// failed query the combo is left empty.

// Position of the first item whose code is `code`, -1 when none.
int GfncintGetComboIndex(const QComboBox *combo, const QString &code);
// Shows the whole item of the code typed into an editable combo (or the bare code when no item
// has it) and sets "Tag" to the code.
void GsubComboCodeSelect(QComboBox *combo);

void GsubSetJigyoshoCombo(QComboBox *combo, const QVariant &date);
void GsubSetBumonCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd);
void GsubSetBukaCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd);
// Employees of the unit in the period of the closing-date text; item data the employee's closing day
// (the blank item: the company's); the three lists receive the pattern codes by item position.
void GsubSetShainCombo(QComboBox *combo, const QString &shimeDate, QStringList &kyujitsuPtnCd,
                       QStringList &heijitsuTaikeiCd, QStringList &kyujitsuTaikeiCd, const QString &jigyoshoCd,
                       const QString &bumonCd, const QString &bukaCd);
void GsubSetShozokuShainCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd,
                              const QString &bukaCd);

// Latest versions over first..last into the form's cmbJigyosho / cmbBumon / cmbBuka.
void GsubSetJigyoshoComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, bool noBlank);
void GsubSetBumonComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, bool noBlank,
                              const QString &jigyoshoCd);
void GsubSetBukaComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, const QString &jigyoshoCd,
                             const QString &bumonCd, bool noBlank, bool price);

// The cascade of the four filters of one screen for the period of a closing-date text: choosing an
// office refills the departments, clears the sections and refills the employees; a department
// refills the sections and employees; a section the employees. The view scope locks the upper
// combos on the user's own units. Screens that need their own reactions connect to the combos
// after this object.
class CSoshikiCombos
{
public:
    explicit CSoshikiCombos(QWidget *screen);
    ~CSoshikiCombos();
    CSoshikiCombos(const CSoshikiCombos &) = delete;
    CSoshikiCombos &operator=(const CSoshikiCombos &) = delete;

    // Fills all four for the period and selects the given units and employee (empty: the blank item).
    void load(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
              const QString &shainBng);
    // Locks the combos the session's view scope fixes (GsubLockComboSansho).
    void lockByViewScope();

    QString jigyoshoCd() const;
    QString bumonCd() const;
    QString bukaCd() const;
    QString shainBng() const;
    // Pattern codes of the employee items, by item position (the timesheet keeps its own copies).
    QStringList kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd;

private:
    struct Impl;
    Impl *d;
};
