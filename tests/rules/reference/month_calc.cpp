/*
 * Recalculates a month day by day and adds the results into week and month totals. A day's minutes
 * come from the day operation, going out is taken off, and the first reason and the holiday kind
 * decide which category fields receive them; the booking helpers then read those stored fields.
 * GsubCalcKinmuTotal runs the same helpers on the values already in the days. In both, the totals
 * are cleared first, the first spare slot ends the loop, and the combined totals are formed last,
 * when the sums they use are complete.
 */
#include "rules/reference/internal.h"

namespace Reference {

namespace {

// Books into one week (when the day has a valid week) and into the month.
struct Booker {
    GtypKinmuMonth &month;
    // One less than the day's 週; −1 books into the month alone.
    int week = -1;

    void time(int kind, int v)
    {
        if (week >= 0)
            month.週時間[week][kind] += v;
        month.月時間Ref(kind) += v;
    }
    void count(int kind)
    {
        if (week >= 0)
            ++month.週日数[week][kind];
        ++month.月日数Ref(kind);
    }
};

// An index that names no pattern gives 0: such a day can still count as a scheduled day but adds
// no scheduled minutes.
int scheduledMinutes(int taikeiIdx)
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(taikeiIdx);
    return p ? p->所定勤務時間 : 0;
}

// The day's stored minute categories into the time totals.
void bookMinutes(Booker &b, const GtypKinmuDay &d)
{
    b.time(Jikan::通常勤務合計, d.通常勤務時間);
    b.time(Jikan::普通残業合計, d.普通残業時間);
    b.time(Jikan::平日深夜残業合計, d.平日深夜残業時間);
    b.time(Jikan::所定休出普通残業合計, d.所定休出普通残業時間);
    b.time(Jikan::法定休出普通残業合計, d.法定休出普通残業時間);
    b.time(Jikan::所定休出深夜残業合計, d.所定休出深夜残業時間);
    b.time(Jikan::法定休出深夜残業合計, d.法定休出深夜残業時間);
    b.time(Jikan::遅刻時間合計, d.遅刻時間);
    b.time(Jikan::早退時間合計, d.早退時間);
    b.time(Jikan::外出時間合計, d.外出時間);
    // This sum repeats the night and holiday minutes booked above; formTotals adds it to ordinary
    // overtime to get all overtime.
    b.time(Jikan::深休残業合計, d.深休残業時間);
}

// Reason counts: every counted reason in slot 1, only the half days in slot 2; then the day counts.
void bookCounts(Booker &b, const GtypKinmuDay &d)
{
    static const struct {
        QStringView name;
        int kind;
    } slot1[] = {
        {u"有休", Nissu::有休日数},     {u"前有", Nissu::午前半有休日数}, {u"後有", Nissu::午後半有休日数},
        {u"代休", Nissu::代休日数},     {u"前代", Nissu::午前半代休日数}, {u"後代", Nissu::午後半代休日数},
        {u"欠勤", Nissu::欠勤日数},     {u"特休", Nissu::特別休暇日数},   {u"休出", Nissu::休出日数},
        {u"振休", Nissu::振替休日日数}, {u"振出", Nissu::振替出勤日数},
    };
    const QString &r1 = d.事由[0].事由略称;
    const QString &r2 = d.事由[1].事由略称;
    // A name outside the table, such as 休日, counts nothing here.
    if (!r1.isEmpty()) {
        for (const auto &e : slot1) {
            if (r1 == e.name) {
                b.count(e.kind);
                break;
            }
        }
    }
    if (r2 == u"前有")
        b.count(Nissu::午前半有休日数);
    else if (r2 == u"後有")
        b.count(Nissu::午後半有休日数);
    else if (r2 == u"前代")
        b.count(Nissu::午前半代休日数);
    else if (r2 == u"後代")
        b.count(Nissu::午後半代休日数);

    // The flags are read as stored, so GsubCalcKinmuHyo has to set 入力未入力フラグ before it calls this.
    if (d.入力未入力フラグ == 0)
        b.count(Nissu::未入力日数);
    if (d.承認未承認フラグ == 0)
        b.count(Nissu::未承認日数);
    if (d.遅刻時間 > 0)
        b.count(Nissu::遅刻回数);
    if (d.早退時間 > 0)
        b.count(Nissu::早退回数);
}

// The totals that are formed from the categories rather than summed from the days.
template <typename Totals> void formTotals(Totals &&get)
{
    get(Jikan::休出普通残業合計) = get(Jikan::所定休出普通残業合計) + get(Jikan::法定休出普通残業合計);
    get(Jikan::休出深夜残業合計) = get(Jikan::所定休出深夜残業合計) + get(Jikan::法定休出深夜残業合計);
    get(Jikan::残業時間合計) = get(Jikan::深休残業合計) + get(Jikan::普通残業合計);
    get(Jikan::勤務時間合計) = get(Jikan::残業時間合計) + get(Jikan::通常勤務合計);
}

// Going-out minutes come off the day; flex and hours-count days then meet their limit again.
void takeOffGoingOut(GtypKinmuDay &d, int &normal, int &ordinary, int &night)
{
    int gN = 0, gO = 0, gNi = 0;
    GsubCalcGaishutuJikan(d.patternIndex(), d.出勤時刻, d.外出時刻, d.再入時刻, d.退勤時刻, gN, gO, gNi);
    d.外出時間 = gN + gO + gNi;
    d.勤務時間 -= d.外出時間;
    normal -= gN;
    ordinary -= gO;
    night -= gNi;
    PatternView p;
    if (!p.load(d.patternIndex()) || p.type == 0)
        return;
    // The shortfall goes into ordinary overtime. With P 480, normal 480, ordinary 30 and 90 normal
    // minutes out: 390 + 30 − 480 gives −60, and normal returns to 480.
    if (p.type == 1) {
        ordinary = ordinary + normal - p.P;
        normal = p.P;
    } else {
        const int L = p.shukkin == 0 ? p.Z : p.P;
        const int u = normal + ordinary;
        normal = u > L ? L : u;
        ordinary = u > L ? u - L : 0;
    }
    // Truncation is toward zero, so with a unit of 15 a balance of −50 becomes −45.
    ordinary = GfncvarRoundDown(ordinary, p.Uz);
}

} // namespace

