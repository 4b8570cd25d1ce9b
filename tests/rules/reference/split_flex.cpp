#include "rules/reference/internal.h"

namespace Reference {

// Flex and hours-count days: working time counts as normal up to the day's limit, the rest as
// overtime, with the night band counted apart. A flex day then always shows the scheduled minutes
// as normal and the signed difference as ordinary overtime: the month's sum is the flex balance.
void GsubCalcFlexKinmu(int taikeiIdx, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
                       int &night, const KyukeiList &br)
{
    PatternView p;
    if (p.load(taikeiIdx))
        flexKinmu(p, S, E, r1, r2, normal, ordinary, night, br);
}

void flexKinmu(const PatternView &p, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
               int &night, const KyukeiList &br)
{
    auto net = [&](int a, int b) { return GfncintJitsudoJikan(a, b, br); };
    auto down = GfncvarRoundDown;
    const int L = (p.type == 2 && p.shukkin == 0) ? p.Z : p.P;
    const int credit = halfDayCredit(p, r1, r2);

    if (!(E > p.NS && S < p.NE)) {
        normal += net(S, E) + credit;
        if (normal < L) {
            // Minutes between the scheduled minutes and the limit are not counted anywhere.
            normal = (normal < p.P || p.P <= 0) ? down(normal, p.Un) : p.P;
        } else {
            ordinary += normal - L;
            normal = L;
        }
        ordinary = down(ordinary, p.Uz);
    } else {
        const int h = normal + net(S, p.NS) + credit;
        const int f = qMax(S, p.NS);
        const int m = qMin(E, p.NE);
        if (h >= L) {
            normal = L;
            ordinary = down(ordinary + h - L, p.Uz);
            ordinary = down(ordinary + net(p.NE, E), p.Uz);
            night = down(net(f, m), p.Us);
        } else {
            normal = (h < p.P || p.P <= 0) ? down(h, p.Un) : p.P;
            const int v = down(net(f, m), p.Us);
            if (normal + v >= L) {
                night = down(normal + v - L, p.Us);
                ordinary += v - night;
            } else {
                ordinary = down(ordinary + v, p.Uz);
            }
            normal += net(p.NE, E);
            if (normal > L) {
                ordinary = down(ordinary + normal - L, p.Uz);
                normal = L;
            }
        }
    }
    if (p.type == 1) {
        ordinary = normal + ordinary - L;
        normal = L;
    }
}

} // namespace Reference
