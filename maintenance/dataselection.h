#pragma once
#include "core/failure.h"
#include <QString>
#include <QStringList>
#include <QVariantList>

class CADO;

// What the deletion and backup screens act on: which data, which months, and whose. One date,
// the closing date of the last month, decides who belongs to the unit for the whole range.
struct DataSelection
{
    bool timesheets = true; // the timesheet and work-sheet tables (the schedules always go along)
    bool schedules = true;
    QString from, to;       // month keys; an empty from with allMonths
    bool allMonths = false; // every month of the employees (the deletion's second button)
    QString simeDateTo;     // the closing date of the last month, as date text
    QString jigyoshoCd, bumonCd, bukaCd, shainBng;
};

namespace DataSelectionRules
{

// The input check every action on a selection runs first. backup: the wording of the backup
// screen, else of the deletion screen. from and to are the texts of the two month pairs.
Failure checkInput(bool timesheets, bool schedules, const QString &from, const QString &to, bool backup);

// Every month key from the first to the last, in order ("201012" is followed by "2011 1").
QStringList monthKeys(const QString &from, const QString &to);

// " and <prefix>会社コード = ? [and 年月度 between] and <prefix>社員番号 in (the unit's employees)".
// False (nothing appended) when the closing date is not a date.
bool appendCondition(QString &sql, QVariantList &params, const DataSelection &s, const QString &prefix = QString());

// An employee of the selection with his affiliation on the selection's date.
struct Member
{
    QString shainBng, name, jigyoshoCd, bumonCd, bukaCd;
    QString entry() const; // "number：family　given", as the employee combo shows him
};
// The selection's own employees, in employee-number order, those on leave included. ok false
// after a failed query.
QList<Member> members(CADO &db, const DataSelection &s, bool *ok);

// The first member the user may not update (GfncblnKoushinKengen), or null.
const Member *outOfScope(const QList<Member> &members);

// Another user's open timesheet, detailed timesheet or work sheet of a concerned employee and
// month (all months: any month), the first in employee and month order, looked for in one query.
struct OpenSheet
{
    QString shainBng, nengetsudo, holder; // holder: "number：name"
    bool found = false;
    bool failed = false; // the query failed (reported by the database class)
};
OpenSheet openSheet(CADO &db, const DataSelection &s);

} // namespace DataSelectionRules
