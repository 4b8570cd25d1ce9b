/*
 * Draws the shown month from m_logic into the window rows, the totals and the two reason grids.
 * MsubSetShosaiData is the full pass and calls applyRow for each window row; after mere scrolling
 * it leaves out the totals and grids. m_setData is raised while the rows are filled, so that the
 * edit handlers ignore the new values, and is then put back to what it was, which lets passes
 * nest. The first grid's selected reason decides what detailFill puts into the second.
 */
#include "timesheet/gui/kinmushosai.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_view.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

// The rows, totals and reason grids of the shown month.

namespace {

// A count grid: the name centred, the number of days right-aligned.
void fillCounts(QTableWidget *g, const QList<KinmuShosaiView::Count> &rows)
{
    g->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *name = new QTableWidgetItem(rows[i].text);
        name->setTextAlignment(Qt::AlignCenter);
        auto *n = new QTableWidgetItem(QString::number(rows[i].days));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid takes ownership of the item and deletes the one it replaces, so refilling leaks
        // nothing.
        g->setItem(i, 0, name);
        g->setItem(i, 1, n);
    }
}

} // namespace

int KinmuShosai::scrollValue() const { return vsbScroll->value(); }

// Out-of-range positions are pulled in: with a maximum of 16, 20 becomes 16 and -1 becomes 0.
void KinmuShosai::setScrollValue(int value) { vsbScroll->setValue(std::clamp(value, 0, vsbScroll->maximum())); }

void KinmuShosai::MsubSetShosaiData(bool LblnScrollOnly)
{
    // The rights are decided before anything is drawn, as the tooltip and the rows are built from
    // the logic's state after it.
    setCaptionSuffix(m_logic.decideRights());
    lblTtlDate->setToolTip(m_logic.edit().MblnKngnShonin ? QStringLiteral("ダブルクリック  →  勤務時間承認／承認解除")
                                                         : QString());
    // The old value is kept instead of assuming false: when called from a pass already filling,
    // the flag must still be set on return.
    const bool filling = m_setData;
    m_setData = true;
    if (!LblnScrollOnly) {
        // Lowering the maximum can move the scroll value, for example from 16 to 15. Without the
        // block that would raise the scroll handler in the middle of this pass; the rows below
        // read the new value anyway.
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setMaximum(m_logic.scrollMax);
    }
    // -1 matches no slot, so without an employee no day is marked as today.
    const int today = cmbName->currentIndex() >= 0 && !m_logic.shainBng().isEmpty()
                          ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay)
                          : -1;
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r)
        applyRow(r, today);
    cmdJojun->setEnabled(scrollValue() > 0);
    cmdGejun->setEnabled(scrollValue() < vsbScroll->maximum());
    if (!LblnScrollOnly) {
        const bool shown = !m_logic.shainBng().isEmpty();
        cmdKinmuList->setEnabled(shown && Screens::available(kRireki));
        excelCommand()->setEnabled(shown);
        MsubSetTotal();
        // Setting index 0 raises no change signal when it is already 0, so the grids are filled by
        // the direct call below.
        cmbJiyuuKbn->setCurrentIndex(0);
        m_setData = filling;
        cmbJiyuuKbn_Click();
    }
    m_setData = filling;
}

