/*
 * Turns the review screens' lists into Excel workbooks, one function per report. Each function
 * reshapes its rows, captions and totals into VariantTable blocks, opens the report's template
 * through a local CExcel with MsubSetupExcelObject, and then hands the blocks to that report's
 * MsubMake method. The setup call has to come first because it names the template and the sheet
 * that are then filled. The same output flag goes to both calls, and no state is kept between
 * reports.
 */
#include "review/review_output.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"
#include "review/kinmulist_report.h"
#include "review/kinmurireki.h"
#include "review/yuukyulist.h"

namespace {

// Rows of values or texts into a block of the given width.
template <typename Row>
VariantTable rowsTable(const QList<Row> &rows, int columns)
{
    // The block is always the given width: cells beyond it are dropped, and a shorter row leaves
    // its remaining cells as the table created them. No rows give a table of zero rows.
    VariantTable t(int(rows.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns && c < rows[r].size(); ++c)
            t(r, c) = rows[r][c];
    return t;
}

VariantTable textColumn(const QStringList &texts, int rows)
{
    // The height is fixed by the caller, not by the list, so a short list still yields a full
    // block and surplus texts are cut off.
    VariantTable t(rows, 1);
    for (int r = 0; r < rows && r < texts.size(); ++r)
        t(r, 0) = texts[r];
    return t;
}

// The period caption: the title without the report's name after the ideographic space.
QString sheetName(const QString &title) { return title.section(u'　', 0, 0); }

} // namespace

void outputExcelKinmuList(bool LblnOutputHouhou, const KinmuListReport &r)
{
    using namespace CellMap::KinmuList;
    // The totals form a single row as wide as the report's own list, independent of kColumns,
    // which bounds only the detail rows.
    VariantTable total(1, int(r.LvntTotal.size()));
    for (int c = 0; c < r.LvntTotal.size(); ++c)
        total(0, c) = r.LvntTotal[c];
    CExcel excel;
    excel.MsubSetupExcelObject(kFile, LblnOutputHouhou, r.LstrNenegetudo);
    excel.MsubMakeKinmuList(LblnOutputHouhou, r.LstrTitle, textColumn(r.LvntShozoku, 3), r.LstrSort, r.LstrSortUpDown,
                            rowsTable(r.LvntKinmu, kColumns), total);
}

void outputExcelKinmuRireki(bool LblnOutputHouhou, const KinmuRireki::Source &s)
{
    // The first row sets the width for all: with 12 values there, a later row of 13 loses its last
    // one. Without rows the width is 0, which also avoids calling first() on an empty list.
    const int months = s.kinmu.isEmpty() ? 0 : int(s.kinmu.first().size());
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::KinmuRireki::kFile, LblnOutputHouhou, sheetName(s.title));
    excel.MsubMakeKinmuRireki(LblnOutputHouhou, s.title, textColumn(s.shozoku, 4), rowsTable(s.kinmu, months),
                              textColumn(s.total, KinmuRireki::kItems + 1));
}

void outputExcelYuukyuList(bool LblnOutputHouhou, const YuukyuList::Source &s)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::YuukyuList::kFile, LblnOutputHouhou, sheetName(s.title));
    // value() yields an empty text for a missing count, so fewer than three counts do not index
    // past the list.
    excel.MsubMakeYuukyuList(LblnOutputHouhou, s.title, textColumn(s.shozoku, 4), s.counts.value(0), s.counts.value(1),
                             s.counts.value(2), s.ticked[0], s.ticked[1], s.ticked[2],
                             rowsTable(s.rows, CellMap::YuukyuList::kColumns));
}

void outputExcelYuukyuShutoku(bool LblnOutputHouhou, const QString &sheet, const QString &title,
                              const QStringList &shozoku, const QList<QStringList> &table)
{
    // The balance block stays 2 by 5 even when the table passed in is smaller.
    VariantTable balance(2, 5);
    for (int r = 0; r < 2 && r < table.size(); ++r)
        for (int c = 0; c < 5 && c < table[r].size(); ++c)
            balance(r, c) = table[r][c];
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::YuukyuShutoku::kFile, LblnOutputHouhou, sheet);
    excel.MsubMakeYuukyuShutoku(LblnOutputHouhou, title, textColumn(shozoku, 4), balance);
}

void outputExcelKyushutu(bool LblnOutputHouhou, const QString &title, const QStringList &shozoku,
                         const QString &kyushutu, const QString &kinmuTotal, const QString &mishokaTotal,
                         const QString &taisho, const QList<QStringList> &rows)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::Kyushutu::kFile, LblnOutputHouhou, sheetName(title));
    // The rows arrive with their empty second column already in place, so kLastColumn has to count
    // that column too.
    excel.MsubMakeKyushutuList(LblnOutputHouhou, title, textColumn(shozoku, 4), kyushutu, kinmuTotal, mishokaTotal,
                               taisho, rowsTable(rows, CellMap::Kyushutu::kLastColumn));
}

void outputExcelFurishutu(bool LblnOutputHouhou, const QString &title, const QStringList &shozoku,
                          const QString &furishutu, const QString &taisho, const QList<QStringList> &rows)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::Furishutu::kFile, LblnOutputHouhou, sheetName(title));
    excel.MsubMakeFurishutuList(LblnOutputHouhou, title, textColumn(shozoku, 4), furishutu, taisho,
                                rowsTable(rows, CellMap::Furishutu::kLastColumn));
}
