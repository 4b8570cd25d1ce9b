#include "core/cado.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <filesystem>

namespace {

const QString kErrTitle = QStringLiteral("ｴﾗｰ");
const QString kDupText = QStringLiteral("既に同じデータが存在しているため、更新できません。");
const QString kDupTitle = QStringLiteral("データ重複");
const QString kLostText = QStringLiteral("データベースとの接続が切れました。入力内容はそのままです。\r\n次の操作で接続し直します。");
const QString kGoneText = QStringLiteral("他のユーザーによって削除されています。");
const QString kGoneTitle = QStringLiteral("更新不可");
// Never an empty box: a failure without any text of the driver's.
const QString kNoText = QStringLiteral("データベースの処理に失敗しました。");

std::atomic<int> g_connSeq{0};
bool g_embeddedSync = true;

// "2010/ 4/ 5", "2010/04/20", "2010/4/5": year, month and day, a one-digit part possibly after a blank.
const QRegularExpression &slashDate()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})/ ?(\\d{1,2})/ ?(\\d{1,2})$"));
    return re;
}
const QRegularExpression &isoDate()
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return re;
}

// The canonical stored form of a date literal, or an empty string when the text is no date.
QString canonicalDate(const QString &text)
{
    const auto m = slashDate().match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A driver text as lines without the indentation some drivers put before their hints.
QString tidy(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(QStringLiteral("\r\n"));
}

const QString kLineBreak = QStringLiteral("\r\n");

// A new database file holds personal data and password hashes: readable by its owner only, from
// the moment it exists (the engine then gives its journal files the same mode).
bool createPrivateFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A data-link file holds a few keywords: anything this large is no data-link file.
constexpr qint64 kDataLinkMax = 64 * 1024;

} // namespace

QString GfncstrQuote(const QString &value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

CADO::CADO() : m_connName(QStringLiteral("korvani-%1").arg(++g_connSeq)) {}

CADO::~CADO()
{
    close();
    if (QSqlDatabase::contains(m_connName))
        QSqlDatabase::removeDatabase(m_connName);
}

bool CADO::isEmbeddedPath(const QString &path) { return path.right(4).toUpper() == QStringLiteral(".MDE"); }

QString CADO::databasePassword() { return Settings::databasePassword(); }

QSqlDatabase CADO::database() const { return QSqlDatabase::database(m_connName, false); }

void CADO::GfncblnConnection(bool open)
{
    if (open)
        m_connected = this->open();
    else
        close();
}

DataLink DataLink::read(const QString &path)
{
    DataLink dl;
    const auto refuse = [&dl, &path] {
        dl.error = QStringLiteral("データリンクファイルを開けません。") + QStringLiteral("\r\n") + path;
        return dl;
    };
    // Only a small regular file: a pipe would block the open, a device would be read without end.
    std::error_code ec;
    const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), ec);
    QFile f(path);
    if (ec || !std::filesystem::is_regular_file(status) || QFileInfo(path).size() >= kDataLinkMax
        || !f.open(QIODevice::ReadOnly))
        return refuse();
    const QByteArray raw = f.read(kDataLinkMax);
    if (raw.size() >= kDataLinkMax)
        return refuse();
    QString text;
    if (raw.startsWith("\xFF\xFE")) // a UTF-16 data-link file as other tools write them
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData() + 2), (raw.size() - 2) / 2);
    else
        text = QString::fromUtf8(raw);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n;]")), Qt::SkipEmptyParts);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'[') || line.startsWith(u'#'))
            continue;
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString val = line.mid(eq + 1).trimmed();
        if (key == u"host" || key == u"hostaddr" || key == u"server" || key == u"data source")
            dl.host = val;
        else if (key == u"port")
            dl.port = val.toInt();
        else if (key == u"dbname" || key == u"database" || key == u"initial catalog")
            dl.database = val;
        else if (key == u"user" || key == u"user id" || key == u"uid")
            dl.user = val;
        // a password keyword is ignored on purpose: it comes from the user's password file
    }
    if (dl.database.isEmpty())
        dl.error = QStringLiteral("データリンクファイルにデータベース名がありません。") + QStringLiteral("\r\n") + path;
    return dl;
}

void CADO::setEmbeddedSync(bool on) { g_embeddedSync = on; }

