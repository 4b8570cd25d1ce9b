#pragma once
#include "organisation/unitrow.h"
#include "organisation/unitstate.h"

class CADO;

// The department record of 部門情報: its input check and its save. The row carries the office
// code (the editor's parent) and the typed fields.
namespace Organisation::Bumon {

// Rules 1 to 12 in order; 9 to 12 (the sections and affiliations under the stored department)
// only for a stored department.
Failure check(CADO &db, const UnitRow &in, const EditState &st);
// One unit of work: the open sections closed on an end date, the insert of a new department
// with its placeholder section or the update of the version shown, a changed code carried into
// the sections and affiliations current on the reference date and the jobs of its half.
bool save(CADO &db, const UnitRow &in, const EditState &st);

} // namespace Organisation::Bumon
