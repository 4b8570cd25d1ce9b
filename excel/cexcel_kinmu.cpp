/*
 * Fills two day-by-day sheets, the second with more blocks and colour marks than the first. Each
 * method collects time formats, a title, table blocks, cell colours and the rows to drop in a
 * ReportWriter, and its write call then carries them to the application. The number of days found
 * in the day table, capped at the template's slots, decides both which rows get colours and which
 * are removed. endReport comes last, and the steps run inside runGuarded.
 */
#include "core/session.h"
#include "excel/calc/application.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include "excel/reportwriter.h"

namespace {

QString timeFormat() { return ReportLogic::sessionTimeFormat(); }

// Row and column both count from 1 here, while Calc::columnName counts from 0: cellName(11, 3)
// asks for column 2 and gives "C11".
QString cellName(int row, int column) { return Calc::columnName(column - 1) + QString::number(row); }

} // namespace

void CExcel::MsubMakeKinmuFile(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                               const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                               const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                               const QList<qint32> &LlngJiyuu)
{
    using namespace CellMap::Kinmu;
    runGuarded(QStringLiteral("CExcel.MsubMakeKinmuFile"), [&] {
        ReportWriter map;
        map.format(kTimeCells, timeFormat());
        map.value(kTitle, QString(LstrNenegetudo + kTitleSuffix));
        map.block(kShozoku, LvntShozoku);
        map.block(kDays, LvntKinmu);
        map.block(kNissuu, LvntNissuu);
        map.block(kJikan, LvntJikan);
        // A table with more days than the template has slots is coloured only up to kSlots, so no
        // day colour lands on rows below the day area.
        const int days = std::min(ReportLogic::countDays(LvntKinmu), kSlots);
        for (int i = 0; i < days; ++i) {
            const int r = kFirstDayRow + i;
            // A colour list shorter than the days yields -1 through value() instead of an access
            // past its end.
            const int youbi = ReportLogic::excelColorIndex(LlngYoubi.value(i, -1), false);
            map.colour(cellName(r, kYoubiColumn1) + u':' + cellName(r, kYoubiColumn2), youbi);
            map.colour(cellName(r, kJiyuuColumn), ReportLogic::excelColorIndex(LlngJiyuu.value(i, -1)));
        }
        // Rows are removed only when rowsToDelete returns a span; it works from the same first row
        // and day count as the colouring.
        if (const auto span = ReportLogic::rowsToDelete(kFirstDayRow, kSlots, days))
            map.removeRows(span->first, span->last);
        map.write(*m_app);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeKinmuShosai(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                                 const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                                 const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                                 const QList<int> &LintShukkinKbn, const QList<qint32> &LlngJiyuu1,
                                 const QList<qint32> &LlngJiyuu2, const VariantTable &LvntKmJy,
                                 const VariantTable &LvntKkJy, const VariantTable &LvntKjJy)
{
    using namespace CellMap::KinmuShosai;
    runGuarded(QStringLiteral("CExcel.MsubMakeKinmuShosai"), [&] {
        ReportWriter map;
        map.format(kTimeCells, timeFormat());
        map.value(kTitle, QString(LstrNenegetudo + kTitleSuffix));
        map.block(kShozoku, LvntShozoku);
        map.block(kDays, LvntKinmu);
        map.block(kJikan, LvntJikan);
        map.block(kNissuu, LvntNissuu);
        map.block(kKmJy, LvntKmJy);
        map.block(kKkJy, LvntKkJy);
        map.block(kKjJy, LvntKjJy);
        const int days = std::min(ReportLogic::countDays(LvntKinmu), kSlots);
        for (int i = 0; i < days; ++i) {
            const int r = kFirstDayRow + i;
            const int youbi = ReportLogic::excelColorIndex(LlngYoubi.value(i, -1), false);
            map.colour(cellName(r, kYoubiColumn1) + u':' + cellName(r, kYoubiColumn2), youbi);
            // value(i) gives 0 for a day beyond the list, so only an entry of exactly 1 turns the
            // pattern cell red.
            if (LintShukkinKbn.value(i) == 1)
                map.colour(cellName(r, kPatternColumn), ReportLogic::excelColorIndex(ReportLogic::kColorRed));
            map.colour(cellName(r, kJiyuu1Column), ReportLogic::excelColorIndex(LlngJiyuu1.value(i, -1)));
            map.colour(cellName(r, kJiyuu2Column), ReportLogic::excelColorIndex(LlngJiyuu2.value(i, -1)));
        }
        if (const auto span = ReportLogic::rowsToDelete(kFirstDayRow, kSlots, days))
            map.removeRows(span->first, span->last);
        map.write(*m_app);
        endReport(LblnOutputHouhou);
    });
}
