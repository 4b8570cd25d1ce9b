/*
 * Checks how a paid-leave year is read, opened, written back and recounted, by calling the
 * program's functions and comparing the stored rows afterwards. Tests put their starting rows in
 * with plain SQL through putRow and putMonth and read them back with rowOf, so a result is judged
 * by what the database holds and not just by what a call returns. They share the session's
 * database object and its globals: open sets both up, some tests then change the grant or the
 * year's last month, and cleanup clears the session after the test. The kind column of the test
 * data repeats a test on the embedded and the server database.
 */
#include "core/period.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "failing.h"
#include "session_fixture.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

// The employee the helpers use by default; rows under other numbers serve to show that a query
// keeps employees apart.
const QString kShain = QStringLiteral("000001");

// carried over, granted, taken; the same for half days.
struct Row
{
    int c = 0, d = 0, t = 0, hc = 0, hd = 0, ht = 0;
    // QCOMPARE needs the equality, and it covers all six counts, so a test also notices a change
    // in a count it did not aim at.
    bool operator==(const Row &) const = default;
};

// Found by QCOMPARE through the argument's namespace, so a failed comparison prints the counts.
// The returned text is allocated, and the test library frees it.
char *toString(const Row &r)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3 / %4, %5, %6)").arg(r.c).arg(r.d).arg(r.t).arg(r.hc).arg(r.hd).arg(r.ht));
}

void putRow(int nendo, const Row &r, const QString &shain = kShain)
{
    // The insert names no columns, so the values depend on the table's order: company, employee,
    // year, then the six counts as in Row. A failed QVERIFY here leaves just this helper; the test
    // is marked failed but goes on.
    QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values ('01', ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {shain, QString::number(nendo), r.c, r.d, r.t, r.hc, r.hd, r.ht}, false));
}

// The row of the year; (-1, …) when there is none.
Row rowOf(int nendo, const QString &shain = kShain)
{
    // Anything but exactly one row gives the −1 row, which no stored count in these tests equals,
    // so a missing year can't pass for an empty one.
    ResultTable t;
    if (GobjCADO->GfnclngGetData(QStringLiteral("select * from 有休取得一覧 where 会社コード = '01' and 社員番号 = ? and 年度 = ?"),
                                 {shain, QString::number(nendo)}, t)
        != 1)
        return {-1, -1, -1, -1, -1, -1};
    // Columns 0 to 2 are the key (company, employee, year), so the counts begin at 3.
    return {t.integer(3, 0), t.integer(4, 0), t.integer(5, 0), t.integer(6, 0), t.integer(7, 0), t.integer(8, 0)};
}

// A stored month's paid-leave counts.
void putMonth(const QString &key, int yukyu, int gozen, int gogo, const QString &shain = kShain)
{
    QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 勤務表月度別 (会社コード, 社員番号, 年月度, 有休日数, "
                                                    "午前半有休日数, 午後半有休日数) values ('01', ?, ?, ?, ?, ?)"),
                                     {shain, key, yukyu, gozen, gogo}, false));
}

} // namespace

// Lets Row be a column of test data, fetched with QFETCH. It has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Row)

class TstYukyu : public QObject
{
    Q_OBJECT

    bool open(int kind)
    {
        // On false the callers return at once, because the globals below and the database are not
        // ready for them.
        if (!SessionFixture::open(kind))
            return false;
        // With the year ending in month 3, year 2010 runs from April 2010 to March 2011. The
        // grants are 10 whole and 6 half days unless a test sets others.
        GintNendoMatsu = 3;
        GintYukyuFuyo = 10;
        GintHanYukyuFuyo = 6;
        return true;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { clearSession(); }

    void readExistingRow_data() { TestDb::addKinds(); }
    void readExistingRow()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        putRow(2010, {3, 10, 4, 0, 6, 1});
        // The −9s are no possible result here, so an output the call leaves unset shows up.
        // Expected: 3 + 10 = 13 whole days available and 13 − 4 = 9 left; 0 + 6 = 6 half days and
        // 6 − 1 = 5 left.
        int a = -9, z = -9, ha = -9, hz = -9;
        QVERIFY(GsubGetYukyuZan(kShain, 2010, a, z, ha, hz));
        QCOMPARE(a, 13);
        QCOMPARE(z, 9);
        QCOMPARE(ha, 6);
        QCOMPARE(hz, 5);
        // Reading an existing year must leave its row as it was.
        QCOMPARE(rowOf(2010), (Row{3, 10, 4, 0, 6, 1}));
    }

