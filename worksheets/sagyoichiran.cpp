/*
 * Reads a company's jobs for a range of fiscal halves, sets the booked work against their plan,
 * and sorts, formats and deletes them. read() fills the plan columns, addActuals() adds minutes
 * and amounts from the work sheets, and computeTotals() derives differences and totals, so they
 * run in that order before cells() or a sort on a total makes sense. addActuals() adds to what is
 * there and needs freshly read jobs, while computeTotals() starts from zero and can be repeated.
 * readStored() refreshes one job without disturbing its computed figures. The job list is passed
 * in by the caller; only deleteJob() takes its connection and company from the session globals.
 */
#include "worksheets/sagyoichiran.h"
#include "core/cado.h"
#include "core/deletion.h"
#include "core/input.h"
#include "core/listsort.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <QDate>
#include <QHash>
#include <cmath>

namespace SagyoIchiran {

namespace {

const QString kDeleteRefused = QStringLiteral("データ削除不可");

QString dateText(const QVariant &v)
{
    // The driver may hand over a date type or a text; both end up as a QDate.
    const QDate d = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ? v.toDate()
                                                                                          : Input::parseDate(v.toString());
    // 4712/12/31 stands for an open end and is shown as empty, like a value that is no date.
    if (!d.isValid() || d == QDate(4712, 12, 31))
        return {};
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

QString unitKey(const QString &nendoKi, const QString &j, const QString &b, const QString &k)
{
    // The separator keeps neighbouring codes apart: "1" with "23" and "12" with "3" would
    // otherwise give the same key.
    return nendoKi + QChar(1) + j + QChar(1) + b + QChar(1) + k;
}

// A row of 作業一覧.*, from its first column; the short names are the caller's.
GtypSagyoRec jobOf(const ResultTable &t, int r)
{
    // Columns are read by position, so this depends on the column order of 作業一覧: positions 1 to 16
    // hold the single values, 17 to 22 the planned minutes and 23 to 28 the budget of the six
    // months.
    GtypSagyoRec j;
    const QString ki = t.text(1, r);
    // "20100" splits into 年度 "2010" and 期 "0"; nendoKi() joins them again for queries and keys.
    j.年度 = ki.left(4);
    j.期 = ki.mid(4);
    j.事業所コード = t.text(2, r);
    j.部門コード = t.text(3, r);
    j.部課コード = t.text(4, r);
    j.作業番号 = t.text(5, r);
    j.作業名称 = t.text(6, r);
    j.作業名称ｶﾅ = t.text(7, r);
    j.作業責任者 = t.text(8, r);
    j.顧客コード = t.text(9, r);
    j.受注金額 = t(10, r).toDouble();
    j.当期予定人月 = t(11, r).toFloat();
    j.当期予定時間 = t(12, r).toFloat();
    j.工数表示区分 = t.integer(13, r);
    j.作業開始日 = dateText(t(14, r));
    j.完了予定日 = dateText(t(15, r));
    j.作業完了日 = dateText(t(16, r));
    for (int m = 0; m < 6; ++m) {
        j.予定時間[size_t(m)] = t(17 + m, r).toLongLong();
        j.予算金額[size_t(m)] = t(23 + m, r).toDouble();
    }
    return j;
}

} // namespace

QString noJobName() { return QStringLiteral("作業番号無し") + QStringLiteral("／") + QStringLiteral("有休・半有休"); }
QString leaveNumber() { return QStringLiteral("有休・半有休"); }
QString editorScreen() { return QStringLiteral("作業情報"); }
QString lockKey(const GtypSagyoRec &job) { return job.年度 + job.期 + job.作業番号; }
QString rowKey(const GtypSagyoRec &job)
{
    // The unit is needed because the no-job rows of one half all have an empty number and so share
    // one lockKey().
    return lockKey(job) + QChar(1) + job.事業所コード + QChar(1) + job.部門コード + QChar(1) + job.部課コード;
}

QStringList halves(const QString &from, const QString &to)
{
    QStringList out;
    // The loop compares texts, which matches time order only when both ends have the same width:
    // four digits of year and one of half.
    if (from.size() != 5 || to.size() != 5)
        return out;
    for (QString h = from; h <= to;) {
        out << h;
        const int year = h.left(4).toInt();
        // A first half steps to the second of its year, anything else to the first of the next:
        // "20101" to "20111" gives "20101", "20110", "20111".
        h = h.endsWith(u'0') ? QString::number(year) + u'1' : QString::number(year + 1) + u'0';
    }
    return out;
}

QList<GtypSagyoRec> read(CADO &db, const QString &kaishaCd, const QString &nendoKiFrom, const QString &nendoKiTo,
                         const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd, int shimebi, bool *ok)
{
    if (ok)
        *ok = true;
    QList<GtypSagyoRec> jobs;
    // One date serves the whole range: unit names are those valid at the end of the last half,
    // also for jobs of earlier halves.
    const QVariant d = CADO::dateParam(GfncvarShimeDateFromYM(GfncstrGetKiEnd(nendoKiTo), shimebi));
    // Outer joins keep a job whose unit has no entry valid on that date; its short name is then
    // empty.
    QString sql = QStringLiteral(
        "select 作業一覧.*, 事業所一覧.事業所略称, 部門一覧.部門略称, 部課一覧.部課略称 from 作業一覧"
        " left outer join 事業所一覧 on 事業所一覧.会社コード = 作業一覧.会社コード"
        " and 事業所一覧.事業所コード = 作業一覧.事業所コード and ")
                  + Soshiki::currentOn(QStringLiteral("事業所一覧."))
                  + QStringLiteral(" left outer join 部門一覧 on 部門一覧.会社コード = 作業一覧.会社コード"
                                   " and 部門一覧.事業所コード = 作業一覧.事業所コード and 部門一覧.部門コード = 作業一覧.部門コード and ")
                  + Soshiki::currentOn(QStringLiteral("部門一覧."))
                  + QStringLiteral(" left outer join 部課一覧 on 部課一覧.会社コード = 作業一覧.会社コード"
                                   " and 部課一覧.事業所コード = 作業一覧.事業所コード and 部課一覧.部門コード = 作業一覧.部門コード"
                                   " and 部課一覧.部課コード = 作業一覧.部課コード and ")
                  + Soshiki::currentOn(QStringLiteral("部課一覧."))
                  + QStringLiteral(" where 作業一覧.会社コード = ?");
    // Parameters bind by position. The three joins come first in the text and take the date twice
    // each, hence six dates before the company code.
    QVariantList params{d, d, d, d, d, d, kaishaCd};
    // A department is looked at only with an office, and a section only with a department, since
    // the lower codes are applied within their parents.
    if (!jigyoshoCd.isEmpty()) {
        sql += QStringLiteral(" and 作業一覧.事業所コード = ?");
        params << jigyoshoCd;
        if (!bumonCd.isEmpty()) {
            sql += QStringLiteral(" and 作業一覧.部門コード = ?");
            params << bumonCd;
            if (!bukaCd.isEmpty()) {
                sql += QStringLiteral(" and 作業一覧.部課コード = ?");
                params << bukaCd;
            }
        }
    }
    sql += QStringLiteral(" and 作業一覧.年度期 >= ? and 作業一覧.年度期 <= ? order by 作業一覧.年度期,"
                          " 作業一覧.事業所コード, 作業一覧.部門コード, 作業一覧.部課コード, 作業一覧.作業番号");
    params << nendoKiFrom << nendoKiTo;
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    // The list is empty here as well, so a caller that passes no ok cannot tell a failure from a
    // range without jobs.
    if (n < 0) {
        if (ok)
            *ok = false;
        return jobs;
    }
    jobs.reserve(n);
    for (int r = 0; r < n; ++r) {
        GtypSagyoRec j = jobOf(t, r);
        // The short names follow the 29 columns of 作業一覧 (0 to 28). A column added to that table
        // moves these three positions.
        j.事業所略称 = t.text(29, r);
        j.部門略称 = t.text(30, r);
        j.部課略称 = t.text(31, r);
        jobs.append(std::move(j));
    }
    return jobs;
}

Stored readStored(CADO &db, const QString &kaishaCd, GtypSagyoRec &job)
{
    ResultTable t;
    // The full key with the unit is used, so a job moved to another unit or renumbered in the
    // meantime is reported as Gone.
    const int n = db.GfnclngGetData(QStringLiteral("select * from 作業一覧 where 会社コード = ? and 年度期 = ? and 事業所コード = ?"
                                                   " and 部門コード = ? and 部課コード = ? and 作業番号 = ?"),
                                    {kaishaCd, job.nendoKi(), job.事業所コード, job.部門コード, job.部課コード, job.作業番号}, t);
    if (n < 0)
        return Stored::Failed;
    if (n == 0)
        return Stored::Gone;
    GtypSagyoRec now = jobOf(t, 0);
    // The fields that do not come from the row are copied over, so the comparison below sees only
    // stored columns. A new computed member of GtypSagyoRec must be copied here too, or an
    // unchanged row would be reported as Changed.
    now.事業所略称 = job.事業所略称;
    now.部門略称 = job.部門略称;
    now.部課略称 = job.部課略称;
    now.実績時間 = job.実績時間;
    now.実績金額 = job.実績金額;
    now.工数差 = job.工数差;
    now.利益 = job.利益;
    now.予定時間合計 = job.予定時間合計;
    now.実績時間合計 = job.実績時間合計;
    now.工数差合計 = job.工数差合計;
    now.予算金額合計 = job.予算金額合計;
    now.実績金額合計 = job.実績金額合計;
    now.利益合計 = job.利益合計;
    if (now == job)
        return Stored::Same;
    // Only this path writes to job; after Same, Gone or Failed it is as the caller passed it.
    job = std::move(now);
    return Stored::Changed;
}

void addActuals(CADO &db, const QString &kaishaCd, QList<GtypSagyoRec> &jobs, const QString &nendoKiFrom,
                const QString &nendoKiTo, int shimebi)
{
    // The first listed job of each half and number, and of each half and unit for the no-job rows.
    QHash<QString, int> byNumber, byUnit;
    // Runs backwards because insert() replaces an earlier entry: if jobs 3 and 7 share a key, 7
    // goes in first and 3 overwrites it, leaving the first listed one.
    for (int i = int(jobs.size()) - 1; i >= 0; --i) {
        const GtypSagyoRec &j = jobs.at(i);
        if (j.isNoJob())
            byUnit.insert(unitKey(j.nendoKi(), j.事業所コード, j.部門コード, j.部課コード), i);
        else
            byNumber.insert(j.nendoKi() + QChar(1) + j.作業番号, i);
    }
    if (jobs.isEmpty())
        return;
    // Summed per month, unit and number by the database: the half's months of every employee come
    // back as a few totals. The unit is the employee's on each month's closing date; without one
    // his rows drop out of the join. One statement a half, led by the affiliations: each employee's
    // six months are seeks on the rows' own key, where a statement a month looked the affiliation
    // up again for every month row.
    ResultTable t;
    for (const QString &half : halves(nendoKiFrom, nendoKiTo)) {
        QStringList months;
        GsubGetNendoNengetsu(half, months);
        // The month arrays have six places, and the position in this list is the index into them.
        months = months.mid(0, 6);
        if (months.isEmpty())
            continue;
        QStringList current;
        // The order must follow the question marks in the statement: company, half, the months of
        // the in list, then month and closing date twice for each or-term. Six months make 2 + 6 +
        // 18 = 26 values.
        QVariantList params{kaishaCd, half};
        for (const QString &month : months)
            params << month;
        for (const QString &month : months) {
            const QVariant c = CADO::dateParam(GfncvarShimeDateFromYM(month, shimebi));
            // Each month is paired with its own closing date. For an employee who changes unit
            // after the third month, the first three months are summed under the old unit and the
            // rest under the new one.
            current << QStringLiteral("作業表月度別.年月度 = ? and ") + Soshiki::rirekiCurrentOn(QStringLiteral("所属履歴."));
            params << month << c << c;
        }
        const QString sql =
            QStringLiteral("select 作業表月度別.年月度, 所属履歴.事業所コード, 所属履歴.部門コード, 所属履歴.部課コード,"
                           " 作業表月度別.作業番号, sum(作業表月度別.実績時間合計), sum(作業表月度別.実績金額合計)"
                           " from 所属履歴 cross join 作業表月度別 where 所属履歴.会社コード = ?"
                           " and 作業表月度別.会社コード = 所属履歴.会社コード and 作業表月度別.社員番号 = 所属履歴.社員番号"
                           " and 作業表月度別.年度期 = ? and 作業表月度別.年月度 in (")
            + QStringList(months.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(") and (")
            + current.join(QStringLiteral(" or ")) + QStringLiteral(") group by 作業表月度別.年月度, 所属履歴.事業所コード,"
                                                                     " 所属履歴.部門コード, 所属履歴.部課コード, 作業表月度別.作業番号");
        const int n = db.GfnclngGetData(sql, params, t);
        for (int r = 0; r < n; ++r) {
            const int m = int(months.indexOf(t.text(0, r)));
            QString booked = t.text(4, r);
            // Leave is booked under a text in place of a number; clearing it sends the row to the
            // unit's no-job row, together with the rows without a job.
            if (booked == leaveNumber())
                booked.clear();
            // For a booked number the employee's unit plays no part: the minutes go to the listed
            // job of that number even when another unit worked on it.
            const int i = booked.isEmpty() ? byUnit.value(unitKey(half, t.text(1, r), t.text(2, r), t.text(3, r)), -1)
                                           : byNumber.value(half + QChar(1) + booked, -1);
            if (m < 0 || i < 0)
                continue; // a job not listed
            GtypSagyoRec &j = jobs[i];
            // Added, not assigned, because several result rows can meet in one cell: one job
            // booked by two units, or leave and no-job rows of one unit.
            j.実績時間[size_t(m)] += t(5, r).toLongLong();
            j.実績金額[size_t(m)] += t(6, r).toDouble();
        }
    }
}

Totals computeTotals(QList<GtypSagyoRec> &jobs)
{
    Totals s;
    // Amounts are summed apart from the minutes because they are rounded after every job, not once
    // at the end. Two jobs of 0.5 give 0, since 0.5 goes to 0 both times, while 1 and then 0.5
    // give 2.
    double yosan = 0, jssk = 0, rieki = 0;
    for (GtypSagyoRec &j : jobs) {
        // Cleared first, so a second run over the same jobs gives the same totals.
        j.予定時間合計 = j.実績時間合計 = j.工数差合計 = 0;
        j.予算金額合計 = j.実績金額合計 = j.利益合計 = 0;
        for (size_t m = 0; m < 6; ++m) {
            // Positive means less was booked than planned; the amounts below follow the same
            // direction.
            j.工数差[m] = j.予定時間[m] - j.実績時間[m];
            j.利益[m] = j.予算金額[m] - j.実績金額[m];
            j.予定時間合計 += j.予定時間[m];
            j.実績時間合計 += j.実績時間[m];
            j.工数差合計 += j.工数差[m];
            j.予算金額合計 += j.予算金額[m];
            j.実績金額合計 += j.実績金額[m];
            j.利益合計 += j.利益[m];
        }
        s.yoteiTime += j.予定時間合計;
        s.jsskTime += j.実績時間合計;
        s.kousuuSa += j.工数差合計;
        // Each step is taken to a whole amount, halves to the even one, as the list has always shown.
        yosan = std::nearbyint(yosan + j.予算金額合計);
        jssk = std::nearbyint(jssk + j.実績金額合計);
        rieki = std::nearbyint(rieki + j.利益合計);
    }
    // The sums are already whole, so the conversion cuts off no fraction.
    s.yosanKng = qint64(yosan);
    s.jsskKng = qint64(jssk);
    s.rieki = qint64(rieki);
    return s;
}

QStringList keyTexts()
{
    // The position of each text is its value in enum Key; a key inserted in one place must be
    // inserted in the other.
    return {QStringLiteral("年度期"),       QStringLiteral("所属"),         QStringLiteral("作業番号"),
            QStringLiteral("予定時間合計"), QStringLiteral("実績時間合計"), QStringLiteral("工数差合計"),
            QStringLiteral("予算金額合計"), QStringLiteral("実績金額合計"), QStringLiteral("利益合計")};
}

namespace {

ListSort::Values values(const QList<GtypSagyoRec> &jobs, int key)
{
    ListSort::Values v;
    switch (key) {
    case NendoKi:
    case Shozoku:
    case SagyoBng:
        // The unit key joins the three codes without a separator, so it sorts office by office,
        // then department, then section, as long as the codes of a level have the same length.
        v.type = ListSort::Type::Text;
        for (const GtypSagyoRec &j : jobs)
            v.texts << (key == NendoKi   ? j.nendoKi()
                        : key == Shozoku ? j.事業所コード + j.部門コード + j.部課コード
                                         : j.作業番号);
        return v;
    case YoteiTime:
    case JsskTime:
    case KousuuSa:
        v.type = ListSort::Type::Number;
        for (const GtypSagyoRec &j : jobs)
            v.numbers << double(key == YoteiTime ? j.予定時間合計 : key == JsskTime ? j.実績時間合計 : j.工数差合計);
        return v;
    case YosanKng:
    case JsskKng:
    case Rieki:
        v.type = ListSort::Type::Amount;
        for (const GtypSagyoRec &j : jobs)
            v.numbers << (key == YosanKng ? j.予算金額合計 : key == JsskKng ? j.実績金額合計 : j.利益合計);
        return v;
    default:
        // Any other key holds every job equal.
        v.type = ListSort::Type::Number;
        // One value per job is still needed, because positions in this list stand for positions in
        // jobs.
        v.numbers.fill(0, jobs.size());
        return v;
    }
}

} // namespace

int compare(const GtypSagyoRec &a, const GtypSagyoRec &b, int key, int direction)
{
    // Both jobs are copied into a list of two and compared ascending; any direction other than 0
    // then turns the sign. sort() extracts the values once for the whole list instead of calling
    // this for each pair.
    const int c = ListSort::compare(values({a, b}, key), 0, 1);
    return direction != 0 ? -c : c;
}

int sort(QList<GtypSagyoRec> &jobs, const SortChoice &c, int selected)
{
    const int n = int(jobs.size());
    // Without a complete choice the order stays, so the selection stays too; an index past the end
    // comes back as jobs.size().
    if (c.key1 < 0 || c.direction1 < 0 || c.key2 < 0 || c.direction2 < 0 || n == 0)
        return std::clamp(selected, 0, n);
    const bool newRow = selected < 0 || selected >= n;
    // Half and number are noted before the jobs are moved, because the index means nothing in the
    // new order.
    const QString ki = newRow ? QString() : jobs.at(selected).nendoKi();
    const QString bng = newRow ? QString() : jobs.at(selected).作業番号;
    const QList<int> order = ListSort::order({{values(jobs, c.key1), c.direction1}, {values(jobs, c.key2), c.direction2}});
    QList<GtypSagyoRec> sorted;
    sorted.reserve(n);
    // Each position occurs once in order, so no job is read again after it has been moved out.
    for (int i : order)
        sorted.append(std::move(jobs[i]));
    jobs = std::move(sorted);
    if (newRow)
        return n;
    // The unit is not compared, so for a no-job row the result is the first no-job row of that
    // half.
    for (int i = 0; i < n; ++i)
        if (jobs.at(i).nendoKi() == ki && jobs.at(i).作業番号 == bng)
            return i;
    return n;
}

QStringList cells(const GtypSagyoRec &r)
{
    const auto unit = [](const QString &code, const QString &name) {
        // An empty code gives an empty cell instead of a lone "：", as for a job that is not
        // assigned down to a section.
        return code.isEmpty() ? QString() : code + QStringLiteral("：") + name;
    };
    const auto hours = [](qint64 m) { return GfncstrMinToHour(m, false); };
    const auto money = [](double v) { return Input::formatNumber(v, QStringLiteral("#,##0")); };
    // Cell order is the grid's column order. 期 "0" reads 上期 and any other value 下期.
    return {r.年度,
            r.期 == QStringLiteral("0") ? QStringLiteral("上期") : QStringLiteral("下期"),
            unit(r.事業所コード, r.事業所略称),
            unit(r.部門コード, r.部門略称),
            unit(r.部課コード, r.部課略称),
            r.作業番号,
            r.作業名称,
            hours(r.予定時間合計),
            hours(r.実績時間合計),
            hours(r.工数差合計),
            money(r.予算金額合計),
            money(r.実績金額合計),
            money(r.利益合計)};
}

int bookings(CADO &db, const QString &kaishaCd, const QString &nendoKi, const QString &sagyoBng)
{
    ResultTable t;
    // The month rows first: every booked day has its month row, and a job's month rows are few.
    // A count reads the index on (会社コード, 年度期, 作業番号); a "limit 1" would let the server
    // choose to scan the whole table for a number it expects everywhere.
    for (const char *table : {"作業表月度別", "作業表日別"}) {
        // The table name cannot be a bound parameter, so it is joined in from the fixed list
        // above; the three search values are bound.
        const int n = db.GfnclngGetData(QStringLiteral("select count(*) from ") + QString::fromUtf8(table)
                                            + QStringLiteral(" where 会社コード = ? and 年度期 = ? and 作業番号 = ?"),
                                        {kaishaCd, nendoKi, sagyoBng}, t);
        // Stops at the first failure, since a zero from the other table would not prove that there
        // are no bookings.
        if (n < 0)
            return -1;
        // The result is a yes or no: 1 stands for any number of rows, and the second table is then
        // not asked.
        if (t.integer(0, 0) > 0)
            return 1;
    }
    return 0;
}

bool deleteJob(const GtypSagyoRec &job)
{
    // Without a connection nothing is asked or deleted.
    if (!GobjCADO)
        return false;
    Deletion d;
    d.right = GfncblnKoushinKengen(job.事業所コード, job.部門コード, job.部課コード, QString());
    d.screen = editorScreen();
    d.key = lockKey(job);
    // The functions set here hold job by reference; that works because deleteGuarded() is called
    // before this method returns.
    d.refusedBefore = [&job] {
        if (!job.isNoJob())
            return false;
        MsgBox::warn(job.作業名称 + QStringLiteral("を削除するとはできません。"), kDeleteRefused);
        return true;
    };
    d.question = QStringLiteral("「") + job.作業番号 + QStringLiteral("：") + job.作業名称
                 + QStringLiteral("」のデータを削除します。よろしいですか？");
    // The list's actuals leave out employees without an affiliation on a month's closing date:
    // any stored booking of the half and number keeps the job.
    d.refusedAfter = [&job] {
        // Minutes already in the list settle the matter without a query. With less than one minute
        // there, the stored rows are counted.
        const int n = job.実績時間合計 >= 1 ? 1 : bookings(*GobjCADO, GstrKaishaCd, job.nendoKi(), job.作業番号);
        if (n > 0)
            MsgBox::warn(QStringLiteral("作業実績時間＞０の作業を削除するとはできません。"), kDeleteRefused);
        // A failed count (-1) refuses as well, so a job is not deleted on an unanswered question;
        // the message above appears only for bookings actually found.
        return n != 0;
    };
    d.remove = [&job] {
        // The unit is part of the condition, so a row with the same half and number in another
        // unit stays.
        return GobjCADO->GfncblnExecute(QStringLiteral("delete from 作業一覧 where 会社コード = ? and 年度期 = ?"
                                                       " and 事業所コード = ? and 部門コード = ? and 部課コード = ? and 作業番号 = ?"),
                                        {GstrKaishaCd, job.nendoKi(), job.事業所コード, job.部門コード, job.部課コード,
                                         job.作業番号},
                                        false);
    };
    return deleteGuarded(d);
}

} // namespace SagyoIchiran
