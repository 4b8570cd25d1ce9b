/*
 * Copies the logic's state into the controls, finishes the dialog when it closes, and opens it
 * from the timesheet or the detailed sheet. showDay is the full refresh and calls showReasons,
 * showComputed and showLines for their parts; m_fill is raised for its whole run. The two openers
 * hand the month key, employee, rights and work patterns to the logic, call openFor, run the
 * dialog and then read its results. That order matters, since openFor already shows the day from
 * those values.
 */
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "core/storenotice.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/kinmushosai.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QScopedValueRollback>

// Showing the day from the logic's state, the hand-back when the dialog closes, and the opening
// from the timesheet.

namespace {

QColor colour(int colorRef) { return QColor(cssColor(colorRef)); }

// Sets the colour for three palette roles, because widgets draw their text with different ones:
// labels use WindowText, while edits and combos may use Text or ButtonText.
void setTextColour(QWidget *w, int colorRef)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(r, colour(colorRef));
    w->setPalette(p);
}

// Writes only when the text differs, so a refresh leaves a box that already shows the right time
// untouched, even while the user is working in it.
void setField(QLineEdit *e, const QString &text)
{
    if (Input::fieldText(e) != text)
        Input::setFieldText(e, text);
}

// Rebuilds the list only when its texts have changed, with the combo's signals blocked. The index
// is set last because adding items to an empty combo selects the first one; -1 leaves nothing
// selected.
void fill(QComboBox *c, const QStringList &items, int current)
{
    const QSignalBlocker b(c);
    QStringList now;
    for (int i = 0; i < c->count(); ++i)
        now << c->itemText(i);
    if (now != items) {
        c->clear();
        c->addItems(items);
    }
    c->setCurrentIndex(current);
}

const QString kScheduleToroku = QStringLiteral("スケジュール登録");

} // namespace

void ShosaiSettei::setBack(QLabel *l, int colorRef)
{
    // Without the fill the label would ignore the Window colour set below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour(colorRef));
    l->setPalette(p);
}

// Shows the whole day again. While MblnFirstShow is set it does nothing.
void ShosaiSettei::showDay()
{
    if (m_logic.MblnFirstShow)
        return;
    // The rollback restores the earlier value of m_fill on every way out, so a refresh inside
    // another fill does not end that fill early.
    const QScopedValueRollback<bool> filling(m_fill, true);
    const ShosaiLogic &s = m_logic;
    const bool e = s.editable();
    lblTitle->setText(s.title());
    // The typed text is compared without outer blanks and replaced only when it names another day,
    // which spares the user's cursor.
    if (cmbDay->currentText().trimmed() != s.dayText()) {
        const QSignalBlocker b(cmbDay);
        cmbDay->setEditText(s.dayText());
    }
    cmdPreDay->setEnabled(s.canPrev());
    cmdNxtDay->setEnabled(s.canNext());

    {
        const QSignalBlocker b(cmbKinmuTaikei);
        // A pattern index past the end of the list shows no selection: with 5 entries, index 4
        // selects the last one and index 5 becomes -1.
        cmbKinmuTaikei->setCurrentIndex(s.patternIndex() < cmbKinmuTaikei->count() ? s.patternIndex() : -1);
    }
    setTextColour(cmbKinmuTaikei, s.patternIsHoliday() ? 0x0000FF : 0);
    cmbKinmuTaikei->setEnabled(e);
    cmdSanshou->setEnabled(e && Screens::available(QStringLiteral("勤務体系情報")));

    showReasons();

    for (int k = 0; k < 4; ++k) {
        const QSignalBlocker b(m_time[k]);
        // The loop index is cast to TimeBox, so m_time and m_vsb must keep the order of that enum.
        // The spin bars are only enabled or disabled here; their position is not touched.
        setField(m_time[k], s.time(ShosaiLogic::TimeBox(k)));
        m_time[k]->setEnabled(e);
        m_vsb[k]->setEnabled(e);
    }
    showComputed();

    // Approval follows its own condition, not the editable flag used for the times above.
    fraShonin->setEnabled(s.shoninEnabled());
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b(optShonin[i]);
        optShonin[i]->setChecked(s.day().承認未承認フラグ == i);
    }

    showLines();
    const bool toroku = s.scheduleEnabled() && Screens::available(kScheduleToroku);
    cmdAddSchedule->setEnabled(toroku);
    // Only the timesheet can be asked for its schedule list, and only when it offered the list
    // before opening the dialog.
    cmdSchedule->setEnabled(s.callerScreen == ShosaiLogic::kKinmuHyo && scheduleListOffered);
}

