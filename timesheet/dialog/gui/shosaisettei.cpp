/*
 * Connects the day dialog's controls to its ShosaiLogic and runs the dialogs opened from it. The
 * caller fills the logic's caller fields, then calls openFor, which loads the month and moves to
 * the asked day, and only then shows the dialog. Most handlers hand the input to m_logic and call
 * showDay; edits in the schedule lines only store the line and redraw nothing. Text written by
 * code does not emit textEdited, so the spin, format and pick handlers call the edit handlers
 * themselves. While m_fill is set, the edit handlers ignore what reaches them.
 */
#include "timesheet/dialog/gui/shosaisettei.h"
#include "core/gui/enterchain.h"
#include "core/gui/handover.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/recordeditor.h"
#include "core/gui/screens.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/gui/kinmutaikeijoho.h"
#include "rules/gui/scheduletoroku.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

// What the dialog's controls do. Every change goes through ShosaiLogic; the day is then shown
// again from the logic's state with the controls' signals blocked.

namespace {

const QString kScheduleToroku = QStringLiteral("スケジュール登録");
const QString kKinmuTaikeiEditor = QStringLiteral("勤務体系情報");

// The blocker covers the whole refill, because clear and addItems move the current index too: Qt
// may select the first item of a freshly filled box. A current of -1 therefore has to be set last
// to leave nothing selected.
void fillCombo(QComboBox *c, const QStringList &items, int current)
{
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(current);
}

} // namespace

