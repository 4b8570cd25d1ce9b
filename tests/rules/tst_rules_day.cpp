/*
 * Checks the arithmetic that turns clock times into day minutes, from parsing and rounding up to a
 * whole working day and the time spent going out. The larger tests come in pairs: a data slot
 * lists inputs with their expected numbers, and the slot of the same name fetches one row and
 * compares. The calculations pick a work pattern by its index in a shared table, so that table has
 * to be loaded before they are called. Two tests swap in rows of their own, and the usual set is
 * put back before the next test.
 */
#include "fixtures.h"
#include "rules/time_calc.h"
#include <QtTest>

using namespace Fixture;

class TstRulesDay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a replaced
    // pattern table cannot leak into the next case.
    void init() { loadAll(); }

    // A time at or before the reference belongs to the next day: 05:00 is 300, which is not above
    // 300, so 1440 is added and 1740 results, while 05:01 stays 301. A blank or half-typed time
    // gives 0 and is left unshifted.
    void timeToMin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("minutes");
        QTest::newRow("plain") << "09:30" << -1 << 570;
        QTest::newRow("at the day change counts next day") << "05:00" << 300 << 1740;
        QTest::newRow("one minute after stays") << "05:01" << 300 << 301;
        QTest::newRow("midnight with midnight change") << "00:00" << 0 << 1440;
        QTest::newRow("not entered never shifted") << "__:__" << 300 << 0;
        QTest::newRow("partly typed is not entered") << "1_:__" << 300 << 0;
        QTest::newRow("empty is not entered") << "" << 300 << 0;
    }
    void timeToMin()
    {
        QFETCH(QString, text);
        QFETCH(int, reference);
        QFETCH(int, minutes);
        // A reference of -1 selects the call without a day change.
        QCOMPARE(reference < 0 ? GfncintTimeToMin(text) : GfncintTimeToMin(text, reference), minutes);
    }

    // Negative input goes toward zero in both directions: -7 in units of 5 is -5, so rounding down
    // does not reach -10. Exact multiples stay where they are.
    void rounding_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("up");
        QTest::newRow("between") << 7 << 5 << 5 << 10;
        QTest::newRow("on a multiple") << 30 << 15 << 30 << 30;
        QTest::newRow("negative truncates toward zero") << -7 << 5 << -5 << -5;
        QTest::newRow("negative multiple") << -10 << 5 << -10 << -10;
        QTest::newRow("zero") << 0 << 15 << 0 << 0;
        QTest::newRow("unit one") << 13 << 1 << 13 << 13;
    }
    void rounding()
    {
        QFETCH(int, x);
        QFETCH(int, unit);
        QFETCH(int, down);
        QFETCH(int, up);
        QCOMPARE(GfncvarRoundDown(x, unit), down);
        QCOMPARE(GfncvarRoundUp(x, unit), up);
    }

    // Lunch 12:00–13:00 (720–780) plus the extra breaks of each row.
    void netMinutes_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("extraStart");
        QTest::addColumn<int>("extraEnd");
        QTest::addColumn<int>("net");
        QTest::newRow("day with lunch") << 540 << 1080 << -1 << -1 << 480;
        QTest::newRow("start after end") << 1080 << 540 << -1 << -1 << 0;
        QTest::newRow("interval inside a break") << 730 << 770 << -1 << -1 << 0;
        QTest::newRow("interval ends in the break") << 540 << 750 << -1 << -1 << 180;
        // 12:00–13:00 and 12:30–13:30 together cover 90 minutes, so 540 - 90 = 450. Subtracting
        // both breaks in full would wrongly give 420.
        QTest::newRow("break overlapping lunch counted once") << 540 << 1080 << 750 << 810 << 450;
        // The break starts at the minute the interval ends, so nothing is taken off.
        QTest::newRow("break touching the end") << 540 << 600 << 600 << 615 << 60;
    }
    void netMinutes()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, extraStart);
        QFETCH(int, extraEnd);
        QFETCH(int, net);
        KyukeiList br;
        fillKyukeiList(A, br);
        // The row's extra break goes into slot 1 beside the lunch taken from the pattern; -1 at
        // both ends means no break.
        br.start[1] = extraStart;
        br.end[1] = extraEnd;
        QCOMPARE(GfncintJitsudoJikan(a, b, br), net);
    }

    // Outputs: worked, normal, overtime, ordinary overtime, night, late, early.
    void day_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QList<int>>("expected");
        using L = QList<int>;
        // Values must be streamed in the order of the columns, so the helper puts kind, which
        // comes last here because it is usually 0, back into second place.
        auto row = [](const char *name, int p, QString in, QString out, QString r1, QString r2, L e, int kind = 0) {
            QTest::newRow(name) << p << kind << in << out << r1 << r2 << e;
        };
        // Fixed hours.
        row("early arrival and overtime", A, "08:50", "20:10", "", "", L{600, 480, 120, 120, 0, 0, 0});
        // Lateness is charged in steps: 20 minutes become 30, and 480 - 30 leaves 450.
        row("late within the limit", A, "09:20", "18:00", "", "", L{450, 450, 0, 0, 0, 30, 0});
        row("late exactly the grace", A, "09:05", "18:00", "", "", L{480, 480, 0, 0, 0, 0, 0});
        row("late one minute past the grace", A, "09:06", "18:00", "", "", L{465, 465, 0, 0, 0, 15, 0});
        // Beyond the limit the morning is lost instead of being charged as lateness: only
        // 13:00–18:00 counts, 300 minutes, and the late value stays 0. Leaving at 16:00 mirrors
        // this and keeps only 09:00–12:00, 180 minutes.
        row("late above the limit drops the morning", A, "10:50", "18:00", "", "", L{300, 300, 0, 0, 0, 0, 0});
        row("late above the limit after lunch counts nothing", A, "13:30", "18:00", "", "", L{0, 0, 0, 0, 0, 0, 0});
        row("early leave within the limit", A, "09:00", "17:30", "", "", L{450, 450, 0, 0, 0, 0, 30});
        row("early leave above the limit drops the afternoon", A, "09:00", "16:00", "", "", L{180, 180, 0, 0, 0, 0, 0});
        // The 330 minutes after 18:00 split at 22:00 into 240 ordinary and 90 night.
        row("night overtime to 23:30", A, "09:00", "23:30", "", "", L{810, 480, 330, 240, 90, 0, 0});
        row("night overtime to the day change", A, "09:00", "05:00", "", "", L{1140, 480, 660, 240, 420, 0, 0});
        // 08:00 lies before the clock-in, so the day is closed at 05:00 and the numbers equal
        // those of the row above.
        row("clock-out before clock-in ends at the next day change", A, "09:00", "08:00", "", "",
            L{1140, 480, 660, 240, 420, 0, 0});
        // Counting starts at 05:00, so the four hours up to 09:00 give 240 minutes of overtime
        // beside the 480 normal ones.
        row("clock-in before the day change counts from it", A, "03:00", "18:00", "", "",
            L{720, 480, 240, 240, 0, 0, 0});
        row("only the clock-in", A, "09:00", X, "", "", L{0, 0, 0, 0, 0, 0, 0});
        // Reasons.
        row("paid leave ignores the times", A, "09:30", "15:00", "有休", "", L{480, 480, 0, 0, 0, 0, 0});
        row("paid leave in slot 2 does nothing", A, X, X, "", "有休", L{0, 0, 0, 0, 0, 0, 0});
        // Half days split at lunch: the morning is worth 180 minutes, the afternoon 300, and both
        // together 480.
        row("morning half paid leave without times", A, X, X, "前有", "", L{180, 180, 0, 0, 0, 0, 0});
        row("both half days without times", A, X, X, "前有", "後有", L{480, 480, 0, 0, 0, 0, 0});
        row("morning half paid leave with the afternoon worked", A, "13:00", "18:00", "前有", "",
            L{480, 480, 0, 0, 0, 0, 0});
        // The credited 180 plus an afternoon of 300 less 30 for lateness gives 450.
        row("morning half paid leave, late from lunch end", A, "13:20", "18:00", "前有", "",
            L{450, 450, 0, 0, 0, 30, 0});
        row("afternoon half paid leave in slot 2", A, "09:00", "12:00", "", "後有", L{480, 480, 0, 0, 0, 0, 0});
        // Unlike the paid half day, the half taken off adds nothing, and the time clocked in it is
        // not counted either.
        row("afternoon half compensatory leave credits nothing", A, "09:00", "18:00", "後代", "",
            L{180, 180, 0, 0, 0, 0, 0});
        row("morning half compensatory leave starts at lunch end", A, "09:00", "18:00", "前代", "",
            L{300, 300, 0, 0, 0, 0, 0});
        row("compensatory leave without times", A, X, X, "代休", "", L{0, 0, 0, 0, 0, 0, 0});
        // Night shift over the day change at noon.
        row("night shift leaving early", N, "22:00", "06:30", "", "", L{510, 90, 420, 420, 0, 0, 30});
        // The 420 minutes from 22:00 to 05:00 are expected as ordinary overtime, with the night
        // value at 0. Normal time runs from 05:00 to the scheduled end at 07:00, so leaving at
        // 06:30 gives 90 normal and 30 early.
        row("night shift with overtime after the end", N, "22:00", "07:30", "", "", L{570, 120, 450, 450, 0, 0, 0});
        // Flex: normal is always the scheduled minutes, the balance is ordinary overtime.
        row("flex long day", F, "08:00", "20:00", "", "", L{660, 480, 180, 180, 0, 0, 0});
        // The balance may be negative: 300 minutes less lunch are 240, and 240 - 480 = -240.
        row("flex short day", F, "10:00", "15:00", "", "", L{240, 480, -240, -240, 0, 0, 0});
        row("flex late after the core start", F, "10:30", "18:00", "", "", L{390, 480, -90, -90, 0, 30, 0});
        // The hour after 22:00 is set apart as night first, then 780 - 60 - 480 leaves 240.
        row("flex into the night band", F, "09:00", "23:00", "", "", L{780, 480, 300, 240, 60, 0, 0});
        // On a workday this reason alone charges the full 480 as a shortfall, while the holiday
        // kind and the substitute holiday below charge nothing.
        row("flex workday with a reason and no times", F, X, X, "代休", "", L{0, 480, -480, -480, 0, 0, 0});
        row("flex holiday with a reason and no times", F, X, X, "代休", "", L{0, 0, 0, 0, 0, 0, 0}, 1);
        row("flex substitute holiday without times", F, X, X, "振休", "", L{0, 0, 0, 0, 0, 0, 0});
        row("flex without reason and times", F, X, X, "", "", L{0, 0, 0, 0, 0, 0, 0});
        row("flex morning half paid leave without times", F, X, X, "前有", "", L{180, 480, -300, -300, 0, 0, 0});
        // Hours count: 420 scheduled, overtime after 480; minutes between are not counted.
        row("hours 450 net count as 420", H, "09:00", "17:30", "", "", L{420, 420, 0, 0, 0, 0, 0});
        // Reaching 480 makes the whole time count, whereas 450 fell back to the scheduled 420.
        row("hours 480 net count in full", H, "09:00", "18:00", "", "", L{480, 480, 0, 0, 0, 0, 0});
        row("hours 500 net give overtime", H, "09:00", "18:20", "", "", L{500, 480, 20, 20, 0, 0, 0});
        row("hours early start not counted", H, "08:00", "17:00", "", "", L{420, 420, 0, 0, 0, 0, 0});
        // The total stays under the daily limit, so the hour after 22:00 is ordinary overtime and
        // the night value is 0.
        row("hours night within the limit is ordinary", H, "21:00", "23:00", "", "", L{120, 60, 60, 60, 0, 0, 0});
    }
    void day()
    {
        QFETCH(int, pattern);
        QFETCH(int, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QList<int>, expected);
        DayMinutes m;
        m.勤務 = 999; // outputs start from nothing
        GfncvarCalcKinmuJikan(kind, pattern, in, out, r1, r2, m);
        const QList<int> got = {m.勤務, m.通常, m.残業, m.普通残業, m.深夜, m.遅刻, m.早退};
        QCOMPARE(got, expected);
    }

    void holidayPatternDayLimit()
    {
        // A holiday hours-count pattern has the scheduled minutes as its limit.
        Pattern p = hours();
        // This row is the only one loaded, hence index 0 below. The 480 net minutes split at 420
        // and leave 60 overtime, where a workday would keep all 480 as normal.
        p.shukkin = 1;
        setKinmuTaikeiRows({p.row()});
        DayMinutes m;
        GfncvarCalcKinmuJikan(1, 0, QStringLiteral("09:00"), QStringLiteral("18:00"), {}, {}, m);
        QCOMPARE(m.通常, 420);
        QCOMPARE(m.普通残業, 60);
    }

    void unloadedPatternGivesNothing()
    {
        // Index 0 now has no row. Even paid leave, which credits 480 with a loaded pattern, must
        // give 0.
        setKinmuTaikeiRows({});
        DayMinutes m;
        GfncvarCalcKinmuJikan(0, 0, QStringLiteral("09:00"), QStringLiteral("18:00"), QStringLiteral("有休"), {}, m);
        QCOMPARE(m.勤務, 0);
        // Starting at 1 exposes outputs that are left untouched, since the sum would then be 3.
        int n = 1, o = 1, ni = 1;
        GsubCalcGaishutuJikan(0, QStringLiteral("09:00"), QStringLiteral("10:00"), QStringLiteral("11:00"),
                              QStringLiteral("18:00"), n, o, ni);
        QCOMPARE(n + o + ni, 0);
    }

    // Outputs: going-out normal, ordinary overtime, night overtime.
    void goingOut_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QStringList>("times"); // clock-in, out, back, clock-out
        QTest::addColumn<QList<int>>("expected");
        using L = QList<int>;
        using S = QStringList;
        // Of the 90 minutes out, 30 fall in lunch, which leaves 60.
        QTest::newRow("across lunch") << int(A) << S{"09:00", "12:30", "14:00", "18:00"} << L{60, 0, 0};
        QTest::newRow("before the scheduled start") << int(A) << S{"07:00", "07:30", "08:30", "18:00"} << L{0, 60, 0};
        QTest::newRow("across the scheduled start") << int(A) << S{"07:00", "08:30", "09:30", "18:00"} << L{30, 30, 0};
        QTest::newRow("across the scheduled end") << int(A) << S{"09:00", "17:30", "19:00", "21:00"} << L{30, 60, 0};
        QTest::newRow("after the scheduled end") << int(A) << S{"09:00", "19:00", "20:00", "21:00"} << L{0, 60, 0};
        QTest::newRow("into the night band") << int(A) << S{"09:00", "21:00", "23:00", "23:30"} << L{0, 60, 60};
        // Going out at 08:00 precedes the 09:00 clock-in, so only 09:00–10:00 counts.
        QTest::newRow("clipped to the clock times") << int(A) << S{"09:00", "08:00", "10:00", "18:00"} << L{60, 0, 0};
        QTest::newRow("return before going out") << int(A) << S{"09:00", "15:00", "14:00", "18:00"} << L{0, 0, 0};
        QTest::newRow("flex in the day") << int(F) << S{"09:00", "10:00", "11:00", "18:00"} << L{60, 0, 0};
        // For flex the half hour before 22:00 is normal time, although a fixed pattern would treat
        // it as overtime.
        QTest::newRow("flex night part") << int(F) << S{"09:00", "21:30", "22:30", "23:30"} << L{30, 0, 30};
        QTest::newRow("hours start not before the earliest start")
            << int(H) << S{"07:00", "07:00", "09:30", "18:00"} << L{30, 0, 0};
    }
    void goingOut()
    {
        QFETCH(int, pattern);
        QFETCH(QStringList, times);
        QFETCH(QList<int>, expected);
        // -1 is not a valid result, so the expected zeros must really have been written.
        int n = -1, o = -1, ni = -1;
        GsubCalcGaishutuJikan(pattern, times[0], times[1], times[2], times[3], n, o, ni);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE((QList<int>{n, o, ni}), expected);
    }
};

QTEST_GUILESS_MAIN(TstRulesDay)
#include "tst_rules_day.moc"
