/*
 * Runs the deletion of an organisational unit against seeded tables and compares the rows left
 * behind with a full expected list. The database slots share one path: open the case's database,
 * seed two versions of office 10, call deleteUnit, endUnit or childHolder through GobjCADO, then
 * read the tables back with rows(). A slot ends quietly when the database cannot be opened, so the
 * seed must come after that check. The permission and text slots need no database and work from
 * codes and session globals alone.
 */
#include "core/session.h"
#include "orgfixture.h"
#include "organisation/unitdelete.h"
#include "storage/failing.h"
#include <QtTest>

using namespace Organisation;
using OrgFixture::rows;

namespace {

// Describes a unit by its codes, as the functions under test take it; codes below its own level
// stay empty. Every unit gets the same name although the seeded ones are called 本社 or 営業部, so the
// expected deletions cannot depend on the name. An empty end means a version that is still open.
UnitRow unit(const QString &j, const QString &b, const QString &k, const QString &start, const QString &end = {})
{
    UnitRow u;
    u.jigyoshoCd = j;
    u.bumonCd = b;
    u.bukaCd = k;
    u.name = QStringLiteral("名");
    u.start = start;
    u.end = end;
    return u;
}

// Office 10 in two versions: 1990–1999 with department X, and from 2000 with its placeholders,
// department A (from 2000) and department B (from 2005), each with a section; employee 000001 in
// 10/A/a since 2005 and earlier in 10/X/x under the old version.
void seed()
{
    // The old version ends the day before the new one starts, so no day belongs to both.
    // Department X and its section end with it, which puts them outside anything that looks at
    // 2000/01/01.
    OrgFixture::office("10", "旧本社", "ｷｭｳ", "1990/01/01", "1999/12/31");
    OrgFixture::dept("10", "X", "旧部", "1990/01/01", "1999/12/31");
    OrgFixture::section("10", "X", "x", "1990/01/01", "1999/12/31");
    OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
    // Empty codes are the placeholders: a department without a code under the office, and a
    // section without a code under a department. They are rows of their own and count in the
    // expected lists, where they appear as empty strings.
    OrgFixture::dept("10", "", "", "2000/01/01");
    OrgFixture::section("10", "", "", "2000/01/01");
    OrgFixture::dept("10", "A", "営業部", "2000/01/01");
    OrgFixture::section("10", "A", "", "2000/01/01");
    OrgFixture::section("10", "A", "a", "2000/01/01");
    // B starts five years after its office version. It therefore does not exist on 2000/01/01,
    // which is what lets it outlive the deletion of that version.
    OrgFixture::dept("10", "B", "開発部", "2005/04/01");
    OrgFixture::section("10", "B", "b", "2005/04/01");
    OrgFixture::rireki("000001", "10", "X", "x", "1995/01/01", "1999/12/31");
    // The open affiliation belongs to the new version, the closed one above to the old. With one
    // row in each period, a test can see both that the right row is blanked and that the other is
    // left alone.
    OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");
}

// Ordering by start date puts the 1995 affiliation first and the 2005 one second, even after their
// codes are blanked. A fully blanked row reads "||".
const QString kRireki = QStringLiteral("select 事業所コード, 部門コード, 部課コード from 所属履歴 order by 履歴開始日");

// Every table a deletion touches, row by row.
QStringList everything()
{
    // The lists are joined in a fixed order and each query sorts its rows, so two calls are equal
    // when the selected columns are unchanged. That makes one comparison enough to prove that
    // nothing was written.
    return rows("select 事業所コード, 事業所名称, 設置開始日, 設置終了日 from 事業所一覧 order by 事業所コード, 設置開始日")
           + rows(OrgFixture::kDepts) + rows(OrgFixture::kSections)
           + rows("select 社員番号, 事業所コード, 部門コード, 部課コード, 履歴開始日, 履歴終了日 from 所属履歴"
                  " order by 履歴開始日");
}

} // namespace

