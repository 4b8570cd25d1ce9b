#include "maintenance/fullbackup.h"
#include "core/cado.h"
#include "core/schema.h"
#include "maintenance/dbfile.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace FullBackup {

namespace {

constexpr int kToolTimeoutMs = 30 * 60 * 1000;

QStringList connectionArguments(const DataLink &dl)
{
    QStringList a{QStringLiteral("--no-password"), QStringLiteral("--dbname=") + dl.database};
    if (!dl.host.isEmpty())
        a << QStringLiteral("--host=") + dl.host;
    a << QStringLiteral("--port=") + QString::number(dl.port);
    if (!dl.user.isEmpty())
        a << QStringLiteral("--username=") + dl.user;
    return a;
}

bool runTool(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted()) {
        *error = program + QStringLiteral(" を起動できません。");
        return false;
    }
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        *error = program + QStringLiteral(" が応答しません。");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (error->isEmpty())
            *error = program + QStringLiteral(" が失敗しました。");
        return false;
    }
    return true;
}

} // namespace

bool backupEmbedded(CADO &db, const QString &target, QString *error)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!DbFile::writeCopy(db, part)) {
        *error = db.lastErrorText();
        QFile::remove(part);
        return false;
    }
    if (DbFile::versionOf(part).isEmpty()) {
        *error = QStringLiteral("バックアップファイルを確認できません。");
        QFile::remove(part);
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        *error = QStringLiteral("ファイル '%1' を上書きできません。").arg(target);
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, target)) {
        *error = QStringLiteral("ファイル '%1' を書き込めません。").arg(target);
        QFile::remove(part);
        return false;
    }
    return true;
}

bool backupServer(const QString &dataLink, const QString &target, QString *error)
{
    const DataLink dl = DataLink::read(dataLink);
    if (!dl.error.isEmpty()) {
        *error = dl.error;
        return false;
    }
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!runTool(QStringLiteral("pg_dump"),
                 QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + part} + connectionArguments(dl),
                 error)) {
        QFile::remove(part);
        return false;
    }
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        *error = QStringLiteral("ファイル '%1' を書き込めません。").arg(target);
        QFile::remove(part);
        return false;
    }
    return true;
}

Kind examine(const QString &path)
{
    if (DbFile::versionOf(path).isEmpty())
        return Kind::NotOurs;
    Kind kind = Kind::Ours;
    const QString name = QStringLiteral("korvani-examine");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!d.open()) {
            kind = Kind::NotOurs;
        } else {
            for (const QString &table : d.tables()) {
                const Schema::Table *t = Schema::find(table);
                if (!t) {
                    kind = Kind::Newer;
                    break;
                }
                const QSqlRecord rec = d.record(table);
                for (int i = 0; i < rec.count() && kind == Kind::Ours; ++i)
                    if (t->indexOf(rec.fieldName(i)) < 0)
                        kind = Kind::Newer;
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return kind;
}

bool restoreEmbedded(const QString &backup, const QString &target, QString *error)
{
    switch (examine(backup)) {
    case Kind::NotOurs:
        *error = QStringLiteral("選択されたファイルはデータベースのバックアップではありません。");
        return false;
    case Kind::Newer:
        *error = QStringLiteral("選択されたバックアップはこのプログラムより新しい版のものです。");
        return false;
    case Kind::Ours:
        break;
    }
    const QString part = target + QStringLiteral(".restore");
    QFile::remove(part);
    if (!QFile::copy(backup, part)
        || !QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(part);
        *error = QStringLiteral("ファイル '%1' を書き込めません。").arg(part);
        return false;
    }
    if (!DbFile::swapIn(target, part, error)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

void reconnected(const QString &target, bool ok)
{
    if (ok)
        DbFile::dropOld(target);
    else
        DbFile::restoreOld(target);
}

bool restoreServer(const QString &dataLink, const QString &dump, QString *error)
{
    const DataLink dl = DataLink::read(dataLink);
    if (!dl.error.isEmpty()) {
        *error = dl.error;
        return false;
    }
    if (!QFileInfo(dump).isFile()) {
        *error = QStringLiteral("ファイル '%1' が見つかりません。").arg(dump);
        return false;
    }
    // Everything in one transaction: a dump that fails half-way leaves the database as it was.
    return runTool(QStringLiteral("pg_restore"),
                   QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                               QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error")}
                       + connectionArguments(dl) + QStringList{dump},
                   error);
}

} // namespace FullBackup
