/*
 * Checks the two operations that touch an employee's rows in many tables: deleting him and
 * changing his number. employeesWithData gives two employees one row in each table of kOwn, so a
 * test can see that one loses or renames his rows while the other keeps them. The failure tests
 * drop a table midway and expect the earlier statements to be undone. Exclusive-use rows taken
 * over a second connection play another user, and recorded message boxes show which question or
 * refusal came up. The screens' globals GobjCADO and the session are set per test and cleared in
 * cleanup.
 */
#include "core/haita.h"
#include "core/session.h"
#include "core/transaction.h"
#include "employees/shaindata.h"
#include "employees/shainlist.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QtTest>

using ShainFixture::count;
using ShainFixture::exec;

namespace {

// The tables that hold an employee's own rows, in the order they go.
const QStringList kOwn{"社員一覧", "所属履歴", "勤務表日別", "勤務表週別", "勤務表月度別", "作業表日別", "作業表週別",
                       "作業表月度別", "スケジュール一覧", "スケジュール登録", "有休取得一覧", "バックアップ一覧",
                       "検索出力項目", "前回勤務データ読込"};
// Tables that name an employee in 代表者. A deletion leaves that entry standing, while a number
// change rewrites it.
const QStringList kRepresented{"会社一覧", "事業所一覧", "部門一覧", "部課一覧", "本社支店一覧"};

// Counts the rows that hold the number in the given column. Table and column go into the text as
// they are, and the number is bound as a parameter.
int rowsOf(CADO &db, const QString &table, const QString &bng, const QString &column = QStringLiteral("社員番号"))
{
    return count(db, QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + column
                         + QStringLiteral(" = ?"),
                 {bng});
}

// 000009 and 000008 with a row in each of their tables; 000009 represents the company and every
// unit, holds an exclusive-use row, and a backup copy holds his number.
void employeesWithData(CADO &db)
{
    ShainFixture::company(db);
    for (const char *bng : {"000009", "000008"}) {
        // 所属履歴 gets its row from affiliation below, with real unit codes. A second row from here
        // would break the counts of exactly 1 in the tests.
        for (const QString &t : kOwn)
            if (t != QStringLiteral("所属履歴"))
                ShainFixture::ownRow(db, t, "01", bng);
        ShainFixture::affiliation(db, bng, "10", "20", "30", "2000/04/01");
    }
    // The row is inserted by hand because the update in the loop below changes existing rows and
    // makes none. The later checks expect at least one row with 000009 here too.
    exec(db, QStringLiteral("insert into 本社支店一覧 (会社コード, 本社支店コード, 代表者, 設置開始日, 設置終了日, 設置有効日)"
                            " values ('01', '1', '000009', ?, ?, ?)"),
         {QDate(1900, 1, 1), QDate(4712, 12, 31), QDate(4712, 12, 31)});
    for (const QString &t : kRepresented)
        exec(db, QStringLiteral("update ") + t + QStringLiteral(" set 代表者 = '000009'"));
    exec(db, QStringLiteral("insert into 排他制御 values ('01', 'メインメニュー', '000009', '000009', '誰か')"));
    // The backup table stands for copies that neither a deletion nor a number change may touch.
    ShainFixture::ownRow(db, "bkup勤務表日別", "01", "000009");
}

} // namespace

