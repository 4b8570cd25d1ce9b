/*
 * Checks which employees count as members of a company on a given closing date, by running one
 * small fixture of affiliations through the membership query in the core library. The tests call
 * open(), which builds a database, fills it and hands it to the session globals that the query
 * reads; cleanup() clears those globals again after each data row. One table varies the query and
 * compares the employee numbers returned, on both the embedded and the server database. The other
 * leaves out the date or the month and expects a refusal.
 */
#include "core/cado.h"
#include "core/membership.h"
#include "core/schema.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QtTest>

using Soshiki::Membership;

namespace {

// Company 01 around the closing date 2011/03/31 (month key "2011 3"). Stored dates sort as dates;
// a closing date compared as the text "2011/ 3/31" puts every date of 2011 before it.
struct Affiliation {
    // Month keys such as leave hold six characters, with a blank before a one-digit month, so
    // "2011 3" sorts before "201110" as text. The far values 4712/12/31 and "471212" stand for no
    // end and no leave.
    const char *shain, *office, *start, *end, *valid, *leave;
};
const Affiliation kRows[] = {
    {"000001", "J1", "2005/04/01", "2011/03/30", "2011/03/30", "471212"}, // ends the day before: out
    {"000002", "J1", "2005/04/01", "2011/03/31", "2011/03/31", "471212"}, // ends on it: in
    {"000003", "J1", "2011/03/31", "4712/12/31", "4712/12/31", "471212"}, // starts on it: in
    {"000004", "J1", "2011/04/01", "4712/12/31", "4712/12/31", "471212"}, // starts the day after: out
    {"000005", "J1", "2005/04/01", "4712/12/31", "4712/12/31", "2011 3"}, // leave starts in the month
    {"000006", "J1", "2005/04/01", "4712/12/31", "4712/12/31", "2011 4"}, // leave starts the month after
    {"000007", "J1", "2010/04/01", "2011/12/31", "2011/12/31", "471212"}, // ends later in the year: in
    {"000008", "J2", "2005/04/01", "4712/12/31", "4712/12/31", "471212"}, // another office
    {"000009", "J1", "2005/04/01", "2011/03/20", "2011/03/31", "471212"}, // entered end before, effective on it
};

// Each entry of kRows gives one employee and one affiliation, both in company 01. The result is
// false as soon as an insert fails, and the affiliations are not tried once the employees have
// failed.
bool insertFixture(CADO &db)
{
    QList<Schema::Row> shain, rireki;
    for (const Affiliation &a : kRows) {
        const QString bng = QString::fromUtf8(a.shain);
        shain << Schema::Row(QStringLiteral("社員一覧"))
                     .set(QStringLiteral("会社コード"), QStringLiteral("01"))
                     .set(QStringLiteral("社員番号"), bng)
                     .set(QStringLiteral("締日"), 31);
        rireki << Schema::Row(QStringLiteral("所属履歴"))
                      .set(QStringLiteral("会社コード"), QStringLiteral("01"))
                      .set(QStringLiteral("社員番号"), bng)
                      .set(QStringLiteral("事業所コード"), QString::fromUtf8(a.office))
                      .set(QStringLiteral("部門コード"), QString())
                      .set(QStringLiteral("部課コード"), QString())
                      .set(QStringLiteral("本社支店コード"), QStringLiteral("01"))
                      .set(QStringLiteral("履歴開始日"), CADO::dateParam(QString::fromUtf8(a.start)))
                      .set(QStringLiteral("履歴終了日"), CADO::dateParam(QString::fromUtf8(a.end)))
                      .set(QStringLiteral("履歴有効日"), CADO::dateParam(QString::fromUtf8(a.valid)))
                      .set(QStringLiteral("休職開始年月度"), QString::fromUtf8(a.leave));
    }
    // Another company's affiliation under the same number and codes makes no member.
    shain << Schema::Row(QStringLiteral("社員一覧"))
                 .set(QStringLiteral("会社コード"), QStringLiteral("02"))
                 .set(QStringLiteral("社員番号"), QStringLiteral("000004"));
    // 000004 is used because in company 01 it starts a day too late. This row covers the closing
    // date, so a query that matched affiliations by number without the company code would list
    // 000004 and fail the comparison.
    rireki << Schema::Row(QStringLiteral("所属履歴"))
                  .set(QStringLiteral("会社コード"), QStringLiteral("02"))
                  .set(QStringLiteral("社員番号"), QStringLiteral("000004"))
                  .set(QStringLiteral("事業所コード"), QStringLiteral("J1"))
                  .set(QStringLiteral("履歴開始日"), QDate(2000, 1, 1))
                  .set(QStringLiteral("履歴終了日"), QDate(4712, 12, 31))
                  .set(QStringLiteral("履歴有効日"), QDate(4712, 12, 31))
                  .set(QStringLiteral("休職開始年月度"), QStringLiteral("471212"));
    return Schema::insertRows(db, shain) && Schema::insertRows(db, rireki);
}

// The fixture as the session's database, logged in to company 01. False after a skip.
bool open(TestDb::Kind kind)
{
    auto h = TestDb::create(kind);
    if (!h.db)
        return false;
    if (!insertFixture(*h.db)) {
        // QFAIL contains a plain return and cannot be used in a function returning bool. qFail
        // records the failure here, so the caller just returns.
        QTest::qFail("the fixture could not be written", __FILE__, __LINE__);
        return false;
    }
    // The database moves into the session global, which leaves h.db empty, so the fixture has to
    // be written before this.
    GobjCADO = std::move(h.db);
    GstrKaishaCd = QStringLiteral("01");
    return true;
}

} // namespace

