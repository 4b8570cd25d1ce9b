#pragma once
#include "core/schedule.h"
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/dialog/shosai_logic.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "timesheet/kinmuhyo_logic.h"

// The timesheet fixture's company with one stored month of 000001 ("2010 4": 3/21 slot 0 …
// 4/20 slot 30; weekday pattern 01 09:00-18:00 lunch 12:00-13:00, holiday pattern 02):
//   4/1  09:00-18:00                          4/2  09:30-18:00, 遅刻
//   4/3  Saturday: 休出 所休出, no clock times  3/27 Saturday: 休出 with 09:00-18:00
//   4/5  09:00-20:00, one schedule line        4/6  代休 linked to 3/27, 480 minutes
//   4/7  有休                                   4/8  09:00-18:00, approved
// In memory as the timesheet shows it after loading, with 5 paid-leave days and 2 half days left.
namespace ShosaiFixture {

using namespace KinmuFixture;
constexpr int kMar27 = 6, kApr2 = 12, kApr6 = 16, kApr7 = 17, kApr8 = 18;
inline const QString kMar27Link = QStringLiteral("2010/ 3/27(土)");

inline GtypKinmuDay &kd(int i) { return GtypKinmuData[size_t(i)]; }

// The reason item "code：name" of a short name.
inline QString item(const QString &shortName)
{
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu))
        if (r.事由略称 == shortName)
            return r.事由コード + QStringLiteral("：") + r.事由名称;
    return QString();
}

inline QString detail(const QString &detailShortName)
{
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu))
        if (r.事由詳細略称 == detailShortName)
            return r.事由詳細コード + QStringLiteral("：") + r.事由詳細名称;
    return QString();
}

inline void loadMonth()
{
    GsubGetKyujitsuPattern(QStringLiteral("0"), GlngShainKyujituColor, GintShainKyujituKbn);
    GfnclngGetKinmuHyo(QStringLiteral("000001"), kMonth, 20, QStringLiteral("0"), GtypKinmuData, GtypKinmuGetudo,
                       GintShainKyujituKbn, QStringLiteral("01"), QStringLiteral("02"));
    GsubCopyKinmuData(GtypKinmuData, GtypKinmuDataBak);
    GsubCalcKinmuTotal(GtypKinmuData, GtypKinmuGetudo);
    GintYukyuZan = 5;
    GintHanYukyuZan = 2;
}

inline void times(int i, const char *in, const char *out)
{
    kd(i).出勤時刻 = QString::fromUtf8(in);
    kd(i).退勤時刻 = QString::fromUtf8(out);
}

inline void storedMonth()
{
    target(QStringLiteral("000001"));
    loadMonth();
    times(kApr1, "09:00", "18:00");
    times(kApr2, "09:30", "18:00");
    GsubSetJiyuCode(kd(kApr2), 0, QStringLiteral("遅刻"), false);
    GsubSetJiyuCode(kd(kApr3), 0, QStringLiteral("所休出"), true);
    kd(kApr3).勤務体系コード = QStringLiteral("02");
    GsubSetJiyuCode(kd(kMar27), 0, QStringLiteral("所休出"), true);
    times(kMar27, "09:00", "18:00");
    times(kApr5, "09:00", "20:00");
    GsubSetJiyuCode(kd(kApr6), 0, QStringLiteral("代休"), false);
    kd(kApr6).事由[0].対応出勤日 = kMar27Link;
    kd(kApr6).事由[0].代休時間 = 480;
    GsubSetJiyuCode(kd(kApr7), 0, QStringLiteral("有休"), false);
    times(kApr8, "09:00", "18:00");
    kd(kApr8).承認未承認フラグ = 1;
    QVERIFY(GsubSaveKinmuHyo(GtypKinmuData, GtypKinmuGetudo));
    QVERIFY(GobjCADO->GfncblnExecute(
        QStringLiteral("insert into スケジュール一覧 values ('01', '000001', ?, 3, ?, ' 5', '月', 1, '09:00', '10:00', '会議')"),
        {kMonth, kApr5}, false));
    loadMonth();
}

// A fresh database of the kind, logged in as 000001, with that month stored and loaded; the
// handle keeps the database for the test. False after a skip or a failed set-up.
inline bool openStoredMonth(TestDb::Handle &h, TestDb::Kind kind = TestDb::Embedded)
{
    h = open(kind);
    if (!h.db)
        return false;
    storedMonth();
    return !QTest::currentTestFailed();
}

// What the timesheet hands the dialog about that month before it opens it.
inline void fromKinmuHyo(ShosaiLogic &s, bool upd = true, bool shonin = true, const QString &holder = QString())
{
    s.callerScreen = ShosaiLogic::kKinmuHyo;
    s.MstrNenGetudo = kMonth;
    s.MstrShainBng = QStringLiteral("000001");
    s.heijitsuTaikeiCode = QStringLiteral("01");
    s.kyujitsuTaikeiCode = QStringLiteral("02");
    s.MblnKngnUpdKinmu = upd;
    s.MblnKngnShonin = shonin;
    s.MstrUserName = holder;
}

// The dialog as the timesheet opens it on a day of that month.
inline void openFromKinmuHyo(ShosaiLogic &s, const QString &day, bool upd = true, bool shonin = true,
                             const QString &holder = QString())
{
    fromKinmuHyo(s, upd, shonin, holder);
    s.loadFrom(kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
    QVERIFY(s.moveToDay(day));
}

inline void cleanup()
{
    KinmuFixture::cleanup();
    GtypSchedule = {};
    GintYukyuZan = GintHanYukyuZan = 0;
}

} // namespace ShosaiFixture
