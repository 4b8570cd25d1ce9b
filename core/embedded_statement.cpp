/*
 * Runs one SQLite statement directly on the connection's handle, keeping the statement, the bound
 * text bytes and the row state between calls. prepare() must succeed first; exec() then resets,
 * binds every value and takes the first step, and next() and value() read on from there. Because
 * exec() has already stepped, m_first holds back that row until next() hands it out. Failures
 * inside the library pass through fail(), which stores the error and clears the row state.
 */
#include "core/embedded_statement.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUuid>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace {

// The library's text of its last failure, as the driver reports it.
QString libraryText(sqlite3 *db)
{
    // The library owns this text and may overwrite it on its next call; QString takes a copy.
    return QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(db)));
}

// What the driver takes for NULL: an empty variant, and the null or invalid forms of the types it
// knows.
bool boundAsNull(const QVariant &v)
{
    // This looks at the variant alone, not at the value inside: a variant holding an invalid QDate
    // gets past it, hence the switch by type.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(v.constData())->isNull();
    default:
        return false;
    }
}

// The library keeps its texts as UTF-8: converted here, once, rather than by the library from
// UTF-16. The bytes live in the statement's own list until the next run binds again.
int bindText(sqlite3_stmt *st, int i, const QString &text, QList<QByteArray> &texts)
{
    // SQLITE_STATIC makes the library keep the pointer without copying, so these bytes must stay
    // unchanged while bound. Growth of the list moves the QByteArray objects, not their
    // characters.
    texts << text.toUtf8();
    const QByteArray &bytes = texts.last();
    // Never a null pointer, which the library would take for NULL: the empty text is a value.
    return sqlite3_bind_text(st, i, bytes.isNull() ? "" : bytes.constData(), int(bytes.size()), SQLITE_STATIC);
}

// One value, as the database class binds it (CADO::bindValue: a text always as text, a null one as
// the empty text; a Boolean as -1/0) and as the driver then does.
int bindOne(sqlite3_stmt *st, int i, const QVariant &v, QList<QByteArray> &texts)
{
    // These two types are taken before the NULL test: a null QString becomes the empty text and a
    // null Boolean 0, where boundAsNull() would make both NULL.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
    case QMetaType::QString:
        return bindText(st, i, *static_cast<const QString *>(v.constData()), texts);
    default:
        break;
    }
    if (boundAsNull(v))
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        // The caller's list outlives the step that reads it: no copy.
        const QByteArray *bytes = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(st, i, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, i, v.toDouble());
    // Bound as 64 bits, so an unsigned 4294967295 stays positive instead of turning into -1.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText(st, i, v.toDateTime().toString(Qt::ISODateWithMs), texts);
    case QMetaType::QTime:
        return bindText(st, i, v.toTime().toString(u"hh:mm:ss.zzz"), texts);
    default:
        return bindText(st, i, v.toString(), texts);
    }
}

} // namespace

// Finalizing a null statement does nothing, so default-made and moved-from objects need no test.
EmbeddedStatement::~EmbeddedStatement() { sqlite3_finalize(m_stmt); }

// The source's pointers become null, so the statement is finalized by one owner only. Moving the
// list keeps the bytes where they are, and the bound pointers stay valid.
EmbeddedStatement::EmbeddedStatement(EmbeddedStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)), m_row(other.m_row),
      m_first(other.m_first), m_error(std::move(other.m_error)), m_texts(std::move(other.m_texts))
{
}

EmbeddedStatement &EmbeddedStatement::operator=(EmbeddedStatement &&other) noexcept
{
    if (this != &other) {
        // The old statement goes before m_texts is replaced, as its bindings point into those
        // bytes; without this it would leak.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_row = other.m_row;
        m_first = other.m_first;
        m_error = std::move(other.m_error);
        m_texts = std::move(other.m_texts);
    }
    return *this;
}

