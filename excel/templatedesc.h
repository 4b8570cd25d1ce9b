#pragma once
#include "excel/calc/address.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Calc {
class Sheet;
}

// A report template written as text, one statement a line ("#" starts a comment):
//
//   sheet TEMPLATE(0)                  the sheet's name (the template's only sheet)
//   page portrait|landscape A4|A3|B4|B5 [fit W H]   paper; fit on W pages wide, H tall (0: any)
//   margins L R T B                    page margins in mm
//   font NAME SIZE                     font of all cells
//   width COLUMNS CHARS                column width ("A", "B:G") in characters
//   height ROWS POINTS                 row height ("1", "11:41")
//   text CELL VALUE                    a fixed text; "…" keeps blanks at the ends
//   merge RANGE [rows]                 merge the range, or each of its rows
//   bold RANGE | size RANGE POINTS | color RANGE INDEX | wrap RANGE
//   align RANGE left|center|right|general [top|middle|bottom]
//   format RANGE CODE                  number format as written in the Japanese locale
//   box RANGE thin|medium              frame
//   grid RANGE thin|medium             inner lines
//   edge RANGE left|top|bottom|right thin|medium
//   fill RANGE INDEX                   background palette index
//
// Statements apply in order; a later one overrides an earlier one on the same cells.
struct TemplateStatement
{
    int line = 0;
    QString verb;
    QString target;     // cell, range, columns or rows
    QStringList args;   // the words after the target (text: the value as its only word)
};

struct TemplateDescription
{
    QString sheetName;
    QList<TemplateStatement> statements;

    // The fixed texts by cell ("B3" → "事業所"), for checks against a report's cell map.
    QMap<QString, QString> texts() const;
    // The cells that the statements touch in any way, as areas.
    QList<Calc::Area> touchedAreas() const;
};

// Reads a description. On a fault returns false and sets error to "line N: …".
bool parseTemplate(const QString &text, TemplateDescription &out, QString &error);

// Lays the description out on a sheet (named, formatted, filled). Throws Calc::Error.
void applyTemplate(const TemplateDescription &desc, Calc::Sheet &sheet);
