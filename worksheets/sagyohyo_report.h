#pragma once
#include "excel/calc/block.h"
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class SagyoHyoSheet;

// The work sheet as its workbook (template テンプレート/作業表.xls) takes it: six tables, every
// cell a text, minutes as hours by the company's display with zero empty. Sheet row i is line i
// of the row tables; the workbook has room for 99 rows (0 to 98): when a row in use lies beyond
// them, the rows in use are written one after another without the empty ones between, and rows
// in use past the 99th are left out of the lines (their minutes stay in every total).
struct SagyoFileReport
{
    QString nenegetudo;              // year, "年", month, "月度"
    int sagyoNum = 0;                // the last line in use + 1; 0 when no row is in use
    VariantTable shozoku{4, 1};      // office, department, section, employee
    VariantTable sagyoName{100, 4};  // line: job, (empty), process, (empty)
    VariantTable sagyoTime{103, 31}; // per day slot: day and weekday, reason, lines 2.. the rows, 101 day total, 102 leave
    VariantTable sagyoTotal{102, 1}; // per line its month total; 99 all rows, 100 leave, 101 both
    QList<qint32> youbi = QList<qint32>(31); // colour of each day's weekday
    QList<qint32> jiyuu = QList<qint32>(31); // colour of each day's first reason
};

// The report of a sheet in memory (stored or not): title and shozoku as the screen's month and
// unit combos show them; kyujituColor: the employee's holiday-pattern colours.
SagyoFileReport sagyoFileReport(const QString &title, const QStringList &shozoku, const SagyoHyoSheet &sheet,
                                    const std::array<qint32, 9> &kyujituColor);

// The same for the timesheet's month in memory, without a work-sheet screen: the sheet of the
// document's employee and month is loaded from its days and balanced as a screen would show it.
// Nothing is stored.
SagyoFileReport sagyoFileReportOfKinmu(const KinmuDocument &kinmu, const QString &title,
                                           const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor);

// The work sheet's workbook (template テンプレート/作業表.xls), shown (true) or printed (false);
// the caller shows the hourglass.
void outputExcelSagyo(bool LblnOutputHouhou, const SagyoFileReport &report);
