#pragma once
#include "core/gui/monthsheet.h"
#include "excel/dispatch.h"
#include "timesheet/kinmuhyo_logic.h"
#include "timesheet/kinmuhyo_view.h"
#include <QStringList>
#include <QHash>
#include <array>
#include <functional>
#include <optional>

class QAction;
namespace KinmuHyoMenu {
struct Item;
}
struct KinmuFileReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class LayoutBatch;
class RowLabel;
class SpinBar;

// 勤務表: one employee's month as 31 day rows (three column groups of 10, 10 and 11 rows) with the
// month's totals, the choice of unit, employee and month, bulk input, the reason, approval and
// time popups, and the store of the month whenever the user leaves it. The month itself is the
// session's timesheet document (GtypKinmuData, rules/kinmu_session.h), handed to KinmuHyoLogic,
// which does everything to it; this class shows it and passes the user's
// actions on. Filling the controls from the month never runs their change handlers.
//
// Opened with the hand-over values GstrTargetShainBng, GstrTargetNengetsudo and
// GintTargetShimebi set by the opener.
class KinmuHyo : public MonthSheet, public ExcelSource
{
    Q_OBJECT
public:
    KinmuHyo();
    ~KinmuHyo() override;

    // Stores the shown month if it changed, then shows the month key of GstrTargetShainBng with
    // his units on its closing date. False (the month stays) when the store failed.
    bool MsubChangeNenGetudo(const QString &nengetsudo);
    // A unit the sheet shows (level: OrganisationFilter's office, department or section) has been
    // stored by its editor, under code: the sheet stores its month as when the user leaves it,
    // takes the code and fills its unit and employee combos again for the closing date, keeping
    // the units and the employee shown.
    void followUnit(int level, const QString &code);
    // Shows the month of the timesheet document: rights, lock, caption, commands, rows and totals.
    void MsubSetKinmuData(const QString &nengetsudo);
    void MsubSetJikanNisuu();
    // Stores the shown month when it changed; false when the store failed.
    bool MsubSaveKinmuData();
    bool MblnKngnUpdKinmu() const { return m_logic.MblnKngnUpdKinmu; }
    const KinmuHyoLogic &logic() const { return m_logic; }
    KinmuHyoLogic &logic() { return m_logic; }

    // Set by 再ログイン: the login screen comes back after the sheet closes.
    bool MblnReLogin = false;

    // Actions that other screens of the program provide, by the name of the control or menu item
    // that runs them: "詳細設定" (a left click on a reason label; the day is GintSelDayIdx),
    // "cmdSagyo", the menu items of the menu bar, and the unit and
    // employee labels "lblJigyosho", "lblBumon", "lblBuka", "lblName" (clickable once their
    // combo has a choice). Menu items without an action stay disabled, but for the password
    // change, the help and the About box, which the sheet opens itself. The lists, histories,
    // maintenance commands and the employee label run only after the month has been stored
    // (and stay put when that fails); the two sheets and the day dialog take it from memory.
    using Action = std::function<void(KinmuHyo *)>;
    static void setAction(const QString &name, Action action);

    // Excel output: the dialog, and the procedure it has build the report with the chosen method
    // (true shows the workbook, false prints it).
    void cmdExcel_Click();
    void MsubOutputExcelKinmu(bool LblnOutputHouhou);
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    KinmuFileReport reportData() const; // what MsubOutputExcelKinmu hands to the report

