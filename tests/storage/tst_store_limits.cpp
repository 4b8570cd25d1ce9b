/*
 * Times how long the program takes to store and load one month, then times direct library calls
 * doing the same work. The test first lets the program save the month repeatedly, counts the steps
 * of one more save and load, and copies the stored rows out of the tables. Those rows go to
 * sqliteLimit or libpqLimits, depending on the kind of database, so the program's save has to come
 * first. Both report a median in milliseconds, with -1 for a figure that was not measured, and the
 * test fails on such a figure. The ratios are printed without a bound; on the server the number of
 * round trips is bounded.
 */
#include "core/cado.h"
#include "core/clock.h"
#include "core/schema.h"
#include "kinmu_fixture.h"
#include "rules/storage/kinmu_storage.h"
#include "support/benchtimes.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

using BenchTimes::median;
using namespace KinmuFixture;

// Storing and loading one month as the program runs it (its journal and waits for the disk),
// printed beside the same rows written and the days read back as plainly as each kind allows: one
// sqlite3 transaction of prepared inserts; one libpq transaction of multi-row inserts, prepared
// once, and the same sent as one pipeline. The ratio is what the program's layers cost.
namespace {

const QString kShain = QStringLiteral("000001");
const QStringList kTables{QStringLiteral("勤務表日別"), QStringLiteral("勤務表週別"), QStringLiteral("勤務表月度別")};
// Both the program and the plain forms run this many rounds and report the median, so a few slow
// disk waits do not move the result.
constexpr int kRounds = 40;
// The program's load reads the month's days back; the totals are formed from them.
const QByteArray kReadDays = QByteArrayLiteral(
    "select * from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001' and 年月度 = '2010 4' order by 日IDX");

using Rows = QList<QVariantList>;

QString valueText(const QVariant &v)
{
    // Dates are written as year-month-day, which does not depend on the locale. A null value
    // becomes an empty text here, so callers have to test for null themselves.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The plain embedded form: delete, prepared inserts and a read of the month, in one transaction.
double sqliteLimit(const QString &path, const QHash<QString, Rows> &rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return -1;
    // Write-ahead log and full sync are the settings the program is measured with. Weaker ones
    // would spare this side the disk waits and make the ratio meaningless.
    sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "pragma synchronous = full", nullptr, nullptr, nullptr);
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (const QString &table : kTables) {
            const QByteArray del = ("delete from " + table + " where 会社コード = '01' and 社員番号 = '000001'").toUtf8();
            sqlite3_exec(db, del.constData(), nullptr, nullptr, nullptr);
            // The number of question marks is taken from the first row, so each table needs at
            // least one row; the test checks that while it collects them.
            const Rows &rs = rows[table];
            QStringList marks(rs.first().size(), QStringLiteral("?"));
            const QByteArray ins = ("insert into " + table + " values (" + marks.join(u',') + u')').toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, ins.constData(), -1, &st, nullptr);
            for (const QVariantList &r : rs) {
                // Columns count from 0 but sqlite3 parameters from 1, hence c + 1. Null is tested
                // before the type because a null QVariant can still carry a type such as Int and
                // would otherwise be stored as 0.
                for (int c = 0; c < r.size(); ++c) {
                    const QVariant &v = r.at(c);
                    if (v.isNull())
                        sqlite3_bind_null(st, c + 1);
                    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                        sqlite3_bind_int64(st, c + 1, v.toLongLong());
                    else if (v.typeId() == QMetaType::Double)
                        sqlite3_bind_double(st, c + 1, v.toDouble());
                    else {
                        const QByteArray text = valueText(v).toUtf8();
                        // SQLITE_TRANSIENT makes sqlite3 take its own copy. The byte array ends
                        // with this block, before sqlite3_step reads the value.
                        sqlite3_bind_text(st, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    }
                }
                sqlite3_step(st);
                // A stepped statement must be reset before it can be bound and run again. Old
                // bindings survive the reset, but the loop sets each column anew for the next row.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, kReadDays.constData(), -1, &st, nullptr);
            // Each column is fetched as text so that the cost of reading the values is included,
            // not just that of stepping through the rows.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    sqlite3_column_text(st, c);
            sqlite3_finalize(st);
        }
        times << clock.nsecsElapsed() / 1e6;
    }
    sqlite3_close(db);
    return median(times);
}

// The plain server forms, on one connection: the deletes, one multi-row insert per table, the
// commit and the read of the days. Prepared once and run one statement per round trip, or all of
// it sent as one pipeline (one round trip: the least the server can take).
struct LibpqLimits {
    // Stays at -1 when the connection fails, or for the second figure when pipeline mode cannot be
    // entered.
    double prepared = -1, pipelined = -1;
};

LibpqLimits libpqLimits(const QString &dataLink, const QHash<QString, Rows> &rows)
{
    LibpqLimits out;
    const DataLink dl = DataLink::read(dataLink);
    const QByteArray conn = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                .arg(dl.host)
                                .arg(dl.port)
                                .arg(dl.database, dl.user)
                                .toUtf8();
    PGconn *pg = PQconnectdb(conn.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        // libpq wants PQfinish even after a failed connection, since the connection object has
        // been allocated all the same.
        PQfinish(pg);
        return out;
    }
    // The statements of one store and load, with their values.
    struct Statement {
        QByteArray sql;
        QList<QByteArray> values;
        QList<bool> nulls;
        // The pointers refer to the byte arrays in values, so they hold only while this statement
        // exists and its values are unchanged. A null pointer is how libpq is told of an SQL NULL,
        // which keeps it apart from an empty text.
        std::vector<const char *> params() const
        {
            std::vector<const char *> p;
            for (int i = 0; i < values.size(); ++i)
                p.push_back(nulls.at(i) ? nullptr : values.at(i).constData());
            return p;
        }
    };
    // The order of this list is the order of execution: begin, three deletes, three inserts,
    // commit and the read. That makes nine statements, the nine round trips named in the printed
    // result.
    QList<Statement> work{{"begin", {}, {}}};
    for (const QString &table : kTables)
        work.push_back({("delete from " + table + " where 会社コード = '01' and 社員番号 = '000001' and 年月度 = '2010 4'")
                            .toUtf8(),
                        {},
                        {}});
    for (const QString &table : kTables) {
        Statement st;
        QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" values ");
        // All rows of a table go into one insert, and the parameter numbers run on from row to row
        // because they come from the size of values. Two rows of three columns give ($1,$2,$3),
        // ($4,$5,$6).
        for (const QVariantList &r : rows[table]) {
            QStringList marks;
            for (const QVariant &v : r) {
                st.values << valueText(v).toUtf8();
                st.nulls << v.isNull();
                marks << QStringLiteral("$%1").arg(st.values.size());
            }
            // The row's values are already appended here. After the first row both sizes are equal
            // and no comma is written; from the second on, values is larger and the comma is.
            sql += (st.values.size() > r.size() ? QStringLiteral(", (") : QStringLiteral("(")) + marks.join(u',') + u')';
        }
        st.sql = sql.toUtf8();
        work.push_back(st);
    }
    work.push_back({"commit", {}, {}});
    work.push_back({kReadDays, {}, {}});

