#pragma once
#include "core/failure.h"
#include "rules/kinmu_records.h"
#include <QString>
#include <array>
#include <functional>
#include <optional>

class CADO;
struct KinmuTaikei;

// One work pattern as the work-pattern editor 勤務体系情報 holds it: the texts of its fields
// ("hh:mm", "__:__" for an empty time field) and, behind the three hours fields and the scheduled
// time, the minutes themselves. Those minutes are computed, loaded or parsed from what the user
// typed, and stored as they are: a rounded display text is never read back.
struct KinmuTaikeiInput
{
    QString 勤務体系コード, 勤務体系名称;
    int 勤務種別 = 0; // 0 時間帯, 1 フレックス, 2 時間数
    int 出勤区分 = 0; // 0 平日, 1 休日
    int 遅早計算 = 0; // 0 する, 1 しない
    QString 所定出勤時刻, 所定退勤時刻;
    QString コアタイム開始時刻, コアタイム終了時刻;
    QString 深夜開始時刻, 深夜終了時刻, 日替時刻;
    QString 昼休憩開始時刻, 昼休憩終了時刻;
    std::array<QString, 8> 休憩名称, 休憩開始時刻, 休憩終了時刻;
    int 通常勤務計算単位 = 15, 普通残業計算単位 = 15, 深夜残業計算単位 = 15;
    QString 遅刻限度時間, 遅刻猶予時間, 早退限度時間; // the limit combos' texts
    // Empty: the field or label is blank.
    std::optional<int> 所定勤務時間, 午前半有休時間, 午後半有休時間, 残業開始時間;

    // A new pattern's values. The core times are the caller's to keep.
    static KinmuTaikeiInput newPattern();
    static KinmuTaikeiInput fromLoaded(const KinmuTaikei &p);
    // 時間数 without lateness calculation: no clock-out, no scheduled time.
    bool byHoursOnly() const { return 勤務種別 == 2 && 遅早計算 == 1; }
};

// The first failed rule of the input check: its message, its title and the field that gets the
// focus (an object name; index ≥ 0 for an element of a break array).
using KinmuTaikeiFailure = ::Failure;

namespace KinmuTaikeiEdit {

// The input check, its rules in order; an empty failure when every rule passes.
KinmuTaikeiFailure MfncblnCheckInput(const KinmuTaikeiInput &in);

// The scheduled and half-day minutes from the shown times.
struct ShoteiTime
{
    enum Kind {
        Zero,    // 時間数 without lateness: the scheduled time is 0, the half days stay
        Blank,   // a time not complete, or the clock-out before the clock-in: all three blank
        Computed // the three minutes below
    } kind = Blank;
    int shotei = 0, gozen = 0, gogo = 0;
};
ShoteiTime MsubCalcShoteiTime(const KinmuTaikeiInput &in);
// Puts the computation into the record's minutes.
void applyShoteiTime(KinmuTaikeiInput &in, const ShoteiTime &t);

// The clock-out the save writes for 時間数 without lateness: start + overtime start + lunch, on
// the clock; the record's own clock-out otherwise.
QString saveTaikin(const KinmuTaikeiInput &in);

// The leading number of a limit combo's text (0 when there is none).
int limitValue(const QString &text);

// Writes the pattern of the session company: an insert when storedCode is empty, otherwise an
// update of the row stored under storedCode. A changed code renames the pattern in the same
// transaction wherever a table holds it (the timesheet days, the employees' default patterns),
// so nothing falls back to another pattern. False (reported by the database class) on failure,
// with nothing written.
bool MfncblnSaveData(CADO &db, const KinmuTaikeiInput &in, const QString &storedCode);
// After a stored rename, the change of a month (the timesheet's: its days and its copy as stored)
// that names the pattern by its new code, so that it is computed under it and its next store
// keeps it. Empty when nothing was renamed.
MonthChange patternRenamed(const QString &from, const QString &to);

} // namespace KinmuTaikeiEdit
