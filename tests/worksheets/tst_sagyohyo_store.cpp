/*
 * Tests how an employee-month's worked minutes become the day, week and month rows of the stored
 * work sheet, and what becomes of those rows when a price, a timesheet or an approval changes
 * around them. The common path is workDays for the days, loaded for a SagyoHyoSheet made from
 * them, MsubSaveSagyoData to store it, and plain SQL to read the rows back as text. The helpers go
 * through GobjCADO, so a test opens its database before it uses them. Tests in which another store
 * has to reach the sheet's rows call registerSagyoHyoHooks first, and cleanup empties those hooks
 * again.
 */
#include "core/kingaku.h"
#include "employees/shainlist.h"
#include "employees/shainsave.h"
#include "review/kinmulist_fixture.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "sheet_month.h"
#include "storage/failing.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "timesheet/kinmuhyo_logic.h"
#include "worksheets/sagyohyo_report.h"
#include "worksheets/sagyohyo_sheet.h"
#include "worksheets/tankalist.h"
#include <QtTest>

using namespace KinmuFixture;

namespace {

const QString kShain = QStringLiteral("000001");

// The fresh calendar of 000001's "2010 4" (closing day 20: 3/21 is slot 0, 4/1 slot 11) with the
// minutes as worked time on the first n workdays.
KinmuDays workDays(int minutes, int n = 20, const QString &month = kMonth)
{
    KinmuDays days;
    GtypKinmuMonth m;
    GsubClearKinmuData(days, m);
    std::array<qint32, 9> colors{};
    KyujitsuKinds kinds{};
    GsubGetKyujitsuPattern(QStringLiteral("0"), colors, kinds);
    GfnclngMakeKinmuCalendar(kShain, month, 20, QStringLiteral("0"), days, m, kinds, QStringLiteral("01"),
                             QStringLiteral("02"));
    // Only slots with 休日区分 0 get the minutes; the others keep what the calendar gave them. The
    // loop also stops at the first spare slot, which matters for short periods: "2010 3" runs from
    // 2/21 to 3/20, 28 days, so slots 28 to 30 hold no day.
    for (int i = 0, c = 0; i < 31 && c < n && !days[i].isSpare(); ++i)
        if (days[i].休日区分 == 0) {
            days[i].勤務時間 = qint16(minutes);
            ++c;
        }
    return days;
}

// The sheet of 000001's month loaded from the days given, or from the stored days (null).
SagyoHyoSheet loaded(const KinmuDays *days, const QString &month = kMonth)
{
    // Employee, month and closing day have to be set before the load, which works from them. The
    // closing day is the 20 that workDays builds its calendar with; a different one would put the
    // days and the stored rows on different slots.
    SagyoHyoSheet s;
    s.MstrShainBng = kShain;
    s.MstrNenGetudo = month;
    s.MintSimeDay = 20;
    s.MsubGetSagyoData(days);
    return s;
}
// Lets a test pass workDays(...) directly, as the address of a temporary cannot be taken. A null
// pointer still selects the overload above, and so the stored days.
SagyoHyoSheet loaded(const KinmuDays &days, const QString &month = kMonth) { return loaded(&days, month); }

// Slot of the first day that has worked minutes, or -1 if none has. The tests index the days with
// the result unchecked, so they call it only on days made with minutes above 0.
int firstWorkday(const KinmuDays &days)
{
    for (int i = 0; i < 31; ++i)
        if (days[i].勤務時間 > 0)
            return i;
    return -1;
}

// One string per row, the columns joined by "|". An empty column shows as nothing between two
// bars: the month row of a sheet without job or process reads "0|||9600|160000|31".
QStringList rows(const QString &sql, const QVariantList &params = {}) { return TestDb::rows(sql, params); }

// Changes the price in the database, not in a sheet. The QVERIFY leaves only this helper when it
// fails: the test is marked failed, yet its remaining lines still run.
void setTanka(int tanka)
{
    QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("update 社員一覧 set 時間単価 = ? where 会社コード = '01' and 社員番号 = ?"),
                                     {tanka, kShain}, false));
}

} // namespace

