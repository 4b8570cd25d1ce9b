#include "core/yukyu.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/transaction.h"
#include <algorithm>

int GintYukyuHoyu = 0;
int GintYukyuZan = 0;
int GintHanYukyuHoyu = 0;
int GintHanYukyuZan = 0;

namespace {

QString nendoText(int nendo) { return QString::number(nendo).rightJustified(4, u'0'); }

// A carry-over is never negative and never more than one year's grant.
int limitCarry(int remaining, int grant) { return std::clamp(remaining, 0, std::max(grant, 0)); }

const QString kSelectRow =
    QStringLiteral("select * from 有休取得一覧 where 会社コード = ? and 社員番号 = ? and 年度 = ?");

} // namespace

bool GsubGetYukyuZan(const QString &shainBng, int nendo, int &hoyu, int &zan, int &hanHoyu, int &hanZan)
{
    if (!GobjCADO) {
        hoyu = zan = hanHoyu = hanZan = 0;
        return false;
    }
    CADO &db = *GobjCADO;
    CResultTable t;
    // A failed read counts as a missing row: opening the year then fails as a duplicate if the row
    // does exist, and that is reported.
    if (db.GfnclngGetData(kSelectRow, {GstrKaishaCd, shainBng, nendoText(nendo)}, t) > 0) {
        hoyu = t.integer(3, 0) + t.integer(4, 0);
        zan = hoyu - t.integer(5, 0);
        hanHoyu = t.integer(6, 0) + t.integer(7, 0);
        hanZan = hanHoyu - t.integer(8, 0);
        return true;
    }

    int carry = 0, hanCarry = 0;
    if (db.GfnclngGetData(kSelectRow, {GstrKaishaCd, shainBng, nendoText(nendo - 1)}, t) > 0) {
        carry = limitCarry(t.integer(3, 0) + t.integer(4, 0) - t.integer(5, 0), GintYukyuFuyo);
        hanCarry = limitCarry(t.integer(6, 0) + t.integer(7, 0) - t.integer(8, 0), GintHanYukyuFuyo);
    }
    if (!db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values (?, ?, ?, ?, ?, 0, ?, ?, 0)"),
                           {GstrKaishaCd, shainBng, nendoText(nendo), carry, GintYukyuFuyo, hanCarry,
                            GintHanYukyuFuyo},
                           false)) {
        MsgBox::resetPointer();
        hoyu = zan = hanHoyu = hanZan = 0;
        return false;
    }
    hoyu = zan = carry + GintYukyuFuyo;
    hanHoyu = hanZan = hanCarry + GintHanYukyuFuyo;
    return true;
}

bool GsubUpdateYukyuShutoku(const QString &shainBng, int nendo, int hoyu, int zan, int hanHoyu, int hanZan)
{
    if (!GobjCADO)
        return false;
    return GobjCADO->GfncblnExecute(
        QStringLiteral("update 有休取得一覧 set 有休本年度取得数 = ?, 半有休本年度取得数 = ? "
                       "where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
        {hoyu - zan, hanHoyu - hanZan, GstrKaishaCd, shainBng, nendoText(nendo)}, false);
}

bool GsubRecalcYukyu(CADO &balanceDb, CADO &monthDb, const QString &shainBng, int firstNendo, int lastNendo)
{
    if (!GobjCADO)
        return false;
    auto fail = [] {
        MsgBox::resetPointer();
        return false;
    };
    // Inside the caller's transaction (a month store) this is a savepoint of it.
    Transaction tx(*GobjCADO);
    if (!tx.isOpen())
        return fail();

    // Carried over and granted, whole (c, d) and half (b, e); a year without a row keeps the
    // previous year's values.
    int c = 0, d = 0, b = 0, e = 0;
    CResultTable t;
    for (int y = firstNendo; y <= lastNendo; ++y) {
        const QString firstKey = Period::nendoMonth(y, 0, GintNendoMatsu);
        const QString lastKey = Period::nendoMonth(y, 11, GintNendoMatsu);
        if (balanceDb.GfnclngGetData(kSelectRow, {GstrKaishaCd, shainBng, nendoText(y)}, t) > 0) {
            c = t.integer(3, 0);
            d = t.integer(4, 0);
            b = t.integer(6, 0);
            e = t.integer(7, 0);
        }
        // A failed sum must not pass for a year without leave: that would overwrite the numbers
        // taken with 0.
        if (monthDb.GfnclngGetData(
                QStringLiteral("select sum(有休日数), sum(午前半有休日数 + 午後半有休日数) from 勤務表月度別 "
                               "where 会社コード = ? and 社員番号 = ? and 年月度 >= ? and 年月度 <= ?"),
                {GstrKaishaCd, shainBng, firstKey, lastKey}, t)
            < 0)
            return fail();
        const int g = t.rowCount() > 0 ? t.integer(0, 0) : 0;
        const int h = t.rowCount() > 0 ? t.integer(1, 0) : 0;
        if (!monthDb.GfncblnExecute(
                QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 有休本年度付与数 = ?, 有休本年度取得数 = ?, "
                               "半有休前年度繰越数 = ?, 半有休本年度付与数 = ?, 半有休本年度取得数 = ? "
                               "where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                {c, d, g, b, e, h, GstrKaishaCd, shainBng, nendoText(y)}, false))
            return fail();
        c = limitCarry(c + d - g, GintYukyuFuyo);
        b = limitCarry(b + e - h, GintHanYukyuFuyo);
        if (!monthDb.GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 半有休前年度繰越数 = ? "
                                                   "where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                                    {c, b, GstrKaishaCd, shainBng, nendoText(y + 1)}, false))
            return fail();
    }
    if (!tx.commit())
        return fail();
    MsgBox::resetPointer();
    return true;
}
