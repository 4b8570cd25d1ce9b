#pragma once
#include "core/gui/reviewsheet.h"
#include "excel/dispatch.h"
#include "review/kinmurireki.h"

class QFrame;
class QLabel;
class QScrollBar;
class QTimer;

// 勤務表履歴: one employee's stored months side by side over a range, six month columns at a
// time with a total column over the whole range. It only reads. Opened modally from the
// timesheet and the detailed sheet, which hand over the employee, his closing day and the last
// month; the range then holds the user's display period.
class KinmuRirekiScreen : public ReviewSheet, public ExcelSource
{
    Q_OBJECT
public:
    KinmuRirekiScreen();


    // Fills the six visible columns from the scroll position, the totals and the Excel command.
    void MsubSetKinmuRireki();
    const KinmuRireki::History &history() const { return m_history; }
    // The workbook's data: every month of the range.
    KinmuRireki::Source excelSource() const;

    QString excelSourceName() const override { return screenName(); }

    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The workbook of what the screen shows, shown (true) or printed (false).
    void MsubOutputExcelKinmuRireki(bool LblnOutputHouhou);

    QLabel *lblNenGetudo[6] = {};
    QScrollBar *vsbScroll = nullptr;
    QScrollBar *hsbScroll = nullptr;
    QTimer *tmrKinmuRireki = nullptr;

protected:
    void beforeFirstShow() override;
    void periodChosen(const MonthRow::Range &range) override;
    void employeeChosen() override;
    void noEmployee() override;

private:
    QWidget *buildTable();
    void clearColumns();
    void resetState();
    void setScroll();
    void scrollRows(int v);

    QString m_jigyoshoCd, m_bumonCd, m_bukaCd;
    KinmuRireki::History m_history;
    QWidget *m_rows = nullptr;
    QLabel *m_cells[KinmuRireki::kItems][6] = {};
    QLabel *m_totals[KinmuRireki::kItems] = {};
};
