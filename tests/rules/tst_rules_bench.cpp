#include "month_fixture.h"
#include "rules/month_calc.h"
#include "rules/pattern_view.h"
#include "support/benchtimes.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using BenchTimes::median;
using namespace Fixture;

// Recalculating a month is what every change of a time or reason costs on the timesheet. It is
// printed beside its floor: the same month's arithmetic on plain integers (patterns, breaks, times
// and reasons read beforehand, the days' minutes and the totals kept in plain arrays).
namespace {

KinmuDays benchMonth()
{
    // March 2010, 31 days: overtime, night work, lateness, going out, leave and holiday work.
    QList<DayRow> rows;
    const char *outs[] = {"18:00", "20:10", "23:30", "17:30", "19:00"};
    for (int day = 1; day <= 31; ++day) {
        const int dow = QDate(2010, 3, day).dayOfWeek();
        if (dow >= 6)
            continue;
        rows.push_back({day, day % 7 == 3 ? "09:20" : "08:50", outs[day % 5]});
    }
    rows.push_back({9, "09:00", "18:00", "", "", "12:30", "14:00"});
    rows.push_back({10, "__:__", "__:__", "有休"});
    rows.push_back({16, "13:00", "18:00", "前有"});
    rows.push_back({13, "09:00", "05:00", "所休出"});
    rows.push_back({24, "__:__", "__:__", "代休"});
    KinmuDays days = monthFrom(QDate(2010, 3, 1), 31, rows, 15);
    days[20].勤務体系コード = flex().code;
    days[21].勤務体系コード = hours().code;
    return days;
}

struct PlainDay {
    const PatternView *pattern = nullptr;
    const KyukeiList *breaks = nullptr;
    int holidayKind = 0;
    int week = 0;
    ClockTime t[4];
    ReasonKind r1 = ReasonKind::None, r2 = ReasonKind::None;
    bool workReason = false; // the first reason's class is below "1"
    bool approved = false;
};

// The day's values as the engine keeps them, and the week and month sums of every kind.
enum PlainKind { Normal, Ordinary, Night, Scheduled, HolOrdinary1, HolOrdinary2, HolNight1, HolNight2, Late, Early, Out,
                 KindCount };
struct PlainTotals {
    int day[31][KindCount + 3];
    int week[6][KindCount];
    int month[KindCount];
    int weekCounts[6][Nissu::Count];
    int monthCounts[Nissu::Count];
};

// The integer floor: the same steps, categories and sums as the engine, on values read beforehand.
void plainMonth(const std::vector<PlainDay> &days, PlainTotals &out)
{
    std::fill_n(&out.week[0][0], 6 * KindCount, 0);
    std::fill_n(out.month, KindCount, 0);
    std::fill_n(&out.weekCounts[0][0], 6 * Nissu::Count, 0);
    std::fill_n(out.monthCounts, Nissu::Count, 0);
    for (size_t i = 0; i < days.size(); ++i) {
        const PlainDay &d = days[i];
        const PatternView &p = *d.pattern;
        const auto count = [&](int k) {
            ++out.weekCounts[d.week][k];
            ++out.monthCounts[k];
        };
        DayMinutes m;
        dayMinutes(p, *d.breaks, d.holidayKind, d.t[0], d.t[3], d.r1, d.r2, m);
        int worked = m.勤務, normal = m.通常, ordinary = m.普通残業, night = m.深夜, out_ = 0;
        const bool in = d.t[0].entered, end = d.t[3].entered;
        if (in && end && d.t[1].entered && d.t[2].entered) {
            int gN = 0, gO = 0, gNi = 0;
            goingOutMinutes(p, *d.breaks, d.t[0], d.t[1], d.t[2], d.t[3], gN, gO, gNi);
            out_ = gN + gO + gNi;
            worked -= out_;
            normal -= gN;
            ordinary -= gO;
            night -= gNi;
            if (p.type == 1) {
                ordinary = ordinary + normal - p.P;
                normal = p.P;
            } else if (p.type == 2) {
                const int L = p.shukkin == 0 ? p.Z : p.P;
                const int u = normal + ordinary;
                normal = u > L ? L : u;
                ordinary = u > L ? u - L : 0;
            }
            if (p.type != 0)
                ordinary = GfncvarRoundDown(ordinary, p.Uz);
        }
        int v[KindCount] = {};
        const bool holiday = d.r1 == ReasonKind::Holiday || d.r1 == ReasonKind::HolidayWork;
        if (holiday) {
            v[d.holidayKind == 1 ? HolOrdinary1 : HolOrdinary2] = ordinary + normal;
            v[d.holidayKind == 1 ? HolNight1 : HolNight2] = night;
            if (d.r1 == ReasonKind::HolidayWork)
                count(Nissu::出勤日数);
        } else {
            if (in && end)
                count(Nissu::出勤日数);
            v[Normal] = normal;
            v[Ordinary] = ordinary;
            v[Night] = night;
            if (d.r1 != ReasonKind::SubstituteHoliday) {
                v[Scheduled] = p.P;
                count(Nissu::所定出勤日数);
            }
        }
        v[Late] = m.遅刻;
        v[Early] = m.早退;
        v[Out] = out_;
        for (int k = 0; k < KindCount; ++k) {
            out.day[i][k] = v[k];
            out.week[d.week][k] += v[k];
            out.month[k] += v[k];
        }
        const bool unentered = d.holidayKind == 0 && (in != end || (!in && d.workReason));
        out.day[i][KindCount] = worked;
        out.day[i][KindCount + 1] = v[Night] + v[HolOrdinary1] + v[HolOrdinary2] + v[HolNight1] + v[HolNight2];
        out.day[i][KindCount + 2] = unentered ? 0 : 1;
        switch (d.r1) {
        case ReasonKind::PaidLeave: count(Nissu::有休日数); break;
        case ReasonKind::MorningPaidLeave: count(Nissu::午前半有休日数); break;
        case ReasonKind::AfternoonPaidLeave: count(Nissu::午後半有休日数); break;
        case ReasonKind::CompLeave: count(Nissu::代休日数); break;
        case ReasonKind::MorningCompLeave: count(Nissu::午前半代休日数); break;
        case ReasonKind::AfternoonCompLeave: count(Nissu::午後半代休日数); break;
        case ReasonKind::Absence: count(Nissu::欠勤日数); break;
        case ReasonKind::SpecialLeave: count(Nissu::特別休暇日数); break;
        case ReasonKind::HolidayWork: count(Nissu::休出日数); break;
        case ReasonKind::SubstituteHoliday: count(Nissu::振替休日日数); break;
        case ReasonKind::SubstituteWork: count(Nissu::振替出勤日数); break;
        default: break;
        }
        switch (d.r2) {
        case ReasonKind::PaidLeave:
            if (d.r1 != ReasonKind::PaidLeave)
                count(Nissu::有休日数);
            break;
        case ReasonKind::MorningPaidLeave: count(Nissu::午前半有休日数); break;
        case ReasonKind::AfternoonPaidLeave: count(Nissu::午後半有休日数); break;
        case ReasonKind::MorningCompLeave: count(Nissu::午前半代休日数); break;
        case ReasonKind::AfternoonCompLeave: count(Nissu::午後半代休日数); break;
        default: break;
        }
        if (unentered)
            count(Nissu::未入力日数);
        if (!d.approved)
            count(Nissu::未承認日数);
        if (m.遅刻 > 0)
            count(Nissu::遅刻回数);
        if (m.早退 > 0)
            count(Nissu::早退回数);
    }
}

} // namespace