bool CADO::open(bool quiet)
{
    close();
    m_connName = QStringLiteral("korvani-%1").arg(++g_connSeq);
    m_postgres = !isEmbedded();
    QString failure;
    if (!m_postgres) {
        if (!allowCreate && !QFileInfo::exists(GstrDB)) {
            failure = QStringLiteral("ファイル '%1' が見つかりません。").arg(GstrDB);
        } else if (!QFileInfo::exists(GstrDB) && !createPrivateFile(GstrDB)) {
            failure = QStringLiteral("データベースを開けません。") + kLineBreak + GstrDB;
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
            db.setDatabaseName(GstrDB);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (!db.open()) {
                failure = QStringLiteral("データベースを開けません。") + kLineBreak + tidy(db.lastError().text());
            } else {
                // SQLite opens any file lazily: a first read proves it is a database.
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
                    const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
                    const bool damaged = code == 26 || code == 11; // not a database, malformed
                    failure = (damaged ? QStringLiteral("データベースのファイルが壊れています。")
                                       : QStringLiteral("データベースを開けません。"))
                              + kLineBreak + tidy(q.lastError().databaseText());
                } else if (!g_embeddedSync) {
                    q.exec(QStringLiteral("pragma synchronous = off"));
                }
            }
        }
    } else {
        const DataLink dl = DataLink::read(GstrDB);
        if (!dl.error.isEmpty()) {
            failure = dl.error;
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connName);
            db.setHostName(dl.host);
            db.setPort(dl.port);
            db.setDatabaseName(dl.database);
            db.setUserName(dl.user);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
            if (!db.open()) {
                const QSqlError e = db.lastError();
                failure = QStringLiteral("サーバーに接続できません。") + kLineBreak
                          + tidy(e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText());
            } else {
                QSqlQuery q(db);
                q.exec(QStringLiteral("set client_min_messages = warning"));
            }
        }
    }
    if (!failure.isEmpty()) {
        if (QSqlDatabase::contains(m_connName)) {
            QSqlDatabase::database(m_connName, false).close();
            QSqlDatabase::removeDatabase(m_connName);
        }
        m_lastError = failure;
        if (quiet)
            return false;
        MsgBox::resetPointer();
        MsgBox::show(failure, kErrTitle, MsgBox::Warning);
        return false;
    }
    return true;
}

void CADO::close()
{
    m_connected = false;
    m_lost = false;
    if (QSqlDatabase::contains(m_connName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connName, false);
            if (db.isOpen()) {
                if (m_inTrans)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_connName);
    }
    m_inTrans = false;
    m_transDepth = 0;
}

void CADO::noteError(const QSqlError &e)
{
    QStringList lines;
    if (!tidy(e.databaseText()).isEmpty())
        lines << tidy(e.databaseText());
    if (!tidy(e.driverText()).isEmpty() && !lines.contains(tidy(e.driverText())))
        lines << tidy(e.driverText());
    if (lines.isEmpty())
        lines << tidy(e.text());
    m_lastError = lines.join(QStringLiteral("\r\n"));
    const QString code = e.nativeErrorCode();
    // Only a duplicate key is "データ重複": the embedded kind's extended codes for a unique and a
    // primary-key violation, the server's unique violation. A missing value or a failed check
    // shows the database's own text.
    m_lastKeyViolation = code == u"23505" || code == u"1555" || code == u"2067";
    // The database refuses every write (a read-only file or server, a full disk): primary code
    // 8 or 13 of the embedded kind in any of their extended forms, the server's 25006 and 53100.
    bool numeric = false;
    const int sqliteCode = code.toInt(&numeric);
    m_lastNotWritable = m_postgres ? (code == u"25006" || code == u"53100")
                                   : numeric && ((sqliteCode & 0xff) == 8 || (sqliteCode & 0xff) == 13);
    // Failures the user asked for himself (an interrupted or cancelled statement) end silently.
    m_lastSilent = code == u"9" || code == u"57014";
}

QString CADO::failureText() const
{
    if (m_lastError.isEmpty())
        return kNoText;
    return m_lastNotWritable ? QStringLiteral("データベースに書き込めません。") + kLineBreak + m_lastError : m_lastError;
}

// The server went away (restarted, the network gone): the driver's texts are its own English and
// say little. A failure that may be one is confirmed by a trivial query on the same connection.
void CADO::noteIfLost(const QSqlError &e)
{
    if (!m_postgres || m_lost)
        return;
    const QString code = e.nativeErrorCode();
    if (e.type() != QSqlError::ConnectionError && !code.isEmpty() && !code.startsWith(u"08") && !code.startsWith(u"57P0"))
        return;
    QSqlQuery probe(database());
    if (probe.exec(QStringLiteral("select 1")))
        return;
    m_lost = true;
    m_lastLost = true;
    m_lastKeyViolation = false;
    m_lastSilent = false;
    m_lastError = m_lastError.isEmpty() ? kLostText : kLostText + kLineBreak + m_lastError;
}

// After a loss the next statement outside a transaction opens the connection again (a save
// under way when it was lost is rolled back by its caller first).
bool CADO::reconnectIfLost()
{
    if (!m_lost)
        return true;
    m_lastLost = true;
    if (m_inTrans) {
        m_lastError = kLostText;
        return false;
    }
    m_connected = open(true);
    if (m_connected)
        return true;
    m_lost = true;
    m_lastError = kLostText + kLineBreak + m_lastError;
    return false;
}

