/*
 * Turns the month held by m_logic into Excel output. cmdExcel_Click opens the dialog with this
 * sheet as its source, and buildExcelReport receives the report kind and the output method. The
 * timesheet report is built here from reportData, the detail report is passed to another screen's
 * source, and the work report goes to the open work sheet or is derived from this month.
 */
#include "excel/gui/excelshutsuryoku.h"
#include "core/gui/screens.h"
#include "excel/gui/excelsources.h"
#include "timesheet/kinmuoutput.h"
#include "timesheet/kinmushosai_logic.h"
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QComboBox>
#include <QLabel>

void KinmuHyo::cmdExcel_Click()
{
    ExcelShutsuryoku::openFor(*this); // title hidden, 勤務表 ticked
}

KinmuFileReport KinmuHyo::reportData() const
{
    // The month in memory, stored or not: the user prints what he sees.
    const QString title = monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText() + QStringLiteral("月度");
    // The order is fixed: office, department, section, employee. The work report reads the four
    // back by index.
    const QStringList shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                 cmbName->currentText()};
    return kinmuFileReport(title, shozoku, m_logic.document().days, m_logic.document().month, GlngShainKyujituColor);
}

bool KinmuHyo::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    switch (report) {
    case ExcelDispatch::Report::Kinmu:
        MsubOutputExcelKinmu(LblnOutputHouhou);
        return true;
    case ExcelDispatch::Report::KinmuShosai:
        // Handed on by screen name; that source's result becomes this one's.
        return buildExcelReportOn(KinmuShosaiLogic::kGamen, report, LblnOutputHouhou);
    case ExcelDispatch::Report::Sagyo: {
        // An open work sheet writes what it shows; else the month in memory is the sheet's.
        if (Screens::find(QStringLiteral("作業表")))
            return buildExcelReportOn(QStringLiteral("作業表"), report, LblnOutputHouhou);
        WaitPointer wait;
        const KinmuFileReport shown = reportData();
        QStringList shozoku;
        // Rows 0 to 3 of column 0 hold the four names reportData listed.
        for (int i = 0; i < 4; ++i)
            shozoku << shown.shozoku.at(i, 0).toString();
        return outputExcelSagyoOfKinmu(LblnOutputHouhou, m_logic.document(), shown.nenegetudo, shozoku,
                                       GlngShainKyujituColor);
    }
    default:
        return false;
    }
}

void KinmuHyo::MsubOutputExcelKinmu(bool LblnOutputHouhou)
{
    WaitPointer wait;
    outputExcelKinmu(LblnOutputHouhou, reportData());
}
