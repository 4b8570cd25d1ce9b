/*
 * Works out sheet names, palette indexes and the unused part of a template as plain values,
 * without touching a sheet. The deletion helpers take a filled count and give an inclusive span,
 * or nullopt when the table is full and nothing goes. Two functions read session globals, so their
 * results follow the current session.
 */
#include "excel/reportlogic.h"
#include "core/session.h"
#include "excel/calc/address.h"
#include "excel/cellmaps_records.h"

namespace ReportLogic {

QString todaySheetName()
{
    return GdatSysDate.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString uniqueSheetName(const QString &wanted, const QStringList &taken)
{
    auto isTaken = [&](const QString &name) { return taken.contains(name, Qt::CaseInsensitive); };
    if (!isTaken(wanted))
        return wanted;
    // The list of taken names is finite, so the loop ends: wanted "A" with "a" and "A_2" taken
    // gives "A_3".
    for (int n = 2;; ++n) {
        const QString candidate = wanted + QStringLiteral("_%1").arg(n);
        if (!isTaken(candidate))
            return candidate;
    }
}

bool isValidSheetName(const QString &name)
{
    if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (QChar c : name)
        if (QStringLiteral(":\\/?*[]").contains(c))
            return false;
    return true;
}

int excelColorIndex(qint32 colour, bool withPurple)
{
    switch (colour) {
    case kColorRed: return 3;
    case kColorBlue: return 5;
    case kColorPurple: return withPurple ? 13 : 0;
    default: return 0;
    }
}

int countDays(const VariantTable &days, int dayColumn)
{
    // The first gap ends the count, even if later slots are filled: 1, 2, blank, 4 gives 2. A cell
    // of blanks alone counts as empty.
    for (int i = 0; i < days.rows(); ++i) {
        const QVariant v = days.at(i, dayColumn);
        if (!v.isValid() || v.toString().trimmed().isEmpty())
            return i;
    }
    return days.rows();
}

std::optional<RowSpan> rowsToDelete(int firstDayRow, int slotCount, int filledDays)
{
    if (filledDays >= slotCount)
        return std::nullopt;
    // Both ends are inclusive: first row 11 with 31 slots and 28 filled gives 39 to 41. A negative
    // count is taken as 0, which removes the whole table.
    return RowSpan{firstDayRow + std::max(filledDays, 0), firstDayRow + slotCount - 1};
}

QString sessionTimeFormat() { return GstrTimeFormat.isEmpty() ? QStringLiteral("G/標準") : GstrTimeFormat; }

std::optional<QString> sagyoColumnsToDelete(int days)
{
    using namespace CellMap::Sagyo;
    if (days >= kSlots)
        return std::nullopt;
    // These columns count from 1, while columnName counts from 0, hence the - 1 on both below.
    const int first = kFirstDayColumn + std::max(days, 0), last = kFirstDayColumn + kSlots - 1;
    return Calc::columnName(first - 1) + u':' + Calc::columnName(last - 1);
}

std::optional<RowSpan> sagyoRowsToDelete(int sagyoNum)
{
    using namespace CellMap::Sagyo;
    if (sagyoNum >= kJobRows)
        return std::nullopt;
    // With few jobs the span still starts kKeptJobRows below the first job row, so that many rows
    // stay.
    return RowSpan{kFirstJobRow + std::max(sagyoNum, kKeptJobRows), kLastJobRow};
}

VariantTable columnsInsertedAt(const VariantTable &table, int first, int count, int at)
{
    VariantTable out(table.rows(), table.columns());
    for (int c = 0; c < table.columns(); ++c) {
        int from = c;
        // Each target column looks up its source. Five columns with first 3, count 2 and at 1 come
        // out in the order 0, 3, 4, 1, 2.
        if (c >= at && c < at + count)
            from = first + (c - at);
        else if (c >= at + count && c < first + count)
            from = c - count;
        for (int r = 0; r < table.rows(); ++r)
            out(r, c) = table.at(r, from);
    }
    return out;
}

} // namespace ReportLogic
