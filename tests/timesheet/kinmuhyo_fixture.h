#pragma once
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_session.h"
#include "support/testdb.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QtTest>
#include <functional>

// Company "01" (closing day 20, hours shown as tenths) with the template's reasons, its weekday
// pattern "01" (09:00-18:00, lunch 12:00-13:00, 480 minutes) and a holiday pattern "02", the
// holiday pattern "0" (Saturday prescribed, Sunday statutory, national holidays prescribed),
// one office J1 / department B1 / section K1, and:
//   000001 山田 太郎  rights R0 (own data only), in J1/B1/K1, bulk times 09:00-18:00, step 15
//   000002 鈴木 花子  rights R4 (all data), in J1/B1/K1
//   000003 佐藤 一郎  rights R1 (own section), in J1/B1/K1
// National holidays of the period: 3/21 春分の日 (a Sunday) and 3/22 振替休日.
// Today is 2010/04/15: month "2010 4" runs from 2010/03/21 (slot 0) to 2010/04/20 (slot 30);
// 4/1 is slot 11 (Thursday), 4/3 slot 13 (Saturday), 4/4 slot 14 (Sunday).
namespace KinmuFixture {

inline const QString kOpen = QStringLiteral("4712/12/31");
inline const QString kMonth = QStringLiteral("2010 4");
constexpr int kApr1 = 11, kApr3 = 13, kApr4 = 14, kApr5 = 15;

inline bool copyTemplate(CADO &db, const QString &table)
{
    const Schema::Table *t = Schema::find(table);
    QStringList cols;
    for (int i = 1; i < t->columns.size(); ++i)
        cols << t->columns.at(i).name;
    return db.GfncblnExecute(QStringLiteral("insert into %1 select '01', %2 from %1 where 会社コード = ?")
                                 .arg(table, cols.join(QStringLiteral(", "))),
                             {QStringLiteral("　")}, false);
}

inline bool shain(CADO &db, const QString &bng, const QString &myoji, const QString &namae, const QString &kengen)
{
    return db.GfncblnExecute(
               "insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 締日, 休日パターンコード, 平日勤務体系コード,"
               " 休日勤務体系コード, 権限コード, 時間間隔, 一括出勤時刻, 一括退勤時刻) values"
               " ('01', ?, ?, ?, 20, '0', '01', '02', ?, 15, '09:00', '18:00')",
               {bng, myoji, namae, kengen}, false)
           && db.GfncblnExecute("insert into 所属履歴 values ('01', ?, 'J1', 'B1', 'K1', '01', '2000/01/01', ?, ?, '471212', ?)",
                                {bng, CADO::dateParam(kOpen), CADO::dateParam(kOpen), QVariant(QMetaType::fromType<QDate>())}, false);
}

inline void insert(CADO &db)
{
    QVERIFY(DbSetup::insertTemplateCompany(db));
    QVERIFY(db.GfncblnExecute("insert into 祝祭日一覧 values ('2010', ' 3', '21', '（日）', '春分の日'),"
                              " ('2010', ' 3', '22', '（月）', '振替休日')", false));
    QVERIFY(db.GfncblnExecute("insert into 会社一覧 values ('01', '山田商事', '', '000002', 3, 20, 20, 10, 22, 30, 1, 0, 0, 0, '18:00')",
                              false));
    for (const char *t : {"勤務体系一覧", "休日パターン一覧", "事由一覧", "事由詳細一覧"})
        QVERIFY2(copyTemplate(db, QString::fromUtf8(t)), t);
    // The company's own holiday pattern "02" (the weekday one marked 休日) in place of the template's.
    QVERIFY(db.GfncblnExecute("delete from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = '02'", false));
    QVERIFY(db.GfncblnExecute("insert into 勤務体系一覧 select 会社コード, '02', '休日勤務', 勤務種別, 1,"
                              " 所定出勤時刻, 所定退勤時刻, 所定勤務時間, コアタイム開始時刻, コアタイム終了時刻, 深夜開始時刻,"
                              " 深夜終了時刻, 日替時刻, 午前半有休時間, 午後半有休時間, 通常勤務計算単位, 普通残業計算単位,"
                              " 深夜残業計算単位, 遅早計算, 遅刻限度時間, 遅刻猶予時間, 早退限度時間, 昼休憩開始時刻,"
                              " 昼休憩終了時刻, 休憩1名称, 休憩1開始時刻, 休憩1終了時刻, 休憩2名称, 休憩2開始時刻, 休憩2終了時刻,"
                              " 休憩3名称, 休憩3開始時刻, 休憩3終了時刻, 休憩4名称, 休憩4開始時刻, 休憩4終了時刻,"
                              " 休憩5名称, 休憩5開始時刻, 休憩5終了時刻, 休憩6名称, 休憩6開始時刻, 休憩6終了時刻,"
                              " 休憩7名称, 休憩7開始時刻, 休憩7終了時刻, 休憩8名称, 休憩8開始時刻, 休憩8終了時刻, 残業開始時間"
                              " from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = '01'",
                              false));
    QVERIFY(db.GfncblnExecute("insert into 権限一覧 values ('01', 'R0', '一般', 0, 0, False, True),"
                              " ('01', 'R1', '課長', 1, 1, False, True), ('01', 'R4', '管理者', 4, 4, True, True)",
                              false));
    QVERIFY(db.GfncblnExecute("insert into 本社支店一覧 values ('01', '01', '本社', '', '本社', '', '___-____', '', '',"
                              " '1900/01/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(Soshiki::insertCompanyPlaceholders(db, "01", "1900/01/01", kOpen, kOpen, "01"));
    QVERIFY(db.GfncblnExecute("insert into 事業所一覧 values ('01', 'J1', '東京事業所', '', '東京', '', '2000/01/01', ?, ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(Soshiki::insertOfficePlaceholders(db, "01", "J1", "2000/01/01", kOpen, kOpen, "01"));
    QVERIFY(db.GfncblnExecute("insert into 部門一覧 values ('01', 'J1', 'B1', '営業部', '', '営業', '', '2000/01/01', ?, ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(Soshiki::insertDepartmentPlaceholder(db, "01", "J1", "B1", "2000/01/01", kOpen, kOpen, "01"));
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K1', '一課', '', '一課', '', '01', '', 0,"
                              " '2000/01/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(shain(db, "000001", "山田", "太郎", "R0"));
    QVERIFY(shain(db, "000002", "鈴木", "花子", "R4"));
    QVERIFY(shain(db, "000003", "佐藤", "一郎", "R1"));
}

// Logs the user in on the database: the session of company 01 with its rules loaded.
inline void login(std::unique_ptr<CADO> db, const QString &shainBng)
{
    GobjCADO = std::move(db);
    GblnAccess = GobjCADO->isEmbedded();
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = shainBng;
    ResultTable t;
    GobjCADO->GfnclngGetData("select 名字, 名前, 時間間隔, 一括出勤時刻, 一括退勤時刻 from 社員一覧"
                             " where 会社コード = '01' and 社員番号 = ?", {shainBng}, t);
    GstrShainName = t.text(0, 0) + QStringLiteral("　") + t.text(1, 0);
    GintJikanKankaku = t.integer(2, 0);
    GstrIkkatsuShukkin = t.text(3, 0);
    GstrIkkatsuTaikin = t.text(4, 0);
    GstrJigyoshoCd = QStringLiteral("J1");
    GstrBumonCd = QStringLiteral("B1");
    GstrBukaCd = QStringLiteral("K1");
    GdatSysDate = QDate(2010, 4, 15);
    GstrTitle = productTitle();
    QVERIFY(GsubGetKaisha());
    GsubGetKengen();
    GsubGetKinmuTaikei();
    GsubGetJiyu();
    GsubGetKyujitsuPatternList();
    GintShimebi = 20;
    GstrNengetsudo = kMonth;
}

// Beside J1/B1/K1, a section set up after the month "2010 3" and one closed before it:
//   K3 三課 from 2010/04/01, with 000004 小林 四郎 rights R1 (own section) and 000005 加藤 五郎
//       rights R0 (own data), both in K3 from 2010/04/01 and nowhere before;
//   K0 旧課 2000/01/01 to 2009/12/31, with 000006 吉田 六郎 in it for as long.
inline void lateUnit(CADO &db)
{
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K3', '三課', '', '三課', '', '01', '', 0,"
                              " '2010/04/01', ?, ?), ('01', 'J1', 'B1', 'K0', '旧課', '', '旧課', '', '01', '', 0,"
                              " '2000/01/01', '2009/12/31', '2010/01/20')",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    const char *const people[][4] = {{"000004", "小林", "四郎", "R1"}, {"000005", "加藤", "五郎", "R0"},
                                     {"000006", "吉田", "六郎", "R0"}};
    for (const auto &p : people)
        QVERIFY(shain(db, p[0], QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), p[3]));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K3', 履歴開始日 = '2010/04/01' where 会社コード = '01'"
                              " and 社員番号 in ('000004', '000005')", false));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K0', 履歴終了日 = '2009/12/31', 履歴有効日 = '2010/01/20'"
                              " where 会社コード = '01' and 社員番号 = '000006'", false));
}

// A fresh database of the kind with the fixture (and lateUnit when asked: the session's own unit
// is then the user's on today's date), logged in as the user. Null db after a skip.
inline TestDb::Handle open(TestDb::Kind kind, const QString &shainBng = QStringLiteral("000001"), bool late = false)
{
    Clock::setFixed(QDateTime(QDate(2010, 4, 15), QTime(9, 30)));
    TestDb::Handle h = TestDb::create(kind);
    if (!h.db)
        return h;
    insert(*h.db);
    if (late && !QTest::currentTestFailed())
        lateUnit(*h.db);
    if (QTest::currentTestFailed()) {
        h.db.reset();
        return h;
    }
    login(TestDb::openAgain(h), shainBng);
    if (late && GfnclngGetShozoku(shainBng, GdatSysDate, GstrJigyoshoCd, GstrBumonCd, GstrBukaCd) <= 0)
        GstrJigyoshoCd = GstrBumonCd = GstrBukaCd = QStringLiteral("　");
    return h;
}

// The hand-over values of an opener showing the month of the employee.
inline void target(const QString &shainBng, const QString &month = kMonth)
{
    GstrTargetShainBng = shainBng;
    GstrTargetNengetsudo = month;
    GintTargetShimebi = 20;
    GintTargetNendo = GfncintGetNendo(month);
    GstrTargetShimeDate = GfncvarShimeDateFromYM(month, 20);
    GstrTargetJigyoshoCd = QStringLiteral("J1");
    GstrTargetBumonCd = QStringLiteral("B1");
    GstrTargetBukaCd = QStringLiteral("K1");
}

// What a test leaves behind: the session, the timesheet's month with its copy, the chosen day
// and the fixed clock.
inline void cleanup()
{
    clearSession();
    kinmuHyoDocument().clear();
    GintSelDayIdx = -1;
    Clock::setFixed({});
}

// Leaving a sheet whose store has failed, answering as given: the one message is the question
// whether to give the edits up (no store is tried again). False, with the failure, otherwise.
inline bool leaveAsked(MsgBox::Recorder &rec, const std::function<void()> &leave, MsgBox::Answer answer)
{
    rec.clear();
    rec.setNextAnswer(answer);
    leave();
    [&rec] {
        QCOMPARE(int(rec.shown.size()), 1);
        QCOMPARE(rec.lastTitle(), QStringLiteral("終了確認"));
        QCOMPARE(rec.lastText(), QStringLiteral("勤務データが格納されていません。変更を破棄して閉じますか？"));
        QCOMPARE(rec.shown.back().buttons, MsgBox::YesNo);
    }();
    return !QTest::currentTestFailed();
}

inline int count(CADO &db, const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    return db.GfnclngGetData(sql, params, t) > 0 ? t.integer(0, 0) : -1;
}

} // namespace KinmuFixture
