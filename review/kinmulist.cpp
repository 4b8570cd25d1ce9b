/*
 * Loads the employees of a unit with their month totals, sums the columns, sorts the entries and
 * answers who may approve. The month must be set first, since the closing date derived from it is
 * used to find the user's own unit, to select the members and to check the update scope. reload
 * then queries with the current unit codes and sorts the result. Employees without a stored month
 * stay in the list with no totals.
 */
#include "review/kinmulist.h"
#include "core/cado.h"
#include "core/listsort.h"
#include "core/membership.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <algorithm>

// Reading a unit's month and putting it in order.

const QString KinmuList::kGamen = QStringLiteral("勤務表");

// The position of an item is the sort key: keyText and keyNumber switch on the same numbers, and
// keys 0 to 2 are compared as text. A new or moved item needs the same change in all three
// functions.
const QStringList &KinmuList::sortItems()
{
    static const QStringList items{
        QStringLiteral("社員番号"),     QStringLiteral("氏名ｶﾅ"),       QStringLiteral("最終更新日時"),
        QStringLiteral("未入力日数"),   QStringLiteral("未承認日数"),   QStringLiteral("勤務時間合計"),
        QStringLiteral("通常勤務合計"), QStringLiteral("残業時間合計"), QStringLiteral("普通残業合計"),
        QStringLiteral("深休残業合計"), QStringLiteral("有休日数"),     QStringLiteral("午前半有休日数"),
        QStringLiteral("午後半有休日数"), QStringLiteral("欠勤日数"),   QStringLiteral("休出日数")};
    return items;
}

const QStringList &KinmuList::directionItems()
{
    static const QStringList items{QStringLiteral("昇順"), QStringLiteral("降順")};
    return items;
}

// Only the month and its closing date change here; the entries still belong to the former month
// until the list is loaded again.
void KinmuList::setMonth(const QString &nengetsudo)
{
    MstrNenGetudo = nengetsudo;
    MstrSimeDate = GfncvarShimeDateFromYM(nengetsudo, GintKaishaShimebi);
}

bool KinmuList::takeOwnUnit()
{
    // A full-width space means "not chosen yet", whereas an empty code is a choice and leaves the
    // level open. One code that differs from the space is therefore enough to keep all three.
    const QString notChosen = QStringLiteral("　");
    if (MstrJigyoshoCd != notChosen || MstrBumonCd != notChosen || MstrBukaCd != notChosen)
        return true;
    return GfnclngGetShozoku(GstrShainBng, MstrSimeDate, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd) > 0;
}

namespace {

// Cuts off the year and its slash: "2010/04/21  09:05:00" becomes "04/21  09:05:00". A text of
// five characters or fewer is returned unchanged.
QString stampText(const QString &stored)
{
    // Stored as "yyyy/MM/dd  hh:mm:ss"; the list shows it from the month on.
    return stored.size() > 5 ? stored.mid(5) : stored;
}

} // namespace

