#include "maintenance/fullbackup.h"
#include "core/cado.h"
#include "core/dbsetup.h"
#include "core/haita.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "maintenance/dbfile.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>

namespace FullBackup {

namespace {

constexpr int kToolTimeoutMs = 30 * 60 * 1000;

std::function<bool()> &beforeReplace()
{
    static std::function<bool()> f;
    return f;
}

bool runTool(const QString &program, const QStringList &arguments, QString *error, QByteArray *output = nullptr,
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int *status = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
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
        if (status)
            *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        *error = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (error->isEmpty())
            *error = program + QStringLiteral(" が失敗しました。");
        return false;
    }
    if (output)
        *output = p.readAll();
    return true;
}

// No other client on the server's database: a restore under their feet would either wait for
// them or pull their tables away.
bool aloneOnServer(CADO &db)
{
    ResultTable t;
    return db.GfnclngGetData(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"
                                            " and pid <> pg_backend_pid() and backend_type = 'client backend'"),
                             t)
               == 1
           && t.text(0, 0) == u"0";
}

// The whole copy at part takes the target's name, over an earlier backup in one step; part goes
// when it cannot.
bool putInPlace(const QString &part, const QString &target, QString *error, int *status = nullptr)
{
    QString reason;
    if (DbFile::renameOver(part, target, &reason))
        return true;
    if (status)
        *status = errno;
    *error = QStringLiteral("ファイル '%1' を書き込めません。").arg(target) + QStringLiteral("\r\n") + reason;
    QFile::remove(part);
    return false;
}

std::unique_ptr<CADO> connect(const QString &path)
{
    auto db = std::make_unique<CADO>();
    db->GstrDB = path;
    db->GfncblnConnection(true);
    return db;
}

} // namespace

QStringList connectionArguments() { return {QStringLiteral("--no-password")}; }

QProcessEnvironment connectionEnvironment(const DataLink &dl)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGDATABASE"), dl.database);
    if (!dl.host.isEmpty())
        env.insert(QStringLiteral("PGHOST"), dl.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(dl.port));
    if (!dl.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), dl.user);
    return env;
}

bool allowed() { return GintKojinKoushin >= 4 && GblnMasterKoushin; }

QString othersLoggedIn(CADO &db, const QString &kaishaCd, const QString &shainBng)
{
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select distinct 会社コード, 使用社員番号, 使用社員氏名 from 排他制御"
                       " where not (会社コード = ? and 使用社員番号 = ?) order by 会社コード, 使用社員番号"),
        {kaishaCd, shainBng}, t);
    if (n == 0)
        return QString();
    const QChar cr(13);
    QString out = QStringLiteral("社員") + cr;
    if (n < 0)
        return out + HaitaUnknownHolder() + cr;
    // The own company's users first, as the user knows them; the others with their company.
    for (bool own : {true, false})
        for (int r = 0; r < n; ++r) {
            if ((t.text(0, r) == kaishaCd) != own)
                continue;
            out += Haita::holderText(t.text(1, r), t.text(2, r));
            if (!own)
                out += QStringLiteral("（会社コード ") + t.text(0, r) + QStringLiteral("）");
            out += cr;
        }
    return out;
}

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
    return putInPlace(part, target, error);
}

bool backupServer(const QString &dataLink, const QString &target, QString *error, int *status)
{
    const DataLink dl = DataLink::read(dataLink);
    if (!dl.error.isEmpty()) {
        *error = dl.error;
        return false;
    }
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    // The tool writes into the file as it finds it, so the dump is private from its first byte.
    if (!DbFile::createPrivate(part)) {
        if (status)
            *status = errno;
        *error = QStringLiteral("ファイル '%1' を書き込めません。").arg(part);
        return false;
    }
    if (!runTool(QStringLiteral("pg_dump"),
                 QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + part} + connectionArguments(),
                 error, nullptr, connectionEnvironment(dl), status)) {
        QFile::remove(part);
        return false;
    }
    return putInPlace(part, target, error, status);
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
                // A table of another program's (the whereabouts board's, say) is no concern of ours.
                const Schema::Table *t = Schema::find(table);
                if (!t)
                    continue;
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

namespace {

// The tables a dump creates, each with its columns as the dump names them; false when the file is
// no dump the tool can read.
bool dumpTables(const QString &path, QList<QPair<QString, QStringList>> *tables)
{
    if (!QFileInfo(path).isFile())
        return false;
    QString error;
    QByteArray ddl;
    if (!runTool(QStringLiteral("pg_restore"), {QStringLiteral("--schema-only"), QStringLiteral("--file=-"), path}, &error,
                 &ddl))
        return false;
    // The tables as the dump creates them: "CREATE TABLE schema.name (", a column a line, ");".
    const auto unquoted = [](const QString &n) {
        return n.startsWith(u'"') ? n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : n;
    };
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (?:[^.\\s]+\\.)?(\"(?:[^\"]|\"\")*\"|\\S+) \\($"));
    static const QRegularExpression column(QStringLiteral("^\\s+(\"(?:[^\"]|\"\")*\"|\\S+) "));
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(ddl).split(u'\n')) {
        if (inTable) {
            if (line.startsWith(u')')) {
                inTable = false;
                continue;
            }
            const QRegularExpressionMatch m = column.match(line);
            if (m.hasMatch() && m.captured(1) != u"CONSTRAINT")
                tables->back().second << unquoted(m.captured(1));
            continue;
        }
        const QRegularExpressionMatch m = create.match(line);
        if (!m.hasMatch())
            continue;
        tables->push_back({unquoted(m.captured(1)), {}});
        inTable = true;
    }
    return true;
}

