#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/dialog/shosai_logic.h"
#include "timesheet/kinmuhyo_logic.h"

// The day's schedule lines, the registered lines offered for them, and the hand-back of the
// month when the dialog closes.

void ShosaiLogic::setLine(int line, const QString &start, const QString &end, const QString &text)
{
    if (!scheduleEnabled() || line < 0 || line >= kScheduleLines)
        return;
    GtypScheduleLine &l = shownLines[size_t(line)];
    l.開始時刻 = start;
    l.終了時刻 = end;
    l.スケジュール = text;
}

bool ShosaiLogic::clearLine(int line)
{
    if (!scheduleEnabled() || line < 0 || line >= kScheduleLines)
        return false;
    GtypScheduleLine &l = shownLines[size_t(line)];
    if (l.isBlank())
        return false;
    if (MsgBox::show(QStringLiteral("スケジュールデータ 「") + l.スケジュール + QStringLiteral("」 ををクリアします。")
                         + u'\r' + QStringLiteral("よろしいですか？"),
                     QStringLiteral("クリア確認"), MsgBox::Question, MsgBox::YesNo)
        == MsgBox::AnsNo)
        return false;
    l.clear();
    return true;
}

void ShosaiLogic::loadRegistered()
{
    registeredItems.clear();
    if (!GobjCADO)
        return;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select * from スケジュール登録 where 会社コード = ? and 社員番号 = ? order by ROW_NO"),
        {GstrKaishaCd, MstrShainBng}, t);
    for (int r = 0; r < n; ++r)
        registeredItems << t.text(3, r) + u'-' + t.text(4, r) + QStringLiteral("  ") + t.text(5, r);
}

GtypScheduleLine ShosaiLogic::registeredLine(const QString &item)
{
    GtypScheduleLine l;
    l.開始時刻 = item.mid(0, 5);
    l.終了時刻 = item.mid(6, 5);
    l.スケジュール = item.mid(13);
    return l;
}

bool ShosaiLogic::scheduleChanged() const { return GfncblnCompareSchedule(GtypSchedule, MtypScheduleBak); }

bool ShosaiLogic::saveScheduleIfChanged()
{
    if (MblnFirstShow)
        return true;
    GtypSchedule[size_t(MintCurDayIdx)] = shownLines;
    if (!scheduleChanged())
        return true;
    if (!GsubSaveSchedule(MtypShosaiData))
        return false;
    // What is stored now is the baseline of any later comparison.
    MtypScheduleBak = GtypSchedule;
    return true;
}

QString ShosaiLogic::scheduleLabelText(const GtypScheduleLine &line)
{
    // The same line text as the main menu's schedule.
    return MenuData::formatScheduleLine(line.開始時刻, line.終了時刻, line.スケジュール);
}

bool ShosaiLogic::unload()
{
    unloadChangedSchedule = false;
    if (!MblnFirstShow) {
        GtypSchedule[size_t(MintCurDayIdx)] = shownLines;
        unloadChangedSchedule = scheduleChanged();
        // A failed store has told the user; the day data are handed back all the same.
        if (unloadChangedSchedule)
            saveScheduleIfChanged();
    }
    if (callerScreen == kKinmuHyo)
        GintSelDayIdx = MintCurDayIdx;
    MblnChanged = GfncblnCompareKinmuData(MtypShosaiData, MtypShosaiDataBak);
    if (!MblnChanged || !m_opener)
        return MblnChanged;
    GsubCopyKinmuData(MtypShosaiData, m_opener->days);
    m_opener->month = MtypShosaiGetudo;
    *m_openerZan = MintYuukyuZan;
    *m_openerHanZan = MintHanKyuZan;
    return true;
}

ShosaiLogic::TaiouRequest ShosaiLogic::taiouRequest(int slot) const
{
    TaiouRequest q;
    if (slot < 0 || slot > 1 || !linkArmed(slot))
        return q;
    const bool furikae = day().事由.at(size_t(slot)).事由コード == u"109";
    if (furikae && slot == 1) {
        // The substitute-workday list pairs a workday only with a first reason; a link here
        // would be stored and never seen.
        q.refused = {QStringLiteral("振休の振替出勤日は事由１でのみ設定できます。"), QStringLiteral("振替出勤日設定不可"),
                     {}, -1};
        return q;
    }
    q.valid = true;
    q.slot = slot;
    q.list = furikae ? QStringLiteral("振替出勤一覧") : QStringLiteral("休出一覧");
    q.message = title().left(14)
        + (furikae ? QStringLiteral("に対応する振替出勤日を選択して下さい。")
                   : QStringLiteral("に対応する休出日を選択して下さい。"));
    // The period is read as a number (a stored text may lack its leading blank), so
    // Period::rirekiRange, which compares the texts, does not serve here.
    const Period::YM ym = Period::parseKey(MstrNenGetudo);
    const int y = ym.year, m = ym.month;
    const int p = GstrKyushutsuIchiranKikan.trimmed().toInt();
    if (p > m) {
        q.yearFrom = QString::number(y - 1);
        q.monthFromIndex = m + 12 - p;
    } else {
        q.yearFrom = QString::number(y);
        q.monthFromIndex = m - p;
    }
    q.monthFromIndex = qBound(0, q.monthFromIndex, 11);
    q.yearTo = QString::number(y);
    q.monthTo = MstrNenGetudo.mid(4, 2);
    return q;
}

bool ShosaiLogic::storeForList()
{
    // The dialog's own copy as loaded stays its baseline: whether the day changed is decided
    // when it closes, against what it was given.
    KinmuDays stored;
    return storeKinmuMonth(MtypShosaiData, MtypShosaiGetudo, stored, {});
}
