/*
 * Builds a year of rows in a test database, then times a full backup of it, once for the embedded
 * engine and once for the server. fillYear() writes one template row for each table and lets the
 * database multiply it, which keeps the fill to a few statements. The embedded test takes the best
 * of three rounds and compares it with the sqlite3 shell; the server test times one dump and one
 * restore into a second database. A failed step fails the test, while a slow one is at most a
 * warning.
 */
#include "core/schema.h"
#include "core/session.h"
#include "maintenance/dbfile.h"
#include "maintenance/fullbackup.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {

// A year of 1,000 employees in the timesheet and work-sheet tables, each row a copy of one
// filled-in row under its own keys: twelve months, and in each 31 values of the table's first
// whole-number key after the month (the day; in the week table the week, in the work sheet's
// month table the sheet row), 1.5 million rows.
bool fillYear(CADO &db)
{
    // Each entry is a ready SQL row such as ('000001'), so a whole helper table goes in with one
    // insert. Months are padded with a space: ('2010 1') to ('201012').
    QStringList employees, months, days;
    for (int i = 1; i <= 1000; ++i)
        employees << QStringLiteral("('%1')").arg(i, 6, 10, QLatin1Char('0'));
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("('2010%1')").arg(m, 2, 10, QLatin1Char(' '));
    for (int d = 0; d < 31; ++d)
        days << QStringLiteral("(%1)").arg(d);
    if (!db.GfncblnExecute(QStringLiteral("create table bench_e (番号 varchar(6))"), false)
        || !db.GfncblnExecute(QStringLiteral("create table bench_m (月度 varchar(6))"), false)
        || !db.GfncblnExecute(QStringLiteral("create table bench_d (n integer)"), false)
        || !db.GfncblnExecute(QStringLiteral("insert into bench_e values ") + employees.join(u','), false)
        || !db.GfncblnExecute(QStringLiteral("insert into bench_m values ") + months.join(u','), false)
        || !db.GfncblnExecute(QStringLiteral("insert into bench_d values ") + days.join(u','), false))
        return false;
    for (const char *name : {"勤務表日別", "勤務表週別", "勤務表月度別", "作業表日別", "作業表月度別"}) {
        const Schema::Table &t = *Schema::find(QString::fromUtf8(name));
        QVariantList row;
        QStringList select;
        // Only the first whole-number key after the month takes the day number. Further ones fall
        // through to the constant 480, which is the same in every row, so the day number must be
        // enough to keep the keys apart.
        bool perDay = false;
        for (const Schema::Column &c : t.columns) {
            QVariant v;
            // By default a column is copied from the template row t; the branches for employee,
            // month and day replace this with a helper table's column.
            QString from = QStringLiteral("t.") + c.name;
            if (c.name == u"会社コード")
                v = QStringLiteral("01");
            else if (c.name == u"社員番号")
                v = QStringLiteral("ZZZZZZ"), from = QStringLiteral("e.番号");
            else if (c.name == u"年月度")
                v = QStringLiteral("2010 1"), from = QStringLiteral("m.月度");
            else if (t.key.contains(c.name) && c.type == Schema::Type::Integer && !perDay)
                v = 0, from = QStringLiteral("d.n"), perDay = true;
            else if (c.type == Schema::Type::Text)
                v = QStringLiteral("09:00");
            else if (c.type == Schema::Type::Integer)
                v = 480;
            else if (c.type == Schema::Type::Real)
                v = 1.5;
            else if (c.type == Schema::Type::Date)
                v = CADO::dateParam(QStringLiteral("2010/04/01"));
            else
                v = false;
            // Both lists follow the order of t.columns. The insert below names no columns, so this
            // order is what puts each value in its place.
            row << v;
            select << from;
        }
        if (!Schema::insertRows(db, t, {row}))
            return false;
        // The template's number ZZZZZZ cannot clash with the all-digit numbers of bench_e, and the
        // where clause keeps the new rows from being multiplied in turn. With a day key this makes
        // 1,000 x 12 x 31 = 372,000 rows, without one 12,000. The template is then deleted, so it
        // does not add to the counts.
        const QString sql = QStringLiteral("insert into %1 select %2 from %1 t, bench_e e, bench_m m%3 where t.社員番号 = 'ZZZZZZ'")
                                .arg(t.name, select.join(u','), perDay ? QStringLiteral(", bench_d d") : QString());
        if (!db.GfncblnExecute(sql, false)
            || !db.GfncblnExecute(QStringLiteral("delete from %1 where 社員番号 = 'ZZZZZZ'").arg(t.name), false))
            return false;
    }
    // The helper tables are dropped so that the backups hold only the program's own tables.
    for (const char *helper : {"bench_e", "bench_m", "bench_d"})
        if (!db.GfncblnExecute(QStringLiteral("drop table %1").arg(QString::fromUtf8(helper)), false))
            return false;
    return true;
}

