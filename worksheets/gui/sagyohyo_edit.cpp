/*
 * Carries typed, stepped and copied entries from the visible cells into m_sheet and moves the
 * focus between the cells. The event filter sees focus changes and Enter in the row fields,
 * records the position in m_curRow and m_curCol, and passes on to the validate and enter methods.
 * Cell numbers run row by row over the visible window, and rowOf and slotOf turn them into sheet
 * rows and day slots, so the same number means another day once a scroll bar has moved. A change
 * that m_sheet has taken is followed by a redraw through MsubSetSagyoGamen.
 */
#include "worksheets/gui/sagyohyo.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "employees/gui/kakushumasterlist.h"
#include "timesheet/gui/rowwidgets.h"
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

// Time entry, the moves between the cells and the row commands.

// ---- time entry ----

void SagyoHyo::focusCell(int r, int c)
{
    // Column -2 is the job combo and -1 the process field, the same codes the event filter puts in
    // m_curCol. Only the column is clamped, so r must already lie between 0 and kRows - 1.
    QWidget *w = c == -2 ? static_cast<QWidget *>(m_sagyo[size_t(r)])
                 : c == -1 ? static_cast<QWidget *>(m_koutei[size_t(r)])
                           : static_cast<QWidget *>(m_time[size_t(r * kCols + std::clamp(c, 0, kCols - 1))]);
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

void SagyoHyo::txtTime_Validate(int i)
{
    // The cell number is split back into its window position: kCols + 2 gives row 1, column 2.
    const int row = rowOf(i / kCols), slot = slotOf(i % kCols);
    if (m_drawing || !m_enable || row >= m_sheet.rowCount() || slot >= m_sheet.MintDayCount || !m_time[size_t(i)]->isEnabled())
        return;
    m_sheet.validateTime(row, slot, m_time[size_t(i)]->text());
    MsubSetSagyoGamen(0);
}

void SagyoHyo::vsbTime_Change(int i, int value)
{
    m_curRow = i / kCols;
    m_curCol = i % kCols;
    // A falling bar value raises the time: 10 to 9 gives one step, 9 to 10 gives minus one. m_spin
    // is updated before the range check, so the next difference stays right even when this change
    // is dropped.
    const int steps = m_spin[size_t(i)] - value;
    m_spin[size_t(i)] = value;
    const int row = rowOf(m_curRow), slot = slotOf(m_curCol);
    if (row >= m_sheet.rowCount() || slot >= m_sheet.MintDayCount)
        return;
    QLineEdit *e = m_time[size_t(i)];
    {
        const QSignalBlocker block(e);
        e->setText(m_sheet.steppedCellTime(row, slot, steps));
    }
    e->setFocus();
    txtTime_Validate(i);
}

void SagyoHyo::txtTime_Enter(int i) { enterFromCell(i / kCols, i % kCols); }

void SagyoHyo::enterFromCell(int r, int col)
{
    if (m_curCol >= 0 && col >= 0)
        txtTime_Validate(r * kCols + col);
    // Read before the loop, because scrolling changes the day that slotOf gives for a column.
    const int start = slotOf(std::max(col, 0));
    const int last = m_sheet.MintDayCount - 1;
    int c = std::max(col, 0) + 1;
    for (;;) {
        // Past the right edge the window moves on by one day, which then stands in the last
        // column. setValue runs the hsbScroll handler at once, so slotOf(c) below already reads
        // the new day.
        if (c >= kCols) {
            if (hsbScroll->value() >= hsbScroll->maximum())
                break;
            hsbScroll->setValue(hsbScroll->value() + 1);
            c = kCols - 1;
        }
        if (slotOf(c) > last)
            break;
        QLineEdit *e = m_time[size_t(r * kCols + c)];
        if (e->isEnabled()) {
            e->setFocus();
            e->selectAll();
            return;
        }
        ++c;
    }
    // Enter on the last day keeps the focus in that cell. From an earlier day this point is
    // reached when no later day is enabled, and the focus goes on to the next row.
    if (col >= 0 && start >= last) {
        QLineEdit *e = m_time[size_t(r * kCols + std::min(col, kCols - 1))];
        e->setFocus();
        e->selectAll();
        return;
    }
    // On the bottom line with kRows + 1 sheet rows and m_topRow 0, the list scrolls by one and the
    // bottom combo takes the new row. With no row left, the focus goes to the close button.
    if (r < kRows - 1 && rowOf(r + 1) < m_sheet.rowCount()) {
        m_sagyo[size_t(r + 1)]->setFocus();
    } else if (m_topRow < m_sheet.rowCount() - kRows) {
        vsbScroll->setValue(vsbScroll->value() + 1);
        m_sagyo[kRows - 1]->setFocus();
    } else {
        closeCommand()->setFocus();
    }
}

bool SagyoHyo::eventFilter(QObject *watched, QEvent *event)
{
    const auto index = [](QObject *o, const std::array<QLineEdit *, kRows * kCols> &a) {
        for (int i = 0; i < int(a.size()); ++i)
            if (a[size_t(i)] == o)
                return i;
        return -1;
    };
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress) {
        const int cell = index(watched, m_time);
        int row = -1;
        int kind = 0; // 1 job combo, 2 process field
        for (int r = 0; r < kRows && cell < 0; ++r) {
            if (watched == m_sagyo[size_t(r)])
                row = r, kind = 1;
            else if (watched == m_koutei[size_t(r)])
                row = r, kind = 2;
        }
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (cell >= 0) {
            if (event->type() == QEvent::FocusIn) {
                m_curRow = cell / kCols;
                m_curCol = cell % kCols;
            } else if (event->type() == QEvent::FocusOut && !m_drawing) {
                txtTime_Validate(cell);
            } else if (enter) {
                txtTime_Enter(cell);
                // True swallows the key, so Enter only moves the focus.
                return true;
            }
        } else if (row >= 0) {
            if (event->type() == QEvent::FocusIn) {
                m_curRow = row;
                m_curCol = kind == 1 ? -2 : -1;
            } else if (enter && kind == 1) {
                m_koutei[size_t(row)]->setFocus();
                m_koutei[size_t(row)]->selectAll();
                return true;
            } else if (enter && kind == 2) {
                QLineEdit *first = m_time[size_t(row * kCols)];
                if (first->isEnabled()) {
                    first->setFocus();
                    first->selectAll();
                } else {
                    enterFromCell(row, 0);
                }
                return true;
            }
        }
    }
    return MonthSheet::eventFilter(watched, event);
}

