#pragma once
#include "rules/db/holidays.h"
#include <QList>
#include <QString>
#include <array>

class CADO;

// The year calendar of a holiday pattern: twelve month blocks of 42 day cells (cell
// (m − 1) × 42 + w + d − 1, w the weekday of the first of month m, Sunday 0), painted from the
// pattern's kinds and colours, the year's national holidays and the pattern's company holidays,
// with the two lists beside it. Colours are stored colour values; the screen only shows them.
class HolidayYear
{
public:
    static constexpr int kCells = 504;

    struct Cell
    {
        QString caption; // " 5", empty outside the month
        int back = Holidays::Colour::White;
        int fore = Holidays::Colour::Black;
        QString tip;
    };
    // A list row: 日付 is 月 + "/" + 日 + 曜日 as stored.
    struct Row
    {
        QString month, day, youbi, name;
        int kubun = 0; // company holidays: 1 所休, 2 法休
        QString date() const { return month + QStringLiteral("/") + day + youbi; }
        QString kubunText() const;
    };

    static int cellIndex(int year, int month, int day);
    static int monthOf(int cell) { return cell / 42 + 1; }
    static int weekdayClass(int cell) { return cell % 7 + 1; }

    // The day numbers of the year (empty cells white, tool tips cleared).
    void layout(int year);
    // Reads the year's holidays and paints every cell; the rows of (month, day) become the
    // selected list rows (row indexes from 1 as the lists show them, the "＜新規＞" row last).
    void load(CADO &db, const QString &company, const Holidays::Pattern &p, const QString &selMonth = {},
              const QString &selDay = {});
    // Paints from rows already read (the tests' entry; load() ends here).
    void paint(const Holidays::Pattern &p, const QList<Row> &national, const QList<Row> &company,
               const QString &selMonth = {}, const QString &selDay = {});

    // Moves a list's highlight to the day of its row (1-based; the "＜新規＞" row changes nothing).
    void selectNational(int row);
    void selectCompany(int row);
    // The mouse over a cell: a holiday cell becomes the selected one (its list row returned
    // through row), a pattern holiday goes yellow. Returns true when the lists' selection changed.
    bool hover(int cell, int *nationalRow, int *companyRow);

    int year() const { return m_year; }
    const Cell &cell(int i) const { return m_cells[size_t(i)]; }
    const QList<Row> &national() const { return m_national; }
    const QList<Row> &company() const { return m_company; } // 休日区分 1 and 2 only
    int nationalCell() const { return m_shukusaiIdx; }
    int companyCell() const { return m_kyujituIdx; }
    int nationalRow() const { return m_nationalRow; }
    int companyRow() const { return m_companyRow; }
    int hoverCell() const { return m_hoverIdx; }
    // Today's cell and its colour to blink with (white becomes red), or -1.
    int todayCell() const { return m_todayIdx; }
    int todayColour() const { return m_todayColour; }

private:
    int rowCell(const Row &r) const;
    void unselect(int &idx, int back, int fore);
    void select(const QList<Row> &rows, int row, int &selRow, int &selCell, int back, int fore, int selBack);

    int m_year = 0;
    Holidays::Pattern m_pattern;
    std::array<Cell, kCells> m_cells{};
    QList<Row> m_national, m_company;
    int m_shukusaiIdx = -1, m_kyujituIdx = -1, m_hoverIdx = -1;
    int m_nationalRow = 1, m_companyRow = 1;
    int m_todayIdx = -1, m_todayColour = 0;
};
