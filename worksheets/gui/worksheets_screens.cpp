#include "worksheets/gui/worksheets_screens.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "timesheet/gui/kinmuhyo.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/sagyohyo_sheet.h"

namespace Worksheets {
void registerScreens()
{
    registerSagyoHyoHooks();
    Screens::add(SagyoHyo::kGamen, [] { return new SagyoHyo; });
    // The timesheet's F8: its employee and month, with the month as it holds it.
    KinmuHyo::setAction(QStringLiteral("cmdSagyo"), [](KinmuHyo *sheet) {
        auto *s = new SagyoHyo;
        s->MstrShainBng = GstrTargetShainBng;
        s->MstrNenGetudo = GstrTargetNengetsudo;
        s->MintSimeDay = GintTargetShimebi;
        s->MstrJigyoshoCd = GstrTargetJigyoshoCd;
        s->MstrBumonCd = GstrTargetBumonCd;
        s->MstrBukaCd = GstrTargetBukaCd;
        s->MblnFromKinmuHyo = true;
        sheet->MsubOpenChild(s);
    });
}
} // namespace Worksheets