// A test whose data come from TestDb::addKinds runs once for each kind of database, the others
// mostly on the embedded one alone. Where open gives no database the test returns before its first
// check.
class TstSagyoHyoStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The hooks are registered for the whole process and would outlive the test that set them.
        // Emptied here, they cannot make a later test's timesheet store or employee save write
        // work sheet rows it does not expect.
        registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
        ShainSave::setRepricing({});
        KinmuFixture::cleanup();
    }

    void initialSheet_data() { TestDb::addKinds(); }
    void initialSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // At 1000 an hour a day of 480 minutes costs 480 × 1000 / 60 = 8000, and the 20 days come
        // to 9600 minutes and 160000.
        setTanka(1000);
        SagyoHyoSheet s = loaded(workDays(480));
        // Nothing is stored yet, so the load itself has put each day's minutes on row 0. That
        // alone makes the sheet count as changed; without it the store below would write nothing.
        QVERIFY(s.MfncblnChangedSagyoData());
        QCOMPARE(s.MlngSumSagyoTime[0], 9600);
        QVERIFY(s.MstrSagyo[0].isEmpty());
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QVERIFY(!s.MfncblnChangedSagyoData());
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 作業IDX = 0 and 実績時間 = 480 and 作業番号 = ''"
                              " and 工程コード = '' and 実績金額 = 8000 and 年度期 = '20100'"),
                 20);
        // The count above looks only at rows that are right in every column; the same 20 without a
        // condition shows that there are no others, such as day rows for the leave row.
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 20);
        QCOMPARE(count(*h.db, "select sum(実績時間合計) from 作業表週別 where 作業IDX = 0"), 9600);
        QCOMPARE(count(*h.db, "select count(*) from 作業表週別 where 作業IDX = -1"), 0);
        // The leave row, 作業IDX -1, gets a month row even with 0 minutes, but no day or week row.
        // 未承認日数 counts the 31 days from 3/21 to 4/20, not just the 20 worked.
        QCOMPARE(rows("select 作業IDX, 作業番号, 工程コード, 実績時間合計, 実績金額合計, 未承認日数 from 作業表月度別"
                      " order by 作業IDX"),
                 (QStringList{"-1|有休・半有休||0|0|31", "0|||9600|160000|31"}));
        // A second store of the same sheet writes nothing.
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QVERIFY(m.rec.shown.empty());
    }

    // 日IDX counts from the 1st: under closing day 20 after March's 31 days.
    void dayIndex_data()
    {
        QTest::addColumn<QString>("hi");
        QTest::addColumn<int>("idx");
        QTest::addColumn<int>("week");
        // Under this closing day 日IDX is the slot less 11: slot 0 gives -11, slot 11 gives 0, slot
        // 30 gives 19. 3/21 is a Sunday and the weeks change on Sundays, so 4/1 is in week 2 (3/28
        // to 4/3) and 4/20 in week 5.
        QTest::newRow("21st of the previous month") << "21" << -11 << 1;
        QTest::newRow("1st") << " 1" << 0 << 2;
        QTest::newRow("20th") << "20" << 19 << 5;
    }
    void dayIndex()
    {
        QFETCH(QString, hi);
        QFETCH(int, idx);
        QFETCH(int, week);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuDays days = workDays(0);
        // Every slot gets an hour, days off included, so that each day asked for has a row
        // whatever weekday it falls on.
        for (int d = 0; d < 31; ++d)
            days[d].勤務時間 = 60;
        SagyoHyoSheet s = loaded(days);
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QCOMPARE(rows("select 日IDX, 週 from 作業表日別 where 日 = ?", {hi}), QStringList{QStringLiteral("%1|%2").arg(idx).arg(week)});
    }

    void amountsFromTotals_data() { TestDb::addKinds(); }
    void amountsFromTotals()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        setTanka(1000);
        // Amounts go to the nearest ten here. One minute at 1000 an hour is 16.67, stored as 20;
        // the two minutes of the week are 33.33, stored as 30. Adding up the day amounts would
        // give 40, so the week and month amounts have to be worked out from their total minutes.
        GintKingakuKeta = 10;
        GintKingakuHoho = 0;
        KinmuDays days = workDays(0);
        days[2].勤務時間 = 1; // 3/23 and 3/24, both in the first week
        days[3].勤務時間 = 1;
        SagyoHyoSheet s = loaded(days);
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QCOMPARE(rows("select 実績時間, 実績金額 from 作業表日別 order by 日IDX"), (QStringList{"1|20", "1|20"}));
        QCOMPARE(rows("select 週, 実績時間合計, 実績金額合計 from 作業表週別"), QStringList{"1|2|30"});
        QCOMPARE(rows("select 実績時間合計, 実績金額合計 from 作業表月度別 where 作業IDX = 0"), QStringList{"2|30"});
    }

    // Stored 300 and 180 on a day now bookable 420: the first row in use takes the day.
    void loadBalances_data() { TestDb::addKinds(); }
    void loadBalances()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // A single workday, so that the week and month totals are the totals of that one day.
        KinmuDays days = workDays(480, 1);
        const int d = firstWorkday(days);
        SagyoHyoSheet s = loaded(days);
        s.MstrSagyo[2] = QStringLiteral("A01：設計");
        s.MstrSagyo[5] = QStringLiteral("A02：試験");
        s.MstrKouteiCd[5] = QStringLiteral("K5");
        // The arrays are written directly, past validateTime, so each row's total in
        // MlngSumSagyoTime has to be changed along with its minutes. 300 + 180 keeps the day at
        // its 480.
        s.MintSagyoTime[0][d] = 0;
        s.MlngSumSagyoTime[0] = 0;
        s.MintSagyoTime[2][d] = 300;
        s.MlngSumSagyoTime[2] = 300;
        s.MintSagyoTime[5][d] = 180;
        s.MlngSumSagyoTime[5] = 180;
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        // Unused rows in between are not closed up: the rows stay 2 and 5. Of the job only the
        // number before "：" is stored.
        QCOMPARE(rows("select 作業IDX, 作業番号, 工程コード, 実績時間 from 作業表日別 where 作業IDX >= 0 order by 作業IDX"),
                 (QStringList{"2|A01||300", "5|A02|K5|180"}));

        days[d].勤務時間 = 420;
        SagyoHyoSheet again = loaded(days);
        // Row 2 takes the whole 420, rather than 240 beside the 180 of row 5. The split made by
        // the user is given up once the day no longer adds up.
        QCOMPARE(again.minutes(2, d), 420);
        QCOMPARE(again.minutes(5, d), 0);
        QCOMPARE(again.MstrSagyo[2], QStringLiteral("A01：")); // no such job in 作業一覧: the name is empty
        QVERIFY(again.MstrSagyo[5].isEmpty());                 // all its minutes moved away
        QVERIFY(again.MstrKouteiCd[5].isEmpty());
        QVERIFY(again.MfncblnChangedSagyoData());
        QVERIFY(again.MsubSaveSagyoData(kMonth));
        QCOMPARE(rows("select 作業IDX, 実績時間合計 from 作業表月度別 order by 作業IDX"), (QStringList{"-1|0", "2|420"}));
    }

    void nothingWorkedWritesNothing_data() { TestDb::addKinds(); }
    void nothingWorkedWritesNothing()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        SagyoHyoSheet s = loaded(workDays(0));
        QVERIFY(!s.MfncblnChangedSagyoData());
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        // The store answers true although it wrote nothing, so the return value alone does not
        // tell that rows exist. MblnSaveSagyo is false in this case.
        QVERIFY(!s.MblnSaveSagyo);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0);
        QVERIFY(m.rec.shown.empty());
    }

    // A full paid-leave day is booked on the leave row, not on the jobs.
    void leaveFromFirstReason_data() { TestDb::addKinds(); }
    void leaveFromFirstReason()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuDays days = workDays(480, 3);
        const int d = firstWorkday(days);
        // Three workdays for three cases: a whole day's leave, a morning's leave, and leave given
        // as the second reason, which books nothing. The expected minutes are read from entry "01"
        // of KinmuTaikeiTable, so the test holds whatever lengths are set there.
        days[d].事由[0].事由略称 = QStringLiteral("有休");
        days[d + 1].事由[0].事由略称 = QStringLiteral("前有");
        days[d + 2].事由[1].事由略称 = QStringLiteral("後有"); // the second reason gives no leave
        SagyoHyoSheet s = loaded(days);
        const KinmuTaikei *p = KinmuTaikeiTable::find(QStringLiteral("01"));
        QVERIFY(p);
        QCOMPARE(s.MintYuukyuTime[d], p->所定勤務時間);
        QCOMPARE(s.MintYuukyuTime[d + 1], p->午前半有休時間);
        QCOMPARE(s.MintYuukyuTime[d + 2], 0);
        // The leave comes out of the day's 480 minutes and row 0 gets only the rest, so leave and
        // jobs together still make up the worked time.
        QCOMPARE(s.minutes(0, d), 480 - p->所定勤務時間);
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QCOMPARE(count(*h.db, "select sum(実績時間) from 作業表日別 where 作業IDX = -1"),
                 p->所定勤務時間 + p->午前半有休時間);
    }

    // A failure at the month rows: the old rows stay, the sheet still counts as changed.
    void failedStoreKeepsOldRows_data() { TestDb::addKinds(); }
    void failedStoreKeepsOldRows()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuDays days = workDays(480);
        SagyoHyoSheet s = loaded(days);
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        const QStringList before = rows("select 日IDX, 作業IDX, 実績時間 from 作業表日別 order by 日IDX, 作業IDX");
        // 480 becomes 300 on one day, so the month differs from what is stored by 180 minutes:
        // 9600 before, 9420 once the last store gets through.
        days[firstWorkday(days)].勤務時間 = 300;
        SagyoHyoSheet again = loaded(days);
        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表月度別"), QStringLiteral("insert")));
        QVERIFY(!again.MsubSaveSagyoData(kMonth));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("作業データの格納に失敗しました。変更は無効になります。"));
        // Day rows are compared although the refusal is on the month rows: whatever the store had
        // done to them by then has to be rolled back with the rest.
        QCOMPARE(rows("select 日IDX, 作業IDX, 実績時間 from 作業表日別 order by 日IDX, 作業IDX"), before);
        QCOMPARE(count(*h.db, "select 実績時間合計 from 作業表月度別 where 作業IDX = 0"), 9600);
        // The sheet must stay changed after a failure. Otherwise the retry below would find
        // nothing to do, answer true and lose the 300 minutes.
        QVERIFY(again.MfncblnChangedSagyoData());
        QVERIFY(Failing::allow(*h.db, QStringLiteral("作業表月度別")));
        QVERIFY(again.MsubSaveSagyoData(kMonth));
        QCOMPARE(count(*h.db, "select 実績時間合計 from 作業表月度別 where 作業IDX = 0"), 9600 - 180);
    }

    // A commit the database refuses: nothing stays, and the sheet still counts as changed.
    void failedCommitKeepsTheSheetChanged_data() { TestDb::addKinds(); }
    void failedCommitKeepsTheSheetChanged()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The month table may hold only 作業IDX -1 when the transaction commits. The sheet's row 0
        // breaks that, so the inserts themselves go through and the commit is what fails.
        QVERIFY(Failing::atCommitUnless(*GobjCADO, QStringLiteral("作業表月度別"), QStringLiteral("作業IDX"), {"-1"}));
        SagyoHyoSheet s = loaded(workDays(480));
        QVERIFY(!s.MsubSaveSagyoData(kMonth));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        // The changed state may be given up only after the commit has succeeded, not once the last
        // row is written.
        QVERIFY(s.MfncblnChangedSagyoData());
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0);
    }

    // The jobs offered: of the company, the month's fiscal half and exactly the employee's unit
    // where his affiliation names it, whose period overlaps the month's (3/21 to 4/20).
    void jobChoices_data()
    {
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QStringList>("jobs");
        // A02 belongs to section K2, so it is offered only when no section narrows the list.
        QTest::newRow("section K1") << "K1" << QStringList{"A01：設計", "A04：最終日"};
        QTest::newRow("no section") << "" << QStringList{"A01：設計", "A02：他課", "A04：最終日"};
    }
    void jobChoices()
    {
        QFETCH(QString, buka);
        QFETCH(QStringList, jobs);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        const auto job = [](const char *ki, const char *bk, const char *no, const char *name, const char *from, const char *to) {
            Schema::Row r(QStringLiteral("作業一覧"));
            r("会社コード", "01")("年度期", QString::fromUtf8(ki))("事業所コード", "J1")("部門コード", "B1")(
                "部課コード", QString::fromUtf8(bk))("作業番号", QString::fromUtf8(no))("作業名称", QString::fromUtf8(name))(
                "作業開始日", CADO::dateParam(QString::fromUtf8(from)))("作業完了日", CADO::dateParam(QString::fromUtf8(to)));
            // Inside the lambda a failing QVERIFY leaves only the lambda; the test goes on with
            // that job absent.
            QVERIFY(r.insert(*GobjCADO));
        };
        // The jobs probe one condition after another. A03 ends on 3/20, a day before the period
        // opens; A04 starts on 4/20, its last day, and still counts. A05 covers the dates but
        // belongs to the other half, "20101". The entry without a job number lies in the year
        // 4712, far outside the period.
        job("20100", "K1", "A01", "設計", "2010/04/01", "2010/09/30");
        job("20100", "K2", "A02", "他課", "2010/04/01", "2010/09/30");
        job("20100", "K1", "A03", "終了済", "2010/01/01", "2010/03/20");
        job("20100", "K1", "A04", "最終日", "2010/04/20", "2010/04/30");
        job("20101", "K1", "A05", "下期", "2010/01/01", "2011/03/31");
        job("20100", "K1", "", "作業番号無し", "4712/12/31", "4712/12/31");
        QCOMPARE(SagyoHyoSheet::jobsOfTheMonth(kMonth, 20, QStringLiteral("J1"), QStringLiteral("B1"), buka), jobs);
        QVERIFY(SagyoHyoSheet::jobsOfTheMonth(kMonth, 20, QStringLiteral("　"), QStringLiteral("　"), QStringLiteral("　")).isEmpty());
    }

    // Stored rows of a day the period no longer has are left out, and the next store drops them.
    void rowOutsideThePeriod_data() { TestDb::addKinds(); }
    void rowOutsideThePeriod()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // "2010 3" runs from 2/21 to 3/20: a day "30" stored under another closing day has no slot.
        const QString march = QStringLiteral("2010 3");
        KinmuDays days = workDays(480, 2, march);
        // Two proper days first, 960 minutes, so that the check at the end can tell dropping the
        // stray row from losing everything.
        QVERIFY(loaded(days, march).MsubSaveSagyoData(march));
        QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表日別 values ('01', '000001', '20091', '2010 3', 5, 29, '30',"
                                         " 0, '火', 3, 'X', '', 60, 1000)",
                                         false));
        SagyoHyoSheet s = loaded(days, march);
        // The two proper days still add up, so it is the stray row that makes the sheet count as
        // changed. Without that the store would write nothing and the row would stay.
        QVERIFY(s.MfncblnChangedSagyoData());
        // The stray 60 minutes must not reach the row's total either, or the month row would hold
        // time that no day has.
        QCOMPARE(s.MlngSumSagyoTime[3], 0);
        QVERIFY(s.MsubSaveSagyoData(march));
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 作業IDX = 3"), 0);
        QCOMPARE(count(*h.db, "select sum(実績時間) from 作業表日別"), 960);
    }

    // The timesheet's store re-stores the sheet in its own transaction, balanced to the new times.
    void timesheetStoreRestores_data() { TestDb::addKinds(); }
    void timesheetStoreRestores()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // Without the hooks the timesheet would be stored alone, leaving no work sheet rows to
        // check.
        registerSagyoHyoHooks();
        KinmuHyoLogic l(kinmuHyoDocument());
        target(kShain);
        l.shain = {kShain, 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        l.loadShownMonth();
        l.decideRights(kShain, kMonth);
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, QStringLiteral("09:00"));
        // 09:00 to 20:00 is 11 hours and counts as 600 minutes after an hour of breaks. No sheet
        // has been opened or stored before, so the re-store also creates the rows.
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, QStringLiteral("20:00"));
        QVERIFY(l.MsubSaveKinmuData());
        QCOMPARE(rows("select 日, 作業IDX, 実績時間 from 作業表日別"), QStringList{" 1|0|600"});
        QCOMPARE(rows("select 作業IDX, 実績時間合計, 未承認日数 from 作業表月度別 order by 作業IDX"),
                 (QStringList{"-1|0|31", "0|600|31"}));
        // A failing re-store undoes the timesheet's store too, with the store's one message.
        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表月度別"), QStringLiteral("insert")));
        // Leaving at 19:00 would make it 540 minutes. Both tables must still say 600 afterwards,
        // since the two stores share one transaction.
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, QStringLiteral("19:00"));
        // Drops what was recorded so far, so that the count below covers only the failing store.
        m.rec.clear();
        QVERIFY(!l.MsubSaveKinmuData());
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QCOMPARE(rows("select 日, 作業IDX, 実績時間 from 作業表日別"), QStringList{" 1|0|600"});
        QCOMPARE(count(*h.db, "select 勤務時間 from 勤務表日別 where 日 = ' 1'"), 600);
    }

    // Another user saves the employee's new price while the sheet is open; the sheet stored after
    // it prices every row at the new price, 8 hours at 1500 a day.
    void priceSavedUnderAnOpenSheet_data() { TestDb::addKinds(); }
    void priceSavedUnderAnOpenSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        setTanka(1000);
        SagyoHyoSheet s = loaded(workDays(480));
        // A connection of its own, so the price is committed by someone other than the session
        // that holds the sheet.
        auto other = TestDb::openAgain(h);
        TankaList::Row price;
        price.ShainBng = kShain;
        price.Tanka = 1500;
        price.Changed = true;
        QVERIFY(TankaList::save(*other, {price}, kMonth));
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        // 480 minutes at 1500 an hour are 12000 a day, 60000 for the five workdays of week 2 and
        // 240000 for the 20 days. The sheet was loaded while the price was 1000, so the store has
        // to price by what the database holds when it runs.
        QCOMPARE(rows("select count(*), min(実績金額), max(実績金額) from 作業表日別"), QStringList{"20|12000|12000"});
        QCOMPARE(rows("select 週, 実績金額合計 from 作業表週別 where 作業IDX = 0 and 週 = 2"), QStringList{"2|60000"});
        QCOMPARE(rows("select 実績時間合計, 実績金額合計 from 作業表月度別 where 作業IDX = 0"), QStringList{"9600|240000"});
        QVERIFY(m.rec.shown.empty());
    }

    // Another user stores the timesheet with a later leaving time on 4/1 while the sheet is open
    // with 2 of 4/1's and 4/5's 8 hours moved onto a job; the sheet stored after it adds up on
    // every day: 4/1 balanced as a load balances it (the first row in use takes the day), 4/5 as
    // the user left it. Loaded from the stored days and from the timesheet in memory alike.
    void timesheetStoredUnderAnOpenSheet_data()
    {
        QTest::addColumn<bool>("fromMemory");
        // The table has no column for the kind of database. Only the first part of the row name
        // carries it to TestDb::currentKind(), so the names must keep beginning with "embedded" or
        // "server".
        for (const TestDb::Kind kind : {TestDb::Embedded, TestDb::Server}) {
            const char *k = kind == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("%s/stored days", k) << false;
            QTest::addRow("%s/timesheet in memory", k) << true;
        }
    }
    void timesheetStoredUnderAnOpenSheet()
    {
        QFETCH(bool, fromMemory);
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        SheetMonth::Timesheet t;
        QVERIFY(t.store({kApr1, kApr5}, QStringLiteral("18:00")));
        // A copy of the days as first stored, 480 minutes each. The second store below does not
        // touch it, so the sheet holds the old times in both variants.
        const KinmuDays asShown = kinmuHyoDocument().days;
        SagyoHyoSheet s = loaded(fromMemory ? &asShown : nullptr);
        s.MstrSagyo[1] = QStringLiteral("A01：設計");
        // Typing 2.0 on row 1 takes the 120 minutes from row 0, leaving 360 there, so each day
        // still adds up to 480 before the other store comes.
        for (int d : {kApr1, kApr5})
            QCOMPARE(s.validateTime(1, d, QStringLiteral("2.0")), QStringLiteral("2.0"));

        // 4/1 goes from 480 to 600 minutes and no longer matches the open sheet; 4/5 stays at 480.
        QVERIFY(t.store({kApr1}, QStringLiteral("20:00")));
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QCOMPARE(SheetMonth::daysNotAddingUp(), 0);
        QCOMPARE(rows("select 日, 作業IDX, 実績時間 from 作業表日別 where 作業IDX >= 0 order by 日IDX, 作業IDX"),
                 (QStringList{" 1|0|600", " 5|0|360", " 5|1|120"}));
        // Row 0 has 600 of 4/1 and 360 of 4/5, together 960; row 1 keeps only the 120 of 4/5.
        QCOMPARE(rows("select 作業IDX, 実績時間合計 from 作業表月度別 order by 作業IDX"), (QStringList{"-1|0", "0|960", "1|120"}));
        // Tells that the store had to change a day to fit the timesheet, which is what the message
        // below reports. Nothing is left to store after it.
        QVERIFY(s.followedStoredDays());
        QVERIFY(!s.MfncblnChangedSagyoData());
        // The 2 hours typed onto the job on 4/1 are gone: the user is told.
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("作業時間変更"));
        QCOMPARE(m.rec.lastText(),
                 QStringLiteral("他のユーザーが勤務データを変更したため、1日の作業時間は変更後の勤務時間に合わせて格納しました。"));
    }

    // Another user approves the month from the timesheet list while the sheet is open with a
    // cell edited: the sheet stored after it keeps the approval, every day row approved and no
    // unapproved day on its month rows, as the timesheet has it; the cell as typed. Loaded from
    // the stored days and from the timesheet in memory alike.
    void approvedUnderAnOpenSheet_data() { timesheetStoredUnderAnOpenSheet_data(); }
    void approvedUnderAnOpenSheet()
    {
        QFETCH(bool, fromMemory);
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        SheetMonth::Timesheet t;
        QVERIFY(t.store({kApr1, kApr5}, QStringLiteral("18:00")));
        QCOMPARE(rows("select distinct 未承認日数 from 作業表月度別"), QStringList{"31"});
        const KinmuDays asShown = kinmuHyoDocument().days;
        SagyoHyoSheet s = loaded(fromMemory ? &asShown : nullptr);
        s.MstrSagyo[1] = QStringLiteral("A01：設計");
        QCOMPARE(s.validateTime(1, kApr1, QStringLiteral("2.0")), QStringLiteral("2.0"));

        KinmuList l = KinmuListFixture::unitList();
        QCOMPARE(l.MtypKinmuList.first().shainBng(), kShain);
        QCOMPARE(l.cmbShonin_Click(0, 1).outcome, KinmuList::Outcome::Written);
        // The approval has already set the stored month rows to 0, while the open sheet was loaded
        // when they said 31. Writing back the loaded state would undo the approval.
        QCOMPARE(rows("select distinct 未承認日数 from 作業表月度別"), QStringList{"0"});

        QVERIFY(s.MsubSaveSagyoData(kMonth));
        // The approval left the worked minutes alone, so nothing is balanced: the 120 typed on 4/1
        // stay on row 1, and no message is shown, unlike after a changed leaving time.
        QCOMPARE(rows("select 日, 作業IDX, 実績時間, 承認未承認フラグ from 作業表日別 where 作業IDX >= 0"
                      " order by 日IDX, 作業IDX"),
                 (QStringList{" 1|0|360|1", " 1|1|120|1", " 5|0|480|1"}));
        QCOMPARE(rows("select 作業IDX, 未承認日数 from 作業表月度別 order by 作業IDX"), (QStringList{"-1|0", "0|0", "1|0"}));
        QCOMPARE(rows("select 未承認日数 from 勤務表月度別"), QStringList{"0"});
        QVERIFY(m.rec.shown.empty());
    }

    // The server goes away under an open sheet: its store says so once, with what is kept (the
    // sheet as typed), and the next store connects again and writes it.
    void lostServerSaidOnce()
    {
        // A server of the test's own, because it is stopped halfway and other tests must not lose
        // theirs.
        TestDb::OwnServer server;
        if (!server.start())
            return;
        {
            // Schema and employees are made over a separate connection, which ends with this
            // block; the user under test then logs in over a new one.
            CADO db;
            db.GstrDB = server.dataLink();
            db.GfncblnConnection(true);
            QVERIFY(db.GfncblnConnection());
            QVERIFY(Schema::create(db));
            insert(db);
        }
        auto db = std::make_unique<CADO>();
        db->GstrDB = server.dataLink();
        db->GfncblnConnection(true);
        login(std::move(db), kShain);
        ScopedMessages m;
        SagyoHyoSheet s = loaded(workDays(480));
        // The server is up again before the store, but the session opened at login died with the
        // stop. The first store therefore fails on the old connection, not for want of a server.
        QVERIFY(server.stop());
        QVERIFY(server.start());
        QVERIFY(!s.MsubSaveSagyoData(kMonth));
        QCOMPARE(int(m.rec.shown.size()), 1);
        QVERIFY2(m.rec.lastText().startsWith(QStringLiteral("データベースとの接続が切れました。入力内容はそのままです。")),
                 qPrintable(m.rec.lastText()));
        QVERIFY(s.MfncblnChangedSagyoData());
        // The same sheet again, with nothing typed anew: it reconnects and writes all 9600
        // minutes, and the message count stays at 1.
        QVERIFY(s.MsubSaveSagyoData(kMonth));
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(count(*GobjCADO, "select sum(実績時間) from 作業表日別"), 9600);
    }

    void repricingFromAMonth_data() { TestDb::addKinds(); }
    void repricingFromAMonth()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The month is padded with a space, so text order is time order: "2010 4" sorts before
        // "201010", because a space comes before "1". Unpadded, "20104" would sort after "201010"
        // and October would be missed when re-pricing from April.
        for (const char *month : {"2010 3", "2010 4", "201010", "2011 1"})
            for (const char *shain : {"000001", "000002"}) {
                QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表日別 values ('01', ?, '20100', ?, 1, 0, ' 1', 0, '月', 0,"
                                                 " '', '', 50, 0)",
                                                 {QString::fromUtf8(shain), QString::fromUtf8(month)}, false));
                QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表週別 values ('01', ?, '20100', ?, 1, 0, '', '', 50, 0)",
                                                 {QString::fromUtf8(shain), QString::fromUtf8(month)}, false));
                QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表月度別 values ('01', ?, '20100', ?, 0, '', '', 50, 0, 0)",
                                                 {QString::fromUtf8(shain), QString::fromUtf8(month)}, false));
            }
        // With these settings amounts are rounded up to whole units: 50 minutes at 1000 an hour
        // are 833.33, stored as 834.
        GintKingakuKeta = 1;
        GintKingakuHoho = 1;
        QVERIFY(GfncblnRecalcSagyoKingaku(kShain, QStringLiteral("2010 4"), 1000));
        // Each entry holds the table and the start of its condition, as the amount column has a
        // different name in the day table than in the week and month tables.
        for (const char *t : {"作業表日別 where 実績金額", "作業表週別 where 実績金額合計", "作業表月度別 where 実績金額合計"}) {
            const QString sql = QStringLiteral("select 年月度 from %1 = 834 and 社員番号 = '000001' order by 年月度").arg(QString::fromUtf8(t));
            QCOMPARE(rows(sql), (QStringList{"2010 4", "201010", "2011 1"}));
        }
        // The other employee and the month before the starting one keep the amount 0 they were
        // inserted with.
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 実績金額 <> 0 and (社員番号 = '000002' or 年月度 = '2010 3')"), 0);

        // A failing update of the month rows leaves every amount as it was.
        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表月度別"), QStringLiteral("update")));
        ScopedMessages m;
        QVERIFY(!GfncblnRecalcSagyoKingaku(kShain, QStringLiteral("2010 3"), 2000));
        // At 2000 an hour the 50 minutes would come to 1667. The three day rows still at 834, and
        // the March week row still at 0, show that the updates of those tables were undone too.
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 実績金額 = 834"), 3);
        QCOMPARE(count(*h.db, "select count(*) from 作業表週別 where 実績金額合計 <> 0 and 年月度 = '2010 3'"), 0);
        // An employee without rows.
        QVERIFY(Failing::allow(*h.db, QStringLiteral("作業表月度別")));
        // Having nothing to re-price counts as success, so that the save of an employee without a
        // work sheet is not refused.
        QVERIFY(GfncblnRecalcSagyoKingaku(QStringLiteral("000003"), QStringLiteral("2010 4"), 1000));
    }

    // The employee editor's save re-prices inside its own transaction.
    void employeeSaveReprices_data() { TestDb::addKinds(); }
    void employeeSaveReprices()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        QVERIFY(loaded(workDays(60, 2)).MsubSaveSagyoData(kMonth));
        // The amounts start at 0, so whatever stands there after the save was put there by the
        // re-pricing.
        QCOMPARE(count(*h.db, "select sum(実績金額合計) from 作業表月度別"), 0);
        GtypShainRec w;
        QVERIFY(ShainList::readOne(*GobjCADO, "01", kShain, "2010/04/20", w));
        w.入社年月日 = QStringLiteral("2000/01/01"); // the fixture's employees were made without one
        // Two days of 60 minutes at 1200 an hour: 1200 a day, 2400 for the month.
        w.時間単価 = 1200;
        const ShainSave::Context c{"01", kShain, true, true, kShain, w.権限コード};
        QVERIFY2(ShainSave::saveKihon(*GobjCADO, w, c), qPrintable(m.rec.lastText()));
        QCOMPARE(rows("select 実績時間合計, 実績金額合計 from 作業表月度別 where 作業IDX = 0"), QStringList{"120|2400"});
        QCOMPARE(count(*h.db, "select sum(実績金額) from 作業表日別"), 2400);

        // A re-pricing that fails undoes the whole save.
        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表週別"), QStringLiteral("update")));
        w.時間単価 = 1500;
        QVERIFY(!ShainSave::saveKihon(*GobjCADO, w, c));
        // The price itself has to go back as well. Were it kept at 1500, the employee would have a
        // price that his stored amounts, still 2400, do not follow.
        QCOMPARE(count(*h.db, "select 時間単価 from 社員一覧 where 社員番号 = '000001'"), 1200);
        QCOMPARE(count(*h.db, "select sum(実績金額) from 作業表日別"), 2400);
    }

    // The six tables of the workbook from the timesheet's month, without a screen.
    void reportOfTheTimesheetMonth_data() { TestDb::addKinds(); }
    void reportOfTheTimesheetMonth()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuDocument doc;
        // The days exist only in this document. The report has to load and balance a sheet from
        // them, without a stored timesheet or work sheet.
        doc.days = workDays(480, 2);
        doc.month.社員番号 = kShain;
        doc.month.年月度 = kMonth;
        doc.month.締日 = 20;
        const int d = firstWorkday(doc.days);
        doc.days[d].事由[0].事由区分 = QStringLiteral("3");
        std::array<qint32, 9> colors{};
        // Nine different values, so that a colour in the result shows which index it was taken
        // from: 100 + i stands for index i.
        for (int i = 0; i < 9; ++i)
            colors[size_t(i)] = 100 + i;
        const SagyoFileReport r = sagyoFileReportOfKinmu(doc, QStringLiteral("2010年 4月度"),
                                                             {"J1：東京", "B1：営業", "K1：一課", "000001：山田　太郎"}, colors);
        QCOMPARE(r.sagyoNum, 1);
        QCOMPARE(r.sagyoTime(0, 0).toString(), doc.days[0].日 + QStringLiteral(" ") + doc.days[0].曜日);
        // The first job is at row 2 of sagyoTime, below the dates in row 0, but at row 0 of
        // sagyoTotal. Two days of 8.0 hours make its total 16.0, and cells without time are empty
        // rather than "0.0".
        QCOMPARE(r.sagyoTime(2, d).toString(), QStringLiteral("8.0"));
        QCOMPARE(r.sagyoTime(3, d).toString(), QString());
        QCOMPARE(r.sagyoTime(101, d).toString(), QStringLiteral("8.0"));
        QCOMPARE(r.sagyoTotal(0, 0).toString(), QStringLiteral("16.0"));
        QCOMPARE(r.sagyoTotal(99, 0).toString(), QStringLiteral("16.0"));
        QCOMPARE(r.sagyoTotal(100, 0).toString(), QString());
        QCOMPARE(r.sagyoTotal(101, 0).toString(), QStringLiteral("16.0"));
        // The reason set on day d gives it a colour of its own; the next day, without that reason,
        // has the other one.
        QCOMPARE(r.jiyuu[d], 0xC000C0);
        QCOMPARE(r.jiyuu[d + 1], 0xFF0000);
        QCOMPARE(r.youbi[0], 100 + doc.days[0].曜日色インデックス);
        QCOMPARE(r.shozoku(3, 0).toString(), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(r.sagyoTime(0, 30).toString(), doc.days[30].日 + QStringLiteral(" ") + doc.days[30].曜日);
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 0); // the output stores nothing
    }
};

// Runs under a QCoreApplication, without a screen, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(TstSagyoHyoStore)
#include "tst_sagyohyo_store.moc"
