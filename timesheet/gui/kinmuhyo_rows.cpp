/*
 * Connects the widgets of a day row to handlers that turn typing, spinning and clicking into
 * changes of the month, then redraws with refreshRows. Menu commands get no row number: the press
 * or double click before them stores the row in GintSelDayIdx, and the commands read it from
 * there. The typing handlers return while m_setData is set, so a refill is not taken for input.
 * Range approval and time reading show the whole month again through MsubSetKinmuData.
 */
#include "core/gui/inputfilter.h"
#include "core/session.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/gui/shonindialog.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

// What the day rows and their popups do. Every change goes through KinmuHyoLogic; the rows are
// then shown again from the month.

namespace {
// Looks up by object name, not by caption. An unknown name gives null and the callers use the
// result directly, so the names here must match those of the menu's actions.
QAction *act(QMenu *m, const QString &name) { return m->findChild<QAction *>(name); }
} // namespace

// Must run once per row: the lambdas capture the row number by value, and a second call would
// connect a second set, so that one keystroke entered the time twice.
void KinmuHyo::connectRow(int i)
{
    Row &r = m_rows[static_cast<size_t>(i)];
    // textEdited reports only the user's typing; setText from code does not raise it.
    connect(r.in, &QLineEdit::textEdited, this, [this, i] { timeEdited(i, KinmuHyoLogic::Shukkin); });
    connect(r.out, &QLineEdit::textEdited, this, [this, i] { timeEdited(i, KinmuHyoLogic::Taikin); });
    connect(r.vin, &SpinBar::valueChanged, this, [this, i](int v) { spin(i, KinmuHyoLogic::Shukkin, v); });
    connect(r.vout, &SpinBar::valueChanged, this, [this, i](int v) { spin(i, KinmuHyoLogic::Taikin, v); });
    for (RowLabel *l : {r.day, r.youbi}) {
        connect(l, &RowLabel::pressed, this, [this, i](Qt::MouseButton b, const QPoint &p) { dayPressed(i, b, p); });
        connect(l, &RowLabel::doubleClicked, this, [this, i] { dayDoubleClicked(i); });
    }
    connect(r.jiyuu, &RowLabel::pressed, this, [this, i](Qt::MouseButton b, const QPoint &p) { jiyuuPressed(i, b, p); });
    connect(r.kinmu, &RowLabel::pressed, this, [this, i](Qt::MouseButton b, const QPoint &p) { kinmuPressed(i, b, p); });
    connect(r.kinmu, &RowLabel::doubleClicked, this, [this, i] { kinmuDoubleClicked(i); });
}

void KinmuHyo::focusBox(int i, KinmuHyoLogic::TimeBox box)
{
    // The month has 31 slots, 0 to 30; anything outside is ignored rather than used as an index.
    if (i < 0 || i > 30)
        return;
    QLineEdit *e = box == KinmuHyoLogic::Shukkin ? m_rows[static_cast<size_t>(i)].in : m_rows[static_cast<size_t>(i)].out;
    // isVisibleTo asks whether the box would show once this sheet does, so the test also works
    // while the window itself is hidden.
    if (!e->isEnabled() || !e->isVisibleTo(this))
        return;
    e->setFocus();
    // With the whole text selected, the next key typed replaces the old time.
    e->selectAll();
}

void KinmuHyo::timeEdited(int i, KinmuHyoLogic::TimeBox box)
{
    if (m_setData)
        return;
    const Row &r = m_rows[static_cast<size_t>(i)];
    m_logic.enterTime(i, box, Input::fieldText(box == KinmuHyoLogic::Shukkin ? r.in : r.out));
    refreshRows();
}

// Leaving a box completes a partly typed time.
void KinmuHyo::timeLeft(int i, KinmuHyoLogic::TimeBox box)
{
    if (m_setData || !m_logic.rowEditable(i))
        return;
    QLineEdit *e = box == KinmuHyoLogic::Shukkin ? m_rows[static_cast<size_t>(i)].in : m_rows[static_cast<size_t>(i)].out;
    const QString t = GfncstrTimeFormat(Input::fieldText(e));
    // A time that formatting leaves unchanged is not entered again, so merely tabbing through a
    // box does not touch the month.
    if (t == Input::fieldText(e))
        return;
    m_logic.enterTime(i, box, t);
    refreshRows();
}

