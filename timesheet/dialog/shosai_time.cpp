/*
 * Applies edits of times, work pattern and approval to the shown day and lets the recomputed
 * figures adjust its reasons. Time and pattern changes are written to the day first and then pass
 * through MsubSetKinmuTime, which recalculates the month and runs autoReasons. That step can add
 * or remove reasons, after which the month is calculated again if they changed. The flag m_calc
 * keeps this cycle from re-entering itself, while m_hold stops it after the first calculation.
 */
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "timesheet/dialog/shosai_logic.h"
#include "timesheet/jiyuu_names.h"
#include "timesheet/kinmu_pattern.h"

// The four clock times, the work pattern, the recomputation with its automatic reasons, the
// worked-time label's menu and the approval of the shown day.

using namespace JiyuuNames;

namespace {

QString orNoTime(const QString &t) { return t.isEmpty() ? kEmptyTime : t; }

} // namespace

// The dialog shows an empty pattern time as no time.
QString ShosaiLogic::patternText(KinmuJikoku KinmuTaikei::*field) const
{
    return orNoTime(KinmuPattern::time(day(), field));
}

int ShosaiLogic::patternMinutes(qint16 KinmuTaikei::*field) const
{
    return KinmuPattern::minutes(day(), field);
}

void ShosaiLogic::recalc() { GsubCalcKinmuHyo(MtypShosaiData, MtypShosaiGetudo); }

QString ShosaiLogic::time(TimeBox box) const
{
    switch (box) {
    case Shukkin:
        return day().出勤時刻;
    case Gaishutu:
        return day().外出時刻;
    case Sainyuu:
        return day().再入時刻;
    case Taikin:
        break;
    }
    return day().退勤時刻;
}

void ShosaiLogic::enterTime(TimeBox box, const QString &text)
{
    if (!editable())
        return;
    GtypKinmuDay &d = cur();
    QString &t = box == Shukkin ? d.出勤時刻 : box == Gaishutu ? d.外出時刻 : box == Sainyuu ? d.再入時刻 : d.退勤時刻;
    // An unchanged text ends here without a recalculation, which also keeps the nested calls below
    // short.
    if (t == text)
        return;
    t = text;
    MsubSetKinmuTime();
    if (box != Shukkin && box != Taikin)
        return;
    // Holiday work whose clock time is emptied again, with nothing worked, is no holiday work.
    const QString r1 = day().事由[0].事由略称;
    // Reason 1 is read after MsubSetKinmuTime, since the automatic reasons may just have changed
    // it.
    if ((r1 == k振出 || r1 == k休出) && day().勤務時間 < 1 && text == kEmptyTime) {
        clearTaiouDate();
        // Row 0 serves an emptied clock-in and row 1 an emptied clock-out; each names the three
        // boxes still to be emptied.
        const TimeBox others[2][3] = {{Gaishutu, Sainyuu, Taikin}, {Shukkin, Gaishutu, Sainyuu}};
        for (TimeBox b : others[box == Shukkin ? 0 : 1])
            enterTime(b, kEmptyTime);
    }
}

void ShosaiLogic::MsubClearTime()
{
    for (TimeBox b : {Shukkin, Gaishutu, Sainyuu, Taikin})
        enterTime(b, kEmptyTime);
}

QString ShosaiLogic::spinDefault(TimeBox box) const
{
    // Only the clock-out box starts from the bulk clock-out; the other three start from the bulk
    // clock-in.
    return orNoTime(box == Taikin ? GstrIkkatsuTaikin : GstrIkkatsuShukkin);
}

// The first link in the month that points at the shown day goes, and the day is a holiday again.
void ShosaiLogic::clearTaiouDate()
{
    clearTaiouLink(MtypShosaiData, dayDate(MstrNenGetudo, shimebi(), dayText().toInt()));
    backToHoliday();
}

void ShosaiLogic::backToHoliday()
{
    if (holiday())
        chooseByName(0, k休日, holidayPrefix(day().休日区分, QString()) + k休日);
    else
        applyReason(0, QString());
}

void ShosaiLogic::clearTime()
{
    if (!editable())
        return;
    // Read before any time is cleared, because clearing recalculates and can change the reason.
    // Holiday work turns back into a holiday, a plain holiday stays as it is, and other days lose
    // their times and then reason 1.
    const QString r1 = day().事由[0].事由略称;
    if (r1 == k休出 || r1 == k振出) {
        backToHoliday();
        return;
    }
    if (r1 == k休日)
        return;
    MsubClearTime();
    if (m_kind[0] != 0 || !day().事由[0].事由コード.isEmpty())
        applyKind(0, 0);
}

