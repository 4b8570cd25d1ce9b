// The formatting members of a range: font, fill and border lines.
#include "excel/calc/palette.h"
#include "excel/calc/unoimpl.h"
#include <algorithm>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>

namespace Calc {
using namespace Uno;

// ---- Font ----

void Font::setName(const QString &name)
{
    // Japanese characters take their font from the separate Asian property, so both are written;
    // with the first alone, Japanese text would keep its old font.
    m_range->impl()->setAll({"CharFontName", "CharFontNameAsian"}, Any(ou(name)));
}

// Replaces the whole style instead of adding to it: a word that is not found switches its
// attribute off. "太字 斜体" gives bold and italic, while "標準" or "Regular" matches neither word and
// leaves upright text of normal weight.
void Font::setFontStyle(const QString &style)
{
    const bool bold = style.contains(QStringLiteral("太字")) || style.contains(QStringLiteral("Bold"), Qt::CaseInsensitive);
    const bool italic = style.contains(QStringLiteral("斜体")) || style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive);
    setBold(bold);
    const auto slant = italic ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE;
    m_range->impl()->setAll({"CharPosture", "CharPostureAsian"}, Any(slant));
}

void Font::setSize(double points)
{
    // An Any keeps the exact type it is given, and size() reads this property back as float, hence
    // the cast.
    m_range->impl()->setAll({"CharHeight", "CharHeightAsian"}, Any(float(points)));
}

void Font::setBold(bool on)
{
    const float w = on ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL;
    m_range->impl()->setAll({"CharWeight", "CharWeightAsian"}, Any(w));
}

void Font::setColorIndex(int index) { m_range->impl()->setAll("CharColor", Any(sal_Int32(paletteRgb(index)))); }

std::int32_t Font::color() const { return m_range->impl()->first("CharColor").get<sal_Int32>(); }

int Font::colorIndex() const
{
    // -1 marks the automatic colour and is no RGB value, so it is answered before the palette
    // lookup.
    const std::int32_t c = color();
    return c == -1 ? kColorIndexAutomatic : paletteIndex(c);
}

// Weights heavier than BOLD count as bold too. Only the Western property is read, as in size() and
// name(), which is enough while the setters write both.
bool Font::bold() const { return m_range->impl()->first("CharWeight").get<float>() >= css::awt::FontWeight::BOLD; }
double Font::size() const { return m_range->impl()->first("CharHeight").get<float>(); }
QString Font::name() const { return qs(m_range->impl()->first("CharFontName").get<OUString>()); }

// ---- Interior ----

void Interior::setColorIndex(int index)
{
    // -1 stands for no fill. The transparency flag is written along with the colour, so giving a
    // colour also switches off a transparency set earlier.
    const std::int32_t rgb = paletteRgb(index);
    m_range->impl()->setAll("CellBackColor", Any(sal_Int32(rgb)));
    m_range->impl()->setAll("IsCellBackgroundTransparent", Any(rgb == -1));
}

void Interior::setPattern(int pattern)
{
    // Fills are always solid here; "no pattern" removes the fill.
    if (pattern == Xl::PatternNone)
        setColorIndex(kColorIndexNone);
}

int Interior::colorIndex() const
{
    const std::int32_t c = m_range->impl()->first("CellBackColor").get<sal_Int32>();
    return c == -1 ? kColorIndexNone : paletteIndex(c);
}

// ---- Border ----