class TstRulesBench : public QObject
{
    Q_OBJECT
private slots:
    void recalculateMonth()
    {
        loadAll();
        loadReasons();
        KinmuDays days = benchMonth();
        GtypKinmuMonth m;
        QBENCHMARK
        {
            GsubCalcKinmuHyo(days, m);
        }
        QVERIFY(m.勤務時間合計 > 0);
    }

    void recalculateMonthBesideFloor()
    {
        loadAll();
        loadReasons();
        KinmuDays days = benchMonth();
        // The floor's inputs, read once.
        std::vector<PatternView> views(KinmuTaikeiTable::all().size());
        std::vector<KyukeiList> breaks(views.size());
        for (size_t i = 0; i < views.size(); ++i) {
            views[i].load(int(i));
            fillKyukeiList(int(i), breaks[i]);
        }
        std::vector<PlainDay> plain;
        for (const GtypKinmuDay &d : days) {
            if (d.isSpare())
                break;
            const int idx = d.patternIndex();
            plain.push_back({&views[idx], &breaks[idx], d.休日区分, d.週 - 1,
                             {ClockTime::read(d.出勤時刻), ClockTime::read(d.外出時刻), ClockTime::read(d.再入時刻),
                              ClockTime::read(d.退勤時刻)},
                             reasonKind(d.事由[0].事由略称), reasonKind(d.事由[1].事由略称),
                             d.事由[0].事由区分 < u"1", d.承認未承認フラグ != 0});
        }
        GtypKinmuMonth m;
        PlainTotals totals;
        GsubCalcKinmuHyo(days, m);
        plainMonth(plain, totals);
        // The floor computes what the engine does.
        for (size_t i = 0; i < plain.size(); ++i) {
            QCOMPARE(totals.day[i][KindCount], int(days[i].勤務時間));
            QCOMPARE(totals.day[i][KindCount + 2], int(days[i].入力未入力フラグ));
        }
        QCOMPARE(totals.month[Normal], m.通常勤務合計);
        QCOMPARE(totals.month[Scheduled], m.所定勤務合計);
        QCOMPARE(totals.month[HolOrdinary1] + totals.month[HolOrdinary2], m.休出普通残業合計);
        QCOMPARE(totals.month[Out], m.外出時間合計);
        for (int k = 0; k < Nissu::Count; ++k)
            QCOMPARE(totals.monthCounts[k], int(m.月日数(k)));

        constexpr int kCalls = 2000;
        QList<double> engine, floor;
        for (int round = 0; round < 31; ++round) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kCalls; ++i)
                GsubCalcKinmuHyo(days, m);
            engine << clock.nsecsElapsed() / 1e3 / kCalls;
            clock.restart();
            for (int i = 0; i < kCalls; ++i) {
                plainMonth(plain, totals);
                asm volatile("" : : "r"(&totals) : "memory");
            }
            floor << clock.nsecsElapsed() / 1e3 / kCalls;
        }
        // On a shared machine the least of the rounds is the least disturbed; the medians beside.
        const double e = median(engine), f = median(floor);
        const double eMin = *std::min_element(engine.begin(), engine.end());
        const double fMin = *std::min_element(floor.begin(), floor.end());
        qInfo("month recalculation: %.2f us (median %.2f); integer floor %.2f us (median %.2f); ratio %.2f (of the "
              "medians %.2f; aim 1.5)",
              eMin, e, fMin, f, eMin / fMin, e / f);
        QVERIFY(m.勤務時間合計 > 0);
    }
};

QTEST_GUILESS_MAIN(TstRulesBench)
#include "tst_rules_bench.moc"
