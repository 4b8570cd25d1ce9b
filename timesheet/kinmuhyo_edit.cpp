#include "core/period.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "timesheet/jiyuu_names.h"
#include "timesheet/kinmu_pattern.h"
#include "timesheet/kinmuhyo_logic.h"

int GintSelDayIdx = -1;
int GintSelFocusKind = 0;

// Times and reasons of the day rows. The steps call each other the way the screen's controls
// did: a time change recalculates and may set a reason, a reason change stores the clock-in
// again and recalculates. The nesting is bounded; the depth guard only keeps a broken reason
// table from looping.

using namespace JiyuuNames;

namespace {

QString &timeOf(GtypKinmuDay &d, KinmuHyoLogic::TimeBox box)
{
    switch (box) {
    case KinmuHyoLogic::Shukkin:
        return d.出勤時刻;
    case KinmuHyoLogic::Gaishutu:
        return d.外出時刻;
    case KinmuHyoLogic::Sainyuu:
        return d.再入時刻;
    case KinmuHyoLogic::Taikin:
        break;
    }
    return d.退勤時刻;
}

} // namespace

bool KinmuHyoLogic::enter()
{
    if (m_depth >= 12)
        return false;
    ++m_depth;
    return true;
}

void KinmuHyoLogic::recalc() { GsubCalcKinmuHyo(m_doc.days, m_doc.month); }

void KinmuHyoLogic::enterTime(int idx, TimeBox box, const QString &text)
{
    if (!validIdx(idx) || day(idx).isSpare())
        return;
    QString &t = timeOf(day(idx), box);
    if (t == text)
        return;
    t = text;
    boxChanged(idx, box);
}

void KinmuHyoLogic::boxChanged(int idx, TimeBox box)
{
    if (!enter())
        return;
    MsubChangeTime(idx);
    GtypKinmuDay &d = day(idx);
    const QString s = d.事由[0].事由略称;
    const bool clock = box == Shukkin || box == Taikin;
    if (clock && (s == k振出 || s == k休出) && d.勤務時間 < 1 && timeOf(d, box) == kEmptyTime) {
        resetKyujitu(idx);
        day(idx).外出時刻 = kEmptyTime;
        day(idx).再入時刻 = kEmptyTime;
        enterTime(idx, box == Shukkin ? Taikin : Shukkin, kEmptyTime);
    }
    leave();
}

void KinmuHyoLogic::MsubChangeTime(int idx)
{
    if (!validIdx(idx) || !enter())
        return;
    recalc();
    if (day(idx).勤務時間 > 0) {
        const QString cap = day(idx).事由[0].事由略称;
        if (cap == k代休 || cap == k欠勤 || cap == k特休 || cap == k振休)
            removeAll(idx);
        else if (cap == k休日)
            setReasonCaption(idx, k休出);
    }
    if (day(idx).遅刻時間 > 0)
        autoReason(idx, k遅刻);
    if (day(idx).早退時間 > 0)
        autoReason(idx, k早退);
    if (day(idx).遅刻時間 == 0)
        clearAutoReason(idx, k遅刻);
    if (day(idx).早退時間 == 0)
        clearAutoReason(idx, k早退);
    leave();
}

void KinmuHyoLogic::autoReason(int idx, const QString &r)
{
    GtypKinmuDay &d = day(idx);
    const QString s1 = d.事由[0].事由略称;
    if (s1.isEmpty()) {
        setReasonCaption(idx, r);
    } else if (s1 != r && d.事由[1].事由略称.isEmpty()) {
        if (d.休日区分 == 0)
            GsubSetJiyuCode(d, 1, r, false);
        else
            GsubSetJiyuCode(d, 1, holidayPrefix(d.休日区分, s1) + r, true);
    }
}

// A lateness or early leave that has gone takes only its own slot with it; a reason left in
// slot 2 moves up so that the label keeps showing it.
void KinmuHyoLogic::clearAutoReason(int idx, const QString &r)
{
    GtypKinmuDay &d = day(idx);
    if (d.事由[0].事由略称 == r) {
        GsubClearJiyu(d, 0, zan(), hanZan());
        if (!d.事由[1].事由略称.isEmpty()) {
            d.事由[0] = d.事由[1];
            d.事由[1] = KinmuJiyu();
        }
        boxChanged(idx, Shukkin);
    } else if (d.事由[1].事由略称 == r || d.事由[1].事由詳細略称.endsWith(r)) {
        GsubClearJiyu(d, 1, zan(), hanZan());
        recalc();
    }
}

// The day is a holiday again: its link and reason 2 go; reason 1 becomes the holiday of the
// day's kind. A workday has no holiday reason to go back to: reason 1 is emptied instead of
// taking whatever reason the table lists first.
void KinmuHyoLogic::resetKyujitu(int idx)
{
    GtypKinmuDay &d = day(idx);
    if (d.事由[0].事由略称 == k振出)
        d.勤務体系コード = shain.kyujitsuTaikeiCd;
    clearTaiouLink(m_doc.days, dayDate(*m_ctx.nengetsudo, *m_ctx.shimebi, d.日.trimmed().toInt()));
    GsubClearJiyu(d, 1, zan(), hanZan());
    setReasonCaption(idx, d.休日区分 == 0 ? QString() : k休日);
}

