/*
 * Builds a grid of job lines by months from an employee's monthly records, sorts it and lays it
 * out as text tables for a workbook. load() gives each line and each month total one entry per
 * month of the range, and report() indexes them all by that count. sort() moves whole lines, so
 * the month totals stay valid; it has to run before report(), which numbers the lines as they
 * stand. After a failed read the months are there without lines, so readOk must be looked at
 * first.
 */
#include "worksheets/sagyorireki.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <QDate>

namespace SagyoRireki {

QString Line::sagyoBng() const { return sagyoHyoji.isEmpty() ? QString() : GfncstrGetCode(sagyoHyoji); }

namespace {
// A month key has six characters with a blank before a single digit: "2010 4" becomes "2010/ 4".
QString label(const QString &key) { return key.left(4) + u'/' + key.mid(4); }
} // namespace

History load(CADO &db, const QString &shainBng, const QString &from, const QString &to, const QString &nowKey)
{
    History h;
    // Comparing as text gives month order because a blank sorts before a digit: "2010 9" comes
    // before "201010".
    if (from > to || from.size() != 6 || to.size() != 6)
        return h;
    const QString last = label(to);
    QDate d(from.left(4).toInt(), from.mid(4).trimmed().toInt(), 1);
    h.months << label(from);
    // The cap of 480 months ends the loop when the end key is no real month, such as "201013",
    // whose label never comes up.
    while (h.months.last() != last && h.months.size() < 12 * 40) {
        d = d.addMonths(1);
        // The text must equal what label() makes, as rows are matched to months by it: "2010/04"
        // becomes "2010/ 4", while "2010/10" stays.
        h.months << d.toString(QStringLiteral("yyyy/MM")).replace(QStringLiteral("/0"), QStringLiteral("/ "));
    }
    const int m = int(h.months.size());
    for (int j = 0; j < m; ++j)
        if (QString(h.months.at(j)).remove(u'/') == nowKey)
            h.curMonth = j;
    h.mthSagyo = h.mthYuukyu = h.mthKinmu = QList<qint64>(m, 0);

    ResultTable t;
    // The left join keeps records whose job has no row in 作業一覧. Job and process lead the sort
    // because the loop starts a new line whenever one of them changes.
    const int n = db.GfnclngGetData(
        QStringLiteral("select g.年月度, g.作業IDX, g.作業番号, g.工程コード, g.実績時間合計, j.作業名称"
                       " from 作業表月度別 g left join 作業一覧 j on j.会社コード = g.会社コード and j.年度期 = g.年度期"
                       " and j.作業番号 = g.作業番号 and j.作業番号 <> ''"
                       " where g.会社コード = ? and g.社員番号 = ? and g.年月度 >= ? and g.年月度 <= ?"
                       " order by g.作業番号, g.工程コード, g.年月度, g.作業IDX"),
        {GstrKaishaCd, shainBng, from, to}, t);
    if (n < 0) {
        h.readOk = false;
        return h;
    }
    QString curJob, curKoutei;
    for (int r = 0; r < n; ++r) {
        const QString key = t.text(0, r);
        const int j = int(h.months.indexOf(label(key)));
        if (j < 0)
            continue;
        const int idx = t.integer(1, r);
        const QString job = t.text(2, r), koutei = t.text(3, r);
        const qint64 minutes = t(4, r).toLongLong();
        // A negative 作業IDX is a paid-leave record: it counts in the leave and combined totals but
        // gets no line.
        if (idx < 0) {
            h.mthYuukyu[j] = minutes;
            h.mthKinmu[j] += minutes;
            h.sumYuukyu += minutes;
            h.sumKinmu += minutes;
            continue;
        }
        // The empty-list test is needed when the first record has neither job nor process: both
        // would equal the blank starting values, and lines.last() below would have no line to
        // return.
        if (h.lines.isEmpty() || job != curJob || koutei != curKoutei) {
            Line l;
            // Padding the index to two digits keeps text order equal to numeric order: "2010 4"
            // with 3 gives "2010 403", which sorts before index 12.
            l.tourokuKey = key + QStringLiteral("%1").arg(idx, 2, 10, QChar(u'0'));
            l.sagyoHyoji = job.isEmpty() ? QString() : job + QStringLiteral("：") + t.text(5, r);
            l.koutei = koutei;
            l.minutes = QList<qint64>(m, 0);
            h.lines << l;
            curJob = job;
            curKoutei = koutei;
        }
        Line &l = h.lines.last();
        // Added, not assigned, because one month can hold the same job and process under several
        // indexes.
        l.minutes[j] += minutes;
        l.total += minutes;
        h.mthSagyo[j] += minutes;
        h.mthKinmu[j] += minutes;
        h.sumSagyo += minutes;
        h.sumKinmu += minutes;
    }
    return h;
}

QStringList orders() { return {QStringLiteral("登録順"), QStringLiteral("作業番号順"), QStringLiteral("作業時間順")}; }

bool outOfOrder(const Line &a, const Line &b, int order, int direction)
{
    qint64 c = 0;
    switch (order) {
    case 0: c = QString::compare(a.tourokuKey, b.tourokuKey, Qt::CaseSensitive); break;
    case 1:
        c = QString::compare(a.sagyoBng(), b.sagyoBng(), Qt::CaseSensitive);
        if (c == 0)
            c = QString::compare(a.koutei, b.koutei, Qt::CaseSensitive);
        break;
    case 2: c = a.total - b.total; break;
    default: break;
    }
    // Equal lines are in order in both directions, and an unknown order leaves c at 0, so nothing
    // is swapped.
    return direction == 0 ? c > 0 : c < 0;
}

void sort(History &h, int order, int direction)
{
    const qsizetype n = h.lines.size();
    // Swaps reach across the list, so equal lines can trade places: totals 5a, 5b, 3 ascending end
    // as 3, 5b, 5a.
    for (qsizetype i = 0; i + 1 < n; ++i)
        for (qsizetype j = i + 1; j < n; ++j)
            if (outOfOrder(h.lines.at(i), h.lines.at(j), order, direction))
                h.lines.swapItemsAt(i, j);
}

Report report(const History &h, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QString &from, const QString &to, const QStringList &shozoku,
              const QString &hyoji, const QString &sortUpDown)
{
    const auto hours = [](qint64 m) { return GfncstrMinToHour(int(m), false); };
    Report out;
    out.title = yearFrom + QStringLiteral("年") + monthFrom + QStringLiteral("月度～") + yearTo + QStringLiteral("年") + monthTo
                + QStringLiteral("月度　作業表履歴");
    out.sheetName = from + u'-' + to;
    out.hyoji = hyoji;
    out.sortUpDown = sortUpDown;
    out.shozoku = shozoku;
    const int n = int(h.lines.size()), m = int(h.months.size());
    for (int r = 0; r < n; ++r)
        out.sagyoName << QStringList{Input::countText(r + 1), h.lines.at(r).sagyoHyoji, QString(), QString(), h.lines.at(r).koutei};
    // These captions must keep the order of the three lists in the mthTotal loop and of the three
    // sums at the end.
    for (const char *c : {"月度別作業時間", "月度別有休・半有休時間", "月度別合計時間"})
        out.sagyoName << QStringList{QString(), QString::fromUtf8(c), QString(), QString(), QString()};
    out.sagyoTime << h.months;
    for (int r = 0; r < n; ++r) {
        QStringList row;
        // A month with nothing booked prints blank; in any other month a line without time prints
        // its zero as hours.
        for (int j = 0; j < m; ++j)
            row << (h.mthKinmu.at(j) > 0 ? hours(h.lines.at(r).minutes.at(j)) : QString());
        out.sagyoTime << row;
    }
    for (const QList<qint64> *mth : {&h.mthSagyo, &h.mthYuukyu, &h.mthKinmu}) {
        QStringList row;
        for (int j = 0; j < m; ++j)
            row << (h.mthKinmu.at(j) > 0 ? hours(mth->at(j)) : QString());
        out.mthTotal << row;
    }
    const auto column0 = [m](const QString &v) {
        // At least one cell is made, so that row[0] exists even when the range has no months.
        QStringList row(std::max(m, 1));
        row[0] = v;
        return row;
    };
    out.sagyoTotal << column0(QStringLiteral("合計時間"));
    for (const Line &l : h.lines)
        out.sagyoTotal << column0(hours(l.total));
    for (qint64 v : {h.sumSagyo, h.sumYuukyu, h.sumKinmu})
        out.sagyoTotal << column0(hours(v));
    return out;
}

} // namespace SagyoRireki
