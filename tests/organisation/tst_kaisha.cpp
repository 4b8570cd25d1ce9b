/*
 * Exercises the check and save of the company settings and the deletion of branches and work
 * patterns, all through plain functions on a test database. For the settings, a test opens the
 * database, copies the session's values with settings(), changes some of them, and then compares
 * both the stored columns and the session globals after the save. For the deletions, a refusal
 * function is asked first and the row is deleted only when it returns no message. The session
 * globals are shared by all tests, so openDb() has to come before settings() and cleanup() has to
 * follow each test.
 */
#include "core/input.h"
#include "organisation/kaisha.h"
#include "organisation/kaisha_lists.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "storage/failing.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QSignalSpy>
#include <QtTest>

// The company settings' check and store, and the deletions of its two lists, without the screen.

using namespace KinmuFixture;
namespace Kaisha = Organisation::Kaisha;
namespace Lists = Organisation::KaishaLists;

namespace {

// A valid input for a test to change. The kana name is filled in here because the check refuses an
// empty one, which would hide the failure a test is after.
Kaisha::Input settings()
{
    Kaisha::Input in = Kaisha::Input::fromSession();
    in.会社名称ｶﾅ = QStringLiteral("ﾔﾏﾀﾞｼｮｳｼﾞ");
    return in;
}

// A failing QVERIFY2 returns from this helper only. The test is marked as failed but its next
// statements still run.
void exec(const QString &sql, const QVariantList &params = {})
{
    QVERIFY2(GobjCADO->GfncblnExecute(sql, params, false), qPrintable(GobjCADO->lastErrorText()));
}

// Reads the table itself and not the session, so a value that reached only the globals is noticed.
// The column name is put into the text because a bound parameter cannot stand for a column.
QString kaishaColumn(const char *column)
{
    ResultTable t;
    GobjCADO->GfnclngGetData(QStringLiteral("select %1 from 会社一覧 where 会社コード = '01'").arg(QString::fromUtf8(column)), t);
    return t.text(0, 0);
}

// Adds one version of a branch to company 01, named after its code, such as 支店02. The end is used
// for the valid date as well, and without one both are open.
void branch(const QString &code, const QString &start, const QString &end = QString())
{
    exec(QStringLiteral("insert into 本社支店一覧 values ('01', ?, ?, '', ?, '', '___-____', '', '', ?, ?, ?)"),
         {code, QString(QStringLiteral("支店") + code), QString(QStringLiteral("支店") + code), CADO::dateParam(start),
          CADO::dateParam(end.isEmpty() ? kOpen : end), CADO::dateParam(end.isEmpty() ? kOpen : end)});
}

// Finds a version by code and start together, since one code can have several versions. When there
// is none, the row returned has an empty code, and the tests use that to see that a version is
// gone.
Organisation::UnitRow branchRow(const QString &code, const QString &start)
{
    for (const Organisation::UnitRow &r : Lists::readHonshaSiten(*GobjCADO))
        if (r.honshaShitenCd == code && r.start == start)
            return r;
    return {};
}

} // namespace

class TstKaisha : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Created before the database is opened and released after it is closed, so it is there to
    // record messages from both steps.
    std::unique_ptr<ScopedMessages> m_msg;

    // Takes an int because the data columns carry the kind as one. On false the tests return
    // without a check, and QtTest counts them as passed.
    bool openDb(int kind = TestDb::Embedded)
    {
        m_h = open(TestDb::Kind(kind));
        return bool(m_h.db);
    }

