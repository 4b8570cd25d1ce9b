#include "core/dbsetup.h"
#include "core/schema.h"
#include "support/testdb.h"
#include <QSqlRecord>
#include <QtTest>

class TstSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }

    // Fixed widths that readers and the positional inserts rely on.
    void columnCounts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::newRow("会社一覧") << "会社一覧" << 15;
        QTest::newRow("社員一覧") << "社員一覧" << 77;
        QTest::newRow("所属履歴") << "所属履歴" << 11;
        QTest::newRow("権限一覧") << "権限一覧" << 7;
        QTest::newRow("勤務体系一覧") << "勤務体系一覧" << 49;
        QTest::newRow("事由一覧") << "事由一覧" << 6;
        QTest::newRow("事由詳細一覧") << "事由詳細一覧" << 8;
        QTest::newRow("事業所一覧") << "事業所一覧" << 9;
        QTest::newRow("部課一覧") << "部課一覧" << 14;
    }
    void columnCounts()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        const Schema::Table *t = Schema::find(table);
        QVERIFY(t);
        QCOMPARE(t->columns.size(), count);
    }

    void spotPositions()
    {
        // Positions named by readers that take columns by number.
        QCOMPARE(Schema::find("社員一覧")->indexOf("パスワード"), 52);
        QCOMPARE(Schema::find("社員一覧")->indexOf("時間単価"), 51);
        QCOMPARE(Schema::find("社員一覧")->indexOf("テキスト出力時間区切り"), 76);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("日替時刻"), 12);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("休憩8終了時刻"), 47);
        QCOMPARE(Schema::find("勤務体系一覧")->indexOf("残業開始時間"), 48);
        QCOMPARE(Schema::find("権限一覧")->indexOf("各種マスタ更新"), 5);
    }

    // Every table exists on both kinds with exactly the declared column order.
    void createdOrder_data() { TestDb::addKinds(); }
    void createdOrder()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        for (const Schema::Table &t : Schema::tables()) {
            const QSqlRecord rec = h.db->database().record(t.name);
            QVERIFY2(rec.count() == t.columns.size(), qPrintable(t.name));
            for (int i = 0; i < rec.count(); ++i)
                QVERIFY2(rec.fieldName(i).compare(t.columns[i].name, Qt::CaseInsensitive) == 0,
                         qPrintable(t.name + u'.' + t.columns[i].name));
        }
        // Creating again is harmless (a start on an existing database).
        QVERIFY(Schema::create(*h.db));
    }

    void newEmbeddedDatabase()
    {
        const QString path = TestDb::tempDir().filePath("fresh/Korvani.mde");
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(DbSetup::ensureEmbedded(path));
        QVERIFY(QFileInfo::exists(path));
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        CResultTable t;
        QCOMPARE(db.GfnclngGetData("select 会社コード from 会社一覧", t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("　"));
        QCOMPARE(db.GfnclngGetData("select * from 社員一覧", t), 0); // no built-in user
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
