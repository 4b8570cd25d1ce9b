#pragma once
#include <QColor>
#include <QDate>
#include <QString>

class QGridLayout;
class QWidget;
class ClickLabel;

// The month calendar on a screen: 42 day labels lblDay_0 … lblDay_41 (six rows of seven,
// Sunday first), reached by name, painted from core/calendar.h. Each label keeps its painted
// colours in the properties "foreColor" and "backColor" (colour values as stored: red +
// 256 × green + 65536 × blue).

QColor colorOf(int colourValue);

// Adds the weekday headings 日 … 土 to grid's row, columns 0 to 6; named lblYoubi_0 … lblYoubi_6
// where a calendar has one row of them.
void addWeekdayHeadings(QWidget *form, QGridLayout *grid, int row, bool named = true);
// Adds the 42 day labels to grid from row firstRow on, columns 0 to 6.
void buildCalendarGrid(QWidget *form, QGridLayout *grid, int firstRow);
ClickLabel *calendarDayLabel(QWidget *form, int index);

// Lays out the month (year "2010", month " 4" or "4") on the form's day labels.
void GsubSetCalendar(QWidget *form, const QString &year, const QString &month);
// Colours the laid-out month by the session user's holiday pattern, the national holidays and
// the company holidays (and the chosen date); returns today's cell and its colour, or -1, -1.
void GsubSetCalendarHoliday(QWidget *form, const QString &year, const QString &month, int &todayIdx,
                            int &todayColour, const QDate &chosen = {});

// The colours of one day label.
void paintDay(QWidget *form, int index, int fore, int back);
int dayForeColor(QWidget *form, int index);
// One blink step of today's cell: its text colour goes white, or back to the painted colour.
void blinkDay(QWidget *form, int index, int colour);
