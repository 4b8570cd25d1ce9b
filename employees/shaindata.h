#pragma once
#include <QString>

class CADO;
struct GtypShainRec;

// An employee's rows across the tables: his deletion with all his data, and the change of his
// number carried into every table that names him.
namespace ShainData {

// The holder ("number：name") of a timesheet or work sheet of one of the employee's months
// (exclusive-use key: his number followed by a six-character month key) held by a user other
// than me; empty when there is none. Such a sheet would store its month again, under a number
// that no longer exists, when its user leaves it.
QString sheetHolder(CADO &db, const QString &kaishaCd, const QString &shainBng, const QString &me);

// Deletes the employee's rows of the fourteen tables, in one transaction: all or nothing.
// The backup copies, his exclusive-use rows and his naming as representative stay.
bool deleteAll(CADO &db, const QString &kaishaCd, const QString &shainBng);

// The whole deletion from the employee list, with the session's user: update right, the
// employee's 社員情報 row, his sheets open elsewhere, himself, the confirmation (numberText and
// nameText as the grid shows them), the deletion. True when he is gone. The 社員情報 row taken
// for the attempt is given up when it ends.
bool deleteFromList(const GtypShainRec &r, const QString &numberText, const QString &nameText);

} // namespace ShainData

// Carries a changed employee number into the other tables (affiliation, timesheets, work sheets,
// schedules, paid leave, backup index, export items, the previous-data rows, exclusive-use
// holders, and the company's and units' representatives), one statement after another inside
// the caller's transaction (a savepoint of it). False, reported, when a statement failed: the
// caller's save must then fail too; nothing of the change is kept. The backup copies keep the
// old number. Refused, reported, while another user has one of the employee's sheets open.
// The caller updates the session's numbers (GstrShainBng, GstrDaihyosha) once its save is kept.
bool MsubChangeShainBng(CADO &db, const QString &kaishaCd, const QString &oldBng, const QString &newBng);
