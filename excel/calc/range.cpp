/*
 * Carries work on a cell range over to the open document through UNO: values, number formats,
 * sizes, alignment, merging, selection and deletion. A range is a shared Impl with its sheet and a
 * list of zero-based areas. Property setters go through setAll, which reaches all areas, while the
 * getters that ask the program look at the first area or its first cell. Writing a table is the
 * longest path: the cells' formats are asked first, the cells are then split into rectangles that
 * are stored as data or entered as input, and formats implied by the input come last.
 */
#include "excel/calc/unoimpl.h"
#include <cmath>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellOrientation.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include "excel/calc/typedinput.h"
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>

namespace Calc {
using namespace Uno;

// The sheet's Impl is shared, not copied: when deleteCells puts a fresh sheet object into it, the
// other ranges of that sheet use the new object too.
std::shared_ptr<Range::Impl> makeRange(const std::shared_ptr<Sheet::Impl> &sheet, QList<Area> areas)
{
    auto r = std::make_shared<Range::Impl>();
    r->sheet = sheet;
    r->areas = std::move(areas);
    return r;
}

// Asks the sheet for the cells anew at each call instead of keeping the reference, so a range
// follows a replaced sheet object. The book is checked first, because after closing the sheet
// reference must not be used. Positions are zero-based and the last row and column are included.
Reference<css::table::XCellRange> Range::Impl::area(int i) const
{
    if (!sheet->book || sheet->book->closed)
        throw Error(ErrCall, QStringLiteral("ブックは閉じられています。"));
    const Area &a = areas.at(i);
    return sheet->sheet->getCellRangeByPosition(a.firstColumn, a.firstRow, a.lastColumn, a.lastRow);
}

// The list has one entry in both cases: the cells themselves for a single area, or a collection
// object made by the document that stands for all areas together. Callers can therefore set a
// property without knowing how many areas there are.
QList<Reference<css::beans::XPropertySet>> Range::Impl::propertySets() const
{
    if (areas.size() == 1)
        return {props(area(0))};
    // Several areas take a property in one call, as one set of ranges.
    Reference<css::sheet::XSheetCellRangeContainer> all(
        Reference<css::lang::XMultiServiceFactory>(sheet->book->doc, UNO_QUERY_THROW)
            ->createInstance(ou("com.sun.star.sheet.SheetCellRanges")),
        UNO_QUERY_THROW);
    // The collection belongs to the document and not to a sheet, so each address has to name its
    // sheet by index. The index is asked at every call, as it changes when sheets are moved.
    const sal_Int16 index = Reference<css::sheet::XCellRangeAddressable>(sheet->sheet, UNO_QUERY_THROW)->getRangeAddress().Sheet;
    Sequence<css::table::CellRangeAddress> addrs(areas.size());
    auto *p = addrs.getArray();
    for (int i = 0; i < areas.size(); ++i) {
        p[i].Sheet = index;
        p[i].StartColumn = areas[i].firstColumn, p[i].StartRow = areas[i].firstRow;
        p[i].EndColumn = areas[i].lastColumn, p[i].EndRow = areas[i].lastRow;
    }
    // With false the areas are added as they are, without being joined to larger ranges.
    all->addRangeAddresses(addrs, false);
    return {props(all)};
}

void Range::Impl::setAll(const char *name, const Any &value) const
{
    guard(app(), [&] {
        for (const auto &p : propertySets())
            p->setPropertyValue(ou(name), value);
    });
}

// Gives one and the same value to several properties in a single call. XMultiPropertySet expects
// the names in alphabetical order, and they are passed on in the order of the list, so the caller
// has to sort them.
void Range::Impl::setAll(std::initializer_list<const char *> names, const Any &value) const
{
    Sequence<OUString> keys(sal_Int32(names.size()));
    Sequence<Any> values(sal_Int32(names.size()));
    sal_Int32 i = 0;
    for (const char *n : names) {
        keys.getArray()[i] = ou(n);
        values.getArray()[i++] = value;
    }
    guard(app(), [&] {
        for (const auto &p : propertySets())
            Reference<css::beans::XMultiPropertySet>(p, UNO_QUERY_THROW)->setPropertyValues(keys, values);
    });
}

// The top left cell of the first area answers for the whole range; cells that differ from it go
// unnoticed. Asking one cell also avoids the empty answer that a range with mixed formatting would
// give.
Any Range::Impl::first(const char *name) const
{
    return guard(app(), [&] { return props(sheet->sheet->getCellByPosition(areas[0].firstColumn, areas[0].firstRow))->getPropertyValue(ou(name)); });
}

// Looks at plain strings whose very first character is the equals sign: "=A1" is a formula text, "
// =A1" is not. A KeptText is another type and gives false, whatever it holds.
bool isFormulaText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString && v.toString().startsWith(u'=');
}