ShosaiSettei::ShosaiSettei(QWidget *parent) : Screen(ShosaiLogic::kGamen, Kind::Dialog, parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 8);
    v->addWidget(buildDay());
    v->addWidget(buildReasons());
    v->addWidget(buildTimes());
    v->addWidget(buildComputed());
    v->addWidget(buildSchedule());
    v->addWidget(buildCommands());
    buildPopups();
    // The chain reads cmbDay, m_time and m_lines and looks up the close button by name, so it can
    // be built only once these widgets exist.
    connectEnter();

    // textEdited and activated come only from the user, so text or an index set by code does not
    // move the day again.
    connect(cmbDay->lineEdit(), &QLineEdit::textEdited, this, &ShosaiSettei::cmbDay_Change);
    connect(cmbDay, &QComboBox::activated, this, &ShosaiSettei::cmbDay_Change);
    connect(cmdPreDay, &QPushButton::clicked, this, &ShosaiSettei::cmdPreDay_Click);
    connect(cmdNxtDay, &QPushButton::clicked, this, &ShosaiSettei::cmdNxtDay_Click);
    connect(cmbKinmuTaikei, &QComboBox::activated, this, [this](int i) {
        m_logic.choosePattern(i);
        showDay();
    });
    connect(cmdSanshou, &QPushButton::clicked, this, [this] {
        QPointer<Screen> editor = Screens::create<KinmuTaikeiJoho>(kKinmuTaikeiEditor, [this](KinmuTaikeiJoho &e) {
            e.MintMode = 2;
            e.MlngSelIdx = cmbKinmuTaikei->currentIndex();
        });
        // The QPointer turns null if the screen is destroyed while it is open, which also keeps
        // the delete after openModal harmless.
        if (!editor)
            return;
        // Each save of the pattern recomputes the day under it at once.
        if (auto *r = qobject_cast<RecordEditor *>(editor.data()))
            connect(r, &RecordEditor::recordSaved, this, [this] {
                // Set by hand: the save happened in the other screen, so no edit handler of this
                // dialog has run for it.
                m_logic.MblnChanged = true;
                MsubSetKinmuTime();
            });
        openModal(editor);
        delete editor;
        // The editor may have altered the patterns, so the items and the index are taken anew from
        // the logic before the day is drawn, even when nothing was saved.
        fillCombo(cmbKinmuTaikei, m_logic.patternItems(), m_logic.patternIndex());
        showDay();
    });
    for (int slot = 0; slot < 2; ++slot) {
        connect(cmbJiyuuKbn[slot], &QComboBox::activated, this, [this, slot](int i) {
            m_logic.chooseKind(slot, i);
            showDay();
        });
        connect(cmbJiyuuName[slot], &QComboBox::activated, this, [this, slot](int i) {
            m_logic.chooseReason(slot, cmbJiyuuName[slot]->itemText(i));
            showDay();
        });
        connect(cmbJiyuuShosai[slot], &QComboBox::activated, this, [this, slot](int i) {
            // A detail the logic does not take is emptied after showDay, since the redraw could
            // otherwise fill the box again. The blocker keeps this from looking like a new choice.
            const bool taken = m_logic.chooseDetail(slot, cmbJiyuuShosai[slot]->itemText(i));
            showDay();
            if (!taken) {
                const QSignalBlocker b(cmbJiyuuShosai[slot]);
                cmbJiyuuShosai[slot]->setCurrentIndex(-1);
            }
        });
        connect(lblTaitouDate[slot], &RowLabel::pressed, this, [this, slot](Qt::MouseButton b, const QPoint &p) {
            if (b != Qt::RightButton)
                return;
            // With a link the menu opens even if setting is disabled, offering the clear entry
            // with the set entry greyed. Without a link the clear entry is hidden, and if setting
            // is disabled too there is no menu at all.
            const bool hasLink = !lblTaitouDate[slot]->text().isEmpty();
            if (!hasLink && !cmdTaiouSet[slot]->isEnabled())
                return;
            // Both slots share one menu, so the slot pressed is kept here for 対応出勤日クリア_Click,
            // which runs after popup has returned.
            m_taiouIdx = slot;
            MenuTaiouShukkin->findChild<QAction *>(QStringLiteral("対応出勤日クリア"))->setVisible(hasLink);
            MenuTaiouShukkin->findChild<QAction *>(QStringLiteral("対応出勤日設定"))
                ->setEnabled(cmdTaiouSet[slot]->isEnabled());
            MenuTaiouShukkin->popup(p);
        });
        connect(lblTaitouDate[slot], &RowLabel::doubleClicked, this, [this, slot] {
            if (cmdTaiouSet[slot]->isEnabled())
                cmdTaiouSet_Click(slot);
        });
        connect(cmdTaiouSet[slot], &QPushButton::clicked, this, [this, slot] { cmdTaiouSet_Click(slot); });
        cmdTaiouSet[slot]->setEnabled(false);
    }
    // The loop index doubles as the TimeBox value, so m_time and m_vsb must keep the enum's order;
    // timeLeft relies on the same match.
    for (int k = 0; k < 4; ++k) {
        const auto box = ShosaiLogic::TimeBox(k);
        connect(m_time[k], &QLineEdit::textEdited, this, [this, box] { timeEdited(box); });
        connect(m_vsb[k], &SpinBar::valueChanged, this, [this, box](int v) { timeSpin(box, v); });
    }
    connect(lblKinmuTime, &RowLabel::pressed, this, [this](Qt::MouseButton b, const QPoint &p) {
        if (b == Qt::RightButton && m_logic.editable())
            MenuTimeSet->popup(p);
    });
    connect(lblKinmuTime, &RowLabel::doubleClicked, this, [this] {
        if (m_logic.editable())
            一括入力時間設定_Click();
    });
    for (int i = 0; i < 2; ++i) {
        connect(optShonin[i], &QRadioButton::clicked, this, [this, i] {
            if (m_fill)
                return;
            m_logic.MsubSetShonin(i);
            showDay();
        });
    }
    for (int j = 0; j < kScheduleLines; ++j) {
        Line &l = m_lines[j];
        for (QLineEdit *e : {l.start, l.end, l.text})
            connect(e, &QLineEdit::textEdited, this, [this, j] { lineEdited(j); });
        connect(l.vStart, &SpinBar::valueChanged, this, [this, j](int v) { lineSpin(j, true, v); });
        connect(l.vEnd, &SpinBar::valueChanged, this, [this, j](int v) { lineSpin(j, false, v); });
        connect(l.combo, &QComboBox::activated, this, [this, j] { cmbSchedule_Click(j); });
        connect(l.no, &RowLabel::pressed, this, [this, j](Qt::MouseButton b, const QPoint &p) {
            if (!m_logic.scheduleEnabled())
                return;
            // Any mouse button on the line number selects the line; the right one also opens the
            // menu, whose クリア_Click then works on this index.
            m_scheduleIdx = j;
            if (b == Qt::RightButton)
                MenuClear->popup(p);
        });
    }
    connect(cmdSchedule, &QPushButton::clicked, this, &ShosaiSettei::cmdSchedule_Click);
    connect(cmdAddSchedule, &QPushButton::clicked, this, [this] {
        QPointer<Screen> toroku = Screens::create<ScheduleTorokuScreen>(kScheduleToroku, [this](ScheduleTorokuScreen &t) {
            t.MstrShainBng = shainBng();
            t.MblnKngnUpdKinmu = kngnUpdKinmu();
            t.MstrUserName = userName();
        });
        if (!toroku)
            return;
        // Connected before openModal, so the pick lists are refilled at each store while the
        // registration screen is still open.
        if (auto *t = qobject_cast<ScheduleTorokuScreen *>(toroku.data()))
            connect(t, &ScheduleTorokuScreen::linesStored, this, &ShosaiSettei::MsubSetScheduleCombo);
        openModal(toroku);
        delete toroku;
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { showHardCopy(this); });
}

