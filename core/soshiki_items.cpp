/*
 * Reads units and employees from the database and turns them into combo items of the form
 * "code：name". The item functions share one path: build a statement with the validity conditions,
 * run it through query(), then convert the rows, dropping units with an empty code. Columns are
 * read by position, so the select lists and the tables' column order must match the numbers used
 * here. comboWindow works out how far the date can move before such a list could change, and
 * ComboWindow::holds tests a date and month against that.
 */
#include "core/membership.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"

// The items of the organisation and employee combos, read for the session's company.
namespace Soshiki
{

namespace
{

const QString kColon = QStringLiteral("：");

// The month key of a closing-date text "yyyy/mm/dd".
QString monthOf(const QString &shimeDate)
{
    const QStringList ymd = shimeDate.split(u'/');
    // The day part is not used: "2010/ 4/20" gives the key of April 2010. A text that does not
    // have three parts gives an empty key.
    return ymd.size() == 3 ? Period::key(ymd[0].trimmed().toInt(), ymd[1].trimmed().toInt()) : QString();
}

bool query(const QString &sql, const QVariantList &params, ResultTable &t, int &n, bool *ok)
{
    // A missing connection is treated as a failed query, with n at -1. On success n is the row
    // count, and 0 still counts as ok.
    n = GobjCADO ? GobjCADO->GfnclngGetData(sql, params, t) : -1;
    if (ok)
        *ok = n >= 0;
    return n >= 0;
}

// Rows of units as combo items, the blank item first when asked. The placeholder rows (empty own
// code) are left out by their code, not by their place, so a missing or second placeholder
// version never hides or shows the wrong unit.
QList<ComboItem> unitItems(const ResultTable &t, int n, int codeCol, int nameCol, bool blank, int priceCol = -1)
{
    QList<ComboItem> out;
    if (blank)
        out.push_back({QString(), QVariant()});
    for (int r = 0; r < n; ++r) {
        const QString code = t.text(codeCol, r);
        if (code.isEmpty())
            continue;
        out.push_back(
            {code + kColon + t.text(nameCol, r), priceCol >= 0 ? QVariant(t.integer(priceCol, r)) : QVariant()});
    }
    return out;
}

QString shainText(const ResultTable &t, int r)
{
    // Both employee queries must select number, surname and given name as their first three
    // columns for this to hold.
    return t.text(0, r) + kColon + t.text(1, r) + QStringLiteral("　") + t.text(2, r);
}

// Ends inside the where clause, so a caller puts its select list in front and appends further
// conditions with " and". The company code has to be the first parameter bound.
const QString kShainJoin =
    QStringLiteral(" from 所属履歴 inner join 社員一覧 on 所属履歴.会社コード = 社員一覧.会社コード"
                   " and 所属履歴.社員番号 = 社員一覧.社員番号 where 所属履歴.会社コード = ?");

// The latest version of each unit among those overlapping first..last. table a, own code columns.
QString saishinQuery(const QString &table, const QStringList &codes, const QStringList &fixed)
{
    QString sql = QStringLiteral("select a.* from ") + table + QStringLiteral(" a where a.会社コード = ?");
    for (const QString &c : fixed)
        sql += QStringLiteral(" and a.") + c + QStringLiteral(" = ?");
    // The subquery repeats the overlap test so that a version outside the range cannot hide one
    // inside it. With versions starting 2010/01/01, 2010/04/01 and 2010/10/01, each valid until
    // the day before the next, the range 2010/02/01 to 2010/05/31 overlaps the first two and the
    // second is chosen. Parameters are the company, the fixed codes, then last, first, last,
    // first.
    sql += QStringLiteral(
               " and a.設置開始日 <= ? and a.設置有効日 >= ? and a.設置開始日 = (select max(b.設置開始日) from ") +
           table + QStringLiteral(" b where b.会社コード = a.会社コード");
    // All code columns down to the unit's own must be matched here, since the same department code
    // may occur under two offices. The last of them is also the sort column.
    for (const QString &c : codes)
        sql += QStringLiteral(" and b.") + c + QStringLiteral(" = a.") + c;
    sql += QStringLiteral(" and b.設置開始日 <= ? and b.設置有効日 >= ?) order by a.") + codes.last();
    return sql;
}

} // namespace

void unitFilter(QString &sql, QVariantList &params, const QString &j, const QString &b, const QString &k)
{
    // Returning at the first empty code keeps the nesting: a section code without a department
    // code adds nothing. The conditions start with " and", so the statement must already have a
    // where clause.
    if (j.isEmpty())
        return;
    sql += QStringLiteral(" and 所属履歴.事業所コード = ?");
    params << j;
    if (b.isEmpty())
        return;
    sql += QStringLiteral(" and 所属履歴.部門コード = ?");
    params << b;
    if (k.isEmpty())
        return;
    sql += QStringLiteral(" and 所属履歴.部課コード = ?");
    params << k;
}

QList<ComboItem> jigyoshoItems(const QVariant &date, bool *ok)
{
    ResultTable t;
    int n = 0;
    if (!query(QStringLiteral("select * from 事業所一覧 where 会社コード = ? and ") + validOn() +
                   QStringLiteral(" order by 事業所コード"),
               {GstrKaishaCd, CADO::dateParam(date), CADO::dateParam(date)}, t, n, ok))
        return {};
    // The blank item depends on the rows read, not on the items left. If the placeholder is the
    // one valid row, the list is the blank item alone; with no row at all it is empty.
    return unitItems(t, n, 1, 4, n > 0);
}

QList<ComboItem> bumonItems(const QVariant &date, const QString &jigyoshoCd, bool *ok)
{
    ResultTable t;
    int n = 0;
    if (!query(QStringLiteral("select * from 部門一覧 where 会社コード = ? and 事業所コード = ? and ") + validOn() +
                   QStringLiteral(" order by 部門コード"),
               {GstrKaishaCd, jigyoshoCd, CADO::dateParam(date), CADO::dateParam(date)}, t, n, ok))
        return {};
    return unitItems(t, n, 2, 5, n > 0);
}

QList<ComboItem> bukaItems(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd, bool *ok)
{
    ResultTable t;
    int n = 0;
    if (!query(
            QStringLiteral("select * from 部課一覧 where 会社コード = ? and 事業所コード = ? and 部門コード = ? and ") +
                validOn() + QStringLiteral(" order by 部課コード"),
            {GstrKaishaCd, jigyoshoCd, bumonCd, CADO::dateParam(date), CADO::dateParam(date)}, t, n, ok))
        return {};
    return unitItems(t, n, 3, 6, n > 0);
}

ShainItems shainItems(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd,
                      const QString &bukaCd, bool *ok, int scope)
{
    ShainItems out;
    // The month of the period: year and month of its closing-date text.
    const QString nengetsudo = monthOf(shimeDate);
    const QString columns = QStringLiteral(
        "社員一覧.社員番号, 社員一覧.名字, 社員一覧.名前, 社員一覧.締日, 社員一覧.休日パターンコード,"
        " 社員一覧.平日勤務体系コード, 社員一覧.休日勤務体系コード");
    Membership m;
    m.date = shimeDate;
    m.jigyoshoCd = jigyoshoCd;
    m.bumonCd = jigyoshoCd.isEmpty() ? QString() : bumonCd;
    // Tests m.bumonCd, which is already cleared when the office is empty, so an empty office
    // clears the section as well.
    m.bukaCd = m.bumonCd.isEmpty() ? QString() : bukaCd;
    // Scope 0 lists the user alone: no bound to read.
    const bool anyone = scope == 0 || scopeBound(m, scope);
    ResultTable t;
    int n = 0;
    if (scope == 0) {
        // Himself, whether or not an affiliation row covers the period.
        if (!query(QStringLiteral("select ") + columns +
                       QStringLiteral(" from 社員一覧 where 社員一覧.会社コード = ? and 社員一覧.社員番号 = ?"),
                   {GstrKaishaCd, GstrShainBng}, t, n, ok))
            return out;
    } else if (anyone) {
        // The unit codes are taken from m and not from the arguments, so the list follows what m
        // holds after scopeBound has run.
        QString sql = QStringLiteral("select ") + columns + kShainJoin;
        QVariantList params{GstrKaishaCd};
        unitFilter(sql, params, m.jigyoshoCd, m.bumonCd, m.bukaCd);
        sql += QStringLiteral(" and ") + rirekiValidOn(QStringLiteral("所属履歴.")) +
               QStringLiteral(" and 所属履歴.休職開始年月度 >= ? order by 所属履歴.社員番号");
        // These values go in after unitFilter has added its own, matching the order of the
        // question marks. An employee whose leave starts in the shown month is still listed; from
        // the following month on he is left out.
        params << CADO::dateParam(shimeDate) << CADO::dateParam(shimeDate) << nengetsudo;
        // After a failure the result has no items at all, not even the blank one, whereas a
        // successful query without employees still gives the blank item.
        if (!query(sql, params, t, n, ok))
            return out;
    } else if (ok) {
        *ok = true;
    }

    // The blank item stands for the company: its closing day and first holiday pattern (the
    // patterns are loaded in code order).
    ResultTable p;
    int np = 0;
    // Passing nullptr keeps a failure here from changing the caller's ok, which reports on the
    // employee query. The blank item then gets an empty pattern code.
    query(QStringLiteral(
              "select 休日パターンコード from 休日パターン一覧 where 会社コード = ? order by 休日パターンコード"),
          {GstrKaishaCd}, p, np, nullptr);
    out.items.push_back({QString(), GintKaishaShimebi});
    out.kyujitsuPtn << (np > 0 ? p.text(0, 0) : QString());
    out.heijitsuTaikei << QString();
    out.kyujitsuTaikei << QString();
    // The item list and the three code lists grow together from the blank item on, so an index
    // into one is valid in the others.
    for (int r = 0; r < n; ++r) {
        out.items.push_back({shainText(t, r), t.integer(3, r)});
        out.kyujitsuPtn << t.text(4, r);
        out.heijitsuTaikei << t.text(5, r);
        out.kyujitsuTaikei << t.text(6, r);
    }
    return out;
}

QList<ComboItem> shozokuShainItems(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd,
                                   const QString &bukaCd, bool *ok)
{
    QString sql = QStringLiteral("select 所属履歴.社員番号, 社員一覧.名字, 社員一覧.名前") + kShainJoin;
    QVariantList params{GstrKaishaCd};
    unitFilter(sql, params, jigyoshoCd, bumonCd, bukaCd);
    // Tests the real end of the affiliation. Someone whose row ends on 2010/04/10 with a valid-to
    // date of 2010/04/20 is missing here on 2010/04/15, though shainItems can list him for the
    // period closing on 2010/04/20.
    sql += QStringLiteral(" and ") + rirekiCurrentOn(QStringLiteral("所属履歴.")) +
           QStringLiteral(" order by 所属履歴.社員番号");
    params << CADO::dateParam(date) << CADO::dateParam(date);
    ResultTable t;
    int n = 0;
    QList<ComboItem> out;
    if (!query(sql, params, t, n, ok))
        return out;
    for (int r = 0; r < n; ++r)
        out.push_back({shainText(t, r), QVariant()});
    return out;
}

QList<ComboItem> jigyoshoItemsSaishin(const QVariant &first, const QVariant &last, bool noBlank, bool *ok)
{
    ResultTable t;
    int n = 0;
    // The end of the range is bound before its beginning: a version overlaps when it starts on or
    // before `last` and is valid on or after `first`.
    if (!query(saishinQuery(QStringLiteral("事業所一覧"), {QStringLiteral("事業所コード")}, {}),
               {GstrKaishaCd, CADO::dateParam(last), CADO::dateParam(first), CADO::dateParam(last), CADO::dateParam(first)}, t, n, ok))
        return {};
    return unitItems(t, n, 1, 4, n > 0 && !noBlank);
}

QList<ComboItem> bumonItemsSaishin(const QVariant &first, const QVariant &last, bool noBlank, const QString &jigyoshoCd,
                                   bool *ok)
{
    ResultTable t;
    int n = 0;
    // The office is both a fixed condition and part of the matched codes: the first limits the
    // list, the second ties the subquery to the same department.
    if (!query(saishinQuery(QStringLiteral("部門一覧"), {QStringLiteral("事業所コード"), QStringLiteral("部門コード")},
                            {QStringLiteral("事業所コード")}),
               {GstrKaishaCd, jigyoshoCd, CADO::dateParam(last), CADO::dateParam(first), CADO::dateParam(last), CADO::dateParam(first)}, t, n, ok))
        return {};
    return unitItems(t, n, 2, 5, n > 0 && !noBlank);
}

QList<ComboItem> bukaItemsSaishin(const QVariant &first, const QVariant &last, const QString &jigyoshoCd,
                                  const QString &bumonCd, bool noBlank, bool price, bool *ok)
{
    ResultTable t;
    int n = 0;
    if (!query(
            saishinQuery(QStringLiteral("部課一覧"),
                         {QStringLiteral("事業所コード"), QStringLiteral("部門コード"), QStringLiteral("部課コード")},
                         {QStringLiteral("事業所コード"), QStringLiteral("部門コード")}),
            {GstrKaishaCd, jigyoshoCd, bumonCd, CADO::dateParam(last), CADO::dateParam(first), CADO::dateParam(last), CADO::dateParam(first)}, t, n, ok))
        return {};
    // Sections get their blank item even when no section overlaps the range.
    return unitItems(t, n, 3, 6, !noBlank, price ? 10 : -1);
}

bool ComboWindow::holds(const QDate &date, const QString &nengetsudo) const
{
    // A null date or an empty month leaves that side open. The lower month is excluded and the
    // upper one included, and a window that was not fully read holds nothing.
    return ok && date.isValid() && (!from.isValid() || date >= from) && (!to.isValid() || date <= to) &&
           (monthAfter.isEmpty() || nengetsudo > monthAfter) && (monthUpTo.isEmpty() || nengetsudo <= monthUpTo);
}

ComboWindow comboWindow(const QString &shimeDate)
{
    ComboWindow w;
    const QVariant date = CADO::dateParam(shimeDate);
    if (!GobjCADO || !date.toDate().isValid())
        return w;
    // A version counts from its start to its valid-to date, both included: the items change at a
    // start and on the day after a valid-to date.
    ResultTable t;
    int n = 0;
    // A case without else gives null, which max and min skip, so a column is null when no date
    // lies on that side. The four dates are bound first, then the company for each table. All
    // units and affiliations of the company take part, so the window can be narrower than one
    // particular combo would need.
    const QString sql = QStringLiteral(
        "select max(case when s <= ? then s end), max(case when v < ? then v end),"
        " min(case when s > ? then s end), min(case when v >= ? then v end) from ("
        "select 設置開始日 as s, 設置有効日 as v from 事業所一覧 where 会社コード = ?"
        " union all select 設置開始日, 設置有効日 from 部門一覧 where 会社コード = ?"
        " union all select 設置開始日, 設置有効日 from 部課一覧 where 会社コード = ?"
        " union all select 履歴開始日, 履歴有効日 from 所属履歴 where 会社コード = ?) x");
    if (!query(sql, {date, date, date, date, GstrKaishaCd, GstrKaishaCd, GstrKaishaCd, GstrKaishaCd}, t, n, nullptr) ||
        n != 1)
        return w;
    const QDate lastStart = t(0, 0).toDate(), lastEnd = t(1, 0).toDate();
    const QDate nextStart = t(2, 0).toDate(), nextEnd = t(3, 0).toDate();
    // The window is cut at the nearest change on either side. For 2010/04/20 with a last start of
    // 2010/04/01 and a last valid-to date of 2010/04/15, it begins on 2010/04/16; with the next
    // valid-to date 2010/06/20 and the next start 2010/06/01, it ends on 2010/05/31.
    w.from = lastStart;
    if (lastEnd.isValid() && (!w.from.isValid() || lastEnd.addDays(1) > w.from))
        w.from = lastEnd.addDays(1);
    w.to = nextEnd;
    if (nextStart.isValid() && (!w.to.isValid() || nextStart.addDays(-1) < w.to))
        w.to = nextStart.addDays(-1);
    // Employees whose leave starts before the shown month are left out of it.
    const QString month = monthOf(shimeDate);
    if (!query(QStringLiteral("select max(case when 休職開始年月度 < ? then 休職開始年月度 end),"
                              " min(case when 休職開始年月度 >= ? then 休職開始年月度 end)"
                              " from 所属履歴 where 会社コード = ?"),
               {month, month, GstrKaishaCd}, t, n, nullptr) ||
        n != 1)
        return w;
    // With leaves starting in March and June and May shown, the window runs from after March up to
    // June: in March the first employee would still be listed, and after June the second would
    // drop out.
    w.monthAfter = t.text(0, 0);
    w.monthUpTo = t.text(1, 0);
    // Set last, so an early return after either query leaves ok false even though from and to may
    // already be filled.
    w.ok = true;
    return w;
}

} // namespace Soshiki
