/*
 * Works out which reasons a day accepts and writes the chosen one into the day's two reason slots.
 * kyukaMenu derives the offer from the day, the update right and the leave balances; applyKyuka
 * derives it again before it changes anything, so a call that does not come from the popup meets
 * the same limits. focusAfterKyuka reads slot 1, so it belongs after applyKyuka.
 */
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "timesheet/kinmuhyo_logic.h"

// The reason popup of a day row: which items it offers and what each one does.

KinmuHyoLogic::KyukaMenu KinmuHyoLogic::kyukaMenu(int idx) const
{
    KyukaMenu m;
    // The index test comes first because day() must not be reached with -1, the selection before a
    // month is shown.
    if (!validIdx(idx) || day(idx).isSpare() || !MblnKngnUpdKinmu || day(idx).承認未承認フラグ == 1)
        return m;
    m.offered = true;
    if (day(idx).休日区分 > 0) {
        m.holiday = true;
        return m;
    }
    // Stops at the first record of another 事由区分 instead of skipping it, so the weekday-work
    // reasons must stand at the front of the table.
    for (const GtypJiyuuRec &r : GtypJiyuu) {
        if (r.事由区分 != QStringLiteral("0") || m.heijitsu.size() >= 100)
            break;
        m.heijitsu << r.事由略称;
    }
    // Paid leave is offered only while the balance has some left.
    m.yuukyu = *m_ctx.yukyuZan > 0;
    m.hanYuukyu = *m_ctx.hanYukyuZan > 0;
    m.yuukyuSeparator = m.yuukyu || m.hanYuukyu;
    return m;
}

void KinmuHyoLogic::applyKyuka(int idx, Kyuka item, const QString &caption)
{
    const KyukaMenu menu = kyukaMenu(idx);
    if (!menu.offered)
        return;
    // Only what the popup of the day offers.
    const bool holidayItem = item == Kyuka::Kyujitsu || item == Kyuka::KyujitsuShukkin || item == Kyuka::FurikaeShukkin;
    // A mismatch either way is refused: 有休 on a holiday, 休出 on a workday, and also 設定なし on a
    // holiday.
    if (holidayItem != menu.holiday)
        return;
    if ((item == Kyuka::Yuukyu && !menu.yuukyu)
        || ((item == Kyuka::GozenYuukyu || item == Kyuka::GogoYuukyu) && !menu.hanYuukyu)
        || (item == Kyuka::HeijitsuKinmu && !menu.heijitsu.contains(caption)))
        return;
    const auto slot2Is = [this, idx](const QString &s) { return day(idx).事由[1].事由略称 == s; };
    switch (item) {
    case Kyuka::SetteiNashi:
        MsubSetJiyuu(idx, QString());
        clearSlot2(idx);
        break;
    case Kyuka::HeijitsuKinmu:
        MsubSetJiyuu(idx, caption);
        break;
    case Kyuka::Kyujitsu:
        // The times go first because each change can bring automatic reasons; 休日, set after them,
        // is what slot 1 ends with.
        enterTime(idx, Shukkin, kEmptyTime);
        MsubClearGaishutu(idx);
        enterTime(idx, Taikin, kEmptyTime);
        MsubSetJiyuu(idx, QStringLiteral("休日"));
        clearSlot2(idx);
        break;
    case Kyuka::KyujitsuShukkin:
        MsubSetJiyuu(idx, QStringLiteral("休出"));
        clearSlot2(idx);
        break;
    case Kyuka::FurikaeShukkin:
        MsubSetJiyuu(idx, QStringLiteral("振出"));
        clearSlot2(idx);
        break;
    case Kyuka::Yuukyu:
        MsubClearGaishutu(idx);
        MsubSetJiyuu(idx, QStringLiteral("有休"));
        clearSlot2(idx);
        break;
    case Kyuka::GozenYuukyu:
        MsubSetJiyuu(idx, QStringLiteral("前有"));
        // Only a duplicate is removed: with 後有 in slot 2, choosing 前有 keeps both halves, while a
        // 前有 there is emptied so that the half day stands once. slot2Is looks at the day when
        // called, here after MsubSetJiyuu.
        if (slot2Is(QStringLiteral("前有")))
            clearSlot2(idx);
        break;
    case Kyuka::GogoYuukyu:
        MsubSetJiyuu(idx, QStringLiteral("後有"));
        if (slot2Is(QStringLiteral("後有")))
            clearSlot2(idx);
        break;
    case Kyuka::Daikyu:
        MsubClearGaishutu(idx);
        MsubSetJiyuu(idx, QStringLiteral("代休"));
        clearSlot2(idx);
        break;
    case Kyuka::GozenDaikyu:
        MsubSetJiyuu(idx, QStringLiteral("前代"));
        if (slot2Is(QStringLiteral("前代")))
            clearSlot2(idx);
        break;
    case Kyuka::GogoDaikyu:
        MsubSetJiyuu(idx, QStringLiteral("後代"));
        if (slot2Is(QStringLiteral("後代")))
            clearSlot2(idx);
        break;
    case Kyuka::Kekkin:
        MsubClearGaishutu(idx);
        MsubSetJiyuu(idx, QStringLiteral("欠勤"));
        clearSlot2(idx);
        break;
    case Kyuka::TokubetsuKyuka:
        MsubClearGaishutu(idx);
        MsubSetJiyuu(idx, QStringLiteral("特休"));
        clearSlot2(idx);
        break;
    case Kyuka::FurikaeKyujitsu:
        MsubClearGaishutu(idx);
        MsubSetJiyuu(idx, QStringLiteral("振休"));
        clearSlot2(idx);
        break;
    }
}

KinmuHyoLogic::TimeBox KinmuHyoLogic::focusAfterKyuka(int idx) const
{
    if (!validIdx(idx))
        return Shukkin;
    const QString s = day(idx).事由[0].事由略称;
    // || binds tighter than ?:, so either morning reason gives Taikin.
    return s == QStringLiteral("前代") || s == QStringLiteral("前有") ? Taikin : Shukkin;
}
