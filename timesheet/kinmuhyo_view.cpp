/*
 * Turns the month held by the timesheet logic into plain display values: texts, colours and
 * enabled states for one day slot, plus the month's totals. It only reads the logic and the
 * session, so a caller can build a row again after a change and compare it with the one before.
 * The slot from todaySlot is meant to be passed to row, which marks that day by its background.
 */
#include "timesheet/kinmuhyo_view.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"

namespace KinmuHyoView {

Row row(const KinmuHyoLogic &logic, int idx, bool employeeShown, int today)
{
    Row r;
    if (idx < 0 || idx > 30)
        return r;
    const GtypKinmuDay &d = logic.document().day(idx);
    // Slots behind the period's last day are spare; the untouched Row hides them.
    if (d.isSpare())
        return r; // hidden, texts empty, times "__:__"
    r.visible = true;
    r.labelsEnabled = employeeShown;
    r.day = d.日;
    r.youbi = d.曜日;
    r.jiyuu = d.事由[0].事由略称;
    r.jiyuuFore = jiyuuColor(d.事由[0].事由区分);
    r.shukkin = d.出勤時刻;
    r.taikin = d.退勤時刻;
    r.kinmu = GfncstrMinToHour(d.勤務時間, true);
    // The colour table has nine entries, so an index outside 0 to 8 is pulled to the nearest end
    // instead of reading past the table.
    const int ci = std::clamp<int>(d.曜日色インデックス, 0, 8);
    r.dayFore = GlngShainKyujituColor[static_cast<size_t>(ci)];
    r.dayBack = idx == today ? kTodayBack : kDayBack;
    r.shoninPointer = employeeShown && logic.approvable();
    // Approval locks the time boxes even for a user who may change the month, while the approval
    // clicks depend on approvable() alone and stay possible on a locked day.
    r.boxesEnabled = employeeShown && logic.MblnKngnUpdKinmu && d.承認未承認フラグ != 1;
    r.kinmuPointer = r.boxesEnabled;
    if (d.承認未承認フラグ == 1)
        r.kinmuBack = kShoninBack;
    return r;
}

int todaySlot(const QString &nengetsudo, int shimebi)
{
    const QDate t = GdatSysDate;
    // The month is compared first because a day number by itself would be found in other months
    // too. The -1 returned otherwise equals no slot, so row highlights nothing.
    if (!t.isValid() || GfncvarGetNengetsudo(shimebi, t.year(), t.month(), t.day()) != nengetsudo)
        return -1;
    return GfncintGetDayIndex(nengetsudo, shimebi, GfncstrSpace2(t.day()));
}

QPair<QString, QString> ikkatsuRange(const KinmuDays &days)
{
    QString first = days[0].日.trimmed(), last;
    for (const GtypKinmuDay &d : days) {
        if (d.isSpare())
            break;
        // Overwritten at each real day, so the last one before the spare slots remains. A period
        // from the 21st to the 20th gives "21" and "20", a descending pair that inRange accepts.
        // With no real day it stays empty.
        last = d.日.trimmed();
    }
    return {first, last};
}

QList<QPair<QString, QString>> totals(const GtypKinmuMonth &m)
{
    // Time totals are minutes and go through the hour formatter; day and occurrence counts are
    // shown as bare numbers.
    const auto h = [](qint32 minutes) { return GfncstrMinToHour(minutes, false); };
    const auto n = [](qint16 count) { return QString::number(count); };
    return {
        {QStringLiteral("lblSumShoteiKinmu"), h(m.所定勤務合計)},
        {QStringLiteral("lblSumKinmuTime"), h(m.勤務時間合計)},
        {QStringLiteral("lblSumTujyoKinmu"), h(m.通常勤務合計)},
        {QStringLiteral("lblSumZangyoKinmu"), h(m.残業時間合計)},
        {QStringLiteral("lblSumFutuZangyoKinmu"), h(m.普通残業合計)},
        {QStringLiteral("lblSumSinKyuZangyoKinmu"), h(m.深休残業合計)},
        {QStringLiteral("lblSumSinyaKinmu"), h(m.平日深夜残業合計)},
        {QStringLiteral("lblSumHlyFutuZangyoKinmu"), h(m.休出普通残業合計)},
        {QStringLiteral("lblSumHlySinyaKinmu"), h(m.休出深夜残業合計)},
        {QStringLiteral("lblTikokuTime"), h(m.遅刻時間合計)},
        {QStringLiteral("lblSoutaiTime"), h(m.早退時間合計)},
        {QStringLiteral("lblShotei"), n(m.所定出勤日数)},
        {QStringLiteral("lblShukkin"), n(m.出勤日数)},
        {QStringLiteral("lblYuukyu"), n(m.有休日数)},
        {QStringLiteral("lblYuukyuGozen"), n(m.午前半有休日数)},
        {QStringLiteral("lblYuukyuGogo"), n(m.午後半有休日数)},
        {QStringLiteral("lblDaikyu"), n(m.代休日数)},
        {QStringLiteral("lblDaikyuGozen"), n(m.午前半代休日数)},
        {QStringLiteral("lblDaikyuGogo"), n(m.午後半代休日数)},
        {QStringLiteral("lblKekkin"), n(m.欠勤日数)},
        {QStringLiteral("lblTokkyu"), n(m.特別休暇日数)},
        {QStringLiteral("lblKyushutu"), n(m.休出日数)},
        {QStringLiteral("lblFurikyu"), n(m.振替休日日数)},
        {QStringLiteral("lblFuriShutu"), n(m.振替出勤日数)},
        {QStringLiteral("lblTikoku"), n(m.遅刻回数)},
        {QStringLiteral("lblSoutai"), n(m.早退回数)},
        {QStringLiteral("lblMinyuu"), n(m.未入力日数)},
        {QStringLiteral("lblMishonin"), n(m.未承認日数)},
    };
}

} // namespace KinmuHyoView
