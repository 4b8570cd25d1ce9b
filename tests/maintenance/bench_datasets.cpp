/*
 * Fills a fresh test database with one synthetic business year, then times saving and restoring
 * that year through BackupSets and through hand-written SQL. The fill multiplies small helper
 * tables of employees, months and numbers, so row counts can be predicted and are checked before
 * and after the timed steps. The raw functions and the program share the same bkup tables, and for
 * this reason the company, employee number and month range must agree between the SQL literals,
 * the session globals and the selection. Timings are only printed; the test fails on wrong counts
 * or failed calls, not on slowness.
 */
#include "core/haita.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "maintenance/backupsets.h"
#include "maintenance/datadeletion.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>

// A year of a company of 1,000 employees in one section: 360,000 timesheet day rows, 2.4 million
// work-sheet day rows, their weeks and months, and 60,000 schedule lines. The backup and the
// restore of the whole year are timed beside raw INSERT … SELECT statements of the same rows.
// The suite runs it on 100 employees, so that it stays short beside the other tests; the figures
// of docs/performance.md are of KORVANI_BENCH_EMPLOYEES=1000.
namespace {

int employees()
{
    // Rounded up to a multiple of 50 because fill() inserts employees in batches of 50: 120 gives
    // 169 / 50 = 3 batches, so 150. Unset, zero or negative values give 100.
    const int n = qEnvironmentVariableIntValue("KORVANI_BENCH_EMPLOYEES");
    return n > 0 ? (n + 49) / 50 * 50 : 100;
}

// Months are padded with a space to six characters, so that "2010 9" sorts before "201010" and the
// range conditions of the raw statements can compare them as text.
const QString kYear[12] = {"2010 4", "2010 5", "2010 6", "2010 7", "2010 8", "2010 9",
                           "201010", "201011", "201012", "2011 1", "2011 2", "2011 3"};

bool run(CADO &db, const QString &sql, const QVariantList &p = {}) { return db.GfncblnExecute(sql, p, false); }

// "insert into 表 (…) select … from 社員 e, 月 m, 数 d[, 数 j] where …": every column given a
// value; the key columns from the numbers.
QString fillStatement(const QString &table, const QString &where, bool jobs)
{
    // Names and values grow in step, one pair for each schema column, so a column added to the
    // schema is filled without a change here. A new key column that must differ between rows needs
    // its own branch, or the constants at the end would repeat its value.
    QStringList names, values;
    for (const Schema::Column &c : Schema::find(table)->columns) {
        names << c.name;
        QString v;
        if (c.name == "会社コード")
            v = "'01'";
        else if (c.name == "社員番号")
            v = "e.番号";
        else if (c.name == "年月度")
            v = "m.年月度";
        else if (c.name == "年度期")
            v = "m.年度期";
        else if (c.name == "日IDX" || c.name == "ROW_NO")
            v = "d.i";
        else if (c.name == "週")
            v = "d.i";
        else if (c.name == "作業IDX")
            v = jobs ? "j.i" : "0";
        else if (c.type == Schema::Type::Text)
            v = "'09:00'";
        else if (c.type == Schema::Type::Date)
            v = "null";
        else
            v = "1";
        values << v;
    }
    // The from list is a cross join, so the where text alone sets how many numbers each employee
    // and month gets. With jobs set it must bound both d and j, as 数 holds 31 numbers for each of
    // them.
    return "insert into " + table + " (" + names.join(", ") + ") select " + values.join(", ") + " from 社員 e, 月 m, 数 d"
           + (jobs ? ", 数 j" : "") + " where " + where;
}

bool fill(CADO &db)
{
    if (!run(db, "create table 社員 (番号 text primary key)") || !run(db, "create table 月 (年月度 text, 年度期 text)")
        || !run(db, "create table 数 (i integer primary key)"))
        return false;
    // Month 3 closes the year listed in kYear. year() sets the same value again for the timed
    // part.
    GintNendoMatsu = 3;
    Transaction tx(db);
    QList<QVariantList> rows;
    for (int i = 1; i <= employees(); ++i)
        rows.push_back({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))});
    // Each statement binds exactly 50 values, rows[i] to rows[i + 49]; this stays inside the list
    // only because employees() is a multiple of 50.
    for (int i = 0; i < employees(); i += 50)
        if (!run(db, "insert into 社員 values " + QStringList(50, "(?)").join(", "),
                 [&] { QVariantList p; for (int k = i; k < i + 50; ++k) p << rows[k][0]; return p; }()))
            return false;
    for (const QString &m : kYear)
        if (!run(db, "insert into 月 values (?, ?)", {m, GfncstrGetNendoKi(m)}))
            return false;
    for (int i = 0; i < 31; ++i)
        if (!run(db, "insert into 数 values (?)", {i}))
            return false;
    // A far-off date marks the posting as still open, so every employee belongs to office J1
    // through the whole year.
    const QVariant open = CADO::dateParam("4712/12/31");
    // The first failing statement ends the chain. Rows for each employee are twelve months times
    // the bounds: 20 days by 10 jobs in 作業表日別 make 2,400, the figure year() checks. A condition of
    // d.i = 0 leaves one row a month.
    if (!run(db, "insert into 所属履歴 (会社コード, 社員番号, 事業所コード, 部門コード, 部課コード, 本社支店コード, 履歴開始日,"
                 " 履歴終了日, 履歴有効日, 休職開始年月度) select '01', 番号, 'J1', 'B1', 'K1', '01', ?, ?, ?, '471212' from 社員",
             {CADO::dateParam("2000/01/01"), open, open})
        || !run(db, "insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 締日) select '01', 番号, '社員', 番号, 20 from 社員")
        || !run(db, fillStatement("勤務表日別", "d.i < 30", false))
        || !run(db, fillStatement("勤務表週別", "d.i < 6", false))
        || !run(db, fillStatement("勤務表月度別", "d.i = 0", false))
        || !run(db, fillStatement("スケジュール一覧", "d.i < 5", false))
        || !run(db, fillStatement("作業表日別", "d.i < 20 and j.i < 10", true))
        || !run(db, fillStatement("作業表週別", "d.i < 6 and j.i < 10", true))
        || !run(db, fillStatement("作業表月度別", "d.i = 0 and j.i < 10", true)))
        return false;
    // Other users' open screens of other records: the open-sheet check must look past them.
    if (!run(db, "insert into 排他制御 select '01', '社員情報', 番号, '999999', '他人' from 社員"))
        return false;
    // The statistics are gathered after the commit, over the full tables, so that the query
    // planner does not work from the empty ones.
    return tx.commit() && run(db, "analyze");
}