// Tests that need the session log in through logIn; the plain deletion tests work on the handle's
// own connection and need no user.
class TstShainData : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;

    // A database of the test's kind, its fixture, and the session of 000001 on it.
    static bool logIn(TestDb::Handle &h, bool withData)
    {
        h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return false;
        if (withData)
            employeesWithData(*h.db);
        else
            ShainFixture::company(*h.db);
        GobjCADO = TestDb::openAgain(h);
        ShainFixture::session(*GobjCADO);
        // The fixture helpers report a failure to QtTest and not to the caller, so the flag is
        // asked here and the test stops before it works on a half-filled database.
        return !QTest::currentTestFailed();
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
    }

    void deletionTakesHisRowsOnly_data() { TestDb::addKinds(); }
    void deletionTakesHisRowsOnly()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        employeesWithData(*h.db);
        QVERIFY(ShainData::deleteAll(*h.db, "01", "000009"));
        for (const QString &t : kOwn) {
            QCOMPARE(rowsOf(*h.db, t, "000009"), 0);
            QCOMPARE(rowsOf(*h.db, t, "000008"), 1);
        }
        // The units still name 000009 as representative after he is gone; deleting an employee
        // does not rewrite the organisation.
        for (const QString &t : kRepresented)
            QVERIFY2(rowsOf(*h.db, t, "000009", "代表者") >= 1, qPrintable(t));
        QCOMPARE(rowsOf(*h.db, "bkup勤務表日別", "000009"), 1);
        QCOMPARE(rowsOf(*h.db, "排他制御", "000009", "使用社員番号"), 1);
    }

    void deletionFailingAtTheTenthTableLeavesEverything_data() { TestDb::addKinds(); }
    void deletionFailingAtTheTenthTableLeavesEverything()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        employeesWithData(*h.db);
        // スケジュール登録 is tenth in kOwn, so nine deletions have gone through when this one fails. They
        // must be rolled back: the other tables still count 1.
        exec(*h.db, QStringLiteral("drop table スケジュール登録"));
        QVERIFY(!ShainData::deleteAll(*h.db, "01", "000009"));
        for (const QString &t : kOwn)
            if (t != QStringLiteral("スケジュール登録"))
                QCOMPARE(rowsOf(*h.db, t, "000009"), 1);
    }

    void deletionFromTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bng");
        QTest::addColumn<int>("updateScope");
        QTest::addColumn<QString>("otherScreen"); // a row another user holds for the employee
        QTest::addColumn<QString>("otherKey");
        QTest::addColumn<QString>("message");     // empty: asked and deleted
        // One case becomes two data rows, one per database kind. otherScreen and otherKey describe
        // the row another user holds, and an empty screen means none is taken.
        const auto both = [](const char *name, QString bng, int scope, QString screen, QString key, QString msg) {
            QTest::addRow("%s/embedded", name) << int(TestDb::Embedded) << bng << scope << screen << key << msg;
            QTest::addRow("%s/server", name) << int(TestDb::Server) << bng << scope << screen << key << msg;
        };
        both("deleted", "000002", 4, "", "", "");
        // Scope 4 would allow the deletion, so this refusal rests on the number being the user's
        // own.
        both("himself", "000001", 4, "", "", "自分自身を削除することはできません。");
        both("own-data scope", "000002", 0, "", "", "権限が無いため削除できません。");
        both("open in 社員情報 elsewhere", "000002", 4, "社員情報", "000002",
             "「000007：木村　六郎」が使用中のため削除できません。");
        // The key of a sheet is the number followed by the month: 000002 and 2010 4 make
        // 0000022010 4. A row for one month is enough to block the deletion, whichever month it
        // is.
        both("his timesheet open elsewhere", "000002", 4, "勤務表", "0000022010 4",
             "「000007：木村　六郎」が使用中のため削除できません。");
        both("his work sheet open elsewhere", "000002", 4, "作業表", "0000022010 3",
             "「000007：木村　六郎」が使用中のため削除できません。");
        // This key is 0000021 and 2010 4. It also begins with 000002, so a comparison of the
        // beginning alone would wrongly block 000002.
        both("a longer number's sheet", "000002", 4, "勤務表", "00000212010 4", "");
        // 000003 is retired. Scope 3 is not enough for him, though 4 would be.
        both("retired needs the all-data scope", "000003", 3, "", "", "権限が無いため削除できません。");
    }
    void deletionFromTheList()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        QFETCH(QString, bng);
        QFETCH(int, updateScope);
        QFETCH(QString, otherScreen);
        QFETCH(QString, otherKey);
        QFETCH(QString, message);
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        ShainFixture::company(*h.db);
        GobjCADO = TestDb::openAgain(h);
        ShainFixture::session(*GobjCADO, 4, updateScope);
        std::unique_ptr<CADO> other = TestDb::openAgain(h);
        // take returns an empty text when it gets the row and the holder's name when it does not,
        // so empty means the other user now holds it.
        if (!otherScreen.isEmpty())
            QVERIFY(Haita::take(*other, {"01", "000007", "木村　六郎"}, otherScreen, otherKey).isEmpty());
        const QList<GtypShainRec> all = ShainList::read(*GobjCADO, "01", "2010/04/20", "", "", "");
        const auto it = std::find_if(all.begin(), all.end(), [&](const GtypShainRec &r) { return r.社員番号 == bng; });
        QVERIFY(it != all.end());
        // The answer is set just for the cases that reach the question; a refused deletion shows
        // its message and asks nothing.
        if (message.isEmpty())
            m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        const bool gone = ShainData::deleteFromList(*it, bng, it->名字 + QStringLiteral("　") + it->名前);
        QCOMPARE(gone, message.isEmpty());
        // One box in either case: the question when the deletion goes through, the refusal when it
        // does not. A refused user is never asked first.
        QCOMPARE(int(m_msg->rec.shown.size()), 1);
        if (message.isEmpty()) {
            QCOMPARE(m_msg->rec.shown.at(0).text,
                     QStringLiteral("「000002：鈴木　花子」の全データを削除します。よろしいですか？"));
            QCOMPARE(m_msg->rec.shown.at(0).title, QStringLiteral("データ削除確認"));
        } else {
            QCOMPARE(m_msg->rec.shown.at(0).text, message);
            QCOMPARE(m_msg->rec.shown.at(0).title, QStringLiteral("削除不可"));
        }
        // A refusal must leave the 社員一覧 row in place.
        QCOMPARE(rowsOf(*GobjCADO, "社員一覧", bng), gone ? 0 : 1);
        // The 社員情報 row taken for the attempt is given up.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御 where 画面 = '社員情報' and 使用社員番号 = '000001'"), 0);
    }

    void declinedDeletionKeepsHim_data() { TestDb::addKinds(); }
    void declinedDeletionKeepsHim()
    {
        TestDb::Handle h;
        if (!logIn(h, false))
            return;
        const QList<GtypShainRec> all = ShainList::read(*GobjCADO, "01", "2010/04/20", "", "", "");
        // The answer No has to leave the master row as well as the affiliation row, so both are
        // counted below.
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!ShainData::deleteFromList(all.at(1), "000002", "鈴木　花子"));
        QCOMPARE(rowsOf(*GobjCADO, "社員一覧", "000002"), 1);
        QCOMPARE(rowsOf(*GobjCADO, "所属履歴", "000002"), 1);
    }

    void numberChangeFollowsEverywhere_data() { TestDb::addKinds(); }
    void numberChangeFollowsEverywhere()
    {
        TestDb::Handle h;
        if (!logIn(h, true))
            return;
        // The 社員一覧 row is the caller's; the change carries the number everywhere else.
        Transaction tx(*GobjCADO);
        // The master row changes first and in the same transaction. If the change of the other
        // tables fails, the caller can undo both together.
        exec(*GobjCADO, QStringLiteral("update 社員一覧 set 社員番号 = '000099' where 社員番号 = '000009'"));
        QVERIFY(MsubChangeShainBng(*GobjCADO, "01", "000009", "000099"));
        QVERIFY(tx.commit());
        for (const QString &t : kOwn) {
            QCOMPARE(rowsOf(*GobjCADO, t, "000009"), 0);
            QCOMPARE(rowsOf(*GobjCADO, t, "000099"), 1);
            QCOMPARE(rowsOf(*GobjCADO, t, "000008"), 1);
        }
        for (const QString &t : kRepresented) {
            QCOMPARE(rowsOf(*GobjCADO, t, "000009", "代表者"), 0);
            // At least 1 and not exactly 1, because the fixture set 代表者 in all rows of these
            // tables and their number differs.
            QVERIFY2(rowsOf(*GobjCADO, t, "000099", "代表者") >= 1, qPrintable(t));
        }
        QCOMPARE(rowsOf(*GobjCADO, "排他制御", "000099", "使用社員番号"), 1);
        // Just the number is rewritten in the exclusive-use row; the stored name stays as it was.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御 where 使用社員氏名 = '誰か'"), 1);
        QCOMPARE(rowsOf(*GobjCADO, "bkup勤務表日別", "000009"), 1);
        QCOMPARE(rowsOf(*GobjCADO, "bkup勤務表日別", "000099"), 0);
    }

    void numberChangeFailingRollsTheSaveBack_data() { TestDb::addKinds(); }
    void numberChangeFailingRollsTheSaveBack()
    {
        TestDb::Handle h;
        if (!logIn(h, true))
            return;
        exec(*GobjCADO, QStringLiteral("drop table 本社支店一覧")); // the last statement fails
        {
            Transaction tx(*GobjCADO);
            exec(*GobjCADO, QStringLiteral("update 社員一覧 set 社員番号 = '000099' where 社員番号 = '000009'"));
            // tx leaves its scope without a commit, and that rolls back the update of 社員一覧 too.
            // The inner block is there so this happens before the counts below.
            QVERIFY(!MsubChangeShainBng(*GobjCADO, "01", "000009", "000099"));
        }
        for (const QString &t : kOwn)
            if (t != QStringLiteral("本社支店一覧"))
                QCOMPARE(rowsOf(*GobjCADO, t, "000009"), 1);
        // 本社支店一覧 was dropped above and cannot be counted.
        for (const QString &t : kRepresented)
            if (t != QStringLiteral("本社支店一覧"))
                QVERIFY2(rowsOf(*GobjCADO, t, "000009", "代表者") >= 1, qPrintable(t));
        QCOMPARE(rowsOf(*GobjCADO, "排他制御", "000009", "使用社員番号"), 1);
    }

    void numberChangeRefusedWhileHisSheetIsOpenElsewhere_data() { TestDb::addKinds(); }
    void numberChangeRefusedWhileHisSheetIsOpenElsewhere()
    {
        TestDb::Handle h;
        if (!logIn(h, false))
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(h);
        // The detail sheet 勤務表詳細 blocks a number change as well. Its key holds the old number,
        // which would no longer match after the change.
        QVERIFY(Haita::take(*other, {"01", "000007", "木村　六郎"}, "勤務表詳細", "0000022010 4").isEmpty());
        QVERIFY(!MsubChangeShainBng(*GobjCADO, "01", "000002", "000020"));
        QCOMPARE(m_msg->rec.shown.at(0).title, QStringLiteral("社員番号変更不可"));
        QCOMPARE(rowsOf(*GobjCADO, "所属履歴", "000002"), 1);
    }
};

QTEST_GUILESS_MAIN(TstShainData)
#include "tst_shaindata.moc"
