#include "maintenance/dbfile.h"
#include "core/cado.h"
#include "core/embedded_statement.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace DbFile {

namespace {

std::function<void(const QString &)> &diskObserver()
{
    static std::function<void(const QString &)> f;
    return f;
}

void observe(const QString &step)
{
    if (diskObserver())
        diskObserver()(step);
}

QString reason(int failure) { return QString::fromLocal8Bit(std::strerror(failure)); }

// The file's bytes (or a folder's names) on the disk. Only files no connection of this process
// has open come here: closing a descriptor of the database would drop the engine's locks on it.
bool sync(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int failure = errno;
    ::close(fd);
    errno = failure;
    if (ok)
        observe((folder ? QStringLiteral("sync folder ") : QStringLiteral("sync ")) + path);
    return ok;
}

} // namespace

void setDiskObserver(std::function<void(const QString &)> observer) { diskObserver() = std::move(observer); }

bool claimAlone(CADO &db)
{
    if (!db.isEmbedded() || !db.GfncblnConnection() || db.inTransaction())
        return false;
    // Leaving the write-ahead log needs the file to itself: it fails at once while any other
    // connection has the file open, and the exclusive lock then keeps newcomers out. Held so, the
    // engine keeps its journal after each transaction instead of deleting it: cut to nothing, so
    // that no copy of the old pages stays beside the file once a rewrite is done.
    const bool alone = db.tryExecute(QStringLiteral("pragma busy_timeout = 0"), {})
                       && db.tryExecute(QStringLiteral("pragma journal_size_limit = 0"), {})
                       && db.tryExecute(QStringLiteral("pragma locking_mode = exclusive"), {})
                       && db.tryExecute(QStringLiteral("pragma journal_mode = delete"), {})
                       && db.tryExecute(QStringLiteral("begin exclusive"), {})
                       && db.tryExecute(QStringLiteral("commit"), {});
    if (!alone) {
        db.tryExecute(QStringLiteral("rollback"), {});
        releaseClaim(db);
    }
    return alone;
}

// A fresh connection has the file's usual journal, lock and wait again.
void releaseClaim(CADO &db)
{
    db.GfncblnConnection(false);
    db.GfncblnConnection(true);
}

void removeEarlierCopies(CADO &claimed)
{
    const QString path = QFileInfo(claimed.GstrDB).absoluteFilePath();
    for (const char *suffix : {".compact", ".compact-journal", ".old", ".restore", ".restore-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

bool createPrivate(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool copyInto(const QString &from, const QString &to)
{
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return in.error() == QFileDevice::NoError && out.flush();
}

bool renameOver(const QString &from, const QString &to, QString *error)
{
    int failure = 0;
    if (!sync(from, false)) {
        failure = errno;
    } else if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        failure = errno;
    } else {
        observe(QStringLiteral("rename ") + from + u' ' + to);
        if (sync(QFileInfo(to).absolutePath(), true))
            return true;
        failure = errno;
    }
    // The caller reads errno for the number it shows: kept past the text's making.
    if (error)
        *error = reason(failure);
    errno = failure;
    return false;
}

bool writeCopy(CADO &db, const QString &target)
{
    // The engine writes into an empty file as into a new one, and gives its journal the file's mode.
    // A journal under the name is an earlier copy's, cut short: never to be played into this one.
    if (!QFileInfo::exists(target)) {
        QFile::remove(target + QStringLiteral("-journal"));
        if (!createPrivate(target))
            return false;
    }
    return db.tryExecute(QStringLiteral("vacuum into ?"), {target});
}

QString versionOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QString version;
    const QString name = QStringLiteral("korvani-check-") + QString::number(quintptr(&version));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(QStringLiteral("pragma quick_check")) && q.next() && q.value(0).toString() == u"ok"
                && q.exec(QStringLiteral("select 版 from スキーマ版")) && q.next())
                version = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

bool writeInto(CADO &claimed, const QString &source, QString *error)
{
    sqlite3 *dest = EmbeddedStatement::handleOf(claimed.database());
    if (!dest) {
        *error = QStringLiteral("データベースが開かれていません。");
        return false;
    }
    sqlite3 *from = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // One step over every page: the engine holds the database's write lock and journal for
        // the whole of it, and commits the new content at once.
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", from, "main");
        if (!b) {
            rc = sqlite3_errcode(dest);
            *error = QString::fromUtf8(sqlite3_errmsg(dest));
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = finished;
            if (rc != SQLITE_OK)
                *error = QString::fromUtf8(sqlite3_errstr(rc));
        }
    } else {
        *error = QString::fromUtf8(from ? sqlite3_errmsg(from) : sqlite3_errstr(rc));
    }
    sqlite3_close(from);
    return rc == SQLITE_OK;
}

bool compactInPlace(CADO &claimed, QString *error)
{
    if (claimed.tryExecute(QStringLiteral("vacuum"), {}))
        return true;
    *error = claimed.lastErrorText();
    return false;
}

} // namespace DbFile
