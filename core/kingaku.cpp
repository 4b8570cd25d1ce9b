#include "core/kingaku.h"
#include "core/cado.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QMap>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The rounded value before it is held in 32 bits; 0 for a method that is none or a value that is
// no number.
double rounded(float x, int method)
{
    // The single value is widened before the offset is added: 12.1 is held as 12.1000004 and
    // rounds up under method 1, 100.1 as 100.0999985 and does not.
    const double v = double(x);
    double r;
    switch (method) {
    case 0:
        r = std::floor(v + 0.5);
        break;
    case 1:
        r = std::floor(v + 0.9);
        break;
    case 2:
        r = std::floor(v);
        break;
    default:
        return 0;
    }
    return std::isfinite(r) ? r : 0;
}

double held(double v)
{
    return std::clamp(v, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max()));
}

// The amount before it is held in 32 bits.
double amountOf(qint64 minutes, qint32 tanka, int keta, int method)
{
    if (minutes == 0)
        return 0;
    // A company whose unit was never set prices by the yen rather than dividing by nothing.
    const int unit = keta > 0 ? keta : 1;
    const int sign = minutes < 0 ? -1 : 1;
    const double a = std::fabs(double(minutes));
    const float x = float(a / 60.0 * double(tanka) / double(unit));
    return rounded(x, method) * unit * sign;
}

} // namespace

qint32 GfnclngRound(float x, int method) { return qint32(held(rounded(x, method))); }

qint32 GfnclngRound(float x) { return GfnclngRound(x, GintKingakuHoho); }

qint32 GfnclngCalcKingaku(qint32 minutes, qint32 tanka, int keta, int method)
{
    return qint32(held(amountOf(minutes, tanka, keta, method)));
}

bool kingakuFits(qint64 minutes, qint32 tanka, int keta, int method)
{
    const double a = amountOf(minutes, tanka, keta, method);
    return a == held(a);
}

qint32 GfnclngCalcKingaku(qint32 minutes, qint32 tanka)
{
    return GfnclngCalcKingaku(minutes, tanka, GintKingakuKeta, GintKingakuHoho);
}

namespace {

// One table's amounts in as few statements as its distinct minute values allow: the amount
// depends on the minutes alone, so each statement maps a batch of minute values to theirs.
bool reprice(CADO &db, const QString &table, const QString &timeCol, const QString &amountCol,
             const QVariantList &where, qint32 tanka)
{
    const QString cond = QStringLiteral(" where 会社コード = ? and 社員番号 = ? and 年月度 >= ?");
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select distinct %1 from %2").arg(timeCol, table) + cond, where, t);
    if (n < 0)
        return false;
    constexpr int kBatch = 200;
    for (int from = 0; from < n; from += kBatch) {
        const int to = std::min(n, from + kBatch);
        QString cases, in;
        QVariantList caseParams, inParams;
        for (int r = from; r < to; ++r) {
            const qint32 minutes = t.integer(0, r);
            cases += QStringLiteral(" when ? then cast(? as integer)");
            caseParams << minutes << GfnclngCalcKingaku(minutes, tanka);
            in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            inParams << minutes;
        }
        const QString sql = QStringLiteral("update %1 set %2 = case %3%4 end").arg(table, amountCol, timeCol, cases) + cond
                            + QStringLiteral(" and %1 in (%2)").arg(timeCol, in);
        if (!db.GfncblnExecute(sql, caseParams + where + inParams, false))
            return false;
    }
    return true;
}

} // namespace

bool GfncblnRecalcSagyoKingaku(CADO &db, const QString &shainBng, const QString &nengetsudo, qint32 tanka)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariantList where{GstrKaishaCd, shainBng, nengetsudo};
    if (!reprice(db, QStringLiteral("作業表日別"), QStringLiteral("実績時間"), QStringLiteral("実績金額"), where, tanka)
        || !reprice(db, QStringLiteral("作業表週別"), QStringLiteral("実績時間合計"), QStringLiteral("実績金額合計"), where,
                    tanka)
        || !reprice(db, QStringLiteral("作業表月度別"), QStringLiteral("実績時間合計"), QStringLiteral("実績金額合計"), where,
                    tanka))
        return false;
    return tx.commit();
}

bool GfncblnRecalcSagyoKingaku(const QString &shainBng, const QString &nengetsudo, qint32 tanka)
{
    return GobjCADO && GfncblnRecalcSagyoKingaku(*GobjCADO, shainBng, nengetsudo, tanka);
}
