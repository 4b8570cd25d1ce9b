/*
 * Checks the work history that SagyoRireki builds for one employee over a span of months. One test
 * stores monthly rows in a database and compares the loaded lines and totals. The other two fill a
 * History by hand, so sorting and the workbook tables are tested without a database. Lines are
 * flattened to strings first, which lets one comparison cover their order and contents together.
 */
#include "core/cado.h"
#include "worklists_fixture.h"
#include "worksheets/sagyorireki.h"
#include <QtTest>

using namespace KinmuFixture;
using SagyoRireki::Line;

namespace {

// 000001 from "2010 3" to "2010 6": A1/P1 in March and May (two halves: the job is registered in
// the second only, and the line is named from its first record), A1/P2 in April, a row
// without a job in April, leave in April and June, and a month (June) with leave only.
void rows()
{
    WorkLists::job("20100", "A1", "作業一", "ｱ");
    using WorkLists::monthRow;
    // The third argument is the row number within the month, and it comes back in the line's key:
    // row 1 of "2010 4" gives "2010 401". Leave is stored under -1 and yields no line, only leave
    // minutes.
    monthRow("000001", "2010 3", 0, "A1", "P1", 100);
    monthRow("000001", "2010 4", 1, "A1", "P2", 50);
    monthRow("000001", "2010 4", 0, "", "", 200);
    monthRow("000001", "2010 4", -1, "有休・半有休", "", 240);
    monthRow("000001", "2010 5", 2, "A1", "P1", 70);
    monthRow("000001", "2010 6", -1, "有休・半有休", "", 480);
    // Another employee's minutes in the same month, on the same job: 999 must not reach any total
    // of 000001.
    monthRow("000002", "2010 4", 0, "A1", "P1", 999);
}

// Gives each line as key|job|koutei|total|minutes by month, e.g. "2010
// 401|A1：作業一|P2|50|0,0,50,0,0".
QStringList lines(const SagyoRireki::History &h)
{
    QStringList out;
    for (const Line &l : h.lines) {
        QStringList m;
        for (qint64 v : l.minutes)
            m << QString::number(v);
        out << QStringList{l.tourokuKey, l.sagyoHyoji, l.koutei, QString::number(l.total), m.join(u',')}.join(u'|');
    }
    return out;
}

QString join(const QList<qint64> &v)
{
    QStringList s;
    for (qint64 x : v)
        s << QString::number(x);
    return s.join(u',');
}

// Leaves minutes empty: the sort test does not need them, and report() fills them in itself.
Line line(const char *key, const char *job, const char *koutei, qint64 total)
{
    Line l;
    l.tourokuKey = QString::fromUtf8(key);
    l.sagyoHyoji = QString::fromUtf8(job);
    l.koutei = QString::fromUtf8(koutei);
    l.total = total;
    return l;
}

} // namespace

