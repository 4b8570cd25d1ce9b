#pragma once
#include "core/failure.h"
#include "worksheets/sagyoichiran.h"
#include <QString>

class CADO;

// The job editor's rules without its widgets: the plan of the half (man-months, hours, minutes
// per month and their budgets), the input check and the save.
namespace SagyoJoho {

// The prescribed daily minutes of the company's work pattern with the lowest code (a man-month is
// these times the days of a man-month). 0 when there is no pattern (or a query failed).
int dailyMinutes(CADO &db, const QString &kaishaCd);
// man-months × the daily minutes × the days, each as a single-precision number and multiplied
// in single precision, rounded to whole minutes with halves to the even minute.
qint64 minutesOfManMonths(float manMonths, int dailyMinutes, int days);
// The man-months of minutes as "#0.0"; empty when a man-month has no minutes.
QString manMonthText(qint64 minutes, int manMonth);
// The message shown instead of dividing by a man-month of no minutes.
Failure noManMonth();

// An amount of minutes at an hourly price: the work amounts' own pricing (GfnclngCalcKingaku).
double priced(qint64 minutes, double hourlyPrice, int unit, int method);
// Whether the half's effort priced at the hourly price is the amount itself (the company's unit
// and rounding); an effort whose budget would not be is refused with budgetTooLarge(), at the
// field where it was typed.
bool budgetFits(qint64 minutes, double hourlyPrice);
Failure budgetTooLarge(int index, const char *field = "txtToukiYoteiKousuu");

// The half's effort changed: months 1 to 5 start again at 0 (budget 0), month 6 takes it all.
void setEffort(GtypSagyoRec &r, float manMonths, qint64 minutes, double price);
// Month i typed as `minutes`: lowering it gives the difference to the next month; raising it takes
// the time from the following months, nearest first, as far as they hold it. The half's total
// never changes; every month touched is priced again. False, the plan left as it was, when a month
// touched would be priced past what an amount holds (a section of a higher price since).
bool movePlanned(GtypSagyoRec &r, int i, qint64 minutes, double price);
// The month differences and profits and the totals of plan, difference, budget and profit (the
// actual totals stay as the list computed them).
void recompute(GtypSagyoRec &r);

// What the check and the save need beyond the record.
struct Context
{
    bool stored = false;         // the job is in the table: modify mode, or a new job saved once
    GtypSagyoRec original;       // as stored (its half, unit and number identify the row)
    bool noJobRow = false;       // the unit's no-job row (its number cannot be typed)
    QString jigyoshoText, bumonText, bukaText; // the unit combos' texts
};

// The editor's check in its order, the update right for the job's unit after the unit; the first
// failure with its field.
Failure check(CADO &db, const QString &kaishaCd, const GtypSagyoRec &r, const Context &c);

// Stores the job in one transaction: a new one after its unit's no-job row when the unit has none
// in that half; an existing one by the key it was stored under, a changed number carried into the
// work-sheet rows of the old half. False (reported) when nothing was stored; nothing without the
// update right for the job's unit.
bool save(CADO &db, const QString &kaishaCd, const GtypSagyoRec &r, const Context &c);

// The editor's lock key: year, half and number ("20101A001").
inline QString lockKey(const GtypSagyoRec &r) { return SagyoIchiran::lockKey(r); }

// The 7 × 7 table of the editor's workbook: a row per month (its head, plan, actual, difference
// as hours; budget, actual amount, profit as "#,##0") and the totals under "合計".
QList<QStringList> excelTable(const GtypSagyoRec &r, const QStringList &monthHeads);

// The names the person in charge is picked from: the employees of the unit (blank codes: any)
// whose affiliation overlaps the half from..to (date texts), as "number：family　given", by
// number. Empty when a query failed (reported).
QStringList responsibleNames(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QString &bumonCd,
                             const QString &bukaCd, const QString &from, const QString &to);
// The company's customers as "code：name", by code.
QStringList customerNames(CADO &db, const QString &kaishaCd);

} // namespace SagyoJoho
