/*
 * Builds the validity conditions for units and affiliation rows, creates the placeholder children
 * of new units and answers look-ups for the session's company. The condition texts hold question
 * marks in place of dates, so a caller binds the same date twice at the matching place in its
 * parameter list. The look-ups run through the global GobjCADO and GstrKaishaCd, while the
 * placeholder inserts take database and company from the caller so that they join its save. The
 * counts and GfnclngGetShozoku report a failed query as -1; the look-ups of a head-office or
 * branch code return the empty text.
 */
#include "core/soshiki.h"
#include "core/period.h"
#include "core/cado.h"
#include "core/session.h"

namespace Soshiki
{

QString openEnd()
{
    return QStringLiteral("4712/12/31");
}

QString effectiveEnd(const QString &endDate, int shimebi)
{
    const QString t = endDate.trimmed();
    const QStringList p = t.split(u'/');
    // The parts are compared as numbers, so a padded text such as "4712/12/ 31" is also recognised
    // as the open end and comes back in the plain form. Such a text must not reach the
    // closing-date calculation, which is for real end dates.
    const bool open = t.isEmpty() || (p.size() == 3 && QDate(p[0].trimmed().toInt(), p[1].trimmed().toInt(),
                                                             p[2].trimmed().toInt()) == QDate(4712, 12, 31));
    return open ? openEnd() : GfncvarShimeDateFromDate(t, shimebi);
}

QString currentOn(const QString &p)
{
    return p + QStringLiteral("設置開始日 <= ? and ") + p + QStringLiteral("設置終了日 >= ?");
}
QString validOn(const QString &p)
{
    return p + QStringLiteral("設置開始日 <= ? and ") + p + QStringLiteral("設置有効日 >= ?");
}
QString rirekiCurrentOn(const QString &p)
{
    return p + QStringLiteral("履歴開始日 <= ? and ") + p + QStringLiteral("履歴終了日 >= ?");
}
QString rirekiValidOn(const QString &p)
{
    return p + QStringLiteral("履歴開始日 <= ? and ") + p + QStringLiteral("履歴有効日 >= ?");
}

namespace
{

// Takes five parameters: company, office and the three dates. The department's own code is the
// fixed empty text that marks a placeholder.
const QString kBumonCols = QStringLiteral(
    "insert into 部門一覧 (会社コード, 事業所コード, 部門コード, 部門名称, 部門名称ｶﾅ, 部門略称, 代表者, 設置開始日,"
    " 設置終了日, 設置有効日) values (?, ?, '', '', '', '', '', ?, ?, ?)");
// Takes seven parameters: company, office, department, head-office or branch code, then the three
// dates. The branch code stands between the codes and the dates, so the binding order differs from
// the department insert.
const QString kBukaCols = QStringLiteral(
    "insert into 部課一覧 (会社コード, 事業所コード, 部門コード, 部課コード, 部課名称, 部課名称ｶﾅ, 部課略称, 代表者,"
    " 本社支店コード, 電話, 標準単価, 設置開始日, 設置終了日, 設置有効日) values (?, ?, ?, '', '', '', '', '', ?, '', "
    "0, ?, ?, ?)");

} // namespace

bool insertCompanyPlaceholders(CADO &db, const QString &kaishaCd, const QVariant &start, const QVariant &end,
                               const QVariant &valid, const QString &honshaCd)
{
    // Each level inserts its own row and hands on to the next one with an empty code, giving
    // office, department and section. The && stops at the first failure, and rows already inserted
    // are left for the caller's transaction to undo.
    return db.GfncblnExecute(
               QStringLiteral("insert into 事業所一覧 (会社コード, 事業所コード, 事業所名称, 事業所名称ｶﾅ,"
                              " 事業所略称, 代表者, 設置開始日, 設置終了日, 設置有効日)"
                              " values (?, '', '', '', '', '', ?, ?, ?)"),
               {kaishaCd, CADO::dateParam(start), CADO::dateParam(end), CADO::dateParam(valid)}, false) &&
           insertOfficePlaceholders(db, kaishaCd, QString(), start, end, valid, honshaCd);
}

bool insertOfficePlaceholders(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QVariant &start,
                              const QVariant &end, const QVariant &valid, const QString &honshaCd)
{
    // The empty QString is the code of the department placeholder just inserted, so the section
    // placeholder hangs below it.
    return db.GfncblnExecute(kBumonCols, {kaishaCd, jigyoshoCd, CADO::dateParam(start), CADO::dateParam(end), CADO::dateParam(valid)}, false) &&
           insertDepartmentPlaceholder(db, kaishaCd, jigyoshoCd, QString(), start, end, valid, honshaCd);
}

bool insertDepartmentPlaceholder(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QString &bumonCd,
                                 const QVariant &start, const QVariant &end, const QVariant &valid,
                                 const QString &honshaCd)
{
    return db.GfncblnExecute(kBukaCols, {kaishaCd, jigyoshoCd, bumonCd, honshaCd, CADO::dateParam(start), CADO::dateParam(end),
                                          CADO::dateParam(valid)}, false);
}

} // namespace Soshiki

