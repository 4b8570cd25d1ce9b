/*
 * Tests the storage and input rules of era names, coded master lists and postal lookup without
 * opening a window. A test that needs a database first calls open, which points the global
 * connection GobjCADO at a test database. It then changes rows through Gengou, GenericMaster or
 * Postal and reads them back with exec, count, eras or the class's own load. Rules that depend on
 * input alone are tested by calling check or mapUrl directly. Each test that ends in a pair of
 * name and name_data runs once per data row, and cleanup drops the session state between runs.
 */
#include "core/resulttable.h"
#include "core/session.h"
#include "employees/generic_master.h"
#include "employees/gengou.h"
#include "employees/postal.h"
#include "postal_fixture.h"
#include "rules/db/kinmu_loaders.h"
#include "storage/failing.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>

namespace {

// QVERIFY returns from this helper alone when it fails, so the test is marked failed but its next
// statement still runs.
void exec(const QString &sql, const QVariantList &params = {}) { QVERIFY(GobjCADO->GfncblnExecute(sql, params, false)); }

// Reads the first cell of the first row, so the statement passed in has to be a single select
// count(*).
int count(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    GobjCADO->GfnclngGetData(sql, params, t);
    return t.integer(0, 0);
}

// Writes the stored eras as code:start-end, joined by blanks in the order load gives them. An open
// era has nothing after its dash, as in "S:1926/12/25-", so one string comparison covers codes,
// dates, order and number of rows.
QString eras()
{
    QStringList out;
    for (const Gengou::Rec &r : Gengou::load(*GobjCADO))
        out << r.code + u':' + r.start + u'-' + r.end;
    return out.join(u' ');
}

} // namespace

