/*
 * Reads clock texts into minutes, rounds minutes to a unit and measures an interval less its
 * breaks. Both readings of a time go through timeEntered first, and fillKyukeiList prepares the
 * break list that GfncintJitsudoJikan takes.
 */
#include "rules/reference/internal.h"

namespace Reference {

bool timeEntered(const QString &time)
{
    return !time.isEmpty() && !time.contains(u'_');
}

namespace {
// Value of the digits at two positions, blanks and other characters counting as nothing.
int twoDigits(const QString &s, int at)
{
    int v = 0;
    // The size test lets a short text end early: missing digits add nothing.
    for (int i = at; i < at + 2 && i < s.size(); ++i)
        if (s[i].isDigit())
            v = v * 10 + s[i].digitValue();
    return v;
}
} // namespace

int GfncintTimeToMin(const QString &time)
{
    if (!timeEntered(time))
        return 0;
    // The minutes are read from position 3, so the hour needs two places: " 9:05" gives 545.
    return twoDigits(time, 0) * 60 + twoDigits(time, 3);
}

int GfncintTimeToMin(const QString &time, int reference)
{
    if (!timeEntered(time))
        return 0;
    const int m = GfncintTimeToMin(time);
    return m <= reference ? m + 1440 : m;
}

int GfncvarRoundDown(int minutes, int unit)
{
    return unit > 0 ? minutes / unit * unit : minutes;
}

int GfncvarRoundUp(int minutes, int unit)
{
    if (unit <= 0)
        return minutes;
    // The remainder of a negative value is not above 0, so −7 by 5 stays at −5, while 7 by 5 gives
    // 10.
    return GfncvarRoundDown(minutes, unit) + (minutes % unit > 0 ? unit : 0);
}

void fillKyukeiList(int taikeiIdx, KyukeiList &list)
{
    list = KyukeiList{};
    const KinmuTaikei *p = KinmuTaikeiTable::at(taikeiIdx);
    if (!p)
        return;
    list.start[0] = p->昼休憩開始時刻.minutes;
    list.end[0] = p->昼休憩終了時刻.minutes;
    for (int k = 0; k < 8; ++k) {
        list.start[k + 1] = p->休憩[k].開始時刻.minutes;
        list.end[k + 1] = p->休憩[k].終了時刻.minutes;
    }
}

int GfncintJitsudoJikan(int a, int b, const KyukeiList &br)
{
    if (a >= b)
        return 0;
    int r = b - a;
    const int n = static_cast<int>(br.start.size());
    for (int i = 0; i < n; ++i) {
        const int bs = br.start[i], be = br.end[i];
        if (bs <= 0 || be <= 0 || bs > b || be < a)
            continue;
        int c = qMax(a, bs);
        int g = qMin(b, be);
        // Later breaks that overlap this one are not taken off twice.
        for (int j = i + 1; j < n; ++j) {
            const int js = br.start[j], je = br.end[j];
            if (js <= 0 || je <= 0)
                continue;
            // With breaks 720–780 and 750–810 the first is cut to 720–750 and takes 30, the second
            // takes 60: 90 in all.
            if (js <= c && c <= je)
                c = je;
            if (js <= g && g <= je)
                g = js;
        }
        if (c < g)
            r -= g - c;
    }
    return r;
}


} // namespace Reference