void ShosaiSettei::openFor(Screen *opener, const QString &dayText, KinmuDocument &month, int &yuukyuZan,
                            int &hanKyuZan)
{
    MfrmCallGamen = opener;
    // A caller that has already set callerScreen keeps its value, as the schedule list does;
    // otherwise the opener's own screen name is used. cmdSchedule_Click later decides by it.
    if (m_logic.callerScreen.isEmpty() && opener)
        m_logic.callerScreen = opener->screenName();
    // Must come before the caption, the pattern list and the move to the day, which all read what
    // the logic has loaded.
    m_logic.loadFrom(month, yuukyuZan, hanKyuZan);
    setCaptionSuffix(m_logic.captionSuffix());
    fillCombo(cmbKinmuTaikei, m_logic.patternItems(), -1);
    MsubSetScheduleCombo();
    {
        const QSignalBlocker b(cmbDay);
        cmbDay->setEditText(dayText.trimmed());
    }
    if (m_logic.moveToDay(dayText))
        showDay();
}

void ShosaiSettei::MsubSetKinmuTime()
{
    m_logic.MsubSetKinmuTime();
    showDay();
}

// All lines offer the same registered entries, loaded once. Nothing is selected, as the box is
// only a source to pick from and does not show what the line holds.
void ShosaiSettei::MsubSetScheduleCombo()
{
    m_logic.loadRegistered();
    for (Line &l : m_lines)
        fillCombo(l.combo, m_logic.registeredItems, -1);
}

void ShosaiSettei::cmbDay_Change()
{
    if (m_fill)
        return;
    // Runs at each keystroke, so half-typed text arrives here as well. When moveToDay returns
    // false the day already shown stays on the screen.
    if (m_logic.moveToDay(cmbDay->currentText()))
        showDay();
}

void ShosaiSettei::cmdPreDay_Click()
{
    if (m_logic.moveToDay(m_logic.prevDayText()))
        showDay();
}

void ShosaiSettei::cmdNxtDay_Click()
{
    if (m_logic.moveToDay(m_logic.nextDayText()))
        showDay();
}

// Works only when the timesheet opened the dialog. The inner block ends the wait pointer before
// closing, and the flag is set before close() so that it is already in place when the dialog goes.
void ShosaiSettei::cmdSchedule_Click()
{
    if (m_logic.callerScreen != ShosaiLogic::kKinmuHyo)
        return;
    {
        const WaitPointer wait;
        m_logic.saveScheduleIfChanged();
    }
    scheduleListAsked = true;
    close();
}