// Fills kind, reason and detail for both slots. A kind combo can be used only when the logic
// enables it and does not lock it.
void ShosaiSettei::showReasons()
{
    const ShosaiLogic &s = m_logic;
    for (int slot = 0; slot < 2; ++slot) {
        fill(cmbJiyuuKbn[slot], s.kindItems(slot), s.kindIndex(slot));
        cmbJiyuuKbn[slot]->setEnabled(s.kindEnabled(slot) && !s.kindLocked(slot));

        QComboBox *name = cmbJiyuuName[slot];
        QStringList texts;
        const QList<ShosaiLogic::Item> items = s.reasonItems(slot);
        for (const ShosaiLogic::Item &i : items)
            texts << i.text;
        fill(name, texts, s.reasonIndex(slot));
        // The entry colours come after fill, since a rebuilt list has lost its item data. They
        // colour the entries in the list; the colour of the combo itself is set through its
        // palette below.
        for (int i = 0; i < items.size(); ++i)
            name->setItemData(i, colour(items[i].color), Qt::ForegroundRole);
        name->setEnabled(s.reasonEnabled(slot));
        // With no reason code there is nothing to colour, so the text is black; the detail combo
        // takes the same colour as its reason.
        const int c = s.day().事由[size_t(slot)].事由コード.isEmpty() ? 0 : s.reasonColor(slot);
        setTextColour(name, c);

        fill(cmbJiyuuShosai[slot], s.detailItems(slot), s.detailIndex(slot));
        cmbJiyuuShosai[slot]->setEnabled(s.detailEnabled(slot));
        setTextColour(cmbJiyuuShosai[slot], c);

        RowLabel *link = lblTaitouDate[slot];
        link->setText(s.day().事由[size_t(slot)].対応出勤日);
        link->setEnabled(s.linkArmed(slot));
        const ShosaiLogic::TaiouRequest q = s.taiouRequest(slot);
        // A refused pairing keeps its button, which says why.
        cmdTaiouSet[size_t(slot)]->setEnabled((q.valid && Screens::available(q.list)) || q.refused.failed());
        setBack(link, s.backColor());
    }
}