namespace {

// Line widths in 1/100 mm that survive a save as a spreadsheet file as the named weight.
sal_uInt32 widthOf(int weight)
{
    // Thin shares the default with every unlisted weight, so an unknown value gives a 0.26 mm line
    // and no error.
    switch (weight) {
    case Xl::Hairline: return 9;
    case Xl::Medium: return 79;
    case Xl::Thick: return 106;
    default: return 26;
    }
}

// Inverse of widthOf, by bands instead of exact values, so a width that comes back slightly
// changed still finds its weight. 9, 26, 79 and 106 return as Hairline, Thin, Medium and Thick;
// the limits lie at 20, 60 and 100, with 60 still Thin and 100 already Thick.
int weightOf(sal_uInt32 width)
{
    if (width == 0)
        return 0;
    if (width < 20)
        return Xl::Hairline;
    if (width <= 60)
        return Xl::Thin;
    if (width < 100)
        return Xl::Medium;
    return Xl::Thick;
}

// Reads the line that the Border setters change and write back. Diagonals are cell properties of
// their own; the other six lines come out of the table border of the first area, so further areas
// have no say in the result.
css::table::BorderLine2 currentLine(const Range::Impl &r, int index)
{
    if (index == Xl::DiagonalDown)
        return r.first("DiagonalTLBR2").get<css::table::BorderLine2>();
    if (index == Xl::DiagonalUp)
        return r.first("DiagonalBLTR2").get<css::table::BorderLine2>();
    const auto tb = guard(r.app(), [&] { return props(r.area(0))->getPropertyValue(ou("TableBorder2")).get<css::table::TableBorder2>(); });
    switch (index) {
    case Xl::EdgeLeft: return tb.LeftLine;
    case Xl::EdgeTop: return tb.TopLine;
    case Xl::EdgeBottom: return tb.BottomLine;
    case Xl::EdgeRight: return tb.RightLine;
    case Xl::InsideVertical: return tb.VerticalLine;
    default: return tb.HorizontalLine;
    }
}

// One edge or inside line of a table border, marked as the one to set.
void putLine(css::table::TableBorder2 &tb, int index, const css::table::BorderLine2 &line)
{
    // The program takes over only the lines whose valid flag is set; without the flag an assigned
    // line would be ignored.
    switch (index) {
    case Xl::EdgeLeft: tb.LeftLine = line, tb.IsLeftLineValid = true; break;
    case Xl::EdgeTop: tb.TopLine = line, tb.IsTopLineValid = true; break;
    case Xl::EdgeBottom: tb.BottomLine = line, tb.IsBottomLineValid = true; break;
    case Xl::EdgeRight: tb.RightLine = line, tb.IsRightLineValid = true; break;
    case Xl::InsideVertical: tb.VerticalLine = line, tb.IsVerticalLineValid = true; break;
    case Xl::InsideHorizontal: tb.HorizontalLine = line, tb.IsHorizontalLineValid = true; break;
    default: throw Error(ErrCall, QStringLiteral("罫線の位置 %1 は使えません。").arg(index));
    }
}

void applyLine(const Range::Impl &r, int index, const css::table::BorderLine2 &line)
{
    if (index == Xl::DiagonalDown || index == Xl::DiagonalUp) {
        r.setAll(index == Xl::DiagonalDown ? "DiagonalTLBR2" : "DiagonalBLTR2", Any(line));
        return;
    }
    // Starts from an empty border with every flag off, so the other lines of the range stay as
    // they are.
    css::table::TableBorder2 tb;
    putLine(tb, index, line);
    r.setAll("TableBorder2", Any(tb));
}

// The spreadsheet program keeps a line between two cells on both of them; a removed edge is
// gone only when the neighbour's facing line goes too, as one shared line would.
void clearFacingLines(const Range::Impl &r, int index)
{
    // Inside lines and diagonals have no neighbour outside the range that could hold a facing
    // copy.
    if (index != Xl::EdgeLeft && index != Xl::EdgeRight && index != Xl::EdgeTop && index != Xl::EdgeBottom)
        return;
    QList<Area> strips;
    for (const Area &a : r.areas) {
        // Narrows a copy of the area to the single column or row just outside the edge. For
        // columns 1 to 3 and rows 2 to 5, EdgeLeft gives column 0 with rows 2 to 5.
        Area s = a;
        if (index == Xl::EdgeLeft)
            s.firstColumn = s.lastColumn = a.firstColumn - 1;
        else if (index == Xl::EdgeRight)
            s.firstColumn = s.lastColumn = a.lastColumn + 1;
        else if (index == Xl::EdgeTop)
            s.firstRow = s.lastRow = a.firstRow - 1;
        else
            s.firstRow = s.lastRow = a.lastRow + 1;
        // An area at the sheet's first column or row yields -1 here and has no neighbour on that
        // side. Whole rows and columns are left out for every edge.
        if (s.firstColumn >= 0 && s.firstRow >= 0 && !a.wholeRows && !a.wholeColumns)
            strips << s;
    }
    if (strips.isEmpty())
        return;
    // The neighbour holds the shared line on its opposite side: what is the left edge here is the
    // right edge of the strip.
    const int facing = index == Xl::EdgeLeft ? Xl::EdgeRight : index == Xl::EdgeRight ? Xl::EdgeLeft
                     : index == Xl::EdgeTop  ? Xl::EdgeBottom : Xl::EdgeTop;
    applyLine(*makeRange(r.sheet, strips), facing, css::table::BorderLine2());
}

sal_Int16 unoLineStyle(int style)
{
    namespace S = css::table::BorderLineStyle;
    // Any style other than these three, Continuous included, becomes a solid line.
    return style == Xl::Dash ? S::DASHED : style == Xl::Dot ? S::DOTTED : style == Xl::Double ? S::DOUBLE : S::SOLID;
}

} // namespace

