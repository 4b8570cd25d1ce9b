/*
 * Turns a month of stored work-sheet rows into the lines of a list and its workbook. load()
 * queries and merges the rows into Records, refill() builds the job filter from their job texts,
 * and shown() copies the ticked lines and sums them. sort() reorders a list of Records in place,
 * and report() turns a Shown into text rows for writeWorkbook(). Nothing is kept here between
 * calls; the view scope and the user's own unit and number come from the session globals.
 */
#include "worksheets/sagyohyolist.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/listsort.h"
#include "core/membership.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/reportcells.h"

namespace SagyohyoList {

// The number has no field of its own: it is taken back out of shain, so load() must keep composing
// that text with the code in front.
QString Record::shainBng() const { return GfncstrGetCode(shain); }

// The limits nest: scope 3 fixes the office, 2 also the department, 1 or less also the section.
// With scope 2 the caller's section stays, and above 3 nothing is overwritten.
void limitToScope(QString &jigyoshoCd, QString &bumonCd, QString &bukaCd)
{
    if (GintKojinSansho <= 3)
        jigyoshoCd = GstrJigyoshoCd;
    if (GintKojinSansho <= 2)
        bumonCd = GstrBumonCd;
    if (GintKojinSansho <= 1)
        bukaCd = GstrBukaCd;
}

bool mayOpen(const Record &r) { return GintKojinSansho > 0 || r.shainBng() == GstrShainBng; }

QList<Record> load(CADO &db, const QString &nengetsudo, const QString &simeDate, const QString &jigyoshoCd,
                   const QString &bumonCd, const QString &bukaCd, bool *ok)
{
    // Set to false first, so the failure returns below need not touch it.
    if (ok)
        *ok = false;
    // A left join keeps rows without a job. The test for an empty j.作業番号 stops such a row from
    // matching the no-job rows that units have in 作業一覧, which would repeat its minutes once per
    // match. The column positions read below follow this select list.
    QString sql = QStringLiteral(
        "select s.社員番号, s.名字, s.名前, s.名字ｶﾅ, s.名前ｶﾅ, s.締日, g.作業番号, j.作業名称, j.作業名称ｶﾅ, g.工程コード,"
        " g.実績時間合計, g.実績金額合計, g.未承認日数, g.作業IDX"
        " from 作業表月度別 g left join 作業一覧 j on j.会社コード = g.会社コード and j.年度期 = g.年度期"
        " and j.作業番号 = g.作業番号 and j.作業番号 <> ''"
        " inner join 社員一覧 s on s.会社コード = g.会社コード and s.社員番号 = g.社員番号"
        " where g.会社コード = ? and g.年月度 = ?");
    QVariantList params{GstrKaishaCd, nengetsudo};
    Soshiki::Membership m;
    m.date = simeDate;
    m.jigyoshoCd = jigyoshoCd;
    // A department counts only under an office and a section only under a department; a code
    // without its parent is dropped.
    m.bumonCd = jigyoshoCd.isEmpty() ? QString() : bumonCd;
    m.bukaCd = m.bumonCd.isEmpty() ? QString() : bukaCd;
    m.leave = Soshiki::Membership::Leave::None;
    // No scope to search is an empty result, not a failure.
    if (!Soshiki::scopeBound(m, GintKojinSansho)) {
        if (ok)
            *ok = true;
        return {};
    }
    if (!Soshiki::memberFilter(sql, params, m, QStringLiteral("g.社員番号")))
        return {};
    // Rows that belong together must arrive next to each other, because the loop compares a row
    // only with the line opened last.
    sql += QStringLiteral(" order by g.作業番号, g.工程コード, s.社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return {};
    QList<Record> out;
    QString curShain, curJob, curKoutei;
    for (int r = 0; r < n; ++r) {
        const QString shain = t.text(0, r), job = t.text(6, r), koutei = t.text(9, r);
        const qint64 minutes = t(10, r).toLongLong();
        // The first row opens a line even without minutes, so out.last() below exists. Rows of
        // 120, 0 and 60 minutes with three different keys give two lines: the second row adds its
        // amount to the first line and leaves the current key as it was.
        if (out.isEmpty() || ((shain != curShain || job != curJob || koutei != curKoutei) && minutes > 0)) {
            Record rec;
            rec.shain = shain + QStringLiteral("：") + t.text(1, r) + QStringLiteral("　") + t.text(2, r);
            rec.shainKana = t.text(3, r) + QStringLiteral("　") + t.text(4, r);
            rec.simeDay = t.integer(5, r);
            // Tested before the job number, so a negative 作業IDX makes the line leave whatever
            // number the row carries.
            if (t.integer(13, r) < 0) {
                rec.sagyo = kLeave;
            } else if (!job.isEmpty()) {
                rec.sagyo = job + QStringLiteral("：") + t.text(7, r);
                // Our tables keep a missing reading as the empty text.
                rec.sagyoKana = t.text(8, r).isEmpty() ? QStringLiteral("0") : t.text(8, r);
            }
            rec.koutei = koutei;
            rec.mishonin = t.integer(12, r);
            out << rec;
            curShain = shain;
            curJob = job;
            curKoutei = koutei;
        }
        // Outside the if, so the row that opened the line is counted too.
        out.last().minutes += minutes;
        out.last().amount += t(11, r).toLongLong();
    }
    if (ok)
        *ok = true;
    return out;
}

namespace {
// Filter items and lookups both pass through here, so an empty job text finds its item.
QString itemOf(const QString &sagyo) { return sagyo.isEmpty() ? kNoJob : sagyo; }
} // namespace

bool Filter::isTicked(const QString &sagyo) const
{
    // items and ticked run in parallel; a text without an item counts as not ticked.
    const qsizetype i = items.indexOf(itemOf(sagyo));
    return i >= 0 && ticked.at(i);
}

Filter refill(const Filter &before, const QList<Record> &records, bool tickNew)
{
    Filter f;
    for (const Record &r : records) {
        const QString item = itemOf(r.sagyo);
        // Records in load order bring equal jobs in runs, so this spares most of the full searches
        // below.
        if (!f.items.isEmpty() && f.items.last() == item)
            continue;
        if (f.items.contains(item))
            continue;
        const qsizetype was = before.items.indexOf(item);
        f.items << item;
        // With A unticked and B ticked before, records of A and C and tickNew true give A
        // unticked, C ticked, and no B.
        f.ticked << (was >= 0 ? before.ticked.at(was) : tickNew);
    }
    return f;
}

Shown shown(const QList<Record> &records, const Filter &filter)
{
    Shown s;
    for (const Record &r : records) {
        if (!filter.isTicked(r.sagyo))
            continue;
        s.lines << r;
        s.totalMinutes += r.minutes;
        s.totalAmount += r.amount;
    }
    return s;
}

QStringList sortItems()
{
    // The position of each text is the key number that valuesOf() switches on, so both must change
    // together.
    return {QStringLiteral("社員番号"), QStringLiteral("氏名ｶﾅ"), QStringLiteral("作業番号"), QStringLiteral("作業名称ｶﾅ"),
            QStringLiteral("工程"),     QStringLiteral("作業時間"), QStringLiteral("作業金額")};
}

namespace {
ListSort::Values valuesOf(const QList<Record> &lines, int key)
{
    ListSort::Values v;
    v.type = key == 5 || key == 6 ? ListSort::Type::Number : ListSort::Type::Text;
    for (const Record &r : lines)
        switch (key) {
        case 0: v.texts << r.shainBng(); break;
        case 1: v.texts << r.shainKana; break;
        case 2: v.texts << GfncstrGetCode(r.sagyo); break;
        case 3: v.texts << r.sagyoKana; break;
        case 4: v.texts << r.koutei; break;
        case 5: v.numbers << double(r.minutes); break;
        case 6: v.numbers << double(r.amount); break;
        default: v.texts << QString(); break; // no such key: every line equal
        }
    return v;
}
} // namespace

// The exchange passes' order, computed on ranks: a month of a large unit has ten thousand lines.
void sort(QList<Record> &lines, int key1, int dir1, int key2, int dir2)
{
    if (key1 < 0 || dir1 < 0 || key2 < 0 || dir2 < 0 || lines.size() < 2)
        return;
    const QList<int> order = ListSort::order({{valuesOf(lines, key1), dir1}, {valuesOf(lines, key2), dir2}});
    QList<Record> sorted;
    sorted.reserve(lines.size());
    // order holds positions in the old list, so lines must stay unchanged until the copy is
    // complete.
    for (int i : order)
        sorted << lines.at(i);
    lines = std::move(sorted);
}

Report report(const QString &nengetsudo, const QStringList &shozoku, const QList<QStringList> &hyoji,
              const Shown &shown)
{
    Report out;
    // "201004" becomes "2010年04月度".
    out.sheetName = nengetsudo.left(4) + QStringLiteral("年") + nengetsudo.mid(4) + QStringLiteral("月度");
    out.title = out.sheetName + QStringLiteral("　作業表一覧");
    out.shozoku = shozoku;
    out.hyoji = hyoji;
    for (int i = 0; i < shown.lines.size(); ++i) {
        const Record &r = shown.lines.at(i);
        // The empty texts hold the places of unused columns so that later cells keep their
        // position. Numbering follows the order of the lines as handed over, starting at 1.
        out.sagyo << QStringList{Input::countText(i + 1), r.shain, QString(), QString(), r.sagyo, QString(), QString(),
                                 r.koutei, GfncstrMinToHour(int(r.minutes), false), Input::countText(r.amount)};
    }
    out.total = {QStringLiteral("合　計"), GfncstrMinToHour(int(shown.totalMinutes), false), Input::countText(shown.totalAmount)};
    return out;
}

void writeWorkbook(bool LblnOutputHouhou, const Report &r)
{
    using namespace ReportCells;
    CExcel excel;
    // The workbook is set up before it is filled, on the same CExcel object; the total goes in as
    // a table of one row.
    excel.MsubSetupExcelObject(CellMap::kSagyohyoListFile, LblnOutputHouhou, r.sheetName);
    excel.MsubMakeSagyohyoList(LblnOutputHouhou, r.title, columnOf(r.shozoku), tableOf(r.hyoji), tableOf(r.sagyo),
                               tableOf({r.total}));
}

} // namespace SagyohyoList
