/*
 * Builds a month grid in two passes: the first writes day numbers into the cells, the second
 * colours the cells that got one. Both place day d at cell d - 1 plus the column of the 1st, so
 * they need the same year and month. The readers fetch the pattern and holiday lists for the
 * session's company, and a failed query yields zeros or an empty list, so the month is still
 * drawn.
 */
#include "core/calendar.h"
#include "core/period.h"
#include "core/session.h"

namespace Calendar {
namespace {



int weekdayOfFirst(int year, int month)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder moves Sunday to 0; 1 April 2010, a
    // Thursday, gives 4.
    const QDate first(year, month, 1);
    return first.isValid() ? first.dayOfWeek() % 7 : 0;
}

} // namespace

void GsubSetCalendar(Month &m, const QString &year, const QString &month)
{
    for (Cell &c : m.cells)
        c = Cell{};
    const int y = year.trimmed().toInt();
    const int mo = month.trimmed().toInt();
    m.firstWeekday = weekdayOfFirst(y, mo);
    // An invalid date ends the loop after the month's last day; text that is no number became 0
    // above and leaves the grid without captions.
    for (int d = 1; m.firstWeekday + d - 1 <= 41 && QDate(y, mo, d).isValid(); ++d)
        m.cells[m.firstWeekday + d - 1].caption = GfncstrSpace2(d);
}

void GsubSetCalendarHoliday(Month &m, const QString &year, const QString &month, const Pattern &p,
                            const QList<Holiday> &national, const QList<Holiday> &company, const QDate &today,
                            const QDate &chosen)
{
    const int y = year.trimmed().toInt();
    const int mo = month.trimmed().toInt();
    const int w = weekdayOfFirst(y, mo);
    m.todayIdx = -1;
    m.todayColour = -1;
    for (int k = 0; k < 42; ++k) {
        Cell &c = m.cells[k];
        if (c.caption.isEmpty())
            continue;
        // Cell 8 gives 8 % 7 + 1 = 2, Monday; class 0 is left to the national holidays.
        const int cls = k % 7 + 1;
        c.back = p.kind[cls] > 0 ? kLightYellow : kWhite;
        c.fore = p.colour[cls];
        const int day = c.caption.trimmed().toInt();
        for (const Holiday &h : national) {
            if (h.day == day) {
                c.back = kLightOrange;
                c.fore = p.colour[0];
                c.toolTip = h.name;
                break;
            }
        }
    }
    for (const Holiday &h : company) {
        // A stored day 31 in a 30-day month lands on a cell without caption and is skipped.
        const int k = h.day + w - 1;
        if (k < 0 || k > 41 || m.cells[k].caption.isEmpty())
            continue;
        Cell &c = m.cells[k];
        // A working day takes back the national holiday's look and name; other kinds than 0 to 2
        // leave the cell alone.
        if (h.kubun == 0) {
            c.back = kWhite;
            c.fore = p.colour[k % 7 + 1];
            c.toolTip.clear();
        } else if (h.kubun == 1 || h.kubun == 2) {
            c.back = kPink;
            c.fore = p.colour[8];
            c.toolTip = h.name;
        }
    }
    if (today.isValid() && today.year() == y && today.month() == mo) {
        m.todayIdx = today.day() + w - 1;
        // Read after both holiday passes, so it is the final text colour.
        m.todayColour = m.cells[m.todayIdx].fore;
    }
    if (chosen.isValid() && chosen.year() == y && chosen.month() == mo)
        m.cells[chosen.day() + w - 1].back = kYellow;
}

Pattern readPattern(const QString &patternCode)
{
    Pattern p;
    if (!GobjCADO)
        return p;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select * from 休日パターン一覧 where 会社コード = ? order by 休日パターンコード"), {GstrKaishaCd}, t);
    if (n <= 0)
        return p;
    int row = 0;
    for (int r = 0; r < n; ++r)
        if (t.text(1, r) == patternCode)
            row = r;
    // Columns are read by position: colour and kind alternate from 3 and 4 (class 0) to 17 and 18
    // (class 7).
    for (int i = 0; i < 8; ++i) {
        p.colour[i] = t.integer(3 + 2 * i, row);
        p.kind[i] = t.integer(4 + 2 * i, row);
    }
    p.colour[8] = t.integer(19, row);
    return p;
}

QList<Holiday> readNationalHolidays(const QString &year, const QString &month)
{
    QList<Holiday> out;
    ResultTable t;
    if (!GobjCADO)
        return out;
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from 祝祭日一覧 where 年 = ? and 月 = ? order by 日"),
                                           {year, month}, t);
    // A failed query returns -1, so the loop adds nothing.
    for (int r = 0; r < n; ++r)
        out.push_back({t.text(2, r).trimmed().toInt(), t.text(4, r), 1});
    return out;
}

QList<Holiday> readCompanyHolidays(const QString &patternCode, const QString &year, const QString &month)
{
    QList<Holiday> out;
    ResultTable t;
    if (!GobjCADO)
        return out;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select * from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ? and 年 = ? and 月 = ?"
                       " order by 日"),
        {GstrKaishaCd, patternCode, year, month}, t);
    for (int r = 0; r < n; ++r)
        out.push_back({t.text(4, r).trimmed().toInt(), t.text(6, r), t.integer(7, r)});
    return out;
}

Month makeMonth(int year, int month, const QDate &chosen)
{
    Month m;
    const QString y = QString::number(year);
    const QString mo = GfncstrSpace2(month);
    // Layout must come first, because colouring passes over cells without captions.
    GsubSetCalendar(m, y, mo);
    GsubSetCalendarHoliday(m, y, mo, readPattern(GstrKyujitsuPatternCd), readNationalHolidays(y, mo),
                           readCompanyHolidays(GstrKyujitsuPatternCd, y, mo), GdatSysDate, chosen);
    return m;
}

} // namespace Calendar