class TstMembership : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { clearSession(); }

    void members_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<int>("end");   // Membership::End
        QTest::addColumn<int>("leave"); // Membership::Leave
        QTest::addColumn<QStringList>("expected");
        // Of the nine, 000001 and 000004 miss the date, 000005 fails the leave test and 000008 is
        // in J2. Rows without an office add 000008 to this list.
        const QStringList inJ1{"000002", "000003", "000006", "000007", "000009"};
        // members() casts this number to TestDb::Kind, so 0 and 1 must stay in step with the names
        // given below.
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            const QVariant text(QStringLiteral("2011/ 3/31"));
            const QVariant date(QDate(2011, 3, 31));
            const int eff = int(Membership::End::Effective), after = int(Membership::Leave::AfterMonth);
            QTest::addRow("%s/closing date as the text of a period", kn)
                << k << text << "" << "" << eff << after << (QStringList{"000002", "000003", "000006", "000007", "000008", "000009"});
            QTest::addRow("%s/closing date as a date", kn)
                << k << date << "" << "" << eff << after << (QStringList{"000002", "000003", "000006", "000007", "000008", "000009"});
            QTest::addRow("%s/one office", kn) << k << text << "J1" << "" << eff << after << inJ1;
            // Only 000009 drops out: its entered end 2011/03/20 lies before the closing date,
            // while its effective end 2011/03/31 falls on it.
            QTest::addRow("%s/to the entered end", kn)
                << k << text << "J1" << "" << int(Membership::End::Entered) << after
                << (QStringList{"000002", "000003", "000006", "000007"});
            // 000005 comes back, since its leave starts in "2011 3" itself. AfterMonth keeps only
            // leave starting later, such as "2011 4" of 000006.
            QTest::addRow("%s/leave from the month kept (combos)", kn)
                << k << text << "J1" << "" << eff << int(Membership::Leave::FromMonth)
                << (QStringList{"000002", "000003", "000005", "000006", "000007", "000009"});
            // The list equals the one for FromMonth because no leave in the fixture starts before
            // "2011 3".
            QTest::addRow("%s/no leave test", kn)
                << k << text << "J1" << "" << eff << int(Membership::Leave::None)
                << (QStringList{"000002", "000003", "000005", "000006", "000007", "000009"});
            QTest::addRow("%s/one employee, a member", kn) << k << text << "J1" << "000003" << eff << after << QStringList{"000003"};
            // No office is given, so the start date alone keeps 000004 out.
            QTest::addRow("%s/one employee, starting the day after", kn)
                << k << text << "" << "000004" << eff << after << QStringList{};
            // 000008 is a member on this date, but in J2; the office and the employee number must
            // both hold.
            QTest::addRow("%s/one employee of another office", kn) << k << text << "J1" << "000008" << eff << after << QStringList{};
        }
    }
    void members()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, date);
        QFETCH(QString, office);
        QFETCH(QString, shain);
        QFETCH(int, end);
        QFETCH(int, leave);
        QFETCH(QStringList, expected);
        // The skip or failure is already recorded by then.
        if (!open(TestDb::Kind(kind)))
            return;
        ScopedMessages m;
        Membership q;
        q.date = date;
        q.nengetsudo = QStringLiteral("2011 3");
        q.jigyoshoCd = office;
        q.shainBng = shain;
        q.end = Membership::End(end);
        q.leave = Membership::Leave(leave);
        // Starts as the opposite of the expected value, so the check below proves that the call
        // set it.
        bool ok = false;
        QCOMPARE(Soshiki::members(q, &ok), expected);
        QVERIFY(ok);
        QVERIFY(m.rec.shown.empty());
    }

    // Without a date, or without the month of its leave test, the question is not asked at all:
    // the condition left out would make every employee a member.
    void refusedWithoutDateOrMonth_data()
    {
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("nengetsudo");
        QTest::addRow("no date") << QVariant() << "2011 3";
        QTest::addRow("not a date") << QVariant(QStringLiteral("2011/13/01")) << "2011 3";
        QTest::addRow("no month key") << QVariant(QDate(2011, 3, 31)) << "";
    }
    void refusedWithoutDateOrMonth()
    {
        QFETCH(QVariant, date);
        QFETCH(QString, nengetsudo);
        if (!open(TestDb::Embedded))
            return;
        // The end and leave modes keep their defaults, so the row without a month key relies on
        // the default leave test needing one.
        Membership q;
        q.date = date;
        q.nengetsudo = nengetsudo;
        QString sql = QStringLiteral("select 社員番号 from 社員一覧 where 会社コード = ?");
        QVariantList params{GstrKaishaCd};
        QVERIFY(!Soshiki::memberFilter(sql, params, q, QStringLiteral("社員番号")));
        // A refusal must leave the statement as it was; a condition added halfway could leave
        // placeholders without matching parameters.
        QCOMPARE(sql, QStringLiteral("select 社員番号 from 社員一覧 where 会社コード = ?"));
        bool ok = true;
        // An empty list alone would look like a company without members on that date; ok turning
        // false is what tells a refusal apart.
        QVERIFY(Soshiki::members(q, &ok).isEmpty());
        QVERIFY(!ok);
    }
};

// Runs without a GUI application object, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TstMembership)
#include "tst_membership.moc"
