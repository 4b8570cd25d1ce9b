/*
 * Reads employees' hourly prices, saves the edited ones together with the work amounts that depend
 * on them, and prints the list. load() marks a missing price as -1, and save() and report() turn
 * it back into 0, so -1 exists only in the rows held in memory. save() writes just the rows whose
 * Changed flag is set, which the caller has to do after an edit.
 */
#include "worksheets/tankalist.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/kingaku.h"
#include "core/membership.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/transaction.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/reportcells.h"

namespace TankaList {

QList<Row> load(CADO &db, const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd,
                const QString &bukaCd, bool *ok)
{
    // Failure is the default, so the error returns below need not touch ok.
    if (ok)
        *ok = false;
    QString sql = QStringLiteral("select 社員番号, 名字, 名前, 名字ｶﾅ, 名前ｶﾅ, 時間単価 from 社員一覧 where 会社コード = ?");
    QVariantList params{GstrKaishaCd};
    Soshiki::Membership m;
    m.date = simeDate;
    m.jigyoshoCd = jigyoshoCd;
    m.bumonCd = bumonCd;
    m.bukaCd = bukaCd;
    m.end = Soshiki::Membership::End::Entered;
    m.leave = Soshiki::Membership::Leave::None;
    // When the viewing scope leaves nobody to show, the empty list is a valid answer, so ok
    // becomes true, unlike after a failed query.
    if (!Soshiki::scopeBound(m, GintKojinSansho)) {
        if (ok)
            *ok = true;
        return {};
    }
    // The filter adds to both the text and the parameters, so it must come before the order
    // clause.
    if (!Soshiki::memberFilter(sql, params, m, QStringLiteral("社員番号")))
        return {};
    sql += QStringLiteral(" order by 社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return {};
    QList<Row> rows;
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        Row row;
        row.ShainBng = t.text(0, r);
        row.ShainName = t.text(1, r) + QStringLiteral("　") + t.text(2, r);
        row.ShainKana = t.text(3, r) + QStringLiteral("　") + t.text(4, r);
        const qint64 tanka = t(5, r).toLongLong();
        // Null, zero and negative prices all become -1.
        row.Tanka = tanka > 0 ? qint32(tanka) : -1;
        rows << row;
    }
    if (ok)
        *ok = true;
    return rows;
}

namespace {
QString keyOf(const Row &r, int key)
{
    switch (key) {
    case ByKana: return r.ShainKana;
    case ByTanka: return QString::number(r.Tanka);
    default: return r.ShainBng;
    }
}
} // namespace

void sort(QList<Row> &rows, int key, bool descending)
{
    const qsizetype n = rows.size();
    for (qsizetype i = 0; i + 1 < n; ++i)
        for (qsizetype j = i + 1; j < n; ++j) {
            const int c = QString::compare(keyOf(rows.at(i), key), keyOf(rows.at(j), key), Qt::CaseSensitive);
            // Only a strict difference swaps, so rows with equal keys are not exchanged with each
            // other directly.
            if (descending ? c < 0 : c > 0)
                rows.swapItemsAt(i, j);
        }
}

bool save(CADO &db, const QList<Row> &rows, const QString &nengetsudo)
{
    // Each price is the employee's own data: the update scope must reach every one changed, on the
    // month's closing date, before anything is written.
    const QString shimeDate = GfncvarShimeDateFromYM(nengetsudo, GintKaishaShimebi);
    // The first refused employee stops the whole save, even if the other changed rows would be
    // allowed.
    for (const Row &r : rows)
        if (r.Changed && !Soshiki::reaches(GintKojinKoushin, r.ShainBng, shimeDate)) {
            MsgBox::warn(refusedText(r), QStringLiteral("権限不足"));
            return false;
        }
    for (const Row &r : rows) {
        if (!r.Changed)
            continue;
        const qint32 tanka = std::max<qint32>(r.Tanka, 0);
        // Each employee has a transaction of their own: the price and the recalculated amounts are
        // stored together or not at all. If the third changed row fails, the first two stay saved
        // although the result is false.
        Transaction tx(db);
        if (!tx.isOpen()
            // An employee deleted or renumbered meanwhile has no row to take the price.
            || !db.executeOne(QStringLiteral("update 社員一覧 set 時間単価 = ? where 会社コード = ? and 社員番号 = ?"),
                              {tanka, GstrKaishaCd, r.ShainBng})
            || !GfncblnRecalcSagyoKingaku(db, r.ShainBng, nengetsudo, tanka) || !tx.commit())
            return false;
    }
    return true;
}

QString refusedText(const Row &r)
{
    return r.ShainBng + QStringLiteral("：") + r.ShainName + QStringLiteral(" の時間単価を更新する権限がありません。");
}

Report report(const QString &nengetsudo, const QStringList &shozoku, const QString &sort, const QString &sortUpDown,
              const QList<Row> &rows)
{
    Report out;
    // The blank in a single-digit month stays: "2010 4" gives "2010年 4月度".
    out.sheetName = nengetsudo.left(4) + QStringLiteral("年") + nengetsudo.mid(4) + QStringLiteral("月度");
    out.title = out.sheetName + QStringLiteral("　単価一覧");
    out.shozoku = shozoku;
    out.sort = sort;
    out.sortUpDown = sortUpDown;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        // Numbers follow the order of the rows as passed, so the caller sorts first. A missing
        // price prints as 0.
        out.rows << QStringList{Input::countText(i + 1), r.ShainBng + QStringLiteral("：") + r.ShainName, QString(),
                                Input::countText(std::max<qint32>(r.Tanka, 0))};
    }
    return out;
}

void writeWorkbook(bool LblnOutputHouhou, const Report &r)
{
    using namespace ReportCells;
    CExcel excel;
    // The template must be opened and its sheet named before the list is written into it.
    excel.MsubSetupExcelObject(CellMap::kTankaListFile, LblnOutputHouhou, r.sheetName);
    excel.MsubMakeTankaList(LblnOutputHouhou, r.title, columnOf(r.shozoku), r.sort, r.sortUpDown, tableOf(r.rows));
}

} // namespace TankaList
