#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One month as six rows of seven day cells, Sunday first, coloured by the holidays that apply to
// the logged-in user: the weekday classes of his holiday pattern, the national holidays and his
// pattern's company holidays. The screens paint the cells (core/gui/calendarview.h).
namespace Calendar {

// Colour values as the database stores them: red + 256 × green + 65536 × blue.
constexpr int kWhite = 16777215;
constexpr int kLightYellow = 12648447;
constexpr int kLightOrange = 12640511;
constexpr int kPink = 16761087;
constexpr int kYellow = 65535;

struct Cell
{
    QString caption; // " 1" … "31", empty outside the month
    QString toolTip;
    int back = kWhite;
    int fore = 0;
};

struct Month
{
    std::array<Cell, 42> cells;
    int firstWeekday = 0; // column of the 1st: 0 Sunday … 6 Saturday
    int todayIdx = -1;    // the cell of GdatSysDate while its month is shown
    int todayColour = -1; // that cell's text colour as painted
};

// Colours of the nine day classes (0 national holiday, 1 Sunday … 7 Saturday, 8 company
// holiday) and kinds of classes 0 to 7 (0 平日, 1 所定休日, 2 法定休日).
struct Pattern
{
    std::array<int, 9> colour{};
    std::array<int, 8> kind{};
};

struct Holiday
{
    int day = 0;
    QString name;
    int kubun = 1; // company holidays: 0 working day, 1 所定休日, 2 法定休日
};

// Lays out the month: captions of its days from the column of the 1st on, every cell white.
// The month text may carry a leading blank (" 4").
void GsubSetCalendar(Month &m, const QString &year, const QString &month);

// Colours a laid-out month. Later looks win: national holiday over weekday, company holiday
// (or a company working day) over both, the chosen date's yellow over every background.
void GsubSetCalendarHoliday(Month &m, const QString &year, const QString &month, const Pattern &p,
                            const QList<Holiday> &national, const QList<Holiday> &company, const QDate &today,
                            const QDate &chosen = {});

// --- reading the holiday tables of the session's company ---

// The holiday pattern of that code; the first pattern of the company (by code) when the code
// has no row, all zero when the company has none.
Pattern readPattern(const QString &patternCode);
// 祝祭日一覧 of the month (year "2010", month " 4"), ordered by day.
QList<Holiday> readNationalHolidays(const QString &year, const QString &month);
// 会社規定休日一覧 of the pattern and month, ordered by day.
QList<Holiday> readCompanyHolidays(const QString &patternCode, const QString &year, const QString &month);

// The whole painting for the session user's pattern (GstrKyujitsuPatternCd) and GdatSysDate.
Month makeMonth(int year, int month, const QDate &chosen = {});

} // namespace Calendar
