#pragma once
#include "core/gui/screen.h"
#include "timesheet/dialog/shosai_logic.h"
#include <array>

class KinmuHyo;
class KinmuShosai;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class RowLabel;
class SpinBar;

// 詳細設定: the modal dialog of one day of an employee's month. ShosaiLogic holds the dialog's
// copy of the month and does every change; this screen shows the logic's state and passes the
// user's actions on. Filling the controls never runs their handlers, so showing a day (or
// stepping through the month) changes nothing.
//
// The opener sets the hand-over values in logic() (month key, employee, rights, lock holder, the
// employee's two work patterns), then calls openFor with itself, the day number, its month and
// its paid-leave balances, runs the dialog with openModal and reads logic().MblnChanged
// afterwards: when it is set, the dialog has written the month and the balances back into the
// opener's.
class ShosaiSettei : public Screen
{
    Q_OBJECT
public:
    explicit ShosaiSettei(QWidget *parent = nullptr);

    ShosaiLogic &logic() { return m_logic; }
    const ShosaiLogic &logic() const { return m_logic; }
    bool kngnUpdKinmu() const { return m_logic.MblnKngnUpdKinmu; }
    QString userName() const { return m_logic.MstrUserName; }
    QString shainBng() const { return m_logic.MstrShainBng; }
    // The opener offers its schedule list for the day (the timesheet sets it before openFor).
    bool scheduleListOffered = false;
    // The dialog closed for the opener's schedule list (cmdSchedule).
    bool scheduleListAsked = false;

    // Takes a copy of the opener's month and balances and shows the day (the text of cmbDay).
    // The opener's screen name is the opener kind unless logic().callerScreen was set already.
    void openFor(Screen *opener, const QString &dayText, KinmuDocument &month, int &yuukyuZan, int &hanKyuZan);

    // Recomputes and shows the day; after each save of the work-pattern editor too.
    void MsubSetKinmuTime();
    // Refills the registered-line combos; after each store of スケジュール登録 too.
    void MsubSetScheduleCombo();

    // Commands, also for tests.
    void cmdPreDay_Click();
    void cmdNxtDay_Click();
    void cmdSchedule_Click();
    void クリア時間_Click();
    void 一括入力時間設定_Click();
    void 所定出退勤時刻設定_Click();
    void 対応出勤日クリア_Click();
    // Stores the dialog's month and opens the slot's workday list to pick the day worked for the
    // leave; the day picked becomes the slot's link (a substitute holiday's is always slot 1's).
    void cmdTaiouSet_Click(int slot);
    void 対応出勤日設定_Click() { cmdTaiouSet_Click(m_taiouIdx); }
    void クリア_Click();

protected:
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Line
    {
        RowLabel *no = nullptr;
        QLineEdit *start = nullptr, *end = nullptr, *text = nullptr;
        SpinBar *vStart = nullptr, *vEnd = nullptr;
        QComboBox *combo = nullptr;
        int spinStart = 0, spinEnd = 0;
    };

    // layout (shosaisettei_layout.cpp)
    QWidget *buildDay();
    QWidget *buildReasons();
    QWidget *buildTimes();
    QWidget *buildComputed();
    QWidget *buildSchedule();
    QWidget *buildCommands();
    void buildPopups();

    // handlers (shosaisettei.cpp)
    void cmbDay_Change();
    void timeEdited(ShosaiLogic::TimeBox box);
    void timeLeft(QLineEdit *e);
    void timeSpin(ShosaiLogic::TimeBox box, int value);
    void lineEdited(int j);
    void lineSpin(int j, bool start, int value);
    void cmbSchedule_Click(int j);
    void connectEnter();
    void showDay();
    void showReasons();
    void showComputed();
    void showLines();
    void setBack(QLabel *l, int colour);
    QLineEdit *timeBox(ShosaiLogic::TimeBox box) const { return m_time[size_t(box)]; }

    ShosaiLogic m_logic;
    bool m_fill = false;
    int m_scheduleIdx = 0; // MintScheduleIdx
    int m_taiouIdx = 0;    // MintTaiouIdx

    QLabel *lblTitle = nullptr;
    QComboBox *cmbDay = nullptr;
    QPushButton *cmdPreDay = nullptr, *cmdNxtDay = nullptr;
    QComboBox *cmbKinmuTaikei = nullptr;
    QPushButton *cmdSanshou = nullptr;
    std::array<QComboBox *, 2> cmbJiyuuKbn{}, cmbJiyuuName{}, cmbJiyuuShosai{};
    std::array<RowLabel *, 2> lblTaitouDate{};
    std::array<QPushButton *, 2> cmdTaiouSet{};
    std::array<QLineEdit *, 4> m_time{};
    std::array<SpinBar *, 4> m_vsb{};
    std::array<int, 4> m_spin{};
    RowLabel *lblKinmuTime = nullptr;
    QLabel *lblTujyoKinmu = nullptr, *lblZangyoKinmu = nullptr, *lblFutuZangyoKinmu = nullptr,
           *lblSinyaKinmu = nullptr, *lblTikokuTime = nullptr, *lblSoutaiTime = nullptr, *lblGaishutuTime = nullptr;
    QLabel *lblTtlFutuZangyoKinmu = nullptr, *lblTtlSinyaKinmu = nullptr;
    QGroupBox *fraShonin = nullptr;
    std::array<QRadioButton *, 2> optShonin{};
    std::array<Line, kScheduleLines> m_lines{};
    QPushButton *cmdSchedule = nullptr, *cmdAddSchedule = nullptr, *cmdPrint = nullptr;
    QMenu *MenuClear = nullptr, *MenuTimeSet = nullptr, *MenuTaiouShukkin = nullptr;
};

namespace DayDialog {
// Opens 詳細設定 modally over the timesheet on the day GintSelDayIdx, with the timesheet's
// month, rights, lock holder and the shown employee's work patterns.
void openFromKinmuHyo(KinmuHyo *sheet);
// The same over the detailed sheet on its day MintDayIdx, with the sheet's own month and
// balances; true when the dialog changed the month (and wrote it back).
bool openFromKinmuShosai(KinmuShosai *sheet);
// Installs openFromKinmuHyo as the timesheet's action "詳細設定" (a left click on a reason
// label) and openFromKinmuShosai as the detailed sheet's day dialog.
void registerActions();
// The schedule list's day dialog and the timesheet's way to the schedule list (part of registerActions).
void registerScheduleList();
} // namespace DayDialog
