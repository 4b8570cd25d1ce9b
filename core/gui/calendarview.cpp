/*
 * Shows a month as 42 labels, six weeks of seven days, found through the form by object name. The
 * labels themselves hold the state: caption, tooltip and the two colours as properties.
 * GsubSetCalendar() must come first, as GsubSetCalendarHoliday() reads the captions back from the
 * labels, has the Calendar functions work out the colours and paints the result. blinkDay() then
 * relies on the colours paintDay() stored.
 */
#include "core/gui/calendarview.h"
#include "core/clock.h"
#include "core/calendar.h"
#include "core/gui/clicklabel.h"
#include "core/gui/screen.h"
#include "core/period.h"
#include "core/session.h"
#include <QGridLayout>

namespace {
const QString kDay = QStringLiteral("lblDay");

Calendar::Month readMonth(QWidget *form)
{
    Calendar::Month m;
    for (int k = 0; k < 42; ++k) {
        if (ClickLabel *l = calendarDayLabel(form, k)) {
            m.cells[k].caption = l->text();
            m.cells[k].toolTip = l->toolTip(); // plain days keep theirs
        }
    }
    return m;
}
} // namespace

// The lowest byte is red and the third is blue: 255 gives pure red, 0xff0000 pure blue.
QColor colorOf(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

void addWeekdayHeadings(QWidget *form, QGridLayout *grid, int row, bool named)
{
    static const char *const youbi[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int d = 0; d < 7; ++d) {
        auto *h = new QLabel(QString::fromUtf8(youbi[d]), form);
        if (named)
            h->setObjectName(arrayName(QStringLiteral("lblYoubi"), d));
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, row, d);
    }
}

void buildCalendarGrid(QWidget *form, QGridLayout *grid, int firstRow)
{
    for (int k = 0; k < 42; ++k) {
        auto *l = new ClickLabel(form);
        l->setObjectName(arrayName(kDay, k));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumSize(34, 24);
        // Without this the label would not paint the background colour paintDay() puts in its
        // palette.
        l->setAutoFillBackground(true);
        // Cell 10 lands one row below firstRow, in column 3.
        grid->addWidget(l, firstRow + k / 7, k % 7);
    }
    // Must follow the loop, since it fills the labels just made; the grid starts on January of the
    // current year.
    GsubSetCalendar(form, QString::number(Clock::today().year()), QStringLiteral("1"));
}

ClickLabel *calendarDayLabel(QWidget *form, int index) { return arrayItem<ClickLabel>(form, kDay, index); }

void paintDay(QWidget *form, int index, int fore, int back)
{
    ClickLabel *l = calendarDayLabel(form, index);
    if (!l)
        return;
    // Kept as plain numbers beside the palette, because dayForeColor() and blinkDay() read them
    // back.
    l->setProperty("foreColor", fore);
    l->setProperty("backColor", back);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorOf(fore));
    p.setColor(QPalette::Window, colorOf(back));
    l->setPalette(p);
}

int dayForeColor(QWidget *form, int index)
{
    ClickLabel *l = calendarDayLabel(form, index);
    return l ? l->property("foreColor").toInt() : -1;
}

// Also clears tooltips and colours, so that no holiday of the month shown before remains.
void GsubSetCalendar(QWidget *form, const QString &year, const QString &month)
{
    Calendar::Month m;
    Calendar::GsubSetCalendar(m, year, month);
    for (int k = 0; k < 42; ++k) {
        if (ClickLabel *l = calendarDayLabel(form, k)) {
            l->setText(m.cells[k].caption);
            l->setToolTip(QString());
            paintDay(form, k, 0, Calendar::kWhite);
        }
    }
}

void GsubSetCalendarHoliday(QWidget *form, const QString &year, const QString &month, int &todayIdx,
                            int &todayColour, const QDate &chosen)
{
    Calendar::Month m = readMonth(form);
    // Read as a number first, so "3", " 3" and "03" all give the same month text.
    const QString mo = GfncstrSpace2(month.trimmed().toInt());
    Calendar::GsubSetCalendarHoliday(m, year, mo, Calendar::readPattern(GstrKyujitsuPatternCd),
                                     Calendar::readNationalHolidays(year, mo),
                                     Calendar::readCompanyHolidays(GstrKyujitsuPatternCd, year, mo), GdatSysDate,
                                     chosen);
    for (int k = 0; k < 42; ++k) {
        ClickLabel *l = calendarDayLabel(form, k);
        // Cells without a caption keep the colours and tooltip they have.
        if (!l || m.cells[k].caption.isEmpty())
            continue;
        paintDay(form, k, m.cells[k].fore, m.cells[k].back);
        l->setToolTip(m.cells[k].toolTip);
    }
    todayIdx = m.todayIdx;
    todayColour = m.todayColour;
}

void blinkDay(QWidget *form, int index, int colour)
{
    ClickLabel *l = calendarDayLabel(form, index);
    if (!l)
        return;
    const int now = l->property("foreColor").toInt();
    // Alternates between the colour and white on successive calls, starting with the colour if the
    // day shows any other; the background stays.
    paintDay(form, index, now == colour ? Calendar::kWhite : colour, l->property("backColor").toInt());
}
