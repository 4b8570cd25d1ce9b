/*
 * Collects a report's writes in separate lists by kind and touches no sheet until write() replays
 * them on the active one. The order of the collecting calls therefore matters only within a kind,
 * and removals come last whenever they were asked for. write() leaves the lists as they are, so a
 * second call would repeat everything, removals included.
 */
#include "excel/reportwriter.h"
#include "excel/calc/address.h"
#include "excel/calc/application.h"
#include <algorithm>

void ReportWriter::format(const QString &address, const QString &code) { m_formats.append({address, code}); }

void ReportWriter::value(const QString &address, const QVariant &value)
{
    VariantTable one(1, 1);
    one(0, 0) = value;
    m_values.append({address, one});
}

void ReportWriter::block(const QString &address, const VariantTable &values) { m_values.append({address, values}); }

void ReportWriter::colour(const QString &address, int paletteIndex)
{
    if (paletteIndex != 0)
        m_colours[paletteIndex] << address;
}

void ReportWriter::picture(const QString &cell, const QString &path, double widthMm, double heightMm)
{
    m_pictures.append({cell, path, widthMm, heightMm});
}

// The bounds are put in order here because write() sorts by the first row and builds "first:last"
// from the pair.
void ReportWriter::removeRows(int first, int last) { m_rows.append({std::min(first, last), std::max(first, last)}); }

void ReportWriter::removeColumns(const QString &columns) { m_columns << columns; }

void ReportWriter::write(Calc::Application &app) const
{
    for (const auto &[address, code] : m_formats)
        app.range(address).setNumberFormatLocal(code);
    for (const Item &item : m_values)
        app.range(item.address).setValue(item.values);
    // The addresses of one colour go out as one joined range such as "B3,B7". The map runs by
    // ascending index, so a cell given two colours ends with the higher one.
    for (auto it = m_colours.cbegin(); it != m_colours.cend(); ++it)
        app.range(it->join(u',')).font().setColorIndex(it.key());
    for (const Picture &p : m_pictures) {
        // Parsed areas count from 0 and insertPicture from 1: "B3" is passed as row 3, column 2.
        const Calc::Area at = Calc::parseAddress(p.cell).value(0);
        app.activeSheet().insertPicture(p.path, at.firstRow + 1, at.firstColumn + 1, p.widthMm, p.heightMm);
    }
    // From the bottom (the right) up: a removal moves only what lies below (right of) it.
    QList<std::pair<int, int>> rows = m_rows;
    // Taking 10:12 before 39:41 would make the second removal hit the template's rows 42 to 44.
    // Spans must not overlap, since the order cannot correct for rows counted twice.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[first, last] : rows)
        app.activeSheet().rows(QStringLiteral("%1:%2").arg(first).arg(last)).deleteCells(Calc::Xl::ShiftUp);
    // Columns are parsed so that they sort by position; as text, "AG" would come before "B".
    QList<Calc::Area> columns;
    for (const QString &c : m_columns)
        columns << Calc::parseAddress(c);
    std::sort(columns.begin(), columns.end(), [](const Calc::Area &a, const Calc::Area &b) { return a.firstColumn > b.firstColumn; });
    for (const Calc::Area &c : columns)
        app.activeSheet()
            .columns(Calc::columnName(c.firstColumn) + u':' + Calc::columnName(c.lastColumn))
            .deleteCells(Calc::Xl::ShiftToLeft);
}
