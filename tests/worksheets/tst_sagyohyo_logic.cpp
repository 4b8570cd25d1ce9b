/*
 * Checks the amount and rounding functions against tables of expected values, then drives a work
 * sheet's cell entry, spin steps and report without a database. The sheet cases build a three-day
 * sheet, fill one day with minutes that also set its total, pass a typed text to the cell check
 * and compare the rows of that day afterwards. Display format, spin step, row maximum and rounding
 * settings are globals shared with the code under test, so they are set before the calls that
 * depend on them and cleared after each case.
 */
#include "core/input.h"
#include "core/kingaku.h"
#include "core/period.h"
#include "core/session.h"
#include "worksheets/sagyohyo_report.h"
#include "worksheets/sagyohyo_sheet.h"
#include <QtTest>

// Amounts, and the time entry of the work sheet with its day balancing, on sheets made in memory.
class TstSagyoHyoLogic : public QObject
{
    Q_OBJECT

    // A sheet of n rows whose days 0..2 are workdays of the given bookable minutes; rows given
    // jobs are in use.
    static SagyoHyoSheet sheet(int rows, const QList<int> &jobRows)
    {
        // The row count reaches the sheet through this global, so it has to be set before the rows
        // are redimensioned.
        GintSagyoMax = rows;
        SagyoHyoSheet s;
        s.MsubRedimSagyo();
        for (int d = 0; d < 3; ++d)
            s.MtypKinmuData[d].日 = GfncstrSpace2(d + 1);
        s.MintDayCount = 3;
        // The row number in the label makes each job text different, which lets reportLines tell
        // which row landed on a line.
        for (int r : jobRows)
            s.MstrSagyo[r] = QStringLiteral("J%1：作業").arg(r);
        return s;
    }
    // Fills rows 0 onwards of one day and keeps both totals in step with the cells. The day total
    // is started afresh but the row sums are added to, so a day is to be filled once per sheet.
    // With {300, 180} the day total becomes 480, the figure that later entries are capped at and
    // balanced against.
    static void put(SagyoHyoSheet &s, int slot, const QList<int> &minutes)
    {
        s.MlngDaySagyoTime[size_t(slot)] = 0;
        for (int r = 0; r < minutes.size(); ++r) {
            s.MintSagyoTime[r][size_t(slot)] = minutes[r];
            s.MlngSumSagyoTime[r] += minutes[r];
            s.MlngDaySagyoTime[size_t(slot)] += minutes[r];
        }
    }
    static QList<int> day(const SagyoHyoSheet &s, int slot, int rows)
    {
        QList<int> v;
        for (int r = 0; r < rows; ++r)
            v << s.minutes(r, slot);
        return v;
    }
    // The display mode and its number format are set together, since texts are both written and
    // read by them: 0 shows tenths of an hour, and 2 is the h.mm display of the cell cases.
    static void hyoji(int jikanHyoji)
    {
        GintJikanHyoji = jikanHyoji;
        GstrTimeFormat = jikanHyoji == 0 ? QStringLiteral("#,##0.0") : QStringLiteral("#,##0.00");
    }

private slots:
    // QtTest calls this before every data row too, so a row that switches to h.mm does not carry
    // over into the next one.
    void init()
    {
        hyoji(0);
        GintJikanKankaku = 15;
    }
    void cleanup() { clearSession(); }

