#pragma once
#include "core/period.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_fixture.h"

// A timesheet month of the fixture's company as the work-sheet tests start from it.
namespace SheetMonth {

inline const QString kShain = QStringLiteral("000001");

// The month as read for the timesheet: the employee's holiday pattern "0", closing day 20, the
// weekday and holiday patterns "01" and "02".
inline void read(KinmuDocument &doc, const QString &shain, const QString &key)
{
    doc.clear();
    std::array<qint32, 9> colors{};
    KyujitsuKinds kinds{};
    GsubGetKyujitsuPattern(QStringLiteral("0"), colors, kinds);
    GfnclngGetKinmuHyo(shain, key, 20, QStringLiteral("0"), doc.days, doc.month, kinds, QStringLiteral("01"),
                       QStringLiteral("02"));
}

// The timesheet document of 000001's "2010 4" with 480 minutes on its first 20 workdays.
inline void inMemory()
{
    KinmuDocument &doc = kinmuHyoDocument();
    read(doc, kShain, KinmuFixture::kMonth);
    for (int i = 0, c = 0; i < 31 && c < 20; ++i)
        if (doc.days[size_t(i)].休日区分 == 0) {
            doc.days[size_t(i)].勤務時間 = 480;
            ++c;
        }
}

// The timesheet of 000001's "2010 4" as its screen keeps it (the user's rights over the month
// taken), stored with 09:00 to the leaving time on each day given (480 minutes to 18:00, 600
// to 20:00) and the sheet's re-store when its follow-up is registered.
struct Timesheet
{
    KinmuHyoLogic l{kinmuHyoDocument()};
    Timesheet()
    {
        KinmuFixture::target(kShain);
        l.shain = {kShain, 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        l.loadShownMonth();
        l.decideRights(kShain, KinmuFixture::kMonth);
    }
    bool store(const QList<int> &dayIdxs, const QString &taikin)
    {
        for (int d : dayIdxs) {
            l.enterTime(d, KinmuHyoLogic::Shukkin, QStringLiteral("09:00"));
            l.enterTime(d, KinmuHyoLogic::Taikin, taikin);
        }
        return l.MsubSaveKinmuData();
    }
};

// Days of 000001's "2010 4" whose work-sheet rows (the leave row among them) do not add up to
// the day's stored worked time.
inline int daysNotAddingUp()
{
    return KinmuFixture::count(
        *GobjCADO,
        "select count(*) from 勤務表日別 k where k.会社コード = '01' and k.社員番号 = ? and k.年月度 = ? and k.勤務時間"
        " <> coalesce((select sum(s.実績時間) from 作業表日別 s where s.会社コード = k.会社コード and s.社員番号 ="
        " k.社員番号 and s.年月度 = k.年月度 and s.日 = k.日), 0)",
        {kShain, KinmuFixture::kMonth});
}

} // namespace SheetMonth
