/*
 * Splits a worked interval into normal, ordinary overtime and night minutes, and works out the
 * same three figures for time spent out. teijiKinmu adds half-day credit, the cap and rounding to
 * the raw result of teijiSplit. goingOutMinutes first clips the absence to the working interval
 * and calls teijiSplit only for type 0 patterns when the absence overlaps the night band. Times
 * must already be shifted past midnight, so that start, end and band compare as plain integers.
 */
#include "rules/pattern_view.h"
#include "rules/time_calc.h"

// Night minutes inside the scheduled hours are ordinary overtime, night minutes after the
// scheduled end night overtime; after the night band the day is normal again up to the end.
void teijiSplit(const PatternView &p, int S, int E, int &normal, int &ordinary, int &night, const KyukeiList &br)
{
    // Every branch adds to the three results, so the caller must set them to 0 first.
    auto net = [&](int a, int b) { return GfncintJitsudoJikan(a, b, br); };
    const int T = p.T, NS = p.NS, NE = p.NE;
    // Touching the band is no overlap: an interval that ends exactly at NS or starts exactly at NE
    // is split at T alone.
    if (!(E > NS && S < NE)) {
        if (E < T) {
            normal += net(S, E);
        } else if (S >= T) {
            ordinary += net(S, E);
        } else {
            normal += net(S, T);
            ordinary += net(T, E);
        }
        return;
    }
    // The part before the band is split at T. With S = 540, T = 1080 and NS = 1320, 540–1080 is
    // normal and 1080–1320 ordinary, before breaks.
    if (S < NS) {
        if (T < NS && S <= T) {
            normal += net(S, T);
            ordinary += net(T, NS);
        } else if (T < NS) {
            ordinary += net(S, NS);
        } else {
            normal += net(S, NS);
        }
    }
    const int X = S >= NS ? S : NS;
    if (E < NE) {
        if (E <= T) {
            ordinary += net(X, E);
        } else if (X >= T) {
            night += net(X, E);
        } else {
            ordinary += net(X, T);
            night += net(T, E);
        }
    } else if (NE > T) {
        ordinary += net(X, T);
        night += net(qMax(X, T), NE);
        ordinary += net(NE, E);
    } else {
        // Here the band ends by T. With NS = 1320, NE = 1740, T = 1800 and a day of 1320–1860, 420
        // minutes are ordinary, 60 normal and the last 60 ordinary.
        ordinary += net(X, NE);
        if (E <= T) {
            normal += net(NE, E);
        } else {
            normal += net(NE, T);
            ordinary += net(T, E);
        }
    }
}

void GsubCalcTeijiKinmu(int taikeiIdx, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
                        int &night, const KyukeiList &br)
{
    PatternView p;
    if (p.load(taikeiIdx))
        teijiKinmu(p, S, E, reasonKind(r1), reasonKind(r2), normal, ordinary, night, br);
}

void teijiKinmu(const PatternView &p, int S, int E, ReasonKind r1, ReasonKind r2, int &normal, int &ordinary,
                int &night, const KyukeiList &br)
{
    teijiSplit(p, S, E, normal, ordinary, night, br);
    // The credit comes before the cap: with P = 480, 300 worked and 240 credited minutes make 540,
    // which becomes 480.
    normal += halfDayCredit(p, r1, r2);
    // Normal time never exceeds the scheduled minutes; the excess is not counted anywhere.
    normal = normal < p.P ? GfncvarRoundDown(normal, p.Un) : p.P;
    ordinary = GfncvarRoundDown(ordinary, p.Uz);
    night = GfncvarRoundDown(night, p.Us);
}

void GsubCalcGaishutuJikan(int taikeiIdx, const QString &shukkin, const QString &gaishutsu, const QString &sainyu,
                           const QString &taikin, int &gNormal, int &gOrdinary, int &gNight)
{
    gNormal = gOrdinary = gNight = 0;
    PatternView p;
    if (!p.load(taikeiIdx))
        return;
    KyukeiList br;
    fillKyukeiList(taikeiIdx, br);
    goingOutMinutes(p, br, ClockTime::read(shukkin), ClockTime::read(gaishutsu), ClockTime::read(sainyu),
                    ClockTime::read(taikin), gNormal, gOrdinary, gNight);
}

void goingOutMinutes(const PatternView &p, const KyukeiList &br, ClockTime in, ClockTime goOut, ClockTime back,
                     ClockTime out, int &gNormal, int &gOrdinary, int &gNight)
{
    gNormal = gOrdinary = gNight = 0;
    int d = in.minutes;
    if (d < p.H)
        d = p.H;
    if (p.type == 2 && p.tisou == 1 && d < p.M)
        d = p.M;
    int f = out.shifted(p.H);
    // An end that is not after the start, as when no clock-out is entered and it reads 0, is
    // replaced by the latest value a shifted time can have.
    if (d >= f)
        f = p.H + 1440;
    // Only the part of the absence inside d–f counts; an absence wholly outside it leaves all
    // three results 0.
    const int l = qMax(goOut.shifted(p.H), d);
    const int m = qMin(back.shifted(p.H), f);
    if (l >= m)
        return;
    auto net = [&](int a, int b) { return GfncintJitsudoJikan(a, b, br); };
    const bool overlap = p.NS < m && l < p.NE;

    if (p.type == 0) {
        if (overlap) {
            teijiSplit(p, l, m, gNormal, gOrdinary, gNight, br);
        } else if (m <= p.M) {
            gOrdinary = net(l, m);
        } else if (m < p.T) {
            // Time before M is ordinary: with M = 540, an absence of 510–600 gives 30 ordinary and
            // 60 normal minutes.
            if (l < p.M) {
                gOrdinary = net(l, p.M);
                gNormal = net(p.M, m);
            } else {
                gNormal = net(l, m);
            }
        } else if (l < p.T) {
            gNormal = net(l, p.T);
            gOrdinary = net(p.T, m);
        } else {
            gOrdinary = net(l, m);
        }
    } else if (!overlap) {
        gNormal = net(l, m);
    } else {
        // w–A is the part inside the band. With NS = 1320 and an absence of 1290–1350, 30 minutes
        // are normal and 30 go to night when T lies before NS, otherwise to ordinary.
        const int w = qMax(l, p.NS), A = qMin(m, p.NE);
        gNormal = net(l, w) + net(A, m);
        (p.T < p.NS ? gNight : gOrdinary) = net(w, A);
    }
    gNormal = GfncvarRoundDown(gNormal, p.Un);
    gOrdinary = GfncvarRoundDown(gOrdinary, p.Uz);
    gNight = GfncvarRoundDown(gNight, p.Us);
}