void GsubCalcKinmuHyo(KinmuDays &days, GtypKinmuMonth &month)
{
    GsubClearKinmuTotal(month);
    for (GtypKinmuDay &d : days) {
        if (d.isSpare())
            break;
        // 週 1 to 6 becomes index 0 to 5; a day with another value still enters the month totals.
        Booker b{month, (d.週 >= 1 && d.週 <= 6) ? d.週 - 1 : -1};
        const int P = scheduledMinutes(d.patternIndex());
        const QString &r1 = d.事由[0].事由略称;
        const bool inEntered = timeEntered(d.出勤時刻);
        const bool outEntered = timeEntered(d.退勤時刻);

        DayMinutes m;
        GfncvarCalcKinmuJikan(d.休日区分, d.patternIndex(), d.出勤時刻, d.退勤時刻, r1, d.事由[1].事由略称, m);
        d.勤務時間 = m.勤務;
        d.遅刻時間 = m.遅刻;
        d.早退時間 = m.早退;
        // Days that skip takeOffGoingOut could otherwise keep the value of an earlier calculation.
        d.外出時間 = 0;
        int normal = m.通常, ordinary = m.普通残業, night = m.深夜;
        // Without both clock times there is no working interval to go out of.
        if (inEntered && outEntered && timeEntered(d.外出時刻) && timeEntered(d.再入時刻))
            takeOffGoingOut(d, normal, ordinary, night);

        // One branch below fills its own fields only, so a day whose reason has changed must not
        // keep minutes in the others.
        d.通常勤務時間 = d.普通残業時間 = d.平日深夜残業時間 = 0;
        d.所定休出普通残業時間 = d.法定休出普通残業時間 = d.所定休出深夜残業時間 = d.法定休出深夜残業時間 = 0;
        // The reason makes it a holiday; 休日区分 only picks the pair of fields. Normal minutes become
        // holiday overtime: 480 normal and 60 ordinary are stored as 540.
        if (r1 == u"休日" || r1 == u"休出") {
            if (d.休日区分 == 1) {
                d.所定休出普通残業時間 = ordinary + normal;
                d.所定休出深夜残業時間 = night;
            } else {
                d.法定休出普通残業時間 = ordinary + normal;
                d.法定休出深夜残業時間 = night;
            }
            // 休出 counts as attendance even without clock times, while 休日 never does.
            if (r1 == u"休出")
                b.count(Nissu::出勤日数);
        } else {
            if (inEntered && outEntered)
                b.count(Nissu::出勤日数);
            d.通常勤務時間 = normal;
            d.普通残業時間 = ordinary;
            d.平日深夜残業時間 = night;
            // A 振休 day adds neither scheduled minutes nor a scheduled day; other leave on this
            // branch, such as 有休, adds both.
            if (r1 != u"振休") {
                b.time(Jikan::所定勤務合計, P);
                b.count(Nissu::所定出勤日数);
            }
        }
        d.深休残業時間 = d.平日深夜残業時間 + d.所定休出普通残業時間 + d.法定休出普通残業時間 + d.所定休出深夜残業時間 +
                         d.法定休出深夜残業時間;
        d.残業時間 = d.普通残業時間 + d.深休残業時間;
        bookMinutes(b, d);

        d.入力未入力フラグ = 1;
        // Holidays stay marked as entered. On a workday one clock time without the other unmarks
        // the day, and so do two missing times unless the reason's class is "1" or above.
        if (d.休日区分 == 0) {
            if (inEntered != outEntered || (!inEntered && d.事由[0].事由区分 < u"1"))
                d.入力未入力フラグ = 0;
        }
        bookCounts(b, d);
    }
    for (auto &w : month.週時間)
        formTotals([&w](int k) -> qint32 & { return w[k]; });
    formTotals([&month](int k) -> qint32 & { return month.月時間Ref(k); });
}

void GsubCalcKinmuTotal(const KinmuDays &days, GtypKinmuMonth &month)
{
    GsubClearKinmuTotal(month);
    Booker b{month, -1};
    for (const GtypKinmuDay &d : days) {
        if (d.isSpare())
            break;
        const QString &r1 = d.事由[0].事由略称;
        // The same sorting of days as in GsubCalcKinmuHyo, but only for the counts and scheduled
        // minutes, since the categories are already stored.
        if (r1 == u"休出") {
            b.count(Nissu::出勤日数);
        } else if (r1 != u"休日") {
            if (timeEntered(d.出勤時刻) && timeEntered(d.退勤時刻))
                b.count(Nissu::出勤日数);
            if (r1 != u"振休") {
                b.time(Jikan::所定勤務合計, scheduledMinutes(d.patternIndex()));
                b.count(Nissu::所定出勤日数);
            }
        }
        bookMinutes(b, d);
        bookCounts(b, d);
    }
    formTotals([&month](int k) -> qint32 & { return month.月時間Ref(k); });
}

void calcMonth(KinmuDays &days, GtypKinmuMonth &month) { GsubCalcKinmuHyo(days, month); }
void calcTotals(const KinmuDays &days, GtypKinmuMonth &month) { GsubCalcKinmuTotal(days, month); }

} // namespace Reference
