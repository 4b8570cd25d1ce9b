#pragma once
#include "core/input.h"
#include "sheet_month.h"
#include "worksheets/sagyohyo_sheet.h"
#include <QtTest>

// A fiscal year of 000001's timesheet ("2010 4" to "2011 3"), stored month by month through the
// month store with the work sheet's re-store: 09:00-18:00 on workdays, in every month one day of
// paid leave, one morning half-day with the afternoon worked and one long day; some months have
// jobs on several rows.
namespace SagyoHyoYear {

using SheetMonth::kShain;

inline void reason(GtypKinmuDay &d, const char *code)
{
    for (const GtypJiyuuRec &j : GtypJiyuu)
        if (j.事由コード == QString::fromUtf8(code) && j.事由詳細コード.isEmpty()) {
            d.事由[0].事由区分 = j.事由区分;
            d.事由[0].事由コード = j.事由コード;
            d.事由[0].事由名称 = j.事由名称;
            d.事由[0].事由略称 = j.事由略称;
        }
}

// The month in memory as the timesheet would hold it after the user's typing.
inline bool month(const QString &key, KinmuDocument &doc, int jobsRows = 0)
{
    SheetMonth::read(doc, kShain, key);
    int n = 0;
    for (GtypKinmuDay &d : doc.days) {
        if (d.isSpare() || d.休日区分 != 0)
            continue;
        ++n;
        d.入力未入力フラグ = 1;
        if (n == 3) {
            reason(d, "101");
            continue;
        }
        d.出勤時刻 = n == 5 ? QStringLiteral("13:00") : QStringLiteral("09:00");
        d.退勤時刻 = n == 7 ? QStringLiteral("20:15") : QStringLiteral("18:00");
        if (n == 5)
            reason(d, "102");
    }
    YukyuCounters yukyu;
    yukyu.read = false;
    if (!storeKinmuMonth(doc.days, doc.month, doc.stored, yukyu))
        return false;
    if (jobsRows == 0)
        return true;
    // Jobs on the first rows, an hour a day moved from row 0 to each further row.
    SagyoHyoSheet s;
    s.MstrShainBng = kShain;
    s.MstrNenGetudo = key;
    s.MintSimeDay = 20;
    s.MsubGetSagyoData(&doc.days);
    for (int r = 0; r < jobsRows; ++r)
        s.MstrSagyo[r] = QStringLiteral("A%1：作業%1").arg(r + 1);
    for (int d = 0; d < s.MintDayCount; ++d)
        for (int r = 1; r < jobsRows; ++r)
            if (s.minutes(0, d) >= 60)
                s.validateTime(r, d, GfncstrMinToHour(60, false));
    return s.MsubSaveSagyoData(key, true);
}

// The whole year; jobsRows rows in use in every other month (every month with everyMonth).
// False after a failure.
inline bool year(int jobsRows = 3, bool everyMonth = false)
{
    registerSagyoHyoHooks();
    KinmuDocument doc;
    for (int i = 0; i < 12; ++i) {
        const Period::YM ym = Period::addMonths({2010, 4}, i);
        if (!month(Period::key(ym.year, ym.month), doc, everyMonth || i % 2 ? jobsRows : 0))
            return false;
    }
    return true;
}

// What a test of the stored year leaves behind: no work-sheet re-store on the month store, and
// the timesheet fixture's own.
inline void cleanup()
{
    registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
    KinmuFixture::cleanup();
}

// The rows of the three work tables (of the month given; none given: of every month).
inline int workRows(CADO &db, const QString &month = {})
{
    int n = 0;
    for (const char *t : {"作業表日別", "作業表週別", "作業表月度別"}) {
        const QString table = QString::fromUtf8(t);
        n += month.isEmpty() ? KinmuFixture::count(db, QStringLiteral("select count(*) from %1").arg(table))
                             : KinmuFixture::count(db, QStringLiteral("select count(*) from %1 where 年月度 = ?").arg(table),
                                                   {month});
    }
    return n;
}

} // namespace SagyoHyoYear
