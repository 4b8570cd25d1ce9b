#include "core/gui/screens.h"
#include "core/session.h"
#include "rules/gui/scheduleichiran.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"

namespace {

// The day dialog over the schedule list, on the list's own copy of the month.
void openFromScheduleList(ScheduleIchiran::DayRequest &r)
{
    ScheduleListLogic &list = r.list->logic();
    ShosaiSettei dialog(r.list);
    ShosaiLogic &l = dialog.logic();
    l.callerScreen = ShosaiLogic::kScheduleList;
    l.MstrNenGetudo = list.MstrNenGetudo;
    l.MstrShainBng = list.MstrShainBng;
    l.MblnKngnUpdKinmu = r.mayUpdate;
    l.MblnKngnShonin = r.mayApprove;
    l.MstrUserName = r.holder;
    l.heijitsuTaikeiCode = list.heijitsuTaikeiCd;
    l.kyujitsuTaikeiCode = list.kyujitsuTaikeiCd;
    l.MintFirstIdx = list.MintFirstIdx;
    l.listDays = r.list->dayTexts();
    dialog.openFor(r.list, r.dayText, list.doc, list.yukyu.zan, list.yukyu.hanZan);
    r.list->openModal(&dialog);
}

// The timesheet's menu ｽｹｼﾞｭｰﾙ一覧: the list on the timesheet's employee and month.
void openScheduleList(KinmuHyo *sheet)
{
    if (!sheet)
        return;
    sheet->openChild(Screens::create<ScheduleIchiran>(ScheduleListLogic::kGamen, [](ScheduleIchiran &s) {
        s.MstrNenGetudo = GstrTargetNengetsudo;
        s.MintSimeDay = GintTargetShimebi;
        s.MstrShainBng = GstrTargetShainBng;
    }));
}

} // namespace

namespace DayDialog {
void registerScheduleList()
{
    ScheduleIchiran::setDayDialog(&openFromScheduleList);
    KinmuHyo::setAction(QStringLiteral("MenuSchedule"), &openScheduleList);
}
} // namespace DayDialog
