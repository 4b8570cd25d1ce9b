/*
 * Turns clock texts into minutes and holds the small calculations a timesheet day is built from.
 * Break times of a pattern are gathered by fillKyukeiList into a front-packed list, which
 * GfncintJitsudoJikan then takes off a working interval. PatternView and reasonKind translate a
 * loaded pattern and a reason's short name into plain values for calculation. Unknown pattern
 * indexes give an empty list or false.
 */
#include "rules/pattern_view.h"
#include "rules/time_calc.h"

bool timeEntered(const QString &time)
{
    return !time.isEmpty() && !time.contains(u'_');
}

namespace {
// Value of the digits at two positions, blanks and other characters counting as nothing.
int twoDigits(const QString &s, int at)
{
    int v = 0;
    for (int i = at; i < at + 2 && i < s.size(); ++i)
        if (s[i].isDigit())
            v = v * 10 + s[i].digitValue();
    return v;
}
} // namespace

int GfncintTimeToMin(const QString &time)
{
    // The engine reads each time many times a month: the usual "hh:mm" of plain digits directly.
    if (time.size() == 5 && time[2] == u':') {
        // The unsigned comparison below also rejects characters under '0', whose negative
        // difference becomes huge, so blanks and underscores fall through to the slower reading.
        const auto d = [&time](int i) { return time[i].unicode() - u'0'; };
        if (unsigned(d(0)) <= 9 && unsigned(d(1)) <= 9 && unsigned(d(3)) <= 9 && unsigned(d(4)) <= 9)
            return (d(0) * 10 + d(1)) * 60 + d(3) * 10 + d(4);
    }
    if (!timeEntered(time))
        return 0;
    return twoDigits(time, 0) * 60 + twoDigits(time, 3);
}

int GfncintTimeToMin(const QString &time, int reference)
{
    if (!timeEntered(time))
        return 0;
    const int m = GfncintTimeToMin(time);
    // A time equal to the reference moves to the next day too: with reference 540, "01:30" gives
    // 1530 and "09:00" gives 1980.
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
    // 61 by 15 gives 60 + 15 = 75. A negative remainder adds nothing, as truncation toward zero
    // has already rounded up: −7 by 5 stays −5.
    return GfncvarRoundDown(minutes, unit) + (minutes % unit > 0 ? unit : 0);
}

void KyukeiList::add(int s, int e)
{
    if (s <= 0 || e <= 0)
        return;
    // Takes the first free slot, which keeps the list without gaps; when all nine are taken the
    // break is dropped.
    for (size_t i = 0; i < start.size(); ++i) {
        if (start[i] <= 0 || end[i] <= 0) {
            start[i] = s;
            end[i] = e;
            return;
        }
    }
}

void fillKyukeiList(int taikeiIdx, KyukeiList &list)
{
    list = KyukeiList{};
    const KinmuTaikei *p = KinmuTaikeiTable::at(taikeiIdx);
    if (!p)
        return;
    list.add(p->昼休憩開始時刻.minutes, p->昼休憩終了時刻.minutes);
    for (int k = 0; k < 8; ++k)
        list.add(p->休憩[k].開始時刻.minutes, p->休憩[k].終了時刻.minutes);
}

int GfncintJitsudoJikan(int a, int b, const KyukeiList &br)
{
    if (a >= b)
        return 0;
    int r = b - a;
    const int n = static_cast<int>(br.start.size());
    // Most patterns have a lunch break and few others: the scan ends with the last break.
    for (int i = 0; i < n && br.start[i] > 0 && br.end[i] > 0; ++i) {
        const int bs = br.start[i], be = br.end[i];
        if (bs > b || be < a)
            continue;
        // Only the part of the break inside the interval counts. Breaks 720–780 and 750–800 within
        // 540–1080: the first is cut to 720–750, the second takes its full 50, so 80 minutes go
        // off in total.
        int c = qMax(a, bs);
        int g = qMin(b, be);
        // Later breaks that overlap this one are not taken off twice.
        for (int j = i + 1; j < n && br.start[j] > 0 && br.end[j] > 0; ++j) {
            const int js = br.start[j], je = br.end[j];
            if (js <= c && c <= je)
                c = je;
            if (js <= g && g <= je)
                g = js;
        }
        // A break wholly covered by a later one ends with c at or past g and takes nothing here;
        // the later one's own pass takes the time off.
        if (c < g)
            r -= g - c;
    }
    return r;
}

bool PatternView::load(int i)
{
    // On an unknown index the fields keep their previous values, so use them only after true.
    const KinmuTaikei *p = KinmuTaikeiTable::at(i);
    if (!p)
        return false;
    type = p->勤務種別;
    shukkin = p->出勤区分;
    H = p->日替時刻.minutes;
    M = p->所定出勤時刻.minutes;
    T = p->所定退勤時刻.minutes;
    P = p->所定勤務時間;
    CS = p->コアタイム開始時刻.minutes;
    CE = p->コアタイム終了時刻.minutes;
    NS = p->深夜開始時刻.minutes;
    NE = p->深夜終了時刻.minutes;
    LS = p->昼休憩開始時刻.minutes;
    LE = p->昼休憩終了時刻.minutes;
    Am = p->午前半有休時間;
    Pm = p->午後半有休時間;
    Un = p->通常勤務計算単位;
    Uz = p->普通残業計算単位;
    Us = p->深夜残業計算単位;
    tisou = p->遅早計算;
    grace = p->遅刻猶予時間;
    lateLimit = p->遅刻限度時間;
    earlyLimit = p->早退限度時間;
    Z = p->残業開始時間;
    return true;
}

ReasonKind reasonKind(const QString &s)
{
    if (s.isEmpty())
        return ReasonKind::None;
    static const struct {
        QStringView name;
        ReasonKind kind;
    } names[] = {
        {u"有休", ReasonKind::PaidLeave},         {u"前有", ReasonKind::MorningPaidLeave},
        {u"後有", ReasonKind::AfternoonPaidLeave}, {u"代休", ReasonKind::CompLeave},
        {u"前代", ReasonKind::MorningCompLeave},   {u"後代", ReasonKind::AfternoonCompLeave},
        {u"欠勤", ReasonKind::Absence},            {u"特休", ReasonKind::SpecialLeave},
        {u"休出", ReasonKind::HolidayWork},        {u"振休", ReasonKind::SubstituteHoliday},
        {u"振出", ReasonKind::SubstituteWork},     {u"休日", ReasonKind::Holiday},
    };
    // Every name in the table has two characters, so a text of another length is Other without a
    // search.
    if (s.size() == 2) {
        for (const auto &e : names)
            if (s[0] == e.name[0] && s[1] == e.name[1])
                return e.kind;
    }
    return ReasonKind::Other;
}
