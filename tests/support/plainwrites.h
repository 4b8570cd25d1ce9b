/*
 * Times the writing of given rows through the bare sqlite3 and libpq interfaces. Both timers open
 * a connection of their own, start the clock only once it is up, and send everything between one
 * begin and one commit; a failure on the way turns the commit into a rollback. SQLite gets typed
 * values through bindSqlite, libpq gets text, and valueText gives the text form for both. Table
 * names go into the SQL unquoted.
 */
#pragma once
#include "core/cado.h"
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

// A benchmark's limit for a write: rows of tables written by the plainest program of each kind,
// on a connection of its own, in one transaction. The rows are as a read gives them, in the
// tables' column order.
namespace PlainWrites {

using Rows = QList<QVariantList>;
using Tables = QList<QPair<QString, Rows>>;

inline QString valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The value in a statement's slot, as the library takes it.
inline void bindSqlite(sqlite3_stmt *st, int slot, const QVariant &v)
{
    // Null is tested before the type, because a QVariant can be null and still carry a type such
    // as Int.
    if (v.isNull())
        sqlite3_bind_null(st, slot);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, slot, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, slot, v.toDouble());
    else {
        const QByteArray text = valueText(v).toUtf8();
        // SQLITE_TRANSIENT makes the library copy the bytes at once: text is gone at the end of
        // this block, before the statement is stepped.
        sqlite3_bind_text(st, slot, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// The sqlite3 C API: each table's insert prepared once and stepped per row. Milliseconds; -1 on a
// failure.
inline double sqliteInserts(const QString &path, const Tables &tables, bool sync)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        // sqlite3_open hands out a handle even when it fails, and that has to be closed too.
        sqlite3_close(db);
        return -1;
    }
    // Set before the transaction begins, since SQLite does not change synchronous inside one.
    sqlite3_exec(db, sync ? "pragma synchronous = full" : "pragma synchronous = off", nullptr, nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    bool ok = sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto &[table, rows] : tables) {
        if (!ok || rows.isEmpty())
            continue;
        // One mark per column of the first row: three columns give ?,?,?. The other rows must be
        // as long, because sqlite3_reset keeps the values bound for the row before.
        const QStringList marks(rows.first().size(), QStringLiteral("?"));
        const QByteArray sql = (QStringLiteral("insert into ") + table + QStringLiteral(" values (") + marks.join(u',') + u')').toUtf8();
        sqlite3_stmt *st = nullptr;
        ok = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK;
        for (const QVariantList &r : rows) {
            if (!ok)
                break;
            for (int c = 0; c < r.size(); ++c)
                bindSqlite(st, c + 1, r.at(c));
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    // The exec stands before "&& ok" so that it runs in either case; a rollback that succeeds
    // still leaves ok false.
    ok = sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ok ? ms : -1;
}

// The caller ends the connection with PQfinish. No password is passed, so libpq looks for one in
// its own places, such as PGPASSWORD.
inline PGconn *libpqConnection(const QString &dataLink)
{
    const DataLink dl = DataLink::read(dataLink);
    const QByteArray conn =
        QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(dl.host).arg(dl.port).arg(dl.database, dl.user).toUtf8();
    PGconn *pg = PQconnectdb(conn.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        PQfinish(pg);
        return nullptr;
    }
    return pg;
}

// libpq: multi-row inserts of up to rowsPerInsert rows, each size prepared once, the values sent
// as text. Milliseconds; -1 on a failure.
inline double libpqInserts(const QString &dataLink, const Tables &tables, int rowsPerInsert)
{
    PGconn *pg = libpqConnection(dataLink);
    if (!pg)
        return -1;
    const auto command = [pg](const char *sql) {
        PGresult *r = PQexec(pg, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    };
    QElapsedTimer clock;
    clock.start();
    bool ok = command("begin");
    int prepared = 0;
    for (const auto &[table, rows] : tables) {
        if (!ok || rows.isEmpty())
            break;
        const int columns = int(rows.first().size());
        // With 250 rows and 100 per insert the batches are 100, 100 and 50, so two statements are
        // prepared. The map is new for each table, while the counter runs on, since statement
        // names must be unique within the session.
        QHash<int, QByteArray> names; // statement by its number of rows
        for (qsizetype from = 0; ok && from < rows.size(); from += rowsPerInsert) {
            const int n = int(qMin<qsizetype>(rowsPerInsert, rows.size() - from));
            if (!names.contains(n)) {
                QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" values ");
                for (int r = 0; r < n; ++r) {
                    QStringList marks;
                    // Numbered through the whole statement: with 3 columns, the second row gets
                    // $4, $5 and $6.
                    for (int c = 0; c < columns; ++c)
                        marks << QStringLiteral("$%1").arg(r * columns + c + 1);
                    sql += (r ? QStringLiteral(", (") : QStringLiteral("(")) + marks.join(u',') + u')';
                }
                const QByteArray name = "w" + QByteArray::number(++prepared);
                PGresult *p = PQprepare(pg, name.constData(), sql.toUtf8().constData(), n * columns, nullptr);
                ok = PQresultStatus(p) == PGRES_COMMAND_OK;
                PQclear(p);
                names.insert(n, name);
            }
            // texts owns the bytes that values points into, so it has to live until PQexecPrepared
            // returns.
            std::vector<QByteArray> texts;
            std::vector<const char *> values;
            texts.reserve(size_t(n * columns));
            for (qsizetype r = from; r < from + n; ++r)
                for (const QVariant &v : rows.at(r)) {
                    texts.push_back(valueText(v).toUtf8());
                    values.push_back(v.isNull() ? nullptr : texts.back().constData());
                }
            PGresult *res = PQexecPrepared(pg, names.value(n).constData(), int(values.size()), values.data(), nullptr,
                                           nullptr, 0);
            ok = ok && PQresultStatus(res) == PGRES_COMMAND_OK;
            PQclear(res);
        }
    }
    ok = command(ok ? "commit" : "rollback") && ok;
    const double ms = clock.nsecsElapsed() / 1e6;
    PQfinish(pg);
    return ok ? ms : -1;
}

} // namespace PlainWrites