void ShosaiSettei::timeEdited(ShosaiLogic::TimeBox box)
{
    if (m_fill)
        return;
    m_logic.enterTime(box, Input::fieldText(timeBox(box)));
    showDay();
}

// Replaces the text of a left time field by its formatted form. If formatting changes nothing it
// returns early, so merely passing through a field stores nothing. Otherwise the field is looked
// up among the four times, then among the schedule lines, and its edit handler is called.
void ShosaiSettei::timeLeft(QLineEdit *e)
{
    const QString done = GfncstrTimeFormat(Input::fieldText(e));
    if (done == Input::fieldText(e))
        return;
    Input::setFieldText(e, done);
    for (int k = 0; k < 4; ++k) {
        if (m_time[k] == e) {
            timeEdited(ShosaiLogic::TimeBox(k));
            return;
        }
    }
    for (int j = 0; j < kScheduleLines; ++j)
        if (m_lines[j].start == e || m_lines[j].end == e)
            lineEdited(j);
}

void ShosaiSettei::timeSpin(ShosaiLogic::TimeBox box, int value)
{
    QLineEdit *e = timeBox(box);
    // GsubSpinTime writes into the field itself. Comparing the text before and after means a spin
    // step that leaves the time as it was does not recompute the day.
    const QString before = Input::fieldText(e);
    GsubSpinTime(m_spin[size_t(box)], value, e, m_logic.spinDefault(box));
    if (Input::fieldText(e) != before)
        timeEdited(box);
}

// Passes the whole line whichever of its three fields changed, so all three must already hold
// their new values when this is called.
void ShosaiSettei::lineEdited(int j)
{
    if (m_fill)
        return;
    const Line &l = m_lines[j];
    m_logic.setLine(j, Input::fieldText(l.start), Input::fieldText(l.end), l.text->text());
}

void ShosaiSettei::lineSpin(int j, bool start, int value)
{
    Line &l = m_lines[j];
    QLineEdit *e = start ? l.start : l.end;
    const QString before = Input::fieldText(e);
    // Start and end keep separate spin states, but both get GstrIkkatsuShukkin as the default
    // time.
    GsubSpinTime(start ? l.spinStart : l.spinEnd, value, e, GstrIkkatsuShukkin);
    if (Input::fieldText(e) != before)
        lineEdited(j);
}

void ShosaiSettei::cmbSchedule_Click(int j)
{
    Line &l = m_lines[j];
    const QString item = l.combo->currentText();
    if (item.isEmpty() || !m_logic.scheduleEnabled())
        return;
    const GtypScheduleLine line = ShosaiLogic::registeredLine(item);
    Input::setFieldText(l.start, line.開始時刻);
    Input::setFieldText(l.end, line.終了時刻);
    l.text->setText(line.スケジュール);
    // Called once, after all three fields are filled; a call after each would store a line mixed
    // from the old and the new entry.
    lineEdited(j);
    l.text->setFocus();
    GsubTextSelect(l.text);
}

void ShosaiSettei::クリア時間_Click()
{
    m_logic.clearTime();
    showDay();
    // Focus and selection come after showDay, because setting a field's text drops its selection.
    timeBox(ShosaiLogic::Shukkin)->setFocus();
    GsubTextSelect(timeBox(ShosaiLogic::Shukkin));
}

void ShosaiSettei::一括入力時間設定_Click()
{
    m_logic.timeIkkatsu();
    showDay();
    timeBox(ShosaiLogic::Shukkin)->setFocus();
    GsubTextSelect(timeBox(ShosaiLogic::Shukkin));
}

void ShosaiSettei::所定出退勤時刻設定_Click()
{
    m_logic.timeShotei();
    showDay();
    timeBox(ShosaiLogic::Shukkin)->setFocus();
    GsubTextSelect(timeBox(ShosaiLogic::Shukkin));
}