void KinmuHyoLogic::setReasonCaption(int idx, const QString &caption)
{
    if (!validIdx(idx) || day(idx).isSpare() || !enter())
        return;
    GtypKinmuDay &d = day(idx);
    KinmuJiyu &slot = d.事由[0];
    // The slot becomes the reason of the caption as the reason table has it; a caption the table
    // does not know leaves the slot empty, as it would be stored.
    const KinmuJiyu keep = slot;
    slot = KinmuJiyu();
    if (!caption.isEmpty()) {
        slot.対応出勤日 = keep.対応出勤日;
        slot.代休時間 = keep.代休時間;
    }
    if (caption == k代休)
        slot.代休時間 = static_cast<qint16>(KinmuPattern::minutes(d, &KinmuTaikei::所定勤務時間));
    else if (caption == k前代)
        slot.代休時間 = static_cast<qint16>(KinmuPattern::minutes(d, &KinmuTaikei::午前半有休時間));
    else if (caption == k後代)
        slot.代休時間 = static_cast<qint16>(KinmuPattern::minutes(d, &KinmuTaikei::午後半有休時間));
    if (!caption.isEmpty()) {
        if (caption == k休出 || caption == k休日)
            GsubSetJiyuCode(d, 0, holidayPrefix(d.休日区分, QString()) + caption, true);
        else
            GsubSetJiyuCode(d, 0, caption, false);
    }
    boxChanged(idx, Shukkin);
    leave();
}

void KinmuHyoLogic::MsubSetJiyuu(int idx, const QString &name)
{
    if (!validIdx(idx) || day(idx).isSpare())
        return;
    const QString old = day(idx).事由[0].事由略称;
    if (name == old)
        return;
    GsubClearJiyu(day(idx), 0, zan(), hanZan());
    if (name == k有休)
        --zan();
    else if (name == k前有 || name == k後有)
        --hanZan();

    GtypKinmuDay &d = day(idx);
    if (old == k振休)
        d.勤務体系コード = shain.heijitsuTaikeiCd;
    else if (old == k振出)
        d.勤務体系コード = shain.kyujitsuTaikeiCd;
    if (name == k振休)
        d.勤務体系コード = shain.kyujitsuTaikeiCd;
    else if (name == k振出)
        d.勤務体系コード = shain.heijitsuTaikeiCd;

    if (name == k休日 || name == k有休 || name == k代休 || name == k欠勤 || name == k特休 || name == k振休) {
        enterTime(idx, Shukkin, kEmptyTime);
        enterTime(idx, Taikin, kEmptyTime);
    } else if (name == k前有 || name == k前代) {
        enterTime(idx, Shukkin, KinmuPattern::time(day(idx), &KinmuTaikei::昼休憩終了時刻));
    } else if (name == k後有 || name == k後代) {
        enterTime(idx, Taikin, KinmuPattern::time(day(idx), &KinmuTaikei::昼休憩開始時刻));
    } else if (name == k休出 || name == k振出) {
        if (day(idx).出勤時刻 == kEmptyTime && day(idx).退勤時刻 == kEmptyTime) {
            enterTime(idx, Shukkin, KinmuPattern::time(day(idx), &KinmuTaikei::所定出勤時刻));
            enterTime(idx, Taikin, KinmuPattern::time(day(idx), &KinmuTaikei::所定退勤時刻));
        }
    }
    setReasonCaption(idx, name);
}

void KinmuHyoLogic::MsubClearGaishutu(int idx)
{
    if (!validIdx(idx))
        return;
    day(idx).外出時刻 = kEmptyTime;
    day(idx).再入時刻 = kEmptyTime;
}

void KinmuHyoLogic::removeAll(int idx)
{
    MsubSetJiyuu(idx, QString());
    clearSlot2(idx);
}

// Slot 2 takes part in the day's calculation: the month follows at once.
void KinmuHyoLogic::clearSlot2(int idx)
{
    GsubClearJiyu(day(idx), 1, zan(), hanZan());
    recalc();
}

void KinmuHyoLogic::clearTime(int idx)
{
    if (!rowEditable(idx))
        return;
    const QString s = day(idx).事由[0].事由略称;
    if (s == k休出 || s == k振出) {
        applyKyuka(idx, Kyuka::Kyujitsu);
        return;
    }
    if (s != k休日)
        removeAll(idx);
    enterTime(idx, Shukkin, kEmptyTime);
    MsubClearGaishutu(idx);
    enterTime(idx, Taikin, kEmptyTime);
}

void KinmuHyoLogic::timeIkkatsu(int idx)
{
    if (!rowEditable(idx))
        return;
    if (day(idx).事由[0].事由区分 == QStringLiteral("1"))
        removeAll(idx);
    enterTime(idx, Shukkin, GstrIkkatsuShukkin.isEmpty() ? kEmptyTime : GstrIkkatsuShukkin);
    enterTime(idx, Taikin, GstrIkkatsuTaikin.isEmpty() ? kEmptyTime : GstrIkkatsuTaikin);
}

void KinmuHyoLogic::timeShotei(int idx)
{
    if (!rowEditable(idx))
        return;
    if (day(idx).事由[0].事由区分 == QStringLiteral("1"))
        removeAll(idx);
    enterTime(idx, Shukkin, KinmuPattern::time(day(idx), &KinmuTaikei::所定出勤時刻));
    enterTime(idx, Taikin, KinmuPattern::time(day(idx), &KinmuTaikei::所定退勤時刻));
}
