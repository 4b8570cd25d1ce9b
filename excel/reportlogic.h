#pragma once
#include "excel/calc/block.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The plain rules the report class follows, apart from the spreadsheet program.
namespace ReportLogic {

// The name for the filled copy of the template in show mode: the wanted name when no sheet has
// it, else the first of wanted + "_2", "_3", … that is free. Sheet names compare without
// regard to case.
QString uniqueSheetName(const QString &wanted, const QStringList &taken);

// Whether a sheet may carry the name once the user saves the workbook as a spreadsheet file:
// 1 to 31 characters, none of : \ / ? * [ ], and no apostrophe at either end.
bool isValidSheetName(const QString &name);

// The sheet name of the reports named after the day they are made: today (GdatSysDate) as
// "yyyy年mm月dd日".
QString todaySheetName();

// Text colours come from the screens as colour values 0x00BBGGRR.
inline constexpr qint32 kColorRed = 0x0000FF;
inline constexpr qint32 kColorBlue = 0xFF0000;
inline constexpr qint32 kColorPurple = 0xC000C0;
// The palette index a colour value becomes: red 3, blue 5 and (where allowed) purple 13;
// 0 for any other value, which leaves the template's colour.
int excelColorIndex(qint32 colour, bool withPurple = true);

// Day tables: the number of day slots filled before the first slot whose day number (column
// dayColumn) is empty (all slots when none is).
int countDays(const VariantTable &days, int dayColumn = 0);

// The rows to delete (first, last; sheet rows from 1) when a month fills fewer slots than the
// table offers: from the first unfilled slot's row to the table's last row.
struct RowSpan
{
    int first = 0, last = 0;
    bool operator==(const RowSpan &) const = default;
};
std::optional<RowSpan> rowsToDelete(int firstDayRow, int slotCount, int filledDays);

// The session's hour format for time cells; an unset one leaves the general format.
QString sessionTimeFormat();

// The work sheet's structure: the day columns a month of `days` days does not use (from the
// column after its last day to AI: "AG:AI" for 28 days), and the job rows left empty by
// sagyoNum rows in use (at least ten kept; 99 or more keep all).
std::optional<QString> sagyoColumnsToDelete(int days);
std::optional<RowSpan> sagyoRowsToDelete(int sagyoNum);

// The table with its columns in the order a cut of `count` columns from column `first` and their
// insert before column `at` (at <= first; columns from 0) leaves on a sheet: the moved columns
// at `at`, the ones between shifted right, the others in place. Rows and the other cells stay.
VariantTable columnsInsertedAt(const VariantTable &table, int first, int count, int at);

} // namespace ReportLogic
