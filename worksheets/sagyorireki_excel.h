#pragma once
#include "excel/calc/block.h"
#include <QString>
#include <QStringList>

// The work-sheet history's workbook (template テンプレート/作業表履歴.xls), shown (true) or printed
// (false); its screen calls it from its output procedure MsubOutputExcelSagyoRireki with the
// hourglass on. sheetName: the first and the last month key joined by "-" ("2010 4-2010 9");
// title: start year, "年", start month, "月度～", end year, "年", end month, "月度　作業表履歴";
// shozoku: the four unit and employee combo texts; hyoji: the display order's caption;
// sortUpDown: "昇順" or "降順".
// With r job rows and m months: sagyoName (r + 3) × 5 (line number, job, "", "", process; then
// the three summary captions in column 1), sagyoTime (r + 1) × m (row 0 the month headings),
// mthTotal 3 × m, sagyoTotal (r + 4) rows of which only column 0 is written (row 0 "合計時間").
void outputExcelSagyoRireki(bool LblnOutputHouhou, const QString &sheetName, const QString &title,
                            const QStringList &shozoku, const QString &hyoji, const QString &sortUpDown,
                            const VariantTable &sagyoName, const VariantTable &sagyoTime, const VariantTable &mthTotal,
                            const VariantTable &sagyoTotal);