    void calcKingaku_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("tanka");
        QTest::addColumn<int>("keta");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("amount");
        // 50 minutes at 1000 an hour are 833.33. Rounding is done in multiples of the unit: with
        // 100 it works on 8.33, giving 800 for half up and down and 900 for up.
        QTest::newRow("50 min unit 1 half up") << 50 << 1000 << 1 << 0 << 833;
        QTest::newRow("50 min unit 1 up") << 50 << 1000 << 1 << 1 << 834;
        QTest::newRow("50 min unit 1 down") << 50 << 1000 << 1 << 2 << 833;
        QTest::newRow("50 min unit 100 half up") << 50 << 1000 << 100 << 0 << 800;
        QTest::newRow("50 min unit 100 up") << 50 << 1000 << 100 << 1 << 900;
        QTest::newRow("50 min unit 100 down") << 50 << 1000 << 100 << 2 << 800;
        QTest::newRow("45 min unit 10 half up") << 45 << 1000 << 10 << 0 << 750;
        QTest::newRow("45 min unit 10 up") << 45 << 1000 << 10 << 1 << 750;
        QTest::newRow("45 min unit 10 down") << 45 << 1000 << 10 << 2 << 750;
        // One minute is 16.67, or 1.67 units of 10, and becomes 20; two minutes are 33.3 and
        // become 30.
        QTest::newRow("1 min unit 10") << 1 << 1000 << 10 << 0 << 20;
        QTest::newRow("2 min unit 10") << 2 << 1000 << 10 << 0 << 30;
        QTest::newRow("negative") << -90 << 1000 << 1 << 0 << -1500;
        // Method 1 does not raise every fraction: 12.05 stays 12 while 12.1 becomes 13. A plain
        // ceiling would break the first of these rows.
        QTest::newRow("723 min method 1 (12.05)") << 723 << 1 << 1 << 1 << 12;
        QTest::newRow("726 min method 1 (12.1)") << 726 << 1 << 1 << 1 << 13;
        QTest::newRow("zero minutes") << 0 << 1000 << 10 << 1 << 0;
        QTest::newRow("unknown method") << 60 << 1000 << 1 << 3 << 0;
        // The exact amount would be 2,000,000,000,000; the result stops at the largest 32-bit
        // value and does not wrap around.
        QTest::newRow("beyond 32 bits") << 60000000 << 2000000 << 1 << 0 << 2147483647;
    }
    void calcKingaku()
    {
        QFETCH(int, minutes);
        QFETCH(int, tanka);
        QFETCH(int, keta);
        QFETCH(int, method);
        QFETCH(int, amount);
        QCOMPARE(GfnclngCalcKingaku(minutes, tanka, keta, method), amount);
        GintKingakuKeta = keta;
        GintKingakuHoho = method;
        // The short form takes the unit and method from the two globals just set and must agree
        // with the form that is given them.
        QCOMPARE(GfnclngCalcKingaku(minutes, tanka), amount);
    }

    void roundSingle_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.1 up") << 12.1f << 1 << 13;
        // 100.1 in single precision lies just below 100.1 and stays 100, while 12.1 lies just
        // above and goes up to 13. Both results fit adding 0.9 and cutting off, so the width of
        // the float matters here.
        QTest::newRow("100.1 up") << 100.1f << 1 << 100;
        QTest::newRow("1.05 up") << 1.05f << 1 << 1;
        QTest::newRow("1.15 up") << 1.15f << 1 << 2;
        QTest::newRow("2.5 half up") << 2.5f << 0 << 3;
        QTest::newRow("2.99 down") << 2.99f << 2 << 2;
        QTest::newRow("other method") << 5.0f << 7 << 0;
    }
    void roundSingle()
    {
        QFETCH(float, x);
        QFETCH(int, method);
        QFETCH(int, rounded);
        QCOMPARE(GfnclngRound(x, method), rounded);
    }

    // The cell check: what a typed text becomes in the h.mm and the one-decimal display.
    void cellText_data()
    {
        QTest::addColumn<int>("jikanHyoji");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes");
        // In h.mm the digits after the point are minutes: 75 is no valid count, so the cell is
        // emptied, while 1.59 is 60 + 59 = 119.
        QTest::newRow("h.mm 1.75 emptied") << 2 << "1.75" << 0;
        QTest::newRow("h.mm 1.59") << 2 << "1.59" << 119;
        QTest::newRow("tenths 1.5") << 0 << "1.5" << 90;
        QTest::newRow("not a number") << 0 << "abc" << 0;
        QTest::newRow("above the day") << 0 << "9" << 480;
        // The text is first rounded to the decimals shown: 1.26 becomes 1.3 hours, which is 78
        // minutes, not the 75.6 of the typed figure.
        QTest::newRow("more decimals than shown") << 0 << "1.26" << 78;
    }
    void cellText()
    {
        QFETCH(int, jikanHyoji);
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        hyoji(jikanHyoji);
        SagyoHyoSheet s = sheet(10, {0, 1});
        put(s, 0, {480, 0});
        s.validateTime(1, 0, typed);
        QCOMPARE(s.minutes(1, 0), minutes);
        // Whatever the text became, the other row takes up the rest, so the day still adds up to
        // 480.
        QCOMPARE(s.minutes(0, 0) + s.minutes(1, 0), 480);
    }

    void exchange_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("jobRows");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("2 hours into row 1") << QList<int>{480, 0} << QList<int>{0, 1} << 1 << "2" << QList<int>{360, 120};
        QTest::newRow("row 1 back to 0") << QList<int>{360, 120} << QList<int>{0, 1} << 1 << "0" << QList<int>{480, 0};
        // Row 1 goes from 50 to 450 and needs 400 more: row 2 below gives all its 330, then the
        // search wraps and row 0 gives the last 70.
        QTest::newRow("raise wraps to row 0") << QList<int>{100, 50, 330} << QList<int>{0, 1, 2} << 1 << "7.5"
                                              << QList<int>{30, 450, 0};
        QTest::newRow("last row lowered gives to row 0")
            << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 480} << QList<int>{0, 9} << 9 << "6" << QList<int>{120, 0, 0, 0, 0, 0, 0, 0, 0, 360};
        // Lowering to 3 hours would free 300 minutes, but no other row is in use to receive them,
        // so the entry is undone.
        QTest::newRow("only row in use taken back") << QList<int>{480, 0} << QList<int>{0} << 0 << "3" << QList<int>{480, 0};
        // Row 0 has minutes but no job, and can still give them up.
        QTest::newRow("minutes in a row without job") << QList<int>{480, 0} << QList<int>{1} << 1 << "1" << QList<int>{420, 60};
        // 12 hours are cut to the day's 480 minutes, which takes everything row 0 had.
        QTest::newRow("above the day empties the others") << QList<int>{300, 180} << QList<int>{0, 1} << 1 << "12"
                                                          << QList<int>{0, 480};
    }
    void exchange()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, jobRows);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QList<int>, after);
        SagyoHyoSheet s = sheet(10, jobRows);
        put(s, 1, before);
        s.validateTime(row, 1, typed);
        QCOMPARE(day(s, 1, after.size()), after);
        qint32 sum = 0;
        for (int r = 0; r < s.rowCount(); ++r) {
            sum += s.minutes(r, 1);
            QCOMPARE(s.MlngSumSagyoTime[r], s.minutes(r, 0) + s.minutes(r, 1) + s.minutes(r, 2));
        }
        QCOMPARE(sum, s.MlngDaySagyoTime[1]);
    }

    // With tenths, 95 minutes show as 1.6: a cell that merely loses the focus takes 96 from the other row.
    void tenthsRoundingOnLeave()
    {
        SagyoHyoSheet s = sheet(10, {0, 1});
        put(s, 0, {95, 105});
        s.validateTime(0, 0, GfncstrMinToHour(95, true));
        QCOMPARE(day(s, 0, 2), (QList<int>{96, 104}));
    }

    void spin_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("text");
        // 60 + 15 = 75 minutes are 1.25 hours, shown as 1.3. Stepping stops at both ends: below
        // zero the text stays empty, and above the day it stays at 8.0.
        QTest::newRow("up from 60 by 15") << 60 << 1 << "1.3";
        QTest::newRow("down from empty") << 0 << -1 << "";
        QTest::newRow("up past the day") << 480 << 1 << "8.0";
    }
    void spin()
    {
        QFETCH(int, minutes);
        QFETCH(int, steps);
        QFETCH(QString, text);
        SagyoHyoSheet s = sheet(10, {0, 1});
        put(s, 0, {480 - minutes, minutes});
        QCOMPARE(s.steppedCellTime(1, 0, steps), text);
        if (minutes == 60) {
            s.validateTime(1, 0, s.steppedCellTime(1, 0, steps));
            QCOMPARE(day(s, 0, 2), (QList<int>{402, 78})); // 1.3 hours shown: the tenths display holds 78
        }
    }

    // The workbook's rows: a sheet row lands on its own line; with a row in use beyond the 99
    // lines the workbook has, the rows in use close up and those past the 99th are left out.
    void reportLines_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<int>("sagyoNum");
        // The expected count is the last filled line plus one, not the number of rows in use: rows
        // 0 and 2 give 3.
        QTest::newRow("rows 0 and 2") << 30 << QList<int>{0, 2} << QList<int>{0, 2} << 3;
        QTest::newRow("none in use") << 30 << QList<int>{} << QList<int>{} << 0;
        QTest::newRow("row 98 is the last line") << 120 << QList<int>{5, 98} << QList<int>{5, 98} << 99;
        QTest::newRow("row 110 closes up") << 120 << QList<int>{0, 50, 110} << QList<int>{0, 1, 2} << 3;
        QList<int> many, first99;
        for (int r = 0; r < 105; ++r)
            many << r + 10;
        for (int l = 0; l < 99; ++l)
            first99 << l;
        QTest::newRow("105 rows in use") << 120 << many << first99 << 99;
    }
    void reportLines()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, used);
        QFETCH(QList<int>, lines);
        QFETCH(int, sagyoNum);
        SagyoHyoSheet s = sheet(rows, used);
        for (int r : used) {
            s.MintSagyoTime[r][0] = 60;
            s.MlngSumSagyoTime[r] = 60;
            s.MlngDaySagyoTime[0] += 60;
        }
        const SagyoFileReport rep = sagyoFileReport(QStringLiteral("2010年 4月度"), {}, s, {});
        QCOMPARE(rep.sagyoNum, sagyoNum);
        // Runs over the expected lines, which are fewer than the rows in use when some are left
        // out.
        for (int k = 0; k < lines.size(); ++k) {
            QCOMPARE(rep.sagyoName(lines[k], 0).toString(), s.MstrSagyo[used[k]]);
            QCOMPARE(rep.sagyoTime(2 + lines[k], 0).toString(), QStringLiteral("1.0"));
            QCOMPARE(rep.sagyoTotal(lines[k], 0).toString(), QStringLiteral("1.0"));
        }
        // The unused row 1 keeps its own blank line as long as nothing has to close up.
        if (used == QList<int>{0, 2})
            QVERIFY(rep.sagyoName(1, 0).toString().isEmpty());
        // Every row's minutes stay in the totals, also those the lines leave out.
        QCOMPARE(rep.sagyoTotal(99, 0).toString(), GfncstrMinToHour(60 * int(used.size()), true));
        QCOMPARE(rep.sagyoTime(101, 0).toString(), GfncstrMinToHour(60 * int(used.size()), true));
    }

    void usedRow()
    {
        SagyoHyoSheet s = sheet(10, {});
        QVERIFY(!s.MfncblnUsedSagyoRow(3));
        s.MstrKouteiCd[3] = QStringLiteral("K1");
        QVERIFY(s.MfncblnUsedSagyoRow(3));
        s.MstrKouteiCd[3].clear();
        // With the code cleared, only the sum can mark the row as used; a negative one counts as
        // well, so the test is for non-zero and not for above zero.
        s.MlngSumSagyoTime[3] = -5;
        QVERIFY(s.MfncblnUsedSagyoRow(3));
    }
};

QTEST_GUILESS_MAIN(TstSagyoHyoLogic)
#include "tst_sagyohyo_logic.moc"