// QtTest runs init and cleanup around each data row, so every row gets its own set-up and may
// delete freely. The expected lists name whole tables, so units left over from another row would
// break them.
class TstUnitDelete : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    // An office version takes with it the departments and sections that existed on its start
    // (the placeholders as well); a department set up later (B under the new version, C under
    // the old one) lives on with its sections. Only the affiliation rows of the version's period
    // are blanked.
    void office_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QStringList>("depts");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("history");
        for (const char *kind : {"embedded", "server"}) {
            // Worked through for 2000/01/01: the placeholder, A and C (open since 1995) exist on
            // that day and go; X ended on 1999/12/31 and B starts in 2005, so both stay. The 2005
            // affiliation is blanked and the 1995 one keeps 10|X|x.
            QTest::addRow("later version/%s", kind)
                << "2000/01/01" << "" << QStringList({"旧本社"}) << QStringList({"B", "X"}) << QStringList({"b", "x"})
                << QStringList({"10|X|x", "||"});
            // On 1990/01/01 only X exists, so it goes with its section x, while C of 1995 stays.
            // The version's period closes on 1999/12/31, so the affiliation from 1995 is blanked
            // and the one from 2005 keeps its codes.
            QTest::addRow("earlier version/%s", kind)
                << "1990/01/01" << "1999/12/31" << QStringList({"本社"}) << QStringList({"", "A", "B", "C"})
                << QStringList({"", "", "a", "b", "c"}) << QStringList({"||", "10|A|a"});
        }
    }
    void office()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, offices);
        QFETCH(QStringList, depts);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, history);
        if (!m_case.open())
            return;
        seed();
        // Set up under the old version and carried on under the new one.
        OrgFixture::dept("10", "C", "総務部", "1995/04/01");
        // C spans both versions, so its fate depends on which start date is deleted: it goes with
        // the 2000 version and survives the deletion of the 1990 one.
        OrgFixture::section("10", "C", "c", "1995/04/01");
        QVERIFY(deleteUnit(*GobjCADO, Level::Jigyosho, unit("10", {}, {}, start, end)));
        // No order is needed here, since each case leaves exactly one of the two office versions.
        // The other queries sort, because their expected lists hold several codes.
        QCOMPARE(rows("select 事業所名称 from 事業所一覧"), offices);
        QCOMPARE(rows("select 部門コード from 部門一覧 order by 部門コード"), depts);
        QCOMPARE(rows("select 部課コード from 部課一覧 order by 部課コード"), sections);
        QCOMPARE(rows(kRireki), history);
    }

    // A date after the version's start ends it on that date as its editor's store with that end
    // would: its open sections end with it; an affiliation that ends after the date refuses it
    // with the editor's message and changes nothing.
    void endOnDate_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QString>("start");
        // An empty message means that the unit was ended; a text means that it was refused. The
        // two lists that follow hold the rows of the tested department only, with their dates.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("depts");
        QTest::addColumn<QStringList>("sections");
        for (const char *kind : {"embedded", "server"}) {
            // Nobody is affiliated to B, so the end is accepted, and its section b, open until
            // then, gets the same 2010/03/31.
            QTest::addRow("department without staff/%s", kind)
                << int(Level::Bumon) << "B" << "" << "2005/04/01" << ""
                << QStringList({"10|B|2005/04/01|2010/03/31"}) << QStringList({"10|B|b|2005/04/01|2010/03/31"});
            // 4712/12/31 is how an open end is stored. Seeing it still on the department and on
            // both of its sections shows that the refusal came without a partial change.
            QTest::addRow("department with staff/%s", kind)
                << int(Level::Bumon) << "A" << "" << "2000/01/01" << "設置終了日より後の履歴が存在します。"
                << QStringList({"10|A|2000/01/01|4712/12/31"}) << QStringList({"10|A||2000/01/01|4712/12/31", "10|A|a|2000/01/01|4712/12/31"});
            // The section is refused for the same affiliation. Its department and the sister
            // placeholder section are compared as well, since ending one section must not touch
            // them.
            QTest::addRow("section with staff/%s", kind)
                << int(Level::Buka) << "A" << "a" << "2000/01/01" << "設置終了日より後の履歴が存在します。"
                << QStringList({"10|A|2000/01/01|4712/12/31"}) << QStringList({"10|A||2000/01/01|4712/12/31", "10|A|a|2000/01/01|4712/12/31"});
        }
    }
    void endOnDate()
    {
        QFETCH(int, level);
        QFETCH(QString, bumon);
        QFETCH(QString, buka);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(QStringList, depts);
        QFETCH(QStringList, sections);
        if (!m_case.open())
            return;
        seed();
        // 000001's affiliation in 10/A/a closed after the date.
        OrgFixture::exec(QStringLiteral("update 所属履歴 set 履歴終了日 = ? where 履歴開始日 = ?"),
                         {CADO::dateParam(QStringLiteral("2010/12/31")), CADO::dateParam(QStringLiteral("2005/04/01"))});
        UnitRow u = unit("10", bumon, buka, start);
        // unit() leaves these two fields unset. They are filled here because ending a unit follows
        // the rules of its editor's store, which works on a complete record.
        u.honshaShitenCd = QStringLiteral("01");
        u.ryaku = u.name;
        const Failure f = endUnit(*GobjCADO, Level(level), u, QStringLiteral("2010/03/31"), QStringLiteral("2010/03/20"));
        // A refusal by rule is told apart from a database failure: dbError stays false in all the
        // cases, also in those that expect a message.
        QVERIFY(!f.dbError);
        QCOMPARE(f.message, message);
        QCOMPARE(rows("select 事業所コード, 部門コード, 設置開始日, 設置終了日 from 部門一覧 where 部門コード = ?", {bumon}), depts);
        QCOMPARE(rows("select 事業所コード, 部門コード, 部課コード, 設置開始日, 設置終了日 from 部課一覧 where 部門コード = ?"
                      " order by 部課コード", {bumon}), sections);
    }

    // Another user's editor row of a child (or of a new child being entered) refuses the
    // deletion of its office or department; a row of another office's child, or the user's own,
    // does not.
    void childHeldElsewhere_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("holderNumber");
        QTest::addColumn<bool>("held");
        for (const char *kind : {"embedded", "server"}) {
            // A key is the codes written one after another, and a new child's key stops at its
            // parent. So 10A means department A on 部門情報, but a new section of department A on
            // 部課情報; the screen and the key have to be read together.
            QTest::addRow("office, its department/%s", kind) << int(Level::Jigyosho) << "" << "部門情報" << "10A" << "000002" << true;
            QTest::addRow("office, a new department/%s", kind) << int(Level::Jigyosho) << "" << "部門情報" << "10" << "000002" << true;
            QTest::addRow("office, its section/%s", kind) << int(Level::Jigyosho) << "" << "部課情報" << "10Bb" << "000002" << true;
            // The key 1A shares only its first character with office 10, so it must not count as
            // one of that office's children.
            QTest::addRow("office, another office's department/%s", kind) << int(Level::Jigyosho) << "" << "部門情報" << "1A"
                                                                         << "000002" << false;
            QTest::addRow("office, own row/%s", kind) << int(Level::Jigyosho) << "" << "部門情報" << "10A" << "000001" << false;
            QTest::addRow("department, its section/%s", kind) << int(Level::Bumon) << "A" << "部課情報" << "10Aa" << "000002" << true;
            QTest::addRow("department, a new section/%s", kind) << int(Level::Bumon) << "A" << "部課情報" << "10A" << "000002" << true;
            QTest::addRow("department, a sister's section/%s", kind) << int(Level::Bumon) << "A" << "部課情報" << "10Bb"
                                                                    << "000002" << false;
        }
    }
    void childHeldElsewhere()
    {
        QFETCH(int, level);
        QFETCH(QString, bumon);
        QFETCH(QString, screen);
        QFETCH(QString, key);
        QFETCH(QString, holderNumber);
        QFETCH(bool, held);
        if (!m_case.open())
            return;
        seed();
        OrgFixture::exec("insert into 排他制御 values ('01', ?, ?, ?, '鈴木　花子')", {screen, key, holderNumber});
        // The start value is neither of the possible results. When nobody holds a child, the
        // comparison with an empty string therefore proves that childHolder cleared it.
        QString holder = QStringLiteral("?");
        // The return value is true whether or not a child is held: it tells that the lookup
        // worked, and the holder comes back in the last argument.
        QVERIFY(childHolder(*GobjCADO, Level(level), unit("10", bumon, {}, "2000/01/01"), holder));
        QCOMPARE(holder, held ? holderNumber + QStringLiteral("：鈴木　花子") : QString());
    }

    // A department keeps its office in the history; a section keeps office and department.
    void lowerLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QStringList>("depts");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("history");
        for (const char *kind : {"embedded", "server"}) {
            // Sections A/placeholder and A/a go with the department, leaving the office's
            // placeholder, b and x. Only the affiliation of 2005 loses codes, and it keeps the
            // office: 10||.
            QTest::addRow("department/%s", kind) << int(Level::Bumon) << "A" << "" << QStringList({"", "B", "X"})
                                                 << QStringList({"", "b", "x"}) << QStringList({"10|X|x", "10||"});
            // Two empty section codes remain: the placeholder of the office's unnamed department
            // and the one of department A. Only a is removed, and the affiliation keeps 10|A|.
            QTest::addRow("section/%s", kind) << int(Level::Buka) << "A" << "a" << QStringList({"", "A", "B", "X"})
                                              << QStringList({"", "", "b", "x"}) << QStringList({"10|X|x", "10|A|"});
        }
    }
    void lowerLevels()
    {
        QFETCH(int, level);
        QFETCH(QString, bumon);
        QFETCH(QString, buka);
        QFETCH(QStringList, depts);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, history);
        if (!m_case.open())
            return;
        seed();
        QVERIFY(deleteUnit(*GobjCADO, Level(level), unit("10", bumon, buka, "2000/01/01")));
        QCOMPARE(rows("select 部門コード from 部門一覧 order by 部門コード"), depts);
        QCOMPARE(rows("select 部課コード from 部課一覧 order by 部課コード"), sections);
        QCOMPARE(rows(kRireki), history);
    }

    // A statement failing after the first (the affiliations' update, or the sections' delete
    // that comes last) leaves every table as it was; once the database takes it, the deletion
    // goes through.
    void failureChangesNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("office, affiliations/%s", kind) << int(Level::Jigyosho) << "" << "" << "所属履歴" << "update";
            QTest::addRow("office, sections/%s", kind) << int(Level::Jigyosho) << "" << "" << "部課一覧" << "delete";
            QTest::addRow("department, sections/%s", kind) << int(Level::Bumon) << "A" << "" << "部課一覧" << "delete";
            QTest::addRow("section, affiliations/%s", kind) << int(Level::Buka) << "A" << "a" << "所属履歴" << "update";
        }
    }
    void failureChangesNothing()
    {
        QFETCH(int, level);
        QFETCH(QString, bumon);
        QFETCH(QString, buka);
        QFETCH(QString, table);
        QFETCH(QString, statement);
        if (!m_case.open())
            return;
        seed();
        // Taken after the seed and before the refusal is set up, so it is the state that a failed
        // deletion has to restore.
        const QStringList before = everything();
        QVERIFY(Failing::refuse(*GobjCADO, table, statement));
        QVERIFY(!deleteUnit(*GobjCADO, Level(level), unit("10", bumon, buka, "2000/01/01")));
        // The failure must also reach the user: returning false without a message is not enough.
        QVERIFY(!m_case.msg->rec.shown.empty());
        QCOMPARE(everything(), before);
        QVERIFY(Failing::allow(*GobjCADO, table));
        // The same call with the same arguments now succeeds, which shows that the injected
        // refusal alone stopped the first attempt. The last check guards against a deletion that
        // reports success and changes nothing.
        QVERIFY(deleteUnit(*GobjCADO, Level(level), unit("10", bumon, buka, "2000/01/01")));
        QVERIFY(everything() != before);
    }

    // Who may delete what, by update scope; the user sits in 10/A/a.
    void scope_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("j");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("k");
        QTest::addColumn<bool>("allowed");
        // Each scope widens the last: 0 allows nothing, 1 the own section, 2 the own department
        // with its sections, 3 the own office with all below it, 4 other offices too. The rows sit
        // on both sides of these borders.
        QTest::addRow("0 own section") << 0 << int(Level::Buka) << "10" << "A" << "a" << false;
        QTest::addRow("1 own section") << 1 << int(Level::Buka) << "10" << "A" << "a" << true;
        QTest::addRow("1 own department") << 1 << int(Level::Bumon) << "10" << "A" << "" << false;
        QTest::addRow("1 other section") << 1 << int(Level::Buka) << "10" << "A" << "b" << false;
        QTest::addRow("2 own department") << 2 << int(Level::Bumon) << "10" << "A" << "" << true;
        // No section z is seeded, and no database is opened here: the decision rests on comparing
        // codes, so with scope 2 a match on office and department is enough.
        QTest::addRow("2 section of own department") << 2 << int(Level::Buka) << "10" << "A" << "z" << true;
        QTest::addRow("2 own office") << 2 << int(Level::Jigyosho) << "10" << "" << "" << false;
        QTest::addRow("3 department of own office") << 3 << int(Level::Bumon) << "10" << "C" << "" << true;
        QTest::addRow("3 department of another office") << 3 << int(Level::Bumon) << "11" << "A" << "" << false;
        QTest::addRow("3 own office") << 3 << int(Level::Jigyosho) << "10" << "" << "" << true;
        QTest::addRow("4 another office") << 4 << int(Level::Jigyosho) << "11" << "" << "" << true;
    }
    void scope()
    {
        QFETCH(int, scope);
        QFETCH(int, level);
        QFETCH(QString, j);
        QFETCH(QString, b);
        QFETCH(QString, k);
        QFETCH(bool, allowed);
        // The scope and the user's place are session globals that mayDelete reads, so all four are
        // set before the call, in every row.
        GintKojinKoushin = scope;
        GstrJigyoshoCd = QStringLiteral("10");
        GstrBumonCd = QStringLiteral("A");
        GstrBukaCd = QStringLiteral("a");
        QCOMPARE(mayDelete(Level(level), unit(j, b, k, "2000/01/01")), allowed);
    }

    void texts()
    {
        // Three different codes show which of them each text uses: the question names only the
        // unit's own code, 30, while the lock key joins all three from the office down.
        UnitRow u = unit("10", "20", "30", "2000/01/01");
        u.name = QStringLiteral("営業課");
        QCOMPARE(deleteQuestion(Level::Buka, u), QStringLiteral("部課「30：営業課」を削除します。\rよろしいですか？"));
        // The key has no separators and must keep the form of the keys in the lock table, such as
        // 10Aa for a section; otherwise a deletion and an open editor would not see each other's
        // claim.
        QCOMPARE(lockKey(Level::Buka, u), QStringLiteral("102030"));
        QCOMPARE(editorScreen(Level::Bumon), QStringLiteral("部門情報"));
    }
};

// Starts a QCoreApplication without a GUI, so a test that creates a widget cannot be added to this
// program.
QTEST_GUILESS_MAIN(TstUnitDelete)
#include "tst_unitdelete.moc"
