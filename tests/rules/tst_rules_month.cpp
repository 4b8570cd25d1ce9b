/*
 * Checks how a month of days is added up into week and month totals of minutes and day counts. The
 * fixture builds April 2010, a test changes some days, and GsubCalcKinmuHyo then writes the
 * calculated values back into the days and sums them. GsubCalcKinmuTotal rebuilds the month from
 * those stored values alone, so it has to run after the first calculation, and it leaves the weeks
 * empty. Several tests calculate an unchanged month as well and compare differences, so that only
 * the effect of one edited day shows.
 */
#include "month_fixture.h"
#include "rules/month_calc.h"
#include <QtTest>

using namespace Fixture;
using L = QList<int>;

namespace {

// The week index w counts from 0, while the week number stored in a day counts from 1.
L weekTimes(const GtypKinmuMonth &m, int w)
{
    return L(m.週時間[w].begin(), m.週時間[w].end());
}
L weekCounts(const GtypKinmuMonth &m, int w)
{
    return L(m.週日数[w].begin(), m.週日数[w].end());
}
// Reads the named month totals by kind number, so the list has the same order as the weekly one
// and both can be checked against the same legend.
L monthTimes(const GtypKinmuMonth &m)
{
    L out;
    for (int k = 0; k < Jikan::Count; ++k)
        out << m.月時間(k);
    return out;
}
L monthCounts(const GtypKinmuMonth &m)
{
    L out;
    for (int k = 0; k < Nissu::Count; ++k)
        out << m.月日数(k);
    return out;
}
// 勤務, 通常, 普通残業, 平日深夜, 所定休出普通, 法定休出普通, 所定休出深夜, 法定休出深夜, 深休, 残業, 遅刻,
// 早退, 外出, 入力未入力フラグ.
L dayFields(const GtypKinmuDay &d)
{
    // The order must match the expected lists of the data tables. The last value is 1 for a day
    // that counts as entered.
    return {d.勤務時間,
            d.通常勤務時間,
            d.普通残業時間,
            d.平日深夜残業時間,
            d.所定休出普通残業時間,
            d.法定休出普通残業時間,
            d.所定休出深夜残業時間,
            d.法定休出深夜残業時間,
            d.深休残業時間,
            d.残業時間,
            d.遅刻時間,
            d.早退時間,
            d.外出時間,
            d.入力未入力フラグ};
}
// A list of day counts, zero except the kinds given.
L counts(std::initializer_list<std::pair<int, int>> kinds)
{
    // Kinds that are not named must be 0, so an unexpected change in another count fails the
    // comparison too.
    L out(Nissu::Count, 0);
    for (const auto &[kind, n] : kinds)
        out[kind] = n;
    return out;
}
L minus(const L &a, const L &b)
{
    // Both lists must be equally long, because the length of the first drives the loop.
    L out;
    for (int k = 0; k < a.size(); ++k)
        out << a[k] - b[k];
    return out;
}

} // namespace

class TstRulesMonth : public QObject
{
    Q_OBJECT
private slots:
    // The day calculation looks up both patterns and reasons, so both tables are filled before
    // each test and data row.
    void init()
    {
        loadAll();
        loadReasons();
    }

