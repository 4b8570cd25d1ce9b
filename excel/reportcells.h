#pragma once
#include "excel/calc/block.h"
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Small helpers of the list reports' cell maps.
namespace ReportCells {

// "A9:N38" from the columns and rows of a block whose last row is computed.
inline QString rangeText(const QString &from, int row1, const QString &to, int row2)
{
    return from + QString::number(row1) + u':' + to + QString::number(row2);
}

// The screens' texts as report tables: one row per list line, or one value per row.
inline VariantTable tableOf(const QList<QStringList> &rows)
{
    int columns = 0;
    for (const QStringList &r : rows)
        columns = std::max(columns, int(r.size()));
    VariantTable t(int(rows.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t(r, c) = rows[r][c];
    return t;
}
inline VariantTable columnOf(const QStringList &values)
{
    return tableOf([&] {
        QList<QStringList> rows;
        for (const QString &v : values)
            rows.append({v});
        return rows;
    }());
}

} // namespace ReportCells
