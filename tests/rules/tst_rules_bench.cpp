/*
 * Times the month recalculation of GsubCalcKinmuHyo and sets it beside the same arithmetic on
 * plain integers. benchMonth builds the days, which the second test reads once into PlainDay
 * values; plainMonth then runs plainDay and plainGoingOut on them and sums the results by kind.
 * That test compares the results of both before it times them, since a ratio has meaning only
 * while both do the same work. Differing results fail the test, but the ratio is only printed. The
 * patterns and reasons are loaded before the month is built from them.
 */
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
        // Weekends get no row here, so they keep the holiday reason from monthFrom and have no
        // clock times.
        if (dow >= 6)
            continue;
        // The remainders spread the cases over the month: 3 March starts at 09:20 and ends at
        // outs[3], 17:30.
        rows.push_back({day, day % 7 == 3 ? "09:20" : "08:50", outs[day % 5]});
    }
    // monthFrom applies the rows in order, so these replace the clock times given above for the
    // same weekday. The 13th is a Saturday and has this row alone; its end at 05:00 lies past
    // midnight.
    rows.push_back({9, "09:00", "18:00", "", "", "12:30", "14:00"});
    rows.push_back({10, "__:__", "__:__", "有休"});
    rows.push_back({16, "13:00", "18:00", "前有"});
    rows.push_back({13, "09:00", "05:00", "所休出"});
    rows.push_back({24, "__:__", "__:__", "代休"});
    KinmuDays days = monthFrom(QDate(2010, 3, 1), 31, rows, 15);
    // Set after monthFrom, which gives every day the code A. Slots count from 0, so these are 21
    // and 22 March.
    days[20].勤務体系コード = flex().code;
    days[21].勤務体系コード = hours().code;
    return days;
}

// The floor's own arithmetic of a day, apart from the engine's code so that a slow-down there
// shows in the ratio: the same rules on the pattern's integers and the breaks as a plain list.
struct PlainBreaks {
    // Entries from n onward are unused; nine places hold the lunch break and breaks 1 to 8.
    int n = 0;
    int s[9] = {}, e[9] = {};
};

PlainBreaks plainBreaks(const KyukeiList &k)
{
    PlainBreaks b;
    // Stops at the first entry without a start or end, so net needs no test for such entries. The
    // filled breaks must therefore stand at the front of the list.
    for (size_t i = 0; i < k.start.size() && k.start[i] > 0 && k.end[i] > 0; ++i) {
        b.s[b.n] = k.start[i];
        b.e[b.n] = k.end[i];
        ++b.n;
    }
    return b;
}

// Minutes from a to b less the breaks; a later break overlapping an earlier one is not taken twice.
int net(const PlainBreaks &b, int from, int to)
{
    if (from >= to)
        return 0;
    int r = to - from;
    for (int i = 0; i < b.n; ++i) {
        if (b.s[i] > to || b.e[i] < from)
            continue;
        int c = from > b.s[i] ? from : b.s[i];
        int g = to < b.e[i] ? to : b.e[i];
        // Of two equal breaks 720–780, the first gets c 780 and g 720 and takes off nothing; the
        // second takes off the 60 minutes.
        for (int j = i + 1; j < b.n; ++j) {
            if (b.s[j] <= c && c <= b.e[j])
                c = b.e[j];
            if (b.s[j] <= g && g <= b.e[j])
                g = b.s[j];
        }
        if (c < g)
            r -= g - c;
    }
    return r;
}

// Division truncates toward zero, so −50 by 15 gives −45; a unit of 0 or less leaves the value as
// it is.
int down(int v, int unit) { return unit > 0 ? v / unit * unit : v; }
// 20 by 15 gives 30, while an exact multiple such as 30 stays.
int up(int v, int unit) { return unit > 0 ? v / unit * unit + (v % unit > 0 ? unit : 0) : v; }

