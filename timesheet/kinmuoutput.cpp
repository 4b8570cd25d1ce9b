#include "timesheet/kinmuoutput.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "core/input.h"
#include "excel/reportlogic.h"
#include "rules/kinmu_tables.h"

void GsubOutputExcelKinmu(bool LblnOutputHouhou, const KinmuFileReport &r)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, LblnOutputHouhou, r.nenegetudo);
    excel.MsubMakeKinmuFile(LblnOutputHouhou, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
}

void GsubOutputExcelKinmuShosai(bool LblnOutputHouhou, const KinmuShosaiReport &r)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::KinmuShosai::kFile, LblnOutputHouhou, r.nenegetudo);
    excel.MsubMakeKinmuShosai(LblnOutputHouhou, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi,
                              r.shukkinKbn, r.jiyuu1, r.jiyuu2, r.kmJy, r.kkJy, r.kjJy);
}

QString GfncstrKinmuCaption(const QString &nengetsudo)
{
    return nengetsudo.left(4) + QStringLiteral("年") + nengetsudo.mid(4) + QStringLiteral("月度");
}

namespace {

QString clockText(const QString &t) { return t == GstrNoTime ? QString() : t; }

} // namespace

KinmuFileReport GfncKinmuFileReport(const QString &caption, const QStringList &shozoku, const GtypKinmuDays &days,
                                    const GtypKinmuMonth &month, const std::array<qint32, 9> &kyujituColor)
{
    KinmuFileReport r;
    r.nenegetudo = caption;
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = shozoku.value(i);
    for (int i = 0; i < int(days.size()); ++i) {
        const GtypKinmuDay &d = days[size_t(i)];
        if (d.isSpare())
            break;
        r.kinmu(i, 0) = d.日;
        r.kinmu(i, 1) = d.曜日;
        r.kinmu(i, 2) = d.事由[0].事由略称;
        r.kinmu(i, 3) = clockText(d.出勤時刻);
        r.kinmu(i, 4) = clockText(d.退勤時刻);
        r.kinmu(i, 5) = GfncstrMinToHour(d.勤務時間, true);
        r.youbi[i] = kyujituColor[size_t(std::clamp<int>(d.曜日色インデックス, 0, 8))];
        r.jiyuu[i] = GfnclngJiyuuColor(d.事由[0].事由区分);
    }
    const qint16 counts[] = {month.所定出勤日数, month.出勤日数,       month.有休日数,     month.午前半有休日数,
                             month.午後半有休日数, month.欠勤日数,       month.代休日数,     month.午前半代休日数,
                             month.午後半代休日数, month.特別休暇日数,   month.休出日数,     month.振替休日日数,
                             month.振替出勤日数,   month.未入力日数,     month.未承認日数,   month.遅刻回数,
                             month.早退回数};
    for (int i = 0; i < 17; ++i)
        r.nissuu(i, 0) = int(counts[i]);
    const qint32 times[] = {month.所定勤務合計,   month.勤務時間合計,     month.通常勤務合計, month.残業時間合計,
                            month.普通残業合計,   month.深休残業合計,     month.平日深夜残業合計,
                            month.休出普通残業合計, month.休出深夜残業合計, month.遅刻時間合計, month.早退時間合計};
    for (int i = 0; i < 11; ++i)
        r.jikan(i, 0) = GfncstrMinToHour(times[i], false);
    return r;
}
