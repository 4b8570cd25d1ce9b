#pragma once
#include "rules/kinmu_records.h"
#include <QString>
#include <array>
#include <functional>

// A timesheet month between the day records and the tables 勤務表日別, 勤務表週別 and
// 勤務表月度別: a fresh calendar of the pay period with its holidays, the load of a stored month,
// and the store of a month in one transaction.

// The kinds of the employee's holiday pattern: index 0 national holidays, 1..7 Sunday..Saturday;
// 0 workday, 1 prescribed, 2 statutory holiday (GsubGetKyujitsuPattern gives them).
using KyujitsuKinds = std::array<qint16, 8>;

// Loads the employee's stored month into the day records, or builds a fresh calendar when the
// month has never been stored (or the employee number is empty). Fills the month record's
// 社員番号, 年月度 and 締日; the totals of a loaded month stay 0. Returns the days loaded or built;
// 0 when the day query failed (reported by the database class; every slot then stays spare).
int GfnclngGetKinmuHyo(const QString &shainBng, const QString &nengetsudo, int shimebi,
                       const QString &kyujitsuPtnCd, KinmuDays &days, GtypKinmuMonth &month,
                       const KyujitsuKinds &kinds, const QString &heijitsuTaikeiCd,
                       const QString &kyujitsuTaikeiCd);

// Builds the pay period's days: week, weekday, colour class and day kind, the weekday pattern on
// workdays, the holiday pattern and the holiday reason on holidays (national holidays when kind 0
// is not 0, then the company's days of the holiday pattern, which win). Sets the month's scheduled
// days and minutes, its days not entered and not approved. Expects days and month cleared.
// Returns the number of days of the period (28..31).
int GfnclngMakeKinmuCalendar(const QString &shainBng, const QString &nengetsudo, int shimebi,
                             const QString &kyujitsuPtnCd, KinmuDays &days, GtypKinmuMonth &month,
                             const KyujitsuKinds &kinds, const QString &heijitsuTaikeiCd,
                             const QString &kyujitsuTaikeiCd);

// Stores the month named by the month record's 社員番号, 年月度 and 締日. The month is first
// recalculated in place (days, weeks and totals), so what is stored always agrees with its days.
// Then, in one transaction: its day and week rows are deleted and written again and its month
// row replaced, stamped with the current time. Any failure, the commit included, rolls back,
// shows "勤務データの格納に失敗しました。変更は無効になります。" and returns false: the stored
// month is then the one before the call.
bool GsubSaveKinmuHyo(KinmuDays &days, GtypKinmuMonth &month);

// Inserts the 勤務表週別 row of week 1..6; part of the store's transaction.
bool GfncblnInsertKinmuWeek(const GtypKinmuMonth &month, int week);

// Copies the month's unapproved days into the work sheet's month rows (作業表月度別); nothing
// changes when the work sheet has none. False when the statement failed (already reported).
bool GfncblnUpdateSagyoMishonin(const GtypKinmuMonth &month);

// The paid-leave counters of the employee whose month is stored (available and remaining, whole
// days and half days) for the fiscal year of the month.
struct YukyuCounters
{
    int hoyu = 0;
    int zan = 0;
    int hanHoyu = 0;
    int hanZan = 0;
    // False when the balance could not be read: the taken counts are then left as they are.
    bool read = true;
};

// A screen's store of its month, in one transaction with its follow-ups: stores it, runs the
// registered follow-ups (the work sheet's re-store), copies the unapproved days to the work sheet
// and counts the paid leave taken in the month's fiscal year again from the stored months. Only
// when all of it was committed does `stored` become the copy as stored; after a failure nothing
// of it is written, so the screen keeps seeing its changes as not stored. Inside an open
// transaction it is a part of that one. Every screen that stores a month goes through here.
// Returns whether it was stored.
bool storeKinmuMonth(KinmuDays &days, GtypKinmuMonth &month, KinmuDays &stored,
                            const YukyuCounters &yukyu);

// A follow-up of every month store, run on the session's connection inside the store's
// transaction once the month's rows are written, with the days and totals as stored. False
// undoes the whole store; the follow-up has then told the user, or leaves it to the store's own
// failure message.
using MonthStoreFollowUp = std::function<bool(const KinmuDays &days, const GtypKinmuMonth &month)>;
// Registers the follow-up under its name, replacing one of the same name; an empty function
// removes it. Layers above this one (the work sheet) register theirs, in name order.
void registerMonthStoreFollowUp(const QString &name, MonthStoreFollowUp followUp);

// Asked when a screen whose month store has failed is closed again: true when the user gives
// the month up. A screen that stays keeps the edits for a retry instead of holding the user on it
// for good.
bool askToLeaveUnstoredMonth();
