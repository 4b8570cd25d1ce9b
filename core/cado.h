#pragma once
#include "core/resulttable.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

// The session's one database connection. Callers never see an error object: every failure is
// reported to the user here, and the caller only tests the Boolean or the row count.
//
// Two kinds: a path ending ".MDE" (any case) is the embedded database file (SQLite); any other
// path is a data-link file whose keywords name a PostgreSQL server.
class CADO
{
public:
    CADO();
    ~CADO();
    CADO(const CADO &) = delete;
    CADO &operator=(const CADO &) = delete;

    QString GstrDB;

    bool GfncblnConnection() const { return m_connected; }
    // True opens (a fresh connection each time), anything else closes. Never throws.
    void GfncblnConnection(bool open);

    bool GfncblnBeginTrans();
    bool GfncblnCommitTrans();
    void GsubRollbackTrans();

    // One write statement. "True"/"False" outside quoted text become -1/0 before execution.
    bool GfncblnExecute(const QString &statement, bool noMessage);
    // The same with values bound to '?' placeholders (the form new code uses).
    bool GfncblnExecute(const QString &statement, const QVariantList &params, bool noMessage);

    // One write whose failure is expected in normal use and after which the caller goes on inside
    // its transaction: there it runs under a savepoint of its own, so that a failure undoes only
    // this statement. Shows no message. Any other failed statement inside a transaction dooms it:
    // its commit is refused, and it is rolled back whole on both kinds.
    bool tryExecute(const QString &statement, const QVariantList &params);

    // One query; returns rows (>= 1), 0 when empty, -1 on failure (table then in the empty shape).
    int GfnclngGetData(const QString &query, ResultTable &table);
    int GfnclngGetData(const QString &query, const QVariantList &params, ResultTable &table);

    // A write that must change exactly the one row it names (the update of a record an editor
    // shows). No row changed means another user deleted the record meanwhile: reported as such
    // ("更新不可") and false, so that the caller's transaction rolls back.
    bool executeOne(const QString &statement, const QVariantList &params);
    // The rows the last successful write changed.
    int lastRowsAffected() const { return m_lastRows; }
    // The last failure was the server going away; the next statement outside a transaction
    // connects again first.
    bool lastWasConnectionLost() const { return m_lastLost; }

    // --- beyond the classic interface ---
    static bool isEmbeddedPath(const QString &path);
    bool isEmbedded() const { return isEmbeddedPath(GstrDB); }
    bool inTransaction() const { return m_transDepth > 0; }
    // Nesting levels for Transaction: 1 is the real transaction. Deeper levels are savepoints
    // only when the outer level was begun with innerSavepoints (its caller goes on after an inner
    // failure); otherwise they cost nothing, and an inner level undone after it wrote leaves the
    // whole transaction to be undone. beginLevel() returns the new level, or 0 on failure
    // (reported unless quiet).
    int beginLevel(bool quiet = false, bool innerSavepoints = false);
    bool commitLevel(int level, bool quiet = false);
    void rollbackLevel(int level);
    // Lets the embedded kind create a missing file (only the first start of a new installation).
    bool allowCreate = false;
    // What the last failure was, for callers and tests that need more than the Boolean.
    QString lastErrorText() const { return m_lastError; }
    // What the server itself said when the connection was lost (empty otherwise): a detail.
    QString lastErrorDetail() const { return m_lastDetail; }
    bool lastWasKeyViolation() const { return m_lastKeyViolation; }
    // The last failure was the database refusing writes at all (read-only, full).
    bool lastWasNotWritable() const { return m_lastNotWritable; }
    // The last failure as the user reads it: the database's text, after a sentence saying that
    // nothing can be written when that was the cause.
    QString failureText() const;
    QSqlDatabase database() const;

    // Rewrites applied to statement text: date literals to the canonical stored form, and
    // (for write statements) the Boolean words.
    static QString rewriteStatement(const QString &sql, bool booleans);
    // How a bound value reaches the database: a text always as text, a Boolean as -1/0.
    static QVariant bindValue(const QVariant &v);
    // The explicit date for binding: a QDate, the date of a QDateTime, or a date text in the forms
    // the system writes ("2010/ 4/ 5", "2010/04/05", "2010-04-05"); anything else is a null date.
    // A text bound without it stays text, so a date column compared with it would compare texts.
    static QVariant dateParam(const QVariant &v);

    // The database password of the embedded kind is a setting; SQLite files carry none.
    static QString databasePassword();
    // Whether embedded connections wait for the disk after each commit (on by default). Test
    // support turns it off: a lost test database is of no matter, and the waits dominate.
    static void setEmbeddedSync(bool on);
    // Writes run by this process to a master list (a table named …一覧) or to 所属履歴, on any
    // connection: what was read from them may be kept while this stays the same.
    static quint64 masterWrites();
    // Sees every statement and query with its values before it runs, and the transaction control
    // (begin, commit, rollback, savepoints) as its text, for tests that count them.
    static std::function<void(const QString &sql, const QVariantList &params)> &statementObserver();

private:
    bool open(bool quiet = false);
    void close();
    bool reconnectIfLost();
    void noteIfLost(const class QSqlError &e);
    bool run(const QString &sql, const QVariantList &params, bool isWrite, ResultTable *table,
             int *rows, bool goOn);
    template <class Source>
    bool readRows(Source &q, ResultTable &table, int *rows);
    void failed(bool savepoint);
    void noteError(const class QSqlError &e);
    void reportFailure(const class QSqlError &e, bool quiet);
    void reportDoomed(bool quiet);
    void showFailure(const QString &text) const;
    bool beginOuter(bool quiet);
    bool commitOuter(bool quiet);

    QString m_connName;
    bool m_connected = false;
    bool m_inTrans = false;
    int m_transDepth = 0;
    bool m_postgres = false;
    QString m_lastError;
    // The server's own words behind a lost connection, kept out of the Japanese text.
    QString m_lastDetail;
    bool m_lastKeyViolation = false;
    bool m_lastNotWritable = false;
    bool m_lastSilent = false;
    bool m_lost = false;
    bool m_lastLost = false;
    int m_lastRows = 0;
    // Begun through GfncblnBeginTrans: there the no-message flag marks a statement the caller
    // goes on after (such callers never nest and know no other way to ask).
    bool m_classicTrans = false;
    // The innermost level open when a statement failed without a savepoint; 0 while none did.
    int m_failedLevel = 0;
    // Inner levels of the open transaction are savepoints; else the writes run before each began.
    bool m_innerSavepoints = false;
    std::vector<quint64> m_levelWrites;
    quint64 m_writes = 0;
    // One prepared query per statement text and kind (write, read), while the connection lives.
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

// Quotes a text value for statement text, doubling single quotes. The only place values are
// pasted into SQL; everything else is bound.
QString quoteText(const QString &value);

// Reads a data-link file into connection keywords (host, port, dbname, user).
struct DataLink
{
    QString host, database, user;
    int port = 5432;
    QString error;
    static DataLink read(const QString &path);
};
