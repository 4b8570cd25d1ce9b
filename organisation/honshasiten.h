#pragma once
#include "organisation/unitstate.h"

class CADO;

// The head office and branch record of 本社支店情報: its input check and its save.
namespace Organisation::HonshaSiten {

struct Input
{
    QString code, name, kana, ryaku, daihyo, yuubin, juusho, tel, start, end; // dates "yyyy/MM/dd", end empty when open
};

// Rules 1 to 11 in order; 9 only for a new or changed code, 10 only for an end before today,
// 11 (the affiliations of the stored branch) only for a stored branch.
Failure check(CADO &db, const Input &in, const EditState &st);
// The statements of the save as one unit of work: the branch's sections current on the reference
// date ended on its end date (a section that ended earlier keeps its end), the insert of a new
// branch or the update of the version shown, and a changed code carried into the sections and
// affiliations current on the reference date.
bool save(CADO &db, const Input &in, const EditState &st);

} // namespace Organisation::HonshaSiten
