/*
 * Builds the colours, tips and selections of a year calendar. layout must run first, because paint
 * and rowCell treat a cell without a caption as no day; load then reads the rows and hands them to
 * paint. The two selected cells are kept as indexes, but hover decides what a cell is from its
 * background colour, so the colours are state as well as display. A change to one colour in paint
 * must be matched in select, unselect and hover.
 */
#include "rules/db/holiday_year.h"
#include "core/cado.h"
#include "core/period.h"
#include "core/resulttable.h"
#include "core/schedule.h"
#include "core/session.h"
#include <QDate>

using namespace Holidays;

QString HolidayYear::Row::kubunText() const
{
    return kubun == 1 ? QStringLiteral("所休") : kubun == 2 ? QStringLiteral("法休") : QString();
}

// The % 7 turns Qt's Sunday, 7, into 0. For 2010/3/25 the first is a Monday, so the cell is 2 * 42
// + 1 + 25 - 1 = 109, and weekdayClass gives 109 % 7 + 1 = 5, Thursday. The day is not checked
// against the month's length; rowCell does that through the caption.
int HolidayYear::cellIndex(int year, int month, int day)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return -1;
    return (month - 1) * 42 + first.dayOfWeek() % 7 + day - 1;
}

void HolidayYear::layout(int year)
{
    m_year = year;
    for (Cell &c : m_cells)
        c = Cell{};
    for (int m = 1; m <= 12; ++m) {
        const int start = cellIndex(year, m, 1);
        if (start < 0)
            continue;
        // Days beyond the system's date range (2059/12/31) get no cell.
        for (int d = 1, k = start; k < m * 42; ++d, ++k) {
            // The first rejected date ends the month, so the day loop needs no month length.
            if (!GfncblnDateCheck(QStringLiteral("%1/%2/%3").arg(year).arg(m).arg(d)))
                break;
            m_cells[size_t(k)].caption = GfncstrSpace2(d);
        }
    }
}

void HolidayYear::load(CADO &db, const QString &company, const Pattern &p, const QString &selMonth,
                       const QString &selDay)
{
    const QString year = QString::number(m_year);
    QList<Row> national, companyRows;
    ResultTable t;
    // Columns are read by position: year, month, day, weekday, name. A negative count skips the
    // loop and leaves the list empty.
    int n = db.GfnclngGetData(QStringLiteral("select * from 祝祭日一覧 where 年 = ? order by 月, 日"), {year}, t);
    for (int r = 0; r < n; ++r)
        national.push_back({t.text(1, r), t.text(2, r), t.text(3, r), t.text(4, r), 0});
    // A pattern not yet stored has no company holidays.
    if (!p.code.isEmpty()) {
        n = db.GfnclngGetData(QStringLiteral("select * from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ? "
                                             "and 年 = ? order by 月, 日"),
                              {company, p.code, year}, t);
        for (int r = 0; r < n; ++r)
            companyRows.push_back({t.text(3, r), t.text(4, r), t.text(5, r), t.text(6, r), t.integer(7, r)});
    }
    paint(p, national, companyRows, selMonth, selDay);
}

int HolidayYear::rowCell(const Row &r) const
{
    const int m = r.month.trimmed().toInt(), d = r.day.trimmed().toInt();
    if (m < 1 || m > 12 || d < 1)
        return -1;
    const int k = cellIndex(m_year, m, d);
    // The block bounds are tested before the caption is read, which keeps the index inside the
    // array. A stored February 30 can still fall inside its block, but its cell has no caption and
    // gives -1.
    return k >= (m - 1) * 42 && k < m * 42 && !m_cells[size_t(k)].caption.isEmpty() ? k : -1;
}