void KinmuHyo::spin(int i, KinmuHyoLogic::TimeBox box, int value)
{
    Row &r = m_rows[static_cast<size_t>(i)];
    QLineEdit *e = box == KinmuHyoLogic::Shukkin ? r.in : r.out;
    // A reference, not a copy: whatever is written to it stays in the row's spinIn or spinOut for
    // the next step.
    int &last = box == KinmuHyoLogic::Shukkin ? r.spinIn : r.spinOut;
    const QString before = Input::fieldText(e);
    GsubSpinTime(last, value, e, box == KinmuHyoLogic::Shukkin ? GstrIkkatsuShukkin : GstrIkkatsuTaikin);
    // The text before and after tells whether the spin had any effect; without one, or on a locked
    // row, the month is left alone.
    if (Input::fieldText(e) == before || !m_logic.rowEditable(i))
        return;
    m_logic.enterTime(i, box, Input::fieldText(e));
    refreshRows();
}

void KinmuHyo::jiyuuPressed(int i, Qt::MouseButton button, const QPoint &pos)
{
    if (button == Qt::RightButton) {
        showKyukaMenu(i, pos);
        return;
    }
    GintSelDayIdx = i;
    GintSelFocusKind = 0;
    // The day dialog works on its own copy of the month and shows the sheet again when it closes.
    runAction(QStringLiteral("詳細設定"));
}

void KinmuHyo::showKyukaMenu(int i, const QPoint &pos)
{
    // Stored before the popup opens, because kyuka later takes its day from here.
    GintSelDayIdx = i;
    const KinmuHyoLogic::KyukaMenu m = m_logic.kyukaMenu(i);
    if (!m.offered)
        return;
    // Splits the menu into two sets that exclude each other: w shows the working day entries, !w
    // the holiday ones. The paid leave entries need w and their own flag as well.
    const bool w = !m.holiday;
    for (const char *n : {"設定なし", "kugiriKyukaIgai", "平日勤務", "代休", "午前半代休", "午後半代休", "kugiriDaikyu",
                          "欠勤", "特別休暇", "振替休日", "kugiriKekkin"})
        act(MenuKyukaSet, QString::fromUtf8(n))->setVisible(w);
    for (const char *n : {"休日", "休日出勤", "振替出勤"})
        act(MenuKyukaSet, QString::fromUtf8(n))->setVisible(!w);
    act(MenuKyukaSet, QStringLiteral("kugiriKyujitu"))->setVisible(false);
    act(MenuKyukaSet, QStringLiteral("kugiriYuukyu"))->setVisible(w && m.yuukyuSeparator);
    act(MenuKyukaSet, QStringLiteral("有休"))->setVisible(w && m.yuukyu);
    act(MenuKyukaSet, QStringLiteral("午前半有休"))->setVisible(w && m.hanYuukyu);
    act(MenuKyukaSet, QStringLiteral("午後半有休"))->setVisible(w && m.hanYuukyu);
    // The 100 actions exist beforehand and are reused. With three names in heijitsu, actions 0 to
    // 2 get text and show, while 3 to 99 are blanked and hidden, so nothing stays from the day
    // opened before.
    for (int k = 0; k < 100; ++k) {
        QAction *a = act(MenuKyukaSet, arrayName(QStringLiteral("休暇以外事由"), k));
        a->setVisible(w && k < m.heijitsu.size());
        a->setText(k < m.heijitsu.size() ? m.heijitsu.at(k) : QString());
    }
    MenuKyukaSet->popup(pos);
}