void CADO::reportFailure(const QSqlError &e, bool quiet)
{
    noteError(e);
    noteIfLost(e);
    if (quiet)
        return;
    MsgBox::resetPointer();
    MsgBox::show(failureText(), kErrTitle, MsgBox::Warning);
}

bool CADO::beginOuter(bool quiet)
{
    if (m_transDepth > 0) {
        // A second begin would fail on the embedded kind and silently join the open transaction
        // on the server: nesting goes through Transaction, whose inner levels are savepoints.
        reportFailure(QSqlError(QString(), QStringLiteral("トランザクションは既に開始されています。")), quiet);
        return false;
    }
    m_lastLost = false;
    if (!reconnectIfLost()) {
        if (!quiet) {
            MsgBox::resetPointer();
            MsgBox::show(m_lastError, kErrTitle, MsgBox::Warning);
        }
        return false;
    }
    QSqlDatabase db = database();
    if (!m_connected || !db.isOpen() || !db.transaction()) {
        reportFailure(db.isValid() ? db.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return false;
    }
    m_inTrans = true;
    m_transDepth = 1;
    return true;
}

bool CADO::commitOuter(bool quiet)
{
    QSqlDatabase db = database();
    const bool ok = m_connected && db.isOpen() && db.commit();
    if (!ok) {
        reportFailure(db.isValid() ? db.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return false;
    }
    m_inTrans = false;
    m_transDepth = 0;
    return true;
}

bool CADO::GfncblnBeginTrans() { return beginOuter(false); }

bool CADO::GfncblnCommitTrans() { return commitOuter(false); }

void CADO::GsubRollbackTrans()
{
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen())
        db.rollback();
    m_inTrans = false;
    m_transDepth = 0;
}

int CADO::beginLevel(bool quiet)
{
    if (m_transDepth == 0)
        return beginOuter(quiet) ? 1 : 0;
    const int level = m_transDepth + 1;
    QSqlDatabase db = database();
    QSqlQuery q(db);
    if (!m_connected || !db.isOpen() || !q.exec(QStringLiteral("savepoint korvani_lv%1").arg(level))) {
        reportFailure(db.isValid() ? q.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return 0;
    }
    m_transDepth = level;
    return level;
}

bool CADO::commitLevel(int level, bool quiet)
{
    if (level != m_transDepth || level < 1)
        return false; // an inner level still open, or the level was already undone
    if (level == 1)
        return commitOuter(quiet);
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("release savepoint korvani_lv%1").arg(level))) {
        reportFailure(q.lastError(), quiet);
        return false;
    }
    m_transDepth = level - 1;
    return true;
}

void CADO::rollbackLevel(int level)
{
    if (level < 1 || level > m_transDepth)
        return; // undone already with an outer level
    if (level == 1) {
        GsubRollbackTrans();
        return;
    }
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("rollback to savepoint korvani_lv%1").arg(level));
        q.exec(QStringLiteral("release savepoint korvani_lv%1").arg(level));
    }
    m_transDepth = level - 1;
}

QString CADO::rewriteStatement(const QString &sql, bool booleans)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'#') {
            // A quoted text value ('' inside doubles a quote) or a #date# literal.
            int j = i + 1;
            QString body;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (c == u'\'' && j + 1 < n && sql.at(j + 1) == u'\'') {
                        body += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += sql.at(j);
                ++j;
            }
            const QString date = canonicalDate(body);
            if (!date.isEmpty())
                out += u'\'' + date + u'\'';
            else
                out += sql.mid(i, std::min(j, n - 1) - i + 1);
            i = j + 1;
            continue;
        }
        if (c == u'"') { // a quoted identifier passes untouched
            const int j = sql.indexOf(u'"', i + 1);
            const int end = j < 0 ? n : j + 1;
            out += sql.mid(i, end - i);
            i = end;
            continue;
        }
        if (booleans) {
            if (sql.mid(i, 4) == u"True") {
                out += QStringLiteral("-1");
                i += 4;
                continue;
            }
            if (sql.mid(i, 5) == u"False") {
                out += u'0';
                i += 5;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QVariant CADO::bindValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::QString:
        // A null text would reach the database as NULL; the empty code is a real value. Any other
        // text goes in as it is, also when it reads like a date: dates are bound as dates.
        if (v.toString().isNull())
            return QString(QLatin1String(""));
        return v;
    default:
        return v;
    }
}

QVariant CADO::dateParam(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v;
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        const QString slash = canonicalDate(text);
        const QDate d = QDate::fromString(slash.isEmpty() ? text : slash, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    default:
        return QVariant(QMetaType::fromType<QDate>());
    }
}