void ShosaiSettei::showComputed()
{
    const ShosaiLogic &s = m_logic;
    // The times are computed once and spread over the labels, so all of them belong to the same
    // state of the day.
    const ShosaiLogic::Computed c = s.computed();
    const QList<QPair<QLabel *, QString>> values = {
        {lblKinmuTime, c.kinmu},        {lblTujyoKinmu, c.tujyo},     {lblZangyoKinmu, c.zangyo},
        {lblFutuZangyoKinmu, c.futu},   {lblSinyaKinmu, c.sinya},     {lblTikokuTime, c.tikoku},
        {lblSoutaiTime, c.soutai},      {lblGaishutuTime, c.gaishutu}};
    for (const auto &[l, t] : values) {
        l->setText(t);
        setBack(l, s.backColor());
    }
    lblTtlFutuZangyoKinmu->setText(c.futuTitle);
    lblTtlSinyaKinmu->setText(c.sinyaTitle);
    setTextColour(lblTtlFutuZangyoKinmu, c.futuTitleColor);
    setTextColour(lblTtlSinyaKinmu, c.sinyaTitleColor);
    // The worked time offers its time menu while the day may be edited.
    if (s.editable()) {
        lblKinmuTime->setCursor(Icons::doubleClickPointer());
        lblKinmuTime->setToolTip(QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
    } else {
        lblKinmuTime->unsetCursor();
        lblKinmuTime->setToolTip(QString());
    }
}

void ShosaiSettei::showLines()
{
    // The lines depend on scheduleEnabled, not on editable, so they can be open or closed
    // independently of the times.
    const bool u = m_logic.scheduleEnabled();
    for (int j = 0; j < kScheduleLines; ++j) {
        Line &l = m_lines[j];
        const GtypScheduleLine &line = m_logic.shownLines[size_t(j)];
        l.no->setToolTip(u ? QStringLiteral("右クリック → クリア") : QString());
        for (QLineEdit *e : {l.start, l.end, l.text}) {
            const QSignalBlocker b(e);
            e->setEnabled(u);
        }
        setField(l.start, line.開始時刻);
        setField(l.end, line.終了時刻);
        if (l.text->text() != line.スケジュール)
            l.text->setText(line.スケジュール);
        l.vStart->setEnabled(u);
        l.vEnd->setEnabled(u);
        const QSignalBlocker b(l.combo);
        l.combo->setEnabled(u);
        // The combo only offers registered lines to pick from and does not mirror the line's
        // content, so each refresh clears its selection.
        l.combo->setCurrentIndex(-1);
    }
}

void ShosaiSettei::unload()
{
    {
        const WaitPointer wait;
        // This has to come before the check below, which reads unloadChangedSchedule after the
        // logic has finished its closing work. The inner block also ends the wait pointer before
        // the notice goes out.
        m_logic.unload();
    }
    // The schedule list shows the month's lines in its calendar cells; they follow a store.
    if (m_logic.callerScreen == ShosaiLogic::kScheduleList && m_logic.unloadChangedSchedule)
        emit StoreNotice::instance().scheduleStored(MfrmCallGamen.data());
}

void DayDialog::openFromKinmuHyo(KinmuHyo *sheet)
{
    const int idx = GintSelDayIdx;
    if (!sheet || idx < 0 || idx > 30)
        return;
    // A reference to the timesheet's own document, so what the dialog hands back through openFor
    // reaches the timesheet.
    KinmuDocument &month = sheet->logic().document();
    if (month.day(idx).isSpare())
        return;
    // The dialog lives on the stack, so l stays valid for reading the results after openModal
    // returns. It must not be set to delete itself on closing.
    ShosaiSettei dialog(sheet);
    ShosaiLogic &l = dialog.logic();
    const KinmuHyoLogic &k = sheet->logic();
    l.callerScreen = ShosaiLogic::kKinmuHyo;
    l.MstrNenGetudo = GstrTargetNengetsudo;
    l.MstrShainBng = GstrTargetShainBng;
    l.MblnKngnUpdKinmu = k.MblnKngnUpdKinmu;
    l.MblnKngnShonin = k.MblnKngnShonin;
    l.MstrUserName = k.MstrHaitaUser;
    l.heijitsuTaikeiCode = k.shain.heijitsuTaikeiCd;
    l.kyujitsuTaikeiCode = k.shain.kyujitsuTaikeiCd;
    dialog.scheduleListOffered = sheet->scheduleListOffered();
    dialog.openFor(sheet, month.day(idx).日.trimmed(), month, GintYukyuZan, GintHanYukyuZan);
    sheet->openModal(&dialog);
    // The dialog has written its month back into the timesheet's.
    if (l.MblnChanged)
        sheet->MsubSetKinmuData(GstrTargetNengetsudo);
    // The timesheet opens the schedule list once the dialog has returned.
    if (dialog.scheduleListAsked)
        sheet->openScheduleListLater();
}

// Works like openFromKinmuHyo, but takes month, employee and balances from the sheet's logic
// instead of the global values. An index outside 0 to 30 or a spare day opens nothing and returns
// false. scheduleListOffered stays false, so the schedule list button is off.
bool DayDialog::openFromKinmuShosai(KinmuShosai *sheet)
{
    if (!sheet)
        return false;
    KinmuShosaiLogic &s = sheet->logic();
    const int idx = s.MintDayIdx;
    if (idx < 0 || idx > 30 || s.doc.day(idx).isSpare())
        return false;
    ShosaiSettei dialog(sheet);
    ShosaiLogic &l = dialog.logic();
    const KinmuHyoLogic &k = s.edit();
    l.callerScreen = ShosaiLogic::kKinmuShosai;
    l.MstrNenGetudo = s.MstrNenGetudo;
    l.MstrShainBng = s.shainBng();
    l.MblnKngnUpdKinmu = k.MblnKngnUpdKinmu;
    l.MblnKngnShonin = k.MblnKngnShonin;
    l.MstrUserName = k.MstrHaitaUser;
    l.heijitsuTaikeiCode = k.shain.heijitsuTaikeiCd;
    l.kyujitsuTaikeiCode = k.shain.kyujitsuTaikeiCd;
    dialog.openFor(sheet, s.doc.day(idx).日.trimmed(), s.doc, s.MintYukyuZan, s.MintHanYukyuZan);
    sheet->openModal(&dialog);
    // The sheet's focus goes back to the day the dialog showed last.
    s.MintDayIdx = l.MintCurDayIdx;
    return l.MblnChanged;
}

void DayDialog::registerActions()
{
    // The timesheet finds its opener under the key kGamen, while the detailed sheet holds a single
    // day dialog function; both get plain function pointers.
    KinmuHyo::setAction(ShosaiLogic::kGamen, &DayDialog::openFromKinmuHyo);
    KinmuShosai::setDayDialog(&DayDialog::openFromKinmuShosai);
    registerScheduleList();
}
