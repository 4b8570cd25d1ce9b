#pragma once
#include "core/soshiki.h"
#include <QString>
#include <QObject>
#include <QStringList>
#include <functional>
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
// The employees are bound by the rights scope given (Soshiki::shainItems).
void GsubSetShainCombo(QComboBox *combo, const QString &shimeDate, QStringList &kyujitsuPtnCd,
                       QStringList &heijitsuTaikeiCd, QStringList &kyujitsuTaikeiCd, const QString &jigyoshoCd,
                       const QString &bumonCd, const QString &bukaCd, int scope = 4);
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
// combos on the user's own units. A screen that stores something before the user leaves what
// he sees sets a gate: a choice of the user runs it first, and when it fails the choice goes no
// further (the gate puts the combos back). Screens react to `chosen`.
class OrganisationFilter : public QObject
{
    Q_OBJECT
public:
    enum Level { Jigyosho, Bumon, Buka, Name };

    explicit OrganisationFilter(QWidget *screen);
    ~OrganisationFilter() override;

    // Fills all four for the period and selects the given units and employee, level by level.
    // The first level whose code has no item on that date falls back to its blank item (when
    // the combo has items at all) and the levels below it show what that choice gives, without
    // a selection. Returns that level, or -1 when every code was found. A locked level never
    // falls back: where its unit has no row on the date it shows the bare code, and the levels
    // below show what that code gives (nothing wider).
    int load(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
             const QString &shainBng);
    // Locks the combos the session's view scope fixes (GsubLockComboSansho); the employees then
    // offered are bound by that scope.
    void lockByViewScope();
    // The rights scope (0..4) the employees offered are bound by; 4, the company, until a lock.
    void setScope(int scope);
    // A level the lock fixes takes the user's own unit of the login, the unit his rights are
    // measured from, on every date; the codes of the open levels (and null ones) stay as given.
    void keepLockedUnits(QString *jigyoshoCd, QString *bumonCd, QString *bukaCd) const;
    // A span of dates instead of one (empty: one date): the units offered are then the latest
    // version of each unit valid at some time from first to the date load() is given, with a
    // blank first item; the employees stay those of that date.
    void setSpanStart(const QString &first);
    // Runs before a choice of the user is followed; false drops it, the combo showing again its
    // item of the last choice followed.
    void setGate(std::function<bool()> gate);
    bool isLoading() const;

    QComboBox *combo(Level level) const;
    QString shimeDate() const;
    QString jigyoshoCd() const;
    QString bumonCd() const;
    QString bukaCd() const;
    QString shainBng() const;
    // Pattern codes of the employee items, by item position.
    QStringList kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd;

Q_SIGNALS:
    // A level was chosen and the levels below it were refilled: by the user (byUser), or by
    // load() and its fall-back.
    void chosen(int level, bool byUser);

private:
    void choose(Level level, bool byUser);
    void refillNames();
    int loadItems(const QString &shimeDate, const QString (&codes)[4]);
    bool chooseKept(const QString &shimeDate, const QString (&codes)[4]);
    struct Impl;
    Impl *d;
};