void ShosaiLogic::timeIkkatsu()
{
    if (!editable())
        return;
    if (day().事由[0].事由区分 == u"1")
        applyKind(0, 0);
    enterTime(Shukkin, orNoTime(GstrIkkatsuShukkin));
    enterTime(Taikin, orNoTime(GstrIkkatsuTaikin));
    // enterTime skips its recalculation for an unchanged time, so this call ensures one even when
    // both times were already set.
    MsubSetKinmuTime();
}

void ShosaiLogic::timeShotei()
{
    if (!editable())
        return;
    if (day().事由[0].事由区分 == u"1")
        applyKind(0, 0);
    // Works like timeIkkatsu, but with the pattern's scheduled times; an empty one is entered as
    // no time.
    enterTime(Shukkin, patternText(&KinmuTaikei::所定出勤時刻));
    enterTime(Taikin, patternText(&KinmuTaikei::所定退勤時刻));
    MsubSetKinmuTime();
}

QStringList ShosaiLogic::patternItems() const
{
    QStringList items;
    for (const KinmuTaikei &p : KinmuTaikeiTable::all())
        items << p.勤務体系コード + QStringLiteral("：") + p.勤務体系名称;
    return items;
}

bool ShosaiLogic::patternIsHoliday() const
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(patternIndex());
    return p && p->出勤区分 != 0;
}

void ShosaiLogic::choosePattern(int index)
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(index);
    if (!editable() || !p)
        return;
    GtypKinmuDay &d = cur();
    if (d.勤務体系コード == p->勤務体系コード)
        return;
    d.勤務体系コード = p->勤務体系コード;
    MsubSetKinmuTime();
}

void ShosaiLogic::choosePatternCode(const QString &code)
{
    // An empty or unknown code leaves the pattern unchanged.
    if (!code.isEmpty() && KinmuTaikeiTable::find(code))
        choosePattern(GfncintGetKinmuTaikeiIndex(code));
}

void ShosaiLogic::MsubSetKinmuTime()
{
    // Changes made by autoReasons that lead back here do nothing; the outer call recalculates once
    // they are finished.
    if (m_calc)
        return;
    recalc();
    if (m_hold)
        return;
    // A copy rather than a reference, so the comparison below still sees the reasons and pattern
    // from before autoReasons.
    const GtypKinmuDay before = day();
    m_calc = true;
    autoReasons();
    m_calc = false;
    // The figures shown follow the reasons the day has now.
    const GtypKinmuDay &after = day();
    if (after.事由 != before.事由 || after.勤務体系コード != before.勤務体系コード)
        recalc();
}

void ShosaiLogic::autoReasons()
{
    // Time worked contradicts an absence or leave, so that reason is removed, while a holiday
    // becomes holiday work: with the prefix 所 the detail is 所休出.
    if (day().勤務時間 > 0) {
        const QString r1 = day().事由[0].事由略称;
        if (r1 == k欠勤 || r1 == k代休 || r1 == k特休 || r1 == k振休)
            applyKind(0, 0);
        else if (r1 == k休日)
            chooseByName(0, k休出, holidayPrefix(day().休日区分, QString()) + k休出);
    }
    // Adding comes before dropping. If a workday's reason 1 is 遅刻 and only an early leave remains,
    // 早退 goes into slot 2, then 遅刻 is dropped and 早退 moves up to slot 1.
    if (day().遅刻時間 > 0)
        addAuto(k遅刻);
    if (day().早退時間 > 0)
        addAuto(k早退);
    if (day().遅刻時間 == 0)
        dropAuto(k遅刻);
    if (day().早退時間 == 0)
        dropAuto(k早退);
}

