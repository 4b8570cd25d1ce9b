/*
 * Fills the grid from m_sheet: it settles whether the user may edit, draws the day columns, then
 * the rows, then the commands and totals. The window is a section of the sheet whose corner is
 * m_topRow and m_topDay; rowOf and slotOf turn a window position into a sheet row or a day slot.
 * The lock decision is kept in m_enable and narrowed once more after the day loop, so rows and
 * commands have to be drawn after that loop. m_drawing is raised meanwhile to mark the changes as
 * the program's own.
 */
#include "worksheets/gui/sagyohyo.h"
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/membership.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/rowwidgets.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

// The days, rows and totals of the shown sheet, and whether the user may change it.

namespace {

// Remembers the colour on the widget and skips setting an equal style sheet again, which matters
// with 80 boxes per drawing. The isValid test is needed because an unset property reads as 0 and
// would pass for black already painted.
void paintBox(QWidget *w, int back)
{
    if (w->property("back").toInt() == back && w->property("back").isValid())
        return;
    w->setProperty("back", back);
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(cssColor(back)));
}

} // namespace

// ---- drawing ----

int SagyoHyo::rowOf(int r) const { return m_topRow + r; }
// With m_topDay at 13, window column 2 shows day slot 15.
int SagyoHyo::slotOf(int c) const { return m_topDay + c; }

void SagyoHyo::decideLock()
{
    const bool shown = !MstrShainBng.isEmpty();
    // The right on the employee himself on the month's closing date, not on the filters' unit.
    const bool may =
        shown && Soshiki::reaches(GintKojinKoushin, MstrShainBng, GfncvarShimeDateFromYM(MstrNenGetudo, MintSimeDay));
    // The key, employee number followed by month, is built the same way as the one
    // MsubSaveSagyoData asks holdsRow for. Without an employee it is empty and the right is false.
    const bool editable = takeRow(shown ? MstrShainBng + MstrNenGetudo : QString(), may);
    // Work is entered against working time, so a month in which no day has 勤務時間 above zero stays
    // locked even for a user with the right.
    bool worked = false;
    for (const GtypKinmuDay &d : m_sheet.MtypKinmuData)
        worked = worked || d.勤務時間 > 0;
    m_enable = editable && worked;
}

void SagyoHyo::MsubSetSagyoGamen(int mode)
{
    // The former value is put back at the end, so a call made during another drawing does not
    // lower the flag too early.
    const bool drawing = m_drawing;
    m_drawing = true;
    decideLock();
    {
        // With 31 days the maximum is 23, which brings slots 23 to 30 into the last window. A
        // lower maximum can move the value, hence the block.
        const QSignalBlocker block(hsbScroll);
        hsbScroll->setMaximum(std::max(0, m_sheet.MintDayCount - kCols));
    }
    std::array<qint32, 9> colors{};
    std::array<qint16, 8> kinds{};
    const int idx = cmbName->currentIndex();
    GsubGetKyujitsuPattern(idx < 0 ? GstrKyujituPtnCd.value(0) : organisation()->kyujitsuPtnCd.value(idx), colors, kinds);
    bool anyOpen = false;
    for (int j = 0; j < kCols; ++j) {
        const int d = slotOf(j);
        // The day count is tested before the array is read. Slots behind the last day and spare
        // slots are drawn from an empty day, so nothing of an earlier drawing stays in their
        // column.
        const bool real = d < m_sheet.MintDayCount && !m_sheet.MtypKinmuData[size_t(d)].isSpare();
        const GtypKinmuDay empty;
        const GtypKinmuDay &day = real ? m_sheet.MtypKinmuData[size_t(d)] : empty;
        const bool approved = day.承認未承認フラグ == 1;
        // A row scroll (mode -1) leaves the days as they are, so their headings are skipped.
        if (mode == 0) {
            int back = kPaleYellow;
            int y = 0, m = 0;
            // A period can reach over two calendar months, so the day number alone does not make a
            // date: with closing day 20, the 25th and the 5th lie in different months.
            if (real)
                GsubGetYearMonth(MstrNenGetudo, MintSimeDay, day.日.trimmed().toInt(), y, m);
            // Today is marked only for a chosen employee. Its column is also noted in
            // MintActiveIdx, from which afterShow sets the first focus.
            if (real && idx >= 0 && !MstrShainBng.isEmpty() && QDate(y, m, day.日.trimmed().toInt()) == GdatSysDate) {
                back = kYellow;
                MintActiveIdx = j;
            }
            // The clamp keeps the index within the nine colours: 12 becomes 8, a negative one 0.
            const int fore = colors[size_t(std::clamp<int>(day.曜日色インデックス, 0, 8))];
            m_day[size_t(j)]->setText(day.日);
            m_youbi[size_t(j)]->setText(day.曜日);
            paintLabel(m_day[size_t(j)], back, fore);
            paintLabel(m_youbi[size_t(j)], back, fore);
            m_jiyuu[size_t(j)]->setText(day.事由[0].事由略称);
            paintLabel(m_jiyuu[size_t(j)], kWhite, jiyuuColor(day.事由[0].事由区分));
        }
        const qint32 dayTime = real ? m_sheet.MlngDaySagyoTime[size_t(d)] : 0;
        for (int r = 0; r < kRows; ++r) {
            const int i = r * kCols + j;
            const int row = rowOf(r);
            QLineEdit *e = m_time[size_t(i)];
            // A day without time to distribute gets closed, empty boxes in orange. An approved day
            // still shows its minutes, but its boxes and spin bars are disabled.
            if (dayTime > 0 && row < m_sheet.rowCount()) {
                const bool on = !approved && m_enable;
                e->setEnabled(on);
                m_vsb[size_t(i)]->setEnabled(on);
                e->setText(GfncstrMinToHour(m_sheet.minutes(row, d), true));
                paintBox(e, kWhite);
            } else {
                e->setEnabled(false);
                m_vsb[size_t(i)]->setEnabled(false);
                e->clear();
                paintBox(e, kPaleOrange);
            }
        }
        m_dayTotal[size_t(j)]->setText(real ? GfncstrMinToHour(dayTime, true) : QString());
        m_dayLeave[size_t(j)]->setText(real ? GfncstrMinToHour(m_sheet.MintYuukyuTime[size_t(d)], true) : QString());
        paintLabel(m_dayTotal[size_t(j)], approved ? kCyan : kPaleCyan, 0);
        paintLabel(m_dayLeave[size_t(j)], approved ? kCyan : kPaleCyan, 0);
        anyOpen = anyOpen || (real && !approved);
    }
    // If none of the eight days in view is a real, unapproved one, rows and commands are locked
    // too. The time boxes drawn above need no second pass, being disabled on such days already.
    // decideLock works the flag out afresh at the next drawing, so scrolling to an open day can
    // release it.
    m_enable = m_enable && anyOpen;
    drawRows();
    cmdPrev->setEnabled(vsbScroll->value() > 0);
    cmdNext->setEnabled(vsbScroll->value() < vsbScroll->maximum());
    cmdJojun->setEnabled(hsbScroll->value() > 0);
    cmdGejun->setEnabled(hsbScroll->value() < hsbScroll->maximum());
    if (mode == 0) {
        const bool shown = !MstrShainBng.isEmpty();
        cmdPreMonthCopy->setEnabled(shown && m_enable);
        cmdSagyoRireki->setEnabled(shown && Screens::available(kRireki));
        excelCommand()->setEnabled(shown);
        const qint32 total = m_sheet.totalSagyoTime();
        // m_sum has one label more than there are rows; the last holds the month's work. The grand
        // total adds the paid leave: 9600 and 480 minutes give 10080.
        m_sum[kRows]->setText(GfncstrMinToHour(total, true));
        lblSumYuukyu->setText(GfncstrMinToHour(m_sheet.MlngSumYuukyuTime, true));
        lblTotalTime->setText(GfncstrMinToHour(total + m_sheet.MlngSumYuukyuTime, true));
    }
    m_drawing = drawing;
}

