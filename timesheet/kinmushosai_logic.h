#pragma once
#include "timesheet/kinmuhyo_logic.h"
#include <QList>
#include <QString>
#include <array>

// What the detailed sheet 勤務表詳細 does with its month, without a window. It keeps a month of
// its own (taken from the monthly timesheet's memory when it shows the timesheet's employee and
// month, else read or built), its own month key, closing day and paid-leave counters, and edits
// the month under the same rules as the monthly timesheet (KinmuHyoLogic, on the sheet's own
// context): times of all four boxes, the automatic reasons, approval, storing.
//
// The timesheet's hand-over values (GstrTargetShainBng, GstrTargetNengetsudo, GintTargetShimebi,
// its month in rules/kinmu_session.h and the paid-leave counters of core/yukyu.h) are read when
// the sheet takes the timesheet's month and written when it hands the month back.
class KinmuShosaiLogic
{
public:
    static const QString kGamen; // "勤務表詳細"
    static constexpr int kRows = 15; // rows of the window

    KinmuShosaiLogic();
    KinmuShosaiLogic(const KinmuShosaiLogic &) = delete;
    KinmuShosaiLogic &operator=(const KinmuShosaiLogic &) = delete;

    KinmuDocument doc; // MtypKinmuData, MtypKinmuGetudo, MtypKinmuDataBak
    int MintYukyuHoyu = 0, MintYukyuZan = 0, MintHanYukyuHoyu = 0, MintHanYukyuZan = 0;
    QString MstrJigyoshoCd, MstrBumonCd, MstrBukaCd;
    QString MstrNenGetudo;
    QString MstrShimeDate;
    int MintSimeDay = 31;
    int MintNendo = 0;
    int MintDayIdx = 0;
    int MintFocusKind = 0;
    int scrollMax = 16; // vsbScroll.Max: days of the month − 15
    // The shown employee's holiday pattern: colours by 曜日色インデックス, kinds by weekday.
    std::array<qint32, 9> MlngYoubiColor{};
    std::array<qint16, 8> MintKyujitsuKbn{};

    // The rules of the month's edits, on the sheet's month and counters; its shain is the shown
    // employee (an empty number: none).
    KinmuHyoLogic &edit() { return m_edit; }
    const KinmuHyoLogic &edit() const { return m_edit; }
    const QString &shainBng() const { return m_edit.shain.shainBng; }

    // Takes the hand-over values of the timesheet: units, employee, closing day, selected day.
    void takeHandOver();
    // The month key shown from now on, with its fiscal year and closing date.
    void chooseMonth(const QString &nengetsudo);
    // The shown month is the one the timesheet handed over.
    bool handedOver() const;

    // Takes the timesheet's month (unsaved edits, balances and stored copy included) when the
    // sheet shows the timesheet's employee and month, else reads the stored month (or builds a
    // fresh one) with the employee's balance. Totals it and sets scrollMax.
    void MsubGetKinmuData();
    // A blank month (no employee), never stored.
    void MsubMakeCalendar(const QString &kyujitsuPtnCd, int shimebi);

    // Rights, exclusive-use row and caption suffix of the shown month. The row is kept while the
    // same employee and month are shown.
    QString decideRights();

    // Stores the month when it changed. On the handed-over month the timesheet's copies then
    // take the stored month. False when the store failed: nothing of the month is written, it
    // stays changed and the timesheet's copies stay as they were.
    bool MsubSaveKinmuData();
    // Closing on the handed-over month: the days, totals, balances and the selected day go back
    // into the timesheet's working month, which then differs from its stored copy as an edit
    // of its own. Nothing is stored.
    void handBackMonth();
    // Closing on another month: the timesheet's employee's balance and month are read again.
    void reloadTimesheet(const KinmuHyoLogic::Shain &timesheetShain);

    // The first day slot of the window that shows the selected day (in the bottom row when it
    // lies below the first window).
    static int firstSlotFor(int selDayIdx);
    // The days of the month: up to the first spare slot.
    static int dayCount(const KinmuDays &days);

private:
    void copyToTimesheet(); // days, totals and remaining balances
    KinmuHyoLogic m_edit;
};

// Day rows, totals and reason counts as the detailed sheet and its workbook show them.
namespace KinmuShosaiView {

constexpr int kApprovedBack = 0xFFFF00; // minute labels of an approved day
constexpr int kOpenBack = 0xFFFFC0;     // ... of a day not approved

// What a window row shows of a day slot; colours are Windows colour values.
struct Row
{
    QString day, youbi;
    int patternIndex = -1;
    bool patternHoliday = false; // the pattern combo's text in red
    QString jiyuu1, jiyuu2;
    int jiyuu1Fore = 0, jiyuu2Fore = 0;
    std::array<QString, 4> times;    // 出勤, 外出, 再入, 退勤
    std::array<QString, 13> minutes; // the minute columns, blank for zero
    bool labelsEnabled = false;      // day, weekday and reason labels
    bool editable = false;           // pattern combo, time boxes, spin bars; 勤務時間 takes its clicks
    bool shoninPointer = false;      // day and weekday labels take the approval clicks
    int dayBack = 0, dayFore = 0, minuteBack = kOpenBack;
};
// The row of the slot; today: the slot of today when an employee is chosen, else -1.
Row row(const KinmuShosaiLogic &logic, int slot, int today);

// The thirteen minute columns: the day's field, the caption of the heading, the object names of
// the row label, the heading and the sum label.
struct Column
{
    qint16 GtypKinmuDay::*field;
    const char *caption;
    const char *rowName;
    const char *headingName;
    const char *sumName;
};
const std::array<Column, 13> &columns();
// The month total of column k as the sheet's sum label shows it (深休残業: the sum of its three
// parts) and as the workbook has it (深休残業: the month's own total).
qint32 sumOnScreen(const GtypKinmuMonth &m, int k);
qint32 sumInWorkbook(const GtypKinmuMonth &m, int k);

// The text of a reason slot: its detail short name, else its short name; a text of two
// characters gets a trailing "　".
QString reasonText(const KinmuJiyu &slot);

// One row of a reason count grid: "code：short name" and the number of days.
struct Count
{
    QString text;
    int days = 0;
    bool operator==(const Count &) const = default;
};
// The reasons of the kind (0 平日勤務, 1 平日休暇, 2 休日事由: class 2 and above), one row per
// reason, each with the days that hold it in either slot (once per day).
QList<Count> reasonCounts(const KinmuDays &days, int kind);
// The details of the reason shown in a reason row's text ("code：short name"), each with the
// number of slots holding it (a day with it in both slots counts twice). Reasons of kinds 0 and
// 1 have none; neither does a reason without details.
QList<Count> detailCounts(const KinmuDays &days, int kind, const QString &reasonText);

} // namespace KinmuShosaiView