std::function<void(const QString &, const QVariantList &)> &CADO::statementObserver()
{
    static std::function<void(const QString &, const QVariantList &)> observer;
    return observer;
}

bool CADO::run(const QString &sql, const QVariantList &params, bool isWrite, CResultTable *table,
               int *rows)
{
    m_lastError.clear();
    m_lastKeyViolation = false;
    m_lastNotWritable = false;
    m_lastSilent = false;
    m_lastLost = false;
    m_lastRows = 0;
    if (!reconnectIfLost())
        return false;
    QSqlDatabase db = database();
    if (!m_connected || !db.isOpen()) {
        m_lastError = QStringLiteral("データベースに接続されていません。");
        return false;
    }
    // PostgreSQL aborts the whole transaction on a failed statement; a savepoint keeps the
    // transaction usable, as callers expect when a statement may fail in normal use.
    const bool savepoint = m_postgres && m_inTrans;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (savepoint)
        q.exec(QStringLiteral("savepoint korvani_stmt"));
    const QString text = rewriteStatement(sql, isWrite);
    if (statementObserver())
        statementObserver()(text, params);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        if (ok) {
            for (int k = 0; k < params.size(); ++k)
                q.bindValue(k, bindValue(params.at(k)));
            ok = q.exec();
        }
    }
    if (!ok) {
        noteError(q.lastError());
        if (savepoint) {
            QSqlQuery r(db);
            r.exec(QStringLiteral("rollback to savepoint korvani_stmt"));
        }
        noteIfLost(q.lastError());
        return false;
    }
    if (isWrite)
        m_lastRows = q.numRowsAffected();
    if (table) {
        int n = 0;
        int capacity = 0;
        int fields = 0;
        const bool convertDates = !m_postgres;
        while (q.next()) {
            if (n == 0) {
                fields = q.record().count();
                capacity = 500;
                table->redim(fields, capacity, false);
            }
            ++n;
            if (n > capacity) {
                // Doubling keeps a long read (the whole postal table) linear.
                capacity *= 2;
                table->redim(fields, capacity, true);
            }
            for (int f = 0; f < fields; ++f) {
                QVariant v = q.value(f);
                // SQLite keeps dates as text; hand them back as dates like the server does.
                if (convertDates && v.typeId() == QMetaType::QString && v.toString().size() == 10
                    && isoDate().match(v.toString()).hasMatch())
                    v = QDate::fromString(v.toString(), Qt::ISODate);
                (*table)(f, n - 1) = std::move(v);
            }
        }
        if (q.lastError().isValid()) {
            noteError(q.lastError());
            table->clear();
            if (savepoint) { // the surrounding transaction stays usable
                QSqlQuery r(db);
                r.exec(QStringLiteral("rollback to savepoint korvani_stmt"));
            }
            noteIfLost(q.lastError());
            return false;
        }
        if (n == 0)
            table->clear();
        else
            table->redim(fields, n, true);
        *rows = n;
    }
    if (savepoint) {
        QSqlQuery r(db);
        r.exec(QStringLiteral("release savepoint korvani_stmt"));
    }
    return true;
}

bool CADO::GfncblnExecute(const QString &statement, bool noMessage)
{
    return GfncblnExecute(statement, {}, noMessage);
}

bool CADO::GfncblnExecute(const QString &statement, const QVariantList &params, bool noMessage)
{
    if (run(statement, params, true, nullptr, nullptr))
        return true;
    if (m_lastSilent)
        return false;
    MsgBox::resetPointer();
    if (!noMessage || m_lastLost) { // a lost server is said even where a failure is expected
        if (m_lastKeyViolation)
            MsgBox::show(kDupText, kDupTitle, MsgBox::Warning);
        else
            MsgBox::show(failureText(), kErrTitle, MsgBox::Warning);
    }
    return false;
}

int CADO::GfnclngGetData(const QString &query, CResultTable &table)
{
    return GfnclngGetData(query, {}, table);
}

int CADO::GfnclngGetData(const QString &query, const QVariantList &params, CResultTable &table)
{
    int rows = -1;
    if (run(query, params, false, &table, &rows))
        return rows;
    table.clear();
    MsgBox::resetPointer();
    MsgBox::show(m_lastError.isEmpty() ? kNoText : m_lastError, kErrTitle, MsgBox::Warning);
    return -1;
}

bool CADO::executeOne(const QString &statement, const QVariantList &params)
{
    if (!GfncblnExecute(statement, params, false))
        return false;
    if (m_lastRows != 0)
        return true;
    m_lastError = kGoneText;
    MsgBox::resetPointer();
    MsgBox::show(kGoneText, kGoneTitle, MsgBox::Warning);
    return false;
}