bool either(ReasonKind a, ReasonKind b, ReasonKind k) { return a == k || b == k; }
bool morning(ReasonKind a, ReasonKind b)
{
    return either(a, b, ReasonKind::MorningCompLeave) || either(a, b, ReasonKind::MorningPaidLeave);
}
bool afternoon(ReasonKind a, ReasonKind b)
{
    return either(a, b, ReasonKind::AfternoonCompLeave) || either(a, b, ReasonKind::AfternoonPaidLeave);
}
// Only paid half days bring minutes. The compensatory halves move the bounds of the day through
// morning and afternoon, but add nothing here.
int credit(const PatternView &p, ReasonKind a, ReasonKind b)
{
    return (either(a, b, ReasonKind::MorningPaidLeave) ? p.Am : 0)
           + (either(a, b, ReasonKind::AfternoonPaidLeave) ? p.Pm : 0);
}
// A time at or before h belongs to the next day: with h 300, 05:00 becomes 1740 and 05:01 stays
// 301. A time that is not entered gives 0 and is not shifted.
int shifted(ClockTime t, int h) { return !t.entered ? 0 : t.minutes <= h ? t.minutes + 1440 : t.minutes; }

void lateEarly(const PatternView &p, const PlainBreaks &b, ReasonKind r1, ReasonKind r2, int &S, int &E, int &late,
               int &early)
{
    // Lateness is measured from K and early leave up to Q. A half day uses LE or LS when set,
    // since the other half is leave; otherwise type 1 uses CS and CE, the rest M and T.
    const int K = morning(r1, r2) ? (p.LE > 0 ? p.LE : p.M) : (p.type == 1 ? p.CS : p.M);
    const int Q = afternoon(r1, r2) ? (p.LS > 0 ? p.LS : p.T) : (p.type == 1 ? p.CE : p.T);
    if (S > K) {
        const int f = net(b, K, S);
        // Up to the grace the start moves back to K and no lateness remains. Past the limit the
        // start moves on to LE, or to E when LE has gone by, which leaves nothing to work; late
        // stays 0 then too. In between it is rounded up: 20 minutes at a unit of 15 count as 30.
        if (f <= p.grace)
            S = K;
        else if (f > p.lateLimit)
            S = S <= p.LE ? p.LE : E;
        else if (p.NS < S && S < p.NE)
            late = K < p.NS ? up(net(b, K, p.NS), p.Un) + up(net(b, p.NS, S), p.Uz) : up(net(b, K, S), p.Uz);
        else
            late = up(f, p.Un);
    }
    if (E < Q) {
        const int h = net(b, E, Q);
        // The mirror of the late limit: the end falls back to LS, or to S when the day ended
        // before LS, which empties the interval. In both cases early stays 0.
        if (h > p.earlyLimit)
            E = E >= p.LS ? p.LS : S;
        else if (p.NS < E && E < p.NE)
            early = p.NE < Q ? up(net(b, E, p.NE), p.Uz) + up(net(b, p.NE, Q), p.Un) : up(net(b, E, Q), p.Uz);
        else
            early = up(h, p.Un);
    }
}

// The fixed-hours split: normal up to the scheduled end, then ordinary; the night band's minutes
// inside the scheduled hours ordinary, after them night.
void split(const PatternView &p, const PlainBreaks &b, int S, int E, int &normal, int &ordinary, int &night)
{
    const int T = p.T, NS = p.NS, NE = p.NE;
    if (E <= NS || S >= NE) {
        if (E < T) {
            normal += net(b, S, E);
        } else if (S >= T) {
            ordinary += net(b, S, E);
        } else {
            // For 540–1140 with T 1080 and a break 720–780, this gives 480 normal and 60 ordinary
            // minutes.
            normal += net(b, S, T);
            ordinary += net(b, T, E);
        }
        return;
    }
    // The part before NS is settled first, so that the rest can start at X. Past T it is ordinary;
    // up to T it is normal.
    if (S < NS) {
        if (T < NS && S <= T) {
            normal += net(b, S, T);
            ordinary += net(b, T, NS);
        } else if (T < NS) {
            ordinary += net(b, S, NS);
        } else {
            normal += net(b, S, NS);
        }
    }
    const int X = S >= NS ? S : NS;
    // With T 1080 and NS 1320, a day 540–1410 has its normal and first ordinary minutes booked
    // above; here X is 1320, past T, and 90 minutes become night.
    if (E < NE) {
        if (E <= T) {
            ordinary += net(b, X, E);
        } else if (X >= T) {
            night += net(b, X, E);
        } else {
            ordinary += net(b, X, T);
            night += net(b, T, E);
        }
    } else if (NE > T) {
        // When X is already past T, net returns 0 here, so no separate case is needed. Minutes
        // after NE are ordinary again.
        ordinary += net(b, X, T);
        night += net(b, X > T ? X : T, NE);
        ordinary += net(b, NE, E);
    } else {
        // NE is not after T here, so the whole stretch up to NE lies in scheduled hours and none
        // of it is night.
        ordinary += net(b, X, NE);
        if (E <= T) {
            normal += net(b, NE, E);
        } else {
            normal += net(b, NE, T);
            ordinary += net(b, T, E);
        }
    }
}

