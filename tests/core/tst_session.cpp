/*
 * Tests the session globals that hold the current company, user and rights, and the password
 * hashing. The database tests fill a fresh database, move it into GobjCADO, set the company and
 * user codes, and only then call the loading functions, which take no arguments and leave their
 * results in globals. The rights checks and combo locking need no database, so those tests write
 * the globals directly.
 */
#include "core/password.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QtTest>

namespace {
// A company "01" with a representative "000001", a clerk "000002" with rights "R1", and
// "000003" without rights code.
void insertFixture(CADO &db, int jikanHyoji)
{
    // The inserts into 会社一覧 and 権限一覧 name no columns, so the values must follow the table order.
    // The thirteenth value here is the one that jikanHyoji fills for company 01.
    QVERIFY(db.GfncblnExecute("insert into 会社一覧 values ('　', '雛形', '', '', 3, 31, 20, 10, 22, 30, 1, 0, 2, 0, '18:00')", false));
    QVERIFY(db.GfncblnExecute("insert into 会社一覧 values ('01', '山田商事', 'ﾔﾏﾀﾞｼｮｳｼﾞ', '000001', 3, 20, 20, 10, 22, 30, 1, 0, ?, 0, '18:00')",
                              {jikanHyoji}, false));
    QVERIFY(db.GfncblnExecute("insert into 権限一覧 values ('01', 'R0', '一般', 0, 0, False, True)", false));
    // The two numbers differ on purpose of the check: rights() expects 1 in GintKojinKoushin and 2
    // in GintKojinSansho, so a swap of the two would show.
    QVERIFY(db.GfncblnExecute("insert into 権限一覧 values ('01', 'R1', '課長', 1, 2, True, True)", false));
    const char *ins = "insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 権限コード) values ('01', ?, ?, ?, ?)";
    QVERIFY(db.GfncblnExecute(ins, {"000001", "山田", "太郎", "R0"}, false));
    QVERIFY(db.GfncblnExecute(ins, {"000002", "鈴木", "花子", "R1"}, false));
    QVERIFY(db.GfncblnExecute(ins, {"000003", "佐藤", "一郎", ""}, false));
}
} // namespace

class TstSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // The tests write globals, so the session is cleared after every function and data row.
    void cleanup() { clearSession(); }

    void company_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("hyoji");
        QTest::addColumn<QString>("format");
        // Six rows, three settings on each kind of database. Setting 0 gives one decimal place,
        // while 1 and 2 both give two.
        for (int k : {0, 1})
            for (auto [h, f] : {std::pair{0, "#,##0.0"}, {1, "#,##0.00"}, {2, "#,##0.00"}})
                QTest::addRow("%s/時間表示 %d", k ? "server" : "embedded", h) << k << h << QString(f);
    }
    void company()
    {
        QFETCH(int, kind);
        QFETCH(int, hyoji);
        QFETCH(QString, format);
        auto h = TestDb::create(TestDb::Kind(kind));
        if (!h.db)
            return;
        insertFixture(*h.db, hyoji);
        // The fixture goes in first, because h gives its connection away here.
        GobjCADO = std::move(h.db);
        GstrKaishaCd = "01";
        QVERIFY(GsubGetKaisha());
        // "0" is a lower code than the full-width space, so 01 comes before the template company.
        QCOMPARE(GstrKaishaList, QStringList({"01：山田商事", "　：雛形"})); // byte order of the codes
        QCOMPARE(GstrKaishaName, QStringLiteral("山田商事"));
        QCOMPARE(GstrDaihyosha, QStringLiteral("000001"));
        QCOMPARE(GintKaishaShimebi, 20);
        QCOMPARE(GintJikanHyoji, hyoji);
        QCOMPARE(GstrTimeFormat, format);

        GstrKaishaCd = "99"; // a company without a row changes nothing
        QVERIFY(!GsubGetKaisha());
        QCOMPARE(GstrKaishaName, QStringLiteral("山田商事"));
    }

    void rights_data() { TestDb::addKinds(); }
    void rights()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        insertFixture(*h.db, 2);
        GobjCADO = std::move(h.db);
        GstrKaishaCd = "01";
        GstrShainBng = "000002";
        GsubGetKengen();
        QCOMPARE(GintKojinKoushin, 1);
        QCOMPARE(GintKojinSansho, 2);
        QVERIFY(GblnMasterKoushin);
        // The values 1, 2 and true from user 000002 are still in the globals, so this call must
        // overwrite them and not merely leave them alone.
        GstrShainBng = "000003"; // no rights code: the smallest rights
        GsubGetKengen();
        QCOMPARE(GintKojinKoushin, 0);
        QCOMPARE(GintKojinSansho, 0);
        QVERIFY(!GblnMasterKoushin);
    }

    void koushinKengen_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<bool>("allowed");
        // The unit codes match nothing here, so only the equal employee number can allow it.
        QTest::newRow("own data, scope 0") << 0 << "X" << "X" << "X" << "000010" << true;
        QTest::newRow("other, scope 0") << 0 << "J1" << "B1" << "K1" << "000011" << false;
        QTest::newRow("empty number, scope 0") << 0 << "J1" << "B1" << "K1" << "" << false;
        QTest::newRow("same section, scope 1") << 1 << "J1" << "B1" << "K1" << "000011" << true;
        QTest::newRow("other section, scope 1") << 1 << "J1" << "B1" << "K2" << "000011" << false;
        QTest::newRow("same dept, scope 2") << 2 << "J1" << "B1" << "K2" << "000011" << true;
        // Section K1 equals the user's own, yet the differing department refuses it.
        QTest::newRow("other dept, scope 2") << 2 << "J1" << "B2" << "K1" << "000011" << false;
        QTest::newRow("same office, scope 3") << 3 << "J1" << "B9" << "K9" << "000011" << true;
        // Department and section both match the user's, but under scope 3 the office decides.
        QTest::newRow("other office, scope 3") << 3 << "J2" << "B1" << "K1" << "000011" << false;
        QTest::newRow("all, scope 4") << 4 << "J9" << "B9" << "K9" << "000011" << true;
        QTest::newRow("out of range acts as 4") << 7 << "J9" << "B9" << "K9" << "000011" << true;
    }
    void koushinKengen()
    {
        QFETCH(int, scope);
        QFETCH(QString, office);
        QFETCH(QString, dept);
        QFETCH(QString, section);
        QFETCH(QString, shain);
        QFETCH(bool, allowed);
        // The acting user is 000010 in office J1, department B1, section K1; the data rows are
        // measured against these.
        GstrShainBng = "000010";
        GstrJigyoshoCd = "J1";
        GstrBumonCd = "B1";
        GstrBukaCd = "K1";
        GintKojinKoushin = scope;
        QCOMPARE(GfncblnKoushinKengen(office, dept, section, shain), allowed);
    }

    void lockCombos_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("locked");
        // Each step up in scope frees one more combo, starting from the name, until scope 4 locks
        // none.
        QTest::newRow("0") << 0 << "cmbJigyosho cmbBumon cmbBuka cmbName";
        QTest::newRow("1") << 1 << "cmbJigyosho cmbBumon cmbBuka";
        QTest::newRow("2") << 2 << "cmbJigyosho cmbBumon";
        QTest::newRow("3") << 3 << "cmbJigyosho";
        QTest::newRow("4") << 4 << "";
    }
    void lockCombos()
    {
        QFETCH(int, scope);
        QFETCH(QString, locked);
        // Plain objects with the right names are enough, since the result is read back through the
        // "locked" property.
        QObject screen;
        for (const char *n : {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"}) {
            auto *c = new QObject(&screen);
            c->setObjectName(n);
        }
        GintKojinSansho = scope;
        GsubLockComboSansho(&screen);
        QStringList got;
        // Children come in creation order, which gives the joined names a fixed order. A combo
        // without the property reads as false and counts as unlocked.
        for (QObject *c : screen.children())
            if (c->property("locked").toBool())
                got << c->objectName();
        QCOMPARE(got.join(' '), locked);
    }

    void passwordHash()
    {
        const QString h = hashPassword("秘密pass1");
        QVERIFY(!h.contains("秘密pass1"));
        QVERIFY(h.startsWith("$argon2id$"));
        // Two hashes of one password differ, so a match can only be found through checkPassword,
        // not by comparing strings.
        QVERIFY(checkPassword(h, "秘密pass1"));
        QVERIFY(!checkPassword(h, "秘密pass2"));
        QVERIFY(hashPassword("x") != hashPassword("x")); // salted
        QVERIFY(!checkPassword("", "")); // an empty entry never logs in
        QVERIFY(!checkPassword("", "x"));
    }
};

QTEST_GUILESS_MAIN(TstSession)
#include "tst_session.moc"
