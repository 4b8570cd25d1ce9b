/*
 * Generates random months and runs each through the current engine and the reference engine,
 * starting from identical input. Month and week figures are compared first, then the computed
 * fields of each day, and if these agree the separate totals step is run on both results and
 * compared again. The loop goes on after a difference, so the closing check reports how many
 * months differ and describes the first. The pattern and reason tables must be loaded before the
 * first month is generated.
 */
#include "month_fixture.h"
#include "rules/reference/engine.h"
#include "rules/month_calc.h"
#include <QRandomGenerator>
#include <QtTest>

using namespace Fixture;

// The engine, reworked for speed, against the engine as it stood before (kept frozen beside this
// test) over many random months: every day's minutes and every week and month total must agree.
namespace {

constexpr int kMonths = 100000;

// The name of the first computed field in which the two days differ, or empty.
QString dayDifference(const GtypKinmuDay &a, const GtypKinmuDay &b)
{
// Returns from the enclosing function at the first unequal field and uses the member's own name as
// the text, so the order of the list decides which field is reported when several differ.
#define RR_CMP(f)                                                                                                     \
    if (!(a.f == b.f))                                                                                                \
        return QStringLiteral(#f);
    RR_CMP(勤務時間) RR_CMP(通常勤務時間) RR_CMP(残業時間) RR_CMP(普通残業時間) RR_CMP(深休残業時間)
    RR_CMP(平日深夜残業時間) RR_CMP(所定休出普通残業時間) RR_CMP(法定休出普通残業時間) RR_CMP(所定休出深夜残業時間)
    RR_CMP(法定休出深夜残業時間) RR_CMP(遅刻時間) RR_CMP(早退時間) RR_CMP(外出時間) RR_CMP(入力未入力フラグ)
#undef RR_CMP
    return {};
}

QString monthDifference(const GtypKinmuMonth &a, const GtypKinmuMonth &b)
{
    for (int k = 0; k < Jikan::Count; ++k) {
        // Month totals are checked before the weeks of the same index, so a wrong month total
        // hides the week behind it in the report. Weeks are printed from 1, but the index k is
        // printed as it stands, from 0.
        if (a.月時間(k) != b.月時間(k))
            return QStringLiteral("month time %1").arg(k);
        for (int w = 0; w < 6; ++w)
            if (a.週時間値(w, k) != b.週時間値(w, k))
                return QStringLiteral("week %1 time %2").arg(w + 1).arg(k);
    }
    for (int k = 0; k < Nissu::Count; ++k) {
        if (a.月日数(k) != b.月日数(k))
            return QStringLiteral("month count %1").arg(k);
        for (int w = 0; w < 6; ++w)
            if (a.週日数[w][k] != b.週日数[w][k])
                return QStringLiteral("week %1 count %2").arg(w + 1).arg(k);
    }
    return {};
}

// A clock time on a 5-minute grid, sometimes an odd minute, sometimes not entered.
QString randomTime(QRandomGenerator &rng, int fromHour, int toHour)
{
    if (rng.bounded(10) == 0)
        return QStringLiteral("__:__");
    // Both hour bounds are included: 6 and 13 give bounded(8), hence 6 to 13.
    const int h = fromHour + rng.bounded(toHour - fromHour + 1);
    // One time in four takes any minute from 0 to 59; the rest are multiples of 5 up to 55.
    const int m = rng.bounded(4) == 0 ? rng.bounded(60) : rng.bounded(12) * 5;
    return QStringLiteral("%1:%2").arg(h % 24, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

KinmuDays randomMonth(QRandomGenerator &rng)
{
    // Repeated empty strings are weights: 4 of 19 entries here and 5 of 10 in the second list. An
    // empty draw here leaves the first reason as monthFrom() made it.
    static const char *const first[] = {"",     "",     "",     "",     "有休", "前有", "後有", "代休", "前代", "後代",
                                        "振休", "欠勤", "特休", "遅刻", "所休出", "法休出", "振出", "所休日", "法休日"};
    static const char *const second[] = {"", "", "", "", "", "前有", "後有", "前代", "後代", "遅刻"};
    static const QString patterns[] = {teiji().code, nightShift().code, flex().code, hours().code};
    const QDate start = QDate(2008, 1, 1).addDays(rng.bounded(3000));
    // Gives 28 to 31 days. Together with a start on any date, this varies where the weeks break.
    const int length = 28 + rng.bounded(4);
    QList<DayRow> none;
    KinmuDays days = monthFrom(start, length, none);
    for (int i = 0; i < length; ++i) {
        GtypKinmuDay &d = days[i];
        d.勤務体系コード = patterns[rng.bounded(4)];
        // Night shift days start from 19 to 23 and end from 2 to 10, so an entered end has a
        // smaller clock time than an entered start.
        const bool night = d.勤務体系コード == nightShift().code;
        d.出勤時刻 = randomTime(rng, night ? 19 : 6, night ? 23 : 13);
        d.退勤時刻 = randomTime(rng, night ? 2 : 12, night ? 10 : 23);
        if (rng.bounded(5) == 0) {
            d.外出時刻 = randomTime(rng, 10, 15);
            d.再入時刻 = randomTime(rng, 11, 17);
        }
        const char *r1 = first[rng.bounded(int(std::size(first)))];
        if (*r1) {
            // Emptied first so that nothing monthFrom() put in the slot mixes with the drawn
            // reason.
            d.事由[0] = KinmuJiyu{};
            setReason(d, 0, r1);
        }
        setReason(d, 1, second[rng.bounded(int(std::size(second)))]);
        d.承認未承認フラグ = rng.bounded(2);
    }
    return days;
}

} // namespace

class TstRulesReference : public QObject
{
    Q_OBJECT
private slots:
    void sameAsReference()
    {
        loadAll();
        loadReasons();
        // The generator runs on from month to month, so month n can be reproduced only by drawing
        // the months before it. Adding or reordering a draw changes everything generated
        // afterwards.
        QRandomGenerator rng(20100401); // the same months on every run
        int differences = 0;
        QString first;
        for (int n = 0; n < kMonths; ++n) {
            KinmuDays now = randomMonth(rng);
            // Copied before either engine runs, because the calculation writes its results into
            // the days.
            KinmuDays before = now;
            GtypKinmuMonth nowMonth, beforeMonth;
            GsubCalcKinmuHyo(now, nowMonth);
            Reference::calcMonth(before, beforeMonth);
            QString diff = monthDifference(nowMonth, beforeMonth);
            for (int i = 0; diff.isEmpty() && i < int(now.size()); ++i)
                if (const QString d = dayDifference(now[i], before[i]); !d.isEmpty())
                    diff = QStringLiteral("day %1 %2").arg(i).arg(d);
            if (diff.isEmpty()) {
                // Works on the days and month left by the first step, so it runs only when those
                // already agree; otherwise an earlier difference would be counted against the
                // totals.
                GsubCalcKinmuTotal(now, nowMonth);
                Reference::calcTotals(before, beforeMonth);
                diff = monthDifference(nowMonth, beforeMonth);
            }
            // The counter rises only for a differing month, and the text is kept only while the
            // count was still 0.
            if (!diff.isEmpty() && differences++ == 0)
                first = QStringLiteral("month %1: %2").arg(n).arg(diff);
        }
        QVERIFY2(differences == 0, qPrintable(QStringLiteral("%1 months differ, first %2").arg(differences).arg(first)));
    }
};

QTEST_GUILESS_MAIN(TstRulesReference)
#include "tst_rules_reference.moc"