    // The menu commands and popup items, also for other screens and tests.
    void 一括入力時間設定_Click();
    void 日付指定_Click();
    void cmdKinmuShosai_Click();
    void 時間読込_Click();
    // ｽｹｼﾞｭｰﾙ一覧, also for the day dialog's schedule button.
    void MenuSchedule_Click();
    // The day dialog's schedule button: offered while the menu item is, run once the dialog has
    // returned.
    bool scheduleListOffered() const;
    void openScheduleListLater();
    void cmdIkkatuSet_Click();
    void MenuPassword_Click();
    void MenuKorvaniHelp_Click();
    void MenuVersion_Click();

protected:
    void beforeFirstShow() override;
    void afterShow() override;
    bool confirmUnload() override;
    void unload() override;
    void childClosed(Screen *closed) override;
    void monthChosen(const QString &nengetsudo) override;
    bool storeMonth() override { return MsubSaveKinmuData(); }
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;
    void nothingToChoose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        RowLabel *day = nullptr, *youbi = nullptr, *jiyuu = nullptr, *kinmu = nullptr;
        QLineEdit *in = nullptr, *out = nullptr;
        SpinBar *vin = nullptr, *vout = nullptr;
        int spinIn = 0, spinOut = 0;
        std::optional<KinmuHyoView::Row> shown; // the view the row's labels and states were last given
    };

    // layout (kinmuhyo_layout.cpp)
    void buildMenus(QMenuBar *bar);
    QWidget *buildTop();
    QWidget *buildRows();
    QWidget *buildTotals();
    QWidget *buildIkkatsu();
    QWidget *buildCommands();
    void buildPopups();
    QLabel *heading(const QString &text, int back, QWidget *parent);

    // month, units and employee (kinmuhyo_month.cpp)
    void unitChosen(int level, bool byUser);
    void selectEmployee();
    void makeCalendar();
    void setUnitLabel(QLabel *label, bool chosen, const QString &tip);
    bool employeeShown() const;
    void refreshRows();
    void applyRow(int i, int today, LayoutBatch &batch);
    void setMenuStates();

    // rows and popups (kinmuhyo_rows.cpp)
    void connectRow(int i);
    void timeEdited(int i, KinmuHyoLogic::TimeBox box);
    void timeLeft(int i, KinmuHyoLogic::TimeBox box);
    void spin(int i, KinmuHyoLogic::TimeBox box, int value);
    void focusBox(int i, KinmuHyoLogic::TimeBox box);
    QWidget *nextAfterTaikin(int i);
    void connectEnter();
    void jiyuuPressed(int i, Qt::MouseButton button, const QPoint &pos);
    void dayPressed(int i, Qt::MouseButton button, const QPoint &pos);
    void dayDoubleClicked(int i);
    void kinmuPressed(int i, Qt::MouseButton button, const QPoint &pos);
    void kinmuDoubleClicked(int i);
    void showKyukaMenu(int i, const QPoint &pos);
    void kyuka(KinmuHyoLogic::Kyuka item, const QString &caption = QString());
    void timeMenu(int which);
    void ikkatsuLeft(bool shukkin);
    void cmbTimeInterval_Change();
    void runAction(const QString &name);
    void openTarget(const KinmuHyoMenu::Item &row);
    static const QHash<QString, void (KinmuHyo::*)()> &ownItems();

    KinmuHyoLogic m_logic;
    std::array<Row, 31> m_rows;
    bool m_setData = false;  // the controls are being filled from the month
    bool m_shownEmployee = false; // the last display showed an employee
    bool m_storeFailed = false;   // the last store of the month failed: its edits are only on screen
    int m_mouseJiyuu = -1;
    QString m_ikkatuDay;
    QList<class QLabel *> m_totalLabels; // the month's total labels, in the order of the totals' names
    QComboBox *cmbJigyosho = nullptr, *cmbBumon = nullptr, *cmbBuka = nullptr, *cmbName = nullptr;
    QLabel *lblJigyosho = nullptr, *lblBumon = nullptr, *lblBuka = nullptr, *lblName = nullptr;
    std::array<QLabel *, 3> lblTtlDay{}, lblTtlYoubi{};
    QComboBox *cmbIkkatuDay[2] = {};
    QLineEdit *mskIkkatuShukkin = nullptr, *mskIkkatuTaikin = nullptr;
    SpinBar *vsbIkkatuShukkin = nullptr, *vsbIkkatuTaikin = nullptr;
    QPushButton *cmdIkkatuSet = nullptr;
    QComboBox *cmbTimeInterval = nullptr;
    QPushButton *cmdSagyo = nullptr, *cmdKinmuShosai = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QMenu *MenuShonin = nullptr, *MenuKyukaSet = nullptr, *MenuTimeSet = nullptr;
};

namespace Timesheet {
// Makes 勤務表 available to the program's screens (the login, the main menu, the lists).
void registerScreens();
} // namespace Timesheet
