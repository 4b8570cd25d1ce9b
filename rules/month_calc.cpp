#include "rules/month_calc.h"
#include "rules/pattern_view.h"
#include "rules/time_calc.h"

namespace {

// The month's totals while they are summed, by kind; written into the month record at the end.
struct MonthSums {
    std::array<qint32, Jikan::Count> times{};
    std::array<qint16, Nissu::Count> counts{};

    void into(GtypKinmuMonth &month) const
    {
        for (int k = 0; k < Jikan::Count; ++k)
            if (k != Jikan::休出残業合計)
                month.月時間Ref(k) = times[size_t(k)];
        for (int k = 0; k < Nissu::Count; ++k)
            month.月日数Ref(k) = counts[size_t(k)];
    }
};

// Books into one week (when the day has a valid week) and into the month.
struct Booker {
    GtypKinmuMonth &month;
    MonthSums &sums;
    int week = -1;

    void time(int kind, int v)
    {
        if (week >= 0)
            month.週時間[size_t(week)][size_t(kind)] += v;
        sums.times[size_t(kind)] += v;
    }
    void count(int kind)
    {
        if (week >= 0)
            ++month.週日数[size_t(week)][size_t(kind)];
        ++sums.counts[size_t(kind)];
    }
};

int scheduledMinutes(int taikeiIdx)
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(taikeiIdx);
    return p ? p->所定勤務時間 : 0;
}

// The day's stored minute categories into the time totals. The week's and the month's rows are
// taken once: through the booker every sum would be read back after each store.
void bookMinutes(Booker &b, const GtypKinmuDay &d)
{
    qint32 *week = b.week >= 0 ? b.month.週時間[size_t(b.week)].data() : nullptr;
    qint32 *month = b.sums.times.data();
    const auto time = [week, month](int kind, int v) {
        if (week)
            week[kind] += v;
        month[kind] += v;
    };
    time(Jikan::通常勤務合計, d.通常勤務時間);
    time(Jikan::普通残業合計, d.普通残業時間);
    time(Jikan::平日深夜残業合計, d.平日深夜残業時間);
    time(Jikan::所定休出普通残業合計, d.所定休出普通残業時間);
    time(Jikan::法定休出普通残業合計, d.法定休出普通残業時間);
    time(Jikan::所定休出深夜残業合計, d.所定休出深夜残業時間);
    time(Jikan::法定休出深夜残業合計, d.法定休出深夜残業時間);
    time(Jikan::遅刻時間合計, d.遅刻時間);
    time(Jikan::早退時間合計, d.早退時間);
    time(Jikan::外出時間合計, d.外出時間);
    time(Jikan::深休残業合計, d.深休残業時間);
}

// Reason counts: every counted reason in slot 1; in slot 2 the half days and a whole day's paid
// leave (once a day: the leave list and the balance count it wherever it stands); then the day
// counts.
void bookCounts(Booker &b, const GtypKinmuDay &d, ReasonKind r1, ReasonKind r2)
{
    switch (r1) {
    case ReasonKind::PaidLeave: b.count(Nissu::有休日数); break;
    case ReasonKind::MorningPaidLeave: b.count(Nissu::午前半有休日数); break;
    case ReasonKind::AfternoonPaidLeave: b.count(Nissu::午後半有休日数); break;
    case ReasonKind::CompLeave: b.count(Nissu::代休日数); break;
    case ReasonKind::MorningCompLeave: b.count(Nissu::午前半代休日数); break;
    case ReasonKind::AfternoonCompLeave: b.count(Nissu::午後半代休日数); break;
    case ReasonKind::Absence: b.count(Nissu::欠勤日数); break;
    case ReasonKind::SpecialLeave: b.count(Nissu::特別休暇日数); break;
    case ReasonKind::HolidayWork: b.count(Nissu::休出日数); break;
    case ReasonKind::SubstituteHoliday: b.count(Nissu::振替休日日数); break;
    case ReasonKind::SubstituteWork: b.count(Nissu::振替出勤日数); break;
    default: break;
    }
    switch (r2) {
    case ReasonKind::PaidLeave:
        if (r1 != ReasonKind::PaidLeave)
            b.count(Nissu::有休日数);
        break;
    case ReasonKind::MorningPaidLeave: b.count(Nissu::午前半有休日数); break;
    case ReasonKind::AfternoonPaidLeave: b.count(Nissu::午後半有休日数); break;
    case ReasonKind::MorningCompLeave: b.count(Nissu::午前半代休日数); break;
    case ReasonKind::AfternoonCompLeave: b.count(Nissu::午後半代休日数); break;
    default: break;
    }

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
void takeOffGoingOut(GtypKinmuDay &d, const PatternView &p, const KyukeiList &br, const ClockTime (&t)[4],
                     int &normal, int &ordinary, int &night)
{
    int gN = 0, gO = 0, gNi = 0;
    goingOutMinutes(p, br, t[0], t[1], t[2], t[3], gN, gO, gNi);
    d.外出時間 = gN + gO + gNi;
    d.勤務時間 -= d.外出時間;
    normal -= gN;
    ordinary -= gO;
    night -= gNi;
    if (p.type == 0)
        return;
    if (p.type == 1) {
        ordinary = ordinary + normal - p.P;
        normal = p.P;
    } else {
        const int L = p.shukkin == 0 ? p.Z : p.P;
        const int u = normal + ordinary;
        normal = u > L ? L : u;
        ordinary = u > L ? u - L : 0;
    }
    ordinary = GfncvarRoundDown(ordinary, p.Uz);
}

// The pattern of the day read once, and again only when the next day names another code.
struct DayPattern {
    const QString *code = nullptr;
    bool loaded = false;
    PatternView view;
    KyukeiList breaks;

    void use(const GtypKinmuDay &d)
    {
        // Most days share the text of one code: the same data needs no comparison.
        if (code && (code->constData() == d.勤務体系コード.constData() || *code == d.勤務体系コード))
            return;
        code = &d.勤務体系コード;
        const int index = d.patternIndex();
        view = PatternView{};
        loaded = view.load(index);
        fillKyukeiList(index, breaks);
    }
};

} // namespace

