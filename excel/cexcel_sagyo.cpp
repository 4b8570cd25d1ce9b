// The work sheet of a month and the work-sheet history.
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include "excel/reportwriter.h"
#include <QLocale>

namespace {

QString cellName(int row, int column) { return Calc::areaText(Calc::cellArea(row, column)); }


} // namespace

// Texts, tables, colours and deletions are gathered in the map first and reach the application
// together in map.write. endReport has to come after that, or it would work on an unfilled sheet.
void CExcel::MsubMakeSagyoFile(bool LblnOutputHouhou, const QString &LstrNenegetudo, int LintSagyoNum,
                               const VariantTable &LvntShozoku, const VariantTable &LvntSagyoName,
                               const VariantTable &LvntSagyoTime, const VariantTable &LvntSagyoTotal,
                               const QList<qint32> &LlngYoubi, const QList<qint32> &LlngJiyuu)
{
    using namespace CellMap::Sagyo;
    runGuarded(QStringLiteral("CExcel.MsubMakeSagyoFile"), [&] {
        ReportWriter map;
        map.format(kTimeCells, ReportLogic::sessionTimeFormat());
        map.value(kTitle, QString(LstrNenegetudo + kTitleSuffix));
        map.block(kShozoku, LvntShozoku);
        map.block(kSagyoName, keptTextColumns(LvntSagyoName, {0, 1, 2, 3})); // jobs and processes
        map.block(kSagyoTime, LvntSagyoTime);
        map.block(kSagyoTotal, LvntSagyoTotal);
        int days = 0;
        // Counts the leading headings in row 0 of the time table and colours those days on the
        // way. The first blank heading ends the count, even if more follow. With 30 headings and a
        // blank at index 30, indexes 0 to 29 are coloured and days ends as 30.
        for (; days < kSlots; ++days) {
            if (LvntSagyoTime.at(0, days).toString().trimmed().isEmpty())
                break;
            const int k = kFirstDayColumn + days;
            // A colour list shorter than the month yields -1 here instead of an access past its
            // end.
            map.colour(cellName(kDateRow, k), ReportLogic::excelColorIndex(LlngYoubi.value(days, -1), false));
            map.colour(cellName(kJiyuuRow, k), ReportLogic::excelColorIndex(LlngJiyuu.value(days, -1)));
        }
        // days now holds the number of used day columns, from which the surplus ones are worked
        // out; an empty optional means that no column goes. The rows follow the same pattern with
        // the number of jobs.
        if (const auto columns = ReportLogic::sagyoColumnsToDelete(days))
            map.removeColumns(*columns);
        if (const auto rows = ReportLogic::sagyoRowsToDelete(LintSagyoNum))
            map.removeRows(rows->first, rows->last);
        map.write(*m_app);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeSagyoRireki(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                 const QString &LstrHyoji, const QString &LstrSortUpDown,
                                 const VariantTable &LvntSagyoName, const VariantTable &LvntSagyoTime,
                                 const VariantTable &LvntMthTotal, const VariantTable &LvntSagyoTotal)
{
    using namespace CellMap::SagyoRireki;
    using namespace Calc::Xl;
    runGuarded(QStringLiteral("CExcel.MsubMakeSagyoRireki"), [&] {
        Calc::Application &app = *m_app;
        // The row numbers below follow from r and s = r + 2. With 3 job rows s is 5: the jobs end
        // in row 9 + r = 7 + s = 12, and the three summary rows are 13 to 15, written as 10 + r to
        // 12 + r or as 8 + s to 10 + s.
        const int r = LvntSagyoTime.rowUBound();    // job rows: row 0 holds the month headings
        const int c = LvntSagyoTime.columnUBound(); // months - 1
        const int s = LvntSagyoName.rowUBound();    // r + 2: the captions end with the summaries
        // The totals stand right after the last month: 12 months give c = 11, months up to column
        // 17 and totals in column 18.
        const int e = kLastCaptionColumn, f = kFirstMonthColumn, total = 7 + c;
        // With no job rows the job-row ranges would run backwards into the heading row: the
        // headings keep the template's look and only the summary rows are formatted.
        const bool jobs = r >= 1;
        app.range(kTitle).setValue(QVariant(LstrTitle));
        app.range(kShozoku).setValue(LvntShozoku);
        writeCount(kCount, std::max(r, 0));
        app.range(kHyoji).setValue(QVariant(LstrHyoji));
        app.range(kSortUpDown).setValue(QVariant(LstrSortUpDown));
        app.range(kFirstRow, 1, kFirstRow + s, e).setValue(LvntSagyoName);
        if (jobs) {
            // fillRange leaves its range selected, and the font settings after it rely on that
            // selection.
            fillRange(kFirstRow, 1, 7 + s, e, 34);
            Calc::Range jobCaptions = app.selection();
            jobCaptions.font().setColorIndex(11);
            jobCaptions.font().setBold(true);
        }
        fillRange(8 + s, 1, 10 + s, e, 36);
        app.selection().font().setBold(true);
        app.cell(9 + s, 2).font().setColorIndex(3);
        app.range(kFirstRow, f, 12 + r, total).setNumberFormatLocal(ReportLogic::sessionTimeFormat());
        app.range(kHeadRow, f, 9 + r, 6 + c).setValue(LvntSagyoTime);
        app.range(kHeadRow, total, 12 + r, total).setValue(LvntSagyoTotal);
        app.range(10 + r, f, 12 + r, 6 + c).setValue(LvntMthTotal);
        fillRange(kHeadRow, f, kHeadRow, 6 + c, 35);
        app.selection().font().setColorIndex(11);
        fillRange(kHeadRow, total, kHeadRow, total, 36);
        fillRange(kFirstRow, total, 12 + r, total, 34);
        fillRange(10 + r, f, 12 + r, 6 + c, 34);

        // Thin lines come first and the medium boxes last, because a later line replaces an
        // earlier one on a shared edge. Each step has its own ignoreErrors, so a failed one does
        // not keep the next from being drawn.
        ignoreErrors([&] {
            app.range(kFirstRow, 1, 12 + r, e).select();
            ruleRowsOnly();
        });
        if (jobs) {
            ignoreErrors([&] { boxRange(kFirstRow, 1, 9 + r, 1, Thin); });
            ignoreErrors([&] { boxRange(kFirstRow, e, 9 + r, e, Thin); });
        }
        ignoreErrors([&] {
            boxRange(kHeadRow, f, 12 + r, total, Thin);
            setLines({InsideVertical, InsideHorizontal});
        });
        struct Box
        {
            int row1, column1, row2, column2;
            // Marks a box that spans just the job rows. It is left out when there are none: with r
            // = 0 it would end in row 9, above its own first row.
            bool jobRows;
        };
        const Box boxes[] = {{kHeadRow, 1, kHeadRow, e, false},    {kHeadRow, f, kHeadRow, 6 + c, false},
                             {kFirstRow, 1, 9 + r, e, true},       {kFirstRow, f, 9 + r, 6 + c, true},
                             {kHeadRow, total, kHeadRow, total, false}, {kFirstRow, total, 9 + r, total, true},
                             {10 + r, 1, 12 + r, e, false},        {10 + r, f, 12 + r, 6 + c, false},
                             {10 + r, total, 12 + r, total, false}};
        for (const Box &b : boxes)
            if (jobs || !b.jobRows)
                ignoreErrors([&] { boxRange(b.row1, b.column1, b.row2, b.column2, Medium); });
        // A print that fails is still reported: it must not pass for done.
        endReport(LblnOutputHouhou);
    });
}
