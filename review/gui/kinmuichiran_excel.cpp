/*
 * Sends the list to Excel with the unit and sort texts as the combos show them at the moment of
 * output.
 */
#include "excel/gui/excelshutsuryoku.h"
#include "review/gui/kinmuichiran.h"
#include "review/kinmulist_report.h"
#include "review/review_output.h"
#include <QComboBox>

void KinmuIchiran::cmdExcel_Click()
{
    ExcelShutsuryoku::openFor(*this);
}

bool KinmuIchiran::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // Another report is refused with false before anything is output; true means that the output
    // was called.
    if (report != ExcelDispatch::Report::KinmuList)
        return false;
    MsubOutputExcelKinmuList(LblnOutputHouhou);
    return true;
}

void KinmuIchiran::MsubOutputExcelKinmuList(bool LblnOutputHouhou)
{
    WaitPointer wait;
    outputExcelKinmuList(LblnOutputHouhou,
                         kinmuListReport(m_list, {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText()},
                                         cmbSort->currentText(), cmbSortUpDown->currentText()));
}
