/*
 * Hands the finished history tables to CExcel, which opens the template and names the sheet before
 * filling it.
 */
#include "worksheets/sagyorireki_excel.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"

void outputExcelSagyoRireki(bool LblnOutputHouhou, const QString &sheetName, const QString &title,
                            const QStringList &shozoku, const QString &hyoji, const QString &sortUpDown,
                            const VariantTable &sagyoName, const VariantTable &sagyoTime, const VariantTable &mthTotal,
                            const VariantTable &sagyoTotal)
{
    VariantTable units(4, 1);
    // value() gives an empty text for a missing entry, so a shorter list still fills all four
    // cells.
    for (int i = 0; i < 4; ++i)
        units(i, 0) = shozoku.value(i);
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::SagyoRireki::kFile, LblnOutputHouhou, sheetName);
    excel.MsubMakeSagyoRireki(LblnOutputHouhou, title, units, hyoji, sortUpDown, sagyoName, sagyoTime, mthTotal,
                              sagyoTotal);
}