// A restored dump of an earlier build lacks tables declared since; those the database held
// before the restore are today's, not the backup's, and go (the upgrade then makes them anew).
bool dropTablesNotIn(CADO &db, const QString &dump)
{
    QList<QPair<QString, QStringList>> tables;
    if (!dumpTables(dump, &tables))
        return false;
    QStringList present = db.database().tables();
    for (QString &p : present)
        p = p.toLower();
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    for (const Schema::Table &t : Schema::tables()) {
        const bool dumped = std::any_of(tables.begin(), tables.end(), [&](const QPair<QString, QStringList> &d) {
            return d.first.compare(t.name, Qt::CaseInsensitive) == 0;
        });
        if (!dumped && present.contains(t.name.toLower())
            && !db.GfncblnExecute(QStringLiteral("drop table ") + t.name, false))
            return false;
    }
    return tx.commit();
}

} // namespace

Kind examineDump(const QString &path)
{
    QList<QPair<QString, QStringList>> tables;
    if (!dumpTables(path, &tables))
        return Kind::NotOurs;
    // Names the server folded to lower case match ours in any case.
    const auto knows = [](const Schema::Table &t, const QString &column) {
        return std::any_of(t.columns.begin(), t.columns.end(),
                           [&](const Schema::Column &c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
    };
    bool version = false;
    Kind kind = Kind::Ours;
    for (const auto &[name, columns] : tables) {
        version = version || name == u"スキーマ版";
        // A table of another program's (the whereabouts board's, say) is no concern of ours.
        const Schema::Table *table = Schema::find(name);
        for (const QString &c : columns)
            if (table && !knows(*table, c))
                kind = Kind::Newer;
    }
    return version ? kind : Kind::NotOurs;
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
    if (!DbFile::copyPrivate(backup, part)) {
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
    // The connection string names no database: it is the environment's, as for the dump.
    return runTool(QStringLiteral("pg_restore"),
                   QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                               QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                               QStringLiteral("--dbname=application_name=korvani")}
                       + connectionArguments() + QStringList{dump},
                   error, nullptr, connectionEnvironment(dl));
}

void setBeforeReplace(std::function<bool()> hook) { beforeReplace() = std::move(hook); }

Replaced replaceSession(const QString &backup, const QString &kaishaCd, const QString &shainBng, QString *error)
{
    CADO &db = *GobjCADO;
    const QString path = db.GstrDB;
    const bool embedded = db.isEmbedded();
    // The user's open screens still count on the rows he holds.
    const Haita::Holder me{kaishaCd, shainBng, QString()};
    QList<QVariantList> own;
    if (!Haita::heldRows(db, me, &own)) {
        *error = db.lastErrorText();
        return Replaced::Failed;
    }
    if (embedded ? !DbFile::claimAlone(db) : !aloneOnServer(db))
        return Replaced::Busy;
    const QString file = embedded ? QFileInfo(path).absoluteFilePath() : QString();
    // The server's database as it is now, to put back should the restored one not open.
    QTemporaryDir keep;
    const QString kept = keep.filePath(QStringLiteral("before.backup"));
    if (!embedded && !backupServer(path, kept, error))
        return Replaced::Failed;
    GobjCADO.reset();

    bool replaced = !beforeReplace() || beforeReplace()();
    if (!replaced)
        *error = QStringLiteral("データベースを置き換えられません。");
    else
        replaced = embedded ? restoreEmbedded(backup, file, error) : restoreServer(path, backup, error);
    std::unique_ptr<CADO> fresh = connect(path);
    if (replaced
        && !(fresh->GfncblnConnection() && (embedded || dropTablesNotIn(*fresh, backup)) && DbSetup::upgrade(*fresh, false))) {
        fresh.reset();
        QString ignored;
        if (embedded)
            reconnected(file, false);
        else
            restoreServer(path, kept, &ignored);
        fresh = connect(path);
        replaced = false;
        *error = QStringLiteral("リストアしたデータベースを開けません。");
    } else if (replaced && embedded) {
        reconnected(file, true);
    }
    GobjCADO = std::move(fresh);
    if (!GobjCADO->GfncblnConnection()) {
        if (replaced)
            *error = GobjCADO->lastErrorText();
        return Replaced::Failed;
    }
    if (!replaced)
        return Replaced::Failed;
    // No one else was logged in, of any company: every row the backup holds is of its own time and
    // stale, the user's own among them. His present ones come back.
    CADO &now = *GobjCADO;
    now.GfncblnExecute(QStringLiteral("delete from 排他制御"), true);
    Haita::putBack(now, own);
    return Replaced::Done;
}

} // namespace FullBackup
