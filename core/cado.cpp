#include "core/cado.h"
#include "core/embedded_statement.h"
#include "core/msgbox.h"
#include "core/replacelock.h"
#include "core/settings.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <optional>
#include <filesystem>
#include <sys/vfs.h>
#include <unordered_map>

namespace {

const QString kErrTitle = QStringLiteral("ｴﾗｰ");
const QString kDupText = QStringLiteral("既に同じデータが存在しているため、更新できません。");
const QString kDupTitle = QStringLiteral("データ重複");
const QString kLostText = QStringLiteral("データベースとの接続が切れました。入力内容はそのままです。\r\n次の操作で接続し直します。");
const QString kGoneText = QStringLiteral("他のユーザーによって削除されています。");
const QString kGoneTitle = QStringLiteral("更新不可");
const QString kBusyText = QStringLiteral("他のユーザーがデータベースを更新中のため、処理できませんでした。\r\n"
                                         "しばらく待ってから、もう一度操作してください。");
const QString kReplacingText = QStringLiteral("データベースを開けません。\r\n"
                                              "他のユーザーが全データリストアを実行中です。\r\n"
                                              "しばらく待ってから、もう一度操作してください。");
// Never an empty box: a failure without any text of the driver's.
const QString kNoText = QStringLiteral("データベースの処理に失敗しました。");

std::atomic<int> g_connSeq{0};
bool g_embeddedSync = true;

// "2010/ 4/ 5", "2010/04/20", "2010/4/5": year, month and day, a one-digit part possibly after a
// blank, with blanks around the whole. Read in place: every statement's quoted values pass here.
QDate slashDate(QStringView text)
{
    text = text.trimmed();
    const qsizetype n = text.size();
    if (n < 8 || n > 12)
        return {};
    const auto digit = [&text](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9'; };
    qsizetype i = 0;
    int year = 0;
    for (; i < 4; ++i) {
        if (!digit(i))
            return {};
        year = year * 10 + (text[i].unicode() - u'0');
    }
    int parts[2] = {0, 0};
    for (int &part : parts) {
        if (i >= n || text[i] != u'/')
            return {};
        ++i;
        if (i < n && text[i] == u' ')
            ++i;
        const qsizetype first = i;
        while (i < n && i - first < 2 && digit(i))
            part = part * 10 + (text[i++].unicode() - u'0');
        if (i == first)
            return {};
    }
    if (i != n)
        return {};
    return QDate(year, parts[0], parts[1]);
}

// "yyyy-MM-dd", the form the embedded kind keeps dates in.
bool isIsoDate(const QString &text)
{
    if (text.size() != 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        const char16_t c = text[i].unicode();
        if (i == 4 || i == 7 ? c != u'-' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// The canonical stored form of a date literal, or an empty string when the text is no date.
QString canonicalDate(QStringView text)
{
    const QDate d = slashDate(text);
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

// The embedded kind's journal (the reasons are in the README's notes on the database file). A
// write-ahead log with a wait for the disk at each commit: nothing committed is lost at a power
// cut, and a commit costs one wait instead of the rollback journal's three. The log needs memory
// shared between the programs using the file, which a network share cannot give: a file there
// keeps the rollback journal.
bool onNetworkShare(const QString &path)
{
    struct statfs fs;
    if (statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and similar)
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x564CUL:     // NCP
        return true;
    default:
        return false;
    }
}

void setJournal(QSqlQuery &q, const QString &path)
{
    q.exec(onNetworkShare(path) ? QStringLiteral("pragma journal_mode = delete") : QStringLiteral("pragma journal_mode = wal"));
    q.exec(g_embeddedSync ? QStringLiteral("pragma synchronous = full") : QStringLiteral("pragma synchronous = off"));
}

// A data-link file holds a few keywords: anything this large is no data-link file.
constexpr qint64 kDataLinkMax = 64 * 1024;

} // namespace

struct CADO::Statements
{
    // A statement prepared once: on the embedded kind on the library's handle, on the server
    // through the driver. Whether it writes to a master list is decided once, with its text.
    struct Kept {
        std::optional<QSqlQuery> query;
        EmbeddedStatement embedded;
        bool namesMaster = false;
    };
    std::unordered_map<QString, Kept> kept[2]; // [0] queries, [1] write statements
    // The embedded connection's handle while it is open; null on the server.
    sqlite3 *handle = nullptr;
    void clear()
    {
        kept[0].clear();
        kept[1].clear();
    }
};

QString quoteText(const QString &value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

CADO::CADO() : m_connName(QStringLiteral("korvani-%1").arg(++g_connSeq)), m_statements(std::make_unique<Statements>()) {}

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
                    // Held by another program for longer than the wait (a compaction, a restore):
                    // the library's own text is English.
                    const bool busy = code == 5 || code == 6;
                    failure = (damaged ? QStringLiteral("データベースのファイルが壊れています。")
                                       : QStringLiteral("データベースを開けません。"))
                              + kLineBreak + (busy ? kBusyText : tidy(q.lastError().databaseText()));
                } else {
                    setJournal(q, GstrDB);
                    m_statements->handle = EmbeddedStatement::handleOf(db);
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
                // Asked and given back at once: only a program replacing the database holds it.
                q.prepare(QStringLiteral("select pg_try_advisory_xact_lock_shared(?)"));
                q.addBindValue(ReplaceLock::kKey);
                if (!ReplaceLock::heldHere() && q.exec() && q.next() && !q.value(0).toBool())
                    failure = kReplacingText;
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
            if (db.isOpen() && m_inTrans)
                db.rollback();
            m_statements->clear(); // the kept queries belong to this connection
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connName);
    }
    m_statements->clear();
    m_statements->handle = nullptr;
    m_inTrans = false;
    m_classicTrans = false;
    m_transDepth = 0;
    m_failedLevel = 0;
}

void CADO::noteError(const QSqlError &e)
{
    m_lastDetail.clear();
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
    // The embedded file stayed locked by another user's write for the whole busy timeout (busy or
    // locked, primary codes 5 and 6): the library's own text is English.
    if (!m_postgres && numeric && ((sqliteCode & 0xff) == 5 || (sqliteCode & 0xff) == 6))
        m_lastError = kBusyText;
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
    m_lastDetail = m_lastError;
    m_lastError = kLostText;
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
    m_lastDetail = m_lastError;
    m_lastError = kLostText;
    return false;
}

void CADO::showFailure(const QString &text) const
{
    MsgBox::showDetailed(text, m_lastDetail, kErrTitle, MsgBox::Warning);
}

void CADO::reportFailure(const QSqlError &e, bool quiet)
{
    noteError(e);
    noteIfLost(e);
    if (quiet)
        return;
    MsgBox::resetPointer();
    showFailure(failureText());
}

namespace {
// Transaction control reaches the statement observer too, so a count of statements is one of
// round trips.
void observe(const QString &control)
{
    if (CADO::statementObserver())
        CADO::statementObserver()(control, {});
}
} // namespace

bool CADO::beginOuter(bool quiet)
{
    if (m_transDepth > 0) {
        // A second begin would fail on the embedded kind and silently join the open transaction
        // on the server: nesting goes through Transaction, whose inner levels are savepoints.
        reportFailure(QSqlError(QString(), QStringLiteral("トランザクションは既に開始されています。")), quiet);
        return false;
    }
    m_lastLost = false;
    m_lastDetail.clear();
    if (!reconnectIfLost()) {
        if (!quiet) {
            MsgBox::resetPointer();
            showFailure(m_lastError);
        }
        return false;
    }
    QSqlDatabase db = database();
    if (!m_connected || !db.isOpen()) {
        reportFailure(db.isValid() ? db.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return false;
    }
    observe(QStringLiteral("begin"));
    // On the embedded kind a deferred begin lets a transaction read and then fail at its first
    // write, at once, when another writer committed in between; taking the write lock at the
    // begin makes it wait its turn (for the busy timeout) instead.
    if (!m_postgres) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("begin immediate"))) {
            reportFailure(q.lastError(), quiet);
            return false;
        }
    } else if (!db.transaction()) {
        reportFailure(db.lastError(), quiet);
        return false;
    }
    m_inTrans = true;
    m_transDepth = 1;
    m_failedLevel = 0;
    return true;
}