void ShosaiSettei::対応出勤日クリア_Click()
{
    m_logic.clearLink(m_taiouIdx);
    showDay();
}

// Lets the user pick the linked day for one reason slot from a list screen. The logic first says
// whether and with which list this is possible; a refusal is shown, while an invalid request or an
// unavailable list ends silently. The link changes only if a day was picked.
void ShosaiSettei::cmdTaiouSet_Click(int slot)
{
    const ShosaiLogic::TaiouRequest q = m_logic.taiouRequest(slot);
    if (q.refused.failed()) {
        showFailure(q.refused);
        return;
    }
    if (!q.valid || !Screens::available(q.list))
        return;
    {
        // The list reads the stored days: the reasons as they stand here go in first. A failed
        // store has told the user; the list opens all the same.
        WaitPointer wait;
        m_logic.storeForList();
    }
    // Stays empty when the list is closed without a choice, which differs from a chosen empty
    // text.
    std::optional<QString> picked;
    QPointer<Screen> list = Screens::create<WorkdayPickHandOver>(q.list, [&](WorkdayPickHandOver &h) {
        h.selection = true;
        h.message = q.message;
        // Writes to a local variable by reference, so it may only be called while openModal is
        // running in this function.
        h.chosen = [&picked](const QString &text) { picked = text; };
    });
    if (!list)
        return;
    // The period ends with this day's month; the list reads it when it shows.
    if (auto *range = dynamic_cast<MonthHandOver *>(list.data())) {
        // monthFromIndex counts from 0, so index 3 becomes month 4 before it is joined to the
        // year; monthTo is appended as it stands. Lists that do not implement MonthHandOver get no
        // range.
        range->rangeFrom = q.yearFrom + GfncstrSpace2(q.monthFromIndex + 1);
        range->rangeTo = q.yearTo + q.monthTo;
    }
    openModal(list);
    // Only a list of kind Dialog is disposed of here; other kinds are left alive. The pointer is
    // tested again because the list may have been destroyed while open.
    if (list && list->kind() == Screen::Kind::Dialog)
        list->deleteLater();
    if (!picked)
        return;
    m_logic.setLink(slot, *picked);
    showDay();
}

void ShosaiSettei::クリア_Click()
{
    // An index that clearLine refuses never reaches the m_lines lookup below. Only the lines are
    // redrawn, as the rest of the day is not touched.
    if (!m_logic.clearLine(m_scheduleIdx))
        return;
    showLines();
    QLineEdit *start = m_lines[size_t(m_scheduleIdx)].start;
    start->setFocus();
    GsubTextSelect(start);
}

// Leaving a time box completes its text.
bool ShosaiSettei::eventFilter(QObject *watched, QEvent *event)
{
    if (Screen::eventFilter(watched, event))
        return true;
    // The filter sees the whole application's events; only the dialog's own fields are ours.
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // Time fields are recognised by an input mask starting with 9, so a new time field needs
        // such a mask to be completed on leaving; line edits without one are passed over.
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->inputMask().startsWith(u'9'))
            timeLeft(e);
    }
    // The event is never swallowed here, so the field still does its own focus-out handling.
    return false;
}

// Enter moves along the fields: the day to 閉じる, the four times, then each schedule line's
// start, end and text, the last line back to the day.
void ShosaiSettei::connectEnter()
{
    auto *chain = new EnterChain(this);
    // The button is found by its object name; renaming it would make findChild return null and
    // leave the day without its Enter target.
    chain->add(cmbDay, findChild<QPushButton *>(QStringLiteral("cmdClose")));
    chain->chain({m_time[0], m_time[1], m_time[2], m_time[3]}, m_lines[0].start);
    for (int j = 0; j < kScheduleLines; ++j) {
        const Line &l = m_lines[j];
        chain->chain({l.start, l.end, l.text}, j + 1 < kScheduleLines ? static_cast<QWidget *>(m_lines[j + 1].start) : cmbDay);
    }
}
