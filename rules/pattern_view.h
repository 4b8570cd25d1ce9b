#pragma once
#include "rules/kinmu_tables.h"
#include "rules/time_calc.h"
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

// The reason short names the engine tells apart, read once per day; every other name is Other.
enum class ReasonKind : quint8 {
    None, // the empty slot
    PaidLeave,
    MorningPaidLeave,
    AfternoonPaidLeave,
    CompLeave,
    MorningCompLeave,
    AfternoonCompLeave,
    Absence,
    SpecialLeave,
    HolidayWork,
    SubstituteHoliday,
    SubstituteWork,
    Holiday,
    Other,
};
ReasonKind reasonKind(const QString &shortName);

inline bool eitherIs(ReasonKind a, ReasonKind b, ReasonKind k)
{
    return a == k || b == k;
}
inline bool morningHalf(ReasonKind a, ReasonKind b)
{
    return eitherIs(a, b, ReasonKind::MorningCompLeave) || eitherIs(a, b, ReasonKind::MorningPaidLeave);
}
inline bool afternoonHalf(ReasonKind a, ReasonKind b)
{
    return eitherIs(a, b, ReasonKind::AfternoonCompLeave) || eitherIs(a, b, ReasonKind::AfternoonPaidLeave);
}
// Half-day paid-leave minutes credited on top of the worked interval.
inline int halfDayCredit(const PatternView &p, ReasonKind a, ReasonKind b)
{
    return (eitherIs(a, b, ReasonKind::MorningPaidLeave) ? p.Am : 0) +
           (eitherIs(a, b, ReasonKind::AfternoonPaidLeave) ? p.Pm : 0);
}

// A clock time read once: whether it is entered and its minutes (0 when not entered, never shifted).
struct ClockTime {
    bool entered = false;
    int minutes = 0;

    static ClockTime read(const QString &text)
    {
        // The usual texts, "hh:mm" of digits and the empty mask, directly; any other the long way.
        if (text.size() == 5 && text[2] == u':') {
            const char16_t c[4] = {text[0].unicode(), text[1].unicode(), text[3].unicode(), text[4].unicode()};
            if (c[0] == u'_' || c[1] == u'_' || c[2] == u'_' || c[3] == u'_')
                return {false, 0};
            unsigned d[4];
            for (int i = 0; i < 4; ++i)
                d[i] = unsigned(c[i] - u'0');
            if (d[0] <= 9 && d[1] <= 9 && d[2] <= 9 && d[3] <= 9)
                return {true, int((d[0] * 10 + d[1]) * 60 + d[2] * 10 + d[3])};
        }
        return {timeEntered(text), GfncintTimeToMin(text)};
    }
    // 1440 more when at or before the reference, as GfncintTimeToMin(text, reference).
    int shifted(int reference) const
    {
        if (!entered)
            return 0;
        return minutes <= reference ? minutes + 1440 : minutes;
    }
};

// The steps of the day on a pattern, breaks, times and reasons already read, so one day reads each once.
void chikokuSoutai(const PatternView &p, ReasonKind r1, ReasonKind r2, int &S, int &E, int &late, int &early,
                   const KyukeiList &br);
void teijiKinmu(const PatternView &p, int S, int E, ReasonKind r1, ReasonKind r2, int &normal, int &ordinary,
                int &night, const KyukeiList &br);
void flexKinmu(const PatternView &p, int S, int E, ReasonKind r1, ReasonKind r2, int &normal, int &ordinary,
               int &night, const KyukeiList &br);
// The fixed-hours split of start–end without half-day credit, cap or rounding: shared by the
// day and by the going-out interval.
void teijiSplit(const PatternView &p, int S, int E, int &normal, int &ordinary, int &night, const KyukeiList &br);
void dayMinutes(const PatternView &p, const KyukeiList &br, int kyujitsuKbn, ClockTime in, ClockTime out,
                ReasonKind r1, ReasonKind r2, DayMinutes &o);
void goingOutMinutes(const PatternView &p, const KyukeiList &br, ClockTime in, ClockTime goOut, ClockTime back,
                     ClockTime out, int &gNormal, int &gOrdinary, int &gNight);