// Flex and hours-count: normal up to the day's limit, the rest overtime, the night band apart.
void flex(const PatternView &p, const PlainBreaks &b, int S, int E, int extra, int &normal, int &ordinary, int &night)
{
    // The limit differs from P only for type 2 with shukkin 0; the minutes between P and Z then
    // need the special case below.
    const int L = (p.type == 2 && p.shukkin == 0) ? p.Z : p.P;
    if (E <= p.NS || S >= p.NE) {
        // The half-day credit counts toward the limit like time worked.
        normal += net(b, S, E) + extra;
        if (normal >= L) {
            ordinary += normal - L;
            normal = L;
        } else if (normal < p.P || p.P <= 0) {
            normal = down(normal, p.Un);
        } else {
            // With P 450 and a limit of 480, a day of 465 minutes gives 450; the other 15 are not
            // booked.
            normal = p.P;
        }
        ordinary = down(ordinary, p.Uz);
    } else {
        const int h = normal + net(b, S, p.NS) + extra;
        const int f = S > p.NS ? S : p.NS, m = E < p.NE ? E : p.NE;
        // The limit is reached before NS, so all minutes in the band are night and those after NE
        // are overtime.
        if (h >= L) {
            normal = L;
            ordinary = down(down(ordinary + h - L, p.Uz) + net(b, p.NE, E), p.Uz);
            night = down(net(b, f, m), p.Us);
        } else {
            normal = (h < p.P || p.P <= 0) ? down(h, p.Un) : p.P;
            const int v = down(net(b, f, m), p.Us);
            // The limit falls inside the band. With L 480, normal 450 and v 60, 30 minutes pass
            // the limit and become night if Us divides 30; the other 30 go to ordinary, not to
            // normal.
            if (normal + v >= L) {
                night = down(normal + v - L, p.Us);
                ordinary += v - night;
            } else {
                ordinary = down(ordinary + v, p.Uz);
            }
            // Minutes after NE fill normal up to the limit before the rest becomes overtime: 450
            // plus 60 against 480 leaves 480 and 30.
            normal += net(b, p.NE, E);
            if (normal > L) {
                ordinary = down(ordinary + normal - L, p.Uz);
                normal = L;
            }
        }
    }
    // The sum stays the same while the shortfall becomes negative overtime: 420 against 480 turns
    // into 480 and −60.
    if (p.type == 1) {
        ordinary += normal - L;
        normal = L;
    }
}

// plainDay leaves worked equal to normal plus ordinary plus night on every path; late and early
// stand apart from that sum.
struct PlainMinutes {
    int worked = 0, normal = 0, ordinary = 0, night = 0, late = 0, early = 0;
};