    void fullMonthTotals()
    {
        // With 10 given here, days 11 to 30 are expected as not approved, which the weekly counts
        // below show as 0, 0, 7, 7 and 6.
        KinmuDays days = april2010(fullMonth(), 10);
        GtypKinmuMonth m;
        m.社員番号 = QStringLiteral("000001");
        m.勤務時間合計 = 12345; // rebuilt from nothing
        GsubCalcKinmuHyo(days, m);

        // Time kinds: 所定勤務 勤務 通常 残業 普通残業 深休 平日深夜 所定休出普通 法定休出普通 所定休出深夜
        // 法定休出深夜 休出普通 休出深夜 休出残業 遅刻 早退 外出.
        QCOMPARE(weekTimes(m, 0), (L{960, 1050, 930, 120, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0}));
        // The categories nest: 2670 worked is 1860 normal plus 810 overtime, 810 is 240 ordinary
        // plus 570 night and holiday work, and 570 is 90 plus 480.
        QCOMPARE(weekTimes(m, 1), (L{2400, 2670, 1860, 810, 240, 570, 90, 480, 0, 0, 0, 480, 0, 0, 0, 0, 60}));
        QCOMPARE(weekTimes(m, 2), (L{1920, 450, 450, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0}));
        QCOMPARE(weekTimes(m, 3), (L{2880, 3240, 2100, 1140, 0, 1140, 0, 0, 720, 0, 420, 720, 420, 0, 0, 0, 0}));
        QCOMPARE(weekTimes(m, 4), (L{1920, 1920, 1920, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // April 2010 reaches into five weeks, so the sixth row must stay zero.
        QCOMPARE(weekTimes(m, 5), L(Jikan::Count, 0));
        // The holiday overtime sum is 0 in the stored weekly lists above and is worked out by this
        // accessor: 720 + 420 = 1140.
        QCOMPARE(m.週時間値(3, Jikan::休出残業合計), 1140);
        // The month does carry the holiday overtime sum: 1200 ordinary plus 420 night is 1620.
        QCOMPARE(monthTimes(m),
                 (L{10080, 9330, 7260, 2070, 360, 1710, 90, 480, 720, 0, 420, 1200, 420, 1620, 30, 30, 60}));

        // Count kinds: 所定出勤 出勤 有休 午前半有休 午後半有休 欠勤 代休 午前半代休 午後半代休 特休 休出 振休
        // 振出 遅刻回数 早退回数 未入力 未承認.
        QCOMPARE(weekCounts(m, 0), (L{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        QCOMPARE(weekCounts(m, 1), (L{5, 4, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(weekCounts(m, 2), (L{4, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 2, 7}));
        QCOMPARE(weekCounts(m, 3), (L{6, 5, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 7}));
        QCOMPARE(weekCounts(m, 4), (L{4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}));
        QCOMPARE(monthCounts(m), (L{21, 16, 1, 2, 1, 1, 1, 0, 1, 1, 2, 1, 1, 1, 1, 2, 20}));
        QCOMPARE(m.社員番号, QStringLiteral("000001"));

        // The month's worked minutes agree with the days' worked minutes here (no flex days).
        int worked = 0;
        // Needs the days as the calculation left them, since it writes the worked minutes into
        // each one.
        for (const GtypKinmuDay &d : days)
            worked += d.勤務時間;
        QCOMPARE(worked, m.勤務時間合計);

        // The totals alone, from the stored day values, give the same month; the weeks stay empty.
        GtypKinmuMonth t;
        // A fresh month makes sure that nothing is carried over from m; only the values stored in
        // the days can produce the equal totals.
        GsubCalcKinmuTotal(days, t);
        QCOMPARE(monthTimes(t), monthTimes(m));
        QCOMPARE(monthCounts(t), monthCounts(m));
        for (int w = 0; w < 6; ++w) {
            QCOMPARE(weekTimes(t, w), L(Jikan::Count, 0));
            QCOMPARE(weekCounts(t, w), L(Nissu::Count, 0));
        }
    }

    void fullMonthDays_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<L>("fields");
        QTest::newRow("overtime day") << 1 << L{600, 480, 120, 0, 0, 0, 0, 0, 0, 120, 0, 0, 0, 1};
        QTest::newRow("paid leave without times counts as entered")
            << 5 << L{480, 480, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // Night and holiday minutes appear twice: the 90 stands in its own category and again in
        // the combined one, and 240 + 90 gives the overtime of 330.
        QTest::newRow("night overtime") << 7 << L{810, 480, 240, 90, 0, 0, 0, 0, 90, 330, 0, 0, 0, 1};
        QTest::newRow("going out taken off") << 9 << L{420, 420, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 1};
        QTest::newRow("prescribed holiday work") << 10 << L{480, 0, 0, 0, 480, 0, 0, 0, 480, 480, 0, 0, 0, 1};
        QTest::newRow("going out without clock times is ignored") << 13 << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("only the clock-in is not entered") << 14 << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Day 18 is a Sunday. The 1140 minutes split at 22:00 into 720 and 420, and all of them
        // are overtime, with no normal time.
        QTest::newRow("statutory holiday work into the night")
            << 18 << L{1140, 0, 0, 0, 0, 720, 0, 420, 1140, 1140, 0, 0, 0, 1};
        QTest::newRow("holiday without times counts as entered") << 17 << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("substitute workday is a workday") << 24 << L{480, 480, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    }
    void fullMonthDays()
    {
        QFETCH(int, day);
        QFETCH(L, fields);
        KinmuDays days = april2010(fullMonth());
        GtypKinmuMonth m;
        GsubCalcKinmuHyo(days, m);
        // Day numbers start at 1 and list positions at 0.
        QCOMPARE(dayFields(days[day - 1]), fields);
    }

    // One changed day in an otherwise untouched month. Expected: what the change adds to
    // 所定勤務合計, 所定出勤日数 and 出勤日数, and the day's fields.
    void singleDay_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("times"); // in, out, go out, back
        QTest::addColumn<QString>("r1");
        QTest::addColumn<L>("totals");
        QTest::addColumn<L>("fields");
        const QStringList none = {X, X, X, X};
        // Day 3 is a Saturday. Without its holiday reason it adds one scheduled day of 480
        // minutes, and it counts as entered although it has no times.
        QTest::newRow("holiday with its reason removed is a workday")
            << int(A) << 3 << none << "-" << L{480, 1, 0} << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // The day leaves the scheduled ones, hence -480 and -1, yet is still attended, hence +1.
        // The minutes go to the statutory kind although 5 April is a Monday.
        QTest::newRow("holiday work on a workday is statutory")
            << int(A) << 5 << QStringList{"09:00", "18:00", X, X} << "休出" << L{-480, -1, 1}
            << L{480, 0, 0, 0, 0, 480, 0, 0, 480, 480, 0, 0, 0, 1};
        QTest::newRow("substitute holiday on a workday")
            << int(A) << 5 << none << "振休" << L{-480, -1, 0} << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // Nothing worked against 480 scheduled leaves a balance of -480, so normal and overtime
        // still add up to 0.
        QTest::newRow("flex compensatory leave without times")
            << int(F) << 5 << none << "代休" << L{0, 0, 0} << L{0, 480, -480, 0, 0, 0, 0, 0, 0, -480, 0, 0, 0, 1};
        // The hour out comes off before the balance is taken: 660 - 60 = 600, and 600 - 480 = 120.
        QTest::newRow("flex going out meets the limit again")
            << int(F) << 5 << QStringList{"08:00", "20:00", "14:00", "15:00"} << "" << L{0, 0, 1}
            << L{600, 480, 120, 0, 0, 0, 0, 0, 0, 120, 0, 0, 60, 1};
        // The hour comes off the net 500, not off the 480 normal minutes, so the 20 minutes of
        // overtime vanish and 440 stay normal.
        QTest::newRow("hours going out meets the limit again")
            << int(H) << 5 << QStringList{"09:00", "18:20", "10:00", "11:00"} << "" << L{0, 0, 1}
            << L{440, 440, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 1};
        QTest::newRow("going out with only the clock-in is ignored")
            << int(A) << 5 << QStringList{"09:00", X, "12:30", "14:00"} << "" << L{0, 0, 0}
            << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("workday without anything is not entered")
            << int(A) << 5 << none << "" << L{0, 0, 0} << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void singleDay()
    {
        QFETCH(int, pattern);
        QFETCH(int, day);
        QFETCH(QStringList, times);
        QFETCH(QString, r1);
        QFETCH(L, totals);
        QFETCH(L, fields);
        KinmuDays days = april2010({});
        // The pattern is set before the base copy is taken, so switching it is not part of the
        // measured difference.
        days[day - 1].勤務体系コード = KinmuTaikeiTable::at(pattern)->勤務体系コード;
        GtypKinmuMonth before;
        // The calculation writes into the days it is given, so the reference month works on a
        // copy.
        KinmuDays base = days;
        GsubCalcKinmuHyo(base, before);

        GtypKinmuDay &d = days[day - 1];
        d.出勤時刻 = times[0];
        d.退勤時刻 = times[1];
        d.外出時刻 = times[2];
        d.再入時刻 = times[3];
        d.事由[0] = KinmuJiyu{};
        // A dash leaves the slot cleared, whereas an empty text still goes through setReason.
        if (r1 != u"-")
            setReason(d, 0, r1.toUtf8().constData());
        GtypKinmuMonth m;
        GsubCalcKinmuHyo(days, m);
        // Differences keep the expected numbers independent of what the rest of the month adds.
        QCOMPARE(m.所定勤務合計 - before.所定勤務合計, totals[0]);
        QCOMPARE(m.所定出勤日数 - before.所定出勤日数, totals[1]);
        QCOMPARE(m.出勤日数 - before.出勤日数, totals[2]);
        QCOMPARE(dayFields(d), fields);
        // The month's categories always add up to its worked and overtime totals.
        QCOMPARE(m.勤務時間合計, m.通常勤務合計 + m.残業時間合計);
        QCOMPARE(m.残業時間合計, m.普通残業合計 + m.深休残業合計);
    }

    // Reasons in either slot on Monday 5 April (week 2) of an otherwise untouched month. Expected: what
    // the day adds to the day counts of its week and of the month, and the day's fields.
    void reasonCounts_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<L>("added");
        QTest::addColumn<L>("fields");
        using namespace Nissu;
        // Clocked from 09:00, but only the 300 minutes after lunch count. The -1 appears because
        // the day was not entered in the unchanged month and now is.
        QTest::newRow("morning compensatory half in slot 1 drops the morning")
            << "09:00" << "18:00" << "前代" << "" << counts({{出勤日数, 1}, {午前半代休日数, 1}, {未入力日数, -1}})
            << L{300, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // Ten minutes after 13:00 are charged as 15, so 300 - 15 = 285, and the day adds one to
        // the late count.
        QTest::newRow("morning compensatory half in slot 1 measures lateness from the lunch end")
            << "13:10" << "18:00" << "前代" << ""
            << counts({{出勤日数, 1}, {午前半代休日数, 1}, {遅刻回数, 1}, {未入力日数, -1}})
            << L{285, 285, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 1};
        QTest::newRow("morning compensatory half in slot 1 without times")
            << X << X << "前代" << "" << counts({{午前半代休日数, 1}, {未入力日数, -1}})
            << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("morning compensatory half in slot 2")
            << "09:00" << "18:00" << "" << "前代" << counts({{出勤日数, 1}, {午前半代休日数, 1}, {未入力日数, -1}})
            << L{300, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("afternoon compensatory half in slot 2")
            << "09:00" << "18:00" << "" << "後代" << counts({{出勤日数, 1}, {午後半代休日数, 1}, {未入力日数, -1}})
            << L{180, 180, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // Leaving 20 minutes before lunch is charged as 30, so 180 - 30 = 150.
        QTest::newRow("afternoon compensatory half in slot 2 measures early leave to the lunch start")
            << "09:00" << "11:40" << "" << "後代"
            << counts({{出勤日数, 1}, {午後半代休日数, 1}, {早退回数, 1}, {未入力日数, -1}})
            << L{150, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 1};
        // Only the paid half is credited: 180 for a morning here, 300 for an afternoon in the next
        // row.
        QTest::newRow("paid morning half with compensatory afternoon half in slot 2")
            << X << X << "前有" << "後代" << counts({{午前半有休日数, 1}, {午後半代休日数, 1}, {未入力日数, -1}})
            << L{180, 180, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("paid afternoon half with compensatory morning half in slot 2")
            << X << X << "後有" << "前代" << counts({{午後半有休日数, 1}, {午前半代休日数, 1}, {未入力日数, -1}})
            << L{300, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // The 480 minutes come from the clock times, and the day counts both as attended and as
        // paid leave.
        QTest::newRow("paid leave in slot 2 is counted, not credited")
            << "09:00" << "18:00" << "" << "有休" << counts({{出勤日数, 1}, {有休日数, 1}, {未入力日数, -1}})
            << L{480, 480, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        // There is no -1 here: a reason in slot 2 alone raises its own count but leaves the day
        // among those not entered.
        QTest::newRow("paid leave in slot 2 alone is counted and leaves the day not entered")
            << X << X << "" << "有休" << counts({{有休日数, 1}}) << L{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("paid leave in both slots counts once")
            << X << X << "有休" << "有休" << counts({{有休日数, 1}, {未入力日数, -1}})
            << L{480, 480, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    }
    void reasonCounts()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(L, added);
        QFETCH(L, fields);
        KinmuDays days = april2010({});
        KinmuDays base = days;
        GtypKinmuMonth before;
        GsubCalcKinmuHyo(base, before);
        GtypKinmuMonth beforeTotal;
        // Runs on the copy that has just been calculated, so both reference months describe the
        // same unchanged days.
        GsubCalcKinmuTotal(base, beforeTotal);

        GtypKinmuDay &d = days[4];
        // Guards the weekly check below, which reads index 1 for week 2.
        QCOMPARE(d.週, 2);
        d.出勤時刻 = in;
        d.退勤時刻 = out;
        d.事由[0] = KinmuJiyu{};
        d.事由[1] = KinmuJiyu{};
        setReason(d, 0, r1.toUtf8().constData());
        setReason(d, 1, r2.toUtf8().constData());
        // Confirms that the fixture knew both reasons; an unknown one would otherwise turn the row
        // into a test of a day without reasons.
        QCOMPARE(d.事由[0].事由略称, r1);
        QCOMPARE(d.事由[1].事由略称, r2);
        GtypKinmuMonth m;
        GsubCalcKinmuHyo(days, m);
        QCOMPARE(dayFields(d), fields);
        // The whole list is compared, so a reason that also moved a count it should not touch
        // would be noticed, in the month and in the week.
        QCOMPARE(minus(monthCounts(m), monthCounts(before)), added);
        QCOMPARE(minus(weekCounts(m, 1), weekCounts(before, 1)), added);
        // Rebuilt from the stored day values alone, the month counts the day the same way.
        GtypKinmuMonth t;
        GsubCalcKinmuTotal(days, t);
        QCOMPARE(minus(monthCounts(t), monthCounts(beforeTotal)), added);
    }

    void spareSlotsAreNotLooked()
    {
        KinmuDays days = april2010({});
        // A 28-day period: whatever the slots after it hold, they are not counted.
        for (int i = 28; i < 31; ++i) {
            // A cleared day number marks a slot as lying outside the period. The times and minutes
            // set after it are bait that would change the totals if the slot were read.
            days[i].日.clear();
            days[i].出勤時刻 = QStringLiteral("09:00");
            days[i].退勤時刻 = QStringLiteral("18:00");
            days[i].勤務時間 = 999;
        }
        GtypKinmuMonth m;
        GsubCalcKinmuHyo(days, m);
        QCOMPARE(m.所定出勤日数, 20); // 22 workdays in April less 29 and 30
        // The slot is not written to either, so its old value survives.
        QCOMPARE(days[29].勤務時間, 999);
        // Reuses the filled month on purpose: the scheduled days must come out as 20 again, not
        // 40, and the three times 999 must not be added.
        GsubCalcKinmuTotal(days, m);
        QCOMPARE(m.所定出勤日数, 20);
        QCOMPARE(m.勤務時間合計, 0);
    }

    void dayWithoutWeekCountsInTheMonthOnly()
    {
        KinmuDays days = april2010({{1, "09:00", "18:00"}});
        // Week 0 has no row in the weekly lists, as 1 is the first. The day must be left out of
        // the weeks without being lost from the month.
        days[0].週 = 0;
        GtypKinmuMonth m;
        GsubCalcKinmuHyo(days, m);
        QCOMPARE(m.出勤日数, 1);
        QCOMPARE(m.通常勤務合計, 480);
        // Looks at all six weeks, so the day cannot have slipped into a neighbouring one.
        for (int w = 0; w < 6; ++w)
            QCOMPARE(m.週日数[w][Nissu::出勤日数], 0);
    }
};

// Supplies a main that needs no display. The moc include after it is required because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TstRulesMonth)
#include "tst_rules_month.moc"