// Era names, the process, customer and holiday-pattern lists, and the postal-code search.
class TstGeneralMasters : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;
    // Holds the test database from open until cleanup; GobjCADO is opened from it, so it has to
    // outlive that connection.
    TestDb::Handle m_h;

    // fixture: the database of the test run's fixture of that name (filled by fill).
    bool open(int kind, const QString &fixture = {}, const std::function<bool(CADO &)> &fill = {})
    {
        // Without a fixture name the test gets a database of its own from create; the name and the
        // fill function matter only to createFrom.
        m_h = fixture.isEmpty() ? TestDb::create(TestDb::Kind(kind)) : TestDb::createFrom(TestDb::Kind(kind), fixture, fill);
        if (!m_h.db)
            return false;
        // The code under test reaches the database through this global, so nothing may run SQL
        // before open has set it.
        GobjCADO = TestDb::openAgain(m_h);
        GstrKaishaCd = QStringLiteral("01");
        // Records the messages that the tested code shows, which lets masterSaved read the title
        // of the last one.
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

    // Stores three eras without gaps: each starts the day after the one before ends. The end
    // 4712/12/31 stands for an open era and comes back from Gengou::load as an empty text. In the
    // loaded list M, T and S are at positions 0, 1 and 2, the numbers the tests pass on.
    void threeEras()
    {
        exec("insert into 元号一覧 values ('M', '明治', ?, ?)", {CADO::dateParam("1868/09/08"), CADO::dateParam("1912/07/29")});
        exec("insert into 元号一覧 values ('T', '大正', ?, ?)", {CADO::dateParam("1912/07/30"), CADO::dateParam("1926/12/24")});
        exec("insert into 元号一覧 values ('S', '昭和', ?, ?)", {CADO::dateParam("1926/12/25"), CADO::dateParam("4712/12/31")});
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // Runs after every data row, also after a failed one. The connection is dropped before the
        // handle it was opened from, and the session globals are cleared last so that the next run
        // starts without a company code.
        m_msgs.reset();
        GobjCADO.reset();
        m_h = {};
        clearSession();
    }

    // The eras must still join up after a deletion. Removing T lets M run on to T's end,
    // 1926/12/24; removing the latest, S, makes T open-ended; removing the earliest, M, changes no
    // other row.
    void eraDelete_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/middle", kn) << k << 1 << "M:1868/09/08-1926/12/24 S:1926/12/25-";
            QTest::addRow("%s/latest", kn) << k << 2 << "M:1868/09/08-1912/07/29 T:1912/07/30-";
            QTest::addRow("%s/earliest", kn) << k << 0 << "T:1912/07/30-1926/12/24 S:1926/12/25-";
        }
    }
    void eraDelete()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        threeEras();
        QFETCH(int, row);
        // The row is a position in the list passed along with it, so the list has to be freshly
        // loaded from the same table.
        QVERIFY(Gengou::remove(*GobjCADO, Gengou::load(*GobjCADO), row));
        QTEST(eras(), "left");
    }

    // The position p says which record of the list in eraCheck is being replaced: 0 to 2 are
    // existing eras, and 3, the size of the list, is a new one after the latest. An empty message
    // means that the input is accepted.
    void eraCheck_data()
    {
        QTest::addColumn<int>("p");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // A start equal to the previous era's start is already refused; it has to be a later day.
        QTest::addRow("new on the latest start") << 3 << "1926/12/25" << "" << "元号開始日は直前の元号開始日より後の日付を入力して下さい。";
        QTest::addRow("new after the latest") << 3 << "1989/01/08" << "" << "";
        QTest::addRow("latest ending before its start") << 2 << "1926/12/25" << "1920/01/01"
                                                        << "元号終了日は元号開始日以降の日付を入力して下さい。";
        // An era that has a successor needs an end; the empty end of the new era above is accepted
        // because nothing follows it.
        QTest::addRow("middle without end") << 1 << "1912/07/30" << "" << "元号終了日が未入力です。";
        QTest::addRow("first, end before start") << 0 << "1868/09/08" << "1860/01/01"
                                                 << "元号終了日は元号開始日以降の日付を入力して下さい。";
        // The end 1930/01/01 lies beyond the next era's start, 1926/12/25, and is still accepted.
        // The next era has no end to collide with, and saving moves its start to the day after.
        QTest::addRow("middle with an open next") << 1 << "1912/07/30" << "1930/01/01" << "";
        // Compared as dates: "1926/12/5" is before "1926/12/25" though it sorts after it as text.
        QTest::addRow("new before the latest start, unpadded") << 3 << "1926/12/5" << ""
                                                               << "元号開始日は直前の元号開始日より後の日付を入力して下さい。";
        // The text has the form of a date, but February has no 30th day, so the check must go by
        // the calendar and not just by the pattern.
        QTest::addRow("start that is no date") << 3 << "2030/2/30" << "" << "元号開始日が不正です。";
        QTest::addRow("end that is no date") << 2 << "1926/12/25" << "1990/13/01" << "元号終了日が不正です。";
    }
    void eraCheck()
    {
        QFETCH(int, p);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QList<Gengou::Rec> list{{"M", "明治", "1868/09/08", "1912/07/29"},
                                      {"T", "大正", "1912/07/30", "1926/12/24"},
                                      {"S", "昭和", "1926/12/25", ""}};
        // The new values are checked against the neighbours at position p; the list itself is a
        // constant here, as nothing is stored.
        const Gengou::Failure f = Gengou::check(list, p, {"H", "平成", start, end});
        QTEST(f.message, "message");
        QCOMPARE(Gengou::check(list, 3, {"H", "", "1989/01/08", ""}).message, QStringLiteral("元号が未入力です。"));
        // The limit counts bytes, two for each of these characters: six characters make 12 bytes,
        // which is over 10.
        QCOMPARE(Gengou::check(list, 3, {"H", "平成平成平成", "1989/01/08", ""}).message, QStringLiteral("元号が10バイトを超えています。"));
    }

    // Gives one run for each kind of database, and the test asks currentKind which one it is in.
    void eraSaveMovesNeighbours_data() { TestDb::addKinds(); }
    void eraSaveMovesNeighbours()
    {
        if (!open(TestDb::currentKind()))
            return;
        threeEras();
        QList<Gengou::Rec> list = Gengou::load(*GobjCADO);
        // The last argument is the code the row has in the table before the change. Both
        // neighbours follow the new dates: M now ends on 1912/07/31, the day before the new start,
        // and S begins on 1926/12/21, the day after the new end.
        QVERIFY(Gengou::save(*GobjCADO, list, 1, {"T", "大正", "1912/08/01", "1926/12/20"}, "T"));
        QCOMPARE(eras(), QStringLiteral("M:1868/09/08-1912/07/31 T:1912/08/01-1926/12/20 S:1926/12/21-"));
        // A new era after the latest closes it the day before.
        list = Gengou::load(*GobjCADO);
        // An empty old code means a new record. Position 3 is the size of the list, one past the
        // latest era.
        QVERIFY(Gengou::save(*GobjCADO, list, 3, {"H", "平成", "1989/01/08", ""}, {}));
        // Skips the first two eras, which this save does not touch, and compares from the third
        // on.
        QCOMPARE(eras().section(u' ', 2), QStringLiteral("S:1926/12/21-1989/01/07 H:1989/01/08-"));
        // The date dialog's reading: newest first, 元号 and both dates by position.
        ResultTable t;
        QVERIFY(GobjCADO->GfnclngGetData("select * from 元号一覧 order by 元号開始日 desc", t) == 4);
        // The arguments are column, then row: column 1 is the era's name and row 0 the newest era.
        QCOMPARE(t.text(1, 0), QStringLiteral("平成"));
        // A duplicate code leaves every row as it was.
        list = Gengou::load(*GobjCADO);
        const QString before = eras();
        // Code M is taken. A successful save at position 4 would also have closed H on 2019/04/30,
        // so an H that is still open shows that the neighbour's change was undone together with
        // the refused insert.
        QVERIFY(!Gengou::save(*GobjCADO, list, 4, {"M", "令和", "2019/05/01", ""}, {}));
        QCOMPARE(eras(), before);
    }

    // The name may have 40 bytes, so 40 and 41 test both sides of the limit. The word in front of
    // the message comes from the kind of master, which is why the customer case repeats the longer
    // length.
    void masterNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addRow("process 40") << "工程" << 40 << "";
        QTest::addRow("process 41") << "工程" << 41 << "工程名称が40バイトを超えています。";
        QTest::addRow("customer 41") << "顧客" << 41 << "顧客名称が40バイトを超えています。";
    }
    void masterNames()
    {
        QFETCH(QString, word);
        QFETCH(int, bytes);
        // Builds a name of exactly the wanted byte length from two-byte characters, with one
        // single-byte letter for an odd rest: 41 gives 20 characters and an "a".
        const QString name = QString(bytes / 2, QChar(0x5DE5)) + QString(bytes % 2, u'a');
        const GenericMaster::Failure f = GenericMaster::check({word}, "P1", name);
        QTEST(f.message, "message");
        // With both fields empty the message is about the code, so the code is checked before the
        // name.
        QCOMPARE(GenericMaster::check({word}, "", "").message, word + QStringLiteral("コードが未入力です。"));
        QCOMPARE(GenericMaster::check({word}, "P1", "").title, word + QStringLiteral("名称未入力"));
    }

    // A code takes what its field takes typed: letters and digits, ten of them at most.
    void masterCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::addRow("letters and digits") << "P1x9" << true;
        QTest::addRow("ten") << "1234567890" << true;
        // Blanks count as an invalid code, not as a missing one; the expected message is the one
        // for wrong characters.
        QTest::addRow("blanks") << "   " << false;
        QTest::addRow("a quote") << "P'1" << false;
        QTest::addRow("300 characters") << QString(300, u'1') << false;
        // Full-width letters and digits are refused although they are letters and digits in
        // Unicode, so a test by QChar's own classes would let too much through.
        QTest::addRow("full-width") << "Ｐ１" << false;
    }
    void masterCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        for (const QString &word : {QStringLiteral("工程"), QStringLiteral("顧客")})
            QCOMPARE(GenericMaster::check({word}, code, "名").message, valid ? QString() : word + QStringLiteral("コードが不正です。"));
    }

    void masterSaved_data() { TestDb::addKinds(); }
    void masterSaved()
    {
        if (!open(TestDb::currentKind()))
            return;
        const GenericMaster::Kind k{"工程"};
        // Twenty two-byte characters fill the 40 bytes the check allows; reading the name back
        // shows that the column stores it uncut.
        const QString forty(20, QChar(0x5DE5));
        QVERIFY(GenericMaster::save(*GobjCADO, k, "01", "K1", forty, {}));
        // Codes are unique within a company, so K1 may exist again under 02 and must not appear in
        // the list of 01.
        QVERIFY(GenericMaster::save(*GobjCADO, k, "02", "K1", "他社", {}));
        QCOMPARE(GenericMaster::load(*GobjCADO, k, "01").size(), 1);
        QCOMPARE(GenericMaster::load(*GobjCADO, k, "01").first().second, forty);
        // The empty old code asks for an insert, and K1 already exists in company 01. The save
        // returns false and tells the user by a message.
        QVERIFY(!GenericMaster::save(*GobjCADO, k, "01", "K1", "重複", {}));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("データ重複"));
    }

    void customerRename_data() { TestDb::addKinds(); }
    void customerRename()
    {
        if (!open(TestDb::currentKind()))
            return;
        const GenericMaster::Kind k{"顧客"};
        QVERIFY(GenericMaster::save(*GobjCADO, k, "01", "C1", "山田商事", {}));
        // Both companies get the same job number and customer code, so an update that forgot the
        // company would be caught by the second count.
        exec("insert into 作業一覧 (会社コード, 年度期, 事業所コード, 部門コード, 部課コード, 作業番号, 顧客コード) values "
             "('01', '20100', 'J1', 'B1', 'K1', 'W1', 'C1'), ('02', '20100', 'J1', 'B1', 'K1', 'W1', 'C1')");
        // The old code C1 tells save which row to rename; the jobs of the same company that refer
        // to it are changed along with it.
        QVERIFY(GenericMaster::save(*GobjCADO, k, "01", "C2", "山田商事", "C1"));
        QCOMPARE(count("select count(*) from 作業一覧 where 会社コード = '01' and 顧客コード = 'C2'"), 1);
        QCOMPARE(count("select count(*) from 作業一覧 where 会社コード = '02' and 顧客コード = 'C1'"), 1);
        QCOMPARE(count("select count(*) from 顧客一覧 where 顧客コード = 'C2'"), 1);
        // Used by the company's job: refused; another company's job does not count.
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "C2", 1), QStringLiteral("選択された顧客コードは使用されているため削除できません。"));
        // Company 02 now has a customer C1, which its remaining job uses, while C9 is used by
        // nobody and may be deleted.
        QVERIFY(GenericMaster::save(*GobjCADO, k, "02", "C1", "他社の顧客", {}));
        exec("delete from 作業一覧 where 会社コード = '01'");
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "02", "C9", 1), QString());
        // Now a job of company 02 does use C9, yet the question asked for company 01 still gets an
        // empty text, meaning no objection.
        exec("update 作業一覧 set 顧客コード = 'C9' where 会社コード = '02'");
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "C9", 1), QString());
    }

    // A changed process code reaches the company's work-sheet rows of the day, week and month
    // tables, and no other company's; a failure at the last of them leaves every row as it was.
    void processRename_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fails");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("moved/%s", kn) << k << false;
            QTest::addRow("failing/%s", kn) << k << true;
        }
    }
    void processRename()
    {
        QFETCH(int, kind);
        QFETCH(bool, fails);
        if (!open(kind))
            return;
        // The check refuses K2 in the month table, so the rename fails there. It has to be set up
        // before the inserts, because the recreated table starts without rows.
        if (fails)
            QVERIFY(Failing::recreateWith(*GobjCADO, "作業表月度別", "check (工程コード <> 'K2')"));
        const GenericMaster::Kind k{"工程"};
        for (const char *company : {"01", "02"}) {
            QVERIFY(GenericMaster::save(*GobjCADO, k, company, "K1", "設計", {}));
            // The same row goes in for both companies. The three tables differ in their key
            // columns, but each holds the process code that the rename has to reach.
            exec("insert into 作業表日別 (会社コード, 社員番号, 年度期, 年月度, 週, 日IDX, 作業IDX, 作業番号, "
                 "工程コード, 実績時間)"
                 " values (?, '000001', '20100', '2010 4', 1, 0, 0, 'W1', 'K1', 60)",
                 {company});
            exec("insert into 作業表週別 (会社コード, 社員番号, 年度期, 年月度, 週, 作業IDX, 作業番号, 工程コード, "
                 "実績時間合計)"
                 " values (?, '000001', '20100', '2010 4', 1, 0, 'W1', 'K1', 60)",
                 {company});
            exec("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 作業番号, 工程コード, "
                 "実績時間合計)"
                 " values (?, '000001', '20100', '2010 4', 0, 'W1', 'K1', 60)",
                 {company});
        }
        // Gives the process code of the company's first row in the process list and in the three
        // work-sheet tables, in that order. The table name is put into the text because SQL cannot
        // bind it as a parameter.
        const auto codes = [](const char *company) {
            QStringList out;
            for (const char *t : {"工程一覧", "作業表日別", "作業表週別", "作業表月度別"}) {
                ResultTable r;
                GobjCADO->GfnclngGetData(QStringLiteral("select 工程コード from %1 where 会社コード = ?").arg(t),
                                         {QString::fromUtf8(company)}, r);
                out << r.text(0, 0);
            }
            return out.join(u',');
        };
        // Changes code and name at once. If the month table refuses K2, the save reports false and
        // all four places must still say K1.
        QCOMPARE(GenericMaster::save(*GobjCADO, k, "01", "K2", "設計変更", "K1"), !fails);
        QCOMPARE(codes("01"), fails ? QStringLiteral("K1,K1,K1,K1") : QStringLiteral("K2,K2,K2,K2"));
        QCOMPARE(codes("02"), QStringLiteral("K1,K1,K1,K1"));
        // The old name is counted as well, since a half-undone save could restore the code and
        // still leave the new name.
        QCOMPARE(count("select count(*) from 工程一覧 where 会社コード = '01' and 工程名称 = '設計'"), fails ? 1 : 0);
    }

    // The process list's in-use test: the company's stored work-sheet month rows, not another
    // company's.
    void processInUse_data() { TestDb::addKinds(); }
    void processInUse()
    {
        if (!open(TestDb::currentKind()))
            return;
        const GenericMaster::Kind k{"工程"};
        // The row carries zero hours: a process counts as used as soon as a row names it, whatever
        // time is booked.
        exec("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 作業番号, 工程コード, "
             "実績時間合計)"
             " values ('02', '000001', '20100', '2010 4', 0, 'W1', 'K1', 0)");
        // The last argument is the number of rows in the list. For processes a 1 raises no
        // objection, unlike for holiday patterns.
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "K1", 1), QString());
        exec("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 作業番号, 工程コード, "
             "実績時間合計)"
             " values ('01', '000001', '20100', '2010 4', 0, 'W1', 'K1', 0)");
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "K1", 1),
                 QStringLiteral("選択された工程コードは使用されているため削除できません。"));
    }

    void holidayPatternDelete_data() { TestDb::addKinds(); }
    void holidayPatternDelete()
    {
        if (!open(TestDb::currentKind()))
            return;
        const GenericMaster::Kind k{"休日パターン"};
        // P1 is used by an employee and P2 is not, but P2 owns a company holiday that has to go
        // with it.
        exec("insert into 休日パターン一覧 (会社コード, 休日パターンコード, 休日パターン名称) values ('01', 'P1', '一'), ('01', 'P2', '二')");
        exec("insert into 会社規定休日一覧 values ('01', 'P2', '2010', ' 5', ' 6', '（木）', '創立記念日', 1)");
        exec("insert into 社員一覧 (会社コード, 社員番号, 休日パターンコード) values ('01', '000001', 'P1')");
        // With one pattern left the refusal to empty the list comes first, although P1 is also in
        // use; with two left the use by the employee is reported.
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "P1", 1), QStringLiteral("休日パターンコードが０件になるため、削除できません。"));
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "P1", 2), QStringLiteral("選択された休日パターンコードは使用されているため削除できません。"));
        QCOMPARE(GenericMaster::refusal(*GobjCADO, k, "01", "P2", 2), QString());
        // Removes the pattern and the company holidays stored under it, so both tables are counted
        // afterwards.
        QVERIFY(GenericMaster::remove(*GobjCADO, k, "01", "P2"));
        QCOMPARE(count("select count(*) from 会社規定休日一覧"), 0);
        QCOMPARE(count("select count(*) from 休日パターン一覧"), 1);
        QCOMPARE(k.editorScreen(), QStringLiteral("休日一覧"));
    }

    // The code has the form of the input mask: three digits, a hyphen and four digits, with blanks
    // for what was not typed. The hits follow from the 300 rows postalSearch stores, 100 for each
    // of three prefectures.
    void postalSearch_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ken");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("hits");
        QTest::addRow("first three digits") << "123-    " << "" << "" << 100;
        // Each of the three groups has one code ending in 0042, hence three hits.
        QTest::addRow("last four digits") << "   -0042" << "" << "" << 3;
        QTest::addRow("complete code") << "123-0042" << "" << "" << 1;
        QTest::addRow("everything") << "   -    " << "" << "" << 300;
        QTest::addRow("prefecture") << "   -    " << "東京都" << "" << 100;
        // The text spans the end of 東京都 and the start of 港区, so it can match only if the address
        // columns are searched as one joined text.
        QTest::addRow("place across columns") << "   -    " << "" << "都港区" << 100;
        // 中央区谷町 matches from 中 to 町. Only the even rows of the Osaka group have that town, which
        // makes 50 of 100.
        QTest::addRow("place with a star") << "   -    " << "" << "中*町" << 50;
        QTest::addRow("prefecture and place") << "   -    " << "大阪府" << "港区" << 0;
        // Only "*" is a wildcard of the place: "_" and "%" typed match only themselves.
        QTest::addRow("an underscore is itself") << "   -    " << "" << "芝_04" << 0;
        QTest::addRow("a percent is itself") << "   -    " << "" << "芝%42" << 0;
        // The numbers run from 0000 to 0099, so 芝0042 is the only address with 42 after 芝.
        QTest::addRow("a star is a wildcard") << "   -    " << "" << "芝*42" << 1;
    }
    void postalSearch()
    {
        if (!open(0))
            return;
        // 123-xxxx Tokyo 港区, 456-xxxx Osaka 中央区 (中…町 for the even ones), 789-xxxx Kyoto.
        QList<Schema::Row> rows;
        for (int i = 0; i < 100; ++i) {
            // Pads the counter to four digits, so 42 becomes 0042 and the stored code 1230042,
            // without a hyphen.
            const QString n = QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
            rows << Schema::Row("郵便番号")("郵便番号", QString("123" + n))("都道府県名", "東京都")("市区町村名", "港区")("町域名", QString("芝" + n));
            rows << Schema::Row("郵便番号")("郵便番号", QString("456" + n))("都道府県名", "大阪府")("市区町村名", "中央区")(
                        "町域名", i % 2 ? QStringLiteral("本通") : QStringLiteral("谷町"));
            rows << Schema::Row("郵便番号")("郵便番号", QString("789" + n))("都道府県名", "京都府")("市区町村名", "左京区")("町域名", "北白川");
        }
        QVERIFY(Schema::insertRows(*GobjCADO, rows));
        QFETCH(QString, code);
        QFETCH(QString, ken);
        QFETCH(QString, place);
        const QList<Postal::Hit> hits = Postal::search(*GobjCADO, code, ken, place);
        QTEST(int(hits.size()), "hits");
        // The stored 1230042 comes back with its hyphen, and the address is prefecture, city and
        // town put together.
        if (code == "123-0042") {
            QCOMPARE(hits.first().code, QStringLiteral("123-0042"));
            QCOMPARE(hits.first().address, QStringLiteral("東京都港区芝0042"));
        }
        // The hits are expected in ascending order of code. One case finds nothing, and first and
        // last may not be called on an empty list.
        if (!hits.isEmpty())
            QVERIFY(hits.first().code <= hits.last().code);
    }

    void postalHistory_data() { TestDb::addKinds(); }
    void postalHistory()
    {
        if (!open(TestDb::currentKind()))
            return;
        QStringList h = Postal::loadHistory(*GobjCADO);
        QVERIFY(h.isEmpty());
        // Six entries go into a history that keeps five, so the oldest, 一, drops out.
        for (const char *t : {"一", "二", "三", "四", "五", "六"})
            QVERIFY(Postal::record(h, QString::fromUtf8(t)));
        QVERIFY(!Postal::record(h, "六")); // the newest again adds nothing
        QVERIFY(!Postal::record(h, ""));
        QVERIFY(Postal::record(h, "三")); // an older one goes on top a second time
        // Before the last call the list was 六,五,四,三,二. Putting 三 on top pushes 二 out, and the
        // older 三 stays because only the newest entry is compared.
        QCOMPARE(h.join(u','), QStringLiteral("三,六,五,四,三"));
        // One entry still gives five stored rows; the missing ones are filled up with empty texts.
        QVERIFY(Postal::saveHistory(*GobjCADO, {"港区"}));
        QCOMPARE(count("select count(*) from 検索文字列 where 種別 = '郵便番号住所'"), 5);
        QVERIFY(Postal::saveHistory(*GobjCADO, h));
        QCOMPARE(Postal::loadHistory(*GobjCADO).join(u','), QStringLiteral("三,六,五,四,三"));
        // The history is replaced whole or not at all: a failing fifth row keeps the five before.
        QVERIFY(Failing::recreateWith(*GobjCADO, "検索文字列", "check (順番 < 5)"));
        // Four rows by hand, as the check refuses position 5 and saveHistory could not store its
        // usual five.
        exec("insert into 検索文字列 values ('郵便番号住所', 1, '港区'), ('郵便番号住所', 2, ''), ('郵便番号住所', 3, "
             "''),"
             " ('郵便番号住所', 4, '')");
        QVERIFY(!Postal::saveHistory(*GobjCADO, h));
        // Four entries join with three commas. The old rows are still there, so deleting them and
        // writing the new ones happen in one transaction.
        QCOMPARE(Postal::loadHistory(*GobjCADO).join(u','), QStringLiteral("港区,,,"));
    }

    void mapUrl()
    {
        // The code is appended to the address without its hyphen.
        QCOMPARE(Postal::mapUrl("http://map.example/index.cgi?REF=k&POSTAL=", "123-4567"),
                 QStringLiteral("http://map.example/index.cgi?REF=k&POSTAL=1234567"));
        // An "&" would start another parameter in the address, so a code with anything but digits
        // around the hyphen gives an empty result, as does an empty base address.
        QCOMPARE(Postal::mapUrl("http://map.example/index.cgi?REF=k&POSTAL=", "123-45&7"), QString());
        QCOMPARE(Postal::mapUrl("", "123-4567"), QString());
    }

    void postalBench_data() { TestDb::addKinds(); }
    void postalBench()
    {
        // Uses the named fixture with its large postal table instead of a new empty database.
        if (!open(TestDb::currentKind(), QStringLiteral("postal"), PostalFixture::nationalSize))
            return;
        QElapsedTimer timer;
        timer.start();
        const QList<Postal::Hit> hits = Postal::search(*GobjCADO, "   -    ", "", "");
        const qint64 ms = timer.elapsed();
        QCOMPARE(hits.size(), 120000);
        QCOMPARE(hits.first().code, QStringLiteral("916-0006"));
        // The time is only reported. The test fails on a wrong number of hits or a wrong first
        // code, not on a slow machine.
        qInfo("postal search over 120000 rows, every field empty: %lld ms", ms);
    }
};

// Runs on a QCoreApplication, so no widget may be created in this test program.
QTEST_GUILESS_MAIN(TstGeneralMasters)
#include "tst_general_masters.moc"