// Lateness or early leave puts its reason into the first free slot: reason 1 on a workday
// without reasons, else reason 2 (on a holiday, reason 1's reason with the detail of the day's
// prefix, such as 所遅刻).
void ShosaiLogic::addAuto(const QString &r)
{
    // Copied because applyKind and chooseByName below work on the day's reasons. A filled slot 2
    // is never overwritten.
    const KinmuJiyu s1 = day().事由[0];
    if (!day().事由[1].事由略称.isEmpty())
        return;
    if (holiday()) {
        if (s1.事由コード.isEmpty())
            return;
        const QString detail = holidayPrefix(day().休日区分, s1.事由略称) + r;
        // The detail must exist under reason 1's own code, for either this day's holiday class or
        // class 0, which fits every class.
        const bool found = std::any_of(GtypJiyuu.cbegin(), GtypJiyuu.cend(), [&](const GtypJiyuuRec &e) {
            return e.事由コード == s1.事由コード && e.事由詳細略称 == detail
                && (e.休日区分 == 0 || e.休日区分 == day().休日区分);
        });
        const int k = int(kindItems(1).indexOf(k休日事由));
        if (!found || k < 0)
            return;
        if (m_kind[1] != k)
            applyKind(1, k);
        chooseByName(1, s1.事由略称, detail);
        return;
    }
    // The same reason is not entered a second time in slot 2.
    if (s1.事由略称 == r)
        return;
    const bool found = std::any_of(GtypJiyuu.cbegin(), GtypJiyuu.cend(), [&](const GtypJiyuuRec &e) {
        return e.事由区分 == u"0" && e.事由略称 == r && e.事由コード != s1.事由コード;
    });
    if (!found)
        return;
    const int slot = s1.事由略称.isEmpty() ? 0 : 1;
    const int k = int(kindItems(slot).indexOf(k平日勤務));
    if (m_kind[size_t(slot)] != k)
        applyKind(slot, k);
    chooseByName(slot, r, QString());
}

// A lateness or early leave that has gone takes its reason with it. Reason 1 going lets
// reason 2 move up, so a leave the user put there is kept.
void ShosaiLogic::dropAuto(const QString &r)
{
    GtypKinmuDay &d = cur();
    if (d.事由[0].事由略称 == r) {
        clearSlot(0);
        if (!d.事由[1].事由コード.isEmpty()) {
            d.事由[0] = d.事由[1];
            d.事由[1] = KinmuJiyu{};
        }
        // The kinds are derived again because the reason in slot 1 has changed.
        deriveKinds();
    } else if (d.事由[1].事由略称 == r || d.事由[1].事由詳細略称.endsWith(r)) {
        // On holidays the short name is reason 1's and the lateness sits in the detail, so 所遅刻 is
        // recognised by its ending 遅刻.
        clearSlot(1);
        // With no kind recorded, the next addAuto that finds a kind applies it afresh.
        m_kind[1] = -1;
    }
}

ShosaiLogic::Computed ShosaiLogic::computed() const
{
    const GtypKinmuDay &d = day();
    const auto h = [](int minutes) { return GfncstrMinToHour(minutes, true); };
    Computed c;
    c.kinmu = h(d.勤務時間);
    c.tujyo = h(d.通常勤務時間);
    c.zangyo = h(d.残業時間);
    // A holiday worked as k振出 is shown with the workday titles and overtime. Other holidays add
    // the two holiday classes together: 60 and 30 minutes are shown as 90 minutes converted to
    // hours.
    if (d.事由[0].事由略称 != k振出 && d.休日区分 > 0) {
        const QString w = holidayPrefix(d.休日区分, QString());
        c.futuTitle = w + QStringLiteral("出普通");
        c.sinyaTitle = w + QStringLiteral("出深夜");
        c.futuTitleColor = c.sinyaTitleColor = 0xC000C0;
        c.futu = h(d.所定休出普通残業時間 + d.法定休出普通残業時間);
        c.sinya = h(d.所定休出深夜残業時間 + d.法定休出深夜残業時間);
    } else {
        c.futuTitle = QStringLiteral("普通残業");
        c.sinyaTitle = QStringLiteral("深夜残業");
        c.futuTitleColor = 0xFF0000;
        c.sinyaTitleColor = 0xC000C0;
        c.futu = h(d.普通残業時間);
        c.sinya = h(d.平日深夜残業時間);
    }
    c.tikoku = h(d.遅刻時間);
    c.soutai = h(d.早退時間);
    c.gaishutu = h(d.外出時間);
    return c;
}

int ShosaiLogic::backColor() const { return approved() ? 0x00FFFF : 0xC0FFFF; }

void ShosaiLogic::MsubSetShonin(int flag)
{
    // Flags other than 0 and 1, and a flag the day already has, change nothing and cost no
    // recalculation.
    if (!shoninEnabled() || (flag != 0 && flag != 1) || day().承認未承認フラグ == flag)
        return;
    cur().承認未承認フラグ = qint16(flag);
    recalc();
    // Withdrawing the approval derives the reason kinds again from the day.
    if (flag == 0)
        deriveKinds();
}
