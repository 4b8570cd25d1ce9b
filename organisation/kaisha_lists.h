#pragma once
#include "organisation/unitrow.h"
#include "organisation/unitstate.h"

class CADO;

// The two lists of the company settings: the head office and branches (every version of
// 本社支店一覧, shown by the reference date) and the work patterns (the loaded ones), with the
// deletions they offer.
namespace Organisation::KaishaLists {

// A deletion refused before anything is asked: another user holds the company settings, or the
// user may not change them. Empty message when the deletion may go on.
Failure lockRefusal(const QString &holder, bool mayUpdate);

// Every version of every branch of the company, in code order as read; ok false after a failed
// read (reported).
QList<UnitRow> readHonshaSiten(CADO &db, bool *ok = nullptr);
// The question's text of the end-date dialog for a branch.
QString honshaSitenDeleteNotice(const UnitRow &branch);
// After the date was chosen: a branch that any section names (of any date, placeholders too),
// or the only branch current on the deletion date, is refused.
Failure honshaSitenRefusal(CADO &db, const UnitRow &branch, const QString &deleteDate);
// Deletes that one version (company, code, start), in one transaction.
bool deleteHonshaSiten(CADO &db, const UnitRow &branch);

// The loaded patterns would become none.
Failure lastPatternRefusal();
// A pattern that a timesheet day or an employee's default names.
Failure patternInUse(CADO &db, const QString &code, const QString &name);
QString patternDeleteQuestion(const QString &code, const QString &name);
// Deletes the pattern in one transaction and reloads the loaded patterns.
bool deletePattern(CADO &db, const QString &code);

} // namespace Organisation::KaishaLists