private slots:
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // newCompany() sets this global, and it would otherwise put the following tests into
        // new-company mode.
        GblnKaishaShinki = false;
        KinmuFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // The field column names the setting that check() replaces, and an empty field leaves the
    // input as loaded. The page is compared only for a refusal, so the 0 of the accepted rows
    // means nothing.
    void check_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("page");
        // Twenty full-width characters at two bytes each are exactly the 40 bytes allowed; the
        // added letter in a later row makes 41.
        const QString forty(20, QChar(u'山'));
        QTest::addRow("as loaded") << "" << "" << "" << "" << 0;
        QTest::addRow("name of 40 bytes") << "name" << forty << "" << "" << 0;
        QTest::addRow("name empty") << "name" << "" << "会社名称が未入力です。" << "会社名称未入力" << 0;
        QTest::addRow("name of 41 bytes") << "name" << forty + "a" << "会社名称が40バイトを超えています。" << "会社名称不正" << 0;
        QTest::addRow("kana empty") << "kana" << "" << "会社名称ｶﾅが未入力です。" << "会社名称ｶﾅ未入力" << 0;
        // Half-width kana count one byte each, so 41 characters are one byte too many.
        QTest::addRow("kana of 41 bytes") << "kana" << QString(41, QChar(u'ｱ')) << "会社名称ｶﾅが40バイトを超えています。" << "会社名称ｶﾅ不正" << 0;
        QTest::addRow("paid leave empty") << "yuukyu" << "" << "有休付与日数が未入力です。" << "有休付与日数未入力" << 1;
        QTest::addRow("half days empty") << "hankyu" << "" << "半有休付与日数が未入力です。" << "半有休付与日数未入力" << 1;
        QTest::addRow("man-month empty") << "1mth" << "" << "１人月計算日数が未入力です。" << "１人月計算日数未入力" << 1;
        // Together with the rows for 31 and 32 this fixes the accepted range at 1 to 31.
        QTest::addRow("man-month 0") << "1mth" << "0" << "１人月計算日数が不正です。" << "１人月計算日数不正" << 1;
        QTest::addRow("man-month 31") << "1mth" << "31" << "" << "" << 0;
        QTest::addRow("man-month 32") << "1mth" << "32" << "１人月計算日数が不正です。" << "１人月計算日数不正" << 1;
        QTest::addRow("jobs empty") << "sagyo" << "" << "登録可能作業数が未入力です。" << "登録可能作業数未入力" << 1;
        // Too small but well formed, so it gets the message about the minimum of 10, unlike the
        // malformed numbers below.
        QTest::addRow("jobs 5") << "sagyo" << "5" << "登録可能作業数は１０以上を入力して下さい。" << "登録可能作業数不正" << 1;
        // The numbers take two digits: a sign or a number past them is refused, not wrapped.
        QTest::addRow("paid leave -5") << "yuukyu" << "-5" << "有休付与日数が不正です。" << "有休付与日数不正" << 1;
        // This is 2 to the power of 32 plus 1, which would turn into 1 in a 32-bit integer and
        // pass as a valid number of days.
        QTest::addRow("paid leave 4294967297") << "yuukyu" << "4294967297" << "有休付与日数が不正です。" << "有休付与日数不正" << 1;
        QTest::addRow("half days -5") << "hankyu" << "-5" << "半有休付与日数が不正です。" << "半有休付与日数不正" << 1;
        // Wrapped to 1 it would be refused too, but with the message about the minimum. The
        // message expected here shows that the text is judged before it is cut to an integer.
        QTest::addRow("jobs 4294967297") << "sagyo" << "4294967297" << "登録可能作業数が不正です。" << "登録可能作業数不正" << 1;
        QTest::addRow("man-month -5") << "1mth" << "-5" << "１人月計算日数が不正です。" << "１人月計算日数不正" << 1;
        // The name is empty and the man-month days are 0, yet only the name is reported, since it
        // is checked first.
        QTest::addRow("several: the first only") << "name+1mth" << "" << "会社名称が未入力です。" << "会社名称未入力" << 0;
    }
    void check()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        if (!openDb())
            return;
        Kaisha::Input in = settings();
        // The combined key matches this line and the next, so both settings become wrong at once.
        if (field == u"name" || field == u"name+1mth") in.会社名称 = value;
        if (field == u"name+1mth") in.一人月計算日数 = QStringLiteral("0");
        if (field == u"kana") in.会社名称ｶﾅ = value;
        if (field == u"yuukyu") in.有休付与日数 = value;
        if (field == u"hankyu") in.半有休付与日数 = value;
        if (field == u"1mth") in.一人月計算日数 = value;
        if (field == u"sagyo") in.登録可能作業数 = value;
        const Kaisha::Failure f = Kaisha::MfncblnCheckInput(*GobjCADO, in);
        QCOMPARE(f.message, message);
        QTEST(f.title, "title");
        if (f.failed())
            QTEST(f.page, "page");
        // A refused input ends here; an accepted one is also saved, to show that check and save
        // agree on it.
        if (!message.isEmpty())
            return;
        Kaisha::Stored stored;
        QVERIFY(Kaisha::MfncblnSaveData(*GobjCADO, in, stored));
        QCOMPARE(kaishaColumn("会社名称"), in.会社名称);
        // The setting is text and the column a number, so the text is converted first. Input here
        // is not Kaisha::Input.
        QCOMPARE(kaishaColumn("一人月計算日数"), QString::number(Input::leadingNumber(in.一人月計算日数)));
    }

    // Lowering the number of jobs below an index in use is refused; an unchanged number asks
    // nothing of the database, and a count that cannot be read refuses the change.
    void jobCount_data()
    {
        // The row inserted by the test uses job index 25. A number of 25 is refused along with 20,
        // and 26 is the lowest accepted, so the number must be greater than the highest index in
        // use.
        QTest::addColumn<QString>("sagyo");
        QTest::addColumn<QString>("message");
        QTest::addRow("below the index in use") << "20" << "作業が既に登録されているため、登録可能作業数を変更できません。";
        QTest::addRow("at the index in use") << "25" << "作業が既に登録されているため、登録可能作業数を変更できません。";
        QTest::addRow("above every index in use") << "26" << "";
        QTest::addRow("raised") << "40" << "";
    }
    void jobCount()
    {
        QFETCH(QString, sagyo);
        QFETCH(QString, message);
        if (!openDb())
            return;
        exec(QStringLiteral("insert into 作業表日別 (会社コード, 社員番号, 年度期, 年月度, 日IDX, 作業IDX, 実績時間, "
                            "実績金額) values ('01', '000001', '2010上', ?, 11, 25, 60, 0)"),
             {kMonth});
        Kaisha::Input in = settings();
        in.登録可能作業数 = sagyo;
        const Kaisha::Failure f = Kaisha::MfncblnCheckInput(*GobjCADO, in);
        QCOMPARE(f.message, message);
        if (!message.isEmpty())
            QCOMPARE(f.field, QStringLiteral("cmbSagyo"));
    }
    void jobCountUnread()
    {
        if (!openDb())
            return;
        // Without the table the query for used indexes must fail, which shows when the check runs
        // it and when it does not.
        exec(QStringLiteral("drop table 作業表日別"));
        Kaisha::Input in = settings();
        QVERIFY(!Kaisha::MfncblnCheckInput(*GobjCADO, in).failed()); // unchanged: no query
        QVERIFY(m_msg->rec.shown.empty());
        in.登録可能作業数 = QStringLiteral("40");
        const Kaisha::Failure f = Kaisha::MfncblnCheckInput(*GobjCADO, in);
        // Even raising the number to 40 needs the query, so the check cannot let the change
        // through when the answer is missing.
        QVERIFY(f.dbError);
        QCOMPARE(f.field, QStringLiteral("cmbSagyo"));
        QCOMPARE(m_msg->rec.shown.size(), size_t(1)); // the database class's report only
        Kaisha::Stored stored;
        // The save refuses the same input as well, and the stored number stays at 30.
        QVERIFY(!Kaisha::MfncblnSaveData(*GobjCADO, in, stored));
        QCOMPARE(kaishaColumn("登録可能作業数"), QStringLiteral("30"));
    }

    // 8 hours 30 minutes under each hour display; a connected timesheet is recomputed.
    void hourDisplay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<QString>("shown");
        for (int kind : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *k = kind == TestDb::Embedded ? "embedded" : "server";
            // 510 minutes are 8 hours and a half: 8.5 or 8.50 as a decimal, but 8.30 when the
            // digits after the point are minutes.
            QTest::addRow("one decimal/%s", k) << kind << 0 << "8.5";
            QTest::addRow("two decimals/%s", k) << kind << 1 << "8.50";
            QTest::addRow("hours and minutes/%s", k) << kind << 2 << "8.30";
        }
    }
    void hourDisplay()
    {
        QFETCH(int, kind);
        QFETCH(int, hyoji);
        if (!openDb(kind))
            return;
        // Stands in for an open timesheet. As the context object of the connection it ends it when
        // the test returns, so the lambda cannot touch the local counter afterwards.
        QObject sheet;
        int redraws = 0;
        connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthRecomputed, &sheet, [&] { ++redraws; });
        Kaisha::Input in = settings();
        in.時間表示 = hyoji;
        in.金額計算桁 = 2;
        in.金額計算方法 = 1;
        Kaisha::Stored stored;
        QVERIFY(Kaisha::MfncblnSaveData(*GobjCADO, in, stored));
        // Formatted straight after the save with no reload, so the save must have updated the
        // session's hour display itself.
        QTEST(GfncstrMinToHour(510, false), "shown");
        QCOMPARE(kaishaColumn("時間表示"), QString::number(hyoji));
        // The input holds 2 but the column holds 100, so this setting is converted on its way to
        // the table. 金額計算方法 goes in as it is.
        QCOMPARE(kaishaColumn("金額計算桁"), QStringLiteral("100"));
        QCOMPARE(kaishaColumn("金額計算方法"), QStringLiteral("1"));
        QCOMPARE(redraws, 1);
        // The closing day was left alone, so the save must not report a change of it.
        QVERIFY(!stored.simeChanged);
    }

    // A closing day of 31 changed to 20 moves the reference date to the 20th.
    void closingDay_data() { TestDb::addKinds(); }
    void closingDay()
    {
        QFETCH(int, kind);
        if (!openDb(kind))
            return;
        // The table is changed directly, so the session has to be read again before settings().
        // Otherwise the input would not start from 31 and the save would see no change to 20.
        exec(QStringLiteral("update 会社一覧 set 締日 = 31 where 会社コード = '01'"));
        QVERIFY(GsubGetKaisha());
        Kaisha::Input in = settings();
        in.締日 = 20;
        Kaisha::Stored stored;
        QVERIFY(Kaisha::MfncblnSaveData(*GobjCADO, in, stored));
        QVERIFY(stored.simeChanged);
        // Compared as a date, so the test does not depend on how the text is written.
        QCOMPARE(Input::parseDate(stored.simeDate), QDate(2010, 4, 20));
        QCOMPARE(GintKaishaShimebi, 20);
        QCOMPARE(kaishaColumn("締日"), QStringLiteral("20"));
        QCOMPARE(GintShimebi, 20); // not new-company mode: the user's own day is his
        QCOMPARE(count(*GobjCADO, QStringLiteral("select 締日 from 社員一覧 where 会社コード = '01' and 社員番号 = '000001'")), 20);
    }

    // New-company mode moves the login user's closing day and month key with the company's;
    // when his row cannot be written nothing is stored and the session stays as it was.
    void newCompany_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fails");
        QTest::addRow("stored/embedded") << int(TestDb::Embedded) << false;
        QTest::addRow("stored/server") << int(TestDb::Server) << false;
        QTest::addRow("employee update fails/embedded") << int(TestDb::Embedded) << true;
        QTest::addRow("employee update fails/server") << int(TestDb::Server) << true;
    }
    void newCompany()
    {
        QFETCH(int, kind);
        QFETCH(bool, fails);
        if (!openDb(kind))
            return;
        GblnKaishaShinki = true;
        // Makes the update of the employee's row fail while the company's own row can still be
        // written, so the test sees whether both are undone together.
        if (fails)
            QVERIFY(Failing::refuse(*GobjCADO, QStringLiteral("社員一覧"), QStringLiteral("update")));
        Kaisha::Input in = settings();
        in.締日 = 10;
        in.会社名称 = QStringLiteral("山田商会");
        Kaisha::Stored stored;
        QCOMPARE(Kaisha::MfncblnSaveData(*GobjCADO, in, stored), !fails);
        // 20 and 山田商事 are the values from before the save. They must still be in the table after a
        // failure, and the globals below must agree with them.
        QCOMPARE(kaishaColumn("締日"), fails ? QStringLiteral("20") : QStringLiteral("10"));
        QCOMPARE(kaishaColumn("会社名称"), fails ? QStringLiteral("山田商事") : QStringLiteral("山田商会"));
        QCOMPARE(count(*GobjCADO, QStringLiteral("select 締日 from 社員一覧 where 会社コード = '01' and 社員番号 = '000001'")),
                 fails ? 20 : 10);
        QCOMPARE(GintKaishaShimebi, fails ? 20 : 10);
        QCOMPARE(GintShimebi, fails ? 20 : 10);
        QCOMPARE(GstrNengetsudo, fails ? kMonth : QStringLiteral("2010 5")); // 4/15 lies after the 10th
        QCOMPARE(GstrKaishaName, fails ? QStringLiteral("山田商事") : QStringLiteral("山田商会"));
    }

    // A branch that a section names cannot go, nor the only branch current on the date;
    // otherwise exactly the chosen version goes.
    void deleteBranch_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        const QString sections = QStringLiteral("本社・支店に属する部課が存在するため、削除できません");
        const QString onlyOne = QStringLiteral("有効な本社・支店が０件になるため、削除できません");
        // No column carries the database kind; deleteBranch() gets it from TestDb::currentKind().
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("named by a section/%s", kind) << "01" << "1900/01/01" << "2010/04/20" << sections;
            // The section naming 04 ended in 2005, well before the date of this row, so an ended
            // section blocks the deletion too.
            QTest::addRow("named by a placeholder section/%s", kind) << "04" << "2000/01/01" << "2010/04/20" << sections;
            QTest::addRow("the only one on the date/%s", kind) << "03" << "2016/01/01" << "2017/06/01" << onlyOne;
            // The same branch as in the row above, but on 2015/06/01 others are still current, so
            // it may go.
            QTest::addRow("another one on the date/%s", kind) << "03" << "2016/01/01" << "2015/06/01" << "";
            QTest::addRow("one version of two/%s", kind) << "02" << "2000/01/01" << "2010/04/20" << "";
        }
    }
    void deleteBranch()
    {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, date);
        QFETCH(QString, message);
        if (!openDb(TestDb::currentKind()))
            return;
        // Two versions of 02 that follow each other without a gap. Deleting the first must leave
        // the second, which the end of the test looks up.
        branch(QStringLiteral("02"), QStringLiteral("2000/01/01"), QStringLiteral("2009/12/31"));
        branch(QStringLiteral("02"), QStringLiteral("2010/01/01"));
        branch(QStringLiteral("03"), QStringLiteral("2016/01/01"));
        branch(QStringLiteral("04"), QStringLiteral("2000/01/01"));
        // A section with empty names whose only link to the test is branch code 04.
        exec(QStringLiteral("insert into 部課一覧 values ('01', 'J1', 'B1', '', '', '', '', '', '04', '', 0, '1995/01/01', ?, ?)"),
             {CADO::dateParam(QStringLiteral("2005/12/31")), CADO::dateParam(QStringLiteral("2005/12/31"))});
        // The others end where 03 begins, so that on 2017/06/01 only 03 is current.
        exec(QStringLiteral("update 本社支店一覧 set 設置終了日 = ? where 会社コード = '01' and 本社支店コード <> '03'"
                            " and 設置終了日 > ?"),
             {CADO::dateParam(QStringLiteral("2015/12/31")), CADO::dateParam(QStringLiteral("2015/12/31"))});
        const Organisation::UnitRow r = branchRow(code, start);
        // Guards the setup: had the version not been found, an empty row would go into the refusal
        // and the deletion.
        QCOMPARE(r.honshaShitenCd, code);
        const int before = count(*GobjCADO, QStringLiteral("select count(*) from 本社支店一覧 where 会社コード = '01'"));
        const Organisation::Failure f = Lists::honshaSitenRefusal(*GobjCADO, r, date);
        QCOMPARE(f.message, message);
        if (!message.isEmpty())
            return;
        QVERIFY(Lists::deleteHonshaSiten(*GobjCADO, r));
        // The count catches a deletion that takes more than one version, which looking up the
        // deleted row alone would miss.
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 本社支店一覧 where 会社コード = '01'")), before - 1);
        QVERIFY(branchRow(code, start).honshaShitenCd.isEmpty());
        if (code == u"02")
            QCOMPARE(branchRow(code, QStringLiteral("2010/01/01")).honshaShitenCd, code);
    }

    // A deletion the database refuses leaves the branch, and once it is allowed the same version
    // goes.
    void deleteBranchFails_data() { TestDb::addKinds(); }
    void deleteBranchFails()
    {
        if (!openDb(TestDb::currentKind()))
            return;
        branch(QStringLiteral("02"), QStringLiteral("2000/01/01"));
        // Read once and used for both attempts, so the failed one must leave the row usable for
        // the second.
        const Organisation::UnitRow r = branchRow(QStringLiteral("02"), QStringLiteral("2000/01/01"));
        // Blocks deletes on the branch table until allow() is called for it.
        QVERIFY(Failing::refuse(*GobjCADO, QStringLiteral("本社支店一覧"), QStringLiteral("delete")));
        QVERIFY(!Lists::deleteHonshaSiten(*GobjCADO, r));
        QCOMPARE(branchRow(QStringLiteral("02"), QStringLiteral("2000/01/01")).honshaShitenCd, QStringLiteral("02"));
        QVERIFY(Failing::allow(*GobjCADO, QStringLiteral("本社支店一覧")));
        QVERIFY(Lists::deleteHonshaSiten(*GobjCADO, r));
        QVERIFY(branchRow(QStringLiteral("02"), QStringLiteral("2000/01/01")).honshaShitenCd.isEmpty());
    }

    // Needs no database, since lockRefusal() gets the holder and the update right as arguments.
    void deleteRefusedByLock_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("upd");
        QTest::addColumn<QString>("message");
        QTest::addRow("held") << "000002：鈴木　花子" << true << "「000002：鈴木　花子」が使用中のため削除できません。";
        QTest::addRow("no right") << "" << false << "権限が無いため削除できません。";
        QTest::addRow("free") << "" << true << "";
    }
    void deleteRefusedByLock()
    {
        QFETCH(QString, holder);
        QFETCH(bool, upd);
        const Organisation::Failure f = Lists::lockRefusal(holder, upd);
        QTEST(f.message, "message");
        // Both refusals share this title, whatever their message.
        if (f.failed())
            QCOMPARE(f.title, QStringLiteral("削除不可"));
    }

    // The last pattern cannot go; a pattern that a day or an employee uses is refused by name.
    void deletePattern()
    {
        if (!openDb())
            return;
        // More than one pattern is loaded at this point, so nothing is refused yet.
        QVERIFY(Lists::lastPatternRefusal().message.isEmpty());
        QCOMPARE(Lists::patternInUse(*GobjCADO, QStringLiteral("01"), QStringLiteral("通常勤務")).message,
                 QStringLiteral("勤務体系「01：通常勤務」は使用されているため、削除できません。"));
        // Copies pattern 01 under the code 05, which fills the many other columns with valid
        // values and gives a pattern that nothing uses so far.
        exec(QStringLiteral("insert into 勤務体系一覧 select 会社コード, '05', '早番', 勤務種別, 出勤区分, 所定出勤時刻,"
                            " 所定退勤時刻, 所定勤務時間, コアタイム開始時刻, コアタイム終了時刻, 深夜開始時刻, 深夜終了時刻,"
                            " 日替時刻, 午前半有休時間, 午後半有休時間, 通常勤務計算単位, 普通残業計算単位, 深夜残業計算単位,"
                            " 遅早計算, 遅刻限度時間, 遅刻猶予時間, 早退限度時間, 昼休憩開始時刻, 昼休憩終了時刻,"
                            " 休憩1名称, 休憩1開始時刻, 休憩1終了時刻, 休憩2名称, 休憩2開始時刻, 休憩2終了時刻,"
                            " 休憩3名称, 休憩3開始時刻, 休憩3終了時刻, 休憩4名称, 休憩4開始時刻, 休憩4終了時刻,"
                            " 休憩5名称, 休憩5開始時刻, 休憩5終了時刻, 休憩6名称, 休憩6開始時刻, 休憩6終了時刻,"
                            " 休憩7名称, 休憩7開始時刻, 休憩7終了時刻, 休憩8名称, 休憩8開始時刻, 休憩8終了時刻, 残業開始時間"
                            " from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = '01'"));
        // One day of an employee is enough to put 05 in use; deleting that day below frees it
        // again.
        exec(QStringLiteral("insert into 勤務表日別 (会社コード, 社員番号, 年月度, 週, 日IDX, 日, 勤務体系コード)"
                            " values ('01', '000003', '2009 1', 1, 0, '21', '05')"));
        QCOMPARE(Lists::patternInUse(*GobjCADO, QStringLiteral("05"), QStringLiteral("早番")).message,
                 QStringLiteral("勤務体系「05：早番」は使用されているため、削除できません。"));
        exec(QStringLiteral("delete from 勤務表日別 where 勤務体系コード = '05'"));
        QVERIFY(!Lists::patternInUse(*GobjCADO, QStringLiteral("05"), QStringLiteral("早番")).failed());
        // The copy was inserted by plain SQL, which the table in memory does not notice, so it is
        // loaded again and then holds 01, 02 and 05.
        GsubGetKinmuTaikei();
        QCOMPARE(KinmuTaikeiTable::all().size(), 3);
        QVERIFY(Lists::deletePattern(*GobjCADO, QStringLiteral("05")));
        // No reload is made here, so the deletion itself must have brought the table in memory up
        // to date.
        QCOMPARE(KinmuTaikeiTable::all().size(), 2);
        QVERIFY(!KinmuTaikeiTable::find(QStringLiteral("05")));

        // Removed by plain SQL, so the reload must come before the question. lastPatternRefusal()
        // takes no database and would otherwise still count two patterns where only 01 is left.
        exec(QStringLiteral("delete from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = '02'"));
        GsubGetKinmuTaikei();
        const Organisation::Failure last = Lists::lastPatternRefusal();
        QCOMPARE(last.message, QStringLiteral("勤務体系が０件になるため、削除できません。"));
        QCOMPARE(last.title, QStringLiteral("削除不可"));
    }
};

// Only a QCoreApplication exists here, so code reached from these tests must do without widgets.
QTEST_GUILESS_MAIN(TstKaisha)
#include "tst_kaisha.moc"
