#pragma once
#include "core/sortkeys.h"
#include "core/gui/reviewsheet.h"
#include "excel/dispatch.h"
#include "worksheets/sagyorireki.h"
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

// 作業表履歴: one employee's minutes per job and process, month by month over a range, six
// month columns and fifteen lines at a time, with the month totals and the range totals. It only
// reads (the display order and direction are kept per user). Opened modally from the timesheet
// and the work sheet with the employee, his closing day and the last month; the range then holds
// the user's display period for this screen.
class SagyoRirekiScreen : public ReviewSheet, public ExcelSource
{
    Q_OBJECT
public:
    static constexpr int kLines = 15;
    SagyoRirekiScreen();

    void MsubSetSagyoRireki();
    const SagyoRireki::History &history() const { return m_history; }
    int order() const { return m_order; }
    SagyoRireki::Report excelReport() const;
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The shown history's workbook, shown (true) or printed (false).
    void MsubOutputExcelSagyoRireki(bool LblnOutputHouhou);

    std::array<QLabel *, kLines> lblNo{}, lblSagyo{}, lblKoutei{}, lblSumSagyoTime{};
    std::array<QLabel *, kLines * 6> lblSagyoTime{};
    std::array<QLabel *, 6> lblNenGetudo{}, lblMthSagyoTime{}, lblMthYuukyuTime{}, lblMthKinmuTime{};
    QLabel *lblSumMthSagyoTime = nullptr, *lblSumMthYuukyuTime = nullptr, *lblSumMthKinmuTime = nullptr;
    QLabel *lblSagyoNum = nullptr;
    std::array<QRadioButton *, 3> optHyoji{};
    QComboBox *cmbSortUpDown = nullptr;
    QScrollBar *hsbScroll = nullptr, *vsbScroll = nullptr;
    QPushButton *cmdPrev = nullptr, *cmdNext = nullptr;
    QTimer *tmrSagyoRireki = nullptr;

protected:
    void beforeFirstShow() override;
    void unload() override;
    void periodChosen(const MonthRow::Range &range) override;
    void employeeChosen() override;
    void noEmployee() override;

private:
    QWidget *buildTable();
    QWidget *buildOrder();
    void orderChosen();
    void setScroll();
    void clearCells();

    QString m_jigyoshoCd, m_bumonCd, m_bukaCd;
    SagyoRireki::History m_history;
    int m_order = 0;
    SortKeys::Choice m_read{0, -1};
    bool m_setting = false;
};
