#pragma once
#include "rules/kinmu_records.h"
#include "rules/storage/kinmu_storage.h"
#include <QString>
#include <array>

// The schedule list スケジュール一覧 without a window: one employee's pay month, held as the
// screen's own copy of the timesheet month (the timesheet's unsaved one when the list was opened
// from it for the timesheet's employee and month), stored with its follow-ups before another
// month or employee is shown, and the holidays its calendar names.
class ScheduleListLogic
{
public:
    static const QString kGamen;     // "スケジュール一覧"
    static const QString kDayGamen;  // "詳細設定": the day dialog's exclusive-use rows from here

    // Hand-over and the shown selection.
    bool fromTimesheet = false; // the opener is 勤務表
    QString MstrNenGetudo;
    int MintSimeDay = 31;
    QString MstrShainBng;
    // The employee's holiday pattern and work patterns.
    QString kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd;
    std::array<qint32, 9> MlngKyujituColor{};
    KyujitsuKinds MintKyujituKbn{};

    KinmuDocument doc;
    YukyuCounters yukyu;
    int MintNendo = 0;
    int MintFirstIdx = 0;

    // The month shown is the timesheet's own (its employee and month, opened from it).
    bool isTimesheetMonth() const;
    // Loads the month of MstrShainBng / MstrNenGetudo (and its schedule lines into GtypSchedule).
    void loadMonth();
    // Clears the month (no employee chosen).
    void clearMonth();
    // Stores the month when it differs from its stored copy, with its follow-ups in one unit.
    // False (the month still counts as changed, nothing else done) when the store failed.
    // From the timesheet, month (when given) gets the timesheet's own month back after a store.
    bool storeMonth(MonthChange *month = nullptr);
    // Closing over the timesheet's own month: the month handed back without storing it (empty
    // for any other month).
    MonthChange handBack() const;
    // Closing over another month, opened from the timesheet: the paid-leave counters of the
    // timesheet's employee and fiscal year are read again, since a store here may have changed
    // what he has taken.
    void rereadTimesheetCounters() const;

    // The holiday of each slot of the period: national holidays, then the company holidays of
    // the employee's pattern (休日区分 above 0), which win. colourClass 0 or 8, -1 for none.
    struct DayHoliday
    {
        QString name;
        int colourClass = -1;
    };
    std::array<DayHoliday, 31> holidays() const;

    // The day dialog's exclusive-use row of the shown month, taken under its own screen name so
    // that the user's timesheet rows stay. Empty when taken, else the holder text.
    QString takeDayRow() const;
    static void releaseDayRow();
};