class TstSagyoRireki : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // The qualification is needed: a bare cleanup() here would name this slot and call itself
    // without end.
    void cleanup() { KinmuFixture::cleanup(); }

    void load_data() { TestDb::addKinds(); }
    void load()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        // Leave before anything uses the database through GobjCADO.
        if (!h.db)
            return;
        rows();
        const SagyoRireki::History r = SagyoRireki::load(*GobjCADO, "000001", "2010 2", "2010 6", "2010 4");
        QCOMPARE(r.months, (QStringList{"2010/ 2", "2010/ 3", "2010/ 4", "2010/ 5", "2010/ 6"}));
        QCOMPARE(r.curMonth, 2);
        // March and May merge into one P1 line of 100 + 70 = 170, which keeps the key of its March
        // row. The row without a job stays a line of its own and comes first.
        QCOMPARE(lines(r), (QStringList{"2010 400|||200|0,0,200,0,0", "2010 300|A1：|P1|170|0,100,0,70,0",
                                        "2010 401|A1：作業一|P2|50|0,0,50,0,0"}));
        // April is 50 with a job plus 200 without one, so 250; its 240 of leave is counted apart
        // and joins only in mthKinmu, 490.
        QCOMPARE(join(r.mthSagyo), QStringLiteral("0,100,250,70,0"));
        QCOMPARE(join(r.mthYuukyu), QStringLiteral("0,0,240,0,480"));
        QCOMPARE(join(r.mthKinmu), QStringLiteral("0,100,490,70,480"));
        QCOMPARE(r.sumSagyo, 420);
        QCOMPARE(r.sumYuukyu, 720);
        QCOMPARE(r.sumKinmu, 1140);
        // Over a year's end, and a start after the end: nothing.
        QCOMPARE(SagyoRireki::load(*GobjCADO, "000001", "200911", "2010 2", "").months,
                 (QStringList{"2009/11", "2009/12", "2010/ 1", "2010/ 2"}));
        const SagyoRireki::History none = SagyoRireki::load(*GobjCADO, "000001", "2010 7", "2010 6", "");
        QVERIFY(none.months.isEmpty() && none.lines.isEmpty() && none.sumKinmu == 0);
        QVERIFY(m.rec.shown.empty());
    }

    // Order 0 sorts by registration key, 1 by job and 2 by total minutes; direction 0 is
    // ascending, 1 descending.
    void sort_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("result");
        QTest::newRow("minutes ascending") << 2 << 0 << "60 120 300 300";
        QTest::newRow("minutes descending") << 2 << 1 << "300 300 120 60";
        QTest::newRow("minutes, no direction: descending") << 2 << -1 << "300 300 120 60";
        QTest::newRow("job number ascending") << 1 << 0 << "60 120 300 300";
        QTest::newRow("registration ascending") << 0 << 0 << "60 120 300 300";
        QTest::newRow("registration descending") << 0 << 1 << "300 300 120 60";
    }
    void sort()
    {
        QFETCH(int, order);
        QFETCH(int, direction);
        QFETCH(QString, result);
        SagyoRireki::History h;
        h.lines = {line("2010 402", "B1：二", "P1", 300), line("2010 401", "A1：一", "P2", 120),
                   line("2010 500", "B1：二", "P0", 300), line("2010 300", "", "", 60)};
        SagyoRireki::sort(h, order, direction);
        // Only totals are compared, so the two lines of 300 may stand in either order.
        QStringList got;
        for (const Line &l : h.lines)
            got << QString::number(l.total);
        QCOMPARE(got.join(u' '), result);
    }

    // The workbook's tables: two lines over three months, a month without work left blank.
    void report()
    {
        SagyoRireki::History h;
        h.months = {"2010/ 4", "2010/ 5", "2010/ 6"};
        h.lines = {line("2010 400", "A1：一", "P1", 90), line("2010 401", "", "", 30)};
        h.lines[0].minutes = {60, 0, 30};
        h.lines[1].minutes = {30, 0, 0};
        h.mthSagyo = {90, 0, 30};
        h.mthYuukyu = {0, 0, 0};
        h.mthKinmu = {90, 0, 30};
        h.sumSagyo = h.sumKinmu = 120;
        // Globals that must be set before report() is called: with these values 60 minutes read
        // "1.0" and 30 read "0.5".
        GintJikanHyoji = 0;
        GstrTimeFormat = QStringLiteral("#,##0.0");
        const SagyoRireki::Report r =
            SagyoRireki::report(h, "2010", " 4", "2010", " 6", "2010 4", "2010 6", {"J", "B", "K", "N"}, "登録順", "昇順");
        QCOMPARE(r.title, QStringLiteral("2010年 4月度～2010年 6月度　作業表履歴"));
        QCOMPARE(r.sheetName, QStringLiteral("2010 4-2010 6"));
        // Two lines followed by three monthly total rows, the first of them at index 2.
        QCOMPARE(r.sagyoName.size(), 5);
        QCOMPARE(r.sagyoName.at(2).at(1), QStringLiteral("月度別作業時間"));
        QCOMPARE(r.sagyoTime.size(), 3);
        // Index 1 is the first line, 60, 0 and 30 minutes; the zero becomes an empty cell, not
        // "0.0".
        QCOMPARE(r.sagyoTime.at(1), (QStringList{"1.0", "", "0.5"}));
        QCOMPARE(r.mthTotal.size(), 3);
        QCOMPARE(r.sagyoTotal.size(), 6);
        QCOMPARE(r.sagyoTotal.at(5).at(0), QStringLiteral("2.0"));
    }
};

QTEST_GUILESS_MAIN(TstSagyoRireki)
#include "tst_sagyorireki.moc"
