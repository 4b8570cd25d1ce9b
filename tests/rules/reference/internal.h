#pragma once
// For the frozen engine's own files only: the library's headers first, then the engine's names
// moved aside, so that the copy and the library live in one program without meeting.
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/pattern_view.h"
#include "rules/reference/engine.h"
#include "rules/time_calc.h"
#include <QString>
#include <QtGlobal>
#include <array>

#define timeEntered FrozenGfncblnTimeEntered
#define GfncintTimeToMin FrozenGfncintTimeToMin
#define GfncvarRoundDown FrozenGfncvarRoundDown
#define GfncvarRoundUp FrozenGfncvarRoundUp
#define fillKyukeiList FrozenGsubGetKyukeiList
#define GfncintJitsudoJikan FrozenGfncintJitsudoJikan
#define GfncvarCalcKinmuJikan FrozenGfncvarCalcKinmuJikan
#define GsubCalcChikokuSoutai FrozenGsubCalcChikokuSoutai
#define GsubCalcTeijiKinmu FrozenGsubCalcTeijiKinmu
#define GsubCalcFlexKinmu FrozenGsubCalcFlexKinmu
#define GsubCalcGaishutuJikan FrozenGsubCalcGaishutuJikan
#define GsubCalcKinmuHyo FrozenGsubCalcKinmuHyo
#define GsubCalcKinmuTotal FrozenGsubCalcKinmuTotal
#define chikokuSoutai Frozen_chikokuSoutai
#define teijiKinmu Frozen_teijiKinmu
#define flexKinmu Frozen_flexKinmu
#define teijiSplit Frozen_teijiSplit

namespace Reference {

// Turns one timesheet day into minutes from its clock times, its work pattern (by index into the
// loaded tables of rules/kinmu_tables.h), its holiday kind and the short names of its reasons.
// Nothing here keeps state: every call reads the loaded pattern and writes only its outputs.

// Is the time text entered? "__:__", a partly typed text (any "_") and the empty text are not.
bool timeEntered(const QString &time);

// Minutes of "hh:mm"; 0 for a text that is not entered (never shifted). With a reference, 1440
// more when the minutes are at or before it, so a shift across midnight stays one interval.
int GfncintTimeToMin(const QString &time);
int GfncintTimeToMin(const QString &time, int reference);

// Down: truncated toward zero (−7 by 5 gives −5). Up: the smallest multiple not below.
int GfncvarRoundDown(int minutes, int unit);
int GfncvarRoundUp(int minutes, int unit);

// The lunch break and breaks 1 to 8 of a pattern, in that order. Entries whose start or end
// is 0 or less are not breaks.
void fillKyukeiList(int taikeiIdx, KyukeiList &list);

// Minutes from start to end less the breaks; 0 when start is not before end.
int GfncintJitsudoJikan(int start, int end, const KyukeiList &breaks);

// The outputs of the day: worked = normal + overtime; overtime = ordinary + night.

// The day operation. An index that names no loaded pattern gives all zeros.
void GfncvarCalcKinmuJikan(int kyujitsuKbn, int taikeiIdx, const QString &shukkin, const QString &taikin,
                           const QString &jiyu1, const QString &jiyu2, DayMinutes &out);

// Lateness and early leave; may move the start and the end of the day.
void GsubCalcChikokuSoutai(int taikeiIdx, const QString &jiyu1, const QString &jiyu2, int &start, int &end,
                           int &chikoku, int &soutai, const KyukeiList &breaks);

// The split of the working interval start–end: fixed hours (時間帯), and flex or hours-count.
// Both add to the normal, ordinary-overtime and night values they are given.
void GsubCalcTeijiKinmu(int taikeiIdx, int start, int end, const QString &jiyu1, const QString &jiyu2, int &tsujo,
                        int &futsuZangyo, int &shinya, const KyukeiList &breaks);
void GsubCalcFlexKinmu(int taikeiIdx, int start, int end, const QString &jiyu1, const QString &jiyu2, int &tsujo,
                       int &futsuZangyo, int &shinya, const KyukeiList &breaks);

// The going-out interval split into the same categories, so that it can be taken off.
void GsubCalcGaishutuJikan(int taikeiIdx, const QString &shukkin, const QString &gaishutsu, const QString &sainyu,
                           const QString &taikin, int &tsujo, int &futsuZangyo, int &shinya);


// Recalculates every day of the month from its times, pattern and reasons, classes each day as a
// workday or holiday work, and rebuilds the week and month totals and day counts. The first slot
// whose 日 is empty ends the month.
void GsubCalcKinmuHyo(KinmuDays &days, GtypKinmuMonth &month);

// Rebuilds only the month totals and counts from the day values as they stand; the days are not
// recalculated and the week totals stay 0.
void GsubCalcKinmuTotal(const KinmuDays &days, GtypKinmuMonth &month);

// The reason tests on short names, as the engine had them (the library now tests kinds).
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
inline int halfDayCredit(const PatternView &p, const QString &a, const QString &b)
{
    return (eitherIs(a, b, u"前有") ? p.Am : 0) + (eitherIs(a, b, u"後有") ? p.Pm : 0);
}

// The helpers the engine files share.
void chikokuSoutai(const PatternView &p, const QString &r1, const QString &r2, int &S, int &E, int &late, int &early,
                   const KyukeiList &br);
void teijiKinmu(const PatternView &p, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
                int &night, const KyukeiList &br);
void flexKinmu(const PatternView &p, int S, int E, const QString &r1, const QString &r2, int &normal, int &ordinary,
               int &night, const KyukeiList &br);
// The fixed-hours split of start–end without half-day credit, cap or rounding: shared by the
// day and by the going-out interval.
void teijiSplit(const PatternView &p, int S, int E, int &normal, int &ordinary, int &night, const KyukeiList &br);
} // namespace Reference
