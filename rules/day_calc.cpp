/*
 * Turns a day's clock times and reasons into minutes of work, overtime, lateness and early
 * leaving. dayMinutes first fits the start S and end E to the day, lets chikokuSoutai move them
 * and set the lateness, then books the minutes before p.M and rounds S before teijiKinmu or
 * flexKinmu splits the rest. The functions taking indexes and texts load the pattern and pass on
 * to these.
 */
#include "rules/pattern_view.h"
#include "rules/time_calc.h"

// When the pattern does not load, S, E, late and early keep the caller's values.
void GsubCalcChikokuSoutai(int taikeiIdx, const QString &r1, const QString &r2, int &S, int &E, int &late, int &early,
                           const KyukeiList &br)
{
    PatternView p;
    if (p.load(taikeiIdx))
        chikokuSoutai(p, reasonKind(r1), reasonKind(r2), S, E, late, early, br);
}

// late and early are written only when minutes are counted, so the caller must zero them first, as
// dayMinutes does by clearing o.
void chikokuSoutai(const PatternView &p, ReasonKind r1, ReasonKind r2, int &S, int &E, int &late, int &early,
                   const KyukeiList &br)
{
    const bool flex = p.type == 1;
    const int K = morningHalf(r1, r2) ? (p.LE > 0 ? p.LE : p.M) : (flex ? p.CS : p.M);
    const int Q = afternoonHalf(r1, r2) ? (p.LS > 0 ? p.LS : p.T) : (flex ? p.CE : p.T);
    auto net = [&](int a, int b) { return GfncintJitsudoJikan(a, b, br); };
    auto up = GfncvarRoundUp;

    if (S > K) {
        const int f = net(K, S);
        if (f <= p.grace) {
            S = K; // within the grace the day counts from the reference
        } else if (f <= p.lateLimit) {
            // A start between NS and NE splits the lateness at NS, and each part is rounded in its
            // own unit before adding.
            if (p.NS < S && S < p.NE)
                late = K < p.NS ? up(net(K, p.NS), p.Un) + up(net(p.NS, S), p.Uz) : up(net(K, S), p.Uz);
            else
                late = up(f, p.Un);
        } else {
            // Too late to count as lateness: the morning is dropped, or the whole day.
            S = S <= p.LE ? p.LE : E;
        }
    }
    // Runs after the start is settled, because a departure too early and before LS sets E to the
    // adjusted S, leaving no span. There is no grace on this side.
    if (E < Q) {
        const int h = net(E, Q);
        if (h > p.earlyLimit) {
            E = E >= p.LS ? p.LS : S;
        } else if (p.NS < E && E < p.NE) {
            early = p.NE < Q ? up(net(E, p.NE), p.Uz) + up(net(p.NE, Q), p.Un) : up(net(E, Q), p.Uz);
        } else {
            early = up(h, p.Un);
        }
    }
}

namespace {

// A day without both clock times: only its reasons give minutes.
void withoutTimes(const PatternView &p, int kyujitsuKbn, ReasonKind r1, ReasonKind r2, DayMinutes &o)
{
    const bool half =
        eitherIs(r1, r2, ReasonKind::MorningPaidLeave) || eitherIs(r1, r2, ReasonKind::AfternoonPaidLeave);
    if (!half) {
        // A flex workday with a reason credits the scheduled minutes and takes them off the balance.
        if (r1 == ReasonKind::None || r1 == ReasonKind::SubstituteHoliday || kyujitsuKbn != 0 || p.type != 1)
            return;
        o.通常 = p.P;
        o.普通残業 = -p.P;
        o.残業 = -p.P;
        return;
    }
    o.勤務 = halfDayCredit(p, r1, r2);
    if (p.type == 1) {
        // The negative overtime brings the sum back to the credit: with P 480 and a credit of 240,
        // 480 + (-240) = 240.
        o.通常 = p.P;
        o.普通残業 = o.勤務 - p.P;
        o.残業 = o.勤務 - p.P;
    } else {
        o.通常 = o.勤務;
    }
}

} // namespace

void GfncvarCalcKinmuJikan(int kyujitsuKbn, int taikeiIdx, const QString &shukkin, const QString &taikin,
                           const QString &r1, const QString &r2, DayMinutes &o)
{
    o = DayMinutes{};
    PatternView p;
    if (!p.load(taikeiIdx))
        return;
    KyukeiList br;
    fillKyukeiList(taikeiIdx, br);
    dayMinutes(p, br, kyujitsuKbn, ClockTime::read(shukkin), ClockTime::read(taikin), reasonKind(r1), reasonKind(r2),
               o);
}

void dayMinutes(const PatternView &p, const KyukeiList &br, int kyujitsuKbn, ClockTime in, ClockTime out,
                ReasonKind r1, ReasonKind r2, DayMinutes &o)
{
    o = DayMinutes{};
    // Tested before the clock times, so a full day's leave in r1 gives P even if times were
    // entered.
    if (r1 == ReasonKind::PaidLeave) {
        o.勤務 = o.通常 = p.P;
        return;
    }
    if (!in.entered || !out.entered) {
        withoutTimes(p, kyujitsuKbn, r1, r2, o);
        return;
    }

    int S = in.minutes;
    if (S < p.H)
        S = p.H;
    // The end must lie after the start; otherwise the day runs to 24 hours after H. With H 300 and
    // both times 540, E becomes 1740.
    int E = out.shifted(p.H);
    if (S >= E)
        E = p.H + 1440;
    auto net = [&](int a, int b) { return GfncintJitsudoJikan(a, b, br); };

    // Must precede chikokuSoutai: a half-day start raised to LE equals its reference K when LE is
    // above 0, so the morning off is not counted as lateness.
    if (morningHalf(r1, r2) && S < p.LE)
        S = p.LE;
    if (afternoonHalf(r1, r2) && E > p.LS)
        E = p.LS;
    if (p.tisou == 0)
        chikokuSoutai(p, r1, r2, S, E, o.遅刻, o.早退, br);

    if (S < p.M) {
        // Early arrival counts only where lateness is counted too, and always on flex days.
        const int t = qMin(E, p.M);
        if (p.tisou == 0 || p.type == 1) {
            if (p.type == 0) {
                o.普通残業 = net(S, t);
            } else if (p.NS < p.M && p.M < p.NE) {
                o.通常 = net(S, qMin(E, p.NS));
                o.普通残業 = net(p.NS, t);
            } else {
                o.通常 = net(S, t);
            }
            o.通常 = GfncvarRoundDown(o.通常, p.Un);
            o.普通残業 = GfncvarRoundDown(o.普通残業, p.Uz);
        }
        S = p.M;
    } else if (p.NS < S && S < p.NE) {
        // The start is rounded up on a grid beginning at NS here, at M or LE in the later
        // branches. With M 540, Un 15 and S 547 the work starts at 555.
        S = p.NS + GfncvarRoundUp(S - p.NS, p.Uz);
    } else if (S <= p.LS) {
        S = p.M + GfncvarRoundUp(S - p.M, p.Un);
    } else if (S <= p.LE) {
        S = p.LE;
    } else {
        S = p.LE + GfncvarRoundUp(S - p.LE, p.Un);
    }

    if (p.type == 0)
        teijiKinmu(p, S, E, r1, r2, o.通常, o.普通残業, o.深夜, br);
    else
        flexKinmu(p, S, E, r1, r2, o.通常, o.普通残業, o.深夜, br);
    o.残業 = o.普通残業 + o.深夜;
    o.勤務 = o.通常 + o.残業;
}