// A transaction in which a statement failed without a savepoint is undone whole: on the server it
// has been aborted, and the embedded kind is held to the same.
static const QString kDoomed = QStringLiteral("処理の途中で失敗したため、変更は書き込まれません。");

// Not through reportFailure: its probe of the connection would fail in the server's aborted
// transaction and take it for a lost connection.
void CADO::reportDoomed(bool quiet)
{
    noteError(QSqlError(QString(), kDoomed));
    if (quiet)
        return;
    MsgBox::resetPointer();
    showFailure(failureText());
}

bool CADO::commitOuter(bool quiet)
{
    if (m_failedLevel > 0) {
        reportDoomed(quiet);
        return false;
    }
    QSqlDatabase db = database();
    if (m_connected && db.isOpen())
        observe(QStringLiteral("commit"));
    const bool ok = m_connected && db.isOpen() && db.commit();
    if (!ok) {
        reportFailure(db.isValid() ? db.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return false;
    }
    m_inTrans = false;
    m_classicTrans = false;
    m_transDepth = 0;
    return true;
}

bool CADO::GfncblnBeginTrans()
{
    if (!beginOuter(false))
        return false;
    m_classicTrans = true;
    return true;
}

bool CADO::GfncblnCommitTrans() { return commitOuter(false); }

void CADO::GsubRollbackTrans()
{
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen()) {
        observe(QStringLiteral("rollback"));
        db.rollback();
    }
    m_inTrans = false;
    m_classicTrans = false;
    m_transDepth = 0;
    m_failedLevel = 0;
}

