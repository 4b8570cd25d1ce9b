#pragma once
#include "organisation/unitrow.h"
#include "organisation/unitstate.h"

class CADO;

// Deleting one version of an office, a department or a section from the organisation list.
namespace Organisation {

// May the session user delete the unit? By his update scope: 4 everything; 3 units of his own
// office; 2 departments and sections of his own department; 1 his own section; 0 nothing.
bool mayDelete(Level level, const UnitRow &unit);
// The editor screen whose exclusive-use row guards the unit, and its key there.
QString editorScreen(Level level);
QString lockKey(Level level, const UnitRow &unit);
// Another user's editor row of a unit below it (a department or section of the office, a section
// of the department, or a new one being entered there): its holder text in holder, empty when
// there is none. False when the query failed (reported).
bool childHolder(CADO &db, Level level, const UnitRow &unit, QString &holder);
// "事業所「01：本社」を削除します。" CR "よろしいですか？"
QString deleteQuestion(Level level, const UnitRow &unit);

// Deletes the version and what belongs to it, in one transaction: the child units that existed on
// its start (placeholders included) and the unit's codes in the affiliation rows that overlap its
// period. Children set up after its start, versions of the same codes in other periods and their
// history stay.
bool deleteUnit(CADO &db, Level level, const UnitRow &unit);

// A deletion date after the version's start ends the version on that date instead, as storing
// it in its editor with that end would: the same checks (children or affiliations that run past
// the date refuse it with the editor's message), and the open children current on the reference
// date end with it. A failed save is a dbError (reported by the database class).
Failure endUnit(CADO &db, Level level, const UnitRow &unit, const QString &endDate, const QString &refDate);

} // namespace Organisation