using Soshiki::currentOn;
using Soshiki::rirekiCurrentOn;
using Soshiki::rirekiValidOn;
using Soshiki::validOn;

namespace
{

int count(const QString &sql, const QVariantList &params)
{
    if (!GobjCADO)
        return -1;
    ResultTable t;
    // count(*) yields a row even when nothing matches, so 0 means "none" and -1 means the count
    // could not be taken.
    if (GobjCADO->GfnclngGetData(sql, params, t) < 0)
        return -1;
    return t.integer(0, 0);
}

} // namespace

int GfnclngCountJigyosho(const QVariant &date)
{
    return count(QStringLiteral("select count(*) from 事業所一覧 where 会社コード = ? and 事業所コード <> '' and ") +
                     validOn(),
                 {GstrKaishaCd, CADO::dateParam(date), CADO::dateParam(date)});
}

int GfnclngCountBumon(const QVariant &date, const QString &jigyoshoCd)
{
    return count(
        QStringLiteral("select count(*) from 部門一覧 where 会社コード = ? and 事業所コード = ? and 部門コード <> ''"
                       " and ") +
            validOn(),
        {GstrKaishaCd, jigyoshoCd, CADO::dateParam(date), CADO::dateParam(date)});
}

int GfnclngCountBuka(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd)
{
    // Sections are tested against their real end, not the closing date. With an end of 2010/04/10
    // and a valid-to date of 2010/04/20, a department still counts on 2010/04/15 but a section
    // does not.
    return count(
        QStringLiteral("select count(*) from 部課一覧 where 会社コード = ? and 事業所コード = ? and 部門コード = ?"
                       " and 部課コード <> '' and ") +
            currentOn(),
        {GstrKaishaCd, jigyoshoCd, bumonCd, CADO::dateParam(date), CADO::dateParam(date)});
}

int GfnclngCountShain(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    QString sql =
        QStringLiteral("select count(*) from 社員一覧 inner join 所属履歴 on 社員一覧.会社コード = 所属履歴.会社コード"
                       " and 社員一覧.社員番号 = 所属履歴.社員番号 where 所属履歴.会社コード = ? and ") +
        rirekiCurrentOn(QStringLiteral("所属履歴."));
    // Company and dates come first because their question marks precede the unit conditions, which
    // unitFilter appends to text and parameters together.
    QVariantList params{GstrKaishaCd, CADO::dateParam(date), CADO::dateParam(date)};
    Soshiki::unitFilter(sql, params, jigyoshoCd, bumonCd, bukaCd);
    return count(sql, params);
}

QString GfncstrGetHonshaShitenCd(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                                 const QVariant &date)
{
    if (!GobjCADO)
        return {};
    ResultTable t;
    // An empty section code skips this query. No matching section and a failed query both fall
    // through to the company-wide look-up below.
    if (!bukaCd.isEmpty() &&
        GobjCADO->GfnclngGetData(
            QStringLiteral("select 本社支店コード from 部課一覧 where 会社コード = ? and 部課コード <> ''"
                           " and 事業所コード = ? and 部門コード = ? and 部課コード = ? and ") +
                currentOn() + QStringLiteral(" order by 本社支店コード"),
            {GstrKaishaCd, jigyoshoCd, bumonCd, bukaCd, CADO::dateParam(date), CADO::dateParam(date)}, t) > 0)
        return t.text(0, 0);
    // Sorting by code makes row 0 the lowest code among the branches current on the date.
    if (GobjCADO->GfnclngGetData(QStringLiteral("select 本社支店コード from 本社支店一覧 where 会社コード = ? and ") +
                                     currentOn() + QStringLiteral(" order by 本社支店コード"),
                                 {GstrKaishaCd, CADO::dateParam(date), CADO::dateParam(date)}, t) > 0)
        return t.text(0, 0);
    return {};
}

QString GfncstrGetHonshaCd()
{
    if (!GobjCADO)
        return {};
    ResultTable t;
    if (GobjCADO->GfnclngGetData(QStringLiteral("select min(本社支店コード) from 本社支店一覧 where 会社コード = ?"),
                                 {GstrKaishaCd}, t) > 0)
        return t.text(0, 0);
    return {};
}