namespace {

// A value kept as it is (for cells formatted as text).
Any stored(const QVariant &v)
{
    switch (v.typeId()) {
    // An invalid variant stands for an empty cell and is passed as an empty string, since the data
    // array takes strings and doubles.
    case QMetaType::UnknownType:
        return Any(OUString());
    // Numbers of each width go as double, so true becomes 1, and integers beyond 2^53 are rounded
    // to the nearest double.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return Any(v.toDouble());
    default:
        return Any(ou(isKeptText(v) ? v.value<KeptText>().text : v.toString()));
    }
}

// The numbers are stored in the book's cache by formatKind and cast back from there, so a change
// of the values must keep both directions in step.
enum Kind { Other = 0, Text = 1, General = 2 };

// Sorts a number format into one of the kinds by its key and remembers the answer in the book's
// format map. Getting the format object and its properties takes several calls into the program,
// so a key that was seen before is answered without one.
Kind formatKind(Workbook::Impl &book, sal_Int32 key)
{
    // The map is shared with other entries; the leading control character keeps these keys apart
    // from ordinary texts. Key 49, for example, is kept under the prefix followed by "49".
    static const QString prefix = QStringLiteral("\x01kind:");
    const auto it = book.formats.constFind(prefix + QString::number(key));
    if (it != book.formats.constEnd())
        return Kind(*it);
    Reference<css::beans::XPropertySet> f = book.numberFormats()->getByKey(key);
    const sal_Int16 type = f->getPropertyValue(ou("Type")).get<sal_Int16>();
    Kind kind = Other;
    // Type is a set of flags: a user-defined text format also carries the flag for defined
    // formats, so an equality test would miss it.
    if (type & css::util::NumberFormat::TEXT)
        kind = Text;
    else if (isGeneralFormat(qs(f->getPropertyValue(ou("FormatString")).get<OUString>())))
        kind = General;
    book.formats.insert(prefix + QString::number(key), kind);
    return kind;
}

} // namespace

namespace {

struct Piece
{
    // The last two are counts, not end positions: a piece with row 2 and rows 3 covers rows 2 to
    // 4.
    int row, column, rows, columns; // relative to the area
    bool text;
};

// Rectangles of cells that are all text-formatted or all not, from the per-cell mask: runs of
// uniform columns first (the usual template: a column is text or it is not), then runs
// within the columns that mix both.
QList<Piece> splitByKind(const QList<QList<bool>> &text, int rows, int columns)
{
    // The pieces cover each cell exactly once. With three rows, two columns all text and a third
    // that is text, text, not text, the result is {0, 0, 3, 2, true}, {0, 2, 2, 1, true} and {2,
    // 2, 1, 1, false}. At least one row is needed, because row 0 is what the others are compared
    // with.
    QList<Piece> out;
    auto uniform = [&](int c) {
        for (int r = 1; r < rows; ++r)
            if (text[r][c] != text[0][c])
                return false;
        return true;
    };
    for (int c = 0; c < columns;) {
        if (uniform(c)) {
            int e = c + 1;
            // Neighbouring columns are joined while they are uniform and of the same kind as the
            // first one; a mixed column ends the run and is cut up by rows below.
            while (e < columns && uniform(e) && text[0][e] == text[0][c])
                ++e;
            out.append({0, c, rows, e - c, text[0][c]});
            c = e;
            continue;
        }
        for (int r = 0; r < rows;) {
            int e = r + 1;
            while (e < rows && text[e][c] == text[r][c])
                ++e;
            out.append({r, c, e - r, 1, text[r][c]});
            r = e;
        }
        ++c;
    }
    return out;
}

} // namespace