void KinmuHyo::kyuka(KinmuHyoLogic::Kyuka item, const QString &caption)
{
    // A local copy, which the timer below captures by value. The timer runs only when control is
    // back in the event loop, and a new selection made by then must not move the focus to another
    // day.
    const int i = GintSelDayIdx;
    m_logic.applyKyuka(i, item, caption);
    refreshRows();
    // After the popup the focus goes to the box the user fills next.
    QTimer::singleShot(0, this, [this, i] { focusBox(i, m_logic.focusAfterKyuka(i)); });
}

void KinmuHyo::dayPressed(int i, Qt::MouseButton button, const QPoint &pos)
{
    // Without the pointer property on the day label, a press neither selects the day nor opens the
    // menu.
    if (!m_rows[static_cast<size_t>(i)].day->property("pointer").toBool())
        return;
    GintSelDayIdx = i;
    if (button != Qt::RightButton)
        return;
    // Only the opposite state is offered: an approved day, flag 1, can be set back, and any other
    // day can be approved.
    const bool approved = m_logic.document().day(i).承認未承認フラグ == 1;
    act(MenuShonin, QStringLiteral("承認"))->setVisible(!approved);
    act(MenuShonin, QStringLiteral("未承認"))->setVisible(approved);
    act(MenuShonin, QStringLiteral("日付指定"))->setVisible(true);
    MenuShonin->popup(pos);
}

void KinmuHyo::dayDoubleClicked(int i)
{
    if (i < 0 || i > 30 || !m_rows[static_cast<size_t>(i)].day->property("pointer").toBool())
        return;
    if (m_logic.toggleShonin(i))
        refreshRows();
}

void KinmuHyo::kinmuPressed(int i, Qt::MouseButton button, const QPoint &pos)
{
    // Unlike in dayPressed, the day is selected even when the label has no pointer; the property
    // only decides about the menu.
    GintSelDayIdx = i;
    if (button == Qt::RightButton && m_rows[static_cast<size_t>(i)].kinmu->property("pointer").toBool())
        MenuTimeSet->popup(pos);
}

void KinmuHyo::kinmuDoubleClicked(int i)
{
    if (!m_rows[static_cast<size_t>(i)].kinmu->property("pointer").toBool())
        return;
    // Must come before the call, which takes its day from GintSelDayIdx.
    GintSelDayIdx = i;
    一括入力時間設定_Click();
}

void KinmuHyo::timeMenu(int which)
{
    // 0 clears the times; any other number sets them through timeShotei.
    const int i = GintSelDayIdx;
    if (which == 0)
        m_logic.clearTime(i);
    else
        m_logic.timeShotei(i);
    // Redrawn before focusing, so that focusBox judges and selects the box in its new state.
    refreshRows();
    focusBox(i, KinmuHyoLogic::Shukkin);
}

void KinmuHyo::一括入力時間設定_Click()
{
    const int i = GintSelDayIdx;
    m_logic.timeIkkatsu(i);
    refreshRows();
    focusBox(i, KinmuHyoLogic::Shukkin);
}

void KinmuHyo::日付指定_Click()
{
    if (!m_logic.approvable())
        return;
    ShoninDialog dlg(cmbIkkatuDay[0]->currentText(), cmbIkkatuDay[1]->currentText(), this);
    openModal(&dlg);
    // Both ends at 0 mean that no range was chosen, and the month stays as it is.
    if (dlg.MintDayFrom == 0 && dlg.MintDayTo == 0)
        return;
    WaitPointer wait;
    m_logic.setShoninRange(dlg.MintDayFrom, dlg.MintDayTo, dlg.MblnMishonin);
    MsubSetKinmuData(GstrTargetNengetsudo);
}

// The selected day as the whereabouts board recorded it; without a record only the
// recalculation.
void KinmuHyo::時間読込_Click()
{
    const int i = GintSelDayIdx;
    {
        // The inner block ends the wait pointer as soon as the reading is done, before the month
        // is shown and the focus moves.
        WaitPointer wait;
        m_logic.readPelorin(i);
    }
    MsubSetKinmuData(GstrTargetNengetsudo);
    focusBox(i, KinmuHyoLogic::Shukkin);
}