int GfnclngGetShozoku(const QVariant &shainBng, const QVariant &date, QString &jigyoshoCd, QString &bumonCd,
                      QString &bukaCd)
{
    if (!GobjCADO)
        return -1;
    ResultTable t;
    // Two rows can cover one date, because a closed row stays valid up to its closing date. If one
    // row ends on 2010/04/10 with a valid-to date of 2010/04/20 and the next starts on 2010/04/11,
    // both match 2010/04/15; the sort puts the earlier one first, and that one fills the
    // variables.
    const int n =
        GobjCADO->GfnclngGetData(QStringLiteral("select * from 所属履歴 where 会社コード = ? and 社員番号 = ? and ") +
                                     rirekiValidOn() + QStringLiteral(" order by 履歴開始日"),
                                 {GstrKaishaCd, shainBng.toString(), CADO::dateParam(date), CADO::dateParam(date)}, t);
    if (n > 0) {
        // Columns 2, 3 and 4 are positions in "select *", so these reads depend on the column
        // order of 所属履歴. A variable that is empty on entry is skipped, which lets a caller ask for
        // some of the codes only.
        if (!jigyoshoCd.isEmpty())
            jigyoshoCd = t.text(2, 0);
        if (!bumonCd.isEmpty())
            bumonCd = t.text(3, 0);
        if (!bukaCd.isEmpty())
            bukaCd = t.text(4, 0);
    }
    return n;
}

static QDate parseDateText(const QString &text)
{
    const QStringList p = text.split(u'/');
    // A text without exactly two slashes gives a null date, and so do parts that form no real
    // calendar date.
    if (p.size() != 3)
        return {};
    return QDate(p[0].trimmed().toInt(), p[1].trimmed().toInt(), p[2].trimmed().toInt());
}

bool GfnclngGetShozokuShain(const QString &newStart, const QString &newEnd, bool &startFailed, const QVariant &refDate,
                            const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                            const QString &honshaShitenCd, bool *queryFailed)
{
    startFailed = false;
    if (queryFailed)
        *queryFailed = false;
    if (!GobjCADO)
        return false;
    QString sql =
        QStringLiteral("select 所属履歴.履歴開始日, 所属履歴.履歴終了日 from 所属履歴 inner join 社員一覧"
                       " on 所属履歴.会社コード = 社員一覧.会社コード and 所属履歴.社員番号 = 社員一覧.社員番号"
                       " where 所属履歴.会社コード = ? and ") +
        rirekiCurrentOn(QStringLiteral("所属履歴."));
    QVariantList params{GstrKaishaCd, CADO::dateParam(refDate), CADO::dateParam(refDate)};
    // A head-office or branch code replaces the unit conditions altogether; office, department and
    // section are then ignored.
    if (!honshaShitenCd.isEmpty()) {
        sql += QStringLiteral(" and 所属履歴.本社支店コード = ?");
        params << honshaShitenCd;
    } else {
        Soshiki::unitFilter(sql, params, jigyoshoCd, bumonCd, bukaCd);
    }
    sql += QStringLiteral(" order by 所属履歴.社員番号");
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(sql, params, t);
    if (n < 0) {
        if (queryFailed)
            *queryFailed = true;
        return false; // unchecked is not fitting: the save is refused
    }
    // Compared as dates, so a blank-padded text ("2010/ 4/ 1") compares like "2010/04/01".
    const QDate start = parseDateText(newStart);
    const QDate end = parseDateText(newEnd);
    const QDate open(4712, 12, 31);
    for (int r = 0; r < n; ++r) {
        // The start is checked before the end within each row, and the first row that does not fit
        // decides the answer. Rows come in employee number order, so startFailed tells about that
        // row and not about the later ones.
        if (t(0, r).toDate() < start) {
            startFailed = true;
            return false;
        }
        const QDate rowEnd = t(1, r).toDate();
        // A row with the open end does not block a new end date. For newEnd 2010/03/31, a row
        // ending 2010/04/30 is refused while one ending 4712/12/31 passes.
        if (!newEnd.trimmed().isEmpty() && rowEnd != open && end < rowEnd)
            return false;
    }
    return true;
}

void GsubCloseShozokuRireki(const QString &shainBng, const QString &endDate, int shimebi)
{
    // The valid-to date is worked out first, and an empty result leaves the history untouched, so
    // the two end columns are written together or not at all.
    const QString valid = GfncvarShimeDateFromDate(endDate, shimebi);
    if (!GobjCADO || valid.isEmpty())
        return;
    // The latest row is the one with the greatest start date, whether or not it covers endDate.
    // Company and employee are bound twice, once for the update and once for the subquery.
    GobjCADO->GfncblnExecute(
        QStringLiteral("update 所属履歴 set 履歴終了日 = ?, 履歴有効日 = ? where 会社コード = ? and 社員番号 = ?"
                       " and 履歴開始日 = (select max(履歴開始日) from 所属履歴 where 会社コード = ?"
                       " and 社員番号 = ?)"),
        {CADO::dateParam(endDate), CADO::dateParam(valid), GstrKaishaCd, shainBng, GstrKaishaCd, shainBng}, false);
}

QString GfncstrGetCode(const QString &item)
{
    // Only the full-width colon separates code and name. "001：A" gives "001", while a text with an
    // ASCII colon comes back whole.
    const int p = item.indexOf(QStringLiteral("："));
    return p < 0 ? item : item.left(p);
}