    void openYear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasPrevious");
        QTest::addColumn<Row>("previous");
        QTest::addColumn<int>("grant");
        QTest::addColumn<Row>("opened");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            // 5 + 10 − 7 = 8 whole and 1 + 6 − 2 = 5 half days move into the new year, which
            // starts with nothing taken.
            QTest::addRow("%s/remaining carried over", kn) << k << true << Row{5, 10, 7, 1, 6, 2} << 10
                                                           << Row{8, 10, 0, 5, 6, 0};
            // 15 + 20 − 10 = 25 is cut to the grant of 20, and 9 + 6 − 0 = 15 half days to 6.
            QTest::addRow("%s/capped at the grant", kn) << k << true << Row{15, 20, 10, 9, 6, 0} << 20
                                                        << Row{20, 20, 0, 6, 6, 0};
            // 0 + 10 − 12 = −2 and 0 + 6 − 7 = −1: a debt is not carried into the new year.
            QTest::addRow("%s/overdrawn floors at 0", kn) << k << true << Row{0, 10, 12, 0, 6, 7} << 10
                                                          << Row{0, 10, 0, 0, 6, 0};
            QTest::addRow("%s/no previous year", kn) << k << false << Row{} << 10 << Row{0, 10, 0, 0, 6, 0};
        }
    }
    void openYear()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasPrevious);
        QFETCH(Row, previous);
        QFETCH(int, grant);
        QFETCH(Row, opened);
        if (!open(kind))
            return;
        // Has to follow open, which sets the grant to 10.
        GintYukyuFuyo = grant;
        if (hasPrevious)
            putRow(2010, previous);
        // A lookup by year alone would find this row and skip opening the year for kShain.
        putRow(2011, {1, 1, 1, 1, 1, 1}, QStringLiteral("000002")); // another employee's row
        ScopedMessages m;
        int a = -9, z = -9, ha = -9, hz = -9;
        QVERIFY(GsubGetYukyuZan(kShain, 2011, a, z, ha, hz));
        QCOMPARE(rowOf(2011), opened);
        QCOMPARE(a, opened.c + opened.d);
        // Nothing is taken yet in a new year, so what is left equals what is available.
        QCOMPARE(z, a);
        QCOMPARE(ha, opened.hc + opened.hd);
        QCOMPARE(hz, ha);
        QVERIFY(m.rec.shown.empty());
    }

    // A year that cannot be opened shows nobody's balance, least of all the last employee's.
    void failedOpenGivesZero_data() { TestDb::addKinds(); }
    void failedOpenGivesZero()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        // The added check refuses a row for 2011, so opening that year fails at its insert.
        QVERIFY(Failing::recreateWith(*GobjCADO, QStringLiteral("有休取得一覧"), QStringLiteral("check (年度 <> '2011')")));
        ScopedMessages m;
        // These look like the balance of an employee shown before; outputs left untouched by the
        // failure would still hold them.
        int a = 13, z = 9, ha = 6, hz = 5;
        QVERIFY(!GsubGetYukyuZan(kShain, 2011, a, z, ha, hz));
        QCOMPARE(a, 0);
        QCOMPARE(z, 0);
        QCOMPARE(ha, 0);
        QCOMPARE(hz, 0);
        QCOMPARE(m.rec.shown.size(), size_t(1)); // the database class reports the insert
        QCOMPARE(rowOf(2011).c, -1);
    }

    // The fiscal year of a month key opens its row; anything that is not a month key opens none
    // (a key of seven characters once made a row of the year "0000").
    void monthKeyOpensItsYear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nendo"); // the row opened; empty: none
        const struct
        {
            const char *name, *key, *nendo;
        } cases[] = {
            {"April opens its year", "2010 4", "2010"},
            {"March belongs to the year before", "2011 3", "2010"},
            {"seven characters", "2010 4 ", ""},
            {"a blank before the year", " 2010 4", ""},
            {"letters for the year", "ABCD 4", ""},
            {"month 0", "2010 0", ""},
            {"month 13", "201013", ""},
            {"year 0", "0000 4", ""},
            {"empty", "", ""},
        };
        for (const auto &c : cases)
            for (int k : {int(TestDb::Embedded), int(TestDb::Server)})
                QTest::addRow("%s/%s", c.name, k == TestDb::Embedded ? "embedded" : "server")
                    << k << QString::fromUtf8(c.key) << QString::fromUtf8(c.nendo);
    }
    void monthKeyOpensItsYear()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, nendo);
        if (!open(kind))
            return;
        int a = -9, z = -9, ha = -9, hz = -9;
        // The key passes through GfncintGetNendo first, so this covers the pair: what it returns
        // for a bad key must make GsubGetYukyuZan fail without an insert.
        QCOMPARE(GsubGetYukyuZan(kShain, GfncintGetNendo(key), a, z, ha, hz), !nendo.isEmpty());
        // Reads the years of the whole table, with no filter, so a row opened under a wrong year
        // is seen too.
        QCOMPARE(TestDb::rows(QStringLiteral("select 年度 from 有休取得一覧")),
                 nendo.isEmpty() ? QStringList() : QStringList{nendo});
        QCOMPARE(a, nendo.isEmpty() ? 0 : 10);
        QCOMPARE(hz, nendo.isEmpty() ? 0 : 6);
    }

    void writeBack_data() { TestDb::addKinds(); }
    void writeBack()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        putRow(2011, {8, 10, 0, 2, 6, 0});
        // The arguments are available and left, whole days then half days. Taken is their
        // difference: 18 − 15 = 3 and 8 − 6 = 2; the carried and granted counts stay.
        QVERIFY(GsubUpdateYukyuShutoku(kShain, 2011, 18, 15, 8, 6));
        QCOMPARE(rowOf(2011), (Row{8, 10, 3, 2, 6, 2}));
        QVERIFY(GsubUpdateYukyuShutoku(kShain, 2012, 18, 10, 8, 0)); // no row: nothing changes
        QCOMPARE(rowOf(2012).c, -1);
    }

    void recountMonthsOfTheYear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nendoMatsu");
        QTest::addColumn<QStringList>("inside");
        QTest::addColumn<QStringList>("outside");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            // The outside keys are the months directly before and after the year, where a wrong
            // bound shows first. Months below 10 are padded with a blank, which sorts before the
            // digits, so "2010 9" comes before "201010" in text order as well.
            QTest::addRow("%s/year ends in March", kn)
                << k << 3 << QStringList{"2010 4", "2010 9", "201010", "2011 3"} << QStringList{"2010 3", "2011 4"};
            QTest::addRow("%s/calendar year", kn)
                << k << 12 << QStringList{"2010 1", "2010 9", "201010", "201012"} << QStringList{"200912", "2011 1"};
        }
    }
    void recountMonthsOfTheYear()
    {
        QFETCH(int, kind);
        QFETCH(int, nendoMatsu);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, outside);
        if (!open(kind))
            return;
        GintNendoMatsu = nendoMatsu;
        // Four months with one whole day and one morning half make 4 and 4. The fives outside the
        // year and the sevens of the other employee would spoil that sum if they were counted.
        for (const QString &key : inside)
            putMonth(key, 1, 1, 0);
        for (const QString &key : outside)
            putMonth(key, 5, 5, 5);
        putMonth(inside.first(), 7, 7, 7, QStringLiteral("000002"));
        // The 99s must be replaced by the recount, not added to.
        putRow(2010, {2, 10, 99, 1, 6, 99});
        putRow(2011, {0, 10, 0, 0, 6, 0});
        QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, kShain, 2010, 2010));
        QCOMPARE(rowOf(2010), (Row{2, 10, 4, 1, 6, 4}));
        // The next year's carry-overs follow: 2 + 10 − 4 = 8 whole, 1 + 6 − 4 = 3 half.
        QCOMPARE(rowOf(2011), (Row{8, 10, 0, 3, 6, 0}));
    }

    void recountAcrossYears_data() { TestDb::addKinds(); }
    void recountAcrossYears()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        // Differs from the 10 in 2010's row on purpose: a missing 2011 reckoned with 20 would
        // leave 9 + 20 − 4 = 25 instead of 15.
        GintYukyuFuyo = 20;
        putRow(2010, {2, 10, 0, 0, 6, 0});
        putRow(2012, {0, 12, 5, 0, 6, 3}); // 2011 has no row
        // One month has a morning half and the other afternoon halves; both kinds count as half
        // days taken.
        putMonth(QStringLiteral("2010 5"), 3, 1, 0);
        putMonth(QStringLiteral("201111"), 4, 0, 2);
        QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, kShain, 2010, 2012));
        QCOMPARE(rowOf(2010), (Row{2, 10, 3, 0, 6, 1}));
        // The recount passes the balance through the missing year without creating its row.
        QCOMPARE(rowOf(2011).c, -1);
        // 2011 carries 2010's grant: 2 + 10 − 3 = 9, then 9 + 10 − 4 = 15; half 0 + 6 − 1 = 5, then 5 + 6 − 2 = 9, capped at 6.
        // 2012 has no months: nothing taken.
        QCOMPARE(rowOf(2012), (Row{15, 12, 0, 6, 6, 0}));
    }

    void failedRecountChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failure"); // 0 an update of the second year, 1 the month sums, 2 the commit
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/second year's update", kn) << k << 0;
            QTest::addRow("%s/month totals unreadable", kn) << k << 1;
            QTest::addRow("%s/commit", kn) << k << 2;
        }
    }
    void failedRecountChangesNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, failure);
        if (!open(kind))
            return;
        // 2010 takes 3 days and passes the check, 2011 takes 4 and does not. The first year's
        // update has then been made already and must be undone.
        if (failure == 0)
            QVERIFY(Failing::recreateWith(*GobjCADO, QStringLiteral("有休取得一覧"),
                                          QStringLiteral("check (有休本年度取得数 <> 4)")));
        // Here the 4 of 2011 is refused at the commit, after both updates. The starting rows hold
        // 0 taken, which both this and the check above let through.
        if (failure == 2)
            QVERIFY(Failing::atCommitUnless(*GobjCADO, QStringLiteral("有休取得一覧"), QStringLiteral("有休本年度取得数"),
                                            {QStringLiteral("0"), QStringLiteral("3")}));
        putRow(2010, {2, 10, 0, 0, 6, 0});
        putRow(2011, {0, 10, 0, 0, 6, 0});
        putMonth(QStringLiteral("2010 5"), 3, 0, 0);
        putMonth(QStringLiteral("201111"), 4, 0, 0);
        // Dropped last, since putMonth needs the table.
        if (failure == 1)
            QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 勤務表月度別"), false));
        ScopedMessages m;
        QVERIFY(!GsubRecalcYukyu(*GobjCADO, *GobjCADO, kShain, 2010, 2011));
        // A transaction left open would draw the statements that follow into it.
        QVERIFY(!GobjCADO->inTransaction());
        QCOMPARE(rowOf(2010), (Row{2, 10, 0, 0, 6, 0}));
        QCOMPARE(rowOf(2011), (Row{0, 10, 0, 0, 6, 0}));
    }

    void benchmarkRecount_data() { TestDb::addKinds(); }
    void benchmarkRecount()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        // A fiscal year of months for each employee, one statement per employee.
        QVERIFY(GobjCADO->GfncblnBeginTrans());
        for (int e = 0; e < 1000; ++e) {
            const QString shain = QString::number(e).rightJustified(6, u'0');
            putRow(2010, {2, 10, 0, 0, 6, 0}, shain);
            putRow(2011, {0, 10, 0, 0, 6, 0}, shain);
            QString sql = QStringLiteral("insert into 勤務表月度別 (会社コード, 社員番号, 年月度, 有休日数, 午前半有休日数, "
                                         "午後半有休日数) values ");
            QVariantList params;
            for (int i = 0; i < 12; ++i) {
                sql += i ? QStringLiteral(", ('01', ?, ?, ?, ?, 0)") : QStringLiteral("('01', ?, ?, ?, ?, 0)");
                // Whole days fall in the six odd positions, morning halves in positions 0, 3, 6
                // and 9: 6 whole and 4 half days a year.
                params << shain << Period::nendoMonth(2010, i, 3) << i % 2 << int(i % 3 == 0);
            }
            QVERIFY(GobjCADO->GfncblnExecute(sql, params, false));
        }
        QVERIFY(GobjCADO->GfncblnCommitTrans());
        QBENCHMARK_ONCE {
            for (int e = 0; e < 1000; ++e)
                QVERIFY(GsubRecalcYukyu(*GobjCADO, *GobjCADO, QString::number(e).rightJustified(6, u'0'), 2010, 2010));
        }
        // Checked on the last employee, so the loop ran to its end. 2011 receives 2 + 10 − 6 = 6
        // whole days.
        QCOMPARE(rowOf(2010, QStringLiteral("000999")), (Row{2, 10, 6, 0, 6, 4}));
        QCOMPARE(rowOf(2011, QStringLiteral("000999")).c, 6);
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstYukyu)
#include "tst_yukyu.moc"
