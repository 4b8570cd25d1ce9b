/*
 * Exercises the rules, the save and the price visibility of section records. A database test opens
 * its own database through m_case, inserts rows with the OrgFixture helpers, passes a typed row
 * and an editor state to store() or Buka::check(), and looks at the failure returned or at the
 * tables. The state carries the code, start and branch the section had when loaded, and a typed
 * value that differs from them is a change to be carried into other tables. prices() needs no
 * database and works on the session globals alone.
 */
#include "core/session.h"
#include "orgfixture.h"
#include "organisation/buka.h"
#include <QtTest>

using namespace Organisation;
using namespace OrgFixture;

namespace {

// Typed values for a section in 10/A, with the end left blank for an open one. It takes at most
// three arguments and the fixture's inserting section() at least four, so the two overloads do not
// clash.
UnitRow section(const QString &code, const QString &branch = QStringLiteral("01"), const QString &start = "2000/01/01")
{
    UnitRow u;
    u.jigyoshoCd = QStringLiteral("10");
    u.bumonCd = QStringLiteral("A");
    u.bukaCd = code;
    u.name = QStringLiteral("営業一課");
    u.ryaku = QStringLiteral("一課");
    u.honshaShitenCd = branch;
    u.tel = QStringLiteral("03-1234-5678");
    u.tanka = 4000;
    u.start = start;
    return u;
}

Buka::SectionState stored(const QString &code, const QString &branch = QStringLiteral("01"))
{
    Buka::SectionState s;
    // storedState() returns the base type, so it is assigned through a base reference to fill the
    // inherited part; the original branch is added after it.
    static_cast<EditState &>(s) = storedState(code, QStringLiteral("2000/01/01"));
    s.motoHonshaShitenCd = branch;
    return s;
}

// Check and save as one result: a refused check leaves the save uncalled, and false alone does not
// tell which of the two failed.
bool store(const UnitRow &in, const Buka::SectionState &st)
{
    return !Buka::check(*GobjCADO, in, st).failed() && Buka::save(*GobjCADO, in, st);
}

// Sections a (10/A) and z (11/Z); employees 000001 in 10/A/a under branch 01 since 2005 and
// before that in 10/A/a from 2000 to 2005/03/31; 000002 in 10/A/b under branch 01.
void seed()
{
    OrgFixture::section("10", "A", "a", "2000/01/01");
    OrgFixture::section("10", "A", "b", "2000/01/01");
    OrgFixture::section("11", "Z", "z", "2000/01/01");
    OrgFixture::rireki("000001", "10", "A", "a", "2000/01/01", "2005/03/31");
    OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");
    OrgFixture::rireki("000002", "10", "A", "b", "2005/04/01");
}

// Ordering by start within an employee puts the affiliation closed in 2005 ahead of the current
// one, so expected lists can be read by position.
const QString kRireki = QStringLiteral("select 社員番号, 部課コード, 本社支店コード from 所属履歴 order by 社員番号, 履歴開始日");

} // namespace

