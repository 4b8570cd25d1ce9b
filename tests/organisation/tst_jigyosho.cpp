/*
 * Runs the office check and save against a test database, with no editor screen involved. A test
 * opens its database through m_case, puts rows in with the OrgFixture helpers, builds an input
 * with office() and hands it to check() or store() together with an EditState saying whether the
 * office is new or which stored version is edited. Results are read back from the tables with
 * rows(), where a record is one string with its columns joined by "|". A test whose database does
 * not open returns at once and checks nothing.
 */
#include "core/session.h"
#include "core/soshiki.h"
#include "orgfixture.h"
#include "organisation/jigyosho.h"
#include <QtTest>

using namespace Organisation;
using namespace OrgFixture;

namespace {

// Unqualified calls with two or three arguments land here and give an input for the check. The
// calls written OrgFixture::office take at least four arguments and put a row straight into the
// table, so keep that qualifier. Without an end the office is open, which the save stores as
// 4712/12/31.
Jigyosho::Input office(const QString &code, const QString &start, const QString &end = {})
{
    return {code, QStringLiteral("大阪支社"), QStringLiteral("ｵｵｻｶ"), QStringLiteral("大阪"), QString(), start, end};
}


// Check, then save, as the editor does.
bool store(const Jigyosho::Input &in, const EditState &st)
{
    // The save runs only after a check without failure, so false alone does not tell which of the
    // two refused.
    return !Jigyosho::check(*GobjCADO, in, st).failed() && Jigyosho::save(*GobjCADO, in, st);
}

// Sorted by code and start, so that several versions of one office come in a fixed order and whole
// lists can be compared.
const QString kOffices = QStringLiteral("select 事業所コード, 設置開始日, 設置終了日, 設置有効日 from 事業所一覧 order by 事業所コード, 設置開始日");


} // namespace