void plainDay(const PatternView &p, const PlainBreaks &b, int holidayKind, ClockTime in, ClockTime out, ReasonKind r1,
              ReasonKind r2, PlainMinutes &o)
{
    // The early returns and lateEarly write only some fields, so the others must start at 0.
    o = PlainMinutes{};
    // Paid leave in the first slot settles the day at P, even when clock times are entered.
    if (r1 == ReasonKind::PaidLeave) {
        o.worked = o.normal = p.P;
        return;
    }
    if (!in.entered || !out.entered) {
        const bool half = either(r1, r2, ReasonKind::MorningPaidLeave) || either(r1, r2, ReasonKind::AfternoonPaidLeave);
        if (!half) {
            // A type 1 workday with a reason but no full clock times owes its scheduled minutes: P
            // 480 gives normal 480 and ordinary −480, with worked at 0. Without a reason the day
            // stays all zero.
            if (r1 != ReasonKind::None && r1 != ReasonKind::SubstituteHoliday && holidayKind == 0 && p.type == 1) {
                o.normal = p.P;
                o.ordinary = -p.P;
            }
            return;
        }
        // With a credit of 180 and P 480, type 1 gives worked 180, normal 480 and ordinary −300.
        o.worked = credit(p, r1, r2);
        o.normal = p.type == 1 ? p.P : o.worked;
        o.ordinary = p.type == 1 ? o.worked - p.P : 0;
        return;
    }
    int S = in.minutes < p.H ? p.H : in.minutes;
    int E = shifted(out, p.H);
    // An end that is not after the start runs to the end of the day at H: with H 300, 10:00 to
    // 09:00 ends at 1740.
    if (S >= E)
        E = p.H + 1440;
    // Trimmed before lateEarly, so that hours covered by half-day leave are not measured as
    // lateness or early leave.
    if (morning(r1, r2) && S < p.LE)
        S = p.LE;
    if (afternoon(r1, r2) && E > p.LS)
        E = p.LS;
    // Must see the start before it is rounded below, or the rounding would add to the lateness.
    if (p.tisou == 0)
        lateEarly(p, b, r1, r2, S, E, o.late, o.early);
    if (S < p.M) {
        const int t = E < p.M ? E : p.M;
        // Minutes before M count only with tisou 0 or on type 1; otherwise they are dropped. Type
        // 0 takes them as ordinary, the others as normal apart from a stretch after NS when M lies
        // in the band.
        if (p.tisou == 0 || p.type == 1) {
            if (p.type == 0) {
                o.ordinary = net(b, S, t);
            } else if (p.NS < p.M && p.M < p.NE) {
                o.normal = net(b, S, E < p.NS ? E : p.NS);
                o.ordinary = net(b, p.NS, t);
            } else {
                o.normal = net(b, S, t);
            }
            o.normal = down(o.normal, p.Un);
            o.ordinary = down(o.ordinary, p.Uz);
        }
        // The minutes before M are booked, so the split must begin at M or it would count them
        // again.
        S = p.M;
    } else if (p.NS < S && S < p.NE) {
        S = p.NS + up(S - p.NS, p.Uz);
    } else if (S <= p.LS) {
        // The start is rounded up from M, not from midnight: with M 540 and a unit of 15, 550
        // becomes 555. A start between LS and LE moves to LE, and later ones are rounded from LE.
        S = p.M + up(S - p.M, p.Un);
    } else if (S <= p.LE) {
        S = p.LE;
    } else {
        S = p.LE + up(S - p.LE, p.Un);
    }
    if (p.type == 0) {
        split(p, b, S, E, o.normal, o.ordinary, o.night);
        o.normal += credit(p, r1, r2);
        // Normal never passes P: 300 worked and a credit of 240 against P 480 give 480, and the
        // surplus does not become overtime.
        o.normal = o.normal < p.P ? down(o.normal, p.Un) : p.P;
        o.ordinary = down(o.ordinary, p.Uz);
        o.night = down(o.night, p.Us);
    } else {
        flex(p, b, S, E, credit(p, r1, r2), o.normal, o.ordinary, o.night);
    }
    o.worked = o.normal + o.ordinary + o.night;
}