// The same rows copied by plain statements, in one transaction: the floor the backup is held to.
qint64 rawBackup(CADO &db, const QString &stamp)
{
    // The clock starts before the transaction and is read after the commit, so the cost of
    // committing is part of the figure. A failure gives -1.
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    for (const QString &table : BackupSets::sourceTables()) {
        QStringList cols;
        for (const Schema::Column &c : Schema::find(table)->columns)
            cols << c.name;
        // No column list is given, so position decides: the schema's columns first, then the
        // stamp, the company and the employee number of the one who made the set.
        if (!run(db, "insert into bkup" + table + " select " + cols.join(", ") + ", ?, '01', '000001' from " + table
                         + " where 会社コード = '01' and 年月度 >= '2010 4' and 年月度 <= '2011 3'",
                 {stamp}))
            return -1;
    }
    return tx.commit() ? t.elapsed() : -1;
}

qint64 rawRestore(CADO &db, const QString &stamp)
{
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    for (const QString &table : BackupSets::sourceTables()) {
        QStringList cols;
        for (const Schema::Column &c : Schema::find(table)->columns)
            cols << c.name;
        // The old rows go first, as the copies carry the same keys. Naming the columns leaves out
        // the three extra ones of the bkup table. The rows to bring back are found by set, not by
        // month.
        if (!run(db, "delete from " + table + " where 会社コード = '01' and 年月度 >= '2010 4' and 年月度 <= '2011 3'")
            || !run(db, "insert into " + table + " select " + cols.join(", ") + " from bkup" + table
                            + " where バックアップ日時 = ? and バックアップ会社コード = '01' and バックアップ社員番号 = '000001'",
                    {stamp}))
            return -1;
    }
    return tx.commit() ? t.elapsed() : -1;
}

} // namespace

class BenchDataSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }

    void year_data() { TestDb::addKinds(); }
    void year()
    {
        QFETCH(int, kind);
        TestDb::Handle h = TestDb::createFrom(TestDb::Kind(kind), QStringLiteral("datasets_year"), fill);
        if (!TestDb::useAsMasterUser(h))
            return;
        ScopedMessages msg;
        const char *name = kind == TestDb::Embedded ? "embedded" : "server";
        GintKojinKoushin = 4;
        GintNendoMatsu = 3;
        GintShimebi = 20;
        GstrKaishaCd = "01";
        GstrShainBng = "000001";
        // The selection matches what fill() wrote: the first and last month of kYear and the
        // office J1. The company and employee number set above are the ones rawRestore looks for
        // in the program's sets.
        DataSelection s;
        s.from = "2010 4";
        s.to = "2011 3";
        s.simeDateTo = "2011/03/20";
        s.jigyoshoCd = "J1";
        // 12 months x 20 days x 10 jobs is 2,400 rows an employee, or 240,000 for the default 100.
        QCOMPARE(TestDb::rows("select count(*) from 作業表日別"), QStringList{QString::number(2400 * employees())});

        QElapsedTimer t;
        t.start();
        // fill() put one lock row in 排他制御 for each employee, under another screen's name, so the
        // check has rows to pass over and must still report nothing open.
        const DataSelectionRules::OpenSheet open = DataSelectionRules::openSheet(*GobjCADO, s);
        const qint64 check = t.elapsed();
        QVERIFY(!open.found && !open.failed);

        // The raw set is deleted again after timing; left in place, it would bring the count below
        // to 7,200 an employee instead of 4,800.
        const qint64 raw = rawBackup(*GobjCADO, "raw");
        QVERIFY(raw >= 0);
        for (const QString &table : BackupSets::sourceTables())
            QVERIFY(run(*GobjCADO, "delete from bkup" + table + " where バックアップ日時 = 'raw'"));

        t.restart();
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, "2011/04/01  10:00:00").kind, BackupSets::Outcome::Done);
        const qint64 first = t.elapsed();
        // The second run writes the same rows beside the first set, which shows what a kept set
        // costs. The two need different stamps to count as two sets.
        t.restart();
        QCOMPARE(BackupSets::backup(*GobjCADO, s, {}, "2011/04/01  10:01:00").kind, BackupSets::Outcome::Done);
        const qint64 second = t.elapsed();
        QCOMPARE(TestDb::rows("select count(*) from bkup作業表日別"), QStringList{QString::number(4800 * employees())});

        bool ok = false;
        const QList<BackupSets::Set> sets = BackupSets::sets(*GobjCADO, &ok);
        // Checked before sets.last() is used. Both sets hold the same rows, so either would serve
        // for the restores.
        QCOMPARE(sets.size(), 2);
        // Each restore rewrites the year's rows and the file grows under them: the raw form and the
        // program's take turns (raw, program, program, raw), so that the drift falls on both alike.
        QList<qint64> restores, raws;
        for (int turn = 0; turn < 4; ++turn) {
            if (turn == 0 || turn == 3) {
                raws << rawRestore(*GobjCADO, sets.last().stamp);
                QVERIFY(raws.last() >= 0);
            } else {
                t.restart();
                QCOMPARE(BackupSets::restore(*GobjCADO, sets.last()).kind, BackupSets::Outcome::Done);
                restores << t.elapsed();
            }
        }
        // Means of the two turns of each kind, in whole milliseconds: 900 and 1,101 give 1,000.
        const qint64 restore = (restores.at(0) + restores.at(1)) / 2, rawR = (raws.at(0) + raws.at(1)) / 2;
        // The last turn was a raw restore, so this count also shows that rawRestore found the
        // program's set and put back as many rows as it deleted.
        QCOMPARE(TestDb::rows("select count(*) from 作業表日別"), QStringList{QString::number(2400 * employees())});

        // The ratios divide by at least 1, as a very short raw run can measure 0 ms.
        qInfo("%s: open-sheet check %lld ms; backup %lld ms (with a set kept %lld ms) against raw %lld ms (%.2fx);"
              " restore %lld ms (%lld, %lld) against raw %lld ms (%lld, %lld) (%.2fx)",
              name, check, first, second, raw, double(first) / double(qMax<qint64>(raw, 1)), restore, restores.at(0),
              restores.at(1), rawR, raws.at(0), raws.at(1), double(restore) / double(qMax<qint64>(rawR, 1)));
        // The global connection would outlive h, which is destroyed on return, so it is let go
        // here before the next kind of database is set up.
        GobjCADO.reset();
    }
};

QTEST_GUILESS_MAIN(BenchDataSets)
#include "bench_datasets.moc"
