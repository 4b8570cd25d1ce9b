#pragma once
#include "rules/kinmu_tables.h"
#include <QStringView>

// The values of one loaded pattern, copied once per day so the calculation reads plain integers.
// Internal to the engine; the short symbols are those of the calculation's own comments.
struct PatternView {
    int type = 0;    // 0 時間帯, 1 フレックス, 2 時間数
    int shukkin = 0; // 0 weekday pattern, 1 holiday pattern
    int H = 0, M = 0, T = 0, P = 0;
    int CS = 0, CE = 0, NS = 0, NE = 0, LS = 0, LE = 0;
    int Am = 0, Pm = 0;
    int Un = 1, Uz = 1, Us = 1;
    int tisou = 0, grace = 0, lateLimit = 0, earlyLimit = 0;
    int Z = 0;

    // False when the index names no loaded pattern.
    bool load(int idx);
};

// The reason short names the day operation tests.
inline bool isName(const QString &s, QStringView name)
{
    return s == name;
}
inline bool eitherIs(const QString &a, const QString &b, QStringView name)
{
    return a == name || b == name;
}
inline bool morningHalf(const QString &a, const QString &b)
{
    return eitherIs(a, b, u"前代") || eitherIs(a, b, u"前有");
}
inline bool afternoonHalf(const QString &a, const QString &b)
{
    return eitherIs(a, b, u"後代") || eitherIs(a, b, u"後有");
}
// Half-day paid-leave minutes credited on top of the worked interval.
inline int halfDayCredit(const PatternView &p, const QString &a, const QString &b)
{
    return (eitherIs(a, b, u"前有") ? p.Am : 0) + (eitherIs(a, b, u"後有") ? p.Pm : 0);
}

struct GtypKyukeiList;
// The steps of the day on a pattern already read, so one day reads its pattern once.
void chikokuSoutai(const PatternView &p, const QString &r1, const QString &r2, int &S, int &E, int &late, int &early,
                   const GtypKyukeiList &br);
void teijiKinmu(const PatternView &p, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
                int &night, const GtypKyukeiList &br);
void flexKinmu(const PatternView &p, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
               int &night, const GtypKyukeiList &br);
// The fixed-hours split of start–end without half-day credit, cap or rounding: shared by the
// day and by the going-out interval.
void teijiSplit(const PatternView &p, int S, int E, int &normal, int &ordinary, int &night, const GtypKyukeiList &br);
