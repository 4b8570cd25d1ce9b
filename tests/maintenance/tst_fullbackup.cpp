#include "core/dbsetup.h"
#include "core/schema.h"
#include "maintenance/fullbackup.h"
#include "support/testdb.h"
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

QStringList rowsOf(CADO &db, const QString &sql)
{
    ResultTable t;
    const int n = db.GfnclngGetData(sql, {}, t);
    QStringList out;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int f = 0; f < t.fieldCount(); ++f)
            cells << t.text(f, r);
        out << cells.join(u'|');
    }
    return out;
}

bool fill(CADO &db)
{
    QList<QVariantList> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("東京都"),
                        QStringLiteral("千代田区"), QStringLiteral("町%1").arg(i)});
    return Schema::insertRows(db, *Schema::find(QStringLiteral("郵便番号")), rows)
           && db.GfncblnExecute(QStringLiteral("insert into 元号一覧 values ('5', '令和', '2019/05/01', '4712/12/31')"), false);
}

const QString kPostal = QStringLiteral("select * from 郵便番号 order by 郵便番号");

} // namespace

class TstFullBackup : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup() { m_msg.reset(); }

    // A backup restored over a changed database gives its rows back; the stock shell finds the
    // copy whole, with the same rows.
    void embeddedRoundTrip()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db && fill(*h.db));
        const QStringList before = rowsOf(*h.db, kPostal);
        const QString backup = TestDb::tempDir().filePath(QStringLiteral("2026年12月14日.BAK"));
        QFile old(backup);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier backup");
        old.close();
        QString error;
        QVERIFY2(FullBackup::backupEmbedded(*h.db, backup, &error), qPrintable(error));
        QCOMPARE(QFileInfo(backup).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {backup, QStringLiteral("pragma integrity_check; select count(*) from 郵便番号;")});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"ok", "300"}));

        QVERIFY(h.db->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 < '0000200'"), false));
        h.db->GfncblnConnection(false);
        QVERIFY2(FullBackup::restoreEmbedded(backup, h.path, &error), qPrintable(error));
        h.db->GfncblnConnection(true);
        FullBackup::reconnected(h.path, h.db->GfncblnConnection());
        QVERIFY(h.db->GfncblnConnection());
        QCOMPARE(rowsOf(*h.db, kPostal), before);
        QVERIFY(!QFileInfo::exists(h.path + QStringLiteral(".old")));
    }

    void whatAFileIs()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db);
        h.db->GfncblnConnection(false);
        QCOMPARE(FullBackup::examine(h.path), FullBackup::Kind::Ours);
        const QString text = TestDb::tempDir().filePath(QStringLiteral("memo.BAK"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
        f.close();
        QCOMPARE(FullBackup::examine(text), FullBackup::Kind::NotOurs);
        QCOMPARE(FullBackup::examine(text + QStringLiteral(".missing")), FullBackup::Kind::NotOurs);
        // The whereabouts board's own table is another program's, no sign of a newer build.
        h.db->GfncblnConnection(true);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("create table Pelorin (会社コード text)"), false));
        h.db->GfncblnConnection(false);
        QCOMPARE(FullBackup::examine(h.path), FullBackup::Kind::Ours);
        h.db->GfncblnConnection(true);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("alter table 郵便番号 add column 新しい列 text"), false));
        h.db->GfncblnConnection(false);
        QCOMPARE(FullBackup::examine(h.path), FullBackup::Kind::Newer);
    }

    // The same for the server's dumps, told by the tables they create.
    void whatADumpIs()
    {
        TestDb::Handle h = TestDb::create(TestDb::Server);
        if (!h.db)
            return;
        const QString dump = TestDb::tempDir().filePath(QStringLiteral("kinds.backup"));
        QString error;
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("create table Pelorin (会社コード text)"), false));
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        QCOMPARE(FullBackup::examineDump(dump), FullBackup::Kind::Ours);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("alter table 郵便番号 add column 新しい列 text"), false));
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        QCOMPARE(FullBackup::examineDump(dump), FullBackup::Kind::Newer);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("drop table スキーマ版"), false));
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        QCOMPARE(FullBackup::examineDump(dump), FullBackup::Kind::NotOurs);
        QFile text(dump);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("PGDMP but not really");
        text.close();
        QCOMPARE(FullBackup::examineDump(dump), FullBackup::Kind::NotOurs);
    }

    // Neither a file of another kind nor a backup of a newer build replaces the database.
    void refusedFileChangesNothing()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db && fill(*h.db));
        const QStringList before = rowsOf(*h.db, kPostal);
        h.db->GfncblnConnection(false);
        const QString text = TestDb::tempDir().filePath(QStringLiteral("other.BAK"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3 but nothing else");
        f.close();
        QString error;
        QVERIFY(!FullBackup::restoreEmbedded(text, h.path, &error));
        QVERIFY(!error.isEmpty());
        h.db->GfncblnConnection(true);
        QCOMPARE(rowsOf(*h.db, kPostal), before);
    }

    // A backup taken under an earlier schema is brought up to date when it is opened again.
    void olderSchemaIsUpgraded()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db && fill(*h.db));
        TestDb::Handle older = TestDb::create(TestDb::Embedded);
        QVERIFY(older.db);
        QVERIFY(older.db->GfncblnExecute(QStringLiteral("drop table 郵便番号"), false));
        QVERIFY(older.db->GfncblnExecute(QStringLiteral("create table 郵便番号 (郵便番号 text, 都道府県名 text)"), false));
        QVERIFY(older.db->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('1000001', '東京都')"), false));
        QVERIFY(older.db->GfncblnExecute(QStringLiteral("update スキーマ版 set 版 = 'earlier'"), false));
        older.db->GfncblnConnection(false);
        QCOMPARE(FullBackup::examine(older.path), FullBackup::Kind::Ours);
        h.db->GfncblnConnection(false);
        QString error;
        QVERIFY2(FullBackup::restoreEmbedded(older.path, h.path, &error), qPrintable(error));
        h.db->GfncblnConnection(true);
        QVERIFY(h.db->GfncblnConnection() && DbSetup::upgrade(*h.db, false));
        FullBackup::reconnected(h.path, true);
        QCOMPARE(rowsOf(*h.db, kPostal), QStringList{"1000001|東京都||"});
    }

    // The server's dump restored into a fresh database gives equal tables.
    void serverRoundTrip()
    {
        TestDb::Handle h = TestDb::create(TestDb::Server);
        if (!h.db)
            return;
        QVERIFY(fill(*h.db));
        const QString dump = TestDb::tempDir().filePath(QStringLiteral("server.backup"));
        QString error;
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        TestDb::Handle fresh = TestDb::create(TestDb::Server, false);
        QVERIFY(fresh.db);
        fresh.db->GfncblnConnection(false);
        QVERIFY2(FullBackup::restoreServer(fresh.path, dump, &error), qPrintable(error));
        fresh.db->GfncblnConnection(true);
        QCOMPARE(rowsOf(*fresh.db, kPostal), rowsOf(*h.db, kPostal));
        const QString eras = QStringLiteral("select * from 元号一覧 order by 元号コード");
        QCOMPARE(rowsOf(*fresh.db, eras), rowsOf(*h.db, eras));
        QVERIFY(!rowsOf(*fresh.db, QStringLiteral("select 版 from スキーマ版")).isEmpty());
        // A second backup replaces the first.
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        fresh.db->GfncblnConnection(false);
        QVERIFY2(FullBackup::restoreServer(fresh.path, dump, &error), qPrintable(error));
        fresh.db->GfncblnConnection(true);
        QVERIFY(rowsOf(*fresh.db, kPostal).isEmpty());
    }

    void serverFailureIsReported()
    {
        QString error;
        const QString link = TestDb::writeDataLink(QStringLiteral("no_such_database"));
        QVERIFY(!FullBackup::restoreServer(link, TestDb::tempDir().filePath(QStringLiteral("none.backup")), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstFullBackup)
#include "tst_fullbackup.moc"
