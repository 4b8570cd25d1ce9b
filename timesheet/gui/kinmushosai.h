#pragma once
#include "core/gui/monthsheet.h"
#include "excel/dispatch.h"
#include "timesheet/kinmushosai_logic.h"
#include <array>
#include <functional>

struct KinmuShosaiReport;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;
class RowLabel;
class SpinBar;

// 勤務表詳細: one employee's month with every time column, in a window of 15 day rows over the
// month and a band of 13 minute columns of which three show at a time, with the totals, the day
// counts and the reason count grids. The month is KinmuShosaiLogic's own; this class shows it
// and passes the user's actions on. Filling the controls never runs their change handlers.
//
// Opened by 勤務表 (which hides meanwhile) with the hand-over values GstrTargetShainBng,
// GstrTargetNengetsudo, GintTargetShimebi, the unit codes and GintSelDayIdx / GintSelFocusKind;
// the month shown first is the timesheet's, with its unsaved edits.
class KinmuShosai : public MonthSheet, public ExcelSource, public TimesheetHandOver
{
    Q_OBJECT
public:
    KinmuShosai();
    ~KinmuShosai() override;

    KinmuShosaiLogic &logic() { return m_logic; }
    // Loads the hand-over month once: at the first show, or for an output while the sheet stays
    // hidden.
    void ensureLoaded();
    const KinmuShosaiLogic &logic() const { return m_logic; }

    // Stores the shown month if it changed, then shows the month key. False (the month stays)
    // when the store failed.
    bool MsubChangeNenGetudo(const QString &nengetsudo);
    // Rights, lock, caption, the 15 rows; unless scrollOnly also the commands, totals and grids.
    void MsubSetShosaiData(bool LblnScrollOnly);
    bool MsubSaveKinmuData();
    int scrollValue() const;
    void setScrollValue(int value);
    void setBandValue(int value);

    // The day dialog on the day of a window row's reason label; the dialog's screen installs it.
    // It returns whether the dialog changed the month (it has then written it back).
    using DayDialog = std::function<bool(KinmuShosai *)>;
    static void setDayDialog(DayDialog open);

    // Commands, also for tests.
    void cmdJojun_Click();
    void cmdGejun_Click();
    void cmdKinmuList_Click();
    void cmdExcel_Click();
    void 日付指定_Click();
    void クリア_Click();
    void 一括入力時間設定_Click();
    void 所定出退勤時刻設定_Click();
    void cmbJiyuuKbn_Click();
    void lblDay_DblClick(int row);

    // Excel: the report of the shown month, and its output.
    KinmuShosaiReport reportData() const;
    void MsubOutputExcelKinmuShosai(bool LblnOutputHouhou);
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    void beforeFirstShow() override;
    void afterShow() override;
    bool confirmUnload() override;
    void unload() override;
    void monthChosen(const QString &nengetsudo) override;
    bool storeMonth() override { return MsubSaveKinmuData(); }
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;
    void nothingToChoose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        RowLabel *day = nullptr, *youbi = nullptr, *jiyuu1 = nullptr, *jiyuu2 = nullptr;
        QComboBox *pattern = nullptr;
        std::array<QLineEdit *, 4> box{};
        std::array<SpinBar *, 4> spin{};
        std::array<int, 4> spinValue{};
        std::array<RowLabel *, 13> minute{};
    };

    QWidget *buildTop();
    QWidget *buildTable();
    QWidget *buildBottom();
    QWidget *buildCommands();
    void buildPopups();
    void connectRow(int r);
    void connectEnter();

    void unitChosen(int level, bool byUser);
    void makeCalendar();
    void applyRow(int r, int today);
    void setRowEnabled(int r, bool enabled);
    void MsubSetTotal();
    void detailFill();
    void recalcShown(int slot);
    int slotOf(int r) const { return r + scrollValue(); }
    void timeEdited(int r, int box);
    void timeLeft(int r, int box);
    void spin(int r, int box, int value);
    void patternChosen(int r);
    void focusSelected();
    QWidget *nextAfterTaikin(int r);
    void dayPressed(int r, Qt::MouseButton button, const QPoint &pos);
    void kinmuPressed(int r, Qt::MouseButton button, const QPoint &pos);
    void jiyuuClicked(int r);

    static inline const QString kRireki = QStringLiteral("勤務表履歴");

    KinmuShosaiLogic m_logic;
    std::array<Row, KinmuShosaiLogic::kRows> m_rows;
    bool m_loaded = false;
    bool m_setData = false;
    bool m_storeFailed = false;
    bool m_calendarShown = false; // the last display showed no employee
    QComboBox *cmbJigyosho = nullptr, *cmbBumon = nullptr, *cmbBuka = nullptr, *cmbName = nullptr;
    QLabel *lblTtlDate = nullptr;
    QFrame *fraKinmu = nullptr;
    QWidget *m_band = nullptr;
    QScrollBar *vsbScroll = nullptr, *hsbScroll = nullptr;
    QPushButton *cmdJojun = nullptr, *cmdGejun = nullptr;
    QPushButton *cmdKinmuList = nullptr;
    QLabel *lblShotei = nullptr, *lblShukkin = nullptr, *lblMinyuu = nullptr, *lblMishonin = nullptr;
    QLabel *lblSumShoteiKinmu = nullptr;
    std::array<QLabel *, 13> m_sums{};
    QComboBox *cmbJiyuuKbn = nullptr;
    QTableWidget *fxgJiyuu = nullptr, *fxgJiyuuShosai = nullptr;
    QMenu *MenuShonin = nullptr, *MenuTimeSet = nullptr;
};
