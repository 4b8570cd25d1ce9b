#pragma once
#include "organisation/unitstate.h"

class CADO;

// The office record of 事業所情報: its input check and its save.
namespace Organisation::Jigyosho {

struct Input
{
    QString code, name, kana, ryaku, daihyo, start, end; // dates "yyyy/MM/dd", end empty when open
};

// Rules 1 to 10 in order; 9 and 10 (the departments and affiliations under the stored office)
// only for a stored office.
Failure check(CADO &db, const Input &in, const EditState &st);
// The statements of the save, as one unit of work (a savepoint inside the caller's transaction):
// the open departments and sections closed on an end date, the insert of a new office with its
// placeholder department and section, or the update of the version shown with a changed code
// carried into the rows current on the reference date and the jobs of its fiscal half.
bool save(CADO &db, const Input &in, const EditState &st);

} // namespace Organisation::Jigyosho