// QtTest calls init and cleanup around each data row, so m_case is set up afresh for each of them.
class TstJigyosho : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    // A new office stores three rows with equal dates: the office, a placeholder department and
    // a placeholder section under the lowest branch code with price 0. A second save without
    // "next" updates the office instead of inserting again.
    void newOffice_data() { TestDb::addKinds(); }
    void newOffice()
    {
        if (!m_case.open())
            return;
        QVERIFY(store(office("30", "2010/04/01"), newState()));
        // The input had no end, so both the end and the valid date hold the open date.
        QCOMPARE(rows(kOffices), QStringList({"30|2010/04/01|4712/12/31|4712/12/31"}));
        // The placeholder has an empty department code and an empty name, hence the three bars in
        // a row.
        QCOMPARE(rows(kDepts), QStringList({"30|||2010/04/01|4712/12/31|4712/12/31"}));
        QCOMPARE(rows(kSections), QStringList({"30||||01|0|2010/04/01|4712/12/31|4712/12/31"}));

        // What sets this state apart from the first save is the inserted flag and the key of the
        // version just stored, code 30 from 2010/04/01.
        EditState again = newState();
        again.inserted = true;
        again.motoCd = QStringLiteral("30");
        again.motoStart = QStringLiteral("2010/04/01");
        Jigyosho::Input renamed = office("30", "2010/04/01");
        renamed.name = QStringLiteral("大阪本社");
        QVERIFY(store(renamed, again));
        // The query has no condition, so a single row shows both that the name was changed and
        // that no second office was inserted.
        QCOMPARE(rows("select 事業所名称 from 事業所一覧"), QStringList({"大阪本社"}));
        QCOMPARE(rows(kDepts).size(), 1);
        QVERIFY(m_case.msg->rec.shown.empty());
    }

    // The valid date is the closing date of the pay period holding the end.
    void validDate_data()
    {
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("stored");
        // With closing day 20, June 10 falls in the period closing on June 20, while June 25 is
        // past it and belongs to the one closing on July 20. Closing day 31 does not exist in June
        // and becomes June 30. An empty end stays open in both columns.
        const QList<std::tuple<const char *, int, const char *, const char *>> cases = {
            {"closing day 20, end on the 10th", 20, "2010/06/10", "2010/06/10|2010/06/20"},
            {"closing day 20, end on the 25th", 20, "2010/06/25", "2010/06/25|2010/07/20"},
            {"month end", 31, "2010/06/10", "2010/06/10|2010/06/30"},
            {"open end", 20, "", "4712/12/31|4712/12/31"},
        };
        // Both rows of a case carry the same data; only the suffix of the row name tells the
        // database kinds apart.
        for (const auto &[name, shimebi, end, stored] : cases) {
            QTest::addRow("%s/embedded", name) << shimebi << QString::fromUtf8(end) << QString::fromUtf8(stored);
            QTest::addRow("%s/server", name) << shimebi << QString::fromUtf8(end) << QString::fromUtf8(stored);
        }
    }
    void validDate()
    {
        QFETCH(int, shimebi);
        QFETCH(QString, end);
        QFETCH(QString, stored);
        if (!m_case.open())
            return;
        // The valid date depends on this global, so it has to be set before the save.
        GintKaishaShimebi = shimebi;
        QVERIFY(store(office("30", "2010/04/01", end), newState()));
        QCOMPARE(rows("select 設置終了日, 設置有効日 from 事業所一覧"), QStringList({stored}));
        // The placeholder section takes over the office's end and valid date unchanged.
        QCOMPARE(rows("select 設置終了日, 設置有効日 from 部課一覧"), QStringList({stored}));
    }

    // An end date closes the office's open departments and sections at that date; a department
    // ending later than the office refuses the save; an open affiliation neither refuses nor closes.
    void endDate_data() { TestDb::addKinds(); }
    void endDate()
    {
        if (!m_case.open())
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "", "", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "2000/01/01");
        // The one department with an end of its own. It lies between the two office ends tried
        // below, so the first is refused and the second accepted.
        OrgFixture::dept("10", "B", "総務部", "2000/01/01", "2010/09/30");
        OrgFixture::section("10", "A", "a", "2000/01/01");
        OrgFixture::dept("11", "A", "他", "2000/01/01");
        OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");

        // June 30 comes before the end of department B, September 30. The open department A is no
        // obstacle, as the accepted save below shows.
        Jigyosho::Input late = office("10", "2000/01/01", "2010/06/30");
        const Failure f = Jigyosho::check(*GobjCADO, late, storedState("10", "2000/01/01"));
        QCOMPARE(f.message, QStringLiteral("設置終了日より後も開設されている部門が存在します。"));
        QCOMPARE(f.title, QStringLiteral("設置終了日不正"));
        QCOMPARE(f.field, QStringLiteral("txtEnd"));

        QVERIFY(store(office("10", "2000/01/01", "2010/12/31"), storedState("10", "2000/01/01")));
        // December 31 lies in the pay period closing on January 20, hence the valid date
        // 2011/01/20 of the departments closed here. B ended earlier and keeps both its dates, and
        // A of office 11 belongs to another office.
        QCOMPARE(rows(kDepts), QStringList({"10|||2000/01/01|2010/12/31|2011/01/20",
                                            "10|A|営業部|2000/01/01|2010/12/31|2011/01/20",
                                            "10|B|総務部|2000/01/01|2010/09/30|2010/09/30",
                                            "11|A|他|2000/01/01|4712/12/31|4712/12/31"}));
        QCOMPARE(rows("select 設置終了日 from 部課一覧"), QStringList({"2010/12/31"}));
        QCOMPARE(rows("select 履歴終了日 from 所属履歴"), QStringList({"4712/12/31"}));
    }

    // The check's rules in order, with their messages, titles and fields.
    void checkRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        // 21 full-width characters at two bytes each make 42 bytes, just over the limit of 40.
        const QString longName = QString(21, QChar(u'あ'));
        const QList<std::tuple<const char *, QString, QString, const char *, int, const char *, const char *, const char *>> cases = {
            {"1 code empty", "", "大阪", "2000/01/01", 2, "事業所コードが未入力です。", "事業所コード未入力", "txtJigyoshoCd"},
            {"2 code of blanks", "   ", "大阪", "2000/01/01", 1, "事業所コードが不正です。", "事業所コード不正", "txtJigyoshoCd"},
            {"2 code with a quote", "1'0", "大阪", "2000/01/01", 1, "事業所コードが不正です。", "事業所コード不正", "txtJigyoshoCd"},
            {"2 code of eleven", "12345678901", "大阪", "2000/01/01", 1, "事業所コードが不正です。", "事業所コード不正",
             "txtJigyoshoCd"},
            {"2 full-width code", "１０", "大阪", "2000/01/01", 1, "事業所コードが不正です。", "事業所コード不正", "txtJigyoshoCd"},
            {"2 code of ten", "A123456789", "大阪", "2000/01/01", 1, "", "", ""},
            {"3 name over 40 bytes", "10", longName, "2000/01/01", 2, "事業所名称が40バイトを超えています。", "事業所名称不正",
             "txtJigyoshoName"},
            {"7 start empty", "10", "大阪", "", 2, "設置開始日が未入力です。", "データ未入力", "txtStart"},
            {"8 code of a current office", "20", "大阪", "2000/01/01", 2, "同一事業所コードが既に存在します。",
             "事業所コード重複", "txtJigyoshoCd"},
            {"8 code of an ended office only", "21", "大阪", "2000/01/01", 1, "", "", ""},
            {"9a a department starts earlier", "10", "大阪", "2001/01/01", 2, "設置開始日より前に開設された部門が存在します。",
             "設置開始日不正", "txtStart"},
            {"10a an affiliation starts earlier", "10", "大阪", "2000/03/01", 2, "設置開始日より前の履歴が存在します。",
             "設置開始日不正", "txtStart"},
            {"new office skips 9 and 10", "31", "大阪", "2001/01/01", 1, "", "", ""},
        };
        // Here name is the label of the row and n the office name that goes into the column called
        // name.
        for (const auto &[name, code, n, start, mode, message, title, field] : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", name, kind) << code << n << QString::fromUtf8(start) << mode
                                                   << QString::fromUtf8(message) << QString::fromUtf8(title)
                                                   << QString::fromUtf8(field);
    }
    void checkRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, field);
        if (!m_case.open())
            return;
        // The dates keep rules 9 and 10 apart. A start of 2000/03/01 is before the department's
        // 2000/06/01 but after the affiliation's 2000/02/01, so only rule 10 applies. A start of
        // 2001/01/01 is after both, and the department is reported because its rule comes first.
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "", "", "2000/06/01");
        OrgFixture::office("20", "東京", "ﾄｳｷｮｳ", "2000/01/01");
        OrgFixture::office("21", "名古屋", "ﾅｺﾞﾔ", "2000/01/01", "2009/12/31");
        OrgFixture::rireki("000001", "10", "", "", "2000/02/01");
        Jigyosho::Input in = office(code, start);
        in.name = name;
        // Mode 1 checks a new office; the other rows edit the stored office 10, so a different
        // code in them is a code change.
        EditState st = mode == 1 ? newState() : storedState("10", "2000/01/01");
        const Failure f = Jigyosho::check(*GobjCADO, in, st);
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        QCOMPARE(f.field, field);
    }

    // A changed code reaches the departments, sections and affiliations current on the reference
    // date and the jobs of the viewed half; other versions, rows and halves keep the old code.
    void codeChange_data() { TestDb::addKinds(); }
    void codeChange()
    {
        if (!m_case.open())
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "", "", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "2000/01/01");
        // This version ended in 1999 and must keep code 10, as must the affiliation that ended on
        // 2005/03/31.
        OrgFixture::dept("10", "B", "旧部", "1990/01/01", "1999/12/31");
        OrgFixture::section("10", "A", "a", "2000/01/01");
        OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");
        OrgFixture::rireki("000001", "10", "A", "", "2000/01/01", "2005/03/31");
        OrgFixture::job("20100", "10", "A", "a", "J1");
        OrgFixture::job("20091", "10", "A", "a", "J2");
        GstrJigyoshoCd = QStringLiteral("10");
        // The input carries the new code and the state the old one; the save needs both to find
        // the rows to rename.
        QVERIFY(store(office("15", "2000/01/01"), storedState("10", "2000/01/01")));
        QCOMPARE(rows("select 事業所コード, 部門コード from 部門一覧 order by 部門コード"),
                 QStringList({"15|", "15|A", "10|B"}));
        QCOMPARE(rows("select 事業所コード from 部課一覧"), QStringList({"15"}));
        // Sorted by start, the ended affiliation comes first with 10 and the current one second
        // with 15.
        QCOMPARE(rows("select 事業所コード from 所属履歴 order by 履歴開始日"), QStringList({"10", "15"}));
        QCOMPARE(rows("select 年度期, 事業所コード from 作業一覧 order by 年度期"), QStringList({"20091|10", "20100|15"}));
    }

    // A statement failing after the first leaves every table as it was, and a retry works.
    void failureChangesNothing_data() { TestDb::addKinds(); }
    void failureChangesNothing()
    {
        if (!m_case.open())
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        OrgFixture::dept("10", "", "", "2000/01/01");
        OrgFixture::dept("10", "A", "営業部", "2000/01/01");
        OrgFixture::dept("15", "A", "残り", "2000/01/01"); // meets the renamed department on its key
        // Taken before the failing save, so that the comparison covers whole tables and not just
        // the renamed rows.
        const QStringList offices = rows(kOffices), depts = rows(kDepts);
        // Code 15 has a department but no office, so the check's duplicate rule does not apply and
        // the save itself meets the existing key. The title recorded next differs from the one
        // that rule gives.
        QVERIFY(!store(office("15", "2000/01/01", "2010/12/31"), storedState("10", "2000/01/01")));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(rows(kOffices), offices);
        QCOMPARE(rows(kDepts), depts);

        // A new office whose placeholder department meets a stray row stores nothing either.
        OrgFixture::dept("30", "", "", "2010/04/01");
        QVERIFY(!store(office("30", "2010/04/01"), newState()));
        QCOMPARE(rows(kOffices), offices);
        // Removing the stray row frees the key, and the same input then goes through, leaving
        // offices 10 and 30.
        OrgFixture::exec(QStringLiteral("delete from 部門一覧 where 事業所コード = '30'"));
        QVERIFY(store(office("30", "2010/04/01"), newState()));
        QCOMPARE(rows(kOffices).size(), 2);
    }
};

// Runs on a QCoreApplication, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TstJigyosho)
#include "tst_jigyosho.moc"