void GsubCalcKinmuHyo(KinmuDays &days, GtypKinmuMonth &month)
{
    GsubClearKinmuTotal(month);
    DayPattern pattern;
    MonthSums sums;
    for (GtypKinmuDay &d : days) {
        if (d.isSpare())
            break;
        Booker b{month, sums, (d.週 >= 1 && d.週 <= 6) ? d.週 - 1 : -1};
        // Each text of the day is read once: the pattern, the four clock times and the two reasons.
        pattern.use(d);
        const PatternView &p = pattern.view;
        const ClockTime t[4] = {ClockTime::read(d.出勤時刻), ClockTime::read(d.外出時刻), ClockTime::read(d.再入時刻),
                                ClockTime::read(d.退勤時刻)};
        const ReasonKind r1 = reasonKind(d.事由[0].事由略称);
        const ReasonKind r2 = reasonKind(d.事由[1].事由略称);
        const bool inEntered = t[0].entered;
        const bool outEntered = t[3].entered;

        DayMinutes m;
        if (pattern.loaded)
            dayMinutes(p, pattern.breaks, d.休日区分, t[0], t[3], r1, r2, m);
        d.勤務時間 = m.勤務;
        d.遅刻時間 = m.遅刻;
        d.早退時間 = m.早退;
        d.外出時間 = 0;
        int normal = m.通常, ordinary = m.普通残業, night = m.深夜;
        // Without both clock times there is no working interval to go out of.
        if (pattern.loaded && inEntered && outEntered && t[1].entered && t[2].entered)
            takeOffGoingOut(d, p, pattern.breaks, t, normal, ordinary, night);

        d.通常勤務時間 = d.普通残業時間 = d.平日深夜残業時間 = 0;
        d.所定休出普通残業時間 = d.法定休出普通残業時間 = d.所定休出深夜残業時間 = d.法定休出深夜残業時間 = 0;
        if (r1 == ReasonKind::Holiday || r1 == ReasonKind::HolidayWork) {
            if (d.休日区分 == 1) {
                d.所定休出普通残業時間 = ordinary + normal;
                d.所定休出深夜残業時間 = night;
            } else {
                d.法定休出普通残業時間 = ordinary + normal;
                d.法定休出深夜残業時間 = night;
            }
            if (r1 == ReasonKind::HolidayWork)
                b.count(Nissu::出勤日数);
        } else {
            if (inEntered && outEntered)
                b.count(Nissu::出勤日数);
            d.通常勤務時間 = normal;
            d.普通残業時間 = ordinary;
            d.平日深夜残業時間 = night;
            if (r1 != ReasonKind::SubstituteHoliday) {
                b.time(Jikan::所定勤務合計, pattern.loaded ? p.P : 0);
                b.count(Nissu::所定出勤日数);
            }
        }
        d.深休残業時間 = d.平日深夜残業時間 + d.所定休出普通残業時間 + d.法定休出普通残業時間 + d.所定休出深夜残業時間 +
                         d.法定休出深夜残業時間;
        d.残業時間 = d.普通残業時間 + d.深休残業時間;
        bookMinutes(b, d);

        d.入力未入力フラグ = 1;
        if (d.休日区分 == 0) {
            if (inEntered != outEntered || (!inEntered && d.事由[0].事由区分 < u"1"))
                d.入力未入力フラグ = 0;
        }
        bookCounts(b, d, r1, r2);
    }
    for (auto &w : month.週時間)
        formTotals([&w](int k) -> qint32 & { return w[size_t(k)]; });
    formTotals([&sums](int k) -> qint32 & { return sums.times[size_t(k)]; });
    sums.into(month);
}

void GsubCalcKinmuTotal(const KinmuDays &days, GtypKinmuMonth &month)
{
    GsubClearKinmuTotal(month);
    MonthSums sums;
    Booker b{month, sums, -1};
    for (const GtypKinmuDay &d : days) {
        if (d.isSpare())
            break;
        const ReasonKind r1 = reasonKind(d.事由[0].事由略称);
        if (r1 == ReasonKind::HolidayWork) {
            b.count(Nissu::出勤日数);
        } else if (r1 != ReasonKind::Holiday) {
            if (timeEntered(d.出勤時刻) && timeEntered(d.退勤時刻))
                b.count(Nissu::出勤日数);
            if (r1 != ReasonKind::SubstituteHoliday) {
                b.time(Jikan::所定勤務合計, scheduledMinutes(d.patternIndex()));
                b.count(Nissu::所定出勤日数);
            }
        }
        bookMinutes(b, d);
        bookCounts(b, d, r1, reasonKind(d.事由[1].事由略称));
    }
    formTotals([&sums](int k) -> qint32 & { return sums.times[size_t(k)]; });
    sums.into(month);
}
