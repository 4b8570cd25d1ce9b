/*
 * Edits one version of an office and shows its department and employee counts on the reference
 * date. The typed fields come from UnitEditor; check and save convert the row to Jigyosho::Input
 * and pass it on. Counts and the right to change follow the loaded row, and a save ends with a
 * notice carrying the new number of offices.
 */
#include "organisation/gui/jigyoshojoho.h"
#include "organisation/gui/countrow.h"
#include "core/storenotice.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "organisation/jigyosho.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace Organisation {

namespace {

Jigyosho::Input input(const UnitRow &in)
{
    // Filled by position: the order must follow the fields of Jigyosho::Input.
    return {in.jigyoshoCd, in.name, in.kana, in.ryaku, in.daihyo, in.start, in.end};
}
} // namespace

JigyoshoJoho::JigyoshoJoho(QWidget *parent)
    : UnitEditor({Level::Jigyosho, QStringLiteral("事業所情報"), QStringLiteral("Jigyosho"), QStringLiteral("事業所"), true},
                 parent)
{
    addCountRow(this, form(), QStringLiteral("cmdBumonList"), QStringLiteral("在籍部門一覧"), QStringLiteral("lblBumonNum"),
                QStringLiteral(" 在籍部門数"), cmdBumonList, lblBumonNum);
    addCountRow(this, form(), QStringLiteral("cmdShainList"), QStringLiteral("在籍社員一覧"), QStringLiteral("lblShainNum"),
                QStringLiteral(" 在籍社員数"), cmdShainList, lblShainNum);
    // The department list has no action from either opener.
    cmdBumonList->setEnabled(false);
    // A first state from the screen's availability alone; showCounts() sets it again with the
    // loaded office and the closed state.
    cmdShainList->setEnabled(shainListAvailable());
    connect(cmdShainList, &QPushButton::clicked, this, &UnitEditor::openShainList);
}

Organisation::Failure JigyoshoJoho::checkUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Jigyosho::check(db, input(in), st);
}

bool JigyoshoJoho::saveUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Jigyosho::save(db, input(in), st);
}

// Scope 4, or 3 for the user's own office as loaded: a new office needs 4.
bool JigyoshoJoho::mayChange() const
{
    // With scope 3, a new office is refused by isStored() even if its code equals the user's own.
    return GintKojinKoushin == 4
           || (GintKojinKoushin == 3 && isStored() && loaded().jigyoshoCd == GstrJigyoshoCd);
}

void JigyoshoJoho::showCounts()
{
    // The code ends up empty when the loaded row has none; the counts are then 0 without a query.
    const QString code = isStored() || !loaded().jigyoshoCd.isEmpty() ? loaded().jigyoshoCd : QString();
    if (code.isEmpty()) {
        lblBumonNum->setText(QStringLiteral("0"));
        lblShainNum->setText(QStringLiteral("0"));
    } else {
        lblBumonNum->setText(count(GfnclngCountBumon(MstrSimeDate, code)));
        lblShainNum->setText(count(GfnclngCountShain(MstrSimeDate, code)));
    }
    cmdShainList->setEnabled(shainListAvailable() && !code.isEmpty() && !MblnClose);
}

// The company settings, when open, show the office count of the saved state.
void JigyoshoJoho::saved()
{
    UnitEditor::saved();
    // Counted after the base class's step, on this editor's reference date, so an office that
    // starts later is not meant to show in the number.
    emit StoreNotice::instance().officeStored(GfnclngCountJigyosho(MstrSimeDate));
}

} // namespace Organisation
