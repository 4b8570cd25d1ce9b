#include "worksheets/gui/worksheets_screens.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "timesheet/gui/kinmuhyo.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/gui/sagyohyolist_screen.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/sagyojoho_screen.h"
#include "worksheets/gui/sagyorireki_screen.h"
#include "worksheets/gui/tankalist_screen.h"
#include "worksheets/sagyohyo_sheet.h"

namespace Worksheets {
void registerScreens()
{
    Screens::add(QStringLiteral("作業一覧"), [] { return new SagyoIchiranScreen; });
    // The editor is opened by its list, whose jobs it shows and steps through.
    Screens::add(QStringLiteral("作業情報"), []() {
        auto *list = qobject_cast<SagyoIchiranScreen *>(Screens::find(QStringLiteral("作業一覧")));
        return new SagyoJohoScreen(list);
    });
    Screens::add(QStringLiteral("単価一覧"), [] { return new TankaListScreen; });
    Screens::add(QStringLiteral("作業表一覧"), [] { return new SagyohyoListScreen; });
    Screens::add(QStringLiteral("作業表履歴"), [] { return new SagyoRirekiScreen; });
    // A job's month head: that month of the whole company (the no-job row: its own unit) with
    // the job's items ticked.
    SagyoJohoScreen::setSagyoListOpener([](Screen *from, const SagyoListRequest &r) {
        auto *list = new SagyohyoListScreen;
        list->MstrNenGetudo = r.nengetsudo;
        list->MstrJigyoshoCd = r.jigyoshoCd;
        list->MstrBumonCd = r.bumonCd;
        list->MstrBukaCd = r.bukaCd;
        list->fromJob = true;
        list->jobItems = r.items;
        from->openChild(list);
    });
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
        s->openedFromKinmuHyo = true;
        sheet->openChild(s);
    });
}
} // namespace Worksheets