void Border::setLineStyle(int style)
{
    // Starts from the existing line so that a change of style keeps its colour and width.
    css::table::BorderLine2 line = currentLine(*m_range->impl(), m_index);
    if (style == Xl::LineStyleNone) {
        line = css::table::BorderLine2();
    } else {
        line.LineStyle = unoLineStyle(style);
        // Width 0 means no line, so a style set on a bare edge would show nothing; it gets the
        // Thin width, 26.
        if (line.LineWidth == 0)
            line.LineWidth = widthOf(Xl::Thin);
    }
    applyLine(*m_range->impl(), m_index, line);
    if (style == Xl::LineStyleNone)
        clearFacingLines(*m_range->impl(), m_index);
}

void Border::setWeight(int weight)
{
    css::table::BorderLine2 line = currentLine(*m_range->impl(), m_index);
    line.LineWidth = widthOf(weight);
    applyLine(*m_range->impl(), m_index, line);
}

void Border::setColorIndex(int index)
{
    css::table::BorderLine2 line = currentLine(*m_range->impl(), m_index);
    const std::int32_t rgb = paletteRgb(index);
    // A border line has no automatic colour here: -1 becomes 0, which is black.
    line.Color = rgb == -1 ? 0 : rgb;
    applyLine(*m_range->impl(), m_index, line);
}

int Border::lineStyle() const
{
    // Only the width decides, so dashed, dotted and double lines are also reported as Continuous.
    return currentLine(*m_range->impl(), m_index).LineWidth == 0 ? Xl::LineStyleNone : Xl::Continuous;
}

int Border::weight() const { return weightOf(currentLine(*m_range->impl(), m_index).LineWidth); }

// ---- Several lines at once ----

void Range::setBorders(std::initializer_list<int> indexes, int style, int weight, int colorIndex) const
{
    const bool none = style == Xl::LineStyleNone;
    if (!none && style == Xl::Double) {
        // A double line keeps the widths of the line it replaces: step by step.
        for (int index : indexes) {
            borders(index).setLineStyle(style);
            borders(index).setWeight(weight);
            borders(index).setColorIndex(colorIndex);
        }
        return;
    }
    // A solid, dashed or dotted line of a given width is all the program keeps of it; what it
    // held before does not count.
    css::table::BorderLine2 line;
    if (!none) {
        line.LineStyle = unoLineStyle(style);
        line.LineWidth = widthOf(weight);
        const std::int32_t rgb = paletteRgb(colorIndex);
        line.Color = rgb == -1 ? 0 : rgb;
    }
    // Collects all edge and inside lines, so they go out as one property however many indexes are
    // given. An index that putLine rejects throws before anything has been written.
    css::table::TableBorder2 tb;
    bool edges = false;
    QList<std::pair<OUString, Any>> values; // sorted by name, as the call takes them
    for (int index : indexes) {
        if (index == Xl::DiagonalUp || index == Xl::DiagonalDown) {
            values.append({ou(index == Xl::DiagonalDown ? "DiagonalTLBR2" : "DiagonalBLTR2"), Any(line)});
            continue;
        }
        putLine(tb, index, line);
        edges = true;
    }
    if (edges)
        values.append({ou("TableBorder2"), Any(tb)});
    // setPropertyValues requires the names in ascending order. For EdgeLeft, EdgeTop and
    // DiagonalUp the list is DiagonalBLTR2, then TableBorder2.
    std::sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // A diagonal listed twice would put its name in twice. Sorting has made such entries
    // neighbours, and as both hold the same line it does not matter which one goes.
    values.erase(std::unique(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                 values.end());
    Sequence<OUString> names(sal_Int32(values.size()));
    Sequence<Any> anys(sal_Int32(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        names.getArray()[i] = values[i].first;
        anys.getArray()[i] = values[i].second;
    }
    guard(d->app(), [&] {
        for (const auto &p : d->propertySets())
            Reference<css::beans::XMultiPropertySet>(p, UNO_QUERY_THROW)->setPropertyValues(names, anys);
    });
    // Runs after the range's own lines are removed, with a separate write for each outer edge.
    if (none)
        for (int index : indexes)
            clearFacingLines(*d, index);
}

} // namespace Calc