// ---- rows ----

void SagyoHyo::cmdKoutei_Click(int r)
{
    auto *list = new KakushuMasterList;
    list->setAttribute(Qt::WA_DeleteOnClose, false); // its choice is read after it closes
    list->MstrMasterKind = QStringLiteral("工程");
    list->MstrKouteiCd = m_koutei[size_t(r)]->text();
    openModal(list);
    const QString chosen = list->MstrKouteiCd;
    delete list;
    // The textChanged handler stores nothing while m_drawing is set, so the code is also written
    // directly. An empty choice leaves the row as it was.
    if (!chosen.isEmpty() && rowOf(r) < m_sheet.rowCount()) {
        m_koutei[size_t(r)]->setText(chosen);
        m_sheet.MstrKouteiCd[rowOf(r)] = chosen;
    }
}

void SagyoHyo::削除_Click()
{
    // m_delRow is the window row whose number was right-clicked; it becomes a sheet row only now.
    const int row = rowOf(m_delRow);
    if (row >= m_sheet.rowCount())
        return;
    if (m_sheet.deleteSheetRow(row, m_sagyo[size_t(m_delRow)]->currentText(), m_koutei[size_t(m_delRow)]->text()))
        MsubSetSagyoGamen(0);
}

void SagyoHyo::cmdPreMonthCopy_Click()
{
    if (m_sheet.copyPreviousMonth())
        MsubSetSagyoGamen(0);
}
