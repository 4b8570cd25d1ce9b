/*
 * Edits one version of a department and shows how many sections and employees it has on the
 * reference date. It adds two count rows but no input fields to the UnitEditor form, so check and
 * save pass the row on to Bumon unchanged. The right to change and the counts are both judged from
 * loaded(), the row as loaded, not from what is typed.
 */
#include "organisation/gui/bumonjoho.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "organisation/bumon.h"
#include "organisation/gui/countrow.h"
#include <QLabel>
#include <QPushButton>

namespace Organisation {

BumonJoho::BumonJoho(QWidget *parent)
    : UnitEditor({Level::Bumon, QStringLiteral("部門情報"), QStringLiteral("Bumon"), QStringLiteral("部門"), false}, parent)
{
    addCountRow(this, form(), QStringLiteral("cmdBukaList"), QStringLiteral("在籍部課一覧"), QStringLiteral("lblBukaNum"),
                QStringLiteral(" 在籍部課数"), cmdBukaList, lblBukaNum);
    addCountRow(this, form(), QStringLiteral("cmdShainList"), QStringLiteral("在籍社員一覧"), QStringLiteral("lblShainNum"),
                QStringLiteral(" 在籍社員数"), cmdShainList, lblShainNum);
    // The section list has no action from any opener.
    cmdBukaList->setEnabled(false);
    connect(cmdShainList, &QPushButton::clicked, this, &UnitEditor::openShainList);
}

Organisation::Failure BumonJoho::checkUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Bumon::check(db, in, st);
}

bool BumonJoho::saveUnit(CADO &db, const UnitRow &in, const EditState &st) { return Bumon::save(db, in, st); }

// Scope 4; 3 in the user's own office; 2 for his own department of it.
bool BumonJoho::mayChange() const
{
    // A new department is open to scope 3 in the user's own office but not to scope 2, which needs
    // a stored department with the user's own code.
    const bool office = loaded().jigyoshoCd == GstrJigyoshoCd;
    return GintKojinKoushin == 4 || (GintKojinKoushin == 3 && office)
           || (GintKojinKoushin == 2 && office && isStored() && loaded().bumonCd == GstrBumonCd);
}

void BumonJoho::showCounts()
{
    const UnitRow &u = loaded();
    // Without a department code both counts are 0 and no query runs.
    const bool stored = !u.bumonCd.isEmpty();
    lblBukaNum->setText(stored ? count(GfnclngCountBuka(MstrSimeDate, u.jigyoshoCd, u.bumonCd)) : QStringLiteral("0"));
    lblShainNum->setText(stored ? count(GfnclngCountShain(MstrSimeDate, u.jigyoshoCd, u.bumonCd)) : QStringLiteral("0"));
    // Enabled again on each call, since it depends on the row now loaded and on the closed state.
    cmdShainList->setEnabled(shainListAvailable() && stored && !MblnClose);
}

} // namespace Organisation