// Each area takes the block from its entry (0, 0), so several areas get the same data. For an
// area, the formats decide how a cell is written, the cells are written piece by piece, and the
// implied formats are set after that.
void Range::setValue(const VariantTable &block)
{
    guard(d->app(), [&] {
        for (int i = 0; i < d->areas.size(); ++i) {
            const Area &a = d->areas[i];
            Reference<css::table::XCellRange> cells = d->area(i);
            // Cells formatted as text take texts as they are (so "001" stays "001"); all
            // other cells take them as typed input.
            QList<QList<bool>> mask(a.rows(), QList<bool>(a.columns(), false));
            // Marks the cells in the general format. It is used twice: to keep strings there as
            // text, and to decide whether an implied number format may be set.
            QList<QList<bool>> general(a.rows(), QList<bool>(a.columns(), false));
            // Most blocks have one number format throughout: asked of the whole range it comes
            // in two calls, where each group of equal formatting (groups that differ by their
            // borders or fonts too) costs three.
            if (Reference<css::beans::XPropertyState>(cells, UNO_QUERY_THROW)->getPropertyState(ou("NumberFormat"))
                != css::beans::PropertyState_AMBIGUOUS_VALUE) {
                const sal_Int32 key = props(cells)->getPropertyValue(ou("NumberFormat")).get<sal_Int32>();
                const Kind kind = formatKind(*d->sheet->book, key);
                // For the kind Other both masks stay false, and strings in such cells are entered
                // as typed input.
                if (kind != Other)
                    for (auto &row : kind == Text ? mask : general)
                        row.fill(true);
            } else {
                Reference<css::sheet::XUniqueCellFormatRangesSupplier> uniq(cells, UNO_QUERY_THROW);
                Reference<css::container::XIndexAccess> groups = uniq->getUniqueCellFormatRanges();
                for (sal_Int32 g = 0; g < groups->getCount(); ++g) {
                    Reference<css::sheet::XSheetCellRanges> group(groups->getByIndex(g), UNO_QUERY_THROW);
                    const sal_Int32 key = props(group)->getPropertyValue(ou("NumberFormat")).get<sal_Int32>();
                    const Kind kind = formatKind(*d->sheet->book, key);
                    if (kind == Other)
                        continue;
                    auto &m = kind == Text ? mask : general;
                    // The addresses count from the sheet's first cell, the masks from the area's:
                    // sheet row 9 of an area that starts at row 7 is mask row 2.
                    const auto addrs = group->getRangeAddresses();
                    for (const auto &ad : addrs)
                        for (sal_Int32 r = ad.StartRow; r <= ad.EndRow; ++r)
                            for (sal_Int32 c = ad.StartColumn; c <= ad.EndColumn; ++c)
                                m[r - a.firstRow][c - a.firstColumn] = true;
                }
            }
            // A text is stored as the text it is wherever the template asks for no figure (a
            // cell in the general format): a name "-3", a code "007" or a short name "1/2" are
            // never taken for a number or a date, whichever column they stand in. Numbers come
            // as numbers; a text becomes a figure only in a cell the template formats for one
            // (an hours text "7:45" under a time format). A text that reads as a formula is
            // still data from the caller: it is stored as it is, never evaluated.
            for (int r = 0; r < a.rows(); ++r)
                for (int c = 0; c < a.columns(); ++c) {
                    // From here on the mask means "store as data", whatever the cell's own format.
                    // A string "=A1" under a number format is marked, a string under the general
                    // format too, but a number under the general format is not and goes through
                    // typedInput.
                    const QVariant v = block.at(r, c);
                    if (isFormulaText(v) || isKeptText(v) || (general[r][c] && v.typeId() == QMetaType::QString))
                        mask[r][c] = true;
                }
            const QList<Piece> parts = splitByKind(mask, a.rows(), a.columns());
            // The implied format of each typed cell, as one mark per cell; set afterwards per
            // format on the runs of marked rows in each column (a column of grouped amounts is
            // one range, not ten thousand cells).
            QList<QList<QString>> implied(a.rows(), QList<QString>(a.columns()));
            bool anyImplied = false;
            for (const Piece &p : parts) {
                // Piece positions are relative, so the area's first cell is added, and the counts
                // need the minus one because the end is included. A single piece is the whole
                // area, whose reference is already there.
                Reference<css::table::XCellRange> sub =
                    parts.size() == 1 ? cells
                                      : d->sheet->sheet->getCellRangeByPosition(a.firstColumn + p.column, a.firstRow + p.row,
                                                                                a.firstColumn + p.column + p.columns - 1,
                                                                                a.firstRow + p.row + p.rows - 1);
                if (p.text) {
                    // The sequences must have exactly the size of the sub-range, or the program
                    // refuses the array. setDataArray stores a string without interpreting it,
                    // which is what keeps "001" and "=A1" as they are.
                    Sequence<Sequence<Any>> rows(p.rows);
                    auto *pr = rows.getArray();
                    for (int r = 0; r < p.rows; ++r) {
                        Sequence<Any> row(p.columns);
                        auto *pc = row.getArray();
                        for (int c = 0; c < p.columns; ++c)
                            pc[c] = stored(block.at(p.row + r, p.column + c));
                        pr[r] = row;
                    }
                    Reference<css::sheet::XCellRangeData>(sub, UNO_QUERY_THROW)->setDataArray(rows);
                } else {
                    // setFormulaArray treats each string as an entry in the cell, so a text such
                    // as "7:45" can become a figure here. That is why formula texts from the
                    // caller were marked for the other branch.
                    Sequence<Sequence<OUString>> rows(p.rows);
                    auto *pr = rows.getArray();
                    for (int r = 0; r < p.rows; ++r) {
                        Sequence<OUString> row(p.columns);
                        auto *pc = row.getArray();
                        for (int c = 0; c < p.columns; ++c) {
                            const TypedInput in = typedInput(block.at(p.row + r, p.column + c));
                            pc[c] = ou(in.input);
                            // A format that the template gives a cell wins over the implied one.
                            // Plain strings in general cells were marked as text above, so an
                            // implied format comes from values of other types.
                            if (!in.autoFormat.isEmpty() && general[p.row + r][p.column + c]) {
                                implied[p.row + r][p.column + c] = in.autoFormat;
                                anyImplied = true;
                            }
                        }
                        pr[r] = row;
                    }
                    Reference<css::sheet::XCellRangeFormula>(sub, UNO_QUERY_THROW)->setFormulaArray(rows);
                }
            }
            // Grouping by format keeps the calls at one set per different format, however many
            // columns and runs share it.
            QHash<QString, QList<css::table::CellRangeAddress>> runs; // format → cells
            // Asked only when there are runs: most blocks have none.
            const sal_Int16 sheetIndex = anyImplied
                ? Reference<css::sheet::XCellRangeAddressable>(cells, UNO_QUERY_THROW)->getRangeAddress().Sheet
                : sal_Int16(0);
            // Example: if the first five rows of a column imply the same format and the area
            // starts at sheet row 7, r is 0 and e ends at 5, so the run covers rows 7 to 11.
            // Stretches without a format are stepped over in the same way but not recorded.
            for (int c = 0; anyImplied && c < a.columns(); ++c)
                for (int r = 0; r < a.rows();) {
                    const QString &format = implied[r][c];
                    int e = r + 1;
                    while (e < a.rows() && implied[e][c] == format)
                        ++e;
                    if (!format.isEmpty()) {
                        css::table::CellRangeAddress run;
                        run.Sheet = sheetIndex;
                        run.StartColumn = run.EndColumn = a.firstColumn + c;
                        run.StartRow = a.firstRow + r, run.EndRow = a.firstRow + e - 1;
                        runs[format].append(run);
                    }
                    r = e;
                }
            for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
                // One collection takes all runs of a format, so the property is set in one call.
                // The true flag lets the program join runs that adjoin, such as equal runs in
                // neighbouring columns.
                Reference<css::sheet::XSheetCellRangeContainer> where(
                    Reference<css::lang::XMultiServiceFactory>(d->sheet->book->doc, UNO_QUERY_THROW)
                        ->createInstance(ou("com.sun.star.sheet.SheetCellRanges")),
                    UNO_QUERY_THROW);
                where->addRangeAddresses(Sequence<css::table::CellRangeAddress>(it->constData(), sal_Int32(it->size())), true);
                props(where)->setPropertyValue(ou("NumberFormat"), Any(d->sheet->book->formatKey(it.key())));
            }
        }
    });
}

