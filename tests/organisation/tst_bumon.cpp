/*
 * Covers the department record: which input the check refuses, and how far a save spreads into
 * sections, affiliations and jobs. A test types a row with dept(), runs it through store() or
 * Bumon::check() with a state saying what was loaded, and looks at the failure returned or at the
 * tables. The data is placed around the reference date 2010/04/20 and the closing day 20, which
 * decide the rows a code change reaches and the valid date that an end is given.
 */
#include "core/session.h"
#include "orgfixture.h"
#include "organisation/bumon.h"
#include <QtTest>

using namespace Organisation;
using namespace OrgFixture;

namespace {

// A typed department of office 10; a blank end means open. It takes two or three arguments and the
// fixture's inserting dept() at least four, which keeps the overloads apart.
UnitRow dept(const QString &code, const QString &start, const QString &end = {})
{
    UnitRow u;
    u.jigyoshoCd = QStringLiteral("10");
    u.bumonCd = code;
    u.name = QStringLiteral("営業部");
    u.kana = QStringLiteral("ｴｲｷﾞｮｳ");
    u.ryaku = QStringLiteral("営業");
    u.start = start;
    u.end = end;
    return u;
}


// The save runs only once the check has passed, so a test that expects true needs data that
// satisfies the rules too.
bool store(const UnitRow &in, const EditState &st)
{
    return !Bumon::check(*GobjCADO, in, st).failed() && Bumon::save(*GobjCADO, in, st);
}



// Office 10 from 2000 with department A (open) and its sections: the placeholder and a (open),
// b (ended 2010/09/30); department A of office 11; employee 000001 in 10/A/a since 2005.
void seed()
{
    OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
    OrgFixture::dept("10", "A", "営業部", "2000/01/01");
    // The blank code makes this the placeholder section, the same shape that a new department gets
    // from its save.
    OrgFixture::section("10", "A", "", "2000/01/01");
    OrgFixture::section("10", "A", "a", "2000/01/01");
    // b has an end but is still current on 2010/04/20. It is the closed section that rule 10
    // measures against, and a row that a later department end must not move.
    OrgFixture::section("10", "A", "b", "2000/01/01", "2010/09/30");
    // Z belongs to office 11; typing it for office 10 is the duplicate of rule 8.
    OrgFixture::dept("11", "Z", "他部", "2000/01/01");
    OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01");
}

} // namespace