class TstBuka : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    // Qt Test calls init() and cleanup() around each data row, so rows share neither recorded
    // messages nor a database.
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    void checkRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        const QList<std::tuple<const char *, const char *, const char *, const char *, const char *, const char *,
                               const char *, const char *>>
            cases = {
                {"7 no branch", "a", "", "2000/01/01", "", "本社・支店が未入力です。", "本社・支店未入力", "cmbHonshaSiten"},
                {"8 start empty", "a", "01", "", "", "設置開始日が未入力です。", "設置開始日未入力", "txtStart"},
                {"9 code of another department's section", "z", "01", "2000/01/01", "",
                 "部課コードは会社内で一意になるように入力して下さい。", "部課コード重複", "txtBukaCd"},
                {"10 an affiliation starts earlier", "a", "01", "2006/01/01", "", "設置開始日より前の履歴が存在します。",
                 "設置開始日不正", "txtStart"},
                {"11 a closed affiliation ends later", "a", "01", "2000/01/01", "2010/09/30",
                 "設置終了日より後の履歴が存在します。", "設置終了日不正", "txtEnd"},
                // The open-ended affiliation does not hold the section open.
                {"11 ends on the typed end", "a", "01", "2000/01/01", "2010/12/31", "", "", ""},
                {"passes", "a", "01", "2000/01/01", "", "", "", ""},
            };
        // Seven cases on two kinds give 14 rows. The kind has no column of its own and stands only
        // in the row's tag.
        for (const auto &[name, code, branch, start, end, message, title, f] : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", name, kind)
                    << QString::fromUtf8(code) << QString::fromUtf8(branch) << QString::fromUtf8(start)
                    << QString::fromUtf8(end) << QString::fromUtf8(message) << QString::fromUtf8(title)
                    << QString::fromUtf8(f);
    }
    void checkRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, branch);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, field);
        if (!m_case.open())
            return;
        OrgFixture::section("11", "Z", "z", "2000/01/01");
        // Both affiliations are current on 2010/04/20. A start of 2006/01/01 comes after their
        // starts and is refused; an end of 2010/09/30 comes before 2010/12/31 and is refused,
        // while 2010/12/31 itself passes. Section a has no row here: the check knows it from the
        // typed values and the stored state.
        OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");
        OrgFixture::rireki("000001", "10", "A", "a", "2001/01/01", "2010/12/31");
        UnitRow in = section(code, branch, start);
        in.end = end;
        const Failure f = Buka::check(*GobjCADO, in, stored("a"));
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        QCOMPARE(f.field, field);
    }

    // A new section stores its row with the typed values; a second save updates it.
    void newSection_data() { TestDb::addKinds(); }
    void newSection()
    {
        if (!m_case.open())
            return;
        Buka::SectionState st;
        static_cast<EditState &>(st) = newState();
        QVERIFY(store(section("c"), st));
        // The state after a first save: still mode 1, but marked inserted, with the saved code,
        // start and branch as originals. A single row priced 0 instead of 4000 shows that the
        // second save updated it.
        st.inserted = true;
        st.motoCd = QStringLiteral("c");
        st.motoStart = QStringLiteral("2000/01/01");
        st.motoHonshaShitenCd = QStringLiteral("01");
        UnitRow again = section("c");
        again.tanka = 0;
        QVERIFY(store(again, st));
        QCOMPARE(rows(kSections), QStringList({"10|A|c|営業一課|01|0|2000/01/01|4712/12/31|4712/12/31"}));
    }

    // A code change and a branch change reach only the section's affiliation rows current on
    // the reference date (and, for the code, the jobs of the viewed half).
    void codeAndBranch_data() { TestDb::addKinds(); }
    void codeAndBranch()
    {
        if (!m_case.open())
            return;
        seed();
        OrgFixture::job("20100", "10", "A", "a", "J1");
        OrgFixture::job("20091", "10", "A", "a", "J2");
        // The affiliation from 2005/04/01 covers 2010/04/20 and becomes a2 under 02; the one ended
        // on 2005/03/31 stays a under 01. Of the jobs, the one in 20100 belongs to the half of
        // "2010 4" and follows, the one in 20091 does not.
        QVERIFY(store(section("a2", "02"), stored("a")));
        QCOMPARE(rows(kRireki), QStringList({"000001|a|01", "000001|a2|02", "000002|b|01"}));
        QCOMPARE(rows("select 作業番号, 部課コード from 作業一覧 order by 作業番号"), QStringList({"J1|a2", "J2|a"}));
        QCOMPARE(rows("select 部課コード, 本社支店コード from 部課一覧 where 部門コード = 'A' order by 部課コード"),
                 QStringList({"a2|02", "b|01"}));
    }

    // A failure after the first statement leaves every table as it was.
    void failureChangesNothing_data() { TestDb::addKinds(); }
    void failureChangesNothing()
    {
        if (!m_case.open())
            return;
        seed();
        // The job of the old code meets a job already under the new code on its key, after the
        // section and its history have been renamed.
        OrgFixture::job("20100", "10", "A", "a", "J1");
        OrgFixture::job("20100", "10", "A", "a2", "J1");
        const QStringList sections = rows(kSections), history = rows(kRireki);
        QVERIFY(!store(section("a2", "02"), stored("a")));
        // store() is false for a refused check as well, so the title is what ties the failure to
        // the duplicate key.
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(rows(kSections), sections);
        QCOMPARE(rows(kRireki), history);
    }

    // Who sees the unit prices of a section, by view scope; the user sits in 10/A/a.
    void prices_data()
    {
        // Each scope widens the match: 1 needs office, department and section to agree, 2 office
        // and department, 3 the office, 4 nothing; 0 refuses even the user's own section. The rows
        // in office 11 with equal lower codes catch a comparison that leaves out the office.
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("j");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("k");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("0 own section") << 0 << "10" << "A" << "a" << false;
        QTest::addRow("1 own section") << 1 << "10" << "A" << "a" << true;
        QTest::addRow("1 other section") << 1 << "10" << "A" << "b" << false;
        QTest::addRow("1 same codes in another office") << 1 << "11" << "A" << "a" << false;
        QTest::addRow("2 section of own department") << 2 << "10" << "A" << "b" << true;
        QTest::addRow("2 other department") << 2 << "10" << "B" << "b" << false;
        QTest::addRow("2 same department code in another office") << 2 << "11" << "A" << "b" << false;
        QTest::addRow("3 other department") << 3 << "10" << "B" << "b" << true;
        QTest::addRow("3 other office") << 3 << "11" << "Z" << "z" << false;
        QTest::addRow("4 other office") << 4 << "11" << "Z" << "z" << true;
    }
    void prices()
    {
        QFETCH(int, scope);
        QFETCH(QString, j);
        QFETCH(QString, b);
        QFETCH(QString, k);
        QFETCH(bool, allowed);
        GintKojinSansho = scope;
        GstrJigyoshoCd = QStringLiteral("10");
        GstrBumonCd = QStringLiteral("A");
        GstrBukaCd = QStringLiteral("a");
        // section() fills in 10/A, so the data row's office and department have to be set after
        // it.
        UnitRow s = section(k);
        s.jigyoshoCd = j;
        s.bumonCd = b;
        QCOMPARE(Buka::mayViewPrices(s), allowed);
    }
};

// The guiless main sets up a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstBuka)
#include "tst_buka.moc"