// Areas can differ in size, so each gets a table of its own, filled with the value: for 2 by 2
// cells and a single cell that makes two tables and two writes. The table overload then applies
// the same rules for text and typed input.
void Range::setValue(const QVariant &value)
{
    for (const Area &a : d->areas) {
        VariantTable fill(a.rows(), a.columns());
        for (int r = 0; r < fill.rows(); ++r)
            for (int c = 0; c < fill.columns(); ++c)
                fill(r, c) = value;
        Range(makeRange(d->sheet, {a})).setValue(fill);
    }
}

// Reads the first area in one call. Figures come back as double, dates included, as the program
// keeps them as day numbers; other entries come back as strings.
VariantTable Range::values() const
{
    return guard(d->app(), [&] {
        Reference<css::sheet::XCellRangeData> data(d->area(0), UNO_QUERY_THROW);
        const Sequence<Sequence<Any>> rows = data->getDataArray();
        // The column count is taken from the first row, which exists only if there are rows at
        // all.
        VariantTable out(rows.getLength(), rows.getLength() ? rows[0].getLength() : 0);
        for (int r = 0; r < out.rows(); ++r)
            for (int c = 0; c < out.columns(); ++c) {
                const Any &v = rows[r][c];
                double num;
                OUString str;
                // An empty cell arrives as an empty string and is not assigned, so its entry stays
                // as the new table made it.
                if (v >>= num)
                    out(r, c) = num;
                else if ((v >>= str) && !str.isEmpty())
                    out(r, c) = qs(str);
            }
        return out;
    });
}