bool KinmuList::MsubGetKinmuList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    // Emptied before anything can fail, so that each early return leaves an empty list and zero
    // totals rather than the previous unit's.
    MtypKinmuList.clear();
    MstrShainList.clear();
    MlngTotal.fill(0);
    if (!GobjCADO)
        return false;
    Soshiki::Membership m;
    m.date = MstrSimeDate;
    m.nengetsudo = MstrNenGetudo;
    m.jigyoshoCd = jigyoshoCd;
    // A level counts only if the one above it is given: with an empty 事業所 code, the 部門 and 部課
    // codes are dropped as well.
    m.bumonCd = jigyoshoCd.isEmpty() ? QString() : bumonCd;
    m.bukaCd = m.bumonCd.isEmpty() ? QString() : bukaCd;
    // No one in view is a valid answer, so the list stays empty and the call still succeeds.
    if (!Soshiki::scopeBound(m, GintKojinSansho))
        return true;
    // The month condition stands in the join and not in the where clause; there it would remove
    // the employees who have no row for the month. The reads below address the columns by
    // position, 0 to 22, so a column added in the middle shifts them.
    QString sql = QStringLiteral(
        "select s.社員番号, s.名字, s.名前, s.名字ｶﾅ, s.名前ｶﾅ, s.締日, s.休日パターンコード, s.平日勤務体系コード,"
        " s.休日勤務体系コード, g.年月度, g.勤務時間合計, g.通常勤務合計, g.残業時間合計, g.普通残業合計, g.深休残業合計,"
        " g.有休日数, g.午前半有休日数, g.午後半有休日数, g.欠勤日数, g.休出日数, g.未入力日数, g.未承認日数, g.最終更新日時"
        " from 社員一覧 s left join 勤務表月度別 g on g.会社コード = s.会社コード and g.社員番号 = s.社員番号"
        " and g.年月度 = ? where s.会社コード = ?");
    // The values follow the order of the question marks: the month in the join comes before the
    // company in the where clause.
    QVariantList params{MstrNenGetudo, GstrKaishaCd};
    if (!Soshiki::memberFilter(sql, params, m, QStringLiteral("s.社員番号")))
        return false;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(sql, params, t);
    if (n < 0)
        return false;
    // Employee numbers by their character codes, whatever the server's collation: the rows are
    // put in order first, so each entry is made once in its place and never moved.
    QList<int> order(n);
    QStringList numbers;
    numbers.reserve(n);
    for (int r = 0; r < n; ++r) {
        order[r] = r;
        numbers << t.text(0, r);
    }
    // They mostly come in that order already: then one pass tells so.
    if (!std::is_sorted(numbers.cbegin(), numbers.cend()))
        std::stable_sort(order.begin(), order.end(), [&numbers](int a, int b) { return numbers.at(a) < numbers.at(b); });
    MtypKinmuList.reserve(n);
    for (int r : std::as_const(order)) {
        KinmuListEntry &e = MtypKinmuList.emplace_back();
        GtypKinmuMonth &g = e.month;
        g.社員番号 = numbers.at(r);
        e.氏名 = t.text(1, r) + QStringLiteral("　") + t.text(2, r);
        e.氏名ｶﾅ = t.text(3, r) + QStringLiteral("　") + t.text(4, r);
        g.締日 = qint16(t.integer(5, r));
        e.休日パターンコード = t.text(6, r);
        e.heijitsuTaikeiCd = t.text(7, r);
        e.kyujitsuTaikeiCd = t.text(8, r);
        // Column 22 is 最終更新日時. Null there means no stored month: the totals keep their initial
        // values and the empty time stamp makes stored() false.
        if (!t.isNull(22, r)) {
            g.年月度 = t.text(9, r);
            g.勤務時間合計 = t.integer(10, r);
            g.通常勤務合計 = t.integer(11, r);
            g.残業時間合計 = t.integer(12, r);
            g.普通残業合計 = t.integer(13, r);
            g.深休残業合計 = t.integer(14, r);
            g.有休日数 = qint16(t.integer(15, r));
            g.午前半有休日数 = qint16(t.integer(16, r));
            g.午後半有休日数 = qint16(t.integer(17, r));
            g.欠勤日数 = qint16(t.integer(18, r));
            g.休出日数 = qint16(t.integer(19, r));
            g.未入力日数 = qint16(t.integer(20, r));
            g.未承認日数 = qint16(t.integer(21, r));
            e.最終更新日時 = stampText(t.text(22, r));
        }
    }
    // Built before any sorting by the chosen key, so these items stay in employee number order
    // however the list itself is arranged later.
    MstrShainList.reserve(n);
    for (const KinmuListEntry &e : std::as_const(MtypKinmuList)) {
        addTotals(e, 1);
        MstrShainList << e.shainBng() + QStringLiteral("：") + e.氏名;
    }
    return true;
}

// A sign of 1 adds the entry and -1 takes it out again, so an entry with 3 days of absence lowers
// that column by 3. Entries without a stored month count for nothing.
void KinmuList::addTotals(const KinmuListEntry &e, int sign)
{
    if (!e.stored())
        return;
    const GtypKinmuMonth &g = e.month;
    // The order must be that of the Total enum, which indexes MlngTotal.
    const qint64 v[TotalCount] = {g.勤務時間合計, g.通常勤務合計, g.残業時間合計, g.普通残業合計, g.深休残業合計,
                                  g.有休日数,     g.午前半有休日数, g.午後半有休日数, g.欠勤日数, g.休出日数,
                                  g.未入力日数,   g.未承認日数};
    for (int i = 0; i < TotalCount; ++i)
        MlngTotal[size_t(i)] += sign * v[i];
}

