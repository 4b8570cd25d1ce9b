/*
 * Moves the first area of a range to another place on the same sheet, either over the cells there
 * or by shifting them aside. Both methods take the sheet's index from the sheet object, since
 * every address passed to the program must carry it, and both end by fetching that object again.
 * The range's own areas are not changed, so afterwards it still addresses the old place.
 */
#include "excel/calc/unoimpl.h"
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/CellInsertMode.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>

namespace Calc {
using namespace Uno;

namespace {

css::table::CellRangeAddress unoAddress(sal_Int16 sheet, const Area &a)
{
    css::table::CellRangeAddress addr;
    addr.Sheet = sheet;
    addr.StartColumn = a.firstColumn, addr.StartRow = a.firstRow;
    addr.EndColumn = a.lastColumn, addr.EndRow = a.lastRow;
    return addr;
}

// The sheet object's own extent is wrong after cells moved: fetch it again.
void refetch(const std::shared_ptr<Sheet::Impl> &sheet, sal_Int16 index)
{
    // The sheet's Impl is shared, so every range holding it sees the new object. The index stays
    // valid because moving cells does not reorder sheets.
    Reference<css::container::XIndexAccess> sheets(sheet->book->doc->getSheets(), UNO_QUERY_THROW);
    sheet->sheet.set(sheets->getByIndex(index), UNO_QUERY_THROW);
}

} // namespace

void Range::moveTo(const QString &cell)
{
    // Only the top-left corner of the first parsed area counts; the size comes from the block
    // being moved.
    const Area to = parseAddress(cell).value(0);
    guard(d->app(), [&] {
        const Area &from = d->areas.value(0);
        const sal_Int16 index = Reference<css::sheet::XCellRangeAddressable>(d->sheet->sheet, UNO_QUERY_THROW)->getRangeAddress().Sheet;
        css::table::CellAddress dest;
        dest.Sheet = index, dest.Column = to.firstColumn, dest.Row = to.firstRow;
        Reference<css::sheet::XCellRangeMovement>(d->sheet->sheet, UNO_QUERY_THROW)->moveRange(dest, unoAddress(index, from));
        refetch(d->sheet, index);
    });
}

void Range::insertAt(const QString &cell)
{
    const Area to = parseAddress(cell).value(0);
    guard(d->app(), [&] {
        const Area from = d->areas.value(0);
        const int columns = from.columns(), rows = from.rows();
        const sal_Int16 index = Reference<css::sheet::XCellRangeAddressable>(d->sheet->sheet, UNO_QUERY_THROW)->getRangeAddress().Sheet;
        Reference<css::sheet::XCellRangeMovement> move(d->sheet->sheet, UNO_QUERY_THROW);
        // Room at the target, the cells there shifting right; then the block into it, and the gap
        // it leaves closed from the right, so that only the cells between target and block move.
        Area room{to.firstRow, to.firstColumn, to.firstRow + rows - 1, to.firstColumn + columns - 1};
        move->insertCells(unoAddress(index, room), css::sheet::CellInsertMode_RIGHT);
        // Making room pushes a block at or right of the target along by its own width. With the
        // block in columns 2 to 3 and the target at column 0 of the same rows, it now stands in 4
        // to 5. From there it moves to 0 to 1, and closing 4 to 5 leaves the former columns 0 to 1
        // in 2 to 3.
        Area shifted = from;
        if (from.firstColumn >= to.firstColumn)
            shifted.firstColumn += columns, shifted.lastColumn += columns;
        css::table::CellAddress dest;
        dest.Sheet = index, dest.Column = to.firstColumn, dest.Row = to.firstRow;
        move->moveRange(dest, unoAddress(index, shifted));
        move->removeRange(unoAddress(index, shifted), css::sheet::CellDeleteMode_LEFT);
        refetch(d->sheet, index);
    });
}

} // namespace Calc