class TstBumon : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    // A new department writes its row and one placeholder section with its three dates; a
    // second save updates it and adds no second placeholder.
    void newDepartment_data() { TestDb::addKinds(); }
    void newDepartment()
    {
        if (!m_case.open())
            return;
        OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
        // With closing day 20, an end on 2010/06/25 falls into the period that closes on
        // 2010/07/20, and that is the valid date of department and placeholder alike. The
        // placeholder has a blank code and name, the lowest branch code 01 and the price 0.
        QVERIFY(store(dept("B", "2010/04/01", "2010/06/25"), newState()));
        QCOMPARE(rows(kDepts), QStringList({"10|B|営業部|2010/04/01|2010/06/25|2010/07/20"}));
        QCOMPARE(rows(kSections), QStringList({"10|B|||01|0|2010/04/01|2010/06/25|2010/07/20"}));
        // The mode stays 1 after the first save; the inserted mark with the original code and
        // start makes the next save an update. Its blank end reopens the department, so end and
        // valid date both become 4712/12/31.
        EditState again = newState();
        again.inserted = true;
        again.motoCd = QStringLiteral("B");
        again.motoStart = QStringLiteral("2010/04/01");
        QVERIFY(store(dept("B", "2010/04/01"), again));
        QCOMPARE(rows(kDepts), QStringList({"10|B|営業部|2010/04/01|4712/12/31|4712/12/31"}));
        QCOMPARE(rows(kSections).size(), 1);
        QVERIFY(m_case.msg->rec.shown.empty());
    }

    // The check's rules in order, with their messages, titles and fields.
    void checkRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        // Rule 9 compares the start with the seeded sections: 2000/02/01 is after their
        // 2000/01/01. Rule 10 looks at closed sections: b ends on 2010/09/30, so 2010/08/31 is
        // refused and 2010/09/30 passes although a is open. The last case repeats the start that
        // rule 9 refuses and passes because the department is new.
        const QList<std::tuple<const char *, const char *, const char *, const char *, int, const char *, const char *,
                               const char *>>
            cases = {
                {"1 code empty", "", "2000/01/01", "", 2, "部門コードが未入力です。", "部門コード未入力", "txtBumonCd"},
                {"7 start empty", "A", "", "", 2, "設置開始日が未入力です。", "設置開始日未入力", "txtStart"},
                {"8 code of another office's department", "Z", "2000/01/01", "", 2,
                 "部門コードは会社内で一意になるように入力して下さい。", "部門コード重複", "txtBumonCd"},
                {"8 unchanged code", "A", "2000/01/01", "", 2, "", "", ""},
                {"9 a section starts earlier", "A", "2000/02/01", "", 2, "設置開始日より前に開設された部課が存在します。",
                 "設置開始日不正", "txtStart"},
                {"10 a section ends later", "A", "2000/01/01", "2010/08/31", 2,
                 "設置終了日より後も開設されている部課が存在します。", "設置終了日不正", "txtStart"},
                {"10 an equal end passes", "A", "2000/01/01", "2010/09/30", 2, "", "", ""},
                {"11 an earlier start passes the affiliations", "A", "1999/12/01", "", 2, "", "", ""},
                {"12 an open affiliation passes an end", "A", "2000/01/01", "2010/09/30", 2, "", "", ""},
                {"new department skips 9 to 12", "C", "2000/02/01", "", 1, "", "", ""},
            };
        for (const auto &[name, code, start, end, mode, message, title, field] : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", name, kind) << QString::fromUtf8(code) << QString::fromUtf8(start)
                                                   << QString::fromUtf8(end) << mode << QString::fromUtf8(message)
                                                   << QString::fromUtf8(title) << QString::fromUtf8(field);
    }
    void checkRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, field);
        if (!m_case.open())
            return;
        seed();
        // The stored state is A from 2000/01/01 whatever the row types, so a typed Z is a change
        // of code and a typed A is not.
        const Failure f = Bumon::check(*GobjCADO, dept(code, start, end), mode == 1 ? newState()
                                                                                   : storedState("A", "2000/01/01"));
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        QCOMPARE(f.field, field);
    }

    // The affiliation rules: a row starting before the typed start, a closed row ending after
    // the typed end.
    void affiliationRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        for (const char *kind : {"embedded", "server"}) {
            // The affiliation runs from 2005/04/01 to 2010/06/30: a start of 2006/01/01 would cut
            // off its beginning, an end of 2010/05/31 its last month.
            QTest::addRow("11/%s", kind) << "2006/01/01" << "" << "設置開始日より前の履歴が存在します。"
                                         << "設置開始日不正" << "txtStart";
            QTest::addRow("12/%s", kind) << "2005/01/01" << "2010/05/31" << "設置終了日より後の履歴が存在します。"
                                         << "設置終了日不正" << "txtEnd";
        }
    }
    void affiliationRules()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, field);
        if (!m_case.open())
            return;
        // No section rows are inserted: the ones of seed() begin on 2000/01/01 and would break
        // rule 9 before the affiliation is looked at.
        OrgFixture::dept("10", "A", "営業部", "2005/01/01");
        OrgFixture::rireki("000001", "10", "A", "a", "2005/04/01", "2010/06/30");
        const Failure f = Bumon::check(*GobjCADO, dept("A", start, end), storedState("A", "2005/01/01"));
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
        QCOMPARE(f.field, field);
    }

    // An end date closes only the open sections of the department.
    void endDate_data() { TestDb::addKinds(); }
    void endDate()
    {
        if (!m_case.open())
            return;
        seed();
        OrgFixture::section("11", "Z", "z", "2000/01/01");
        // The end passes the check because b closes earlier and the affiliation is open. The open
        // sections take 2010/12/31 and the closing day after it, 2011/01/20; b keeps 2010/09/30 in
        // both columns, and z is under another department.
        QVERIFY(store(dept("A", "2000/01/01", "2010/12/31"), storedState("A", "2000/01/01")));
        QCOMPARE(rows("select 部課コード, 設置終了日, 設置有効日 from 部課一覧 order by 事業所コード, 部課コード"),
                 QStringList({"|2010/12/31|2011/01/20", "a|2010/12/31|2011/01/20", "b|2010/09/30|2010/09/30",
                              "z|4712/12/31|4712/12/31"}));
    }

    // A changed code reaches the sections and affiliations current on the reference date and
    // the jobs of the viewed half, within the office.
    void codeChange_data() { TestDb::addKinds(); }
    void codeChange()
    {
        if (!m_case.open())
            return;
        seed();
        // Section c and the affiliation from 1999 begin before the department's 2000/01/01, yet
        // the check has to pass: both ended before 2010/04/20. For the same reason they keep the
        // code A.
        OrgFixture::section("10", "A", "c", "1990/01/01", "1999/12/31");
        OrgFixture::rireki("000001", "10", "A", "", "1999/01/01", "2005/03/31");
        OrgFixture::job("20100", "10", "A", "a", "J1");
        OrgFixture::job("20091", "10", "A", "a", "J2");
        // Same half and department code as J1 but in office 11, so a job update that left out the
        // office would show here.
        OrgFixture::job("20100", "11", "A", "", "J3");
        QVERIFY(store(dept("B", "2000/01/01"), storedState("A", "2000/01/01")));
        // b is renamed too, since its end 2010/09/30 lies after the reference date.
        QCOMPARE(rows("select 部門コード, 部課コード from 部課一覧 order by 部課コード"),
                 QStringList({"B|", "B|a", "B|b", "A|c"}));
        QCOMPARE(rows("select 部門コード from 所属履歴 order by 履歴開始日"), QStringList({"A", "B"}));
        QCOMPARE(rows("select 作業番号, 部門コード from 作業一覧 order by 作業番号"),
                 QStringList({"J1|B", "J2|A", "J3|A"}));
    }

    // A failure after the first statement leaves every table as it was.
    void failureChangesNothing_data() { TestDb::addKinds(); }
    void failureChangesNothing()
    {
        if (!m_case.open())
            return;
        seed();
        // B has no department row, so the duplicate-code rule lets it through and the clash comes
        // up in the save.
        OrgFixture::section("10", "B", "a", "2000/01/01"); // meets the renamed section a on its key
        const QStringList depts = rows(kDepts), sections = rows(kSections);
        // The typed end asks for sections to be closed on top of the rename; neither change may
        // remain after the failure.
        QVERIFY(!store(dept("B", "2000/01/01", "2010/12/31"), storedState("A", "2000/01/01")));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(rows(kDepts), depts);
        QCOMPARE(rows(kSections), sections);
    }
};

QTEST_GUILESS_MAIN(TstBumon)
#include "tst_bumon.moc"
