#pragma once
#include "excel/calc/address.h"
#include "excel/calc/block.h"
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace Calc {

// The spreadsheet constants reports use, by value.
namespace Xl {
enum BordersIndex { DiagonalDown = 5, DiagonalUp = 6, EdgeLeft = 7, EdgeTop = 8, EdgeBottom = 9, EdgeRight = 10,
                    InsideVertical = 11, InsideHorizontal = 12 };
enum LineStyle { Continuous = 1, Dash = -4115, Dot = -4118, Double = -4119, LineStyleNone = -4142 };
enum BorderWeight { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };
enum Alignment { General = 1, Left = -4131, Center = -4108, Right = -4152, Top = -4160, Bottom = -4107,
                 Justify = -4130, Distributed = -4117 };
enum Orientation { Horizontal = -4128, Vertical = -4166, Upward = -4171, Downward = -4170 };
enum DeleteShift { ShiftUp = -4162, ShiftToLeft = -4159 };
enum Pattern { PatternSolid = 1, PatternNone = -4142 };
} // namespace Xl

class Range;

// The font of a range.
class Font
{
public:
    void setName(const QString &name);
    // "標準", "太字", "斜体", "太字 斜体" (or Regular, Bold, Italic, "Bold Italic").
    void setFontStyle(const QString &style);
    void setSize(double points);
    void setBold(bool on);
    // A palette index (Calc::paletteRgb) or Xl automatic.
    void setColorIndex(int index);
    std::int32_t color() const;   // 0xRRGGBB of the first cell, -1 automatic
    int colorIndex() const;        // its palette index, -4105 automatic, 0 no palette colour
    bool bold() const;
    double size() const;
    QString name() const;

private:
    friend class Range;
    explicit Font(const Range *r) : m_range(r) {}
    const Range *m_range;
};

// The fill of a range.
class Interior
{
public:
    void setColorIndex(int index); // a palette index; Xl none for no fill
    void setPattern(int pattern);  // solid, or none
    int colorIndex() const;

private:
    friend class Range;
    explicit Interior(const Range *r) : m_range(r) {}
    const Range *m_range;
};

// One of the border lines of a range (Xl::BordersIndex).
class Border
{
public:
    void setLineStyle(int style);
    void setWeight(int weight);
    void setColorIndex(int index);
    int lineStyle() const; // Continuous or LineStyleNone (for the first cell's edge)
    int weight() const;    // Hairline, Thin, Medium or Thick; 0 without a line

private:
    friend class Range;
    Border(const Range *r, int index) : m_range(r), m_index(index) {}
    const Range *m_range;
    int m_index;
};

// Cells of one sheet: one or more rectangular areas.
class Range
{
public:
    Range() = default;

    // Writes a block into the range in one call: row r, column c of the block into the range's
    // row r, column c. Values beyond the range are dropped; cells beyond the block are emptied.
    // Numbers and dates are stored as numbers. A text is stored as text in a cell of the
    // general or the text format; only in a cell formatted for a figure (a number, time or
    // date format) is it taken as typed input (an hours text "7:45" becomes its time). A
    // KeptText is stored as the text it holds whatever the cell's format.
    void setValue(const VariantTable &block);
    // One value into every cell.
    void setValue(const QVariant &value);
    // The values as stored (numbers as double, texts as QString, empty cells invalid).
    VariantTable values() const;
    QVariant value() const { return values().at(0, 0); }
    // The first cell's text as displayed (its number format applied).
    QString text() const;

    // Number format code as written in the Japanese locale ("#,##0.0", "@", "G/標準").
    void setNumberFormatLocal(const QString &code);
    QString numberFormatLocal() const;

    void setColumnWidth(double characters);
    void setRowHeight(double points);
    double columnWidth() const;
    double rowHeight() const;
    void setWrapText(bool on);
    void setHorizontalAlignment(int xl);
    void setVerticalAlignment(int xl);
    void setOrientation(int xlOrDegrees);
    void setAddIndent(bool on);
    void setShrinkToFit(bool on);
    // Room between the text and the cell's left and right edges.
    void setPadding(double mm);
    double padding() const;
    void setMergeCells(bool on);
    bool mergeCells() const;

    Font font() const { return Font(this); }
    Interior interior() const { return Interior(this); }
    Border borders(int index) const { return Border(this, index); }
    // Several border lines at once: each as borders(i).setLineStyle(style), then setWeight(weight)
    // and setColorIndex(colorIndex) would leave it (with no line, weight and colour are not
    // used and the neighbours' facing lines go too), in one call into the program instead of
    // two for each step. Over thousands of rows each call costs tens of milliseconds.
    void setBorders(std::initializer_list<int> indexes, int style, int weight, int colorIndex) const;

    // Selects the range in its workbook's window (it becomes the selection).
    void select();
    // Deletes the cells. Whole rows ("39:41") and whole columns ("AG:AI") are removed from the
    // sheet; other areas shift the cells below up or the cells to the right left.
    void deleteCells(int xlShift = Xl::ShiftUp);
    // Cut and paste: the first area's cells (values and formats) move with their top-left
    // corner to the cell, over what stood there; the cells they leave are empty.
    void moveTo(const QString &cell);
    // Cut and insert: the first area's cells move to the cell, the cells from there up to the
    // block's old place shifting right to make room (the block's old columns close up).
    void insertAt(const QString &cell);

    const QList<Area> &areas() const;
    QString address() const;

    struct Impl;
    explicit Range(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}
    const std::shared_ptr<Impl> &impl() const { return d; }

private:
    std::shared_ptr<Impl> d;
};

// A text that reads as a formula ("=1+1"): a block write stores it as text, in the text format.
bool isFormulaText(const QVariant &v);

} // namespace Calc