    // Prepared once, as the program keeps its queries.
    for (int i = 0; i < work.size(); ++i)
        PQclear(PQprepare(pg, QByteArray::number(i).prepend("s").constData(), work[i].sql.constData(),
                          int(work[i].values.size()), nullptr));
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < work.size(); ++i) {
            const auto p = work[i].params();
            // No lengths or formats are passed: the values go as zero-terminated text and the
            // results come back as text. Each call waits for its result, which makes one round
            // trip per statement.
            PQclear(PQexecPrepared(pg, QByteArray::number(i).prepend("s").constData(), int(p.size()), p.data(),
                                   nullptr, nullptr, 0));
        }
        times << clock.nsecsElapsed() / 1e6;
    }
    out.prepared = median(times);

    // The list is reused, so the prepared times must go before the pipelined ones are gathered.
    times.clear();
    if (PQenterPipelineMode(pg) == 1) {
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            // Sending does not wait for an answer, so the whole list is queued before a single
            // result is read.
            for (int i = 0; i < work.size(); ++i) {
                const auto p = work[i].params();
                PQsendQueryPrepared(pg, QByteArray::number(i).prepend("s").constData(), int(p.size()), p.data(),
                                    nullptr, nullptr, 0);
            }
            // Marks the end of the batch and flushes what is queued. The server answers it with a
            // result of its own, after those of the statements.
            PQpipelineSync(pg);
            // Every statement's result, then the sync's.
            for (int i = 0; i < work.size(); ++i) {
                // In pipeline mode a null pointer ends the results of one statement, not of the
                // whole batch, so this inner loop runs once per statement.
                while (PGresult *r = PQgetResult(pg))
                    PQclear(r);
            }
            // The sync result is not followed by a null pointer of its own, so the loop stops on
            // its status and does not ask again.
            while (PGresult *r = PQgetResult(pg)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync)
                    break;
            }
            times << clock.nsecsElapsed() / 1e6;
        }
        // Leaving pipeline mode works only when all results have been read, which the two loops
        // above see to.
        PQexitPipelineMode(pg);
        out.pipelined = median(times);
    }
    PQfinish(pg);
    return out;
}

} // namespace

