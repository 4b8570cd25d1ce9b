/*
 * Reads the office, department and section versions of the session company into UnitRow values and
 * supplies the date tests and the sort that work on them. The read functions differ in their SQL
 * and parameters and share read, which runs the query through the global database object, and
 * fromRow, which turns one result row into a UnitRow. Dates become "yyyy/MM/dd" texts on the way
 * in and isCurrent parses them back, so dateText and Input::parseDate must agree on that form.
 */
#include "organisation/unitrow.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"

namespace Organisation {

QString UnitRow::code(Level level) const
{
    switch (level) {
    case Level::Jigyosho: return jigyoshoCd;
    case Level::Bumon: return bumonCd;
    case Level::Buka: return bukaCd;
    default: return honshaShitenCd;
    }
}

// Tabs keep the parts apart, so the codes 1 and 23 give another key than 12 and 3. A section's key
// runs office, department, section, start; an office's is its code and start. The start date tells
// versions of the same code apart.
QString UnitRow::key(Level level) const
{
    if (level == Level::HonshaSiten)
        return honshaShitenCd + u'\t' + start;
    QString k = jigyoshoCd;
    if (level != Level::Jigyosho)
        k += u'\t' + bumonCd;
    if (level == Level::Buka)
        k += u'\t' + bukaCd;
    return k + u'\t' + start;
}

QString dateText(const QVariant &value)
{
    // Date values are taken directly and anything else goes through the text parser; when neither
    // yields a valid date the result is the empty text.
    const QDate d = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime
                        ? value.toDate() : Input::parseDate(value.toString());
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString endText(const QVariant &value)
{
    const QString t = dateText(value);
    return t == Soshiki::openEnd() ? QString() : t;
}

QString referenceDate(const QString &nengetsudo, int shimebi) { return GfncvarShimeDateFromYM(nengetsudo, shimebi); }

namespace {

// Columns after 会社コード of a select * row; first is the first date column.
UnitRow fromRow(const ResultTable &t, int r, Level level)
{
    // c walks the columns in table order, so the level tests must match the shape of each table.
    // The start date lands in column 6 for an office, 7 for a department and 11 for a section,
    // which has two more codes than an office and three columns of its own.
    UnitRow u;
    int c = 1;
    u.jigyoshoCd = t.text(c++, r);
    if (level != Level::Jigyosho)
        u.bumonCd = t.text(c++, r);
    if (level == Level::Buka)
        u.bukaCd = t.text(c++, r);
    u.name = t.text(c++, r);
    u.kana = t.text(c++, r);
    u.ryaku = t.text(c++, r);
    u.daihyo = t.text(c++, r);
    if (level == Level::Buka) {
        u.honshaShitenCd = t.text(c++, r);
        u.tel = t.text(c++, r);
        u.tanka = t.integer(c++, r);
    }
    u.start = dateText(t(c++, r));
    u.end = endText(t(c++, r));
    u.valid = dateText(t(c++, r));
    return u;
}

QList<UnitRow> read(const QString &sql, const QVariantList &params, Level level, bool *ok)
{
    ResultTable t;
    // A missing database object counts as -1, like a failed query: ok becomes false and the loop
    // below does not run. A query that finds nothing gives 0 rows with ok true.
    const int n = GobjCADO ? GobjCADO->GfnclngGetData(sql, params, t) : -1;
    if (ok)
        *ok = n >= 0;
    QList<UnitRow> rows;
    for (int r = 0; r < n; ++r)
        rows.append(fromRow(t, r, level));
    return rows;
}

QDate refDay(const QString &refDate) { return Input::parseDate(refDate); }

} // namespace

QList<UnitRow> readJigyosho(bool *ok)
{
    return read(QStringLiteral("select * from 事業所一覧 where 会社コード = ? and 事業所コード <> ''"
                               " order by 事業所コード, 設置開始日"),
                {GstrKaishaCd}, Level::Jigyosho, ok);
}

QList<UnitRow> readBumon(const QString &jigyoshoCd, const QString &refDate, bool *ok)
{
    const QDate d = refDay(refDate);
    // The date test sits on the parent alias j, so past and future versions of a department are
    // listed too. d is bound twice, once for each placeholder that currentOn adds.
    return read(QStringLiteral("select b.* from 部門一覧 b inner join 事業所一覧 j on b.会社コード = j.会社コード"
                               " and b.事業所コード = j.事業所コード"
                               " where b.会社コード = ? and b.事業所コード = ? and b.部門コード <> '' and ")
                    + Soshiki::currentOn(QStringLiteral("j.")) + QStringLiteral(" order by b.部門コード, b.設置開始日"),
                {GstrKaishaCd, jigyoshoCd, d, d}, Level::Bumon, ok);
}

QList<UnitRow> readBuka(const QString &jigyoshoCd, const QString &bumonCd, const QString &refDate, bool *ok)
{
    const QDate d = refDay(refDate);
    return read(QStringLiteral("select k.* from 部課一覧 k inner join 部門一覧 b on k.会社コード = b.会社コード"
                               " and k.事業所コード = b.事業所コード and k.部門コード = b.部門コード"
                               " where k.会社コード = ? and k.事業所コード = ? and k.部門コード = ? and k.部課コード <> ''"
                               " and ")
                    + Soshiki::currentOn(QStringLiteral("b.")) + QStringLiteral(" order by k.部課コード, k.設置開始日"),
                {GstrKaishaCd, jigyoshoCd, bumonCd, d, d}, Level::Buka, ok);
}

bool readUnitOn(Level level, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                const QString &date, UnitRow &out)
{
    static const char *const tables[] = {"事業所一覧", "部門一覧", "部課一覧"};
    // tables is indexed by the enum value and has no entry for this level, so the return must stay
    // ahead of the lookup.
    if (level == Level::HonshaSiten)
        return false;
    const QDate d = refDay(date);
    QString sql = QStringLiteral("select * from ") + QString::fromUtf8(tables[int(level)])
                  + QStringLiteral(" where 会社コード = ? and 事業所コード = ?");
    QVariantList params{GstrKaishaCd, jigyoshoCd};
    if (level != Level::Jigyosho) {
        sql += QStringLiteral(" and 部門コード = ?");
        params << bumonCd;
    }
    if (level == Level::Buka) {
        sql += QStringLiteral(" and 部課コード = ?");
        params << bukaCd;
    }
    sql += QStringLiteral(" and ") + Soshiki::validOn() + QStringLiteral(" order by 設置開始日");
    const QList<UnitRow> found = read(sql, params + QVariantList{d, d}, level, nullptr);
    if (found.isEmpty())
        return false;
    // The rows come in start order, so the last is the latest version when several match. out is
    // left untouched when the function returns false.
    out = found.last();
    return true;
}

bool isCurrent(const UnitRow &row, const QString &refDate)
{
    const QDate d = refDay(refDate);
    const QDate start = Input::parseDate(row.start);
    const QDate end = row.end.isEmpty() ? QDate(4712, 12, 31) : Input::parseDate(row.end);
    // With start 2010/04/01 and end 2010/09/30 the row is current on both of those days and no
    // longer on 2010/10/01.
    return d.isValid() && start.isValid() && start <= d && d <= end;
}

QList<UnitRow> currentRows(const QList<UnitRow> &rows, const QString &refDate)
{
    QList<UnitRow> out;
    for (const UnitRow &r : rows)
        if (isCurrent(r, refDate))
            out.append(r);
    return out;
}

int sortRows(QList<UnitRow> &rows, Level level, int key, bool ascending, int selIdx)
{
    const int last = int(rows.size()) - 1;
    if (last < 1 || selIdx > last)
        return selIdx;
    const QString selected = rows.at(selIdx).code(level);
    const auto keyOf = [&](const UnitRow &r) { return key == 1 ? r.kana : r.code(level); };
    // Equal keys can still change places through a third row: B1, B2, A ascending swaps B1 with A
    // and ends as A, B2, B1.
    for (int i = 0; i < last; ++i)
        for (int j = i + 1; j <= last; ++j) {
            const int c = QString::compare(keyOf(rows.at(i)), keyOf(rows.at(j)), Qt::CaseSensitive);
            if (ascending ? c > 0 : c < 0)
                rows.swapItemsAt(i, j);
        }
    // The selection is found again by its code, since its index may have moved; the first match
    // wins when several versions share the code.
    for (int i = 0; i <= last; ++i)
        if (rows.at(i).code(level) == selected)
            return i;
    return last + 1;
}

} // namespace Organisation
