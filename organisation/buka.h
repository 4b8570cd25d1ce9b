#pragma once
#include "organisation/unitrow.h"
#include "organisation/unitstate.h"

class CADO;

// The section record of 部課情報: its input check and its save. The row carries the office and
// department codes (the editor's parents), the typed fields, the chosen branch and the price.
namespace Organisation::Buka {

// motoHonshaShitenCd: the branch of the section as loaded (its change is carried into the
// affiliation history).
struct SectionState : EditState
{
    QString motoHonshaShitenCd;
};

// Rules 1 to 11 in order; 10 and 11 (affiliations of the stored section) only when stored.
Failure check(CADO &db, const UnitRow &in, const EditState &st);
// One unit of work: the insert or the update of the version, a changed code carried into the
// affiliations current on the reference date and the jobs of its half, a changed branch into
// those affiliations.
bool save(CADO &db, const UnitRow &in, const SectionState &st);

// The head office and branches current on the date, in code order.
struct Branch
{
    QString code, name, kana, ryaku, daihyo, yuubin, jusho, tel, start, end, valid;
};
QList<Branch> branchesOn(const QString &refDate, bool *ok = nullptr);

// May the session user see the unit prices of the section's employees? By his view scope.
bool mayViewPrices(const UnitRow &section);

} // namespace Organisation::Buka