// Gives the first cell as it is displayed, unlike values(): 0.5 under the format "0%" is "50%"
// here.
QString Range::text() const
{
    return guard(d->app(), [&] {
        Reference<css::text::XText> t(d->sheet->sheet->getCellByPosition(d->areas[0].firstColumn, d->areas[0].firstRow), UNO_QUERY_THROW);
        return qs(t->getString());
    });
}

// The code is first turned into a key of this document's format table, and the cells then store
// the key. Keys are valid within their own document, so one must not be carried to another book.
void Range::setNumberFormatLocal(const QString &code)
{
    const sal_Int32 key = guard(d->app(), [&] { return d->sheet->book->formatKey(code); });
    d->setAll("NumberFormat", Any(key));
}

QString Range::numberFormatLocal() const
{
    return guard(d->app(), [&] {
        const sal_Int32 key = d->first("NumberFormat").get<sal_Int32>();
        return qs(d->sheet->book->numberFormats()->getByKey(key)->getPropertyValue(ou("FormatString")).get<OUString>());
    });
}

// Column widths are given in characters of the standard font, as the report layouts are.
static constexpr double kHmmPerCharacter = 8 * 2540.0 / 96, kHmmPadding = 5 * 2540.0 / 96;

// Widths are set in hundredths of a millimetre, with a fixed padding added once per column: 10
// characters give 2116.67 + 132.29, rounded to 2249. The whole columns that the area touches are
// changed, not just its cells.
void Range::setColumnWidth(double characters)
{
    guard(d->app(), [&] {
        for (int i = 0; i < d->areas.size(); ++i) {
            Reference<css::table::XColumnRowRange> cr(d->area(i), UNO_QUERY_THROW);
            props(cr->getColumns())->setPropertyValue(ou("Width"), Any(sal_Int32(std::lround(characters * kHmmPerCharacter + kHmmPadding))));
        }
    });
}