// The layers go on in a fixed order, later ones overriding earlier: weekday, national holidays,
// company rows, today. Tips are not cleared here but in layout.
void HolidayYear::paint(const Pattern &p, const QList<Row> &national, const QList<Row> &company,
                        const QString &selMonth, const QString &selDay)
{
    m_pattern = p;
    m_hoverIdx = -1;
    m_shukusaiIdx = m_kyujituIdx = -1;
    m_national = national;
    m_company.clear();
    m_nationalRow = m_companyRow = 1;

    for (int k = 0; k < kCells; ++k) {
        Cell &c = m_cells[size_t(k)];
        if (c.caption.isEmpty())
            continue;
        const int cls = weekdayClass(k);
        c.back = p.kinds[size_t(cls)] == 0 ? Colour::White : Colour::LightYellow;
        c.fore = p.colours[size_t(cls)];
    }
    for (int i = 0; i < national.size(); ++i) {
        const Row &r = national[i];
        const int k = rowCell(r);
        // The wanted day sets only the list row; the highlighted cell is the first national row
        // that has a cell.
        if (r.month == selMonth && r.day == selDay)
            m_nationalRow = i + 1;
        if (k < 0)
            continue;
        Cell &c = m_cells[size_t(k)];
        c.tip = r.name;
        if (m_shukusaiIdx < 0) {
            m_shukusaiIdx = k;
            c.back = Colour::Orange;
            c.fore = Colour::White;
        } else {
            c.back = Colour::LightOrange;
            c.fore = p.colours[0];
        }
    }
    for (const Row &r : company) {
        const int k = rowCell(r);
        // Kubun 0 marks a workday: it removes the holiday colours, and the national highlight if
        // it stood there, and stays out of m_company.
        if (r.kubun == 0) {
            if (k >= 0) {
                Cell &c = m_cells[size_t(k)];
                c.back = Colour::White;
                c.fore = p.colours[size_t(weekdayClass(k))];
                if (k == m_shukusaiIdx)
                    m_shukusaiIdx = -1;
            }
            continue;
        }
        if (r.kubun != 1 && r.kubun != 2)
            continue;
        m_company.push_back(r);
        // Counts only the rows kept: after rows of kubun 0, 1 and 2, the last one is list row 2.
        if (r.month == selMonth && r.day == selDay)
            m_companyRow = int(m_company.size());
        if (k < 0)
            continue;
        Cell &c = m_cells[size_t(k)];
        c.tip = r.name;
        // The company holiday takes over the cell. Without this reset, a later selectNational
        // would repaint it in the national colours.
        if (k == m_shukusaiIdx)
            m_shukusaiIdx = -1;
        if (m_kyujituIdx < 0) {
            m_kyujituIdx = k;
            c.back = Colour::Purple;
            c.fore = Colour::White;
        } else {
            c.back = Colour::Pink;
            c.fore = p.colours[8];
        }
    }
    // Comes last because the blink colour depends on the final text colour of the cell.
    m_todayIdx = -1;
    if (GdatSysDate.isValid() && GdatSysDate.year() == m_year) {
        const int k = cellIndex(m_year, GdatSysDate.month(), GdatSysDate.day());
        if (k >= 0 && !m_cells[size_t(k)].caption.isEmpty()) {
            m_todayIdx = k;
            m_todayColour = m_cells[size_t(k)].fore == Colour::White ? Colour::Red : m_cells[size_t(k)].fore;
        }
    }
}

void HolidayYear::unselect(int &idx, int back, int fore)
{
    if (idx >= 0) {
        m_cells[size_t(idx)].back = back;
        m_cells[size_t(idx)].fore = fore;
    }
    idx = -1;
}

// A row outside the list, such as the -1 of a failed find in hover, changes nothing. A row without
// a cell still becomes the list row, while the old highlight stays.
void HolidayYear::select(const QList<Row> &rows, int row, int &selRow, int &selCell, int back, int fore, int selBack)
{
    if (row < 1 || row > rows.size())
        return;
    selRow = row;
    const int k = rowCell(rows[row - 1]);
    if (k < 0)
        return;
    if (k != selCell)
        unselect(selCell, back, fore);
    selCell = k;
    m_cells[size_t(k)].back = selBack;
    m_cells[size_t(k)].fore = Colour::White;
}

void HolidayYear::selectNational(int row)
{
    select(m_national, row, m_nationalRow, m_shukusaiIdx, Colour::LightOrange, m_pattern.colours[0], Colour::Orange);
}

void HolidayYear::selectCompany(int row)
{
    select(m_company, row, m_companyRow, m_kyujituIdx, Colour::Pink, m_pattern.colours[8], Colour::Purple);
}

bool HolidayYear::hover(int cell, int *nationalRow, int *companyRow)
{
    if (cell < 0 || cell >= kCells)
        return false;
    // Only light yellow cells are ever marked as hovered, so that is the colour to put back.
    if (m_hoverIdx >= 0 && m_hoverIdx != cell) {
        m_cells[size_t(m_hoverIdx)].back = Colour::LightYellow;
        m_hoverIdx = -1;
    }
    const Cell &c = m_cells[size_t(cell)];
    const int m = monthOf(cell);
    const QString day = c.caption;
    auto find = [&](const QList<Row> &rows) {
        // The month is compared as a number but the day as text, so the stored day must have the
        // caption's form, such as " 5".
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].month.trimmed().toInt() == m && rows[i].day == day)
                return i + 1;
        return -1;
    };
    if (c.back == Colour::LightOrange) {
        const int row = find(m_national);
        selectNational(row);
        if (nationalRow)
            *nationalRow = row;
        return row > 0;
    }
    if (c.back == Colour::Pink) {
        const int row = find(m_company);
        selectCompany(row);
        if (companyRow)
            *companyRow = row;
        return row > 0;
    }
    // The selected cells, orange or purple, match none of the three colours and change nothing;
    // neither does a cell already yellow from the last call.
    if (c.back == Colour::LightYellow) {
        m_cells[size_t(cell)].back = Colour::Yellow;
        m_hoverIdx = cell;
    }
    return false;
}
