#pragma once
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

// One employee's timesheet month in memory: 31 day slots (slot i is the date i days after the
// first day of the pay period; slots after the period's last day have 日 empty) and one month
// record with the week and month totals and the day counts.

// Text of a time that has not been entered (the empty input mask).
inline const QString kEmptyTime = QStringLiteral("__:__");

// A reason slot of a day: the reason as looked up in the reason table, and the work day a
// compensatory leave or a substitute holiday is linked to. An empty slot has every text empty
// and 代休時間 0.
struct KinmuJiyu {
    QString 事由区分;   // "0" work-day reason, "1" leave on a workday, other holiday reasons
    QString 事由コード; // three characters; empty for an empty slot
    QString 事由名称;
    QString 事由略称; // the engine recognises reasons by it
    QString 事由詳細コード;
    QString 事由詳細名称;
    QString 事由詳細略称;
    QString 対応出勤日;  // linked work day "yyyy/mm/dd(曜)"; empty when not linked
    qint16 代休時間 = 0; // minutes of the linked holiday work this leave compensates

    bool operator==(const KinmuJiyu &) const = default;
};

struct GtypKinmuDay {
    QString 社員番号;
    QString 年月度;
    qint16 週 = 0; // 1..6; every Sunday after the period's first day starts a week
    QString 日;    // " 1".."31"; empty marks a spare slot
    QString 曜日;
    qint16 曜日色インデックス = 0; // 0 national holiday, 1..7 Sunday..Saturday, 8 company holiday
    qint16 休日区分 = 0;           // 0 workday, 1 prescribed holiday, 2 statutory holiday
    QString 勤務体系コード;
    std::array<KinmuJiyu, 2> 事由; // reason slots 1 and 2
    QString 出勤時刻 = kEmptyTime;
    QString 外出時刻 = kEmptyTime;
    QString 再入時刻 = kEmptyTime;
    QString 退勤時刻 = kEmptyTime;
    qint16 勤務時間 = 0;
    qint16 通常勤務時間 = 0;
    qint16 残業時間 = 0;
    qint16 普通残業時間 = 0; // negative on flex days short of the scheduled minutes
    qint16 深休残業時間 = 0;
    qint16 平日深夜残業時間 = 0;
    qint16 所定休出普通残業時間 = 0;
    qint16 法定休出普通残業時間 = 0;
    qint16 所定休出深夜残業時間 = 0;
    qint16 法定休出深夜残業時間 = 0;
    qint16 遅刻時間 = 0;
    qint16 早退時間 = 0;
    qint16 外出時間 = 0;
    qint16 入力未入力フラグ = 0; // 1 entered
    qint16 承認未承認フラグ = 0; // 1 approved

    bool isSpare() const { return 日.isEmpty(); }
    // The position of 勤務体系コード in the pattern table as loaded now (0 for a code that is not
    // loaded). It is looked up at every use rather than kept, so a month held while the patterns
    // are reloaded is computed under its own patterns, never under whatever took their places.
    qint16 patternIndex() const;
};

using KinmuDays = std::array<GtypKinmuDay, 31>;

// Time kinds (minutes) of the week and month totals, in stored column order.
namespace Jikan {
enum : int {
    所定勤務合計,
    勤務時間合計,
    通常勤務合計,
    残業時間合計,
    普通残業合計,
    深休残業合計,
    平日深夜残業合計,
    所定休出普通残業合計,
    法定休出普通残業合計,
    所定休出深夜残業合計,
    法定休出深夜残業合計,
    休出普通残業合計,
    休出深夜残業合計,
    休出残業合計, // never held in a record; formed when a row is written
    遅刻時間合計,
    早退時間合計,
    外出時間合計,
    Count
};
} // namespace Jikan

// Count kinds of the week and month totals, in stored column order.
namespace Nissu {
enum : int {
    所定出勤日数,
    出勤日数,
    有休日数,
    午前半有休日数,
    午後半有休日数,
    欠勤日数,
    代休日数,
    午前半代休日数,
    午後半代休日数,
    特別休暇日数,
    休出日数,
    振替休日日数,
    振替出勤日数,
    遅刻回数,
    早退回数,
    未入力日数,
    未承認日数,
    Count
};
} // namespace Nissu

