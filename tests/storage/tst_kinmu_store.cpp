/*
 * Stores timesheet months and reads the rows back, on both database kinds, to check what a store
 * writes and what is left when a part of it fails. A test opens a session with one employee and a
 * fixed clock, loads an empty month, edits the days in memory and stores them either alone or with
 * the follow-ups for the work sheet count and the paid leave taken. Failures come from table
 * constraints set up beforehand, which must let the starting rows in and refuse only the later
 * write. The clock, the statement observer, the registered follow-up and the schedule are global,
 * so they are put back after use.
 */
#include "core/clock.h"
#include "core/schedule.h"
#include "core/yukyu.h"
#include "failing.h"
#include "kinmu_fixture.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include "support/testdb.h"

using namespace KinmuFixture;

namespace {

const QString kShain = QStringLiteral("000001");
// The two times differ so that the stamp on the month row tells which store wrote it. The
// single-digit hour, minute and second also show that the stamp is padded with zeros.
const QDateTime kFirstStore(QDate(2010, 4, 26), QTime(9, 5, 7));
const QDateTime kSecondStore(QDate(2010, 4, 27), QTime(18, 30, 0));

// Sets only the clock times. The minutes worked stay as they were until a calculation or a store
// works them out.
void setTimes(GtypKinmuDay &d, const char *in, const char *out)
{
    d.出勤時刻 = QString::fromUtf8(in);
    d.退勤時刻 = QString::fromUtf8(out);
}

} // namespace

// Storing a timesheet month and loading it back.
class TstKinmuStore : public QObject
{
    Q_OBJECT

    KinmuDays days;
    GtypKinmuMonth month;

    // Besides the session, each data row needs its own employee record, a known clock and empty
    // records, because the test object and the clock outlive the row. A caller that gets false
    // must return without touching the database.
    bool open(int kind)
    {
        if (!KinmuFixture::open(kind))
            return false;
        // A month is stored only for an employee the company has.
        if (!Schema::Row("社員一覧")("会社コード", "01")("社員番号", kShain).insert(*GobjCADO))
            return false;
        GintNendoMatsu = 3;
        Clock::setFixed(kFirstStore);
        days = {};
        month = {};
        return true;
    }

    // Holidays are worked on the weekday pattern here, so holiday work has plain minutes.
    int load(const QString &key, int shimebi, KinmuDays &d, GtypKinmuMonth &m)
    {
        return GfnclngGetKinmuHyo(kShain, key, shimebi, QStringLiteral("P1"), d, m, kinds(), QStringLiteral("A"),
                                  QStringLiteral("A"));
    }

    // Every workday of April 2010 (closing day 31) worked 09:00–18:00.
    void workEveryWorkday()
    {
        // No national holidays are inserted, so Monday to Friday are all workdays, 29 April
        // included: 22 days. Spare slots are passed over, since the array is longer than the
        // month.
        for (GtypKinmuDay &d : days)
            if (!d.isSpare() && d.休日区分 == 0)
                setTimes(d, "09:00", "18:00");
    }

