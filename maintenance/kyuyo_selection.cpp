/*
 * Keeps one user's export item rows in memory and turns them into the ordered list to export, and
 * back. load() comes first, because the lookups answer from the rows it read and save() can store
 * no other names. In between, the list is edited outside the object, with the static move
 * functions shifting blocks in it. Rows and list entries are matched by item name.
 */
#include "maintenance/kyuyo_selection.h"
#include "core/cado.h"
#include "core/kyuyo_items.h"
#include <algorithm>

QList<KyuyoItem> GtypOutputKoumoku;

bool KyuyoSelection::load(CADO &db, const QString &kaishaCd, const QString &shainBng)
{
    // The old rows go before the query runs, so a failure leaves an empty selection.
    m_rows.clear();
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select 項目名称, 出力区分, 表示順 from 検索出力項目 where 会社コード = ? and "
                                                   "社員番号 = ? order by 表示順, 項目名称"),
                                    {kaishaCd, shainBng}, t);
    for (int r = 0; r < n; ++r)
        m_rows.push_back({t.text(0, r), t.integer(1, r) != 0, t.integer(2, r)});
    return n >= 0;
}

QList<KyuyoItem> KyuyoSelection::chosen() const
{
    QList<KyuyoItem> out;
    for (const Row &r : m_rows)
        if (r.出力区分)
            out.push_back({r.項目名称, r.表示順});
    return out;
}

QStringList KyuyoSelection::unchosen(const QList<KyuyoItem> &list) const
{
    QStringList out;
    for (const Row &r : m_rows)
        if (std::none_of(list.cbegin(), list.cend(), [&r](const KyuyoItem &i) { return i.項目名称 == r.項目名称; }))
            out << r.項目名称;
    return out;
}

KyuyoItem KyuyoSelection::item(const QString &name) const
{
    for (const Row &r : m_rows)
        if (r.項目名称 == name)
            return {r.項目名称, r.表示順};
    return {name, 0};
}

bool KyuyoSelection::save(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<KyuyoItem> &list)
{
    // The chosen items in the list's order, then the others: known items in catalogue order,
    // names the catalogue lacks after them as they stood.
    QList<Row> next;
    // A listed name without a row is dropped here, since the statement below updates and never
    // inserts. With rows A, B, C and the list C, A, the new numbers are C 1, A 2 and B 3, B being
    // unchosen.
    for (const KyuyoItem &i : list)
        for (const Row &r : std::as_const(m_rows))
            if (r.項目名称 == i.項目名称)
                next.push_back({r.項目名称, true, 0});
    QList<Row> rest;
    for (const Row &r : std::as_const(m_rows))
        if (std::none_of(next.cbegin(), next.cend(), [&r](const Row &c) { return c.項目名称 == r.項目名称; }))
            rest.push_back({r.項目名称, false, r.表示順});
    const QStringList catalogue = KyuyoItems::catalogue();
    // A name missing from the catalogue gets the position just past its end and so sorts last; the
    // stable sort keeps such names in their former order.
    std::stable_sort(rest.begin(), rest.end(), [&catalogue](const Row &a, const Row &b) {
        const qsizetype ia = catalogue.indexOf(a.項目名称), ib = catalogue.indexOf(b.項目名称);
        return (ia < 0 ? catalogue.size() : ia) < (ib < 0 ? catalogue.size() : ib);
    });
    next += rest;
    for (qsizetype k = 0; k < next.size(); ++k) {
        next[k].表示順 = int(k) + 1;
        if (!db.GfncblnExecute(QStringLiteral("update 検索出力項目 set 出力区分 = ?, 表示順 = ? where 会社コード = ? and "
                                              "社員番号 = ? and 項目名称 = ?"),
                               {next[k].出力区分, next[k].表示順, kaishaCd, shainBng, next[k].項目名称}, true))
            return false;
    }
    // Reached after the last update has succeeded. A failure keeps the earlier rows in memory, and
    // undoing the updates already run is up to the caller's transaction.
    m_rows = next;
    return true;
}

// A negative index, one past the end, or a block already at the top fails the test.
bool KyuyoSelection::canMoveUp(int count, int first, int last)
{
    const int a = std::min(first, last), b = std::max(first, last);
    return count > 0 && a > 0 && b < count;
}

bool KyuyoSelection::canMoveDown(int count, int first, int last)
{
    const int a = std::min(first, last), b = std::max(first, last);
    return count > 0 && a >= 0 && b < count - 1;
}

int KyuyoSelection::move(QList<KyuyoItem> &list, int first, int last, int button)
{
    const int a = std::min(first, last), b = std::max(first, last);
    const int count = int(list.size());
    const bool up = button == 0 || button == 1;
    if (up ? !canMoveUp(count, a, b) : !canMoveDown(count, a, b))
        return a;
    const QList<KyuyoItem> block = list.mid(a, b - a + 1);
    list.remove(a, b - a + 1);
    // The target position counts in the list without the block. Moving B, C in A B C D E one down
    // gives 2 in A D E, so A D B C E; to the bottom gives 3, so A D E B C.
    int to = a;
    switch (button) {
    case 0: to = 0; break;
    case 1: to = a - 1; break;
    case 2: to = a + 1; break;
    default: to = int(list.size()); break;
    }
    for (qsizetype k = 0; k < block.size(); ++k)
        list.insert(to + k, block.at(k));
    return to;
}
