#pragma once
#include "core/gui/monthsheet.h"
#include "excel/dispatch.h"

// What the review screens over one employee share: the cascade of their four filters down to the
// employee (a unit chosen by the user clears the levels below it and shows no employee; the
// employee chosen, also while a period change selects him, is shown), the unit texts their
// workbooks name, and the output dialog.
class ReviewSheet : public MonthSheet, public ExcelSource
{
    Q_OBJECT
public:
    explicit ReviewSheet(const QString &name, QWidget *parent = nullptr);

    QString excelSourceName() const override { return screenName(); }

protected:
    // The range of months of the histories and day lists ("月度" pairs, a stretch after them);
    // Page Up and Page Down do nothing on these screens, not even in a focused combo.
    QHBoxLayout *buildMonthRangeRow();
    // Where the screen keeps its unit codes and employee; call once the filters exist.
    void attachUnits(QString *jigyoshoCd, QString *bumonCd, QString *bukaCd, QString *shainBng);
    // An employee was chosen: the employee number is set.
    virtual void employeeChosen() = 0;
    // No employee is shown (a unit or the blank item chosen, nothing to choose on the date).
    virtual void noEmployee() = 0;
    void nothingToChoose() override;
    // The units of the screen's codes on its reference date, and the employee.
    PeriodUnits periodUnits() override;
    // A range of months taken: its keys and the reference date, the closing date of its last
    // month under the closing day.
    void takeMonths(const MonthRow::Range &range, int shimebi);
    // The closing day of the employee chosen in cmbName.
    int chosenShimebi() const;

    QString m_from, m_to, m_kijunDate;
    // The texts of cmbJigyosho, cmbBumon, cmbBuka and cmbName as shown.
    QStringList unitTexts() const;
    // The output dialog over this screen (F11).
    void openExcel();

private:
    void unitChosen(int level);
    QString *m_codes[3] = {};
    QString *m_shainBng = nullptr;
};
