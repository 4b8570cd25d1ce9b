#pragma once
#include "core/gui/monthrow.h"
#include "core/gui/screen.h"
#include "core/haita.h"
#include <array>
#include <functional>

class ClockLabel;
class CommandBar;
class OrganisationFilter;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The base of the month screens: the period row (one month, a range of months, fiscal halves or a
// fiscal year; Page Up / Page Down as the screen sets them), the organisation filters
// cmbJigyosho / cmbBumon / cmbBuka and, when the screen has it, cmbName, locked by the view scope
// (or, for deletion and backup, by the update scope), the command bar and the clock.
//
// Leaving the shown month (another period, unit or employee) first stores it (storeMonth); when
// that fails, every one of these combos shows again what it showed before the user's choice.
// The month-change step (changePeriod) stores, shows the new period, has the screen take it,
// refreshes the shown employee's units from his affiliation on the period's reference date (a
// level the rights scope has locked keeps the unit it shows) and selects the filters on them
// again, level by level.
//
// A sheet that changes the record it shows (an employee's month or year) holds its exclusive-use
// row under the screen's name (takeRow): while another user holds it or the right is missing the
// sheet is read-only, with "　「holder」使用中" or "　（読み取り専用）" after its caption. The row
// is given up when the sheet unloads, after the screen's own store.
class MonthSheet : public Screen
{
    Q_OBJECT
public:
    explicit MonthSheet(const QString &name, QWidget *parent = nullptr);

    // Which of the session's rights scopes fixes the upper filters on the user's own units.
    enum class Lock { ViewScope, UpdateScope };

    // The filters with their captions (lblJigyosho " 事業所", lblBumon " 部門", lblBuka " 部課",
    // lblName " 氏名"); the combos come back in that order (cmbName null without it). Public for
    // the lists that are no month screens but show the same filters.
    struct UnitRowForm
    {
        bool name = true;    // cmbName as the fourth
        int width = 150;     // the combos' least width
        int perLine = 4;     // caption and combo pairs a line
        bool stretch = true; // free space after the last column
    };
    static QGridLayout *buildUnitRow(QWidget *parent, std::array<QComboBox *, 4> &combos, const UnitRowForm &form);
    static QGridLayout *buildUnitRow(QWidget *parent, std::array<QComboBox *, 4> &combos)
    {
        return buildUnitRow(parent, combos, {});
    }

protected:
    // The one-month row; Page Up and Page Down step it.
    QHBoxLayout *buildMonthRow(QWidget *parent, const QString &monthText = QStringLiteral("月度"));
    // The one-month row of a title line, its step buttons narrow.
    QHBoxLayout *buildNarrowMonthRow(QWidget *parent);
    // A row of any form, with the Page keys the screen gives it.
    QHBoxLayout *buildPeriodRow(QWidget *parent, const MonthRow::Captions &captions, MonthRow::PageKeys keys);
    // The filters, placed by the screen (named cmbJigyosho … cmbName; cmbName may be missing):
    // call after they exist. lockOrganisation() applies the lock, once the session is known.
    OrganisationFilter *attachOrganisation(Lock lock = Lock::ViewScope);
    void lockOrganisation();
    // The four filters (buildUnitRow) under `into`, into the screen's own combos.
    void addUnitRow(QWidget *parent, QBoxLayout *into, QComboBox *&jigyosho, QComboBox *&bumon, QComboBox *&buka,
                    QComboBox *&name);
    ClockLabel *buildClock(QWidget *parent);
    // The head of a list's top block: its title on the left, the clock on the right.
    QHBoxLayout *buildTitleRow(QWidget *parent, const QString &title);
    // The command bar: free space, ハードコピー (cmdPrint, F10) unless the sheet prints no hard
    // copy, Excel (cmdExcel, F11) when the screen gives its output, and 閉じる (cmdClose, F12).
    // The screen adds its own commands in front of cmdPrint, or of cmdClose without one
    // (CommandBar::insert).
    enum class HardCopy { Offered, None };
    CommandBar *buildCommandBar(QWidget *parent, std::function<void()> excel = {},
                                HardCopy hardCopy = HardCopy::Offered);
    CommandBar *commandBar() const { return m_bar; }
    QPushButton *printCommand() const { return m_print; }
    QPushButton *excelCommand() const { return m_excel; }
    QPushButton *closeCommand() const { return m_close; }

    // A complete period was chosen (a step's year change first is not a choice). The default
    // hands a month to monthChosen.
    virtual void periodChosen(const MonthRow::Range &range);
    // The user chose another year or month of the one-month row.
    virtual void monthChosen(const QString &nengetsudo) { Q_UNUSED(nengetsudo); }
    // Stores the shown month when the user leaves it; false keeps him on it. The default stores
    // nothing.
    virtual bool storeMonth() { return true; }
    // The store, and the way back to the last remembered choice when it fails.
    bool leaveMonth();
    void rememberSelection();
    void restoreSelection();

    // Where a screen keeps the codes of the units and the employee it shows (null: no such
    // level), and the date its filters are filled for; with a span start, the units are the
    // latest versions over the span up to that date (the fiscal halves of the job lists).
    struct PeriodUnits
    {
        QString referenceDate;
        QString *jigyoshoCd = nullptr, *bumonCd = nullptr, *bukaCd = nullptr, *shainBng = nullptr;
        QString spanStart;
    };
    // The month-change step; false (nothing changed) when the store of the shown month failed.
    bool changePeriod(const MonthRow::Range &range);
    // True while changePeriod runs: the filters it selects are no choice of the user's.
    bool changingPeriod() const { return m_changingPeriod; }
    // The screen takes the new period into its own state (changePeriod, before the units).
    virtual void takePeriod(const MonthRow::Range &range) { Q_UNUSED(range); }
    virtual PeriodUnits periodUnits() { return {}; }
    // Selects the filters on the screen's codes for its reference date, level by level.
    void reselectUnits();
    // The first level whose code was missing has nothing to choose on that date: nor has any
    // level below it, so no employee is shown.
    virtual void nothingToChoose() {}

    OrganisationFilter *organisation() const { return m_filter; }
    // The texts of the unit combos and of the name combo as they show (empty without the filter),
    // for the workbooks and the data sets that name them.
    QStringList unitTexts() const;
    MonthRow &monthRow() { return m_month; }
    const MonthRow &monthRow() const { return m_month; }

    // The exclusive-use row of the record shown (key: empty when none is shown), through
    // Haita::ScreenRow. With the right to change the record it is taken, or kept when it is held
    // already; taking another key gives up the one held, and so do a record without the right and
    // none (which marks nothing). Marks the caption and sets the read-only state; true when the
    // user may change the record. Once the sheet unloads no row is taken again: a redraw as it
    // hides would otherwise keep one.
    bool takeRow(const QString &key, bool mayUpdate);
    bool holdsRow(const QString &key) const { return m_row.holds(key); }
    bool holdsRow() const { return m_row.holdsAny(); }
    // Another user's holder text of the key last asked for, else empty.
    QString rowHolder() const { return m_holder; }
    // The sheet read-only without a row of its own (a list the user may not change), or open again.
    void showReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Gives up the user's rows of the screen, when it has taken one.
    void releaseRow();
    void unload() override { releaseRow(); }

private:
    void keepLockedUnits(const PeriodUnits &u);
    struct Selection
    {
        MonthRow::Range period;
        int units[4] = {-1, -1, -1, -1};
    };
    MonthRow m_month;
    OrganisationFilter *m_filter = nullptr;
    Lock m_lock = Lock::ViewScope;
    bool m_changingPeriod = false;
    CommandBar *m_bar = nullptr;
    QPushButton *m_print = nullptr, *m_excel = nullptr, *m_close = nullptr;
    Selection m_sel;
    Haita::ScreenRow m_row;
    bool m_rowTaken = false; // a row has been asked for since the sheet opened
    bool m_readOnly = false;
    QString m_holder;
};
