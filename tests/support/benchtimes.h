#pragma once
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

// The timings of a benchmark's rounds.
namespace BenchTimes {

// The middle round (of an even count the upper one), 0 when no round ran.
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The program's median over its limit's, both timed in turn in the same run, so that a busy
// machine slows both alike. Printed with the aim beside it; a benchmark's verdict holds the
// ratio under a bound far above the aim, which a path gone quadratic passes and a busy machine
// does not reach.
inline double ratio(const char *what, const QList<double> &program, const QList<double> &limit, double aim)
{
    const double p = median(program), l = median(limit);
    const double r = l > 0 ? p / l : 0;
    std::printf("%s: %.3f ms against its limit's %.3f ms: %.2fx (aim %.2fx)%s\n", what, p, l, r, aim,
                r > aim ? ", over the aim" : "");
    std::fflush(stdout);
    return r;
}

} // namespace BenchTimes
