/*
 * Carries the user's actions on the day rows into the month and redraws what they touch. Handlers
 * get a window row and turn it into a month slot with slotOf, as the rows scroll over the month.
 * Menu commands work on m_logic.MintDayIdx, which the press before them has set. Edits of times
 * and patterns end in recalcShown, a single approval redraws just its row and one count, and range
 * approval or the day dialog leads to a full MsubSetShosaiData.
 */
#include "timesheet/gui/kinmushosai.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/gui/shonindialog.h"
#include "timesheet/kinmuhyo_view.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

// What the user does to the days: times, patterns, reasons, approval and the day menus.

namespace {

// One opener shared by all sheets. As a local static it is built at first use, so setDayDialog
// works even when called during program start, before other globals are ready.
KinmuShosai::DayDialog &dayDialog()
{
    static KinmuShosai::DayDialog d;
    return d;
}

} // namespace

void KinmuShosai::setDayDialog(DayDialog open) { dayDialog() = std::move(open); }

// ---- editing ----

// After a change of the day: its row (and any other day a link took along), the totals and
// the reason grids.
void KinmuShosai::recalcShown(int)
{
    const bool filling = m_setData;
    m_setData = true;
    const int today = cmbName->currentIndex() >= 0 && !m_logic.shainBng().isEmpty()
                          ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay)
                          : -1;
    // Unlike MsubSetShosaiData, this leaves the rights, the scroll range and the chosen reason
    // group as they are.
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r)
        applyRow(r, today);
    MsubSetTotal();
    m_setData = filling;
    cmbJiyuuKbn_Click();
}

void KinmuShosai::timeEdited(int r, int box)
{
    if (m_setData)
        return;
    const int slot = slotOf(r);
    // The box number is cast straight to TimeBox, so the order of the row's boxes must stay that
    // of the enum.
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), Input::fieldText(m_rows[size_t(r)].box[size_t(box)]));
    recalcShown(slot);
}

void KinmuShosai::timeLeft(int r, int box)
{
    const int slot = slotOf(r);
    if (m_setData || !m_logic.edit().rowEditable(slot))
        return;
    QLineEdit *e = m_rows[size_t(r)].box[size_t(box)];
    const QString t = GfncstrTimeFormat(Input::fieldText(e));
    // An already complete time is not entered again, which saves a recalculation each time a box
    // is left.
    if (t == Input::fieldText(e))
        return;
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), t);
    recalcShown(slot);
}

void KinmuShosai::spin(int r, int box, int value)
{
    Row &row = m_rows[size_t(r)];
    QLineEdit *e = row.box[size_t(box)];
    const QString before = Input::fieldText(e);
    // Only box 3 starts from the leaving time; boxes 0 to 2 all use the arrival time.
    GsubSpinTime(row.spinValue[size_t(box)], value, e, box == 3 ? GstrIkkatsuTaikin : GstrIkkatsuShukkin);
    const int slot = slotOf(r);
    if (Input::fieldText(e) == before || !m_logic.edit().rowEditable(slot))
        return;
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), Input::fieldText(e));
    recalcShown(slot);
}

void KinmuShosai::patternChosen(int r)
{
    if (m_setData)
        return;
    const int slot = slotOf(r);
    // The combo index is used directly as the table index, so the combo must list the patterns in
    // table order. An index without an entry gives null and is ignored.
    const KinmuTaikei *p = KinmuTaikeiTable::at(m_rows[size_t(r)].pattern->currentIndex());
    if (!p || !m_logic.edit().rowEditable(slot))
        return;
    GtypKinmuDay &d = m_logic.doc.day(slot);
    // Choosing the same pattern again does not recalculate the day. A new code must be in the day
    // before MsubChangeTime, which is given only the slot.
    if (p->勤務体系コード != d.勤務体系コード) {
        d.勤務体系コード = p->勤務体系コード;
        m_logic.edit().MsubChangeTime(slot);
    }
    recalcShown(slot);
}