class TstStoreLimits : public QObject
{
    Q_OBJECT
private slots:
    void storeAndLoadMonth_data() { TestDb::addKinds(); }
    void storeAndLoadMonth()
    {
        QFETCH(int, kind);
        // The setting is turned on just for the opening of this connection and put back before the
        // result is looked at, so an early return does not leave it on.
        CADO::setEmbeddedSync(true); // what the program runs
        const bool opened = KinmuFixture::open(kind);
        CADO::setEmbeddedSync(false);
        if (!opened)
            return;
        GintNendoMatsu = 3;
        // The clock stands still until the end of the test, so whatever is read from it is the
        // same in each round and on each day the test is run.
        Clock::setFixed(QDateTime(QDate(2010, 4, 26), QTime(9, 0)));
        KinmuDays days, loaded;
        GtypKinmuMonth month, loadedMonth;
        const auto load = [](KinmuDays &d, GtypKinmuMonth &m) {
            return GfnclngGetKinmuHyo(kShain, QStringLiteral("2010 4"), 25, QStringLiteral("P1"), d, m, kinds(),
                                      QStringLiteral("A"), QStringLiteral("A"));
        };
        load(days, month);
        // Spare slots and days with a holiday class other than 0 stay as loaded; the others get a
        // start and an end time, so the month that is stored has real content.
        for (GtypKinmuDay &d : days) {
            if (!d.isSpare() && d.休日区分 == 0) {
                d.出勤時刻 = QStringLiteral("09:00");
                d.退勤時刻 = QStringLiteral("19:30");
            }
        }
        QList<double> times;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            QVERIFY(GsubSaveKinmuHyo(days, month));
            // The load goes into separate objects, so each round stores the same unchanged month.
            // The expected 31 is the number of days from 26 March to 25 April.
            QCOMPARE(load(loaded, loadedMonth), 31);
            times << clock.nsecsElapsed() / 1e6;
        }
        // The round trips of one store and load: every statement, query and transaction step
        // reaches the observer.
        int roundTrips = 0;
        // Counting is done on an extra save and load after the timed rounds, so the observer adds
        // nothing to the times. It holds a reference to a local variable and is therefore removed
        // right after use.
        CADO::statementObserver() = [&roundTrips](const QString &, const QVariantList &) { ++roundTrips; };
        QVERIFY(GsubSaveKinmuHyo(days, month));
        QCOMPARE(load(loaded, loadedMonth), 31);
        CADO::statementObserver() = {};
        // Looks at the last day slot, which shows that the load reached the end of the month and
        // that the values survived the trip.
        QVERIFY(firstDifference(days[30], loaded[30]).isEmpty());

        // The same rows, as stored, for the plain forms.
        QHash<QString, Rows> rows;
        for (const QString &table : kTables) {
            ResultTable t;
            const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from ") + table, t);
            QVERIFY(n > 0);
            for (int r = 0; r < n; ++r) {
                QVariantList row;
                // fieldUBound() is the index of the last field, not the number of fields, so the
                // loop includes it.
                for (int f = 0; f <= t.fieldUBound(); ++f)
                    row << t(f, r);
                rows[table] << row;
            }
        }
        const QString path = GobjCADO->GstrDB;
        const double program = median(times);
        if (kind == TestDb::Embedded) {
            // The process number in the name keeps runs that go on at the same time apart, and a
            // file left by an earlier run is removed so that the tables can be created.
            const QString plain = TestDb::tempDir().filePath(QStringLiteral("limit-%1.mde").arg(QCoreApplication::applicationPid()));
            QFile::remove(plain);
            {
                // The inner block ends this connection before sqliteLimit opens the same file. The
                // tables are made from the program's own schema, so both sides write to the same
                // definitions.
                CADO db;
                db.allowCreate = true;
                db.GstrDB = plain;
                db.GfncblnConnection(true);
                QVERIFY(db.GfncblnConnection());
                for (const QString &table : kTables)
                    for (const QString &stmt : Schema::ddl(*Schema::find(table), false))
                        QVERIFY(db.GfncblnExecute(stmt, false));
            }
            const double limit = sqliteLimit(plain, rows);
            QVERIFY(limit > 0);
            qInfo("store and load one month (embedded, write-ahead log, full sync): %.2f ms; limit %.2f ms (sqlite3 C "
                  "API, one transaction); ratio %.2f (aim 1.5); %d statements",
                  program, limit, program / limit, roundTrips);
        } else {
            // This runs in the program's own database. Its deletes and inserts put back the very
            // rows that were read from there, so the contents remain the same.
            const LibpqLimits limit = libpqLimits(path, rows);
            QVERIFY(limit.prepared > 0);
            QVERIFY(limit.pipelined > 0);
            qInfo("store and load one month (server): %.2f ms in %d round trips (aim 12); limits: libpq prepared once "
                  "%.2f ms in 9 round trips (ratio %.2f), libpq pipelined %.2f ms in one (ratio %.2f)",
                  program, roundTrips, limit.prepared, program / limit.prepared, limit.pipelined,
                  program / limit.pipelined);
            // Times vary with the machine and are only printed. The number of round trips does
            // not, so it can be held to a fixed bound.
            QVERIFY2(roundTrips <= 12, qPrintable(QString::number(roundTrips)));
        }
        Clock::setFixed({});
        GobjCADO.reset(); // its kept queries end with the connection, before the drivers do
    }
};

QTEST_GUILESS_MAIN(TstStoreLimits)
#include "tst_store_limits.moc"
