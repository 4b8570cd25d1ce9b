#pragma once
#include "excel/calc/block.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Calc {
class Application;
}

// One report's writes into the active sheet, as its cell map gives them: literal addresses of
// the template ("A1", "B11:G41", "39:41", "AG:AI") and the arrays that go there. A report
// method fills a map and writes it; the writer keeps the habits every report shares:
//   1. number formats first, so that a text cell keeps "001" and a time cell its hours;
//   2. each value or array in one call to its range (a larger array writes its top-left part);
//   3. font colours gathered per palette index, one call each (index 0 leaves the template's);
//   4. pictures, each anchored at its cell;
//   5. rows and then columns removed, from the bottom and the right up, so that every address
//      of the map means the template's cell; the sheet is fetched again after each removal (the
//      program's sheet object may be off by the removed cells afterwards).
// A failing call throws Calc::Error, as the report methods' own calls do.
class ReportWriter
{
public:
    void format(const QString &address, const QString &code);
    void value(const QString &address, const QVariant &value);
    void block(const QString &address, const VariantTable &values);
    void colour(const QString &address, int paletteIndex);
    void picture(const QString &cell, const QString &path, double widthMm = 0, double heightMm = 0);
    // Whole rows (first to last, from 1) or whole columns ("AG:AI").
    void removeRows(int first, int last);
    void removeColumns(const QString &columns);

    void write(Calc::Application &app) const;

private:
    struct Item
    {
        QString address;
        VariantTable values; // a single value is a 1 × 1 array
    };
    struct Picture
    {
        QString cell, path;
        double widthMm = 0, heightMm = 0;
    };
    QList<std::pair<QString, QString>> m_formats; // address, code
    QList<Item> m_values;
    QMap<int, QStringList> m_colours;
    QList<Picture> m_pictures;
    QList<std::pair<int, int>> m_rows;
    QStringList m_columns;
};
