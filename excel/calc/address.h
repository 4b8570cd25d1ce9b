#pragma once
#include <QList>
#include <QString>

namespace Calc {

// The largest row and column index (0-based) of a sheet.
inline constexpr int kMaxRow = 1048575;
inline constexpr int kMaxColumn = 1023;

// One rectangular area of a sheet, 0-based and inclusive.
struct Area
{
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool wholeRows = false;    // "19:107"
    bool wholeColumns = false; // "AG:AI"
    int rows() const { return lastRow - firstRow + 1; }
    int columns() const { return lastColumn - firstColumn + 1; }
    bool operator==(const Area &) const = default;
};

// Reads an A1-style address: "B11", "B11:G41", "19:107", "AG:AI", and lists of these
// separated by commas ("G11:G41,J28:J38"). Corners may come in any order. Throws Calc::Error.
QList<Area> parseAddress(const QString &text);

// The area of one cell or of two corner cells, given 1-based (row 1, column 1 is A1).
Area cellArea(int row, int column);
Area cornerArea(int row1, int column1, int row2, int column2);

// "A", "Z", "AA", … for a 0-based column.
QString columnName(int column);
// "B11:G41" (or "B11" for one cell) of an area.
QString areaText(const Area &a);

} // namespace Calc
