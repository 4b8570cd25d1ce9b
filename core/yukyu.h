#pragma once
#include <QStringList>
#include <QString>

class CADO;

// Paid-leave balance per employee and fiscal year (有休取得一覧): whole days and half-day leaves
// are separate pools; for each, available = carried over + granted, remaining = available − taken.

// The shown employee's counters for the fiscal year of the month on the timesheet.
extern int GintYukyuHoyu;    // whole days available
extern int GintYukyuZan;     // whole days remaining
extern int GintHanYukyuHoyu; // half-day leaves available
extern int GintHanYukyuZan;  // half-day leaves remaining

// Reads the employee's balance of the fiscal year into the four outputs, opening the year's row
// (carry-over from the previous year, limited to 0 … one year's company grant) when there is
// none. False when the year could not be opened, or is no year of a month key (below 1, above
// 9999): the outputs are then 0, never left over from another employee.
bool GsubGetYukyuZan(const QString &shainBng, int nendo, int &hoyu, int &zan, int &hanHoyu, int &hanZan);

// Writes the numbers taken (available − remaining of each pool) into the employee's row of the
// year. False when the statement failed (reported by the database class).
bool GsubUpdateYukyuShutoku(const QString &shainBng, int nendo, int hoyu, int zan, int hanHoyu, int hanZan);

// Recounts the numbers taken of the fiscal years first … last from the stored month totals, and
// the carry-overs that follow from them (the year after the last one included), in one
// transaction on the session's database. Balance rows are read through balanceDb, month sums read
// and rows written through monthDb (every caller passes the session's database for both). False,
// with every balance as before, when any statement or the commit failed.
bool GsubRecalcYukyu(CADO &balanceDb, CADO &monthDb, const QString &shainBng, int firstNendo, int lastNendo);
// The same for many employees at once (data deletion and restore), in one transaction.
bool GsubRecalcYukyu(CADO &balanceDb, CADO &monthDb, const QStringList &shainBngs, int firstNendo, int lastNendo);