    // The stored month as it was before a failed store: no times, stamped at the first store.
    void verifyOldMonth()
    {
        // The queries name no employee or month because the fresh database holds only this one.
        // The text __:__ is how a time not entered is stored, so a single edited day that slipped
        // through would be counted by the second query.
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別")), 30);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別 where 出勤時刻 <> '__:__'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別")), 5);
        QCOMPARE(count(QStringLiteral("select sum(勤務時間合計) from 勤務表週別")), 0);
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select 勤務時間合計, 最終更新日時 from 勤務表月度別"), t), 1);
        QCOMPARE(t.integer(0, 0), 0);
        // The stamp catches a month row that was rewritten with the same zero totals, which the
        // sums alone wouldn't show.
        QCOMPARE(t.text(1, 0), QStringLiteral("2010/04/26  09:05:07"));
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        clearSession();
        // The tests fix the clock to dates in 2010; a null time takes that setting away again,
        // also after a test that failed halfway.
        Clock::setFixed(QDateTime());
    }

    void roundTrip_data() { TestDb::addKinds(); }
    void roundTrip()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        QCOMPARE(load(QStringLiteral("2010 4"), 25, days, month), 31); // 26 March to 25 April
        // The period starts on 26 March, so slot i is day i - 5 of April from slot 6 on: slot 8 is
        // the 3rd, slot 12 the 7th and slot 14 the 9th. The edits cover a full day's leave,
        // holiday work, a day off in return for it, two half days on one date, late work with an
        // outing, and a lone clock-in.
        setTimes(days[6], "09:00", "18:00");                          // Thursday 1 April
        GsubSetJiyuCode(days[7], 0, QStringLiteral("有休"), false);
        GsubSetJiyuCode(days[8], 0, QStringLiteral("休出"), false); // Saturday 3 April, worked
        setTimes(days[8], "09:00", "15:00");
        GsubSetJiyuCode(days[12], 0, QStringLiteral("代休"), false);
        days[12].事由[0].対応出勤日 = QStringLiteral("2010/ 4/ 3(土)");
        days[12].事由[0].代休時間 = 300;
        GsubSetJiyuCode(days[13], 0, QStringLiteral("前有"), false);
        GsubSetJiyuCode(days[13], 1, QStringLiteral("後代"), false);
        setTimes(days[14], "08:30", "23:00");
        days[14].外出時刻 = QStringLiteral("15:00");
        days[14].再入時刻 = QStringLiteral("15:30");
        days[14].承認未承認フラグ = 1;
        days[17].出勤時刻 = QStringLiteral("09:00"); // clock-in only

        QVERIFY(GsubSaveKinmuHyo(days, month));
        // If the old rows were not removed first, the second store would fail on a duplicate key
        // or double the counts below.
        QVERIFY(GsubSaveKinmuHyo(days, month)); // a second store replaces the first
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別")), 31);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別")), 6);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表月度別")), 1);

        KinmuDays loaded;
        GtypKinmuMonth loadedMonth;
        QCOMPARE(load(QStringLiteral("2010 4"), 25, loaded, loadedMonth), 31);
        // The comparison takes in the calculated minutes as well as the entered fields. It holds
        // because the store leaves its results in days too, so both sides have calculated values.
        for (int i = 0; i < 31; ++i)
            QVERIFY2(firstDifference(days[i], loaded[i]).isEmpty(),
                     qPrintable(QStringLiteral("slot %1: %2").arg(i).arg(firstDifference(days[i], loaded[i]))));
        QCOMPARE(loaded[8].事由[0].事由区分, QStringLiteral("3"));
        QCOMPARE(loaded[12].事由[0].対応出勤日, QStringLiteral("2010/ 4/ 3(土)"));
        QCOMPARE(loadedMonth.締日, qint16(25));
        QCOMPARE(loadedMonth.勤務時間合計, 0); // the loader leaves the totals to the screens

        // The month row holds the totals of the recalculated month, stamped with the store's time.
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select * from 勤務表月度別"), t), 1);
        QVERIFY(month.勤務時間合計 > 0);
        QVERIFY(month.所定休出普通残業合計 > 0);
        // The half days of slot 13 are counted in fields of their own, so the full-day count stays
        // at 1 for slot 7.
        QCOMPARE(int(month.有休日数), 1);
        QCOMPARE(int(month.午前半有休日数), 1);
        QCOMPARE(int(month.午後半代休日数), 1);
        // The cells are read by position, column first and then row: time totals from column 3,
        // day counts from 20, the stamp in 37. Since the query is a select *, a column added or
        // moved in the table shifts these numbers.
        for (int k = 0; k < Jikan::Count; ++k)
            QCOMPARE(t.integer(3 + k, 0), month.月時間(k));
        for (int k = 0; k < Nissu::Count; ++k)
            QCOMPARE(t.integer(20 + k, 0), int(month.月日数(k)));
        QCOMPARE(t.integer(3 + Jikan::休出残業合計, 0),
                 t.integer(3 + Jikan::休出普通残業合計, 0) + t.integer(3 + Jikan::休出深夜残業合計, 0));
        QCOMPARE(t.text(37, 0), QStringLiteral("2010/04/26  09:05:07"));

        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select * from 勤務表週別 order by 週"), t), 6);
        for (int w = 0; w < 6; ++w) {
            // A week row has the week number in column 3, so its totals start one column later
            // than in the month row, at 4 and 21. The array in memory counts weeks from 0, the
            // stored column from 1.
            QCOMPARE(t.integer(3, w), w + 1);
            for (int k = 0; k < Jikan::Count; ++k)
                QCOMPARE(t.integer(4 + k, w), month.週時間値(w, k));
            for (int k = 0; k < Nissu::Count; ++k)
                QCOMPARE(t.integer(21 + k, w), int(month.週日数[w][k]));
        }

        // Columns formed when a day is written: its day index, scheduled minutes, holiday-work sums.
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select 日IDX, 所定勤務時間, 所定休出普通残業時間, 休出普通残業時間, "
                                                         "休出深夜残業時間, 休出残業時間 from 勤務表日別 where 日 in (' 1', ' 3') "
                                                         "order by 日IDX"),
                                          t),
                 2);
        // Row 0 is Thursday 1 April with index 0, row 1 is Saturday 3 April with index 2. The
        // Saturday was worked, yet its scheduled minutes are 0, because a day off has none even on
        // the weekday pattern.
        QCOMPARE(t.integer(0, 0), 0);
        QCOMPARE(t.integer(1, 0), Fixture::teiji().P);
        QCOMPARE(t.integer(0, 1), 2);
        QCOMPARE(t.integer(1, 1), 0);
        // Saturday is a scheduled day off and not a statutory one, so the sum over both kinds of
        // holiday work equals the scheduled kind alone.
        QCOMPARE(t.integer(3, 1), int(days[8].所定休出普通残業時間));
        QCOMPARE(t.integer(5, 1), t.integer(3, 1) + t.integer(4, 1));
        QVERIFY(t.integer(5, 1) > 0);
    }

    // A month handled without its day calculation (as after a load) is still stored complete.
    void storeRecalculates_data() { TestDb::addKinds(); }
    void storeRecalculates()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        load(QStringLiteral("2010 4"), 31, days, month);
        // Slots 0 and 1 are Thursday 1 and Friday 2 April, in week 1; slot 4 is Monday 5 April, in
        // week 2. That gives 2p and p for the weeks and 3p for the month.
        for (int i : {0, 1, 4})
            setTimes(days[i], "09:00", "18:00");
        GsubCalcKinmuTotal(days, month); // the week totals stay empty this way
        QVERIFY(GsubSaveKinmuHyo(days, month));
        const int p = Fixture::teiji().P;
        QCOMPARE(count(QStringLiteral("select 勤務時間合計 from 勤務表月度別")), 3 * p);
        QCOMPARE(count(QStringLiteral("select 勤務時間合計 from 勤務表週別 where 週 = 1")), 2 * p);
        QCOMPARE(count(QStringLiteral("select 勤務時間合計 from 勤務表週別 where 週 = 2")), p);
        QCOMPARE(count(QStringLiteral("select 勤務時間 from 勤務表日別 where 日 = ' 5'")), p);
        QCOMPARE(month.勤務時間合計, 3 * p); // and the month in memory agrees with the stored one
    }

    void failedStoreKeepsTheOldMonth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("where"); // 0 fourth day row, 1 a week row, 2 the month row, 3 the commit
        QTest::addColumn<int>("messages");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/fourth day row", kn) << k << 0 << 1;
            QTest::addRow("%s/second week row", kn) << k << 1 << 2; // the database class reports it first
            QTest::addRow("%s/month row", kn) << k << 2 << 1;
            QTest::addRow("%s/commit", kn) << k << 3 << 2;
        }
    }
    void failedStoreKeepsTheOldMonth()
    {
        QFETCH(int, where);
        QFETCH(int, messages);
        QFETCH(int, kind);
        if (!open(kind))
            return;
        CADO &db = *GobjCADO;
        switch (where) {
        // Each constraint has to accept the empty month stored first and refuse the edited one.
        // Here only the 07:00 of the fourth day breaks it, so three good rows come before the bad
        // one.
        case 0: QVERIFY(Failing::recreateWith(db, QStringLiteral("勤務表日別"), QStringLiteral("check (出勤時刻 <> '07:00')"))); break;
        // Week 1 has two worked days, week 2 has five and the Sunday, so the limit is aimed at the
        // second week, after all day rows are written.
        case 1: QVERIFY(Failing::recreateWith(db, QStringLiteral("勤務表週別"), QStringLiteral("check (勤務時間合計 < 1000)"))); break;
        case 2: QVERIFY(Failing::recreateWith(db, QStringLiteral("勤務表月度別"), QStringLiteral("check (出勤日数 < 3)"))); break;
        default:
            // The edited month uses 09:00, which is listed, and 07:00, which is not. The check is
            // put off, so every statement succeeds and only the commit is refused.
            QVERIFY(Failing::atCommitUnless(db, QStringLiteral("勤務表日別"), QStringLiteral("出勤時刻"),
                                            {QStringLiteral("__:__"), QStringLiteral("09:00")}));
        }
        QCOMPARE(load(QStringLiteral("2010 4"), 31, days, month), 30);
        QVERIFY(GsubSaveKinmuHyo(days, month));
        verifyOldMonth();

        // The failing store runs under a later time, so a month row that survived from it would
        // carry 27 April and be found by verifyOldMonth().
        Clock::setFixed(kSecondStore);
        workEveryWorkday();
        setTimes(days[3], "07:00", "16:00"); // Sunday 4 April, the fourth day
        // Recording starts after the first store, so the count holds only what the failing one
        // shows.
        ScopedMessages m;
        QVERIFY(!GsubSaveKinmuHyo(days, month));
        QCOMPARE(int(m.rec.shown.size()), messages);
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(m.rec.shown.back().icon, MsgBox::Warning);
        // A transaction left open would spoil the checks that follow: on the server a failed
        // transaction refuses further queries until it is rolled back, and on the embedded
        // database the reads would see the uncommitted rows.
        QVERIFY(!db.inTransaction());
        verifyOldMonth();
        QCOMPARE(days[3].出勤時刻, QStringLiteral("07:00")); // the edits stay in memory
    }

    // What follows a store happens only when the month was stored.
    void followUps_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("balanceRead");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/stored", kn) << k << false << true;
            QTest::addRow("%s/store failed", kn) << k << true << true;
            QTest::addRow("%s/stored, balance not read", kn) << k << false << false;
        }
    }
    void followUps()
    {
        QFETCH(int, kind);
        QFETCH(bool, storeFails);
        QFETCH(bool, balanceRead);
        if (!open(kind))
            return;
        CADO &db = *GobjCADO;
        if (storeFails)
            QVERIFY(Failing::recreateWith(db, QStringLiteral("勤務表月度別"), QStringLiteral("check (有休日数 < 1)")));
        const QString insSagyo =
            QStringLiteral("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 実績時間合計, "
                           "実績金額合計, 未承認日数) values ('01', ?, '20100', '2010 4', ?, 0, 0, 99)");
        // The count starts at 99, a value that no month can give, so a row that was not updated is
        // easy to tell. Two rows of the employee show that the update reaches each work index; the
        // row of 000002 must stay untouched.
        QVERIFY(db.GfncblnExecute(insSagyo, {kShain, 0}, false));
        QVERIFY(db.GfncblnExecute(insSagyo, {kShain, 1}, false));
        QVERIFY(db.GfncblnExecute(insSagyo, {QStringLiteral("000002"), 0}, false));
        QVERIFY(db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values ('01', ?, '2010', 3, 10, 0, 0, 6, 0)"),
                                  {kShain}, false));

        load(QStringLiteral("2010 4"), 31, days, month);
        // Stands for the screen's copy of the month as last stored. It is taken before the edits,
        // and a successful store has to bring it up to date.
        KinmuDays stored = days;
        GsubSetJiyuCode(days[1], 0, QStringLiteral("有休"), false);
        // One approved day out of 30 leaves 29, the number expected in the work sheet.
        days[0].承認未承認フラグ = 1;
        const KinmuDays before = stored;

        ScopedMessages m;
        QCOMPARE(storeKinmuMonth(days, month, stored, {13, 12, 6, 6, balanceRead}), !storeFails);
        const int mishonin = count(QStringLiteral("select 未承認日数 from 作業表月度別 where 社員番号 = ? and 作業IDX = 1"), {kShain});
        const int shutoku = count(QStringLiteral("select 有休本年度取得数 from 有休取得一覧 where 社員番号 = ?"), {kShain});
        if (storeFails) {
            // The comparison returns true when the two months differ, so the negated call means
            // that they are equal. After a failure the copy must still differ from the edited
            // days, or the edits would no longer count as unsaved.
            QVERIFY(!GfncblnCompareKinmuData(stored, before)); // still the copy as last stored
            QVERIFY(GfncblnCompareKinmuData(stored, days));
            QCOMPARE(mishonin, 99);
            QCOMPARE(shutoku, 0);
        } else {
            QVERIFY(!GfncblnCompareKinmuData(stored, days));
            QCOMPARE(mishonin, 29);
            QCOMPARE(shutoku, balanceRead ? 1 : 0); // an unread balance leaves the taken count alone
            QVERIFY(m.rec.shown.empty());
        }
        QCOMPARE(count(QStringLiteral("select 未承認日数 from 作業表月度別 where 社員番号 = '000002'")), 99);
    }

    // The month and its follow-ups are one unit: a follow-up that fails leaves nothing of the month.
    void failedFollowUpLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("check");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            // Each check passes for the row inserted below and fails on the update: the count goes
            // from 9 to 30 because no day is approved, and the leave taken goes from 0 to 1.
            QTest::addRow("%s/work sheet count", kn) << k << "作業表月度別" << "check (未承認日数 < 20)";
            QTest::addRow("%s/paid leave taken", kn) << k << "有休取得一覧" << "check (有休本年度取得数 < 1)";
        }
    }
    void failedFollowUpLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, check);
        if (!open(kind))
            return;
        CADO &db = *GobjCADO;
        // The table is created anew and empty here, so its starting row can only be inserted
        // afterwards.
        QVERIFY(Failing::recreateWith(db, table, check));
        QVERIFY(db.GfncblnExecute(
            QStringLiteral("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 実績時間合計, "
                           "実績金額合計, 未承認日数) values ('01', ?, '20100', '2010 4', 0, 0, 0, 9)"),
            {kShain}, false));
        QVERIFY(db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values ('01', ?, '2010', 3, 10, 0, 0, 6, 0)"),
                                  {kShain}, false));
        load(QStringLiteral("2010 4"), 31, days, month);
        KinmuDays stored = days;
        const KinmuDays before = stored;
        workEveryWorkday();
        // Replaces the reason of 2 April after the times were set, so the month holds one day of
        // leave for the recount.
        GsubSetJiyuCode(days[1], 0, QStringLiteral("有休"), false);

        ScopedMessages m;
        QVERIFY(!storeKinmuMonth(days, month, stored, {13, 12, 6, 6, true}));
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QVERIFY(!db.inTransaction());
        QVERIFY(!GfncblnCompareKinmuData(stored, before)); // still the copy as last stored
        // No month was stored before, so even one row left in these tables would come from the
        // failed unit.
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表月度別")), 0);
        QCOMPARE(count(QStringLiteral("select 未承認日数 from 作業表月度別")), 9);
        QCOMPARE(count(QStringLiteral("select 有休本年度取得数 from 有休取得一覧")), 0);
    }

    // Each table of the month takes its rows in one statement, whatever the month's length.
    void oneStatementPerTable_data() { TestDb::addKinds(); }
    void oneStatementPerTable()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        load(QStringLiteral("2010 4"), 25, days, month); // 26 March to 25 April: 31 days, 6 weeks
        workEveryWorkday();
        QStringList inserts;
        // The third word of the statement is the table name. One entry is added per statement and
        // not per row, so writing the 31 days one by one would give 31 entries.
        CADO::statementObserver() = [&inserts](const QString &sql, const QVariantList &) {
            if (sql.startsWith(QStringLiteral("insert into ")))
                inserts << sql.section(u' ', 2, 2);
        };
        const bool ok = GsubSaveKinmuHyo(days, month);
        // The observer holds a reference to the local list. It is removed before the first check,
        // because a failing check returns from the function and would leave the observer pointing
        // at a list that is gone.
        CADO::statementObserver() = {};
        QVERIFY(ok);
        QCOMPARE(inserts, (QStringList{QStringLiteral("勤務表日別"), QStringLiteral("勤務表週別"), QStringLiteral("勤務表月度別")}));
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別")), 31);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別")), 6);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表月度別")), 1);
    }

    // A follow-up registered by a later layer runs inside the store, after the month's rows; one
    // that fails leaves the month, the work sheet and the balance as they were.
    void registeredFollowUp_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fails");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/done", kn) << k << false;
            QTest::addRow("%s/failed", kn) << k << true;
        }
    }
    void registeredFollowUp()
    {
        QFETCH(int, kind);
        QFETCH(bool, fails);
        if (!open(kind))
            return;
        CADO &db = *GobjCADO;
        QVERIFY(db.GfncblnExecute(
            QStringLiteral("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 実績時間合計, "
                           "実績金額合計, 未承認日数) values ('01', ?, '20100', '2010 4', 0, 0, 0, 9)"),
            {kShain}, false));
        QVERIFY(db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values ('01', ?, '2010', 3, 10, 0, 0, 6, 0)"),
                                  {kShain}, false));
        load(QStringLiteral("2010 4"), 31, days, month);
        KinmuDays stored = days;
        const KinmuDays before = stored;
        GsubSetJiyuCode(days[1], 0, QStringLiteral("有休"), false);

        QStringList seen;
        // The follow-up runs on the same connection inside the open transaction, so it can already
        // count the 30 new day rows. Its own update succeeds even in the failing case, where only
        // the returned false reports the failure; the 0 found afterwards then proves that the
        // update was undone.
        registerMonthStoreFollowUp(QStringLiteral("作業表"), [&](const KinmuDays &, const GtypKinmuMonth &m) {
            // The work sheet's re-store writes its month rows anew.
            seen << m.社員番号 + u'/' + m.年月度 + u'/'
                        + QString::number(count(QStringLiteral("select count(*) from 勤務表日別 where 社員番号 = ?"), {m.社員番号}));
            return db.GfncblnExecute(QStringLiteral("update 作業表月度別 set 実績時間合計 = 60"), false) && !fails;
        });
        ScopedMessages msgs;
        const bool ok = storeKinmuMonth(days, month, stored, {13, 12, 6, 6, true});
        // Registering an empty function under the same name takes the follow-up out again. This
        // must come before the checks, since the function refers to locals of this test and a
        // failing check returns early.
        registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
        QCOMPARE(ok, !fails);
        // A list with exactly one entry also shows that the follow-up ran once.
        QCOMPARE(seen, QStringList{kShain + QStringLiteral("/2010 4/30")});
        QVERIFY(!db.inTransaction());
        if (fails) {
            QCOMPARE(msgs.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
            QVERIFY(!GfncblnCompareKinmuData(stored, before));
            QCOMPARE(count(QStringLiteral("select count(*) from 勤務表月度別")), 0);
            QCOMPARE(count(QStringLiteral("select 実績時間合計 from 作業表月度別")), 0);
            QCOMPARE(count(QStringLiteral("select 未承認日数 from 作業表月度別")), 9);
            QCOMPARE(count(QStringLiteral("select 有休本年度取得数 from 有休取得一覧")), 0);
        } else {
            QVERIFY(msgs.rec.shown.empty());
            QVERIFY(!GfncblnCompareKinmuData(stored, days));
            QCOMPARE(count(QStringLiteral("select 実績時間合計 from 作業表月度別")), 60);
            QCOMPARE(count(QStringLiteral("select 未承認日数 from 作業表月度別")), 30); // copied after the re-store
            QCOMPARE(count(QStringLiteral("select 有休本年度取得数 from 有休取得一覧")), 1);
        }
    }

    // The leave taken is a count of the stored months, whatever the counters in memory say: a
    // store repairs a count that drifted before.
    void leaveTakenIsRecounted_data() { TestDb::addKinds(); }
    void leaveTakenIsRecounted()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        CADO &db = *GobjCADO;
        // Drifted: three days fewer taken than the stored months hold (none stored yet).
        QVERIFY(db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values ('01', ?, '2010', 3, 10, -3, 0, 6, 0)"),
                                  {kShain}, false));
        load(QStringLiteral("2010 4"), 31, days, month);
        KinmuDays stored = days;
        GsubSetJiyuCode(days[1], 0, QStringLiteral("有休"), false);
        // The counters as the screen holds them: read from the drifted row, one day taken since.
        QVERIFY(storeKinmuMonth(days, month, stored, {13, 15, 6, 6, true}));
        QCOMPARE(count(QStringLiteral("select 有休本年度取得数 from 有休取得一覧 where 社員番号 = ?"), {kShain}), 1);
    }

    void unapprovedDaysWithoutWorkSheet_data() { TestDb::addKinds(); }
    void unapprovedDaysWithoutWorkSheet()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        load(QStringLiteral("2010 4"), 31, days, month);
        ScopedMessages m;
        // An employee without a work sheet is no error: the update finds no row, still reports
        // success, and must not create one.
        QVERIFY(GfncblnUpdateSagyoMishonin(month));
        QCOMPARE(count(QStringLiteral("select count(*) from 作業表月度別")), 0);
        QVERIFY(m.rec.shown.empty());
    }

    // The schedule is stored against the timesheet's own day records.
    void scheduleOfTheTimesheetMonth_data() { TestDb::addKinds(); }
    void scheduleOfTheTimesheetMonth()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        load(QStringLiteral("2010 4"), 20, days, month); // 21 March to 20 April
        // The schedule is a global array indexed by day slot and line. It is cleared before the
        // test, so that only the two lines set here are stored, and again at the end for the tests
        // that follow.
        GtypSchedule = {};
        GtypSchedule[0][1].スケジュール = QStringLiteral("月初");
        // A start time without text is enough for a line to be stored. Slot 29 counts from 21
        // March, which makes it 19 April.
        GtypSchedule[29][0].開始時刻 = QStringLiteral("10:00");
        QVERIFY(GsubSaveSchedule(days));
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select 社員番号, 年月度, 週, 日IDX, 日, 曜日, ROW_NO from "
                                                         "スケジュール一覧 order by 日IDX"),
                                          t),
                 2);
        QCOMPARE(t.text(0, 0), kShain);
        QCOMPARE(t.text(1, 0), QStringLiteral("2010 4"));
        // The index here is the slot in the period, so 21 March gets 0. In the timesheet's day
        // rows the same date would count back from 1 April and be negative.
        QCOMPARE(t.integer(3, 0), 0);
        QCOMPARE(t.text(4, 0), QStringLiteral("21"));
        QCOMPARE(t.text(5, 0), QStringLiteral("日"));
        // Lines are numbered from 1 in the table, so the second line, index 1 in the array, is
        // stored as 2.
        QCOMPARE(t.integer(6, 0), 2);
        QCOMPARE(t.integer(2, 1), int(days[29].週));
        QCOMPARE(t.text(4, 1), QStringLiteral("19"));
        GtypSchedule = {};
    }

    void benchmarkStoreAndLoad_data() { TestDb::addKinds(); }
    void benchmarkStoreAndLoad()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        load(QStringLiteral("2010 4"), 25, days, month);
        // No check for spare slots is needed, since 26 March to 25 April fills all 31.
        for (GtypKinmuDay &d : days)
            if (d.休日区分 == 0)
                setTimes(d, "09:00", "19:30");
        KinmuDays loaded;
        GtypKinmuMonth loadedMonth;
        // The body may run many times. That works because each store replaces the month before it,
        // so every pass does the same work on the same number of rows.
        QBENCHMARK {
            QVERIFY(GsubSaveKinmuHyo(days, month));
            QCOMPARE(load(QStringLiteral("2010 4"), 25, loaded, loadedMonth), 31);
        }
        // Checks the last slot once, outside the measured part, so that the comparison doesn't add
        // to the time.
        QVERIFY(firstDifference(days[30], loaded[30]).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstKinmuStore)
#include "tst_kinmu_store.moc"