// The reverse of setColumnWidth, on the stored whole number: 2249 gives about 10.0002, so compare
// results with a tolerance.
double Range::columnWidth() const
{
    return guard(d->app(), [&] {
        Reference<css::table::XColumnRowRange> cr(d->area(0), UNO_QUERY_THROW);
        const sal_Int32 w = props(cr->getColumns())->getPropertyValue(ou("Width")).get<sal_Int32>();
        return (w - kHmmPadding) / kHmmPerCharacter;
    });
}

// A point is 1/72 inch and an inch 2540 hundredths of a millimetre: 15 points become 529.17,
// stored as 529. Like the widths, this applies to whole rows.
void Range::setRowHeight(double points)
{
    guard(d->app(), [&] {
        for (int i = 0; i < d->areas.size(); ++i) {
            Reference<css::table::XColumnRowRange> cr(d->area(i), UNO_QUERY_THROW);
            props(cr->getRows())->setPropertyValue(ou("Height"), Any(sal_Int32(std::lround(points * 2540.0 / 72))));
        }
    });
}

// Because of the rounding when it was set, a height of 15 points reads back as 529 * 72 / 2540,
// about 14.995.
double Range::rowHeight() const
{
    return guard(d->app(), [&] {
        Reference<css::table::XColumnRowRange> cr(d->area(0), UNO_QUERY_THROW);
        return props(cr->getRows())->getPropertyValue(ou("Height")).get<sal_Int32>() * 72 / 2540.0;
    });
}

void Range::setWrapText(bool on) { d->setAll("IsTextWrapped", Any(on)); }
void Range::setShrinkToFit(bool on) { d->setAll("ShrinkToFit", Any(on)); }
// Takes millimetres and sets the left and right margins alike (1.5 becomes 150); padding() relies
// on this and reads the left one alone.
void Range::setPadding(double mm)
{
    const Any hmm(sal_Int32(std::lround(mm * 100)));
    d->setAll("ParaLeftMargin", hmm);
    d->setAll("ParaRightMargin", hmm);
}

double Range::padding() const { return d->first("ParaLeftMargin").get<sal_Int32>() / 100.0; }

// The added indent belongs to distributed alignment, which the program spaces by itself.
void Range::setAddIndent(bool) {}

void Range::setHorizontalAlignment(int xl)
{
    using namespace css::table;
    CellHoriJustify j = CellHoriJustify_STANDARD;
    switch (xl) {
    case Xl::Left: j = CellHoriJustify_LEFT; break;
    case Xl::Center: j = CellHoriJustify_CENTER; break;
    case Xl::Right: j = CellHoriJustify_RIGHT; break;
    // The program has one block alignment for both values.
    case Xl::Justify:
    case Xl::Distributed: j = CellHoriJustify_BLOCK; break;
    // Other values fall back to the standard alignment, where the content decides the side.
    default: break;
    }
    d->setAll("HoriJustify", Any(j));
}

void Range::setVerticalAlignment(int xl)
{
    namespace V = css::table::CellVertJustify2;
    // The vertical constants are plain integers, not an enum as the horizontal ones are, and the
    // Any must hold that type for the property to take it.
    sal_Int32 j = V::STANDARD;
    switch (xl) {
    case Xl::Top: j = V::TOP; break;
    case Xl::Center: j = V::CENTER; break;
    case Xl::Bottom: j = V::BOTTOM; break;
    case Xl::Justify:
    case Xl::Distributed: j = V::BLOCK; break;
    default: break;
    }
    d->setAll("VertJustify", Any(j));
}

