#pragma once
#include "core/gui/handover.h"
#include "core/gui/monthsheet.h"
#include <functional>

class QLabel;
class QScrollBar;
class QTimer;
class QVBoxLayout;

// What the review screens over one employee share: the cascade of their four filters down to the
// employee (a unit chosen by the user clears the levels below it and shows no employee; the
// employee chosen, also while a period change selects him, is shown), the range of months and
// the month columns of the histories. Their openers hand over a MonthHandOver; the closing day
// is the month's end until one says otherwise. Each screen is its own ExcelSource: the output
// dialog is a layer above this one.
class ReviewSheet : public MonthSheet, public MonthHandOver
{
    Q_OBJECT
public:
    explicit ReviewSheet(const QString &name, QWidget *parent = nullptr);

protected:
    // The range of months of the histories and day lists ("月度" pairs, a stretch after them);
    // Page Up and Page Down do nothing on these screens, not even in a focused combo.
    QHBoxLayout *buildMonthRangeRow();
    // The head of the lists over one employee's days: the screen's layout with the title
    // (lblTitle1), the filters in the form given and the range row.
    QVBoxLayout *buildListHead(const QString &title, const UnitRowForm &units);
    // Where the screen keeps its unit codes and employee; call once the filters exist.
    void attachUnits(QString *jigyoshoCd, QString *bumonCd, QString *bukaCd, QString *shainBng);
    // An employee was chosen: the employee number is set.
    virtual void employeeChosen() = 0;
    // No employee is shown (a unit or the blank item chosen, nothing to choose on the date).
    virtual void noEmployee() = 0;
    void nothingToChoose() override;
    // The units of the screen's codes on its reference date, and the employee.
    PeriodUnits periodUnits() override;
    // A range of months taken: its keys (the last also MstrNenGetudoTo) and the reference
    // date, the closing date of its last month under the closing day.
    void takeMonths(const MonthRow::Range &range, int shimebi);
    // The closing day of the employee chosen in cmbName.
    int chosenShimebi() const;
    // A chosen range is taken by the month-change step; a range taken takes its months under
    // MintSimeDay.
    void periodChosen(const MonthRow::Range &range) override;
    void takePeriod(const MonthRow::Range &range) override;
    // The lists the timesheet opens start on its employee in his unit, under his closing day,
    // with the scope's lock.
    void startOnTimesheetTarget();
    // The first show takes the range (rangeFrom..rangeTo) or the fiscal year (shownYear) the
    // opener handed over, as a choice of the period.
    void beforeFirstShow() override;

    // The histories' six month columns: their captions, the scroll bar over the months and the
    // current month's position in the range (-1: none). While an employee is shown the current
    // month's caption blinks (the timer named timerName); the first show scrolls to the newest
    // months.
    QTimer *attachMonthColumns(const QString &timerName, QLabel *const *captions, QScrollBar *months,
                               std::function<int()> nowIdx);
    // A history's range step: a new first month shows the columns from the start, a new last
    // month up to the end. False when the month-change step changed nothing.
    bool stepColumns(const MonthRow::Range &range);
    // A month caption emptied, in its colour when it does not blink.
    static void clearCaption(QLabel *caption);
    void afterShow() override;

    QString m_from, m_to, m_kijunDate;

private:
    void unitChosen(int level);
    void blink();
    QString *m_codes[3] = {};
    QString *m_shainBng = nullptr;
    QLabel *const *m_captions = nullptr;
    QScrollBar *m_months = nullptr;
    std::function<int()> m_nowIdx;
    MonthRow::Range m_lastRange;
    bool m_activated = false;
};
