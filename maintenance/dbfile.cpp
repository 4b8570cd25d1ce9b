#include "maintenance/dbfile.h"
#include "core/cado.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DbFile {

bool claimAlone(CADO &db)
{
    if (!db.isEmbedded() || !db.GfncblnConnection() || db.inTransaction())
        return false;
    // Leaving the write-ahead log needs the file to itself: it fails at once while any other
    // connection has the file open, and the exclusive lock then keeps newcomers out.
    const bool alone = db.tryExecute(QStringLiteral("pragma busy_timeout = 0"), {})
                       && db.tryExecute(QStringLiteral("pragma locking_mode = exclusive"), {})
                       && db.tryExecute(QStringLiteral("pragma journal_mode = delete"), {})
                       && db.tryExecute(QStringLiteral("begin exclusive"), {})
                       && db.tryExecute(QStringLiteral("commit"), {});
    if (!alone) {
        // A fresh connection has the file's usual journal, lock and wait again.
        db.tryExecute(QStringLiteral("rollback"), {});
        db.GfncblnConnection(false);
        db.GfncblnConnection(true);
    }
    return alone;
}

bool createPrivate(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool copyPrivate(const QString &from, const QString &to)
{
    QFile in(from), out(to);
    if (!createPrivate(to))
        return false;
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
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // The caller reads errno for the number it shows: kept past the text's making.
    const int failure = errno;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(failure));
    errno = failure;
    return false;
}

bool writeCopy(CADO &db, const QString &target)
{
    // The engine writes into an empty file as into a new one, and gives its journal the file's mode.
    // A journal under the name is an earlier copy's, cut short: never to be played into this one.
    if (!QFileInfo::exists(target))
        QFile::remove(target + QStringLiteral("-journal"));
    return createPrivate(target) && db.tryExecute(QStringLiteral("vacuum into ?"), {target});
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

QString oldPath(const QString &target) { return target + QStringLiteral(".old"); }

bool swapIn(const QString &target, const QString &replacement, QString *error)
{
    const QByteArray t = QFile::encodeName(target);
    const QByteArray o = QFile::encodeName(oldPath(target));
    // The old file keeps a second name first; the rename then replaces the first name in one
    // step, so at no moment is there no database under the target's name.
    ::unlink(o.constData());
    if (::link(t.constData(), o.constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!renameOver(replacement, target, error)) {
        ::unlink(o.constData());
        return false;
    }
    // A log left beside the old file belongs to it, not to the new one.
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    return true;
}

bool restoreOld(const QString &target)
{
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    return ::rename(QFile::encodeName(oldPath(target)).constData(), QFile::encodeName(target).constData()) == 0;
}

void dropOld(const QString &target) { QFile::remove(oldPath(target)); }

} // namespace DbFile