void SagyoHyo::drawRows()
{
    for (int r = 0; r < kRows; ++r) {
        const int k = rowOf(r);
        const bool exists = k < m_sheet.rowCount();
        for (QWidget *w : {static_cast<QWidget *>(m_no[size_t(r)]), static_cast<QWidget *>(m_sagyo[size_t(r)]),
                           static_cast<QWidget *>(m_koutei[size_t(r)]), static_cast<QWidget *>(m_kouteiBtn[size_t(r)]),
                           static_cast<QWidget *>(m_sum[size_t(r)])})
            w->setVisible(exists);
        for (int j = 0; j < kCols; ++j) {
            m_time[size_t(r * kCols + j)]->setVisible(exists);
            m_vsb[size_t(r * kCols + j)]->setVisible(exists);
        }
        // Past the last row k lies outside the sheet's lists, so nothing below may run for a
        // hidden row.
        if (!exists)
            continue;
        m_no[size_t(r)]->setText(QString::number(k + 1));
        m_no[size_t(r)]->setToolTip(m_enable ? QStringLiteral("右クリック → 削除") : QString());
        QComboBox *c = m_sagyo[size_t(r)];
        const QString &job = m_sheet.MstrSagyo[k];
        if (job.isEmpty()) {
            // Entry 0 is the blank one; a box not filled yet has no entry to select and gets -1.
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        } else {
            int at = c->findText(job);
            if (at < 0) {
                // A job of another unit or one no longer offered still shows on its row.
                c->insertItem(1, job);
                // The job goes in behind the blank entry, which has to keep index 0 for rows
                // without a job.
                at = 1;
            }
            c->setCurrentIndex(at);
        }
        m_koutei[size_t(r)]->setText(m_sheet.MstrKouteiCd[k]);
        for (QWidget *w : {static_cast<QWidget *>(c), static_cast<QWidget *>(m_koutei[size_t(r)]),
                           static_cast<QWidget *>(m_kouteiBtn[size_t(r)])})
            w->setEnabled(m_enable);
        // A row without time shows a blank sum instead of a zero.
        m_sum[size_t(r)]->setText(m_sheet.MlngSumSagyoTime[k] > 0 ? GfncstrMinToHour(m_sheet.MlngSumSagyoTime[k], false)
                                                                  : QString());
    }
}