// The going-out interval in the same categories, to be taken off the day.
void plainGoingOut(const PatternView &p, const PlainBreaks &b, ClockTime in, ClockTime goOut, ClockTime back,
                   ClockTime out, int &gN, int &gO, int &gNi)
{
    gN = gO = gNi = 0;
    int d = in.minutes < p.H ? p.H : in.minutes;
    // plainDay drops the minutes before M for this kind of day, so going out before M must not be
    // taken off.
    if (p.type == 2 && p.tisou == 1 && d < p.M)
        d = p.M;
    int f = shifted(out, p.H);
    if (d >= f)
        f = p.H + 1440;
    // Going out is cut to the working interval; if nothing is left, the outputs stay 0.
    const int l = shifted(goOut, p.H) > d ? shifted(goOut, p.H) : d;
    const int m = shifted(back, p.H) < f ? shifted(back, p.H) : f;
    if (l >= m)
        return;
    const bool overlap = p.NS < m && l < p.NE;
    if (p.type == 0) {
        if (overlap) {
            split(p, b, l, m, gN, gO, gNi);
        } else if (m <= p.M) {
            gO = net(b, l, m);
        } else if (m < p.T) {
            gO = l < p.M ? net(b, l, p.M) : 0;
            // Out 750–840 over a break 720–780 gives 60, because the break was never counted as
            // work.
            gN = net(b, l < p.M ? p.M : l, m);
        } else if (l < p.T) {
            gN = net(b, l, p.T);
            gO = net(b, p.T, m);
        } else {
            gO = net(b, l, m);
        }
    } else if (!overlap) {
        gN = net(b, l, m);
    } else {
        const int w = l > p.NS ? l : p.NS, A = m < p.NE ? m : p.NE;
        // Time outside the band comes off normal. The part inside comes off night when T is before
        // NS, and off ordinary otherwise.
        gN = net(b, l, w) + net(b, A, m);
        (p.T < p.NS ? gNi : gO) = net(b, w, A);
    }
    gN = down(gN, p.Un);
    gO = down(gO, p.Uz);
    gNi = down(gNi, p.Us);
}

struct PlainDay {
    // Points into the caller's views and breaks, which must outlive the day and must not be
    // resized.
    const PatternView *pattern = nullptr;
    const PlainBreaks *breaks = nullptr;
    int holidayKind = 0;
    // Counts from 0 and is used as an index without a test, so it must lie between 0 and 5.
    int week = 0;
    // In the order start, going out, coming back, end; plainMonth relies on these positions.
    ClockTime t[4];
    ReasonKind r1 = ReasonKind::None, r2 = ReasonKind::None;
    bool workReason = false; // the first reason's class is below "1"
    bool approved = false;
};

// The day's values as the engine keeps them, and the week and month sums of every kind.
enum PlainKind { Normal, Ordinary, Night, Scheduled, HolOrdinary1, HolOrdinary2, HolNight1, HolNight2, Late, Early, Out,
                 KindCount };
struct PlainTotals {
    // The three extra columns hold the worked minutes, the night and holiday sum, and the entered
    // flag. There is room for 31 days.
    int day[31][KindCount + 3];
    int week[6][KindCount];
    int month[KindCount];
    int weekCounts[6][Nissu::Count];
    int monthCounts[Nissu::Count];
};

