/*
 * Checks the backup, restore and deletion of monthly work and schedule data, first the plain
 * input, month and text rules, then the operations against a database. The database tests share a
 * pattern: open a prepared database, change live rows, run BackupSets or DataDeletion on GobjCADO,
 * then compare the outcome and table contents with dumps or row counts taken earlier. The
 * operations read the logged-in user and his rights from globals, so a test that changes those
 * affects the calls after it. Locks and provoked failures are mostly set up through the separate
 * handle h.db.
 */
#include "datasets_fixture.h"
#include "core/haita.h"
#include "review/review_fixture.h"
#include "storage/failing.h"

using namespace DataSetsFixture;

namespace {

// The two spaces between date and time belong to the format that BackupSets::stamp produces. setOf
// compares the whole text, so a single space here would find no set.
const QString kStamp = QStringLiteral("2010/04/15  09:30:00");
// The live rows that a backup of section K1 for May and June must cover. Months below 10 are
// padded with a space, so a key has six characters, as in '2010 5'. 000004 is left out because he
// is no longer in the section at the end of June.
const QString kOwn = QStringLiteral("会社コード = '01' and 年月度 >= '2010 5' and 年月度 <= '2010 6' and 社員番号 in ('000001', '000002', '000003')");

// Finds a set of the current user by its stamp, since restore and remove take a whole Set and not
// a stamp.
BackupSets::Set setOf(const QString &stamp)
{
    // The flag is not looked at afterwards: a failed read and an unknown stamp both end in the
    // empty Set below, which has no stamp and no months.
    bool ok = false;
    for (const BackupSets::Set &s : BackupSets::sets(*GobjCADO, &ok))
        if (s.stamp == stamp)
            return s;
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot's _data function where
// there is one. init and cleanup run around each of those rows, so the tests do not depend on one
// another's order.
class TstDataSets : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    // A fresh recorder for each row keeps the messages of one run out of the next.
    // failureLeavesEverything reads it through m_msg->rec.
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The recorder goes first, before the fixture takes down what the test had opened.
        m_msg.reset();
        KinmuFixture::cleanup();
    }

