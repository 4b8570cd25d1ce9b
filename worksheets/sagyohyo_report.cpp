/*
 * Turns a work sheet held in memory into the text tables of a workbook and hands them to Excel to
 * be shown or printed. The sheet either comes from the caller or is loaded and balanced here from
 * timesheet days that may not be stored yet. Filling the tables only reads the sheet, so the
 * caller can go on editing or storing it afterwards.
 */
#include "worksheets/sagyohyo_report.h"
#include "core/input.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"
#include "rules/kinmu_tables.h"
#include "worksheets/sagyohyo_sheet.h"
#include <algorithm>

namespace {
constexpr int kLines = 99; // job rows the workbook holds
QString hours(qint32 minutes) { return GfncstrMinToHour(minutes, true); }
} // namespace

SagyoFileReport sagyoFileReport(const QString &title, const QStringList &shozoku, const SagyoHyoSheet &sheet,
                                    const std::array<qint32, 9> &kyujituColor)
{
    SagyoFileReport r;
    r.nenegetudo = title;
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = shozoku.value(i);
    QList<int> used;
    for (int i = 0; i < sheet.rowCount(); ++i)
        if (sheet.MfncblnUsedSagyoRow(i))
            used << i;
    const bool packed = !used.isEmpty() && used.last() >= kLines;
    // line of each sheet row in use, -1 for one the workbook has no line for
    QList<int> line(sheet.rowCount(), -1);
    for (int k = 0; k < used.size(); ++k) {
        const int l = packed ? k : used[k];
        if (l < kLines)
            line[used[k]] = l;
    }
    for (int i : used) {
        if (line[i] < 0)
            continue;
        r.sagyoName(line[i], 0) = sheet.MstrSagyo[i];
        r.sagyoName(line[i], 2) = sheet.MstrKouteiCd[i];
        r.sagyoTotal(line[i], 0) = hours(sheet.MlngSumSagyoTime[i]);
        r.sagyoNum = std::max(r.sagyoNum, line[i] + 1);
    }
    const qint32 total = sheet.totalSagyoTime();
    r.sagyoTotal(99, 0) = hours(total);
    r.sagyoTotal(100, 0) = hours(sheet.MlngSumYuukyuTime);
    r.sagyoTotal(101, 0) = hours(total + sheet.MlngSumYuukyuTime);
    for (int d = 0; d < 31 && !sheet.MtypKinmuData[d].isSpare(); ++d) {
        const GtypKinmuDay &day = sheet.MtypKinmuData[d];
        r.sagyoTime(0, d) = QString(day.日 + QStringLiteral(" ") + day.曜日);
        r.sagyoTime(1, d) = day.事由[0].事由略称;
        for (int i : used)
            if (line[i] >= 0)
                r.sagyoTime(2 + line[i], d) = hours(sheet.minutes(i, d));
        r.sagyoTime(101, d) = hours(sheet.MlngDaySagyoTime[size_t(d)]);
        r.sagyoTime(102, d) = hours(sheet.MintYuukyuTime[size_t(d)]);
        // The clamp keeps an index outside 0 to 8 from reading past the nine colours.
        r.youbi[d] = kyujituColor[size_t(std::clamp<int>(day.曜日色インデックス, 0, 8))];
        r.jiyuu[d] = jiyuuColor(day.事由[0].事由区分);
    }
    return r;
}

SagyoFileReport sagyoFileReportOfKinmu(const KinmuDocument &kinmu, const QString &title,
                                           const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor)
{
    SagyoHyoSheet sheet;
    sheet.MstrShainBng = kinmu.month.社員番号;
    sheet.MstrNenGetudo = kinmu.month.年月度;
    sheet.MintSimeDay = kinmu.month.締日;
    // The load also reads the stored month for a later comparison, but the worked time and leave
    // shown come from these days.
    sheet.MsubGetSagyoData(&kinmu.days);
    return sagyoFileReport(title, shozoku, sheet, kyujituColor);
}

void outputExcelSagyo(bool LblnOutputHouhou, const SagyoFileReport &r)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::Sagyo::kFile, LblnOutputHouhou, r.nenegetudo);
    excel.MsubMakeSagyoFile(LblnOutputHouhou, r.nenegetudo, r.sagyoNum, r.shozoku, r.sagyoName, r.sagyoTime,
                            r.sagyoTotal, r.youbi, r.jiyuu);
}
