/*
 * Reads the office, department or section row valid on a given date, checks whether an employee
 * has an affiliation history, and formats end dates for display. The three unit readers share one
 * path: a blank code gives an empty list before a query is built, and firstRow runs the query on
 * the shared connection and flattens its first record. The lists carry values without names, so
 * the order of the select columns is the contract with the reader of the result.
 */
#include "timesheet/sansho_views.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/session.h"
#include <QDate>

namespace SanshoViews {

namespace {

// No connection, a result count of zero or below, and a query without records all give the same
// empty list, so the caller cannot tell a failure from a unit that is not valid.
QVariantList firstRow(const QString &sql, const QVariantList &params)
{
    if (!GobjCADO)
        return {};
    ResultTable t;
    if (GobjCADO->GfnclngGetData(sql, params, t) <= 0)
        return {};
    QVariantList row;
    // ResultTable takes the column first and the record second, so this walks across record 0.
    for (int c = 0; c < t.fieldCount(); ++c)
        row << t(c, 0);
    return row;
}

QVariant date(const QString &d) { return CADO::dateParam(d); }

} // namespace

QVariantList jigyosho(const QString &simeDate, const QString &jigyoshoCd)
{
    if (jigyoshoCd.trimmed().isEmpty())
        return {};
    // Both comparisons include the limit, so an office is found on its first and on its last valid
    // day. The placeholders are positional, which is why the date stands twice.
    return firstRow(QStringLiteral("select * from 事業所一覧 where 会社コード = ? and 事業所コード = ?"
                                   " and 設置開始日 <= ? and 設置有効日 >= ?"),
                    {GstrKaishaCd, jigyoshoCd, date(simeDate), date(simeDate)});
}

QVariantList bumon(const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd)
{
    if (bumonCd.trimmed().isEmpty())
        return {};
    const QVariant d = date(simeDate);
    // The inner join makes the office's validity a condition of its own: a department whose office
    // is not valid on the date gives no row. b.* comes first, so 事業所略称 lands behind the table's
    // own columns.
    return firstRow(QStringLiteral("select b.*, j.事業所略称 from 部門一覧 b inner join 事業所一覧 j"
                                   " on j.会社コード = b.会社コード and j.事業所コード = b.事業所コード"
                                   " where b.会社コード = ? and b.事業所コード = ? and b.部門コード = ?"
                                   " and b.設置開始日 <= ? and b.設置有効日 >= ? and j.設置開始日 <= ? and j.設置有効日 >= ?"),
                    {GstrKaishaCd, jigyoshoCd, bumonCd, d, d, d, d});
}

QVariantList buka(const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    if (bukaCd.trimmed().isEmpty())
        return {};
    const QVariant d = date(simeDate);
    // Six dates follow the four codes, a start and an end check each for section, office and
    // department; the list must stay in step with the question marks. One of the three not valid
    // on the date drops the row.
    return firstRow(QStringLiteral("select k.*, j.事業所略称, b.部門略称 from 部課一覧 k"
                                   " inner join 事業所一覧 j on j.会社コード = k.会社コード and j.事業所コード = k.事業所コード"
                                   " inner join 部門一覧 b on b.会社コード = k.会社コード and b.事業所コード = k.事業所コード"
                                   " and b.部門コード = k.部門コード"
                                   " where k.会社コード = ? and k.事業所コード = ? and k.部門コード = ? and k.部課コード = ?"
                                   " and k.設置開始日 <= ? and k.設置有効日 >= ? and j.設置開始日 <= ? and j.設置有効日 >= ?"
                                   " and b.設置開始日 <= ? and b.設置有効日 >= ?"),
                    {GstrKaishaCd, jigyoshoCd, bumonCd, bukaCd, d, d, d, d, d, d});
}

bool hasShozoku(const QString &shainBng)
{
    if (!GobjCADO)
        return false;
    ResultTable t;
    // count(*) gives a record even when nothing matches, so the first test only catches a failed
    // query and the count itself decides.
    return GobjCADO->GfnclngGetData(QStringLiteral("select count(*) from 所属履歴 where 会社コード = ? and 社員番号 = ?"),
                                    {GstrKaishaCd, shainBng}, t)
               > 0
           && t.integer(0, 0) > 0;
}

QString endDate(const QVariant &v)
{
    // Accepts a date value or a text. Of a text only the first ten characters count, so
    // "2024/03/31 00:00:00" is read as 2024/03/31.
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), QStringLiteral("yyyy/MM/dd"));
    // A null or unreadable value shows as empty, just like the open end.
    if (!d.isValid() || d == QDate(4712, 12, 31))
        return QString();
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace SanshoViews