void Range::setOrientation(int xl)
{
    if (xl == Xl::Vertical) {
        d->setAll("Orientation", Any(css::table::CellOrientation_STACKED));
        return;
    }
    // A value that is none of the named constants is taken as an angle in degrees.
    int degrees = xl == Xl::Upward ? 90 : xl == Xl::Downward ? -90 : xl == Xl::Horizontal ? 0 : xl;
    // Undoes a stacked orientation from an earlier call, which would otherwise stay in force
    // beside the angle.
    d->setAll("Orientation", Any(css::table::CellOrientation_STANDARD));
    // The angle is brought into 0 to 359 and given in hundredths of a degree: -90 becomes 270 and
    // is set as 27000, 45 as 4500.
    d->setAll("RotateAngle", Any(sal_Int32(((degrees % 360 + 360) % 360) * 100)));
}

// Each area is merged or split by itself; separate areas never become one cell.
void Range::setMergeCells(bool on)
{
    guard(d->app(), [&] {
        for (int i = 0; i < d->areas.size(); ++i)
            Reference<css::util::XMergeable>(d->area(i), UNO_QUERY_THROW)->merge(on);
    });
}

bool Range::mergeCells() const
{
    return guard(d->app(), [&] { return Reference<css::util::XMergeable>(d->area(0), UNO_QUERY_THROW)->getIsMerged() != 0; });
}

void Range::select()
{
    guard(d->app(), [&] {
        Reference<css::view::XSelectionSupplier> sel(d->sheet->book->controller, UNO_QUERY_THROW);
        // The program is given the first area, while the book remembers the whole range. The
        // book's record is changed after the call, so a failed selection leaves the former one in
        // place.
        sel->select(Any(d->area(0)));
        d->sheet->book->selection = d;
    });
}

void Range::deleteCells(int xlShift)
{
    guard(d->app(), [&] {
        // Areas from the bottom right up, so that earlier deletions do not move later ones.
        QList<Area> order = d->areas;
        // With single rows 3 and 8, row 8 goes first; the other way round, it would have moved to
        // 7 and the wrong row would be deleted.
        std::sort(order.begin(), order.end(), [](const Area &a, const Area &b) {
            return a.firstRow != b.firstRow ? a.firstRow > b.firstRow : a.firstColumn > b.firstColumn;
        });
        for (const Area &a : order) {
            Reference<css::table::XColumnRowRange> cr(d->sheet->sheet, UNO_QUERY_THROW);
            // Whole rows or whole columns are removed as such, and the shift direction plays no
            // part. An area with both flags set goes to the last branch.
            if (a.wholeRows && !a.wholeColumns) {
                cr->getRows()->removeByIndex(a.firstRow, a.rows());
            } else if (a.wholeColumns && !a.wholeRows) {
                cr->getColumns()->removeByIndex(a.firstColumn, a.columns());
            } else {
                // Other cells are removed as a block: ShiftToLeft closes the gap from the right,
                // and each other value closes it from below.
                css::table::CellRangeAddress addr;
                addr.Sheet = Reference<css::sheet::XCellRangeAddressable>(d->sheet->sheet, UNO_QUERY_THROW)->getRangeAddress().Sheet;
                addr.StartColumn = a.firstColumn, addr.StartRow = a.firstRow;
                addr.EndColumn = a.lastColumn, addr.EndRow = a.lastRow;
                Reference<css::sheet::XCellRangeMovement>(d->sheet->sheet, UNO_QUERY_THROW)
                    ->removeRange(addr, xlShift == Xl::ShiftToLeft ? css::sheet::CellDeleteMode_LEFT : css::sheet::CellDeleteMode_UP);
                // The sheet object's own extent is wrong after removeRange: fetch it again.
                Reference<css::container::XIndexAccess> sheets(d->sheet->book->doc->getSheets(), UNO_QUERY_THROW);
                // The areas of this range are not adjusted, so afterwards they name the cells that
                // moved into the gap.
                d->sheet->sheet.set(sheets->getByIndex(addr.Sheet), UNO_QUERY_THROW);
            }
        }
    });
}

const QList<Area> &Range::areas() const { return d->areas; }

// Needs no call into the program, so it also works once the book is closed. Areas are joined by a
// comma without a space, in the order they were given.
QString Range::address() const
{
    QStringList parts;
    for (const Area &a : d->areas)
        parts << areaText(a);
    return parts.join(u',');
}

} // namespace Calc