sqlite3 *EmbeddedStatement::handleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The variant holds the driver's own pointer type; the name is compared before the cast
    // because another driver's handle would be misread as this one. constData() points at the
    // stored pointer, hence the double indirection.
    if (!h.isValid() || std::strcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

void EmbeddedStatement::fail(const char *what, QSqlError::ErrorType type, int code)
{
    // Reads the connection's latest error, so it must run before any library call that could
    // replace it. The translation context is the driver's, which gives the driver's wording.
    m_error = QSqlError(QCoreApplication::translate("QSQLiteResult", what), libraryText(m_db), type,
                        QString::number(code));
    m_row = m_first = false;
}

bool EmbeddedStatement::prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = db;
    m_error = QSqlError();
    const void *tail = nullptr;
    // The length is in bytes and includes the terminating zero: 8 characters give 18. The tail
    // points into sql's own buffer, just past the first statement.
    const int res = sqlite3_prepare16_v2(db, sql.constData(), int((sql.size() + 1) * sizeof(QChar)), &m_stmt, &tail);
    if (res != SQLITE_OK) {
        fail("Unable to execute statement", QSqlError::StatementError, res);
    } else if (tail && !QString(reinterpret_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        // Only blanks may follow the first statement: "SELECT 1; " passes, "SELECT 1; SELECT 2" is
        // refused, and so is a comment after the semicolon.
        fail("Unable to execute multiple statements at a time", QSqlError::StatementError, SQLITE_MISUSE);
    } else {
        return true;
    }
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    return false;
}

bool EmbeddedStatement::exec(const QVariantList &params)
{
    m_error = QSqlError();
    m_row = m_first = false;
    if (!m_stmt)
        return false;
    // Values cannot be bound while a run is under way. A failed step() has already reset the
    // statement, so its error does not come up again here.
    const int reset = sqlite3_reset(m_stmt);
    if (reset != SQLITE_OK) {
        fail("Unable to reset statement", QSqlError::StatementError, reset);
        return false;
    }
    // A reset keeps the old bindings, so a short list would silently run with values of the
    // previous run; the count must match exactly.
    const int count = sqlite3_bind_parameter_count(m_stmt);
    if (count != params.size()) {
        m_error = QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"), QString(),
                            QSqlError::StatementError);
        return false;
    }
    // Cleared only after the reset, since a run under way could still read these bytes.
    m_texts.clear();
    m_texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        // SQL parameters count from 1, the list from 0.
        const int res = bindOne(m_stmt, i + 1, params.at(i), m_texts);
        if (res != SQLITE_OK) {
            fail("Unable to bind parameters", QSqlError::StatementError, res);
            return false;
        }
    }
    if (!step())
        return false;
    m_first = m_row;
    return true;
}

bool EmbeddedStatement::step()
{
    int res = sqlite3_step(m_stmt);
    switch (res) {
    case SQLITE_ROW:
        m_row = true;
        return true;
    case SQLITE_DONE:
        m_row = false;
        // Ends the run as soon as the rows are used up, so a read lock does not wait for finish().
        sqlite3_reset(m_stmt);
        return true;
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
        // The generic codes: the reset gives the specific one.
        res = sqlite3_reset(m_stmt);
        fail("Unable to fetch row", QSqlError::ConnectionError, res);
        return false;
    default:
        // The error is stored before the reset here, the reverse of the case above, because the
        // step's own code is already the one to report.
        fail("Unable to fetch row", QSqlError::ConnectionError, res);
        sqlite3_reset(m_stmt);
        return false;
    }
}

// For two rows, exec() steps to the first; the first call hands it out without stepping, the
// second steps to row two, the third meets the end and returns false.
bool EmbeddedStatement::next()
{
    if (m_first) {
        m_first = false;
        return true;
    }
    // Needed after the end: another step would start the statement again from its first row.
    if (!m_row)
        return false;
    return step() && m_row;
}

int EmbeddedStatement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

// Needs a current row. The type is that of the stored value, not of the column's declaration, so a
// Boolean bound as true comes back as the integer -1.
QVariant EmbeddedStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
}

// The count belongs to the connection, not to this statement: read it before another write runs
// there. A SELECT leaves the earlier number standing.
int EmbeddedStatement::numRowsAffected() const { return m_db ? sqlite3_changes(m_db) : 0; }

void EmbeddedStatement::finish()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_row = m_first = false;
}
