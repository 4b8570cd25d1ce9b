/*
 * Reads and corrects the leave row of one employee and fiscal year within the session company
 * GstrKaishaCd. read fills a Balance; store takes it back with changed carry-over and grant, and
 * derives next year's carry-over through carry. The taken counts must come from read, because
 * store needs them to work out what remains but does not write them.
 */
#include "review/yuukyushutoku.h"
#include "core/cado.h"
#include "core/period.h"
#include "core/session.h"
#include "core/transaction.h"
#include <algorithm>

namespace YuukyuShutoku {

Read read(CADO &db, const QString &shainBng, const QString &nendo, Balance &out)
{
    out = {};
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select 有休前年度繰越数, 有休本年度付与数, 有休本年度取得数, 半有休前年度繰越数,"
                                                   " 半有休本年度付与数, 半有休本年度取得数 from 有休取得一覧"
                                                   " where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                                    {GstrKaishaCd, shainBng, nendo}, t);
    // out is already zeroed here, so Failed and NoRow both leave an empty balance.
    if (n < 0)
        return Read::Failed;
    if (n == 0)
        return Read::NoRow;
    out.yuu = {t.integer(0, 0), t.integer(1, 0), t.integer(2, 0)};
    out.han = {t.integer(3, 0), t.integer(4, 0), t.integer(5, 0)};
    return Read::Row;
}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
// grant of 20, 25 remaining carries 20, 12 carries 12 and -3 carries 0.
int carry(int remaining, int grant) { return std::clamp(remaining, 0, std::max(grant, 0)); }

QString lockKey(const QString &shainBng, const QString &nendo) { return shainBng + nendo; }

QString referenceDate(const QString &nendo, int shimebi)
{
    return GfncvarShimeDateFromYM(GfncstrGetKiEnd(nendo + u'1'), shimebi);
}

bool store(CADO &db, const QString &shainBng, const QString &nendo, const Balance &b)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (!db.GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 有休本年度付与数 = ?,"
                                          " 半有休前年度繰越数 = ?, 半有休本年度付与数 = ?"
                                          " where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                           {b.yuu.kurikosi, b.yuu.fuyo, b.han.kurikosi, b.han.fuyo, GstrKaishaCd, shainBng, nendo}, false))
        return false;
    // Padded to the four digits of the key: 2010 gives 2011, 0099 gives 0100.
    const QString next = QString::number(nendo.toInt() + 1).rightJustified(4, u'0');
    if (!db.GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 半有休前年度繰越数 = ?"
                                          " where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                           {carry(b.yuu.zan(), GintYukyuFuyo), carry(b.han.zan(), GintHanYukyuFuyo), GstrKaishaCd, shainBng,
                            next},
                           false))
        return false;
    return tx.commit();
}

} // namespace YuukyuShutoku
