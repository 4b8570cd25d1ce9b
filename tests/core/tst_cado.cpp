#include "core/cado.h"
#include "core/schema.h"
#include "support/testdb.h"
#include <QtTest>

class TstCado : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }

    void kindOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("upper") << "/x/Korvani.MDE" << true;
        QTest::newRow("lower") << "/x/korvani.mde" << true;
        QTest::newRow("mixed") << "/x/k.MdE" << true;
        QTest::newRow("udl") << "/x/Korvani.UDL" << false;
        QTest::newRow("mdb") << "/x/Korvani.mdb" << false;
        QTest::newRow("no extension") << "/x/Korvani" << false;
    }
    void kindOfPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, embedded);
        QCOMPARE(CADO::isEmbeddedPath(path), embedded);
    }

    void rewrite_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("booleans");
        QTest::addColumn<QString>("out");
        QTest::newRow("true word") << "update t set a = True, b = False" << true << "update t set a = -1, b = 0";
        QTest::newRow("inside a word") << "update t set IsTrueX = 1" << true << "update t set Is-1X = 1";
        QTest::newRow("quoted untouched") << "update t set s = 'True False'" << true << "update t set s = 'True False'";
        QTest::newRow("doubled quote") << "update t set s = 'it''s True'" << true << "update t set s = 'it''s True'";
        QTest::newRow("lower case kept") << "update t set a = true" << true << "update t set a = true";
        QTest::newRow("query not rewritten") << "select True from t" << false << "select True from t";
        QTest::newRow("hash date") << "select * from t where d <= #2010/ 4/ 5#" << false
                                   << "select * from t where d <= '2010-04-05'";
        QTest::newRow("quoted date") << "select * from t where d = '2010/4/20'" << false
                                     << "select * from t where d = '2010-04-20'";
        QTest::newRow("open end") << "where d = #4712/12/31#" << false << "where d = '4712-12-31'";
        QTest::newRow("not a date") << "where s = '2010/13/40'" << false << "where s = '2010/13/40'";
    }
    void rewrite()
    {
        QFETCH(QString, in);
        QFETCH(bool, booleans);
        QFETCH(QString, out);
        QCOMPARE(CADO::rewriteStatement(in, booleans), out);
    }

    void quote()
    {
        QCOMPARE(GfncstrQuote(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
        QCOMPARE(GfncstrQuote(QString()), QStringLiteral("''"));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing embedded file") << "missing.mde" << QByteArray();
        QTest::newRow("not a database") << "garbage.mde" << QByteArray("this is not a database file at all....");
        QTest::newRow("data link without database") << "empty.udl" << QByteArray("[oledb]\nhost=127.0.0.1\n");
        QTest::newRow("unreachable server") << "far.udl" << QByteArray("host=127.0.0.1\nport=1\ndbname=x\nuser=x\n");
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        const QString path = TestDb::tempDir().filePath(file);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ScopedMessages m;
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        QVERIFY(!db.GfncblnConnection());
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(!m.rec.lastText().isEmpty());
    }

    void closeNeverOpened()
    {
        ScopedMessages m;
        CADO db;
        db.GfncblnConnection(false);
        QVERIFY(!db.GfncblnConnection());
        QVERIFY(m.rec.shown.empty());
    }

    void resultShapes_data() { TestDb::addKinds(); }
    void resultShapes()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table nums (n integer, s text, d date)", false));
        CResultTable t;
        QCOMPARE(db.GfnclngGetData("select * from nums", t), 0);
        QCOMPARE(t.fieldUBound(), 0);
        QCOMPARE(t.rowUBound(), -1);

        QVERIFY(db.GfncblnBeginTrans());
        for (int i = 0; i < 1234; ++i)
            QVERIFY(db.GfncblnExecute("insert into nums values (?, ?, ?)",
                                      {i, i % 7 ? QVariant(QStringLiteral("x")) : QVariant(), QDate(2010, 4, 1).addDays(i)},
                                      false));
        QVERIFY(db.GfncblnCommitTrans());
        struct Case
        {
            int limit;
            int expected;
        } cases[] = {{500, 500}, {501, 501}, {1234, 1234}};
        for (const Case &c : cases) {
            QCOMPARE(db.GfnclngGetData(QStringLiteral("select n, s, d from nums where n < %1 order by n").arg(c.limit), t),
                     c.expected);
            QCOMPARE(t.rowUBound(), c.expected - 1);
            QCOMPARE(t.fieldUBound(), 2);
            QCOMPARE(t(0, c.expected - 1).toInt(), c.expected - 1);
        }
        QVERIFY(t(1, 0).isNull());             // a null stays null, not empty text
        QCOMPARE(t(1, 1).toString(), QStringLiteral("x"));
        QCOMPARE(t(2, 3).typeId(), QMetaType::QDate); // dates come back as dates
        QCOMPARE(t(2, 3).toDate(), QDate(2010, 4, 4));
    }

    void failedQuery_data() { TestDb::addKinds(); }
    void failedQuery()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        ScopedMessages m;
        CResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select * from no_such_table", t), -1);
        QCOMPARE(t.rowUBound(), -1);
        QCOMPARE(t.fieldUBound(), 0);
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
    }

    void booleansAndText_data() { TestDb::addKinds(); }
    void booleansAndText()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table flags (id integer, b integer, s text)", false));
        QVERIFY(db.GfncblnExecute("insert into flags values (1, True, 'True')", false));
        QVERIFY(db.GfncblnExecute("insert into flags values (2, False, ?)", {QStringLiteral("False")}, false));
        QVERIFY(db.GfncblnExecute("insert into flags values (3, ?, ?)", {true, QString()}, false));
        CResultTable t;
        QCOMPARE(db.GfnclngGetData("select b, s from flags order by id", t), 3);
        QCOMPARE(t(0, 0).toInt(), -1);
        QCOMPARE(t(1, 0).toString(), QStringLiteral("True"));
        QCOMPARE(t(0, 1).toInt(), 0);
        QCOMPARE(t(1, 1).toString(), QStringLiteral("False"));
        QCOMPARE(t(0, 2).toInt(), -1);
        QVERIFY(!t(1, 2).isNull()); // the empty code is a value, not null
        QCOMPARE(t(1, 2).toString(), QString());
    }

    void keyViolation_data() { TestDb::addKinds(); }
    void keyViolation()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
        ScopedMessages m;
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", false));
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("既に同じデータが存在しているため、更新できません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", true));
        QCOMPARE(m.rec.shown.size(), size_t(1)); // silent with the no-message flag

        // Other failures name their real cause.
        QVERIFY(!db.GfncblnExecute("insert into missing values ('1')", false));
        QCOMPARE(m.rec.shown.size(), size_t(2));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(m.rec.lastText().contains(QStringLiteral("missing")));
    }

    void failureInsideTransaction_data() { TestDb::addKinds(); }
    void failureInsideTransaction()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        QVERIFY(db.GfncblnBeginTrans());
        QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", true)); // expected in normal use
        QVERIFY(db.GfncblnExecute("insert into k values ('2')", false)); // the transaction goes on
        QVERIFY(db.GfncblnCommitTrans());
        CResultTable t;
        QCOMPARE(db.GfnclngGetData("select a from k order by a", t), 2);

        QVERIFY(db.GfncblnBeginTrans());
        QVERIFY(db.GfncblnExecute("insert into k values ('3')", false));
        db.GsubRollbackTrans();
        QCOMPARE(db.GfnclngGetData("select a from k", t), 2);
    }

    void dateOrdering_data() { TestDb::addKinds(); }
    void dateOrdering()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        const QString q = db.isEmbedded() ? QStringLiteral("#") : QStringLiteral("'");
        const Schema::Table table{QStringLiteral("d"), Schema::columns("id I, d D, k T"), {}};
        for (const QString &stmt : Schema::ddl(table, !db.isEmbedded()))
            QVERIFY(db.GfncblnExecute(stmt, false));
        QVERIFY(db.GfncblnExecute("insert into d values (1, " + q + "2010/04/20" + q + ", '2010 4')", false));
        QVERIFY(db.GfncblnExecute("insert into d values (2, " + q + "2010/ 4/ 5" + q + ", '201010')", false));
        QVERIFY(db.GfncblnExecute("insert into d values (3, ?, '2009 12')", {QStringLiteral("2010/ 3/31")}, false));
        QVERIFY(db.GfncblnExecute("insert into d values (4, ?, '2010 9')", {QDate(2010, 4, 6)}, false));
        CResultTable t;
        QCOMPARE(db.GfnclngGetData("select id from d order by d", t), 4);
        QCOMPARE(t(0, 0).toInt(), 3);
        QCOMPARE(t(0, 1).toInt(), 2);
        QCOMPARE(t(0, 2).toInt(), 4);
        QCOMPARE(t(0, 3).toInt(), 1);
        QCOMPARE(db.GfnclngGetData("select id from d where d <= " + q + "2010/ 4/ 6" + q + " order by d", t), 3);
        // Month keys sort by byte order: the blank before a one-digit month sorts before digits.
        QCOMPARE(db.GfnclngGetData("select k from d order by k", t), 4);
        QCOMPARE(t(0, 0).toString(), QStringLiteral("2009 12"));
        QCOMPARE(t(0, 1).toString(), QStringLiteral("2010 4"));
        QCOMPARE(t(0, 2).toString(), QStringLiteral("2010 9"));
        QCOMPARE(t(0, 3).toString(), QStringLiteral("201010"));
    }
};

QTEST_GUILESS_MAIN(TstCado)
#include "tst_cado.moc"
