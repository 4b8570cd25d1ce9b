#include "core/clock.h"
#include "core/lockorder.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include <algorithm>
#include <map>

namespace {

// Undone before the message, so no other user waits on the open transaction while it shows.
bool fail(Transaction &tx)
{
    tx.rollback();
    MsgBox::resetPointer();
    MsgBox::show(QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"), QStringLiteral("格納失敗"),
                 MsgBox::Warning, MsgBox::Ok);
    return false;
}

} // namespace

bool askToLeaveUnstoredMonth()
{
    return MsgBox::askYesNo(QStringLiteral("勤務データが格納されていません。変更を破棄して閉じますか？"),
                            QStringLiteral("終了確認"));
}

namespace {

QVariantList monthKey(const GtypKinmuMonth &month) { return {GstrKaishaCd, month.社員番号, month.年月度}; }

const Schema::Table &table(const char *name) { return *Schema::find(QString::fromUtf8(name)); }

// The values of one 勤務表日別 row in declared column order.
QVariantList dayValues(const GtypKinmuMonth &month, const GtypKinmuDay &d, int dayIdx)
{
    const KinmuTaikei *pattern = KinmuTaikeiTable::at(d.patternIndex());
    const int scheduled = d.休日区分 == 0 && pattern ? pattern->所定勤務時間 : 0;
    const int kyushutsuFutsu = d.所定休出普通残業時間 + d.法定休出普通残業時間;
    const int kyushutsuShinya = d.法定休出深夜残業時間 + d.所定休出深夜残業時間;
    QVariantList v{GstrKaishaCd, month.社員番号, month.年月度, d.週, dayIdx, d.日, d.曜日, d.曜日色インデックス,
                   d.休日区分, d.勤務体系コード};
    for (const KinmuJiyu &j : d.事由)
        v << j.事由コード << j.事由詳細コード << j.対応出勤日 << j.代休時間;
    v << d.出勤時刻 << d.外出時刻 << d.再入時刻 << d.退勤時刻 << scheduled << d.勤務時間 << d.通常勤務時間 << d.残業時間
      << d.普通残業時間 << d.深休残業時間 << d.平日深夜残業時間 << d.所定休出普通残業時間 << d.法定休出普通残業時間
      << d.所定休出深夜残業時間 << d.法定休出深夜残業時間 << kyushutsuFutsu << kyushutsuShinya
      << kyushutsuFutsu + kyushutsuShinya << d.遅刻時間 << d.早退時間 << d.外出時間 << d.入力未入力フラグ
      << d.承認未承認フラグ;
    return v;
}

QVariantList weekValues(const GtypKinmuMonth &month, int week)
{
    QVariantList v = monthKey(month);
    v << week;
    for (int k = 0; k < Jikan::Count; ++k)
        v << month.週時間値(week - 1, k);
    for (int k = 0; k < Nissu::Count; ++k)
        v << month.週日数[week - 1][k];
    return v;
}

QVariantList monthValues(const GtypKinmuMonth &month)
{
    QVariantList v = monthKey(month);
    for (int k = 0; k < Jikan::Count; ++k)
        v << month.月時間(k);
    for (int k = 0; k < Nissu::Count; ++k)
        v << month.月日数(k);
    v << Clock::now().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    return v;
}

} // namespace

bool GfncblnInsertKinmuWeek(const GtypKinmuMonth &month, int week)
{
    if (!GobjCADO || week < 1 || week > 6)
        return false;
    return Schema::insertRows(*GobjCADO, table("勤務表週別"), {weekValues(month, week)});
}

bool GsubSaveKinmuHyo(KinmuDays &days, GtypKinmuMonth &month)
{
    if (!GobjCADO)
        return false;
    // Whatever path leads here, the stored totals and week rows follow from the stored days.
    GsubCalcKinmuHyo(days, month);

    // Each table takes the month's rows in one statement.
    const int firstOfMonth = GfncintGetDayIndex(month.年月度, month.締日, QStringLiteral(" 1"));
    QList<QVariantList> dayRows;
    int weeks = 0;
    for (int i = 0; i < int(days.size()) && !days[i].isSpare(); ++i) {
        dayRows << dayValues(month, days[i], i - firstOfMonth);
        weeks = std::max(weeks, int(days[i].週));
    }
    QList<QVariantList> weekRows;
    for (int w = 1; w <= std::clamp(weeks, 1, 6); ++w)
        weekRows << weekValues(month, w);

    CADO &db = *GobjCADO;
    Transaction tx(db);
    if (!tx.isOpen())
        return fail(tx);
    for (const char *t : {"勤務表日別", "勤務表週別", "勤務表月度別"})
        if (!db.GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(t)
                                   + QStringLiteral(" where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                               monthKey(month), true))
            return fail(tx);
    if (!Schema::insertRows(db, table("勤務表日別"), dayRows, true)
        || !Schema::insertRows(db, table("勤務表週別"), weekRows, false)
        || !Schema::insertRows(db, table("勤務表月度別"), {monthValues(month)}, true))
        return fail(tx);
    if (!tx.commit())
        return fail(tx);
    return true;
}

bool GfncblnUpdateSagyoMishonin(const GtypKinmuMonth &month)
{
    if (!GobjCADO)
        return false;
    return GobjCADO->GfncblnExecute(
        QStringLiteral("update 作業表月度別 set 未承認日数 = ? where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
        QVariantList{month.未承認日数} + monthKey(month), false);
}

namespace {

std::map<QString, MonthStoreFollowUp> &followUps()
{
    static std::map<QString, MonthStoreFollowUp> registered;
    return registered;
}

} // namespace

void registerMonthStoreFollowUp(const QString &name, MonthStoreFollowUp followUp)
{
    if (followUp)
        followUps()[name] = std::move(followUp);
    else
        followUps().erase(name);
}

bool storeKinmuMonth(KinmuDays &days, GtypKinmuMonth &month, KinmuDays &stored,
                            const YukyuCounters &yukyu)
{
    if (!GobjCADO)
        return false;
    // The month and what follows from it are one unit: a failure anywhere, or a crash before the
    // commit, leaves the month, the work sheet and the balance all as they were.
    Transaction tx(*GobjCADO);
    // His 社員一覧 row before his month rows; a month of an employee renumbered or deleted
    // meanwhile is refused, not written under a number nobody has.
    if (!tx.isOpen() || !holdEmployee(*GobjCADO, month.社員番号))
        return fail(tx);
    if (!GsubSaveKinmuHyo(days, month))
        return false; // reported, and its part undone
    // A copy: a follow-up that registers or removes another does not pull the list from under us.
    const auto registered = followUps();
    for (const auto &[name, followUp] : registered)
        if (!followUp(days, month))
            return fail(tx);
    // The work sheet's own re-store rewrites its month rows: the unapproved days go in after it.
    if (!GfncblnUpdateSagyoMishonin(month))
        return fail(tx);
    // The leave taken is counted again from the stored months, so an earlier drift is repaired;
    // an unread balance is left alone rather than recomputed from zeros.
    const int nendo = GfncintGetNendo(month.年月度);
    if (yukyu.read && !GsubRecalcYukyu(*GobjCADO, *GobjCADO, month.社員番号, nendo, nendo))
        return fail(tx);
    if (!tx.commit())
        return fail(tx);
    GsubCopyKinmuData(days, stored);
    return true;
}