// The integer floor: the same steps, categories and sums as the engine, on values read beforehand.
void plainMonth(const std::vector<PlainDay> &days, PlainTotals &out)
{
    // The sums are added to and must start at 0. The day rows are not cleared, because those of
    // the given days are overwritten in full.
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
        PlainMinutes m;
        plainDay(p, *d.breaks, d.holidayKind, d.t[0], d.t[3], d.r1, d.r2, m);
        int worked = m.worked, normal = m.normal, ordinary = m.ordinary, night = m.night, out_ = 0;
        const bool in = d.t[0].entered, end = d.t[3].entered;
        if (in && end && d.t[1].entered && d.t[2].entered) {
            int gN = 0, gO = 0, gNi = 0;
            plainGoingOut(p, *d.breaks, d.t[0], d.t[1], d.t[2], d.t[3], gN, gO, gNi);
            out_ = gN + gO + gNi;
            worked -= out_;
            normal -= gN;
            ordinary -= gO;
            night -= gNi;
            if (p.type == 1) {
                ordinary = ordinary + normal - p.P;
                normal = p.P;
            } else if (p.type == 2) {
                // Overtime refills the normal minutes lost to going out: with L 480, normal 390
                // and ordinary 60 become 450 and 0.
                const int L = p.shukkin == 0 ? p.Z : p.P;
                const int u = normal + ordinary;
                normal = u > L ? L : u;
                ordinary = u > L ? u - L : 0;
            }
            if (p.type != 0)
                ordinary = down(ordinary, p.Uz);
        }
        int v[KindCount] = {};
        const bool holiday = d.r1 == ReasonKind::Holiday || d.r1 == ReasonKind::HolidayWork;
        if (holiday) {
            // Holiday work has no normal minutes of its own, so they join the overtime of the
            // holiday kind.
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
            // A substitute holiday is not a scheduled day, so neither its minutes nor the day are
            // counted.
            if (d.r1 != ReasonKind::SubstituteHoliday) {
                v[Scheduled] = p.P;
                count(Nissu::所定出勤日数);
            }
        }
        v[Late] = m.late;
        v[Early] = m.early;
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
            // Paid leave in both slots is one day of leave. Half days are counted once for each
            // slot.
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
        // Counts days with lateness, not minutes: 30 minutes late adds 1.
        if (m.late > 0)
            count(Nissu::遅刻回数);
        if (m.early > 0)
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
        // The call can be repeated on the same days, because it works from the times and reasons
        // and rebuilds the results.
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
        std::vector<PlainBreaks> breaks(views.size());
        // Views and breaks are stored under the table index, so patternIndex finds both.
        for (size_t i = 0; i < views.size(); ++i) {
            views[i].load(int(i));
            KyukeiList k;
            fillKyukeiList(int(i), k);
            breaks[i] = plainBreaks(k);
        }
        std::vector<PlainDay> plain;
        for (const GtypKinmuDay &d : days) {
            if (d.isSpare())
                break;
            const int idx = d.patternIndex();
            // The pointers are taken once both vectors have their final size. The index is used
            // without a test, so each day must name a loaded pattern.
            plain.push_back({&views[idx], &breaks[idx], d.休日区分, d.週 - 1,
                             {ClockTime::read(d.出勤時刻), ClockTime::read(d.外出時刻), ClockTime::read(d.再入時刻),
                              ClockTime::read(d.退勤時刻)},
                             reasonKind(d.事由[0].事由略称), reasonKind(d.事由[1].事由略称),
                             d.事由[0].事由区分 < u"1", d.承認未承認フラグ != 0});
        }
        GtypKinmuMonth m;
        PlainTotals totals;
        // Also fills the results in days that are compared below.
        GsubCalcKinmuHyo(days, m);
        plainMonth(plain, totals);
        // The floor computes what the engine does.
        for (size_t i = 0; i < plain.size(); ++i) {
            QCOMPARE(totals.day[i][KindCount], int(days[i].勤務時間));
            QCOMPARE(totals.day[i][KindCount + 2], int(days[i].入力未入力フラグ));
        }
        QCOMPARE(totals.month[Normal], m.通常勤務合計);
        QCOMPARE(totals.month[Scheduled], m.所定勤務合計);
        // The engine's total joins both kinds of holiday, which the floor keeps apart.
        QCOMPARE(totals.month[HolOrdinary1] + totals.month[HolOrdinary2], m.休出普通残業合計);
        QCOMPARE(totals.month[Out], m.外出時間合計);
        for (int k = 0; k < Nissu::Count; ++k)
            QCOMPARE(totals.monthCounts[k], int(m.月日数(k)));

        constexpr int kCalls = 2000;
        QList<double> engine, floor;
        // Engine and floor take turns within a round, so that a slow spell on the machine tends to
        // touch both.
        for (int round = 0; round < 31; ++round) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kCalls; ++i)
                GsubCalcKinmuHyo(days, m);
            // Microseconds for one call: 20,000,000 ns over 2000 calls give 10.
            engine << clock.nsecsElapsed() / 1e3 / kCalls;
            clock.restart();
            for (int i = 0; i < kCalls; ++i) {
                plainMonth(plain, totals);
                // Makes the compiler treat totals as read, so that it cannot drop the repeated
                // calls whose results nobody uses.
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
