#pragma once
#include <QString>
#include <array>

// An employee's personal schedule: for each day of a pay month up to eight lines of a start time,
// an end time and a short text, stored one row per non-blank line in スケジュール一覧.

// One line. ROW_NO numbers the registered lines (スケジュール登録); the month array never sets,
// stores or compares it.
struct GtypScheduleLine
{
    int ROW_NO = 0;
    QString 開始時刻 = QStringLiteral("__:__");
    QString 終了時刻 = QStringLiteral("__:__");
    QString スケジュール;

    // Both times not entered and no text: the only state that is not stored.
    bool isBlank() const;
    // Makes the line blank; ROW_NO stays.
    void clear();
};

inline constexpr int kScheduleDays = 31; // day slots of a pay period, slot 0 its first day
inline constexpr int kScheduleLines = 8;

using ScheduleDay = std::array<GtypScheduleLine, kScheduleLines>;
using ScheduleMonth = std::array<ScheduleDay, kScheduleDays>;

// The month last loaded by GsubGetSchedule, as edited since. Session-wide.
extern ScheduleMonth GtypSchedule;

// What the store takes from a day record of the month: who and which month (from slot 0), and
// the week, day and weekday texts of each slot.
struct ScheduleDayInfo
{
    QString 社員番号;
    QString 年月度;
    int 週 = 0;
    QString 日;
    QString 曜日;
};
using ScheduleDays = std::array<ScheduleDayInfo, kScheduleDays>;

// Loads the employee's month into GtypSchedule, then copies it into the baseline. A month
// without rows, or a failed query (reported by the database class), loads blank.
void GsubGetSchedule(const QString &shainBng, const QString &nengetsudo, ScheduleMonth &baseline);

// True when the two months differ in any line's times or text (exact texts).
bool GfncblnCompareSchedule(const ScheduleMonth &a, const ScheduleMonth &b);

namespace Schedule {
// Replaces the stored month of the employee and key of days[0] by the month's non-blank lines,
// in one transaction. On any failure (the commit included) rolls back, shows the schedule store
// failure message and returns false; the stored month is then unchanged.
bool save(const ScheduleMonth &month, const ScheduleDays &days);
} // namespace Schedule

// Stores GtypSchedule as the month of the 31 day records (any record type with the fields
// 社員番号, 年月度, 週, 日 and 曜日: the timesheet's day records). False when the store failed.
template <typename Days> bool GsubSaveSchedule(const Days &days)
{
    ScheduleDays info;
    for (int i = 0; i < kScheduleDays; ++i) {
        const auto &d = days[i];
        info[i] = {d.社員番号, d.年月度, int(d.週), d.日, d.曜日};
    }
    return Schedule::save(GtypSchedule, info);
}

// True when the text is a date from 1900/01/01 to 2059/12/31. Shows nothing.
bool GfncblnDateCheck(const QString &text);
