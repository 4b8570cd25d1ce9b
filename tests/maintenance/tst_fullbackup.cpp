#include "core/dbsetup.h"
#include "core/schema.h"
#include "maintenance/dbfile.h"
#include "maintenance/fullbackup.h"
#include "core/haita.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/workfiles.h"
#include "support/newcomer.h"
#include "support/testdb.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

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

// The connection keywords of a data-link file of the test server, for the stock client.
QString stockConnection(const QString &link)
{
    QFile f(link);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList conn;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.contains(u'=') && !line.startsWith(u';'))
            conn << line.trimmed();
    return conn.join(u' ');
}

// The lines psql prints for the commands; the error text as the only line on a failure.
QStringList psql(const QString &conn, const QStringList &commands)
{
    QStringList args{QStringLiteral("-XAtq"), conn, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
    for (const QString &c : commands)
        args << QStringLiteral("-c") << c;
    QProcess p;
    p.start(QStringLiteral("psql"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("psql failed: ") + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What the program started as the copier does: the copy of its kind into target, again and again
// until it is killed. Kinds: "backup" (a full backup of the embedded file source), "compaction"
// (the embedded file target compacted in place), "restore" (the backup source written into the
// embedded file target), "server" (a full backup of the data-link's database).
int copyUntilKilled(const QString &kind, const QString &source, const QString &target)
{
    QString error;
    CADO db;
    if (kind != u"server") {
        db.GstrDB = kind == u"backup" ? source : target;
        db.GfncblnConnection(true);
        if (!db.GfncblnConnection())
            return 2;
    }
    for (;;) {
        bool ok = true;
        if (kind == u"server")
            ok = FullBackup::backupServer(source, target, &error);
        else if (kind == u"backup")
            ok = FullBackup::backupEmbedded(db, target, &error);
        else if (!DbFile::claimAlone(db))
            ok = false;
        else {
            ok = kind == u"compaction" ? DbFile::compactInPlace(db, &error) : FullBackup::restoreEmbedded(source, db, {}, &error);
            DbFile::releaseClaim(db);
        }
        if (!ok)
            return 3;
    }
}

// A full backup of the session's database, of its kind.
bool backUpSession(TestDb::Kind kind, const QString &path, const QString &backup, QString *error)
{
    QFile::remove(backup);
    return kind == TestDb::Embedded ? FullBackup::backupEmbedded(*GobjCADO, backup, error)
                                    : FullBackup::backupServer(path, backup, error);
}

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The permission bits of a file, -1 when it is not there.
int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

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
        // A backup that others may read still comes back as a database of its owner's alone.
        QVERIFY(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
        const ino_t inode = inodeOf(h.path);
        QVERIFY(DbFile::claimAlone(*h.db));
        QVERIFY2(FullBackup::restoreEmbedded(backup, *h.db, {}, &error), qPrintable(error));
        DbFile::releaseClaim(*h.db);
        QCOMPARE(modeOf(h.path) & 077, 0);
        QVERIFY(h.db->GfncblnConnection());
        QCOMPARE(rowsOf(*h.db, kPostal), before);
        // The same file, rewritten in place; nothing of the work left beside it.
        QCOMPARE(inodeOf(h.path), inode);
        QCOMPARE(QDir(QFileInfo(h.path).absolutePath()).entryList({QFileInfo(h.path).fileName() + QStringLiteral(".*")}),
                 QStringList());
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
        const QString text = TestDb::tempDir().filePath(QStringLiteral("other.BAK"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3 but nothing else");
        f.close();
        QString error;
        QVERIFY(DbFile::claimAlone(*h.db));
        QVERIFY(!FullBackup::restoreEmbedded(text, *h.db, {}, &error));
        QVERIFY(!error.isEmpty());
        DbFile::releaseClaim(*h.db);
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
        QString error;
        QVERIFY(DbFile::claimAlone(*h.db));
        QVERIFY2(FullBackup::restoreEmbedded(older.path, *h.db, {}, &error), qPrintable(error));
        DbFile::releaseClaim(*h.db);
        QCOMPARE(rowsOf(*h.db, kPostal), QStringList{"1000001|東京都||"});
        QCOMPARE(rowsOf(*h.db, QStringLiteral("select 版 from スキーマ版")), QStringList{DbSetup::schemaVersion()});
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

    // The program's dump restored by the stock pg_restore into a fresh database: psql finds every
    // table there equal to the source's, by EXCEPT ALL both ways against a copy of the source's rows.
    void serverDumpByTheStockTools()
    {
        TestDb::Handle h = TestDb::create(TestDb::Server);
        if (!h.db)
            return;
        QVERIFY(fill(*h.db));
        QStringList tables;
        for (const Schema::Table &t : Schema::tables()) {
            tables << t.name;
            if (t.name == QStringLiteral("スキーマ版") || t.name == QStringLiteral("郵便番号"))
                continue;
            Schema::Row r(t.name);
            for (const Schema::Column &c : t.columns) {
                switch (c.type) {
                case Schema::Type::Text: r.set(c.name, QStringLiteral("文字'\\\t%1").arg(c.name)); break;
                case Schema::Type::Integer:
                case Schema::Type::Boolean: r.set(c.name, -1); break;
                case Schema::Type::Real: r.set(c.name, 1234.5678); break;
                case Schema::Type::Date: r.set(c.name, QDate(2010, 4, 1)); break;
                }
            }
            QVERIFY2(r.insert(*h.db), qPrintable(t.name));
        }
        const QString dump = TestDb::tempDir().filePath(QStringLiteral("stock.backup"));
        QString error;
        QVERIFY2(FullBackup::backupServer(h.path, dump, &error), qPrintable(error));
        TestDb::Handle fresh = TestDb::create(TestDb::Server, false);
        QVERIFY(fresh.db);
        fresh.db->GfncblnConnection(false);
        const QString source = stockConnection(h.path), target = stockConnection(fresh.path);
        QProcess restore;
        restore.setProcessChannelMode(QProcess::MergedChannels);
        restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"),
                                                     QStringLiteral("--dbname=") + target, dump});
        QVERIFY(restore.waitForFinished(120000));
        QVERIFY2(restore.exitCode() == 0, restore.readAll().constData());
        QCOMPARE(psql(target, {QStringLiteral("create schema 元")}), QStringList());
        for (const QString &t : tables) {
            QProcess out, in;
            out.setStandardOutputProcess(&in);
            out.start(QStringLiteral("psql"), {QStringLiteral("-XAtq"), source, QStringLiteral("-c"), QStringLiteral("copy ") + t + QStringLiteral(" to stdout")});
            in.start(QStringLiteral("psql"), {QStringLiteral("-XAtq"), target, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                              QStringLiteral("-c"), QStringLiteral("create table 元.%1 (like public.%1)").arg(t),
                                              QStringLiteral("-c"), QStringLiteral("copy 元.%1 from stdin").arg(t)});
            QVERIFY(out.waitForFinished(30000) && in.waitForFinished(30000));
            QVERIFY2(out.exitCode() == 0 && in.exitCode() == 0, qPrintable(t + u' ' + QString::fromUtf8(in.readAllStandardError())));
            const QStringList diff = psql(target, {QStringLiteral("select (select count(*) from (select * from public.%1 except all"
                                                                  " select * from 元.%1) a) || '|' || (select count(*) from"
                                                                  " (select * from 元.%1 except all select * from public.%1) b)"
                                                                  " || '|' || (select count(*) from 元.%1)")
                                                       .arg(t)});
            QVERIFY2(diff.size() == 1 && diff[0].startsWith(QStringLiteral("0|0|")) && diff[0] != QStringLiteral("0|0|0"),
                     qPrintable(t + u' ' + diff.join(u' ')));
        }
    }

    void noPasswordOnACommandLine_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("database"); // as the tools are to take it
        QTest::addRow("password keyword") << "host=db.example\nport=5433\ndbname=korvani\nuser=kanri\npassword=Geheim-7731\n"
                                          << "korvani";
        QTest::addRow("OLE DB line")
            << "[oledb]\r\nProvider=PostgreSQL;Password=Geheim-7731;User ID=kanri;Initial Catalog=korvani;Data Source=db.example;"
               "Port=5433\r\n"
            << "korvani";
        QTest::addRow("environment variable as keyword")
            << "PGPASSWORD=Geheim-7731\nhost=db.example\nport=5433\ndbname=korvani\nuser=kanri\n" << "korvani";
        QTest::addRow("database name that reads as a connection string")
            << "host=db.example\nport=5433\ndbname=postgresql://kanri:Geheim-7731@elsewhere/korvani\nuser=kanri\n"
            << "postgresql://kanri:Geheim-7731@elsewhere/korvani";
    }
    // The tools as they are started, seen by stand-ins that note their arguments and environment
    // and fail naming their arguments: no password on the command line, the data-link's values in
    // the environment as they are, and no password in the error.
    void noPasswordOnACommandLine()
    {
        QFETCH(QString, link);
        QFETCH(QString, database);
        const QDir bin(TestDb::tempDir().filePath(QStringLiteral("bin")));
        QVERIFY(QDir().mkpath(bin.path()));
        for (const char *tool : {"pg_dump", "pg_restore"}) {
            QFile f(bin.filePath(QString::fromUtf8(tool)));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nenv > \"$0.env\"\necho \"$0: error: $*\" >&2\nexit 1\n");
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        const QString path = TestDb::tempDir().filePath(QStringLiteral("password.udl"));
        QFile l(path);
        QVERIFY(l.open(QIODevice::WriteOnly | QIODevice::Truncate));
        l.write(link.toUtf8());
        l.close();
        const QString dump = TestDb::tempDir().filePath(QStringLiteral("given.backup"));
        QFile d(dump);
        QVERIFY(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.close();
        const QByteArray path0 = qgetenv("PATH");
        const QByteArray password0 = qgetenv("PGPASSWORD");
        qunsetenv("PGPASSWORD");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path0);
        QString dumpError, restoreError;
        const bool dumped = FullBackup::backupServer(path, TestDb::tempDir().filePath(QStringLiteral("out.backup")), &dumpError);
        const bool restored = FullBackup::restoreServer(path, dump, &restoreError);
        qputenv("PATH", path0);
        if (!password0.isEmpty())
            qputenv("PGPASSWORD", password0);
        QVERIFY(!dumped && !restored);
        for (const QString &error : {dumpError, restoreError}) {
            QVERIFY2(error.contains(QStringLiteral(": error:")), qPrintable(error));
            QVERIFY2(!error.contains(QStringLiteral("Geheim")), qPrintable(error));
        }
        for (const char *tool : {"pg_dump", "pg_restore"}) {
            const auto read = [&](const char *suffix) {
                QFile f(bin.filePath(QString::fromUtf8(tool) + QString::fromUtf8(suffix)));
                return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
            };
            const QStringList args = read(".args");
            QVERIFY2(args.contains(QStringLiteral("--no-password")), tool);
            for (const QString &a : args) {
                QVERIFY2(!a.contains(QStringLiteral("Geheim")), qPrintable(a));
                QVERIFY2(!a.startsWith(QStringLiteral("--password")) && a != QStringLiteral("-W"), qPrintable(a));
            }
            const QStringList env = read(".env");
            for (const QString &v : QStringList{QStringLiteral("PGDATABASE=") + database, QStringLiteral("PGHOST=db.example"),
                                     QStringLiteral("PGPORT=5433"), QStringLiteral("PGUSER=kanri")})
                QVERIFY2(env.contains(v), qPrintable(QString::fromUtf8(tool) + u' ' + v));
            for (const QString &v : env)
                QVERIFY2(!v.startsWith(QStringLiteral("PGPASSWORD")), qPrintable(v));
        }
    }

    // Every backup and restore copy is its owner's alone from its first byte: its mode, and that
    // of any journal beside it, seen again and again while the copies run in another program, and
    // whatever that program leaves behind when it is killed in the middle of one. A backup made
    // again over the last one never leaves the name without one. What the killed run left is
    // gone after the next start's clean-up, and the database it worked on is whole.
    void copiesArePrivateFromTheStart_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("server");
        QTest::addRow("embedded full backup") << "backup" << ".part" << false;
        QTest::addRow("compaction in place") << "compaction" << "" << false;
        QTest::addRow("embedded full restore") << "restore" << ".restore.mde" << false;
        QTest::addRow("server full backup") << "server" << ".part" << true;
    }
    void copiesArePrivateFromTheStart()
    {
        QFETCH(QString, copy);
        QFETCH(QString, suffix);
        QFETCH(bool, server);
        TestDb::Handle h = TestDb::create(server ? TestDb::Server : TestDb::Embedded);
        if (!h.db)
            return;
        QList<QVariantList> rows;
        for (int i = 0; i < 60000; ++i)
            rows.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("北海道"),
                            QStringLiteral("札幌市中央区"), QStringLiteral("大通西%1丁目の長い町域名").arg(i)});
        QVERIFY(Schema::insertRows(*h.db, *Schema::find(QStringLiteral("郵便番号")), rows));
        QDir folder(TestDb::tempDir().filePath(QStringLiteral("killed-") + copy));
        folder.removeRecursively();
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString target = folder.filePath(copy == u"backup" || server ? QStringLiteral("copy.BAK") : QStringLiteral("copy.mde"));
        const QString running = target + suffix;
        // The compaction and the restore work on a database of their own, the restore from a backup.
        QString source = h.path, error;
        if (copy == u"compaction" || copy == u"restore")
            QVERIFY2(FullBackup::backupEmbedded(*h.db, target, &error), qPrintable(error));
        if (copy == u"restore") {
            source = TestDb::tempDir().filePath(QStringLiteral("restore-source.BAK"));
            QFile::remove(source);
            QVERIFY(h.db->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 < '0030000'"), false));
            QVERIFY2(FullBackup::backupEmbedded(*h.db, source, &error), qPrintable(error));
        }

        QProcess copier;
        // Its own process group, so that the kill takes the dump tool it runs along.
        copier.setChildProcessModifier([] { ::setpgid(0, 0); });
        copier.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--copy-until-killed"), copy, source, target, TestDb::tempDir().path()});
        QVERIFY(copier.waitForStarted());
        int seenRunning = 0;
        bool backedUp = false; // once there, a backup is under the name at every moment after
        int missing = 0;
        QElapsedTimer t;
        t.start();
        while (seenRunning < 50 && t.elapsed() < 20000 && copier.state() == QProcess::Running) {
            for (const QString &f : QStringList{running, running + QStringLiteral("-journal")}) {
                const int mode = modeOf(f);
                if (mode >= 0)
                    QCOMPARE(mode & 077, 0);
            }
            if (QFileInfo(running).size() > 0 && (suffix.isEmpty() ? QFileInfo::exists(running + QStringLiteral("-journal")) : true))
                ++seenRunning;
            if (!suffix.isEmpty()) {
                const bool there = QFileInfo::exists(target);
                missing += backedUp && !there;
                backedUp = backedUp || there;
            }
            QThread::usleep(500);
        }
        ::kill(-pid_t(copier.processId()), SIGKILL);
        QVERIFY(copier.waitForFinished(10000));
        QVERIFY2(seenRunning > 0, qPrintable(QString::fromUtf8(copier.readAllStandardError())));
        QCOMPARE(missing, 0);
        // A dump tool still writing would be gone with its group; what is left is private.
        QThread::msleep(100);
        const QFileInfoList left = folder.entryInfoList(QDir::Files);
        for (const QFileInfo &f : left)
            QVERIFY2((modeOf(f.filePath()) & 077) == 0, qPrintable(f.fileName()));
        // The next start: what the killed run made is removed; the database it rewrote is whole
        // (the engine puts it back from its journal) and nothing else stays beside it.
        WorkFile::removeLeftovers();
        if (!server && QFileInfo::exists(target)) {
            QProcess shell;
            shell.start(QStringLiteral("sqlite3"), {target, QStringLiteral("pragma integrity_check; select count(*) from 郵便番号;")});
            QVERIFY(shell.waitForFinished(30000));
            const QStringList answer = QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(answer.value(0), QStringLiteral("ok"));
            // Each run wholly done or not at all.
            if (copy == u"restore")
                QVERIFY2(answer.value(1) == u"60000" || answer.value(1) == u"30000", qPrintable(answer.join(u' ')));
            else
                QCOMPARE(answer.value(1), QStringLiteral("60000"));
            // The program's own open, as at the next start, leaves no journal of the engine's.
            CADO next;
            next.GstrDB = target;
            next.GfncblnConnection(true);
            QVERIFY(next.GfncblnConnection());
        }
        const QStringList stays = QFileInfo::exists(target) ? QStringList{QFileInfo(target).fileName()} : QStringList();
        QCOMPARE(folder.entryList(QDir::Files).join(u' '), stays.join(u' '));
    }

    // The open database chosen as a backup's target, by its name or by another path to the same
    // file, or a file of its journal: refused before anything is written, the database whole.
    void openDatabaseNeverTheTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("its name") << "name";
        QTest::addRow("through a linked folder") << "linked folder";
        QTest::addRow("a hard link to it") << "hard link";
        QTest::addRow("its log") << "-wal";
        QTest::addRow("its journal, not there now") << "-journal";
    }
    void openDatabaseNeverTheTarget()
    {
        QFETCH(QString, how);
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db && fill(*h.db));
        const QFileInfo db(h.path);
        QString target = h.path;
        if (how == u"linked folder") {
            target = TestDb::tempDir().filePath(QStringLiteral("link-%1").arg(quintptr(h.db.get())));
            QVERIFY(QFile::link(db.absolutePath(), target));
            target += u'/' + db.fileName();
        } else if (how == u"hard link") {
            target = h.path + QStringLiteral(".BAK");
            QCOMPARE(::link(QFile::encodeName(h.path).constData(), QFile::encodeName(target).constData()), 0);
        } else if (how.startsWith(u'-')) {
            target = h.path + how;
        }
        const QStringList before = QDir(db.absolutePath()).entryList(QDir::Files);
        const ino_t inode = inodeOf(h.path);
        QString error;
        QVERIFY(!FullBackup::backupEmbedded(*h.db, target, &error));
        QCOMPARE(error, QStringLiteral("使用中のデータベースファイルにはバックアップできません。"));
        QCOMPARE(QDir(db.absolutePath()).entryList(QDir::Files), before);
        QCOMPARE(inodeOf(h.path), inode);
        QVERIFY(h.db->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('9999999', '沖縄県', '', '')"), false));
        h.db->GfncblnConnection(false);
        if (how == u"hard link")
            QFile::remove(target);
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {h.path, QStringLiteral("pragma integrity_check; select count(*) from 郵便番号;")});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), (QStringList{"ok", "301"}));
    }

    // Other programs starting on the database while it is replaced, at points from before the
    // copy to after the reopen: each either waits and then works on the restored database, its
    // store kept, or is refused with a message in Japanese. None works on the file as it was.
    void newcomersDuringRestore_data() { TestDb::addKinds(); }
    void newcomersDuringRestore()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, kind))
            return;
        h.db.reset();
        QList<QVariantList> rows;
        for (int i = 0; i < 30000; ++i)
            rows.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("東京都"),
                            QStringLiteral("千代田区"), QStringLiteral("町%1").arg(i)});
        QVERIFY(Schema::insertRows(*GobjCADO, *Schema::find(QStringLiteral("郵便番号")), rows));
        const QString backup = TestDb::tempDir().filePath(QStringLiteral("newcomers-%1.BAK").arg(int(kind)));
        QString error;
        QVERIFY2(backUpSession(kind, h.path, backup, &error), qPrintable(error));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
        const ino_t inode = kind == TestDb::Embedded ? inodeOf(h.path) : 0;
        Newcomer::Group newcomers;
        FullBackup::setBeforeReplace([&] {
            newcomers.start(h.path, {0, 20, 60, 150, 400});
            return true;
        });
        const FullBackup::Replaced outcome = FullBackup::replaceSession(backup, QStringLiteral("01"), QStringLiteral("000001"), &error);
        FullBackup::setBeforeReplace({});
        const QStringList said = newcomers.finish();
        QCOMPARE(int(outcome), int(FullBackup::Replaced::Done));
        if (kind == TestDb::Embedded)
            QCOMPARE(inodeOf(h.path), inode);
        const QString faults = Newcomer::Group::faults(said, newcomers.keys(), QStringLiteral("300"), [](const QString &key) {
            return TestDb::rows(QStringLiteral("select count(*) from 郵便番号 where 郵便番号 = ?"), {key}) == QStringList{"1"};
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('9999999', '沖縄県', '', '')"), false));
        GobjCADO.reset();
    }

    // A user who logged in after the restore's first look for others is seen by the replacement
    // itself: refused with the list, nothing replaced, every row as it was.
    void othersSeenInsideTheReplacement_data() { TestDb::addKinds(); }
    void othersSeenInsideTheReplacement()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, kind))
            return;
        h.db.reset();
        const QString backup = TestDb::tempDir().filePath(QStringLiteral("others-%1.BAK").arg(int(kind)));
        QString error;
        QVERIFY2(backUpSession(kind, h.path, backup, &error), qPrintable(error));
        QVERIFY(fill(*GobjCADO));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 排他制御 values ('02', '勤務表', '', '000002', '鈴木')"), false));
        bool replaced = false;
        FullBackup::setBeforeReplace([&] { return replaced = true; });
        QCOMPARE(int(FullBackup::replaceSession(backup, QStringLiteral("01"), QStringLiteral("000001"), &error)),
                 int(FullBackup::Replaced::Others));
        FullBackup::setBeforeReplace({});
        QCOMPARE(error, QStringLiteral("社員\r000002：鈴木（会社コード 02）\r"));
        QVERIFY(!replaced);
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"300"});
        QCOMPARE(TestDb::rows(QStringLiteral("select 使用社員番号 from 排他制御")), QStringList{"000002"});
        // The database is given back: another program may open it.
        std::unique_ptr<CADO> other = TestDb::openAgain(h);
        QVERIFY(other->GfncblnConnection());
        other.reset();
        GobjCADO.reset();
    }

    // The login on a file another program holds for longer than the wait: a message in Japanese.
    void lockedAtLoginInJapanese()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db);
        QVERIFY(DbFile::claimAlone(*h.db));
        CADO login;
        login.GstrDB = h.path;
        login.GfncblnConnection(true);
        QVERIFY(!login.GfncblnConnection());
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY2(Newcomer::Group::japaneseRefusal(QStringLiteral("refused ") + m_msg->rec.lastText()),
                 qPrintable(m_msg->rec.lastText()));
        DbFile::releaseClaim(*h.db);
        m_msg->rec.clear();
        login.GfncblnConnection(true);
        QVERIFY(login.GfncblnConnection());
    }

    // A backup takes its name only once it is on the disk, and the name is on the disk before the
    // backup is reported done: the file synced, renamed, then its folder synced.
    void syncedBeforeTheRename_data() { TestDb::addKinds(); }
    void syncedBeforeTheRename()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        QVERIFY(fill(*h.db));
        const QString target = QFileInfo(TestDb::tempDir().filePath(QStringLiteral("synced-%1.BAK").arg(int(kind)))).absoluteFilePath();
        QStringList steps;
        DbFile::setDiskObserver([&steps](const QString &step) { steps << step; });
        QString error;
        const bool ok = kind == TestDb::Embedded ? FullBackup::backupEmbedded(*h.db, target, &error)
                                                 : FullBackup::backupServer(h.path, target, &error);
        DbFile::setDiskObserver({});
        QVERIFY2(ok, qPrintable(error));
        const QString part = target + QStringLiteral(".part");
        QCOMPARE(steps, (QStringList{QStringLiteral("sync ") + part, QStringLiteral("rename ") + part + u' ' + target,
                                     QStringLiteral("sync folder ") + QFileInfo(target).absolutePath()}));
    }

    void serverFailureIsReported()
    {
        QString error;
        const QString link = TestDb::writeDataLink(QStringLiteral("no_such_database"));
        QVERIFY(!FullBackup::restoreServer(link, TestDb::tempDir().filePath(QStringLiteral("none.backup")), &error));
        QVERIFY(!error.isEmpty());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String(Newcomer::kSwitch))
        return Newcomer::run(args.at(2), args.at(3).toInt(), args.at(4));
    if (args.size() == 6 && args.at(1) == u"--copy-until-killed") {
        Settings::setConfigFolder(args.at(5));
        return copyUntilKilled(args.at(2), args.at(3), args.at(4));
    }
    TstFullBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fullbackup.moc"
