/*
 * Checks how offices, departments, sections and employees' affiliations are counted and found for
 * a given date, where a unit has both an end date and a later effective end set by the company's
 * closing day. Apart from the text splitting at the top, each test runs once per database kind:
 * its data function adds the kind, open() logs in through the shared cache, and the functions
 * under test then work through GobjCADO. Since the fixture data is shared, a test that writes
 * either rolls its transaction back or asks open() for a fresh login. Expected values rest on
 * closing day 20, so a unit ended on 2010/04/10 stays effective to 2010/04/20.
 */
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "soshiki_fixture.h"
#include "support/testdb.h"
#include <QtTest>

using SoshikiFixture::kOpen;

class TstSoshiki : public QObject
{
    Q_OBJECT

    ScopedMessages *m_msgs = nullptr;

    // It lives as long as the test object, not one test, so a login can be reused from one data
    // row to the next.
    SoshikiFixture::Cache m_cache;

    // The 20 is the closing day behind the expected effective ends. Pass true for fresh when the
    // test changes data that it does not roll back. Callers return at once on false.
    bool open(bool fresh = false) { return m_cache.login(fresh, 20); }
    static int countWhere(const QString &sql, const QVariantList &params)
    {
        // A failed or empty query gives -1, which matches no expected count, so it cannot be
        // mistaken for a real zero. ResultTable is indexed by field first, then row.
        ResultTable t;
        return GobjCADO->GfnclngGetData(sql, params, t) > 0 ? t.integer(0, 0) : -1;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    // QtTest calls init and cleanup around each data row, so messages recorded for one row do not
    // count in the next.
    void init() { m_msgs = new ScopedMessages; }
    void cleanup() { SoshikiFixture::endTest(m_msgs); }

    // The code is the text before the first full-width colon. Without such a colon the whole text
    // is the code, and with the colon in first place the code is empty.
    void getCode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::newRow("item") << "01：本社"
                              << "01";
        // Splitting at the last colon would give "a：b" here instead of "a".
        QTest::newRow("first colon decides") << "a：b：c"
                                             << "a";
        QTest::newRow("starts with colon") << "：名前"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("bare code") << "K1"
                                   << "K1";
        // The half-width colon belongs to the code, so the text comes back whole.
        QTest::newRow("half-width colon is no separator") << "a:b"
                                                          << "a:b";
    }
    void getCode()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QCOMPARE(GfncstrGetCode(item), code);
    }

    // Offices and departments count to 設置有効日, sections to 設置終了日; placeholders never count.
    void counts_data()
    {
        QTest::addColumn<int>("kind");
        // The text holds a letter for the function to call, then the unit codes from the top down,
        // parted by half-width colons: "K:J1:B1" counts the sections of department B1 in office
        // J1.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("expected");
        struct R {
            const char *name;
            const char *what;
            QDate d;
            int n;
        };
        // Dates lie on both sides of two limits, the end on the 10th and the closing date on the
        // 20th. An office ended on the 10th counts on the 15th (3) but not on the 21st (2). A
        // section ended on the 10th counts on that day (2) but no longer on the 15th (1).
        // Employees follow their last day too: 5 in K1 on the 10th, 4 on the 15th. The last row
        // names a department without its office and gets the 6 of the whole company.
        const R rows[] = {
            {"offices: ended 10th still valid on 15th", "J", QDate(2010, 4, 15), 3},
            {"offices: gone after the closing date", "J", QDate(2010, 4, 21), 2},
            {"departments of J1 on 15th", "B:J1", QDate(2010, 4, 15), 2},
            {"departments of J1 after closing", "B:J1", QDate(2010, 4, 21), 1},
            {"office with only its placeholder", "B:J2", QDate(2010, 4, 5), 0},
            {"sections before the end", "K:J1:B1", QDate(2010, 4, 10), 2},
            {"section ended 10th not counted on 15th", "K:J1:B1", QDate(2010, 4, 15), 1},
            {"department with only its placeholder", "K:J1:B2", QDate(2010, 4, 5), 0},
            {"employees of the company", "S", QDate(2010, 4, 15), 6},
            {"employees of an office, all its units", "S:J1", QDate(2010, 4, 15), 6},
            {"employees of a section", "S:J1:B1:K1", QDate(2010, 4, 15), 4},
            {"retired employee still counted on his last day", "S:J1:B1:K1", QDate(2010, 4, 10), 5},
            {"department without office is ignored", "S::B1", QDate(2010, 4, 15), 6},
        };
        // The rows are repeated for both kinds, 0 for embedded and 1 for server. The test bodies
        // do not fetch this column themselves.
        for (const char *k : {"embedded", "server"})
            for (const R &r : rows)
                QTest::addRow("%s/%s", k, r.name) << int(k[0] == 's') << QString(r.what) << r.d << r.n;
    }
    void counts()
    {
        QFETCH(QString, what);
        QFETCH(QDate, date);
        QFETCH(int, expected);
        if (!open())
            return;
        // Codes left out of the text come back from value() as empty strings, which widens the
        // count: "S:J1" takes in all departments and sections of J1.
        const QStringList p = what.split(u':');
        int got = -2;
        if (p[0] == u"J")
            got = GfnclngCountJigyosho(date);
        else if (p[0] == u"B")
            got = GfnclngCountBumon(date, p.value(1));
        else if (p[0] == u"K")
            got = GfnclngCountBuka(date, p.value(1), p.value(2));
        else
            got = GfnclngCountShain(date, p.value(1), p.value(2), p.value(3));
        QCOMPARE(got, expected);
        // A period text counts like the date it denotes.
        if (p[0] == u"J")
            QCOMPARE(GfnclngCountJigyosho(QStringLiteral("%1/%2/%3")
                                              .arg(date.year())
                                              .arg(GfncstrSpace2(date.month()), GfncstrSpace2(date.day()))),
                     expected);
    }

    // The two validity tests of a unit version with its effective end under the company closing day.
    void validity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QDate>("valid");
        QTest::addColumn<QDate>("on");
        // The column "current" is the answer of Soshiki::currentOn, which looks at the end date
        // itself; "lookup" is that of Soshiki::validOn, which looks at the effective end.
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("lookup");
        struct R {
            const char *name;
            int c;
            const char *end;
            QDate valid, on;
            bool cur, look;
        };
        // The effective end is the first closing day on or after the end. With closing day 20, an
        // end of 04/25 has missed April's closing and moves to 05/20, while an end of 04/20 stays.
        // Closing day 31 means the last day of the month, so 04/25 becomes 04/30. On 05/10 the
        // first row is therefore past its end but still before its effective end: not current, yet
        // found by a lookup.
        const R rows[] = {
            {"closing 20: past the end, before the closing date", 20, "2010/04/25", QDate(2010, 5, 20),
             QDate(2010, 5, 10), false, true},
            {"closing 31: ends with the month", 31, "2010/04/25", QDate(2010, 4, 30), QDate(2010, 5, 10), false, false},
            {"closing 31: last day of the month", 31, "2010/04/25", QDate(2010, 4, 30), QDate(2010, 4, 30), false,
             true},
            {"closing 20: end on the closing day", 20, "2010/04/20", QDate(2010, 4, 20), QDate(2010, 4, 21), false,
             false},
            {"closing 20: on the end date", 20, "2010/04/25", QDate(2010, 5, 20), QDate(2010, 4, 25), true, true},
            {"open end, closing 20", 20, "", QDate(4712, 12, 31), QDate(2010, 5, 10), true, true},
            {"open end written out, closing 31", 31, "4712/12/31", QDate(4712, 12, 31), QDate(4712, 12, 31), true,
             true},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &r : rows)
                QTest::addRow("%s/%s", k, r.name)
                    << int(k[0] == 's') << r.c << QString(r.end) << r.valid << r.on << r.cur << r.look;
    }
    void validity()
    {
        QFETCH(int, shimebi);
        QFETCH(QString, end);
        QFETCH(QDate, valid);
        QFETCH(QDate, on);
        QFETCH(bool, current);
        QFETCH(bool, lookup);
        if (!open())
            return;
        // The version is written inside a transaction that is rolled back: the fixture stays as it was.
        QVERIFY(GobjCADO->GfncblnBeginTrans());
        // The empty end goes in as it is, to check that it becomes 4712/12/31; the row inserted
        // below stores kOpen in its place.
        const QString effective = Soshiki::effectiveEnd(end, shimebi);
        QCOMPARE(CADO::dateParam(effective).toDate(), valid);
        QVERIFY(GobjCADO->GfncblnExecute(
            "insert into 部門一覧 values ('01', 'JV', 'BV', '検証部', '', '検証', '', '2010/01/01', ?, ?)",
            {CADO::dateParam(end.isEmpty() ? kOpen : end), CADO::dateParam(effective)}, false));
        // The code BV picks out the row just inserted, so each count below is 1 if the date test
        // accepts the version and 0 if not.
        const QString base =
            QStringLiteral("select count(*) from 部門一覧 where 会社コード = '01' and 部門コード = 'BV' and ");
        // Both conditions hold two placeholders, which is why the date is bound twice.
        QCOMPARE(countWhere(base + Soshiki::currentOn(), {on, on}) == 1, current);
        QCOMPARE(countWhere(base + Soshiki::validOn(), {on, on}) == 1, lookup);
        // The department count has to agree with validOn, not with currentOn; the rows where the
        // two differ would show a mix-up.
        QCOMPARE(GfnclngCountBumon(on, "JV") == 1, lookup);
        GobjCADO->GsubRollbackTrans();
    }

    // Dates compare as dates whatever form the caller's date text has, on both kinds: the
    // embedded kind keeps dates as text, where "2011-12-31" would sort before "2011/ 3/31".
    void validityAcrossForms_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("on");
        QTest::addColumn<bool>("current");
        struct R {
            const char *name, *start, *end, *on;
            bool cur;
        };
        // Both sides of the comparison take turns at being blank-padded, zero-padded or unpadded.
        // Compared as text, "2011/ 3/31" would differ from "2011/03/31" and the rows on the
        // boundary day would fail.
        const R rows[] = {
            {"an end of 2011/12/31 is after 2011/ 3/31", "2010/04/01", "2011/12/31", "2011/ 3/31", true},
            {"a start of 2011/12/01 is not before 2011/ 3/31", "2011/12/01", "4712/12/31", "2011/ 3/31", false},
            {"an end of 2011/03/31 holds on 2011/ 3/31", "2010/04/01", "2011/03/31", "2011/ 3/31", true},
            {"an end of 2011/03/30 is before 2011/3/31", "2010/04/01", "2011/03/30", "2011/3/31", false},
            {"a start of 2011/ 3/31 holds on 2011/03/31", "2011/ 3/31", "4712/12/31", "2011/03/31", true},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &r : rows)
                QTest::addRow("%s/%s", k, r.name)
                    << int(k[0] == 's') << QString(r.start) << QString(r.end) << QString(r.on) << r.cur;
    }
    void validityAcrossForms()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, on);
        QFETCH(bool, current);
        if (!open())
            return;
        QVERIFY(GobjCADO->GfncblnBeginTrans());
        // J1 has departments of its own, so their number on this date is taken first and
        // subtracted after the insert. The difference is the new row alone.
        const int others = GfnclngCountBumon(on, "J1");
        // The end is passed for the effective end as well, so the count and currentOn must give
        // the same answer here.
        QVERIFY(SoshikiFixture::dept(*GobjCADO, "J1", "BV", "検証", start, end, end));
        QCOMPARE(GfnclngCountBumon(on, "J1") - others, current ? 1 : 0);
        QCOMPARE(countWhere("select count(*) from 部門一覧 where 会社コード = '01' and 部門コード = 'BV' and " +
                                Soshiki::currentOn(),
                            {CADO::dateParam(on), CADO::dateParam(on)}),
                 current ? 1 : 0);
        GobjCADO->GsubRollbackTrans();
    }

    // The placeholder rows written with a new office carry its dates, the lowest branch and price 0.
    void placeholders_data() { TestDb::addKinds(); }
    void placeholders()
    {
        if (!open())
            return;
        ResultTable t;
        QCOMPARE(
            GobjCADO->GfnclngGetData("select 部門コード, 部門名称, 部門略称, 代表者, 設置開始日, 設置終了日, 設置有効日"
                                     " from 部門一覧 where 事業所コード = 'J2'",
                                     t),
            1);
        // Field numbers follow the select list: 0 is the code, 2 the short name, 4 to 6 the start,
        // end and effective end. J2 ends on 04/10, so its placeholder must carry 04/20 as
        // effective end.
        QCOMPARE(t.text(0, 0), QString());
        QCOMPARE(t.text(2, 0), QString());
        QCOMPARE(t(4, 0).toDate(), QDate(2000, 1, 1));
        QCOMPARE(t(5, 0).toDate(), QDate(2010, 4, 10));
        QCOMPARE(t(6, 0).toDate(), QDate(2010, 4, 20));
        QCOMPARE(GobjCADO->GfnclngGetData(
                     "select 部門コード, 部課コード, 部課名称, 本社支店コード, 電話, 標準単価, 設置有効日"
                     " from 部課一覧 where 事業所コード = 'J2'",
                     t),
                 1);
        // Joining the four texts checks them together: the result is empty only if both codes, the
        // name and the telephone number are empty.
        QCOMPARE(t.text(0, 0) + t.text(1, 0) + t.text(2, 0) + t.text(4, 0), QString());
        QCOMPARE(t.text(3, 0), QStringLiteral("01"));
        QCOMPARE(t.integer(5, 0), 0);
        QCOMPARE(t(6, 0).toDate(), QDate(2010, 4, 20));
        // A department's own placeholder section; the company's three empty units.
        QCOMPARE(
            countWhere(
                "select count(*) from 部課一覧 where 事業所コード = 'J1' and 部門コード = 'B1' and 部課コード = ''",
                {}),
            1);
        // With the next two checks this asks for exactly one empty unit at each level; a missing
        // one gives 0 and a doubled one 2.
        QCOMPARE(countWhere("select count(*) from 事業所一覧 where 事業所コード = ''", {}), 1);
        QCOMPARE(countWhere("select count(*) from 部門一覧 where 事業所コード = '' and 部門コード = ''", {}), 1);
        QCOMPARE(
            countWhere("select count(*) from 部課一覧 where 事業所コード = '' and 部門コード = '' and 部課コード = ''",
                       {}),
            1);
    }

    void honsha_data() { TestDb::addKinds(); }
    void honsha()
    {
        if (!open())
            return;
        const QDate d(2010, 4, 15);
        // This is the one call with a branch other than "01", so it shows that the section's own
        // branch is read and not the fallback.
        QCOMPARE(GfncstrGetHonshaShitenCd("J1", "B1", "K1", d), QStringLiteral("02"));
        // No section: the first branch current on the date.
        QCOMPARE(GfncstrGetHonshaShitenCd("J1", "B1", "", d), QStringLiteral("01"));
        // The section ended on the 10th: not current on the 15th any more.
        QCOMPARE(GfncstrGetHonshaShitenCd("J1", "B1", "K2", QDate(2010, 4, 5)), QStringLiteral("01"));
        // On a date this early K1 yields "01" instead of its "02", the same answer as with no
        // section given.
        QCOMPARE(GfncstrGetHonshaShitenCd("J1", "B1", "K1", QDate(1950, 1, 1)), QStringLiteral("01"));
        QCOMPARE(GfncstrGetHonshaCd(), QStringLiteral("01"));
        // The company changes last, because the checks above need the one set by the login. For a
        // company without data both functions return an empty string and do not fall back to "01".
        GstrKaishaCd = "99";
        QCOMPARE(GfncstrGetHonshaCd(), QString());
        QCOMPARE(GfncstrGetHonshaShitenCd("J1", "B1", "K1", d), QString());
    }

    void shozoku_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bng");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("jigyosho");
        QTest::addColumn<QString>("buka");
        // Employee 000003 ended on 04/10 and is still found on 04/15, so the lookup goes by the
        // effective end of 04/20. With no row found, the full-width blanks passed in are still
        // there afterwards.
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/current row", kn) << k << "000001" << QDate(2010, 4, 15) << 1 << "J1"
                                                << "K1";
            QTest::addRow("%s/after end, before effective end", kn) << k << "000003" << QDate(2010, 4, 15) << 1 << "J1"
                                                                    << "K1";
            QTest::addRow("%s/after effective end: retired", kn) << k << "000003" << QDate(2010, 4, 21) << 0 << "　"
                                                                 << "　";
            // The section of this employee is empty. It is asked for, so the blank passed in must
            // be replaced by an empty string.
            QTest::addRow("%s/later row of two", kn) << k << "000007" << QDate(2010, 4, 15) << 1 << "J1"
                                                     << "";
        }
    }
    void shozoku()
    {
        QFETCH(QString, bng);
        QFETCH(QDate, date);
        QFETCH(int, rows);
        QFETCH(QString, jigyosho);
        QFETCH(QString, buka);
        if (!open())
            return;
        // A field is asked for by passing something other than an empty string, here a full-width
        // blank.
        QString j = "　", b, k = "　"; // the department is not asked for
        QCOMPARE(GfnclngGetShozoku(bng, date, j, b, k), rows);
        QCOMPARE(j, jigyosho);
        QCOMPARE(b, QString());
        QCOMPARE(k, buka);
    }

    // Affiliation rows of J1/B1/K1 current on 2010/04/05, in number order: 000001 (2005, open),
    // 000003 (2005 – 2010/04/10), 000004, 000005 (2005, open), 000009 (2001, open).
    void unitCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("honsha");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<bool>("startFailed");
        // A unit's period fits if it starts no later than the affiliation rows do and ends no
        // earlier than those with an end. Open rows do not count against the unit's end, or
        // 2010/04/10 could not fit beside 000001.
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/fits", kn) << k << "2001/01/01"
                                         << "2010/04/10"
                                         << "" << true << false;
            QTest::addRow("%s/start after a row's start", kn) << k << "2003/01/01"
                                                              << ""
                                                              << "" << false << true;
            QTest::addRow("%s/end before a row's end", kn) << k << "2001/01/01"
                                                           << "2010/04/09"
                                                           << "" << false << false;
            // Rows are tested in number order. 000001 passes; 000003 ends on 04/10, after the
            // unit's 04/05, so the answer is a failed end. 000009, which began in 2001, would fail
            // on the start but comes later.
            QTest::addRow("%s/first failing row decides", kn) << k << "2003/01/01"
                                                              << "2010/04/05"
                                                              << "" << false << false;
            QTest::addRow("%s/blank-padded dates compare as dates", kn) << k << "2001/ 1/ 1"
                                                                        << "2010/ 4/10"
                                                                        << "" << true << false;
            // Without any row to contradict it, the period fits, although its start in 2009 would
            // fail for branch "01".
            QTest::addRow("%s/another branch has no rows", kn) << k << "2009/01/01"
                                                               << "2009/01/01"
                                                               << "02" << true << false;
            QTest::addRow("%s/branch filter", kn) << k << "2009/01/01"
                                                  << ""
                                                  << "01" << false << true;
        }
    }
    void unitCheck()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, honsha);
        QFETCH(bool, fits);
        QFETCH(bool, startFailed);
        if (!open())
            return;
        // The flag starts as the opposite of what is expected, so the check fails if the function
        // leaves it alone in either outcome.
        bool flag = !startFailed;
        QCOMPARE(GfnclngGetShozokuShain(start, end, flag, QDate(2010, 4, 5), "J1", "B1", "K1", honsha), fits);
        QCOMPARE(flag, startFailed);
    }

    void unitCheckFailedQuery_data() { TestDb::addKinds(); }
    void unitCheckFailedQuery()
    {
        // Dropping a table spoils the database for other tests, hence the fresh login.
        if (!open(true))
            return;
        QVERIFY(GobjCADO->GfncblnExecute("drop table 所属履歴", false));
        bool flag = true, failed = false;
        // A query that fails also returns false, as a period that does not fit does. The extra
        // output tells them apart, and the start flag must be cleared so that no start is blamed.
        QVERIFY(!GfnclngGetShozokuShain("1900/01/01", "", flag, QDate(2010, 4, 5), "J1", "", "", "", &failed));
        QVERIFY(!flag);
        QVERIFY(failed);
        QCOMPARE(m_msgs->rec.shown.size(), size_t(1)); // reported once, by the database class
        // This message was expected, so it is removed before cleanup passes the recorder on.
        m_msgs->rec.clear();
    }

    void closeRireki_data() { TestDb::addKinds(); }
    void closeRireki()
    {
        if (!open(true))
            return;
        // The end lies one day past the closing day 20, so the effective end must move on to
        // 2010/04/20.
        GsubCloseShozokuRireki("000007", "2010/03/21", 20);
        ResultTable t;
        QCOMPARE(
            GobjCADO->GfnclngGetData("select 履歴開始日, 履歴終了日, 履歴有効日 from 所属履歴 where 社員番号 = '000007'"
                                     " order by 履歴開始日",
                                     t),
            2);
        // Rows are ordered by start, so row 0 is the period already ended in 2008 and row 1 the
        // open one that gets closed.
        QCOMPARE(t(1, 0).toDate(), QDate(2008, 3, 31)); // the earlier row keeps its end
        QCOMPARE(t(1, 1).toDate(), QDate(2010, 3, 21));
        QCOMPARE(t(2, 1).toDate(), QDate(2010, 4, 20));
        // Other employees' rows stay open.
        QCOMPARE(countWhere("select count(*) from 所属履歴 where 社員番号 = '000001' and 履歴終了日 = ?",
                            {QDate(4712, 12, 31)}),
                 1);
    }
};

// The tests need no window system, so a plain core application is enough. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstSoshiki)
#include "tst_soshiki.moc"
