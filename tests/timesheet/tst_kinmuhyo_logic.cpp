/*
 * Exercises the monthly timesheet logic against a real database: loading a month, typing times,
 * setting leave, approving days, bulk input and storing. The month under edit lives in globals
 * such as GtypKinmuData and GtypKinmuGetudo, so a test drives KinmuHyoLogic and then reads those
 * globals or the database rows. A typical test opens a database for a user, builds the logic on
 * the shared document, and calls show(), which loads the month and then settles the rights; edits
 * come after that. Store tests compare the month with its backup GtypKinmuDataBak and count rows
 * to see whether anything was written.
 */
#include "core/haita.h"
#include "core/yukyu.h"
#include "kinmuhyo_fixture.h"
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QtTest>

using namespace KinmuFixture;

namespace {

// The name the work sheet's re-store is registered under in these tests.
const QString kSagyo = QStringLiteral("作業表");

// The fields are filled by position. 20 is the closing day, "01" the pattern for workdays and "02"
// the one for holidays; the substitute workday test relies on that pair.
KinmuHyoLogic::Shain yamada() { return {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")}; }

// The month of 000001 read for the logged-in user, the rights not yet decided.
void load(KinmuHyoLogic &l)
{
    // The target and l.shain have to be in place first, because loadShownMonth() takes no
    // arguments and can only work from what is already set.
    target(QStringLiteral("000001"));
    l.shain = yamada();
    l.loadShownMonth();
}

// The month of 000001 shown and taken for editing by the logged-in user.
void show(KinmuHyoLogic &l)
{
    load(l);
    // Editing needs this step: it sets MblnKngnUpdKinmu and MblnKngnShonin and takes the lock on
    // the month. Its answer, the suffix for the title, is dropped here; tests that care about it
    // call load() and then decideRights() themselves.
    l.decideRights(QStringLiteral("000001"), kMonth);
}

// Gives a reference into the global month, not a copy, so a value read through it follows later
// edits. The index is the position in the period, where 0 is the 21st, not the calendar day.
const GtypKinmuDay &day(int i) { return GtypKinmuData[static_cast<size_t>(i)]; }
// A day has several reason slots; slot 0 is the first. An empty slot gives an empty string, which
// tests use to check that a reason has gone.
QString jiyu(int i, int slot = 0) { return day(i).事由[static_cast<size_t>(slot)].事由略称; }

int stored(CADO &db, const QString &table)
{
    // A table name cannot be bound as an SQL parameter, so it is put into the text with arg().
    return count(db, QStringLiteral("select count(*) from %1 where 会社コード = '01' and 社員番号 = '000001'").arg(table));
}

} // namespace

// Qt Test runs a slot X() once for each row that X_data() adds, and once if there is no X_data().
// Every run opens its own database and builds its own logic object, so no test builds on the edits
// of another.
class TstKinmuHyoLogic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Qt Test calls this after every test function and every data row, also after a failed check.
    // The namespace has to be spelled out, since a plain cleanup() would call this member again
    // without end.
    void cleanup() { KinmuFixture::cleanup(); }

    void freshMonthStoresNothing_data() { TestDb::addKinds(); }
    void freshMonthStoresNothing()
    {
        ScopedMessages m;
        // The handle can come back without a database. The test then ends at once, before anything
        // reads the globals or the connection.
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        QVERIFY(l.MblnKngnUpdKinmu);
        // With closing day 20 the April period runs from March 21 to April 20: 11 days of March
        // and 20 of April make 31, so index 0 is the 21st and index 30 the 20th.
        QCOMPARE(day(0).日, QStringLiteral("21"));
        QCOMPARE(day(30).日, QStringLiteral("20"));
        QCOMPARE(jiyu(kApr3), QStringLiteral("休日"));
        QCOMPARE(day(kApr3).事由[0].事由詳細略称, QStringLiteral("所休日"));
        QCOMPARE(day(kApr4).事由[0].事由詳細略称, QStringLiteral("法休日"));
        QCOMPARE(day(1).事由[0].事由詳細略称, QStringLiteral("法休日")); // the substitute national holiday
        // True here means that nothing went wrong, not that something was written: the holidays
        // filled in while loading do not count as an edit, so both tables stay empty.
        QVERIFY(l.MsubSaveKinmuData());
        QCOMPARE(stored(*h.db, "勤務表日別"), 0);
        QCOMPARE(stored(*h.db, "勤務表月度別"), 0);
        QVERIFY(m.rec.shown.empty());
    }

    // The times of a workday and what the month makes of them.
    void typedTimes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("kinmu");
        QTest::addColumn<int>("tsujo");
        QTest::addColumn<int>("zangyo");
        QTest::addColumn<QString>("reason1");
        QTest::addColumn<QString>("reason2");
        QTest::addRow("prescribed day") << "09:00" << "18:00" << 480 << 480 << 0 << "" << "";
        // 09:00 to 20:00 is 660 minutes, of which 600 count after the hour of break. The first 480
        // are normal time and the remaining 120 overtime.
        QTest::addRow("two hours over") << "09:00" << "20:00" << 600 << 480 << 120 << "" << "";
        QTest::addRow("late") << "10:00" << "18:00" << 420 << 420 << 0 << "遅刻" << "";
        QTest::addRow("left early") << "09:00" << "17:00" << 420 << 420 << 0 << "早退" << "";
        // 10:00 to 17:00 is 420 minutes less the 60 of break, so 360. Both reasons apply, lateness
        // in the first slot and leaving early in the second.
        QTest::addRow("late and early") << "10:00" << "17:00" << 360 << 360 << 0 << "遅刻" << "早退";
        // A day with one time missing counts no minutes and gets no automatic reason, so a
        // half-typed row is not marked as left early. "__:__" is the empty time.
        QTest::addRow("clock-in only") << "09:00" << "__:__" << 0 << 0 << 0 << "" << "";
    }
    void typedTimes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(int, kinmu);
        QFETCH(int, tsujo);
        QFETCH(int, zangyo);
        QFETCH(QString, reason1);
        QFETCH(QString, reason2);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Taken before the edit so that the check below measures what this one day adds to the
        // month's total.
        const int before = GtypKinmuGetudo.勤務時間合計;
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, in);
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, out);
        QCOMPARE(int(day(kApr1).勤務時間), kinmu);
        QCOMPARE(int(day(kApr1).通常勤務時間), tsujo);
        QCOMPARE(int(day(kApr1).残業時間), zangyo);
        QCOMPARE(GtypKinmuGetudo.勤務時間合計, before + kinmu);
        QCOMPARE(GtypKinmuGetudo.残業時間合計, zangyo);
        QCOMPARE(jiyu(kApr1), reason1);
        QCOMPARE(jiyu(kApr1, 1), reason2);
    }

    // Once the day is on time again each automatic reason takes only its own slot with it.
    void lateAndEarlyClearedApart()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "10:00");
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, "17:00");
        QCOMPARE(jiyu(kApr1), QStringLiteral("遅刻"));
        QCOMPARE(jiyu(kApr1, 1), QStringLiteral("早退"));
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "09:00");
        // Lateness held slot 0 and leaving early slot 1. With the lateness gone, the remaining
        // reason moves up with its code, so no gap is left in front of it.
        QCOMPARE(jiyu(kApr1), QStringLiteral("早退"));
        QCOMPARE(day(kApr1).事由[0].事由コード, QStringLiteral("002"));
        QCOMPARE(jiyu(kApr1, 1), QString());
        // The month's counters follow the reasons: lateness drops back to 0 while leaving early
        // stays at 1, so a cleared reason does not take the other one's count with it.
        QCOMPARE(GtypKinmuGetudo.遅刻回数, qint16(0));
        QCOMPARE(GtypKinmuGetudo.早退回数, qint16(1));
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, "18:00");
        QCOMPARE(jiyu(kApr1), QString());

        // Lateness under another reason goes into slot 2 and leaves with the lateness alone.
        l.applyKyuka(kApr5, KinmuHyoLogic::Kyuka::GozenYuukyu);
        // With the morning on leave the day is expected to start at 13:00, not 09:00. So 14:00 is
        // late, while 13:00 below is on time again. The leave keeps slot 0 in both cases.
        l.enterTime(kApr5, KinmuHyoLogic::Shukkin, "14:00");
        l.enterTime(kApr5, KinmuHyoLogic::Taikin, "18:00");
        QCOMPARE(jiyu(kApr5), QStringLiteral("前有"));
        QCOMPARE(jiyu(kApr5, 1), QStringLiteral("遅刻"));
        l.enterTime(kApr5, KinmuHyoLogic::Shukkin, "13:00");
        QCOMPARE(jiyu(kApr5), QStringLiteral("前有"));
        QCOMPARE(jiyu(kApr5, 1), QString());
    }

    void holidayWork_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("lateDetail");
        QTest::addRow("Saturday, prescribed") << kApr3 << "所休出" << "所遅刻";
        QTest::addRow("Sunday, statutory") << kApr4 << "法休出" << "法遅刻";
    }
    void holidayWork()
    {
        QFETCH(int, slot);
        QFETCH(QString, detail);
        QFETCH(QString, lateDetail);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        l.enterTime(slot, KinmuHyoLogic::Shukkin, "10:00");
        l.enterTime(slot, KinmuHyoLogic::Taikin, "18:00");
        // Times on a holiday replace the holiday reason by holiday work. The detail depends on the
        // kind of holiday: the prescribed Saturday and the statutory Sunday get different ones.
        QCOMPARE(jiyu(slot), QStringLiteral("休出"));
        QCOMPARE(day(slot).事由[0].事由詳細略称, detail);
        QCOMPARE(GtypKinmuGetudo.休出日数, qint16(1));
        if (day(slot).遅刻時間 > 0) // the holiday's lateness is looked up with the holiday prefix
            QCOMPARE(day(slot).事由[1].事由詳細略称, lateDetail);

        // Emptied again, the day turns back into a holiday and loses its other time.
        l.enterTime(slot, KinmuHyoLogic::Taikin, "__:__");
        QCOMPARE(jiyu(slot), QStringLiteral("休日"));
        QCOMPARE(day(slot).出勤時刻, QStringLiteral("__:__"));
        QCOMPARE(GtypKinmuGetudo.休出日数, qint16(0));
    }

    // A substitute workday on a holiday takes the weekday pattern; emptied, it gets the holiday
    // pattern back and the link of its substitute holiday goes.
    void substituteWorkday()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Setting this reason does three things at once: it marks the day, switches it from
        // pattern "02" to "01", and fills in that pattern's prescribed times, 09:00 and 18:00.
        l.applyKyuka(kApr3, KinmuHyoLogic::Kyuka::FurikaeShukkin);
        QCOMPARE(jiyu(kApr3), QStringLiteral("振出"));
        QCOMPARE(day(kApr3).勤務体系コード, QStringLiteral("01"));
        QCOMPARE(day(kApr3).出勤時刻, QStringLiteral("09:00"));
        QCOMPARE(day(kApr3).退勤時刻, QStringLiteral("18:00"));
        // The opposite move: a Monday taken off instead of the Saturday gets the holiday pattern
        // "02".
        l.applyKyuka(kApr5, KinmuHyoLogic::Kyuka::FurikaeKyujitsu);
        QCOMPARE(day(kApr5).勤務体系コード, QStringLiteral("02"));
        // The link is written straight into the global month, in the padded form the logic must
        // match against April 3. Without it the check for the removed link further down would
        // prove nothing.
        GtypKinmuData[kApr5].事由[0].対応出勤日 = QStringLiteral("2010/ 4/ 3(土)");

        l.enterTime(kApr3, KinmuHyoLogic::Shukkin, "__:__");
        QCOMPARE(jiyu(kApr3), QStringLiteral("休日"));
        QCOMPARE(day(kApr3).勤務体系コード, QStringLiteral("02"));
        QCOMPARE(day(kApr3).退勤時刻, QStringLiteral("__:__"));
        // Only the link is removed. The substitute holiday keeps its reason, so April 5 stays a
        // day off without a workday assigned to it.
        QCOMPARE(day(kApr5).事由[0].対応出勤日, QString());
        QCOMPARE(jiyu(kApr5), QStringLiteral("振休"));
    }

    // Leave reasons with their times and the balance they take and give back.
    void paidLeave_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("halves");
        QTest::addColumn<int>("daikyu");
        QTest::addRow("有休") << int(KinmuHyoLogic::Kyuka::Yuukyu) << "有休" << "__:__" << "__:__" << -1 << 0 << 0;
        // Morning leave moves the clock-in to 13:00 and leaves the typed 20:00 alone. It takes one
        // half-day from the half-day balance and no full day.
        QTest::addRow("前有") << int(KinmuHyoLogic::Kyuka::GozenYuukyu) << "前有" << "13:00" << "20:00" << 0 << -1 << 0;
        // Afternoon leave is the mirror case: the typed 08:00 stays and the clock-out becomes
        // 12:00.
        QTest::addRow("後有") << int(KinmuHyoLogic::Kyuka::GogoYuukyu) << "後有" << "08:00" << "12:00" << 0 << -1 << 0;
        QTest::addRow("代休") << int(KinmuHyoLogic::Kyuka::Daikyu) << "代休" << "__:__" << "__:__" << 0 << 0 << 480;
        // Compensatory leave takes hours, not days of paid leave. The morning from 09:00 to 12:00
        // is 180 minutes, against 480 for the full day above.
        QTest::addRow("前代") << int(KinmuHyoLogic::Kyuka::GozenDaikyu) << "前代" << "13:00" << "20:00" << 0 << 0 << 180;
    }
    void paidLeave()
    {
        QFETCH(int, item);
        QFETCH(QString, reason);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(int, days);
        QFETCH(int, halves);
        QFETCH(int, daikyu);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Both times lie outside the prescribed 09:00 to 18:00, so the result shows which of them
        // the leave overwrites and which it keeps.
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "08:00");
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, "20:00");
        const int zan = GintYukyuZan, hanZan = GintHanYukyuZan;
        // Both balances must have something left, because paid leave that is used up cannot be set
        // and the changes checked below would then fail for the wrong reason.
        QVERIFY(zan > 0 && hanZan > 0);
        // The enum value travels through the data table as a plain int, which needs no metatype
        // registration, and is cast back here.
        l.applyKyuka(kApr1, KinmuHyoLogic::Kyuka(item));
        QCOMPARE(jiyu(kApr1), reason);
        QCOMPARE(day(kApr1).出勤時刻, in);
        QCOMPARE(day(kApr1).退勤時刻, out);
        QCOMPARE(GintYukyuZan, zan + days);
        QCOMPARE(GintHanYukyuZan, hanZan + halves);
        QCOMPARE(int(day(kApr1).事由[0].代休時間), daikyu);
        // The cursor goes to the time that still has to be typed: after morning leave the clock-in
        // is already filled, so it is the clock-out; otherwise it is the clock-in.
        QCOMPARE(l.focusAfterKyuka(kApr1), reason.startsWith(QStringLiteral("前")) ? KinmuHyoLogic::Taikin
                                                                                 : KinmuHyoLogic::Shukkin);

        // Removed again, the leave goes back to the balance (the times left may make the day late).
        l.applyKyuka(kApr1, KinmuHyoLogic::Kyuka::SetteiNashi);
        QVERIFY(jiyu(kApr1) != reason);
        QCOMPARE(GintYukyuZan, zan);
        QCOMPARE(GintHanYukyuZan, hanZan);
    }

    void paidLeaveMenu_data()
    {
        QTest::addColumn<int>("zan");
        QTest::addColumn<int>("hanZan");
        QTest::addColumn<bool>("yuukyu");
        QTest::addColumn<bool>("hanYuukyu");
        QTest::addColumn<bool>("separator");
        QTest::addRow("both left") << 3 << 2 << true << true << true;
        QTest::addRow("no days") << 0 << 2 << false << true << true;
        QTest::addRow("no halves") << 3 << 0 << true << false << true;
        // The separator belongs to the two paid leave entries together, so it goes only when
        // neither of them is offered.
        QTest::addRow("none") << 0 << 0 << false << false << false;
    }
    void paidLeaveMenu()
    {
        QFETCH(int, zan);
        QFETCH(int, hanZan);
        QFETCH(bool, yuukyu);
        QFETCH(bool, hanYuukyu);
        QFETCH(bool, separator);
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Set after show(), so that the figures of the data row decide and not the balance of the
        // loaded month.
        GintYukyuZan = zan;
        GintHanYukyuZan = hanZan;
        const auto menu = l.kyukaMenu(kApr1);
        QVERIFY(menu.offered && !menu.holiday);
        QCOMPARE(menu.heijitsu, QStringList({"遅刻", "早退"}));
        QCOMPARE(menu.yuukyu, yuukyu);
        QCOMPARE(menu.hanYuukyu, hanYuukyu);
        QCOMPARE(menu.yuukyuSeparator, separator);
        QVERIFY(l.kyukaMenu(kApr3).holiday);
        // What the popup does not offer cannot be set.
        l.applyKyuka(kApr1, KinmuHyoLogic::Kyuka::Yuukyu);
        QCOMPARE(jiyu(kApr1) == QStringLiteral("有休"), yuukyu);
        // A refused leave must cost nothing: with 3 days left the balance goes to 2, with 0 it
        // stays at 0 and does not turn negative.
        QCOMPARE(GintYukyuZan, yuukyu ? zan - 1 : zan);
    }

    void approvedOrReadOnlyDayHasNoPopup()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        QVERIFY(l.approvable());
        QVERIFY(l.toggleShonin(kApr1));
        QVERIFY(!l.kyukaMenu(kApr1).offered);
        QVERIFY(!l.rowEditable(kApr1));
        // The answer is true for approving and for taking the approval back: it tells that the
        // change was allowed, not the new state. The second call opens the row for editing again.
        QVERIFY(l.toggleShonin(kApr1));
        QVERIFY(l.rowEditable(kApr1));
    }

    void approvalRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("suffix");
        QTest::addRow("own sheet, scope 0") << "000001" << true << false << "";
        QTest::addRow("section head, scope 1") << "000003" << true << true << "";
        QTest::addRow("all data, scope 4") << "000002" << true << true << "";
    }
    void approvalRight()
    {
        QFETCH(QString, user);
        QFETCH(bool, update);
        QFETCH(bool, approve);
        QFETCH(QString, suffix);
        auto h = open(TestDb::Embedded, user);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        load(l);
        // An empty suffix means the month can be edited. The rights differ in approval alone: a
        // user with scope 0 may edit the own sheet but not approve it.
        QCOMPARE(l.decideRights("000001", kMonth), suffix);
        QCOMPARE(l.MblnKngnUpdKinmu, update);
        QCOMPARE(l.MblnKngnShonin, approve);
        QCOMPARE(l.toggleShonin(kApr1), approve);
    }

    void readOnlyWithoutUpdateRight()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000001"));
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        // load() always targets 000001, so the other employee is set up by hand here, in the same
        // order: target, shain, then the month.
        target(QStringLiteral("000003"));
        l.shain = {QStringLiteral("000003"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        l.loadShownMonth();
        QCOMPARE(l.decideRights("000003", kMonth), QStringLiteral("　（読み取り専用）"));
        QVERIFY(!l.MblnKngnUpdKinmu);
        // Without the right to update no lock row is written, so merely viewing a month does not
        // keep others from editing it.
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
    }

    void rangeApproval_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("days");
        // A start later than the end wraps over the end of the month: 25 to 31 and then 1 to 5,
        // twelve days in all. It is not an empty range.
        QTest::addRow("25..5 across the month") << 25 << 5 << QList<int>{25, 26, 27, 28, 29, 30, 31, 1, 2, 3, 4, 5};
        QTest::addRow("1..10") << 1 << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // The empty list stands for all 31 days, as 21 to 31 and 1 to 20 cover the whole period.
        QTest::addRow("21..20 the whole period") << 21 << 20 << QList<int>{};
        QTest::addRow("a single day") << 3 << 3 << QList<int>{3};
    }
    void rangeApproval()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, days);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        QVERIFY(l.toggleShonin(kApr3)); // already approved: counted once
        const int unapproved = GtypKinmuGetudo.未承認日数;
        // The last argument tells the direction: false approves the days of the range, true takes
        // the approval back.
        l.setShoninRange(from, to, false);
        int approved = 0;
        for (const GtypKinmuDay &d : GtypKinmuData) {
            // Day texts are padded to two characters, hence " 3" and the trimming before the
            // conversion. April 3 was approved beforehand, so it is expected whatever the range
            // is.
            const bool want = days.isEmpty() || days.contains(d.日.trimmed().toInt()) || d.日 == QStringLiteral(" 3");
            QCOMPARE(d.承認未承認フラグ == 1, want);
            approved += d.承認未承認フラグ;
        }
        // For 25 to 5 the count starts at 30, as April 3 is approved already. Twelve days are
        // approved afterwards, eleven of them new, which leaves 19. Counting April 3 again would
        // give 18.
        QCOMPARE(int(GtypKinmuGetudo.未承認日数), unapproved - (approved - 1));
        l.setShoninRange(from, to, true);
        // Taking the approval back over the range leaves all 31 days unapproved, or 30 if April 3
        // lies outside the range and keeps its approval.
        QCOMPARE(int(GtypKinmuGetudo.未承認日数), 31 - (days.isEmpty() || days.contains(3) ? 0 : 1));
    }

    void rangeCheck_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("focus");
        // The start is checked before the end, so with both fields empty the message and the focus
        // go to the start. Focus 0 is the start field, 1 the end field and -1 none.
        QTest::addRow("both empty: from first") << "" << "" << "日付（自）未入力" << 0;
        QTest::addRow("to empty") << "5" << "" << "日付（至）未入力" << 1;
        QTest::addRow("from 0") << "0" << "5" << "日付（自）不正" << 0;
        QTest::addRow("from 32") << "32" << "5" << "日付（自）不正" << 0;
        QTest::addRow("from a point") << "." << "5" << "日付（自）不正" << 0;
        QTest::addRow("to 40") << "5" << "40" << "日付（至）不正" << 1;
        // A start after the end is no error, since the period itself runs across the end of the
        // month.
        QTest::addRow("across the month") << "25" << "5" << "" << -1;
    }
    void rangeCheck()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, title);
        QFETCH(int, focus);
        const auto c = KinmuHyoLogic::checkRange(from, to);
        QCOMPARE(c.ok, title.isEmpty());
        QCOMPARE(c.title, title);
        QCOMPARE(c.focus, focus);
        // The first five characters of the title name the field, brackets included, and the
        // message repeats them. The title's ending decides between the text for a missing and for
        // an invalid day.
        if (!title.isEmpty())
            QCOMPARE(c.message, title.left(5) + (title.endsWith("未入力") ? "が未入力です。" : "が不正です。"));
    }

    void bulkInput_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("filled");
        QTest::addRow("whole period 21..20") << 21 << 20 << 21 - 1; // 21 workdays less the approved one
        // April 1, 2 and 5 to 9 are the seven workdays of this range. The 1st is approved and must
        // be passed over, so six are filled.
        QTest::addRow("1..10 of April") << 1 << 10 << 7 - 1;
    }
    void bulkInput()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, filled);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        QVERIFY(l.toggleShonin(kApr1));
        GstrIkkatsuShukkin = QStringLiteral("09:00");
        GstrIkkatsuTaikin = QStringLiteral("18:00");
        l.ikkatsuSet(from, to);
        int n = 0;
        for (const GtypKinmuDay &d : GtypKinmuData) {
            if (d.出勤時刻 == QStringLiteral("09:00") && d.退勤時刻 == QStringLiteral("18:00")) {
                ++n;
                // Bulk input must leave holidays alone: a filled day has to be a workday and lie
                // inside the range.
                QCOMPARE(d.休日区分, qint16(0));
                QVERIFY(KinmuHyoLogic::inRange(d.日.trimmed().toInt(), from, to));
            }
        }
        QCOMPARE(n, filled);
        QCOMPARE(day(kApr1).出勤時刻, QStringLiteral("__:__"));
        // Each filled day from 09:00 to 18:00 adds 480 minutes, so the whole period gives 20 times
        // 480, or 9600, and the short range 2880.
        QCOMPARE(GtypKinmuGetudo.勤務時間合計, filled * 480);
        // The selected day ends on the last row of the period for both ranges, not on the last day
        // that was filled.
        QCOMPARE(GintSelDayIdx, 30);
    }

    // The month is stored when the user leaves it, with the paid leave taken; read back it is
    // the month as edited.
    void storeAndReload_data() { TestDb::addKinds(); }
    void storeAndReload()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The work sheet of the month is stored again after the timesheet; its own store writes
        // its month row, the timesheet's unapproved days go in after it.
        QStringList sagyo;
        // It runs on the session's connection, inside the timesheet's transaction.
        registerMonthStoreFollowUp(kSagyo, [&sagyo](const KinmuDays &, const GtypKinmuMonth &month) {
            // Records the month the callback is given, to show that it ran exactly once and for
            // the right month, closing day and employee.
            sagyo << month.年月度 + u'/' + QString::number(month.締日) + u'/' + month.社員番号;
            return GobjCADO->GfncblnExecute("delete from 作業表月度別", false)
                   && GobjCADO->GfncblnExecute(
                       "insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 実績時間合計, 実績金額合計, "
                       "未承認日数) values ('01', '000001', '2009後期', ?, 0, 0, 0, 99)",
                       {month.年月度}, false);
        });
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "10:00");
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, "20:00");
        l.applyKyuka(kApr5, KinmuHyoLogic::Kyuka::Yuukyu);
        // A snapshot by value. The globals are cleared and read again below, so the comparison
        // needs its own copy of the edited month.
        const KinmuDays edited = GtypKinmuData;
        const int total = GtypKinmuGetudo.勤務時間合計;
        QVERIFY(l.MsubSaveKinmuData());
        // The callback holds a reference to the local list. An empty one takes its place under the
        // same name, so that a store in a later test cannot reach into a list that is gone.
        registerMonthStoreFollowUp(kSagyo, {});
        // GfncblnCompareKinmuData answers true when the two months differ, so the negation means
        // equal: a successful store brings the backup up to date.
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, GtypKinmuDataBak));
        QCOMPARE(stored(*h.db, "勤務表日別"), 31);
        QCOMPARE(count(*h.db, "select 有休本年度取得数 from 有休取得一覧 where 会社コード = '01' and 社員番号 = '000001'"), 1);
        QCOMPARE(sagyo, QStringList{kMonth + QStringLiteral("/20/000001")});
        // The callback wrote 99. Finding 31 shows that the timesheet's own count is written after
        // the callback and replaces it.
        QCOMPARE(count(*h.db, "select 未承認日数 from 作業表月度別"), 31);

        // Empties the globals first, so that a match with the snapshot can only come from the
        // stored rows.
        GsubClearKinmuData(GtypKinmuData, GtypKinmuGetudo);
        l.loadShownMonth();
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, edited));
        QCOMPARE(jiyu(kApr1), QStringLiteral("遅刻"));
        QCOMPARE(GtypKinmuGetudo.勤務時間合計, total);
        // The balance read back is the days held less the one taken on April 5, so the leave was
        // stored together with the month.
        QCOMPARE(GintYukyuZan, GintYukyuHoyu - 1);
        QVERIFY(m.rec.shown.empty());
    }

    // A month held while the work patterns are reloaded is still computed, and stored, under
    // its own days' patterns: a day on "02" (08:00–15:00, lunch 12:00–13:00) worked 08:00–15:00
    // keeps its 360 minutes after a pattern "011" (a copy of "01", 09:00–18:00, under which the
    // day has 240) is added before "02".
    void patternsReloadedUnderAHeldMonth_data() { TestDb::addKinds(); }
    void patternsReloadedUnderAHeldMonth()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // Makes "02" a working pattern of its own hours. Patterns are held in memory, so
        // GsubGetKinmuTaikei() must run after the update for it to take effect.
        QVERIFY(h.db->GfncblnExecute("update 勤務体系一覧 set 出勤区分 = 0, 所定出勤時刻 = '08:00', 所定退勤時刻 = '15:00',"
                                     " 所定勤務時間 = 360 where 会社コード = '01' and 勤務体系コード = '02'",
                                     false));
        GsubGetKinmuTaikei();
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Set before the times are typed, since entering a time computes the day under the pattern
        // it has at that moment.
        l.document().day(kApr1).勤務体系コード = QStringLiteral("02");
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "08:00");
        l.enterTime(kApr1, KinmuHyoLogic::Taikin, "15:00");
        QCOMPARE(day(kApr1).勤務時間, 360);

        QStringList columns;
        // Lists the table's columns with the code replaced by the literal '011', so the insert
        // copies the whole row of "01" under a new key. The insert names no columns, so the order
        // of the schema must match the table.
        for (const Schema::Column &c : Schema::find(QStringLiteral("勤務体系一覧"))->columns)
            columns << (c.name == u"勤務体系コード" ? QStringLiteral("'011'") : c.name);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("insert into 勤務体系一覧 select %1 from 勤務体系一覧 where 会社コード = '01'"
                                                    " and 勤務体系コード = '01'")
                                         .arg(columns.join(QStringLiteral(", "))),
                                     false));
        GsubGetKinmuTaikei();
        // "011" sorts between "01" and "02", so it takes position 1 and pushes "02" to position 2.
        // A held day that remembered its pattern by position would now be computed under "011".
        QCOMPARE(KinmuTaikeiTable::at(1)->勤務体系コード, QStringLiteral("011"));

        QVERIFY(l.MsubSaveKinmuData());
        QCOMPARE(day(kApr1).勤務時間, 360);
        // April 1 is read under 日IDX 0, although index 0 of the month in memory is the 21st. The
        // stored index is not the position in the period.
        QCOMPARE(count(*h.db, "select 勤務時間 from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001' and 日IDX = 0"),
                 360);
        QVERIFY(m.rec.shown.empty());
    }

    // The work sheet's part fails after the month went in: nothing of the store stays, and the
    // month still counts as not stored.
    void failedWorkSheetPartLeavesNothing_data() { TestDb::addKinds(); }
    void failedWorkSheetPartLeavesNothing()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerMonthStoreFollowUp(kSagyo, [](const KinmuDays &, const GtypKinmuMonth &) {
            // The callback reports success, so the failure comes from the step after it, when the
            // timesheet writes the unapproved days into the table that is no longer there. By then
            // the month's own rows are already in the transaction.
            GobjCADO->GfncblnExecute("drop table 作業表月度別", false);
            return true;
        });
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        l.enterTime(kApr1, KinmuHyoLogic::Shukkin, "10:00");
        l.applyKyuka(kApr5, KinmuHyoLogic::Kyuka::Yuukyu);
        ScopedMessages m;
        QVERIFY(!l.MsubSaveKinmuData());
        registerMonthStoreFollowUp(kSagyo, {});
        QVERIFY(!h.db->inTransaction());
        // True means different: the backup must not be updated by a failed store, or the edits
        // would look stored and the next attempt would write nothing.
        QVERIFY(GfncblnCompareKinmuData(GtypKinmuData, GtypKinmuDataBak));
        QCOMPARE(stored(*h.db, "勤務表日別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 勤務表月度別"), 0);
        // The leave taken on April 5 is undone with the rest, so the balance in the database does
        // not lose a day for a month that was not stored.
        QCOMPARE(count(*h.db, "select 有休本年度取得数 from 有休取得一覧 where 会社コード = '01' and 社員番号 = '000001'"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0); // the table is back
    }

    // Another user's row, or a row that could not be taken, makes the month read-only, and a
    // read-only month is never written.
    void heldByAnotherUser_data() { TestDb::addKinds(); }
    void heldByAnotherUser()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The row has to be there before decideRights() runs, as that is where the lock is tried.
        // The key is built by haitaKey(), the logic's own function, so that it matches the month.
        QVERIFY(h.db->GfncblnExecute("insert into 排他制御 values ('01', '勤務表詳細', ?, '000002', '鈴木　花子')",
                                     {KinmuHyoLogic::haitaKey("000001", kMonth)}, false));
        KinmuHyoLogic l(kinmuHyoDocument());
        load(l);
        QCOMPARE(l.decideRights("000001", kMonth), QStringLiteral("　「000002：鈴木　花子」使用中"));
        QVERIFY(!l.MblnKngnUpdKinmu);
        QCOMPARE(l.MstrHaitaUser, QStringLiteral("000002：鈴木　花子"));
        QVERIFY(!l.rowEditable(kApr1));
        // Changes the global directly, past the editing methods, so that the month differs from
        // its backup. The save still answers true and writes nothing: the missing right stops it,
        // not a lack of changes.
        GtypKinmuData[kApr1].出勤時刻 = QStringLiteral("09:00");
        QVERIFY(l.MsubSaveKinmuData());
        QCOMPARE(stored(*h.db, "勤務表日別"), 0);
    }

    void lockNotTaken()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        // Without its table the lock can be neither read nor taken. That must count as held by
        // somebody unknown, so the month opens read-only instead of being edited without a lock.
        QVERIFY(h.db->GfncblnExecute("drop table 排他制御", false));
        KinmuHyoLogic l(kinmuHyoDocument());
        load(l);
        ScopedMessages m;
        QCOMPARE(l.decideRights("000001", kMonth),
                 QStringLiteral("　「") + HaitaUnknownHolder() + QStringLiteral("」使用中"));
        QVERIFY(!l.MblnKngnUpdKinmu);
    }

    // A store that fails leaves the month changed, runs no follow-up and lets the caller stay.
    void failedStoreKeepsEdits_data() { TestDb::addKinds(); }
    void failedStoreKeepsEdits()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        int sagyo = 0;
        // Counts its calls and answers true, so a count of 0 later means the store never got as
        // far as the follow-up.
        registerMonthStoreFollowUp(kSagyo, [&sagyo](const KinmuDays &, const GtypKinmuMonth &) { return ++sagyo > 0; });
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Dropped after show(), so that loading and taking the lock still work and the store is
        // the step that fails.
        QVERIFY(h.db->GfncblnExecute("drop table 勤務表月度別", false));
        l.applyKyuka(kApr1, KinmuHyoLogic::Kyuka::Yuukyu);
        // Forgets earlier messages, so that the last title checked below comes from the failed
        // store.
        m.rec.clear();
        QVERIFY(!l.MsubSaveKinmuData());
        registerMonthStoreFollowUp(kSagyo, {});
        QCOMPARE(sagyo, 0);
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QVERIFY(GfncblnCompareKinmuData(GtypKinmuData, GtypKinmuDataBak));
        QCOMPARE(jiyu(kApr1), QStringLiteral("有休"));
        QCOMPARE(stored(*h.db, "勤務表日別"), 0);
        QCOMPARE(count(*h.db, "select 有休本年度取得数 from 有休取得一覧 where 会社コード = '01' and 社員番号 = '000001'"), 0);
    }

    void jikanKankaku_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addRow("plain") << "15" << 15;
        // A half goes to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Ordinary
        // rounding would give 13 in the first case.
        QTest::addRow("half to even down") << "12.5" << 12;
        QTest::addRow("half to even up") << "13.5" << 14;
        QTest::addRow("no number") << "abc" << 0;
        // 40000 does not fit a signed 16-bit value, whose maximum is 32767, so the current step 7
        // passed as second argument stays. Text that is no number gives 0 instead.
        QTest::addRow("beyond 16 bits keeps the step") << "40000" << 7;
    }
    void jikanKankaku()
    {
        QFETCH(QString, text);
        QFETCH(int, step);
        QCOMPARE(KinmuHyoLogic::parseJikanKankaku(text, 7), step);
    }

    void timeSettingsWrittenWhenChanged_data() { TestDb::addKinds(); }
    void timeSettingsWrittenWhenChanged()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        // Takes the state that later saves are compared with. No month has to be loaded for this.
        l.rememberJikanSettei();
        const QString sql = "select 時間間隔 from 社員一覧 where 会社コード = '01' and 社員番号 = '000001'";
        // Changes the row behind the logic's back. If the next save wrote anything, the 99 would
        // be overwritten, so finding it again proves that the save did nothing.
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間間隔 = 99 where 社員番号 = '000001'", false));
        QVERIFY(l.MsubSaveJikanSettei()); // unchanged: nothing written
        QCOMPARE(count(*h.db, sql), 99);
        GintJikanKankaku = 5;
        GstrIkkatsuShukkin = QStringLiteral("08:30");
        // Both settings now differ from the remembered ones, so this save writes them: the step
        // replaces the 99 and the bulk clock-in goes into the same employee row.
        QVERIFY(l.MsubSaveJikanSettei());
        QCOMPARE(count(*h.db, sql), 5);
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select 一括出勤時刻 from 社員一覧 where 社員番号 = '000001'", t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("08:30"));
    }
};

// Runs the tests on a core application without a GUI, so no display is needed. The moc include
// below is required because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstKinmuHyoLogic)
#include "tst_kinmuhyo_logic.moc"
