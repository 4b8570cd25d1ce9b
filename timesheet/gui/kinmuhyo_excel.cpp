#include "excel/gui/excelshutsuryoku.h"
#include "timesheet/kinmuoutput.h"
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QComboBox>
#include <QLabel>

void KinmuHyo::cmdExcel_Click()
{
    ExcelShutsuryoku dlg;
    dlg.MsubPrepareFor(*this); // title hidden, 勤務表 ticked
    MsubOpenModal(&dlg);
}

KinmuFileReport KinmuHyo::MfncExcelReport() const
{
    // The month in memory, stored or not: the user prints what he sees.
    const QString title = monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText() + QStringLiteral("月度");
    const QStringList shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                 cmbName->currentText()};
    return GfncKinmuFileReport(title, shozoku, m_logic.document().days, m_logic.document().month, GlngShainKyujituColor);
}

bool KinmuHyo::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    if (report != ExcelDispatch::Report::Kinmu)
        return false;
    MsubOutputExcelKinmu(LblnOutputHouhou);
    return true;
}

void KinmuHyo::MsubOutputExcelKinmu(bool LblnOutputHouhou)
{
    WaitPointer wait;
    GsubOutputExcelKinmu(LblnOutputHouhou, MfncExcelReport());
}
