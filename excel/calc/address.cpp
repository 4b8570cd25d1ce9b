/*
 * Turns A1-style address text into zero-based inclusive areas, and areas back into text. Each
 * comma-separated part is split at its colon, both corners are read as a cell, row or column, and
 * the pair goes through the corner routine that numeric callers use too. Unreadable text throws
 * ErrBadAddress quoting the whole address.
 */
#include "excel/calc/address.h"
#include "excel/calc/calcerror.h"
#include <QRegularExpression>

namespace Calc {
namespace {

[[noreturn]] void bad(const QString &text)
{
    throw Error(ErrBadAddress, QStringLiteral("セル範囲「%1」が不正です。").arg(text));
}

int columnIndex(const QString &letters)
{
    // Base 26 with digits 1 to 26 and no zero: "AG" gives 1 * 26 + 7 = 33, so index 32.
    int c = 0;
    for (QChar ch : letters)
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    return c - 1;
}

// One reference: a cell ("B11"), a row ("19") or a column ("AG"). -1 stands for "all".
struct Ref
{
    int row = -1, column = -1;
};

Ref parseRef(const QString &part, const QString &whole)
{
    // Both groups may be empty, so "" and "$" match and need the extra check below.
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{0,3})\\$?([0-9]{0,7})$"));
    const auto m = re.match(part);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        bad(whole);
    Ref r;
    if (!m.captured(1).isEmpty())
        r.column = columnIndex(m.captured(1));
    if (!m.captured(2).isEmpty())
        r.row = m.captured(2).toInt() - 1;
    // Row "0" becomes -1, which would otherwise pass for "all".
    if (r.column > kMaxColumn || r.row > kMaxRow || (!m.captured(2).isEmpty() && r.row < 0))
        bad(whole);
    return r;
}

Area parseArea(const QString &text, const QString &whole)
{
    const QStringList corners = text.split(u':');
    if (corners.size() > 2)
        bad(whole);
    const Ref a = parseRef(corners.first().trimmed(), whole);
    // A lone reference is its own second corner: "19" means all of row 19.
    const Ref b = corners.size() == 2 ? parseRef(corners.last().trimmed(), whole) : a;
    const bool aCell = a.row >= 0 && a.column >= 0, bCell = b.row >= 0 && b.column >= 0;
    Area r;
    if (aCell && bCell) {
        r = cornerArea(a.row + 1, a.column + 1, b.row + 1, b.column + 1);
    } else if (a.column < 0 && b.column < 0) {
        r = cornerArea(a.row + 1, 1, b.row + 1, kMaxColumn + 1);
        r.wholeRows = true;
    } else if (a.row < 0 && b.row < 0) {
        r = cornerArea(1, a.column + 1, kMaxRow + 1, b.column + 1);
        r.wholeColumns = true;
    } else {
        // Mixed kinds such as "B11:19" or "A:19" end here.
        bad(whole);
    }
    return r;
}

} // namespace

QList<Area> parseAddress(const QString &text)
{
    QList<Area> out;
    for (const QString &part : text.split(u','))
        out.append(parseArea(part.trimmed(), text));
    return out;
}

Area cellArea(int row, int column) { return cornerArea(row, column, row, column); }

Area cornerArea(int row1, int column1, int row2, int column2)
{
    Area a;
    a.firstRow = std::min(row1, row2) - 1;
    a.lastRow = std::max(row1, row2) - 1;
    a.firstColumn = std::min(column1, column2) - 1;
    a.lastColumn = std::max(column1, column2) - 1;
    // The corners are sorted by now, so testing the low ends against zero and the high ends
    // against the limits covers both.
    if (a.firstRow < 0 || a.firstColumn < 0 || a.lastRow > kMaxRow || a.lastColumn > kMaxColumn)
        throw Error(ErrBadAddress, QStringLiteral("セル位置(%1, %2)-(%3, %4)が不正です。")
                                       .arg(row1).arg(column1).arg(row2).arg(column2));
    return a;
}

QString columnName(int column)
{
    QString s;
    // Index 27 starts with c = 28, which gives "B", then c = 27 / 26 = 1 gives "A": "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

QString areaText(const Area &a)
{
    // The whole-row and whole-column flags are not consulted: "19:107" comes back as "A19:AMJ107".
    const QString first = columnName(a.firstColumn) + QString::number(a.firstRow + 1);
    if (a.rows() == 1 && a.columns() == 1)
        return first;
    return first + u':' + columnName(a.lastColumn) + QString::number(a.lastRow + 1);
}

} // namespace Calc
