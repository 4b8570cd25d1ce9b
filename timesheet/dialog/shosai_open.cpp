/*
 * Gives the day dialog its own copy of the opener's month and moves the shown day within it.
 * loadFrom has to run first; after that moveToDay turns typed text into a slot from 0 to 30
 * through dayIndex and hands it to MsubShowShosai. The shown day's schedule lines travel with each
 * move: they go back to GtypSchedule before another day's lines are fetched. The previous and next
 * queries read either the month copy or the schedule list's cells, depending on the calling
 * screen.
 */
#include "core/haita.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include "rules/month_calc.h"
#include "timesheet/dialog/shosai_logic.h"

// Opening the dialog on the opener's month, and moving from day to day.

const QString ShosaiLogic::kGamen = QStringLiteral("詳細設定");
const QString ShosaiLogic::kKinmuHyo = QStringLiteral("勤務表");
const QString ShosaiLogic::kKinmuShosai = QStringLiteral("勤務表詳細");
const QString ShosaiLogic::kScheduleList = QStringLiteral("スケジュール一覧");

// The month is copied, but the opener and both balances are also kept by address, so they must
// outlive their use here.
void ShosaiLogic::loadFrom(KinmuDocument &opener, int &yuukyuZan, int &hanKyuZan)
{
    MintCurDayIdx = 0;
    MblnFirstShow = true;
    MblnChanged = false;
    m_opener = &opener;
    m_openerZan = &yuukyuZan;
    m_openerHanZan = &hanKyuZan;
    GsubCopyKinmuData(opener.days, MtypShosaiData);
    MtypShosaiGetudo = opener.month;
    MintYuukyuZan = yuukyuZan;
    MintHanKyuZan = hanKyuZan;
    // A month without a closing day takes the target closing day, or 31 when that is not positive
    // either: 0 with a target of 20 gives 20.
    if (MtypShosaiGetudo.締日 <= 0)
        MtypShosaiGetudo.締日 = qint16(GintTargetShimebi > 0 ? GintTargetShimebi : 31);
    // Copied before the recomputation below, so the backup holds the figures as the opener had
    // them.
    GsubCopyKinmuData(MtypShosaiData, MtypShosaiDataBak);
    // The computed times shown are the engine's; recomputing touches no field the user enters.
    GsubCalcKinmuHyo(MtypShosaiData, MtypShosaiGetudo);
}

QString ShosaiLogic::captionSuffix() const
{
    // A name here takes precedence over the missing update right.
    if (!MstrUserName.isEmpty())
        return Haita::heldMark(MstrUserName);
    if (!MblnKngnUpdKinmu)
        return Haita::readOnlyMark();
    return QString();
}

int ShosaiLogic::shimebi() const { return MtypShosaiGetudo.締日; }

int ShosaiLogic::dayIndex(const QString &text) const
{
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (t.isEmpty() || !ok || n < 1 || n > 31)
        return -1;
    const int idx = GfncintGetDayIndex(MstrNenGetudo, shimebi(), GfncstrSpace2(n));
    // The period helper rolls a day the calendar month lacks (2/31) over into the next month;
    // such a day is no day of the period, so the slot must carry the typed number itself.
    if (idx < 0 || idx > 30 || MtypShosaiData[size_t(idx)].日.trimmed().toInt() != n)
        return -1;
    return idx;
}

bool ShosaiLogic::moveToDay(const QString &text)
{
    const int idx = dayIndex(text);
    if (idx < 0)
        return false;
    // Nothing is shown before the first day, so there are no lines to keep yet.
    if (!MblnFirstShow && !MblnExitTableSet)
        GtypSchedule[size_t(MintCurDayIdx)] = shownLines;
    // Must follow the write-back above: this call changes MintCurDayIdx, and the old day's lines
    // would otherwise land in the new day's slot.
    MsubShowShosai(idx);
    return true;
}

void ShosaiLogic::MsubShowShosai(int idx)
{
    if (idx < 0 || idx > 30)
        return;
    MintCurDayIdx = idx;
    deriveKinds();
    // The schedule backup is taken once, on the first day shown; later moves leave it alone.
    if (MblnFirstShow) {
        if (callerScreen == kScheduleList)
            MtypScheduleBak = GtypSchedule;
        else
            GsubGetSchedule(MstrShainBng, MstrNenGetudo, MtypScheduleBak);
        MblnFirstShow = false;
    }
    shownLines = GtypSchedule[size_t(idx)];
}

QString ShosaiLogic::dayText() const { return day().日.trimmed(); }

QString ShosaiLogic::title() const
{
    QString y, m, d;
    GsubGetYMDStr(MstrNenGetudo, shimebi(), dayText().toInt(), y, m, d);
    return y + QStringLiteral("年") + m + QStringLiteral("月") + d + QStringLiteral("日(") + day().曜日
        + QStringLiteral(") 詳細設定");
}

bool ShosaiLogic::canPrev() const
{
    if (callerScreen == kScheduleList) {
        // MintFirstIdx shifts a day slot to its list cell: slot 0 with an offset of 3 is cell 3,
        // and a blank cell 2 means no previous day.
        const int cell = MintCurDayIdx + MintFirstIdx;
        return cell > 0 && cell - 1 < listDays.size() && !listDays.at(cell - 1).trimmed().isEmpty();
    }
    return MintCurDayIdx > 0;
}

bool ShosaiLogic::canNext() const
{
    if (callerScreen == kScheduleList) {
        const int cell = MintCurDayIdx + MintFirstIdx + 1;
        return cell < listDays.size() && !listDays.at(cell).trimmed().isEmpty();
    }
    return MintCurDayIdx < 30 && !MtypShosaiData[size_t(MintCurDayIdx + 1)].isSpare();
}

QString ShosaiLogic::prevDayText() const
{
    if (!canPrev())
        return QString();
    if (callerScreen == kScheduleList)
        return listDays.at(MintCurDayIdx + MintFirstIdx - 1).trimmed();
    return MtypShosaiData[size_t(MintCurDayIdx - 1)].日.trimmed();
}

QString ShosaiLogic::nextDayText() const
{
    if (!canNext())
        return QString();
    if (callerScreen == kScheduleList)
        return listDays.at(MintCurDayIdx + MintFirstIdx + 1).trimmed();
    return MtypShosaiData[size_t(MintCurDayIdx + 1)].日.trimmed();
}