void KinmuShosai::applyRow(int r, int today)
{
    Row &row = m_rows[size_t(r)];
    // The row is a place in the window, the slot a day of the month: row 3 with the scroll at 10
    // is slot 13.
    const int slot = slotOf(r);
    const KinmuShosaiView::Row v = KinmuShosaiView::row(m_logic, slot, today);
    row.day->setText(v.day);
    row.youbi->setText(v.youbi);
    paintLabel(row.day, v.dayBack, v.dayFore);
    paintLabel(row.youbi, v.dayBack, v.dayFore);
    setPointer(row.day, v.shoninPointer, true);
    setPointer(row.youbi, v.shoninPointer, true);
    {
        // Keeps a redraw from looking like the user choosing a pattern.
        const QSignalBlocker block(row.pattern);
        row.pattern->setCurrentIndex(v.patternIndex);
    }
    QPalette pp = row.pattern->palette();
    const QColor fore = v.patternHoliday ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // The palette is set only when the colour really changes, which spares the combo needless
    // style updates on every redraw.
    if (pp.color(QPalette::ButtonText) != fore) {
        pp.setColor(QPalette::ButtonText, fore);
        pp.setColor(QPalette::Text, fore);
        row.pattern->setPalette(pp);
    }
    for (int b = 0; b < 4; ++b)
        setBox(row.box[size_t(b)], v.times[size_t(b)]);
    // All 13 columns are filled, including those outside the visible band, so that moving the band
    // needs no new data.
    for (int k = 0; k < 13; ++k) {
        row.minute[size_t(k)]->setText(v.minutes[size_t(k)]);
        paintLabel(row.minute[size_t(k)], v.minuteBack, 0);
    }
    row.jiyuu1->setText(v.jiyuu1);
    row.jiyuu2->setText(v.jiyuu2);
    paintLabel(row.jiyuu1, KinmuHyoView::kJiyuuBack, v.jiyuu1Fore);
    paintLabel(row.jiyuu2, KinmuHyoView::kJiyuuBack, v.jiyuu2Fore);
    // The labels have their own flag, separate from the editable one, so a row can be closed to
    // editing while its labels still respond.
    for (QWidget *l : std::initializer_list<QWidget *>{row.day, row.youbi, row.jiyuu1, row.jiyuu2})
        l->setEnabled(v.labelsEnabled);
    setRowEnabled(r, v.editable);
}

void KinmuShosai::setRowEnabled(int r, bool enabled)
{
    Row &row = m_rows[size_t(r)];
    row.pattern->setEnabled(enabled);
    for (int b = 0; b < 4; ++b) {
        row.box[size_t(b)]->setEnabled(enabled);
        row.spin[size_t(b)]->setEnabled(enabled);
    }
    // The first minute label carries the pointer for the whole row. kinmuPressed tests it, so this
    // also decides whether the time menu opens.
    setPointer(row.minute[0], enabled, true);
}

void KinmuShosai::MsubSetTotal()
{
    const GtypKinmuMonth &m = m_logic.doc.month;
    // The sums use the same column numbers 0 to 12 as the minute labels of a row.
    for (int k = 0; k < 13; ++k)
        m_sums[size_t(k)]->setText(GfncstrMinToHour(KinmuShosaiView::sumOnScreen(m, k), false));
    lblSumShoteiKinmu->setText(GfncstrMinToHour(m.所定勤務合計, false));
    lblShotei->setText(QString::number(m.所定出勤日数));
    lblShukkin->setText(QString::number(m.出勤日数));
    lblMinyuu->setText(QString::number(m.未入力日数));
    lblMishonin->setText(QString::number(m.未承認日数));
}

void KinmuShosai::cmbJiyuuKbn_Click()
{
    const QList<KinmuShosaiView::Count> rows = KinmuShosaiView::reasonCounts(m_logic.doc.days, cmbJiyuuKbn->currentIndex());
    // Read before the refill, which can change the current row. No selection, -1, counts as row 0.
    const int selected = std::max(0, fxgJiyuu->currentRow());
    {
        const QSignalBlocker block(fxgJiyuu);
        fillCounts(fxgJiyuu, rows);
        // Keeps the user's place where possible: row 4 selected and only three rows left gives row
        // 2.
        if (!rows.isEmpty())
            fxgJiyuu->selectRow(std::min(selected, int(rows.size()) - 1));
    }
    // The grid's signals were blocked during the refill, so the detail grid has to be updated by
    // hand.
    detailFill();
}

void KinmuShosai::detailFill()
{
    const int row = fxgJiyuu->currentRow();
    // With an empty grid or no selected row the text is empty, and the detail counts are asked for
    // with that.
    const QString text = row >= 0 && fxgJiyuu->item(row, 0) ? fxgJiyuu->item(row, 0)->text() : QString();
    const QList<KinmuShosaiView::Count> rows =
        KinmuShosaiView::detailCounts(m_logic.doc.days, cmbJiyuuKbn->currentIndex(), text);
    const QSignalBlocker block(fxgJiyuuShosai);
    fillCounts(fxgJiyuuShosai, rows);
}
