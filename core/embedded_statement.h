#pragma once
#include <QByteArray>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDatabase;

// A bound statement of the embedded kind, prepared once on the connection's own handle and run
// there. The driver's positional binding files every value under a formatted name, which cost more
// than the library's work for a month's rows; here the values go to the library as they are, the
// texts as UTF-8, the form the file keeps. The values are bound as the database class binds them
// (CADO::bindValue); what is read back and what a failure says are the driver's own: the same
// types, the same null, the same texts and codes, so callers cannot tell the two apart.
class EmbeddedStatement
{
public:
    EmbeddedStatement() = default;
    ~EmbeddedStatement();
    EmbeddedStatement(EmbeddedStatement &&other) noexcept;
    EmbeddedStatement &operator=(EmbeddedStatement &&other) noexcept;
    EmbeddedStatement(const EmbeddedStatement &) = delete;
    EmbeddedStatement &operator=(const EmbeddedStatement &) = delete;

    // The library's handle of an open embedded connection, or null for any other kind.
    static sqlite3 *handleOf(const QSqlDatabase &db);

    bool prepare(sqlite3 *db, const QString &sql);
    // Binds the values in order (as CADO::bindValue has them reach the database) and takes the
    // first step; a read then goes on with next().
    bool exec(const QVariantList &params);
    // The next row of a read (the first one comes from exec()); false at the end or on a failure.
    bool next();
    int columnCount() const;
    QVariant value(int column) const;
    // The rows the last write changed.
    int numRowsAffected() const;
    // Ends the run, and with it the read lock of a read.
    void finish();
    QSqlError lastError() const { return m_error; }

private:
    bool step();
    void fail(const char *what, QSqlError::ErrorType type, int code);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_row = false;  // a row is there to read
    bool m_first = false; // the row exec() stepped to is not handed out yet
    QSqlError m_error;
    QList<QByteArray> m_texts; // the bound texts, until the next run binds again
};