struct GtypKinmuMonth {
    QString 社員番号;
    QString 年月度;
    qint16 締日 = 0;
    // Week index = 週 − 1, kind as in Jikan / Nissu. The week's 休出残業合計 stays 0.
    std::array<std::array<qint32, Jikan::Count>, 6> 週時間{};
    std::array<std::array<qint16, Nissu::Count>, 6> 週日数{};
    // Month totals: the time kinds without 休出残業合計.
    qint32 所定勤務合計 = 0;
    qint32 勤務時間合計 = 0;
    qint32 通常勤務合計 = 0;
    qint32 残業時間合計 = 0;
    qint32 普通残業合計 = 0;
    qint32 深休残業合計 = 0;
    qint32 平日深夜残業合計 = 0;
    qint32 所定休出普通残業合計 = 0;
    qint32 法定休出普通残業合計 = 0;
    qint32 所定休出深夜残業合計 = 0;
    qint32 法定休出深夜残業合計 = 0;
    qint32 休出普通残業合計 = 0;
    qint32 休出深夜残業合計 = 0;
    qint32 遅刻時間合計 = 0;
    qint32 早退時間合計 = 0;
    qint32 外出時間合計 = 0;
    // Month counts.
    qint16 所定出勤日数 = 0;
    qint16 出勤日数 = 0;
    qint16 有休日数 = 0;
    qint16 午前半有休日数 = 0;
    qint16 午後半有休日数 = 0;
    qint16 欠勤日数 = 0;
    qint16 代休日数 = 0;
    qint16 午前半代休日数 = 0;
    qint16 午後半代休日数 = 0;
    qint16 特別休暇日数 = 0;
    qint16 休出日数 = 0;
    qint16 振替休日日数 = 0;
    qint16 振替出勤日数 = 0;
    qint16 遅刻回数 = 0;
    qint16 早退回数 = 0;
    qint16 未入力日数 = 0;
    qint16 未承認日数 = 0;

    // The month totals by time kind; 休出残業合計 is formed from its two parts.
    qint32 月時間(int kind) const;
    qint32 &月時間Ref(int kind); // kind other than 休出残業合計
    qint16 月日数(int kind) const;
    qint16 &月日数Ref(int kind);
    // A week's 休出残業合計 as it is written.
    qint32 週時間値(int week, int kind) const;
};

// Copies all 31 slots.
void GsubCopyKinmuData(const KinmuDays &source, KinmuDays &destination);
// True when the months differ in a field the user enters (or a linked leave's minutes).
bool GfncblnCompareKinmuData(const KinmuDays &a, const KinmuDays &b);
// Clears the 31 slots (every slot spare afterwards) and the month's totals.
void GsubClearKinmuData(KinmuDays &days, GtypKinmuMonth &month);
// Every week and month total and count to 0; 社員番号, 年月度 and 締日 stay.
void GsubClearKinmuTotal(GtypKinmuMonth &month);
// A workday that is no longer one releases the leave linked to it: clears the first reason slot
// of the month whose 対応出勤日 starts with date ("yyyy/mm/dd"). True when one was found.
bool clearTaiouLink(KinmuDays &days, const QString &date);

// One employee's month as a screen holds it: its days, its totals, and its days as last loaded
// or stored. Each screen that shows a month holds one; the day dialog works on a copy of its
// opener's and hands it back.
struct KinmuDocument {
    KinmuDays days;
    GtypKinmuMonth month;
    KinmuDays stored;

    GtypKinmuDay &day(int idx) { return days.at(size_t(idx)); }
    const GtypKinmuDay &day(int idx) const { return days.at(size_t(idx)); }
    // The days differ from the copy as last stored in a field the user enters: there is
    // something to store.
    bool changed() const { return GfncblnCompareKinmuData(days, stored); }
    // The days as they are become the copy as stored (after a load or a store).
    void markStored() { GsubCopyKinmuData(days, stored); }
    // Every slot spare and every total 0, in the days and in the stored copy.
    void clear();
};

// A change of the timesheet's month made elsewhere (a renamed reason or work pattern, a month
// handed back by the schedule list). The logic that makes it hands it back; the screen passes it
// on to the timesheet's document (KinmuSessionNotice::changeMonth). Empty: nothing to change.
using MonthChange = std::function<void(KinmuDocument &)>;