void KinmuShosai::クリア_Click()
{
    const int slot = m_logic.MintDayIdx;
    // Besides slots outside 0 to 30, a day whose first reason is 休日 is left uncleared.
    if (slot < 0 || slot > 30 || m_logic.doc.day(slot).事由[0].事由略称 == QStringLiteral("休日"))
        return;
    m_logic.edit().clearTime(slot);
    recalcShown(slot);
    // Kind 0 sends the focus to the day's first time box; if the day is scrolled out of the
    // window, focusSelected does nothing.
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::一括入力時間設定_Click()
{
    const int slot = m_logic.MintDayIdx;
    m_logic.edit().timeIkkatsu(slot);
    recalcShown(slot);
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::所定出退勤時刻設定_Click()
{
    const int slot = m_logic.MintDayIdx;
    m_logic.edit().timeShotei(slot);
    recalcShown(slot);
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::dayPressed(int r, Qt::MouseButton button, const QPoint &pos)
{
    if (!m_rows[size_t(r)].day->property("pointer").toBool())
        return;
    // Set before the button is tested, so a left press selects the day as well.
    m_logic.MintDayIdx = slotOf(r);
    if (button != Qt::RightButton)
        return;
    const bool approved = m_logic.doc.day(slotOf(r)).承認未承認フラグ == 1;
    MenuShonin->findChild<QAction *>(QStringLiteral("承認"))->setVisible(!approved);
    MenuShonin->findChild<QAction *>(QStringLiteral("未承認"))->setVisible(approved);
    MenuShonin->popup(pos);
}

void KinmuShosai::kinmuPressed(int r, Qt::MouseButton button, const QPoint &pos)
{
    // On a locked row the pointer is off, and a press does not even change the selected day.
    if (!m_rows[size_t(r)].minute[0]->property("pointer").toBool())
        return;
    m_logic.MintDayIdx = slotOf(r);
    if (button == Qt::RightButton)
        MenuTimeSet->popup(pos);
}

void KinmuShosai::lblDay_DblClick(int r)
{
    if (r < 0 || r >= KinmuShosaiLogic::kRows || !m_rows[size_t(r)].day->property("pointer").toBool())
        return;
    if (!m_logic.edit().toggleShonin(slotOf(r)))
        return;
    const bool filling = m_setData;
    m_setData = true;
    // Only this row and the count of unapproved days are redrawn; the time totals and reason grids
    // are not refilled.
    applyRow(r, cmbName->currentIndex() >= 0 ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay) : -1);
    lblMishonin->setText(QString::number(m_logic.doc.month.未承認日数));
    m_setData = filling;
}

void KinmuShosai::日付指定_Click()
{
    if (!m_logic.edit().approvable())
        return;
    // The dialog opens with a range derived from the days of the shown month.
    const auto range = KinmuHyoView::ikkatsuRange(m_logic.doc.days);
    ShoninDialog dlg(range.first, range.second, this);
    openModal(&dlg);
    if (dlg.MintDayFrom == 0 && dlg.MintDayTo == 0)
        return;
    WaitPointer wait;
    m_logic.edit().setShoninRange(dlg.MintDayFrom, dlg.MintDayTo, dlg.MblnMishonin);
    MsubSetShosaiData(false);
}

void KinmuShosai::jiyuuClicked(int r)
{
    const int slot = slotOf(r);
    // Without an employee, or on a spare slot, there is no day to open and the selection stays.
    if (m_logic.shainBng().isEmpty() || m_logic.doc.day(slot).isSpare())
        return;
    // Set before the dialog opens, because it is given only the sheet and has to find the day
    // there.
    m_logic.MintDayIdx = slot;
    m_logic.MintFocusKind = 0;
    // With no opener installed, the click still selects the day.
    if (!dayDialog())
        return;
    if (dayDialog()(this))
        MsubSetShosaiData(false);
}
