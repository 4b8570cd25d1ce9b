/*
 * Enters the company and organisation screens by name as factories, so that a window is built only
 * when Screens::create() asks for it, then hooks up the timesheet's unit captions.
 */
#include "organisation/gui/organisation_screens.h"
#include "core/gui/screens.h"
#include "organisation/gui/bukajoho.h"
#include "organisation/gui/bumonjoho.h"
#include "organisation/gui/honshasitenjoho.h"
#include "organisation/gui/jigyoshojoho.h"
#include "organisation/gui/kaishajoho.h"
#include "organisation/gui/sansho_views.h"
#include "organisation/gui/shozokulist.h"

namespace Organisation {
void registerScreens()
{
    Screens::add(QStringLiteral("所属コード一覧"), [] { return new ShozokuList; });
    // The text must match the name passed to Screens::create(), as in the captions' table.
    Screens::add(QStringLiteral("事業所情報"), [] { return new JigyoshoJoho; });
    Screens::add(QStringLiteral("部門情報"), [] { return new BumonJoho; });
    Screens::add(KaishaJoho::kGamen, [] { return new KaishaJoho; });
    Screens::add(QStringLiteral("部課情報"), [] { return new BukaJoho; });
    registerSanshoViews();
    Screens::add(HonshaSitenJoho::kGamen, [] { return new HonshaSitenJoho; });
}
} // namespace Organisation
