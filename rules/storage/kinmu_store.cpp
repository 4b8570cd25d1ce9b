#include "core/clock.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"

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

// Every declared column in order: a value list that does not match its table fails the store.
QString insertInto(const char *table) { return Schema::insertStatement(*Schema::find(QString::fromUtf8(table))); }

bool insertDay(CADO &db, const GtypKinmuMonth &month, const GtypKinmuDay &d, int dayIdx)
{
    static const QString sql = insertInto("勤務表日別");
    const KinmuTaikei *pattern = KinmuTaikeiTable::at(d.patternIndex());
    const int scheduled = d.休日区分 == 0 && pattern ? pattern->所定勤務時間 : 0;
    const int kyushutsuFutsu = d.所定休出普通残業時間 + d.法定休出普通残業時間;
    const int kyushutsuShinya = d.法定休出深夜残業時間 + d.所定休出深夜残業時間;
    QVariantList v{GstrKaishaCd, month.社員番号, month.年月度, d.週, dayIdx, d.日, d.曜日, d.曜日色インデックス,
                   d.休日区分, d.勤務体系コード};
    for (const GtypKinmuJiyu &j : d.事由)
        v << j.事由コード << j.事由詳細コード << j.対応出勤日 << j.代休時間;
    v << d.出勤時刻 << d.外出時刻 << d.再入時刻 << d.退勤時刻 << scheduled << d.勤務時間 << d.通常勤務時間 << d.残業時間
      << d.普通残業時間 << d.深休残業時間 << d.平日深夜残業時間 << d.所定休出普通残業時間 << d.法定休出普通残業時間
      << d.所定休出深夜残業時間 << d.法定休出深夜残業時間 << kyushutsuFutsu << kyushutsuShinya
      << kyushutsuFutsu + kyushutsuShinya << d.遅刻時間 << d.早退時間 << d.外出時間 << d.入力未入力フラグ
      << d.承認未承認フラグ;
    return db.GfncblnExecute(sql, v, true);
}

bool insertMonth(CADO &db, const GtypKinmuMonth &month)
{
    static const QString sql = insertInto("勤務表月度別");
    QVariantList v = monthKey(month);
    for (int k = 0; k < Jikan::Count; ++k)
        v << month.月時間(k);
    for (int k = 0; k < Nissu::Count; ++k)
        v << month.月日数(k);
    v << Clock::now().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    return db.GfncblnExecute(sql, v, true);
}

} // namespace

bool GfncblnInsertKinmuWeek(const GtypKinmuMonth &month, int week)
{
    static const QString sql = insertInto("勤務表週別");
    if (!GobjCADO || week < 1 || week > 6)
        return false;
    QVariantList v = monthKey(month);
    v << week;
    for (int k = 0; k < Jikan::Count; ++k)
        v << month.週時間値(week - 1, k);
    for (int k = 0; k < Nissu::Count; ++k)
        v << month.週日数[week - 1][k];
    return GobjCADO->GfncblnExecute(sql, v, false);
}

bool GsubSaveKinmuHyo(GtypKinmuDays &days, GtypKinmuMonth &month)
{
    if (!GobjCADO)
        return false;
    // Whatever path leads here, the stored totals and week rows follow from the stored days.
    GsubCalcKinmuHyo(days, month);

    CADO &db = *GobjCADO;
    Transaction tx(db);
    if (!tx.isOpen())
        return fail(tx);
    if (!db.GfncblnExecute(QStringLiteral("delete from 勤務表日別 where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                           monthKey(month), true)
        || !db.GfncblnExecute(QStringLiteral("delete from 勤務表週別 where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                              monthKey(month), true))
        return fail(tx);

    const int firstOfMonth = GfncintGetDayIndex(month.年月度, month.締日, QStringLiteral(" 1"));
    int week = 1;
    for (int i = 0; i < int(days.size()) && !days[i].isSpare(); ++i) {
        if (!insertDay(db, month, days[i], i - firstOfMonth))
            return fail(tx);
        // Each week's row follows the first day row of the next week.
        if (days[i].週 != week) {
            if (!GfncblnInsertKinmuWeek(month, week))
                return fail(tx);
            ++week;
        }
    }
    if (!GfncblnInsertKinmuWeek(month, week))
        return fail(tx);

    if (!db.GfncblnExecute(QStringLiteral("delete from 勤務表月度別 where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                           monthKey(month), true)
        || !insertMonth(db, month))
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

bool GfncblnStoreKinmuMonth(GtypKinmuDays &days, GtypKinmuMonth &month, GtypKinmuDays &stored,
                            const GtypYukyuCounters &yukyu)
{
    if (!GobjCADO)
        return false;
    // The month and what follows from it are one unit: a failure anywhere, or a crash before the
    // commit, leaves the month, the work sheet and the balance all as they were.
    Transaction tx(*GobjCADO);
    if (!tx.isOpen())
        return fail(tx);
    if (!GsubSaveKinmuHyo(days, month))
        return false; // reported, and its part undone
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
