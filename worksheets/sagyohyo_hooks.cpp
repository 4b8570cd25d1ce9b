#include "core/cado.h"
#include "core/kingaku.h"
#include "core/session.h"
#include "employees/shainsave.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuoutput.h"
#include "worksheets/sagyohyo_report.h"
#include "worksheets/sagyohyo_sheet.h"

bool GsubSaveSagyoHyo(const KinmuDays &days, const GtypKinmuMonth &month)
{
    SagyoHyoSheet sheet;
    sheet.MstrShainBng = month.社員番号;
    sheet.MstrNenGetudo = month.年月度;
    sheet.MintSimeDay = month.締日;
    // The days as just stored: every store of a month, whichever screen made it, brings the
    // stored work in line with the worked time. The month store tells the user of a failure.
    // It holds the employee before anything, so a sheet another user stores meanwhile is read
    // here whole, or waits and follows these days.
    if (!GobjCADO)
        return false;
    sheet.MsubGetSagyoData(&days, true);
    return sheet.MsubSaveSagyoData(month.年月度, true);
}

void registerSagyoHyoHooks()
{
    registerMonthStoreFollowUp(QStringLiteral("作業表"), &GsubSaveSagyoHyo);
    setSagyoOfKinmuOutput([](bool LblnOutputHouhou, const KinmuDocument &kinmu, const QString &title,
                             const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor) {
        outputExcelSagyo(LblnOutputHouhou, sagyoFileReportOfKinmu(kinmu, title, shozoku, kyujituColor));
    });
    ShainSave::setRepricing([](CADO &db, const QString &shainBng, const QString &nengetsudo, int tanka) {
        return GfncblnRecalcSagyoKingaku(db, shainBng, nengetsudo, tanka);
    });
}
