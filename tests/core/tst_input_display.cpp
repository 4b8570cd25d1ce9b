/*
 * Checks how values become shown text, how such text is read back, and how one spin step changes
 * it, all without widgets. Rows come from the _data slot that shares the test's name. The
 * conversions between minutes and hour text depend on two session globals, the display mode and
 * the number format, so those tests call setHourDisplay() first; the spin tests pass today's date,
 * the interval or the mode as arguments. The session is cleared after each row, so no row can rely
 * on the mode of the one before.
 */
#include "core/input.h"
#include "core/session.h"
#include <QtTest>
#include <limits>

// Values shown and stepped: hour texts, number formats, the spin steps, record-move buttons,
// the clock text and the digit limits of numeric fields.
class TstInputDisplay : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { clearSession(); }

    // One table for both directions; "inverse" says whether the hour text reads back as the
    // same minutes (a shown text rounded to one decimal does not).
    void hourText_data()
    {
        // Mode 0 shows hours with one decimal, mode 1 with two, and mode 2 shows hours and minutes
        // around the point. So 100 minutes read "1.7", "1.67" and "1.40".
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inverse");
        // texts and inverse are indexed by the mode. For 100 minutes the first inverse is false
        // because "1.7" reads back as 102. For -1 minute in mode 0 the text rounds to zero and
        // carries no minus sign.
        const struct
        {
            int minutes;
            const char *texts[3];
            bool inverse[3];
        } rows[] = {
            {90, {"1.5", "1.50", "1.30"}, {true, true, true}},
            {100, {"1.7", "1.67", "1.40"}, {false, true, true}},
            {-90, {"-1.5", "-1.50", "-1.30"}, {true, true, true}},
            {510, {"8.5", "8.50", "8.30"}, {true, true, true}},
            {0, {"0.0", "0.00", "0.00"}, {true, true, true}},
            {1, {"0.0", "0.02", "0.01"}, {false, true, true}},
            {-1, {"0.0", "-0.02", "-0.01"}, {false, true, true}},
            {21, {"0.4", "0.35", "0.21"}, {false, true, true}},
            {74070, {"1,234.5", "1,234.50", "1,234.30"}, {true, true, true}},
            {-600000, {"-10,000.0", "-10,000.00", "-10,000.00"}, {true, true, true}},
        };
        // Each entry becomes three test rows, one per mode, and the row name carries both numbers
        // so that a failure can be traced.
        for (const auto &r : rows)
            for (int h = 0; h < 3; ++h)
                QTest::addRow("%d min, 時間表示 %d", r.minutes, h)
                    << r.minutes << h << QString(r.texts[h]) << r.inverse[h];
    }
    void hourText()
    {
        QFETCH(int, minutes);
        QFETCH(int, hyoji);
        QFETCH(QString, text);
        QFETCH(bool, inverse);
        setHourDisplay(hyoji);
        QCOMPARE(GfncstrMinToHour(minutes, false), text);
        // The mode set above still applies when reading back, and it has to: "1.30" is 90 minutes
        // in mode 2 but 78 as decimal hours.
        if (inverse)
            QCOMPARE(GfnclngHourToMin(text), minutes);
    }

    // The blank is decided on the rounded text, not on the minutes. One minute in mode 0 is 0.017
    // hours, shows as 0.0 and becomes blank; three minutes are 0.05 hours, round up to 0.1 and
    // stay.
    void blankForZero_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero under 0") << 0 << 0 << "";
        QTest::addRow("zero under 2") << 0 << 2 << "";
        QTest::addRow("one minute under 0 reads as zero") << 1 << 0 << "";
        QTest::addRow("minus one minute under 0") << -1 << 0 << "";
        QTest::addRow("one minute under 1") << 1 << 1 << "0.02";
        QTest::addRow("one minute under 2") << 1 << 2 << "0.01";
        QTest::addRow("three minutes round up under 0") << 3 << 0 << "0.1";
    }
    void blankForZero()
    {
        QFETCH(int, minutes);
        QFETCH(int, hyoji);
        QFETCH(QString, text);
        setHourDisplay(hyoji);
        QCOMPARE(GfncstrMinToHour(minutes, true), text);
    }

    // Modes 0 and 1 read the text as decimal hours, so "8.30" is 8.3 x 60 = 498 minutes, not 510.
    // Parsing stops at the first character that cannot belong to the number, and text without a
    // number gives 0.
    void hourToMin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<int>("minutes");
        QTest::addRow("hours and minutes read as decimal") << "8.30" << 0 << 498;
        QTest::addRow("separators ignored") << "1,234.5" << 1 << 74070;
        QTest::addRow("leading number only") << "1.5時間" << 0 << 90;
        QTest::addRow("leading blank") << " 2" << 1 << 120;
        QTest::addRow("point first") << ".5" << 0 << 30;
        QTest::addRow("no number") << "abc" << 0 << 0;
        QTest::addRow("empty") << "" << 2 << 0;
        // 0.025 x 60 is 1.5 minutes and goes up to 2, while 0.075 x 60 is 4.5 and goes down to 4.
        // Reading thus rounds halves to even, unlike formatNumber, which rounds them away from
        // zero.
        QTest::addRow("half rounds to even, up") << "0.025" << 0 << 2;
        QTest::addRow("half rounds to even, down") << "0.075" << 0 << 4;
        // Mode 2 takes the digits after the point as minutes: 1 hour and 30.5 minutes make 90.5,
        // which rounds to the even 90.
        QTest::addRow("half minute under 2 to even") << "1.305" << 2 << 90;
        // Too large a value stops at the largest int instead of wrapping round to a wrong or
        // negative number.
        QTest::addRow("beyond 32 bits") << "99999999999" << 0 << std::numeric_limits<int>::max();
    }
    void hourToMin()
    {
        QFETCH(QString, text);
        QFETCH(int, hyoji);
        QFETCH(int, minutes);
        setHourDisplay(hyoji);
        QCOMPARE(GfnclngHourToMin(text), minutes);
    }

    void formatNumber_data()
    {
        // The rows write 1234.0 rather than 1234 because Qt Test aborts when a value's type
        // differs from that of its column.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addRow("count") << 1234.0 << "#,##0" << "1,234";
        QTest::addRow("zero") << 0.0 << "#,##0" << "0";
        QTest::addRow("millions") << 1234567.891 << "#,##0.00" << "1,234,567.89";
        // The double nearest to 0.35 lies slightly below it, so rounding the binary value would
        // give 0.3. The expected 0.4 needs rounding by the decimal digits.
        QTest::addRow("decimal half rounds up") << 0.35 << "#,##0.0" << "0.4";
        QTest::addRow("negative half away from zero") << -2.5 << "#,##0" << "-3";
        // The sign has to be decided after rounding, or this would read "-0.0".
        QTest::addRow("no negative zero") << -0.04 << "#,##0.0" << "0.0";
        // Grouping has to come after rounding too, since the carry adds the digit that needs a
        // separator.
        QTest::addRow("carry into the thousands") << 999.96 << "#,##0.0" << "1,000.0";
        QTest::addRow("fourteen digits") << 12345678901234.0 << "#,##0" << "12,345,678,901,234";
        QTest::addRow("thirteen digits and decimals") << 1234567890123.25 << "#,##0.00" << "1,234,567,890,123.25";
        // The value can still be held exactly as a double, and the carry turns thirteen digits
        // into fourteen.
        QTest::addRow("carry past the thirteenth digit") << 9999999999999.5 << "#,##0" << "10,000,000,000,000";
        QTest::addRow("negative, seventeen digits") << -60000000000000000.0 << "#,##0" << "-60,000,000,000,000,000";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(Input::formatNumber(value, format), text);
    }

    // Counts and amounts are shown "#,##0".
    void countText_data()
    {
        // The casts in the rows are needed: a bare literal is an int and would not match the
        // qint64 column.
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << qint64(0) << "0";
        QTest::addRow("below a thousand") << qint64(999) << "999";
        QTest::addRow("thousands") << qint64(1234) << "1,234";
        QTest::addRow("millions") << qint64(1234567) << "1,234,567";
    }
    void countText()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(Input::countText(n), text);
    }

    // A step is one day, and month ends follow the calendar; 2010 is no leap year, so March 1 goes
    // back to February 28. Empty or impossible text gives today itself without applying the step,
    // which is why the last two rows agree although their steps differ.
    void spinDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::addRow("into the next month") << "2010/04/30" << 1 << "2010/05/01";
        QTest::addRow("back over February") << "2010/03/01" << -1 << "2010/02/28";
        QTest::addRow("unpadded text") << "2010/4/1" << 2 << "2010/04/03";
        QTest::addRow("empty gives today") << "" << 1 << "2010/06/15";
        QTest::addRow("no date gives today") << "2010/2/30" << -1 << "2010/06/15";
    }
    void spinDate()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, result);
        // Today is passed in as a fixed date, so the rows do not depend on the day of the run.
        QCOMPARE(Input::spinDate(text, step, QDate(2010, 6, 15)), result);
    }

    // One step is 100. A step that would go below zero is refused and the text kept, not lowered
    // to 0: "50" stays "50", while "100" may reach "0". The result has no separators, even if the
    // input had them.
    void spinKingaku_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::addRow("would be negative: unchanged") << "50" << -1 << "50";
        QTest::addRow("down to 50") << "150" << -1 << "50";
        QTest::addRow("down to zero") << "100" << -1 << "0";
        QTest::addRow("separators dropped") << "1,200" << 1 << "1300";
        QTest::addRow("empty counts as zero") << "" << 1 << "100";
    }
    void spinKingaku()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, result);
        QCOMPARE(Input::spinKingaku(text, step), result);
    }

    // One step is the 15 minutes passed by the test, and the time wraps within the day: 23:50 plus
    // 15 is 00:05. "12:__" is completed to 12:00 and then stepped, but "9_:__" cannot be completed
    // and comes back as it was, not as an empty mask.
    void spinTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("result");
        QTest::addRow("over midnight forward") << "23:50" << 1 << "00:05";
        QTest::addRow("over midnight back") << "00:00" << -1 << "23:45";
        QTest::addRow("two steps") << "09:00" << 2 << "09:30";
        QTest::addRow("hours only completed first") << "12:__" << 1 << "12:15";
        QTest::addRow("incomplete unchanged") << "9_:__" << 1 << "9_:__";
    }
    void spinTime()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, result);
        QCOMPARE(Input::spinTime(text, step, 15), result);
    }

    // Text becomes minutes, is stepped by 15 and shown again. In mode 0, 90 + 15 = 105 minutes is
    // 1.75 hours and shows "1.8", which a further step would read as 108.
    void spinHour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<QString>("result");
        QTest::addRow("decimal hours") << "1.5" << 1 << 0 << "1.8";
        QTest::addRow("hours and minutes") << "8.30" << 2 << 2 << "9.00";
        // 10 - 15 is below zero and stops at 0, where an amount would have stayed unchanged.
        QTest::addRow("not below zero") << "0.10" << -1 << 2 << "0.00";
        // 546 hours are 32760 minutes; adding 15 passes the limit, so the result stops at 32767,
        // which is 546 hours and 7 minutes.
        QTest::addRow("not above 32767 minutes") << "546.00" << 1 << 2 << "546.07";
    }
    void spinHour()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(int, hyoji);
        QFETCH(QString, result);
        QCOMPARE(Input::spinHour(text, step, 15, hyoji), result);
    }

    // Both numbers are zero-based indexes, so last is -1 when there are no records. An index past
    // the end is pulled back to last, and the buttons follow the corrected value. With no records
    // the index stays 0 instead of becoming -1, and a negative index is left alone.
    void moveButtons_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("after");
        QTest::addRow("first of six") << 0 << 5 << false << true << 0;
        QTest::addRow("middle") << 3 << 5 << true << true << 3;
        QTest::addRow("last") << 5 << 5 << true << false << 5;
        QTest::addRow("beyond the last") << 7 << 5 << true << false << 5;
        QTest::addRow("negative index") << -1 << 5 << true << true << -1;
        QTest::addRow("one record") << 0 << 0 << false << false << 0;
        QTest::addRow("no records") << 0 << -1 << false << false << 0;
    }
    void moveButtons()
    {
        QFETCH(int, current);
        QFETCH(int, last);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        QFETCH(int, after);
        // current is a local copy made by QFETCH, and moveButtons() corrects it in place; hence
        // the comparison with after below.
        const auto m = Input::moveButtons(current, last);
        QCOMPARE(m.back, back);
        QCOMPARE(m.forward, forward);
        QCOMPARE(current, after);
    }

    // Seconds are cut off, not rounded: 23:59:59 still shows 23:59 of the same day.
    void clockText_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        QTest::addRow("Thursday") << QDateTime(QDate(2010, 4, 1), QTime(9, 5)) << "2010/04/01(木) 09:05";
        QTest::addRow("Saturday") << QDateTime(QDate(2010, 4, 3), QTime(0, 0)) << "2010/04/03(土) 00:00";
        QTest::addRow("Sunday") << QDateTime(QDate(2010, 4, 4), QTime(23, 59, 59)) << "2010/04/04(日) 23:59";
    }
    void clockText()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(Input::clockText(at), text);
    }

    // The text is judged as it stands during typing, so unfinished forms such as "" and, where
    // decimals are allowed, "12." have to pass. A lone point passes even with no decimals, whereas
    // "12." is then refused. No sign is accepted.
    void numText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("intDigits");
        QTest::addColumn<int>("decDigits");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("empty") << "" << 3 << 0 << true;
        QTest::addRow("within the digits") << "123" << 3 << 0 << true;
        QTest::addRow("one digit too many") << "1234" << 3 << 0 << false;
        QTest::addRow("point without decimals") << "12." << 3 << 0 << false;
        QTest::addRow("point with decimals") << "12." << 3 << 1 << true;
        QTest::addRow("decimals within") << "12.34" << 3 << 2 << true;
        QTest::addRow("decimals too many") << "12.345" << 3 << 2 << false;
        QTest::addRow("integer digits too many with point") << "1234.5" << 3 << 2 << false;
        QTest::addRow("integer digits full with point") << "123.5" << 3 << 1 << true;
        QTest::addRow("point alone") << "." << 3 << 0 << true;
        QTest::addRow("letters") << "1a" << 3 << 0 << false;
        QTest::addRow("sign alone") << "-" << 3 << 0 << false;
    }
    void numText()
    {
        QFETCH(QString, text);
        QFETCH(int, intDigits);
        QFETCH(int, decDigits);
        QFETCH(bool, accepted);
        QCOMPARE(Input::numTextAccepted(text, intDigits, decDigits), accepted);
    }

private:
    // Both globals have to change together: the mode decides what the digits after the point mean,
    // the format how many there are. Modes 1 and 2 share the two-decimal format.
    static void setHourDisplay(int hyoji)
    {
        // As the company loader sets them.
        GintJikanHyoji = hyoji;
        GstrTimeFormat = hyoji == 0 ? QStringLiteral("#,##0.0") : QStringLiteral("#,##0.00");
    }
};

// Nothing here needs a window, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TstInputDisplay)
#include "tst_input_display.moc"