QString dayRows(CADO &db)
{
    ResultTable t;
    db.GfnclngGetData(QStringLiteral("select count(*) from 勤務表日別"), t);
    return t.text(0, 0);
}

// The time is returned even when f fails, so callers must look at *ok before they use it.
qint64 timed(const std::function<bool()> &f, bool *ok)
{
    QElapsedTimer t;
    t.start();
    *ok = f();
    return t.elapsed();
}

} // namespace

// The full backup of a year's data against the engines' own tools: the sqlite3 shell's .backup
// for the embedded file (ours also checks the copy, timed apart), pg_dump/pg_restore for the server.
class BenchFullBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }

    void embedded()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db);
        QVERIFY(fillYear(*h.db));
        // Moves the pages still in the write-ahead log into the database file and empties the log,
        // so that the file size reported below covers the data and the first round does not start
        // with a long log.
        QVERIFY(h.db->tryExecute(QStringLiteral("pragma wal_checkpoint(truncate)"), {}));
        const QString ours = TestDb::tempDir().filePath(QStringLiteral("year.BAK"));
        const QString shell = TestDb::tempDir().filePath(QStringLiteral("year-shell.BAK"));
        // -1 stands for no round measured yet.
        qint64 best = -1, bestShell = -1, bestCheck = -1;
        for (int run = 0; run < 3; ++run) {
            // Both copies are removed first, so every round writes new files and none is timed
            // over an old one.
            QFile::remove(ours);
            QFile::remove(shell);
            QString error;
            bool ok = false;
            const qint64 a = timed([&] { return FullBackup::backupEmbedded(*h.db, ours, &error); }, &ok);
            QVERIFY2(ok, qPrintable(error));
            // Repeats the check on the finished copy to get its own time; the backup time a
            // already includes such a check, so c is not added to it.
            const qint64 c = timed([&] { return !DbFile::versionOf(ours).isEmpty(); }, &ok);
            QVERIFY(ok);
            const qint64 s = timed(
                [&] {
                    // The shell's start-up counts in its time. A sqlite3 that cannot be started,
                    // or runs over ten minutes, fails the test.
                    QProcess p;
                    p.start(QStringLiteral("sqlite3"), {h.path, QStringLiteral(".backup '%1'").arg(shell)});
                    return p.waitForFinished(600000) && p.exitCode() == 0;
                },
                &ok);
            QVERIFY(ok);
            // The smallest of the three rounds is kept, being the least disturbed by other load:
            // 900, 700 and 750 ms give 700. Each figure has its own minimum, so the three may come
            // from different rounds.
            best = best < 0 ? a : std::min(best, a);
            bestCheck = bestCheck < 0 ? c : std::min(bestCheck, c);
            bestShell = bestShell < 0 ? s : std::min(bestShell, s);
        }
        qInfo("embedded full backup of %lld MB (%s day rows): %lld ms, of which the copy check %lld ms;"
              " sqlite3 .backup %lld ms (%.2fx)",
              QFileInfo(h.path).size() / 1000000,
              qPrintable(dayRows(*h.db)), best, bestCheck,
              bestShell, double(best) / double(bestShell));
        // Only logged, as timings vary between machines: 410 ms against 200 ms warns, exactly 400
        // does not, and the test passes either way.
        if (best > 2 * bestShell)
            qWarning("the full backup took more than twice the shell's .backup");
    }

    void server()
    {
        TestDb::Handle h = TestDb::create(TestDb::Server);
        // Without a server database the test ends here and nothing is measured.
        if (!h.db)
            return;
        QVERIFY(fillYear(*h.db));
        const QString dump = TestDb::tempDir().filePath(QStringLiteral("year.backup"));
        QString error;
        bool ok = false;
        const qint64 d = timed([&] { return FullBackup::backupServer(h.path, dump, &error); }, &ok);
        QVERIFY2(ok, qPrintable(error));
        // The dump is restored into a second database, so the filled one is not touched.
        // restoreServer is given its path, not the connection object.
        TestDb::Handle fresh = TestDb::create(TestDb::Server, false);
        QVERIFY(fresh.db);
        fresh.db->GfncblnConnection(false);
        const qint64 r = timed([&] { return FullBackup::restoreServer(fresh.path, dump, &error); }, &ok);
        QVERIFY2(ok, qPrintable(error));
        qInfo("server full backup: pg_dump -Fc %lld ms (%lld MB), pg_restore %lld ms", d, QFileInfo(dump).size() / 1000000, r);
    }
};

QTEST_GUILESS_MAIN(BenchFullBackup)
#include "bench_fullbackup.moc"
