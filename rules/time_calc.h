#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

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

// The breaks of a pattern, the lunch break first when it has one: they stand at the front in
// their order, and the first entry without both times ends the list, so that an interval looks
// only at the breaks there are.
struct KyukeiList {
    std::array<int, 9> start{};
    std::array<int, 9> end{};
    // Puts a break after the others; one without both times (0:00 or none) takes nothing off and
    // is left out.
    void add(int s, int e);
};
void fillKyukeiList(int taikeiIdx, KyukeiList &list);

// Minutes from start to end less the breaks; 0 when start is not before end.
int GfncintJitsudoJikan(int start, int end, const KyukeiList &breaks);

// The outputs of the day: worked = normal + overtime; overtime = ordinary + night.
struct DayMinutes {
    int 勤務 = 0;
    int 通常 = 0;
    int 残業 = 0;
    int 普通残業 = 0;
    int 深夜 = 0;
    int 遅刻 = 0;
    int 早退 = 0;
};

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