namespace {

// The value of the sort key: a text for keys 0..2, a number for the others.
bool textKey(int key) { return key <= 2; }

QString keyText(const KinmuListEntry &e, int key)
{
    switch (key) {
    case 0: return e.shainBng();
    case 1: return e.氏名ｶﾅ;
    default: return e.最終更新日時;
    }
}

double keyNumber(const KinmuListEntry &e, int key)
{
    const GtypKinmuMonth &g = e.month;
    switch (key) {
    case 3: return g.未入力日数;
    case 4: return g.未承認日数;
    case 5: return g.勤務時間合計;
    case 6: return g.通常勤務合計;
    case 7: return g.残業時間合計;
    case 8: return g.普通残業合計;
    case 9: return g.深休残業合計;
    case 10: return g.有休日数;
    case 11: return g.午前半有休日数;
    case 12: return g.午後半有休日数;
    case 13: return g.欠勤日数;
    case 14: return g.休出日数;
    default: return 0;
    }
}

} // namespace

// Assumes element i stands before j. For values 5 and 8, direction 1 gives true, as the larger
// belongs first, and direction 0 gives false. Equal values give false in both directions, so they
// are not exchanged.
bool KinmuList::MfncblnSortCheck(int i, int j, int key, int direction) const
{
    const KinmuListEntry &a = MtypKinmuList.at(i), &b = MtypKinmuList.at(j);
    int c = 0;
    if (textKey(key)) {
        const QString x = keyText(a, key), y = keyText(b, key);
        c = x < y ? -1 : (y < x ? 1 : 0);
    } else {
        const double x = keyNumber(a, key), y = keyNumber(b, key);
        c = x < y ? -1 : (y < x ? 1 : 0);
    }
    return direction == 1 ? c < 0 : c > 0;
}

void KinmuList::MsubSortJikanNissuu()
{
    if (MtypKinmuList.size() < 2)
        return;
    // A key out of range is brought to the nearest valid one, so -1 sorts by 0 and 20 by 14.
    const int key = std::clamp(sortKey, 0, int(sortItems().size()) - 1);
    ListSort::Key k;
    k.direction = sortDirection == 1 ? 1 : 0;
    k.values.type = textKey(key) ? ListSort::Type::Text : ListSort::Type::Number;
    for (const KinmuListEntry &e : std::as_const(MtypKinmuList)) {
        if (textKey(key))
            k.values.texts << keyText(e, key);
        else
            k.values.numbers << keyNumber(e, key);
    }
    // The entries are large: they are put in place along the order's cycles, each moved once,
    // rather than into a second list of them.
    const QList<int> order = ListSort::order({k});
    // order.at(i) is the old index of the entry that belongs at i. With order {2, 0, 1}, entry 0
    // is set aside, entry 2 moves to place 0, entry 1 to place 2, and entry 0 fills place 1. The
    // marks keep later starts from running through the same cycle again.
    QList<bool> placed(order.size(), false);
    for (int start = 0; start < order.size(); ++start) {
        if (placed.at(start) || order.at(start) == start)
            continue;
        KinmuListEntry first = std::move(MtypKinmuList[start]);
        int to = start;
        for (int from = order.at(to); from != start; from = order.at(to)) {
            MtypKinmuList[to] = std::move(MtypKinmuList[from]);
            placed[to] = true;
            to = from;
        }
        MtypKinmuList[to] = std::move(first);
        placed[to] = true;
    }
}

// After a failed load the list is empty and the sort returns at once; the result is that of the
// load.
bool KinmuList::reload()
{
    const bool ok = MsubGetKinmuList(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    MsubSortJikanNissuu();
    return ok;
}

bool KinmuList::mayApprove() const { return GfncblnKoushinKengen(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, QString()); }

// Both conditions must hold: the right for the unit shown and an update scope that reaches this
// employee on the closing date.
bool KinmuList::mayApprove(const KinmuListEntry &e) const
{
    return mayApprove()
           && Soshiki::reaches(GintKojinKoushin, e.shainBng(), MstrSimeDate, Soshiki::OwnData::AsAnyone);
}

QString KinmuList::refusedText() { return QStringLiteral("更新権限がありません。"); }

QString KinmuList::refusedText(const KinmuListEntry &e)
{
    return QStringLiteral("勤務データ ") + e.shainBng() + QStringLiteral("：") + e.氏名 + QStringLiteral(" は更新権限がありません。");
}

int KinmuList::periodDays(int shimebi) const
{
    const QDate first = Period::startDate(MstrNenGetudo, shimebi);
    const QDate last = Period::shimeDate(MstrNenGetudo, shimebi);
    // Both ends belong to the period, hence the added day: 21 March to 20 April is 30 days apart
    // and counts 31. An invalid date gives 0.
    return first.isValid() && last.isValid() ? int(first.daysTo(last)) + 1 : 0;
}