    void checkInput_data()
    {
        QTest::addColumn<bool>("timesheets");
        QTest::addColumn<bool>("schedules");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Month keys compare as text. "2010 9" comes before "201010" because the space in the
        // fifth place sorts before the '1'; without the padding September would come after
        // October.
        QTest::newRow("September before October") << true << true << "2010 9" << "201010" << true << "" << "";
        QTest::newRow("October after September") << true << true << "201010" << "2010 9" << true
                                                 << "指定月度の範囲が不正です。" << "年月度範囲不正";
        QTest::newRow("one month") << false << true << "2010 4" << "2010 4" << false << "" << "";
        QTest::newRow("no box, backup") << false << false << "2010 4" << "2010 4" << true
                                        << "バックアップ対象のデータが選択されていません。" << "データ未選択";
        // The range is reversed here as well, yet the expected message is the one about the boxes:
        // the check for a ticked box comes before the check of the range. The backup flag only
        // changes the wording.
        QTest::newRow("no box, deletion") << false << false << "201010" << "2010 9" << false
                                          << "削除対象のデータが選択されていません。" << "データ未選択";
    }
    void checkInput()
    {
        QFETCH(bool, timesheets);
        QFETCH(bool, schedules);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, backup);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const Failure f = DataSelectionRules::checkInput(timesheets, schedules, from, to, backup);
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        // The index is compared only for a failure; the rows that pass say nothing about its
        // value.
        if (f.failed())
            QCOMPARE(f.index, 0);
    }

    void monthWalk()
    {
        // The walk includes both ends and carries the year: after "201012" comes "2011 1", again
        // padded with a space to six characters.
        QCOMPARE(DataSelectionRules::monthKeys("201011", "2011 2"), (QStringList{"201011", "201012", "2011 1", "2011 2"}));
        QCOMPARE(DataSelectionRules::monthKeys("2010 6", "2010 6"), QStringList{"2010 6"});
    }

    void texts()
    {
        QCOMPARE(BackupSets::backupQuestion("2010 4", "2010 6", BackupSets::targetText(true, true)),
                 QStringLiteral("2010年 4月度 ～ 2010年 6月度の勤務・作業・スケジュールデータをバックアップします。\rよろしいですか？"));
        QCOMPARE(BackupSets::targetText(true, false), QStringLiteral("勤務・作業"));
        QCOMPARE(BackupSets::targetText(false, true), QStringLiteral("スケジュール"));
        // Stamps pad with zeros, unlike month keys: 5 April, 9:03:07 gives "04/05" and "09:03:07".
        // The fixed width makes the text order of stamps the same as their order in time.
        QCOMPARE(BackupSets::stamp(QDateTime(QDate(2010, 4, 5), QTime(9, 3, 7))), QStringLiteral("2010/04/05  09:03:07"));
        // The first six members stay empty because the text is made from the seventh and eighth
        // alone, the first and last month. With both empty, as in the next check, it reads as all
        // months.
        QCOMPARE((BackupSets::Set{{}, {}, {}, {}, {}, {}, "2010 4", "2011 3"}).months(), QStringLiteral("2010年 4月度 ～ 2011年 3月度"));
        QCOMPARE(BackupSets::Set().months(), QStringLiteral("全月度"));
        // A two-digit month fills the place of the padding, so "201011" gives 2010年11月度 without a
        // space, while "2011 2" keeps its space.
        QCOMPARE(DataDeletion::question(selection("201011", "2011 2")),
                 QStringLiteral("2010年11月度 ～ 2011年 2月度のデータを削除します。\rよろしいですか？"));
    }

    // Provides the database kinds over which the test runs; the test gets the one for its current
    // row from TestDb::currentKind().
    void roundTrip_data() { TestDb::addKinds(); }
    // A unit's months backed up, changed and partly deleted come back exactly; rows outside the
    // set keep their changes; an employee who changed unit since the backup comes back too.
    void roundTrip()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        // Without a connection the steps below cannot run, so the test has to return by itself;
        // the database tests all start this way.
        if (!h.db)
            return;
        const DataSelection s = selection("2010 5", "2010 6", "J1", "B1", "K1");
        // The state to come back to, limited to the rows of the set. It has to be read before the
        // changes below.
        QMap<QString, QStringList> before;
        for (const QString &t : BackupSets::sourceTables())
            before[t] = dump(t, kOwn);
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {"J1：東京事業所", "B1：営業部", "K1：一課", ""}, kStamp).kind,
                 BackupSets::Outcome::Done);
        // 000004 left the section on 2010/06/01, before the closing date of the last month.
        QCOMPARE(count("bkup勤務表日別", "社員番号 = '000004'"), 0);
        // Three employees with two months each give 6 rows. The unit's members are decided on the
        // closing date of June, so 000004 is missing for May too.
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 6);
        for (const QString &t : BackupSets::sourceTables())
            QCOMPARE(dump("bkup" + t).size(), 6);

        // Touches all four of his months, April to July. The restore must undo May and June only,
        // which is why the later count for April and July is 2.
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 出勤時刻 = '07:00' where 社員番号 = '000001'", false));
        // Takes 000003 out of the section after the backup. A restore that looked up the section's
        // members again would miss him.
        QVERIFY(GobjCADO->GfncblnExecute("update 所属履歴 set 部課コード = 'K9' where 社員番号 = '000003'", false));
        QVERIFY(GobjCADO->GfncblnExecute("delete from 作業表日別 where 社員番号 = '000002' and 年月度 = '2010 6'", false));
        // Adds a month that did not exist at the time of the backup. It lies outside the set's
        // range, so the restore must neither remove nor change it.
        QVERIFY(monthRows(*GobjCADO, "000001", "2010 8", 99));
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表月度別 where 社員番号 = '000003' and 年月度 = '2010 5'", false));

        const BackupSets::Outcome r = BackupSets::restore(*GobjCADO, setOf(kStamp));
        QCOMPARE(r.kind, BackupSets::Outcome::Done);
        // The list still has 000003, although his affiliation now names another section.
        QCOMPARE(r.employees, (QStringList{"000001", "000002", "000003"}));
        for (const QString &t : BackupSets::sourceTables())
            QCOMPARE(dump(t, kOwn), before[t]);
        // Outside the set the changes stay.
        QCOMPARE(count("勤務表日別", "社員番号 = '000001' and 出勤時刻 = '07:00' and 年月度 in ('2010 4', '2010 7')"), 2);
        QCOMPARE(count("勤務表日別", "社員番号 = '000001' and 年月度 = '2010 8'"), 1);
        QCOMPARE(count("勤務表日別", "社員番号 = '000001' and 出勤時刻 = '07:00' and 年月度 in ('2010 5', '2010 6')"), 0);

        // The stock client finds no difference between the live rows and the set's copies.
        for (const QString &t : BackupSets::sourceTables()) {
            // The columns are named one by one because the copies carry further columns, such as
            // the stamp, and "except" needs the same columns on both sides. Each source table must
            // be known to Schema, as the result of find is used without a check.
            QStringList cols;
            for (const Schema::Column &c : Schema::find(t)->columns)
                cols << c.name;
            const QString copy = "select " + cols.join(", ") + " from bkup" + t + " where バックアップ日時 = '" + kStamp + "'";
            const QString live = "select " + cols.join(", ") + " from " + t + " where " + kOwn;
            QString why;
            // The difference is taken in both directions: the first count finds live rows that the
            // set lacks or holds differently, the second finds copies without an equal live row.
            // One direction alone would miss rows that exist only on the other side.
            const QStringList diff = ReviewFixture::stockQuery(h, "select count(*) from (" + live + " except " + copy
                                                                      + ") a; select count(*) from (" + copy + " except " + live + ") b;",
                                                               &why);
            // A reason in why means the query gave nothing to compare. QSKIP leaves the whole test
            // function, but the checks above have already been made by then.
            if (!why.isEmpty())
                QSKIP(qPrintable(why));
            QCOMPARE(diff, (QStringList{"0", "0"}));
        }
    }

    void employeeWhoMovedComesBack_data() { TestDb::addKinds(); }
    // The restore takes the set's own employees and months, not those affiliated at restore time.
    void employeeWhoMovedComesBack()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(BackupSets::backup(*GobjCADO, selection("2010 4", "2010 5", "J1"), {}, kStamp).kind == BackupSets::Outcome::Done);
        const QStringList before = dump("勤務表日別", "社員番号 = '000004' and 年月度 <= '2010 5'");
        // One row each for April and May, the two months of the set.
        QCOMPARE(before.size(), 2);
        QVERIFY(GobjCADO->GfncblnExecute("update 所属履歴 set 事業所コード = 'J3' where 社員番号 = '000004'", false));
        // Deletes all his months, also June and July, which the set does not hold. The last
        // comparison has no month filter, so it also shows that those two do not come back.
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表日別 where 社員番号 = '000004'", false));
        QCOMPARE(BackupSets::restore(*GobjCADO, setOf(kStamp)).kind, BackupSets::Outcome::Done);
        QCOMPARE(dump("勤務表日別", "社員番号 = '000004'"), before);
    }

    void scheduleSet_data() { TestDb::addKinds(); }
    // A schedule set copies and puts back only the schedules.
    void scheduleSet()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        DataSelection s = selection("2010 5", "2010 6");
        // Leaves only the schedules selected; the list row below must then name スケジュール alone as
        // its target.
        s.timesheets = false;
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, kStamp).kind, BackupSets::Outcome::Done);
        QCOMPARE(TestDb::rows("select バックアップ対象, バックアップ月度自, バックアップ月度至, バックアップ事業所 from バックアップ一覧"),
                 QStringList{"スケジュール|2010 5|2010 6|"});
        QCOMPARE(count("bkupスケジュール一覧", "1 = 1"), 8);
        // The schedule table is the first of sourceTables, so mid(1) gives the tables of the
        // timesheet part, whose copies must stay empty.
        for (const QString &t : BackupSets::sourceTables().mid(1))
            QCOMPARE(count("bkup" + t, "1 = 1"), 0);
        QVERIFY(GobjCADO->GfncblnExecute("delete from スケジュール一覧", false));
        // Marks each timesheet row and, below, each balance. Any of them that the restore rewrote
        // or recounted would lose its mark and show up in the last two counts.
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 出勤時刻 = '07:00'", false));
        QVERIFY(GobjCADO->GfncblnExecute("update 有休取得一覧 set 有休本年度取得数 = 99", false));
        QCOMPARE(BackupSets::restore(*GobjCADO, setOf(kStamp)).kind, BackupSets::Outcome::Done);
        // The filtered dump equals the unfiltered one only if nothing outside May and June came
        // back, although the schedules of all months had been deleted.
        QCOMPARE(dump("スケジュール一覧", "年月度 in ('2010 5', '2010 6')"), dump("スケジュール一覧"));
        QCOMPARE(dump("スケジュール一覧").size(), 8);
        QCOMPARE(count("勤務表日別", "出勤時刻 <> '07:00'"), 0);
        QCOMPARE(count("有休取得一覧", "有休本年度取得数 <> 99"), 0); // no recount
    }

    void emptySelectionKeepsSet_data() { TestDb::addKinds(); }
    // A selection without rows still makes its set; a row left without a stamp by anyone else
    // is not taken into the set.
    void emptySelectionKeepsSet()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // A row without stamp, company and employee, present before the backup starts. If the
        // backup stamped whatever has no stamp yet, it would claim this row as its own.
        Schema::Row stray = anyRow("bkup勤務表日別", 7);
        stray.set("バックアップ日時", QVariant()).set("バックアップ会社コード", QVariant()).set("バックアップ社員番号", QVariant());
        QVERIFY(stray.insert(*GobjCADO));
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2011 4", "2011 6"), {"J1：東京事業所", "", "", ""}, kStamp).kind,
                 BackupSets::Outcome::Done);
        // The row begins with the company, the user who made the set and the stamp. Of the four
        // unit labels only the first is filled, hence the run of empty fields.
        QCOMPARE(TestDb::rows("select * from バックアップ一覧"),
                 QStringList{"01|000002|" + kStamp + "|J1：東京事業所||||勤務・作業・スケジュール|2011 4|2011 6"});
        QCOMPARE(count("bkup勤務表日別", "バックアップ日時 is null"), 1);
        // Together with the line above: the one row in the table is the stray one, so the backup
        // copied nothing and left the stray row alone.
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 1);
        // The same user a second time within the second: the set's key refuses it whole.
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 4", "2010 6"), {}, kStamp).kind, BackupSets::Outcome::Failed);
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 1);
    }

    void failureLeavesEverything_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        // The kinds are combined with the operations here instead of through addKinds, because
        // each row also names the operation, the table and the statement that is to fail.
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            // The statement column holds the kind of statement refused on the table, or "commit"
            // when the statements pass and only the end of the transaction fails.
            QTest::addRow("backup/%s", kind) << k << "backup" << "bkup作業表月度別" << "insert";
            QTest::addRow("deletion/%s", kind) << k << "delete" << "作業表月度別" << "delete";
            QTest::addRow("all months deletion/%s", kind) << k << "deleteAll" << "有休取得一覧" << "delete";
            QTest::addRow("restore/%s", kind) << k << "restore" << "作業表月度別" << "insert";
            QTest::addRow("set deletion/%s", kind) << k << "remove" << "bkup作業表月度別" << "delete";
            // Every statement passes and the commit fails: rows of the last table cleared are
            // named elsewhere, checked at commit.
            QTest::addRow("deletion, failed commit/%s", kind) << k << "delete" << "作業表月度別" << "commit";
            QTest::addRow("all months deletion, failed commit/%s", kind) << k << "deleteAll" << "有休取得一覧" << "commit";
            QTest::addRow("set deletion, failed commit/%s", kind) << k << "remove" << "バックアップ一覧" << "commit";
        }
    }
    // A statement or a commit that fails leaves every table as it was, with no recount of the
    // balances; a failed commit is reported by the database class.
    void failureLeavesEverything()
    {
        QFETCH(int, kind);
        QFETCH(QString, operation);
        QFETCH(QString, table);
        QFETCH(QString, statement);
        TestDb::Handle h = open(TestDb::Kind(kind));
        if (!h.db)
            return;
        const DataSelection s = selection("2010 5", "2010 6", "J1");
        // Made before the failure is installed, otherwise this backup would fail too. Restore and
        // set deletion need an existing set to work on.
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, kStamp).kind, BackupSets::Outcome::Done);
        // Makes the live rows differ from the copies, so that a restore undone only in part would
        // show in the dump.
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 出勤時刻 = '07:00'", false));
        // A balance no recount of the stored months gives (they hold 2 days a month).
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000001", "2010", 0, 20, 99, 0, 10, 0));
        // Read after all preparation, so the dump holds exactly what the failing operation must
        // leave behind.
        const QMap<QString, QStringList> before = dumpAll();
        if (statement == "commit")
            QVERIFY(Failing::atCommitIfDeleted(*GobjCADO, table));
        else
            QVERIFY(Failing::refuse(*h.db, table, statement));
        // Drops what the preparation may have recorded, as the failed commit is expected to show
        // exactly one message.
        m_msg->rec.clear();
        if (operation == "backup") {
            // A stamp other than kStamp is needed: with the same one the set's key would refuse
            // the backup, and the test would pass without reaching the provoked failure.
            const BackupSets::Outcome o = BackupSets::backup(*GobjCADO, s, {}, "2010/04/15  10:00:00");
            QCOMPARE(o.kind, BackupSets::Outcome::Failed);
            QCOMPARE(o.message, QStringLiteral("バックアップに失敗しました。バックアップは無効になります。"));
        } else if (operation.startsWith("delete")) {
            DataSelection d = s;
            d.allMonths = operation == "deleteAll";
            const DataDeletion::Outcome o = DataDeletion::run(*GobjCADO, d);
            QCOMPARE(o.kind, DataDeletion::Outcome::Failed);
            QCOMPARE(o.message, QStringLiteral("データ削除に失敗しました。データ削除は無効になります。"));
            QCOMPARE(o.title, QStringLiteral("データ削除失敗"));
        } else if (operation == "restore") {
            const BackupSets::Outcome o = BackupSets::restore(*GobjCADO, setOf(kStamp));
            QCOMPARE(o.kind, BackupSets::Outcome::Failed);
            QCOMPARE(o.title, QStringLiteral("リストア失敗"));
        } else {
            QVERIFY(!BackupSets::remove(*GobjCADO, setOf(kStamp)));
        }
        QCOMPARE(dumpAll(), before);
        // The 99 is the marker for a recount: any recount from the stored months would have
        // replaced it with a small number.
        QCOMPARE(ReviewFixture::balanceRow("000001", "2010"), QStringLiteral("0|20|99|0|10|0"));
        // The failure must also end the transaction, or later statements on this connection would
        // still run inside it.
        QVERIFY(!GobjCADO->inTransaction());
        if (statement == "commit") {
            QCOMPARE(m_msg->rec.shown.size(), size_t(1));
            QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        }
    }

    void failedCommit_data() { TestDb::addKinds(); }
    // A commit that fails takes the failure path: nothing kept, and no recount follows.
    void failedCommit()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        const DataSelection s = selection("2010 5", "2010 6", "J1");
        // This backup has to commit, so it comes before the two constraints that make later
        // commits fail. Its set is what the restore below works on.
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, kStamp).kind, BackupSets::Outcome::Done);
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000001", "2010", 0, 20, 99, 0, 10, 0));
        // Rows of a week copy and of the live days pass their statements and fail only at the commit.
        QVERIFY(Failing::atCommitUnless(*h.db, "bkup勤務表週別", "社員番号", {}));
        // A deferred foreign key is checked at the commit and not at the statement. The restore
        // can therefore write its rows into 勤務表日別 and fails only at the end.
        QVERIFY(Failing::recreateWith(*h.db, "勤務表日別", "foreign key (勤務体系コード) references 許可値 (値) deferrable initially deferred"));
        // SQLite enforces foreign keys only on a connection where this is switched on, and ignores
        // the switch inside a transaction. It is therefore set on GobjCADO before the operations
        // begin.
        if (GobjCADO->isEmbedded())
            QVERIFY(GobjCADO->GfncblnExecute("PRAGMA foreign_keys = ON", false));
        const QMap<QString, QStringList> before = dumpAll();
        BackupSets::Outcome o = BackupSets::backup(*GobjCADO, s, {}, "2010/04/15  10:00:00");
        QCOMPARE(o.kind, BackupSets::Outcome::Failed);
        QCOMPARE(o.title, QStringLiteral("バックアップ失敗"));
        o = BackupSets::restore(*GobjCADO, setOf(kStamp));
        QCOMPARE(o.kind, BackupSets::Outcome::Failed);
        QCOMPARE(o.message, QStringLiteral("リストアに失敗しました。リストアは無効になります。"));
        QCOMPARE(dumpAll(), before);
        QCOMPARE(ReviewFixture::balanceRow("000001", "2010"), QStringLiteral("0|20|99|0|10|0"));
    }

    void onLeave_data() { TestDb::addKinds(); }
    // An employee on leave is the unit's too: his open sheet stops the deletion, and his balance
    // follows the months that are left.
    void onLeave()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(GobjCADO->GfncblnExecute("update 所属履歴 set 休職開始年月度 = '2010 4' where 社員番号 = '000003'", false));
        // Sets 8 days taken, which is four months of 2 days each, so that the result of the
        // recount can be told from the starting value.
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000003", "2010", 0, 20, 8, 0, 10, 0));
        // The lock key is the employee number followed directly by the month key: 000003 and "2010
        // 6". The holder is 000001, so the refusal names both, the owner of the sheet first.
        QCOMPARE(Haita::take(*h.db, {"01", "000001", "山田　太郎"}, "勤務表", "0000032010 6"), QString());
        const DataSelection s = selection("2010 5", "2010 6", "J1", "B1", "K1");
        DataDeletion::Outcome o = DataDeletion::run(*GobjCADO, s);
        QCOMPARE(o.kind, DataDeletion::Outcome::Refused);
        QCOMPARE(o.message, QStringLiteral("「000003：佐藤　一郎」の2010年 6月度の勤務表・作業表データを「000001：山田　太郎」"
                                           "が使用中しているため、削除できません。"));
        // Frees the sheet, so the same selection that was refused can now run.
        QVERIFY(GobjCADO->GfncblnExecute("delete from 排他制御", false));
        o = DataDeletion::run(*GobjCADO, s);
        QCOMPARE(o.kind, DataDeletion::Outcome::Deleted);
        QVERIFY(o.employees.contains("000003"));
        QCOMPARE(count("勤務表月度別", "社員番号 = '000003'"), 2);
        // May and June are gone, April and July remain: 2 months of 2 days give 4 instead of 8.
        QCOMPARE(ReviewFixture::balanceRow("000003", "2010"), QStringLiteral("0|20|4|0|10|0"));
    }

    void setList_data() { TestDb::addKinds(); }
    // The user's sets newest first; those of another user are not listed; a deleted set is gone
    // with its copies.
    void setList()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        const DataSelection s = selection("2010 5", "2010 5", "J1");
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, "2010/04/15  09:30:00").kind, BackupSets::Outcome::Done);
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, "2010/04/15  09:31:00").kind, BackupSets::Outcome::Done);
        // The current user is a global that goes into the set as its owner. It must be switched
        // back before sets is called, which lists only the sets of the current user.
        GstrShainBng = "000003";
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 5", "2010 5", "J1", "B1", "K1"), {}, "2010/04/15  09:32:00").kind,
                 BackupSets::Outcome::Done);
        GstrShainBng = "000002";
        bool ok = false;
        QList<BackupSets::Set> list = BackupSets::sets(*GobjCADO, &ok);
        QVERIFY(ok);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].stamp, QStringLiteral("2010/04/15  09:31:00"));
        // Three sets of one month with four employees each. Section K1 also gives four, since
        // 000004 still belonged to it on the closing date of May.
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 4 + 4 + 4);
        QVERIFY(BackupSets::remove(*GobjCADO, list[0]));
        list = BackupSets::sets(*GobjCADO, &ok);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].stamp, QStringLiteral("2010/04/15  09:30:00"));
        QCOMPARE(count("bkup勤務表日別", "バックアップ日時 = '2010/04/15  09:31:00'"), 0);
        // What remains is the user's older set and the set of 000003, which the removal must not
        // touch although it covers the same employees and month.
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 4 + 4);
    }

    void restoreRefusals_data() { TestDb::addKinds(); }
    // Refused while one of the set's employees is logged in (not the user himself), out of the
    // user's scope, and for a set without months; nothing changes.
    void restoreRefusals()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 5", "2010 5", "J1"), {}, kStamp).kind, BackupSets::Outcome::Done);
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 出勤時刻 = '07:00'", false));
        // Read before the locks are taken, so the comparisons below hold only as long as dumpAll
        // leaves 排他制御 out.
        const QMap<QString, QStringList> before = dumpAll();
        Haita::take(*h.db, {"01", "000004", "田中　次郎"}, "メインメニュー", "");
        // His sheet is for July, outside the set's month, and still counts: unlike a deletion, a
        // restore is stopped by any lock of one of its employees.
        Haita::take(*h.db, {"01", "000001", "山田　太郎"}, "勤務表", "0000012010 7");
        Haita::take(*h.db, {"01", "000005", "高橋　三郎"}, "メインメニュー", ""); // not of the set
        Haita::take(*GobjCADO, {"01", "000002", "鈴木　花子"}, "メインメニュー", "");
        BackupSets::Outcome o = BackupSets::restore(*GobjCADO, setOf(kStamp));
        QCOMPARE(o.kind, BackupSets::Outcome::Refused);
        // The numbers come in ascending order, not in the order in which the locks were taken.
        // 000005 is missing as he is not in the set, 000002 because he is the user himself.
        QCOMPARE(o.message, QStringLiteral("社員番号 000001,000004がログインしているため、リストアできません。"));
        QCOMPARE(o.title, QStringLiteral("リストア不可"));
        QCOMPARE(dumpAll(), before);

        // A local copy: clearing its first month does not change the stored set, which is used
        // again below.
        BackupSets::Set empty = setOf(kStamp);
        empty.from.clear();
        o = BackupSets::restore(*GobjCADO, empty);
        QCOMPARE(o.kind, BackupSets::Outcome::Refused);
        QCOMPARE(o.title, QStringLiteral("リストア不可"));

        // With the locks gone, the next refusal can only come from the user's rights.
        QVERIFY(GobjCADO->GfncblnExecute("delete from 排他制御", false));
        GintKojinKoushin = 0; // own data only: the others of the set are out of reach
        o = BackupSets::restore(*GobjCADO, setOf(kStamp));
        QCOMPARE(o.kind, BackupSets::Outcome::Refused);
        QCOMPARE(dumpAll(), before);
    }

    void failedGatherIsSaid_data() { TestDb::addKinds(); }
    // A restore whose look-up of the set fails has written nothing and says so with its own
    // failure message, whatever the database class said before it.
    void failedGatherIsSaid()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 5", "2010 5", "J1"), {}, kStamp).kind, BackupSets::Outcome::Done);
        // Leaves a gap that a restore would fill, so a partial write would be seen in the
        // comparison at the end.
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表日別 where 年月度 = '2010 5'", false));
        const QStringList before = dump("勤務表日別");
        // With one of the copy tables missing, the set can no longer be read in full. The live
        // tables are still all there.
        QVERIFY(GobjCADO->GfncblnExecute("drop table bkup勤務表週別", false));
        const BackupSets::Outcome o = BackupSets::restore(*GobjCADO, setOf(kStamp));
        QCOMPARE(o.kind, BackupSets::Outcome::Failed);
        QCOMPARE(o.message, QStringLiteral("リストアに失敗しました。リストアは無効になります。"));
        QCOMPARE(o.title, QStringLiteral("リストア失敗"));
        QCOMPARE(dump("勤務表日別"), before);
    }

    void deletion_data() { TestDb::addKinds(); }
    // A range of a section: its members on the last month's closing date lose their months of
    // the range; one who left before that date keeps his; the balances are recounted.
    void deletion()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The balance starts at 8, four months of 2 days; after two months are deleted the recount
        // must give 4.
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000001", "2010", 0, 20, 8, 0, 10, 0));
        const DataDeletion::Outcome o = DataDeletion::run(*GobjCADO, selection("2010 5", "2010 6", "J1", "B1", "K1"));
        QCOMPARE(o.kind, DataDeletion::Outcome::Deleted);
        QCOMPARE(o.employees, (QStringList{"000001", "000002", "000003"}));
        for (const QString &t : DataDeletion::tables()) {
            QCOMPARE(count(t, "年月度 in ('2010 5', '2010 6') and 社員番号 in ('000001', '000002', '000003')"), 0);
            // Two employees with two months each. 000004 is the one who left the section before
            // the closing date of June, 000005 is not among its members either.
            QCOMPARE(count(t, "年月度 in ('2010 5', '2010 6') and 社員番号 in ('000004', '000005')"), 4);
            // The months on either side of the range keep all five employees: 5 times 2 gives 10.
            QCOMPARE(count(t, "年月度 in ('2010 4', '2010 7')"), 10);
        }
        QCOMPARE(ReviewFixture::balanceRow("000001", "2010"), QStringLiteral("0|20|4|0|10|0"));
    }

    void scheduleOnlyDeletion_data() { TestDb::addKinds(); }
    // Only the schedule box: only schedules go, and another user's open sheet does not matter.
    void scheduleOnlyDeletion()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The lock is on a May sheet of 000001, within the range and held by another user. With
        // the timesheet box ticked it would refuse the deletion.
        Haita::take(*h.db, {"01", "000003", "佐藤　一郎"}, "勤務表", "0000012010 5");
        DataSelection s = selection("2010 5", "2010 6", "J1", "B1", "K1", "000001");
        s.timesheets = false;
        QCOMPARE(DataDeletion::run(*GobjCADO, s).kind, DataDeletion::Outcome::Deleted);
        QCOMPARE(count("スケジュール一覧", "社員番号 = '000001'"), 2);
        // The tables after the first, the schedules, must keep all four months of the employee.
        for (const QString &t : DataDeletion::tables().mid(1))
            QCOMPARE(count(t, "社員番号 = '000001'"), 4);
    }

    void allMonths_data() { TestDb::addKinds(); }
    // All months take every month and the paid-leave rows of the employee.
    void allMonths()
    {
        TestDb::Handle h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // A balance of 2009, a year without months in the selection, shows that the paid-leave
        // rows go whatever their year. The one of 000003 must survive.
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000001", "2009", 0, 20, 8, 0, 10, 0));
        QVERIFY(ReviewFixture::balance(*GobjCADO, "000003", "2010", 0, 20, 8, 0, 10, 0));
        // The range names May only. With allMonths set it has no effect, and April, June and July
        // go as well.
        DataSelection s = selection("2010 5", "2010 5", "J1", "B1", "K1", "000001");
        s.allMonths = true;
        QCOMPARE(DataDeletion::run(*GobjCADO, s).kind, DataDeletion::Outcome::Deleted);
        for (const QString &t : DataDeletion::tables())
            QCOMPARE(count(t, "社員番号 = '000001'"), 0);
        QCOMPARE(count("有休取得一覧", "社員番号 = '000001'"), 0);
        QCOMPARE(count("有休取得一覧", "社員番号 = '000003'"), 1);
        // Five employees with four months each are 20 rows; the four of 000001 are gone.
        QCOMPARE(count("勤務表日別", "1 = 1"), 16);
    }

    void openSheets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("allMonths");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            // The message names the month only when a range is deleted. With all months it names
            // just the employee and the holder, even though the lock is for one month.
            QTest::addRow("another's month of the range/%s", kind)
                << k << false << "000003" << "0000012010 6"
                << "「000001：山田　太郎」の2010年 6月度の勤務表・作業表データを「000003：佐藤　一郎」が使用中しているため、削除できません。";
            QTest::addRow("another's month outside the range/%s", kind) << k << false << "000003" << "0000012010 7" << "";
            QTest::addRow("another's month, all months/%s", kind)
                << k << true << "000003" << "0000012010 7"
                << "「000001：山田　太郎」の勤務表・作業表データを「000003：佐藤　一郎」が使用中しているため、削除できません。";
            // What counts as own is the holder, not the sheet: the sheet belongs to 000001, but
            // 000002 is the logged-in user. Held by 000003, the same lock would refuse the
            // deletion.
            QTest::addRow("own sheet/%s", kind) << k << true << "000002" << "0000012010 5" << "";
        }
    }
    // Another connection holding a concerned month refuses the deletion; the user's own does not.
    void openSheets()
    {
        QFETCH(int, kind);
        QFETCH(bool, allMonths);
        QFETCH(QString, holder);
        QFETCH(QString, key);
        QFETCH(QString, message);
        TestDb::Handle h = open(TestDb::Kind(kind));
        if (!h.db)
            return;
        // The name is stored with the lock and comes back in the refusal, so it must fit the
        // holder's number.
        const QString name = holder == "000003" ? "佐藤　一郎" : "鈴木　花子";
        // The user's own lock is taken through h.db as well, so the deletion must recognise it by
        // the employee number and not by the connection.
        QCOMPARE(Haita::take(*h.db, {"01", holder, name}, "作業表", key), QString());
        DataSelection s = selection("2010 5", "2010 6", "J1", "B1", "K1");
        s.allMonths = allMonths;
        const DataDeletion::Outcome o = DataDeletion::run(*GobjCADO, s);
        QCOMPARE(o.message, message);
        if (message.isEmpty()) {
            QCOMPARE(o.kind, DataDeletion::Outcome::Deleted);
        } else {
            QCOMPARE(o.kind, DataDeletion::Outcome::Refused);
            QCOMPARE(o.title, QStringLiteral("データ削除不可"));
            // All 20 rows, five employees with four months, are still there after the refusal.
            QCOMPARE(count("勤務表日別", "1 = 1"), 20);
        }
    }

    void outOfScope_data() { TestDb::addKinds(); }
    // A section's user may not delete or back up another section's employee.
    void outOfScope()
    {
        // Logs in as 000003 instead of the usual 000002, which gives the narrower right checked
        // below.
        TestDb::Handle h = open(TestDb::currentKind(), "000003");
        if (!h.db)
            return;
        QCOMPARE(GintKojinKoushin, 1);
        const DataSelection s = selection("2010 6", "2010 6", "J1", "B1", "K2", "000004");
        const DataDeletion::Outcome o = DataDeletion::run(*GobjCADO, s);
        QCOMPARE(o.kind, DataDeletion::Outcome::Refused);
        QCOMPARE(o.message, QStringLiteral("権限が無いため削除できません。"));
        QCOMPARE(count("勤務表日別", "社員番号 = '000004'"), 4);
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, kStamp).kind, BackupSets::Outcome::Refused);
        // A refused backup must not leave an entry in the list of sets either.
        QCOMPARE(count("バックアップ一覧", "1 = 1"), 0);
        // His own section is his to delete.
        QCOMPARE(DataDeletion::run(*GobjCADO, selection("2010 6", "2010 6", "J1", "B1", "K1")).kind,
                 DataDeletion::Outcome::Deleted);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstDataSets)
#include "tst_datasets.moc"