int CADO::beginLevel(bool quiet, bool innerSavepoints)
{
    if (m_transDepth == 0) {
        if (!beginOuter(quiet))
            return 0;
        m_innerSavepoints = innerSavepoints;
        m_levelWrites.clear();
        return 1;
    }
    const int level = m_transDepth + 1;
    QSqlDatabase db = database();
    if (!m_connected || !db.isOpen()) {
        reportFailure(db.isValid() ? db.lastError() : QSqlError(QString(), QStringLiteral("接続されていません。")), quiet);
        return 0;
    }
    if (m_innerSavepoints) {
        QSqlQuery q(db);
        const QString sql = QStringLiteral("savepoint korvani_lv%1").arg(level);
        observe(sql);
        if (!q.exec(sql)) {
            reportFailure(q.lastError(), quiet);
            return 0;
        }
    }
    // Without a savepoint the level only notes how far the writes had come when it began.
    m_levelWrites.resize(level - 1);
    m_levelWrites.back() = m_writes;
    m_transDepth = level;
    return level;
}

bool CADO::commitLevel(int level, bool quiet)
{
    if (level != m_transDepth || level < 1)
        return false; // an inner level still open, or the level was already undone
    if (level == 1)
        return commitOuter(quiet);
    if (m_failedLevel > 0) {
        reportDoomed(quiet);
        return false;
    }
    if (m_innerSavepoints) {
        QSqlQuery q(database());
        const QString sql = QStringLiteral("release savepoint korvani_lv%1").arg(level);
        observe(sql);
        if (!q.exec(sql)) {
            reportFailure(q.lastError(), quiet);
            return false;
        }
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
    if (m_innerSavepoints) {
        QSqlDatabase db = database();
        if (db.isValid() && db.isOpen()) {
            QSqlQuery q(db);
            for (const char *step : {"rollback to savepoint korvani_lv%1", "release savepoint korvani_lv%1"}) {
                const QString sql = QString::fromLatin1(step).arg(level);
                observe(sql);
                q.exec(sql);
            }
        }
        if (level <= m_failedLevel)
            m_failedLevel = 0; // the failed statement is undone with its level
    } else if (m_writes != m_levelWrites.at(level - 2)) {
        // What the level wrote cannot be undone alone: the whole transaction only.
        m_failedLevel = 1;
    }
    m_transDepth = level - 1;
}

QString CADO::rewriteStatement(const QString &sql, bool booleans)
{
    // Runs on every statement: the text is compared in place, and only a statement that changes
    // is copied, in spans between the changes.
    const QStringView in(sql);
    const qsizetype n = in.size();
    QString out;
    qsizetype copied = 0; // in[0, copied) has gone to out
    bool changed = false;
    const auto replace = [&](qsizetype from, qsizetype to, QStringView with) {
        if (!changed)
            out.reserve(n + 16);
        changed = true;
        out.append(in.sliced(copied, from - copied));
        out.append(with);
        copied = to;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in[i];
        if (c == u'\'' || c == u'#') {
            // A quoted text value ('' inside doubles a quote) or a #date# literal.
            qsizetype j = i + 1;
            bool doubled = false;
            while (j < n) {
                if (in[j] == c) {
                    if (c == u'\'' && j + 1 < n && in[j + 1] == u'\'') {
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A value holding a quote is no date; anything else may be one.
            const QString date = doubled ? QString() : canonicalDate(in.sliced(i + 1, std::min(j, n) - i - 1));
            if (!date.isEmpty()) {
                const QString quoted = u'\'' + date + u'\'';
                replace(i, std::min(j + 1, n), quoted);
            }
            i = j + 1;
            continue;
        }
        if (c == u'"') { // a quoted identifier passes untouched
            const qsizetype j = in.indexOf(u'"', i + 1);
            i = j < 0 ? n : j + 1;
            continue;
        }
        if (booleans && c == u'T' && in.sliced(i).startsWith(u"True")) {
            replace(i, i + 4, u"-1");
            i += 4;
            continue;
        }
        if (booleans && c == u'F' && in.sliced(i).startsWith(u"False")) {
            replace(i, i + 5, u"0");
            i += 5;
            continue;
        }
        ++i;
    }
    if (!changed)
        return sql;
    out.append(in.sliced(copied));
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

namespace {
quint64 g_masterWrites = 0;
}

quint64 CADO::masterWrites() { return g_masterWrites; }

std::function<void(const QString &, const QVariantList &)> &CADO::statementObserver()
{
    static std::function<void(const QString &, const QVariantList &)> observer;
    return observer;
}

namespace {

// Statement texts differ in pasted values only where old code builds them: a session that runs
// more distinct bound texts than this starts its cache again rather than grow without end.
constexpr qsizetype kMaxPrepared = 512;

// A statement that changes tables: a kept query on the server would still read the old shape.
bool changesTables(QStringView sql)
{
    sql = sql.trimmed();
    for (const char16_t *word : {u"create", u"drop", u"alter"})
        if (sql.startsWith(QStringView(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// A column set to itself ("update 社員一覧 set 時間単価 = 時間単価 where …") changes nothing: the
// write only holds its rows until the transaction ends.
bool onlyHoldsRows(const QString &sql)
{
    static const QRegularExpression hold(QStringLiteral("^\\s*update\\s+\\S+\\s+set\\s+(\\S+)\\s*=\\s*\\1\\s+where\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    return hold.match(sql).hasMatch();
}

// A write to a master list (a table named …一覧) or to 所属履歴: what was read from them is no
// longer sure.
bool namesMasterTable(const QString &sql)
{
    return (sql.contains(u"一覧") || sql.contains(u"所属履歴")) && !onlyHoldsRows(sql);
}

const QString kSavepoint = QStringLiteral("savepoint korvani_stmt");
const QString kSavepointBack = QStringLiteral("rollback to savepoint korvani_stmt");
const QString kSavepointRelease = QStringLiteral("release savepoint korvani_stmt");

} // namespace

void CADO::failed(bool savepoint)
{
    if (savepoint) {
        QSqlQuery r(database());
        observe(kSavepointBack);
        r.exec(kSavepointBack);
        observe(kSavepointRelease);
        r.exec(kSavepointRelease);
        return;
    }
    // Without a savepoint the server has aborted the transaction; the embedded kind is held to
    // the same: the outermost failed level can only be undone.
    if (m_transDepth > 0 && (m_failedLevel == 0 || m_transDepth < m_failedLevel))
        m_failedLevel = m_transDepth;
}

namespace {

int columnsOf(const QSqlQuery &q) { return q.record().count(); }
int columnsOf(const EmbeddedStatement &q) { return q.columnCount(); }

// The rows of a run into the table, from the driver's query or the embedded statement alike.
template <class Source>
bool fillTable(Source &q, ResultTable &table, int *rows, bool convertDates)
{
    int n = 0;
    int capacity = 0;
    int fields = 0;
    while (q.next()) {
        if (n == 0) {
            fields = columnsOf(q);
            // Most reads are a row or a few: start small, and double so a long read (the whole
            // postal table) stays linear.
            capacity = 16;
            table.redim(fields, capacity, false);
        }
        ++n;
        if (n > capacity) {
            capacity *= 2;
            table.redim(fields, capacity, true);
        }
        for (int f = 0; f < fields; ++f) {
            QVariant v = q.value(f);
            // SQLite keeps dates as text; hand them back as dates like the server does.
            if (convertDates && v.typeId() == QMetaType::QString) {
                const QString *text = static_cast<const QString *>(v.constData());
                if (isIsoDate(*text))
                    v = QDate::fromString(*text, Qt::ISODate);
            }
            table(f, n - 1) = std::move(v);
        }
    }
    if (q.lastError().isValid()) {
        table.clear();
        return false;
    }
    if (n == 0)
        table.clear();
    else
        table.redim(fields, n, true);
    *rows = n;
    return true;
}

} // namespace

template <class Source>
bool CADO::readRows(Source &q, ResultTable &table, int *rows)
{
    if (fillTable(q, table, rows, !m_postgres))
        return true;
    noteError(q.lastError());
    return false;
}

bool CADO::run(const QString &sql, const QVariantList &params, bool isWrite, ResultTable *table,
               int *rows, bool goOn)
{
    m_lastError.clear();
    m_lastDetail.clear();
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
    // transaction usable, for the statements whose caller goes on after a failure. Every other
    // statement costs one round trip.
    const bool savepoint = goOn && m_postgres && m_transDepth > 0;
    if (savepoint) {
        QSqlQuery s(db);
        observe(kSavepoint);
        s.exec(kSavepoint);
    }
    bool ok = false;
    QSqlError error;
    // The end of a run, on the driver's query or the embedded statement alike.
    const auto complete = [&](auto &q, bool ran) {
        ok = ran;
        if (ok && table)
            ok = readRows(q, *table, rows);
        else if (!ok)
            noteError(q.lastError());
        if (ok && isWrite)
            m_lastRows = q.numRowsAffected();
        if (!ok)
            error = q.lastError();
        q.finish(); // the embedded kind's read lock ends here, not when the next run starts
    };
    if (statementObserver())
        statementObserver()(sql, params);
    if (isWrite)
        ++m_writes;
    if (params.isEmpty()) {
        // Unbound text is old code's, with its values pasted in: each text is run once as it is.
        if (isWrite && namesMasterTable(sql))
            ++g_masterWrites;
        const QString text = rewriteStatement(sql, isWrite);
        if (changesTables(text))
            m_statements->clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        complete(q, q.exec(text));
    } else {
        auto &kept = m_statements->kept[isWrite ? 1 : 0];
        auto it = kept.find(sql);
        if (it == kept.end()) {
            Statements::Kept entry;
            entry.namesMaster = isWrite && namesMasterTable(sql);
            const QString text = rewriteStatement(sql, isWrite);
            bool prepared = false;
            if (m_statements->handle) {
                prepared = entry.embedded.prepare(m_statements->handle, text);
            } else {
                entry.query.emplace(db);
                entry.query->setForwardOnly(true);
                prepared = entry.query->prepare(text);
            }
            if (prepared) {
                if (qsizetype(kept.size()) >= kMaxPrepared)
                    kept.clear();
                it = kept.emplace(sql, std::move(entry)).first;
            } else {
                if (entry.namesMaster)
                    ++g_masterWrites;
                if (entry.query)
                    complete(*entry.query, false);
                else
                    complete(entry.embedded, false);
            }
        }
        if (it != kept.end()) {
            Statements::Kept &k = it->second;
            if (k.namesMaster)
                ++g_masterWrites;
            if (k.query) {
                for (int i = 0; i < params.size(); ++i)
                    k.query->bindValue(i, bindValue(params.at(i)));
                complete(*k.query, k.query->exec());
            } else {
                complete(k.embedded, k.embedded.exec(params));
            }
        }
    }
    if (!ok) {
        // The embedded kind undoes only the failed statement itself: a caller going on needs no
        // savepoint there.
        if (!goOn || savepoint)
            failed(savepoint);
        noteIfLost(error);
        return false;
    }
    if (savepoint) {
        QSqlQuery r(db);
        observe(kSavepointRelease);
        r.exec(kSavepointRelease);
    }
    return true;
}

bool CADO::tryExecute(const QString &statement, const QVariantList &params)
{
    if (run(statement, params, true, nullptr, nullptr, true))
        return true;
    MsgBox::resetPointer();
    return false;
}

bool CADO::GfncblnExecute(const QString &statement, bool noMessage)
{
    return GfncblnExecute(statement, {}, noMessage);
}

bool CADO::GfncblnExecute(const QString &statement, const QVariantList &params, bool noMessage)
{
    if (run(statement, params, true, nullptr, nullptr, noMessage && m_classicTrans))
        return true;
    if (m_lastSilent)
        return false;
    MsgBox::resetPointer();
    if (!noMessage || m_lastLost) { // a lost server is said even where a failure is expected
        if (m_lastKeyViolation)
            MsgBox::show(kDupText, kDupTitle, MsgBox::Warning);
        else
            showFailure(failureText());
    }
    return false;
}

int CADO::GfnclngGetData(const QString &query, ResultTable &table)
{
    return GfnclngGetData(query, {}, table);
}

int CADO::GfnclngGetData(const QString &query, const QVariantList &params, ResultTable &table)
{
    int rows = -1;
    if (run(query, params, false, &table, &rows, false))
        return rows;
    table.clear();
    MsgBox::resetPointer();
    showFailure(m_lastError.isEmpty() ? kNoText : m_lastError);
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
