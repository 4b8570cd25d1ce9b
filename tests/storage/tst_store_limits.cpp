#include "core/cado.h"
#include "core/clock.h"
#include "core/schema.h"
#include "kinmu_fixture.h"
#include "rules/storage/kinmu_storage.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace KinmuFixture;

// Storing and loading one month as the program runs it (its journal and waits for the disk),
// printed beside the same rows written and read back as plainly as each kind allows: one sqlite3
// transaction of prepared inserts, one libpq transaction of multi-row inserts. The ratio is what
// the program's layers cost.
namespace {

const QString kShain = QStringLiteral("000001");
const QStringList kTables{QStringLiteral("勤務表日別"), QStringLiteral("勤務表週別"), QStringLiteral("勤務表月度別")};
constexpr int kRounds = 40;

using Rows = QList<QVariantList>;

QString valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

double median(QList<double> t)
{
    std::sort(t.begin(), t.end());
    return t.at(t.size() / 2);
}

// The plain embedded form: delete, prepared inserts and a read of the month, in one transaction.
double sqliteLimit(const QString &path, const QHash<QString, Rows> &rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return -1;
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
            const Rows &rs = rows[table];
            QStringList marks(rs.first().size(), QStringLiteral("?"));
            const QByteArray ins = ("insert into " + table + " values (" + marks.join(u',') + u')').toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, ins.constData(), -1, &st, nullptr);
            for (const QVariantList &r : rs) {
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
                        sqlite3_bind_text(st, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    }
                }
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        for (const QString &table : kTables) {
            const QByteArray sel = ("select * from " + table + " where 会社コード = '01' and 社員番号 = '000001'").toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sel.constData(), -1, &st, nullptr);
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

// The plain server form: one transaction of a delete and one multi-row insert per table, then a
// read of the month.
double libpqLimit(const QString &dataLink, const QHash<QString, Rows> &rows)
{
    const DataLink dl = DataLink::read(dataLink);
    const QByteArray conn = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                .arg(dl.host)
                                .arg(dl.port)
                                .arg(dl.database, dl.user)
                                .toUtf8();
    PGconn *pg = PQconnectdb(conn.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        PQfinish(pg);
        return -1;
    }
    const auto run = [pg](const QByteArray &sql, const QList<QByteArray> &values, const QList<bool> &nulls) {
        std::vector<const char *> p;
        for (int i = 0; i < values.size(); ++i)
            p.push_back(nulls.at(i) ? nullptr : values.at(i).constData());
        PGresult *r = PQexecParams(pg, sql.constData(), int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
        PQclear(r);
    };
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        run("begin", {}, {});
        for (const QString &table : kTables) {
            run(("delete from " + table + " where 会社コード = '01' and 社員番号 = '000001'").toUtf8(), {}, {});
            QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" values ");
            QList<QByteArray> values;
            QList<bool> nulls;
            for (const QVariantList &r : rows[table]) {
                QStringList marks;
                for (const QVariant &v : r) {
                    values << valueText(v).toUtf8();
                    nulls << v.isNull();
                    marks << QStringLiteral("$%1").arg(values.size());
                }
                sql += (values.size() > r.size() ? QStringLiteral(", (") : QStringLiteral("(")) + marks.join(u',') + u')';
            }
            run(sql.toUtf8(), values, nulls);
        }
        run("commit", {}, {});
        for (const QString &table : kTables)
            run(("select * from " + table + " where 会社コード = '01' and 社員番号 = '000001'").toUtf8(), {}, {});
        times << clock.nsecsElapsed() / 1e6;
    }
    PQfinish(pg);
    return median(times);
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
        CADO::setEmbeddedSync(true); // what the program runs
        const bool opened = KinmuFixture::open(kind);
        CADO::setEmbeddedSync(false);
        if (!opened)
            return;
        GintNendoMatsu = 3;
        Clock::setFixed(QDateTime(QDate(2010, 4, 26), QTime(9, 0)));
        GtypKinmuDays days, loaded;
        GtypKinmuMonth month, loadedMonth;
        const auto load = [](GtypKinmuDays &d, GtypKinmuMonth &m) {
            return GfnclngGetKinmuHyo(kShain, QStringLiteral("2010 4"), 25, QStringLiteral("P1"), d, m, kinds(),
                                      QStringLiteral("A"), QStringLiteral("A"));
        };
        load(days, month);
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
            QCOMPARE(load(loaded, loadedMonth), 31);
            times << clock.nsecsElapsed() / 1e6;
        }
        QVERIFY(firstDifference(days[30], loaded[30]).isEmpty());

        // The same rows, as stored, for the plain forms.
        QHash<QString, Rows> rows;
        for (const QString &table : kTables) {
            CResultTable t;
            const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from ") + table, t);
            QVERIFY(n > 0);
            for (int r = 0; r < n; ++r) {
                QVariantList row;
                for (int f = 0; f <= t.fieldUBound(); ++f)
                    row << t(f, r);
                rows[table] << row;
            }
        }
        const QString path = GobjCADO->GstrDB;
        const double program = median(times);
        double limit = -1;
        if (kind == TestDb::Embedded) {
            const QString plain = TestDb::tempDir().filePath(QStringLiteral("limit-%1.mde").arg(QCoreApplication::applicationPid()));
            QFile::remove(plain);
            {
                CADO db;
                db.allowCreate = true;
                db.GstrDB = plain;
                db.GfncblnConnection(true);
                QVERIFY(db.GfncblnConnection());
                for (const QString &table : kTables)
                    for (const QString &stmt : Schema::ddl(*Schema::find(table), false))
                        QVERIFY(db.GfncblnExecute(stmt, false));
            }
            limit = sqliteLimit(plain, rows);
        } else {
            limit = libpqLimit(path, rows);
        }
        QVERIFY(limit > 0);
        qInfo("store and load one month (%s): %.2f ms; limit %.2f ms (%s); ratio %.1f",
              kind == TestDb::Embedded ? "embedded, write-ahead log, full sync" : "server", program, limit,
              kind == TestDb::Embedded ? "sqlite3 C API" : "libpq, multi-row inserts", program / limit);
        Clock::setFixed({});
        GobjCADO.reset(); // its kept queries end with the connection, before the drivers do
    }
};

QTEST_GUILESS_MAIN(TstStoreLimits)
#include "tst_store_limits.moc"
