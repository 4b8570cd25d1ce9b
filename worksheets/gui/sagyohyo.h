#pragma once
#include "core/gui/monthsheet.h"
#include "excel/dispatch.h"
#include "worksheets/sagyohyo_report.h"
#include "worksheets/sagyohyo_sheet.h"
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class RowLabel;
class SpinBar;

// 作業表: one employee's work sheet of a month, 10 rows by 8 days over up to GintSagyoMax rows and
// the days of the period, with the day, row and month totals. The sheet is SagyoHyoSheet's; this
// class shows it and passes the user's actions on. Filling the controls never runs their
// handlers.
//
// The opener sets MstrShainBng, MstrNenGetudo, MintSimeDay and, when it is the timesheet showing
// that month, openedFromKinmuHyo (the sheet then follows the timesheet's month in memory and starts
// on the timesheet's unit). The sheet is stored when the user leaves the month, the unit, the
// employee or the screen, and only while the user may update it and holds its employee-month.
class SagyoHyo : public MonthSheet, public ExcelSource
{
    Q_OBJECT
public:
    static constexpr int kRows = 10, kCols = 8;
    static inline const QString kGamen = QStringLiteral("作業表");

    SagyoHyo();
    ~SagyoHyo() override;

    // The hand-over (set before the show).
    QString MstrJigyoshoCd, MstrBumonCd, MstrBukaCd;
    QString MstrShainBng;
    QString MstrNenGetudo;
    int MintSimeDay = 31;
    bool openedFromKinmuHyo = false;
    int MintActiveIdx = 0;

    const SagyoHyoSheet &sheet() const { return m_sheet; }
    SagyoHyoSheet &sheet() { return m_sheet; }
    bool MblnEnableData() const { return m_enable; }
    // The user holds the shown employee-month and may change it.
    bool holdsSheet() const { return holdsRow(); }

    bool MsubChangeNenGetudo(const QString &nengetsudo);
    // 0 everything; -1 the rows only (after a row scroll).
    void MsubSetSagyoGamen(int mode);
    void MsubSetSagyoCombo(const QString &nengetsudo);
    // Stores the shown sheet when it changed and the user may; false when the store failed.
    bool MsubSaveSagyoData();

    // Commands and handlers, also for tests.
    void cmdToday_Click();
    void cmdPreMonthCopy_Click();
    void 削除_Click();
    void cmdKoutei_Click(int r);
    void cmdSagyoList_Click();
    void cmdSagyoRireki_Click();
    void cmdExcel_Click();
    void txtTime_Validate(int i);
    void vsbTime_Change(int i, int value);
    void txtTime_Enter(int i);
    void setDelRow(int r) { m_delRow = r; }

    QLineEdit *txtTime(int i) const { return m_time[size_t(i)]; }
    QComboBox *cmbSagyo(int r) const { return m_sagyo[size_t(r)]; }
    QLineEdit *txtKoutei(int r) const { return m_koutei[size_t(r)]; }
    QScrollBar *hsb() const { return hsbScroll; }
    QScrollBar *vsb() const { return vsbScroll; }

    // Excel: the six tables of the shown sheet.
    SagyoFileReport reportData() const;
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    void MsubOutputExcelSagyo(bool LblnOutputHouhou);

protected:
    void beforeFirstShow() override;
    void afterShow() override;
    void unload() override;
    void monthChosen(const QString &nengetsudo) override { MsubChangeNenGetudo(nengetsudo); }
    bool storeMonth() override { return MsubSaveSagyoData(); }
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;
    void nothingToChoose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildGrid();
    QWidget *buildCommands();
    void unitChosen(int level, bool byUser);
    void loadEmployee();
    void clearSheet();
    void decideLock();
    int rowOf(int r) const;
    int slotOf(int c) const;
    void drawRows();
    void focusCell(int row, int col);
    void enterFromCell(int row, int col);

    // Colours as 0x00BBGGRR.
    static constexpr int kPaleYellow = 0xC0FFFF, kYellow = 0x00FFFF, kWhite = 0xFFFFFF, kPaleOrange = 0xC0E0FF;
    static constexpr int kCyan = 0xFFFF00, kPaleCyan = 0xFFFFC0, kTitleBack = 0xFFC0FF;
    static inline const QString kSagyoList = QStringLiteral("作業一覧");
    static inline const QString kRireki = QStringLiteral("作業表履歴");

    SagyoHyoSheet m_sheet;
    QString m_simeDate;
    bool m_enable = false;
    bool m_drawing = false;
    bool m_loaded = false;
    int m_curRow = 0, m_curCol = 0;
    int m_topRow = 0, m_topDay = 0;
    int m_delRow = 0;
    std::array<int, kRows * kCols> m_spin{};
    std::array<QLineEdit *, kRows * kCols> m_time{};
    std::array<SpinBar *, kRows * kCols> m_vsb{};
    std::array<RowLabel *, kRows> m_no{};
    std::array<QComboBox *, kRows> m_sagyo{};
    std::array<QLineEdit *, kRows> m_koutei{};
    std::array<QPushButton *, kRows> m_kouteiBtn{};
    std::array<QLabel *, kRows + 1> m_sum{};
    std::array<QLabel *, kCols> m_day{}, m_youbi{}, m_jiyuu{}, m_dayTotal{}, m_dayLeave{};
    QLabel *lblSumYuukyu = nullptr, *lblTotalTime = nullptr;
    QComboBox *cmbJigyosho = nullptr, *cmbBumon = nullptr, *cmbBuka = nullptr, *cmbName = nullptr;
    QScrollBar *vsbScroll = nullptr, *hsbScroll = nullptr;
    QPushButton *cmdToday = nullptr, *cmdJojun = nullptr, *cmdGejun = nullptr, *cmdPrev = nullptr, *cmdNext = nullptr;
    QPushButton *cmdPreMonthCopy = nullptr, *cmdSagyoList = nullptr, *cmdSagyoRireki = nullptr;
    QMenu *MenuDelete = nullptr;
};
