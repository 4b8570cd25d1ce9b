#pragma once
#include <QList>
#include <algorithm>

// The timings of a benchmark's rounds.
namespace BenchTimes {

// The middle round (of an even count the upper one), 0 when no round ran.
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace BenchTimes
