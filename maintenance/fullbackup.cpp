#include "maintenance/fullbackup.h"
#include "core/cado.h"
#include "core/databasefiles.h"
#include "core/dbsetup.h"
#include "core/haita.h"
#include "core/replacelock.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "core/workfiles.h"
#include "maintenance/dbfile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cerrno>

namespace FullBackup {

namespace {

constexpr int kToolTimeoutMs = 30 * 60 * 1000;
const QString kPart = QStringLiteral(".part");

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

QString cannotWrite(const QString &path) { return QStringLiteral("ファイル '%1' を書き込めません。").arg(path); }

// The whole copy at part takes the target's name, over an earlier backup in one step; part goes
// (with its WorkFile) when it cannot.
bool putInPlace(WorkFile &part, const QString &target, QString *error, int *status = nullptr)
{
    QString reason;
    if (DbFile::renameOver(part.path(), target, &reason)) {
        part.placed();
        return true;
    }
    if (status)
        *status = errno;
    *error = cannotWrite(target) + QStringLiteral("\r\n") + reason;
    return false;
}

// The server's database dumped into the file, which exists and is private already.
bool dump(const DataLink &dl, const QString &file, QString *error, int *status = nullptr)
{
    return runTool(QStringLiteral("pg_dump"),
                   QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + file} + connectionArguments(),
                   error, nullptr, connectionEnvironment(dl), status);
}

std::unique_ptr<CADO> connect(const QString &path)
{
    auto db = std::make_unique<CADO>();
    db->GstrDB = path;
    db->GfncblnConnection(true);
    return db;
}

} // namespace

const QString kInUse = QStringLiteral("使用中のデータベースファイルにはバックアップできません。");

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
    // Renamed over the database or one of its journals, the copy would destroy what it copies.
    if (DatabaseFiles::isPartOf(db.GstrDB, target) || DatabaseFiles::isPartOf(db.GstrDB, target + kPart)) {
        *error = kInUse;
        return false;
    }
    WorkFile part(target + kPart);
    if (!part.isOpen()) {
        *error = cannotWrite(part.path());
        return false;
    }
    if (!DbFile::writeCopy(db, part.path())) {
        *error = db.lastErrorText();
        return false;
    }
    if (DbFile::versionOf(part.path()).isEmpty()) {
        *error = QStringLiteral("バックアップファイルを確認できません。");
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
    // The tool writes into the file as it finds it, so the dump is private from its first byte.
    WorkFile part(target + kPart);
    if (!part.isOpen()) {
        if (status)
            *status = errno;
        *error = cannotWrite(part.path());
        return false;
    }
    return dump(dl, part.path(), error, status) && putInPlace(part, target, error, status);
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

bool restoreEmbedded(const QString &backup, CADO &claimed, const QList<QVariantList> &own, QString *error)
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
    // The backup made ready in a private copy of its own, which no other program knows: brought
    // to this build's schema, its exclusive-use rows those the user holds now (every other row
    // it holds is of its own time). Only then does it go into the database, all at once.
    WorkFile copy(QFileInfo(claimed.GstrDB).absoluteFilePath() + QStringLiteral(".restore.mde"));
    if (!copy.isOpen() || !DbFile::copyInto(backup, copy.path())) {
        *error = cannotWrite(copy.path());
        return false;
    }
    {
        CADO ready;
        ready.GstrDB = copy.path();
        ready.GfncblnConnection(true);
        bool ok = ready.GfncblnConnection() && DbSetup::upgrade(ready, false);
        if (ok) {
            Transaction tx(ready);
            ok = tx.isOpen() && ready.GfncblnExecute(QStringLiteral("delete from 排他制御"), false);
            if (ok)
                Haita::putBack(ready, own);
            ok = ok && tx.commit();
        }
        // The engine's own journal for the copy, so that the database keeps its own after it.
        ok = ok && ready.tryExecute(QStringLiteral("pragma journal_mode = delete"), {});
        if (!ok) {
            *error = QStringLiteral("リストアしたデータベースを開けません。");
            return false;
        }
    }
    return DbFile::writeInto(claimed, copy.path(), error);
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

namespace {

// What the replacement found: the other users holding rows (refused), or none.
bool othersHoldRows(CADO &db, const QString &kaishaCd, const QString &shainBng, QString *error)
{
    *error = othersLoggedIn(db, kaishaCd, shainBng);
    return !error->isEmpty();
}

Replaced replaceEmbedded(const QString &backup, const QString &kaishaCd, const QString &shainBng,
                         const QList<QVariantList> &own, QString *error)
{
    CADO &db = *GobjCADO;
    const QString path = db.GstrDB;
    if (!DbFile::claimAlone(db))
        return Replaced::Busy;
    // Under the claim no program can log in: what is looked at now holds until the file is given
    // back, and the database at the path is whole at every moment of the replacement.
    if (othersHoldRows(db, kaishaCd, shainBng, error)) {
        DbFile::releaseClaim(db);
        return Replaced::Others;
    }
    DbFile::removeEarlierCopies(db);
    // The session has no database object meanwhile; the claim lives on in the one it had.
    std::unique_ptr<CADO> claim = std::move(GobjCADO);
    bool replaced = !beforeReplace() || beforeReplace()();
    if (!replaced)
        *error = QStringLiteral("データベースを置き換えられません。");
    else
        replaced = restoreEmbedded(backup, *claim, own, error);
    claim.reset();
    GobjCADO = connect(path);
    if (!GobjCADO->GfncblnConnection()) {
        if (replaced)
            *error = GobjCADO->lastErrorText();
        return Replaced::Failed;
    }
    return replaced ? Replaced::Done : Replaced::Failed;
}

// While one program replaces the server's database it holds this lock alone; a program that
// connects meanwhile is refused at its open (CADO), one connected before is seen here.
bool claimServer(CADO &db)
{
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select pg_try_advisory_lock(?)"), {ReplaceLock::kKey}, t) != 1
        || !t(0, 0).toBool())
        return false;
    if (aloneOnServer(db))
        return true;
    db.tryExecute(QStringLiteral("select pg_advisory_unlock(?)"), {ReplaceLock::kKey});
    return false;
}

// The lock given back: by the connection that holds it, or with the connection's end.
struct ServerClaim
{
    CADO *holder;
    ServerClaim(CADO *db) : holder(db) { ReplaceLock::setHeldHere(true); }
    ~ServerClaim()
    {
        if (holder)
            holder->tryExecute(QStringLiteral("select pg_advisory_unlock(?)"), {ReplaceLock::kKey});
        ReplaceLock::setHeldHere(false);
    }
};

Replaced replaceServer(const QString &backup, const QString &kaishaCd, const QString &shainBng,
                       const QList<QVariantList> &own, QString *error)
{
    CADO &db = *GobjCADO;
    const QString path = db.GstrDB;
    if (!claimServer(db))
        return Replaced::Busy;
    ServerClaim held(&db);
    if (othersHoldRows(db, kaishaCd, shainBng, error))
        return Replaced::Others;
    // The server's database as it is now, to put back should the restored one not open.
    const DataLink dl = DataLink::read(path);
    WorkFile kept(QDir(QDir::tempPath()).filePath(QStringLiteral("korvani-before-restore-%1.backup")
                                                      .arg(QCoreApplication::applicationPid())));
    if (!kept.isOpen()) {
        *error = cannotWrite(kept.path());
        return Replaced::Failed;
    }
    if (!dl.error.isEmpty()) {
        *error = dl.error;
        return Replaced::Failed;
    }
    if (!dump(dl, kept.path(), error))
        return Replaced::Failed;
    // The lock lives on in the old object, closed only once the restored database is ready.
    std::unique_ptr<CADO> claim = std::move(GobjCADO);
    bool replaced = !beforeReplace() || beforeReplace()();
    if (!replaced)
        *error = QStringLiteral("データベースを置き換えられません。");
    else
        replaced = restoreServer(path, backup, error);
    const auto ready = [&](CADO &fresh) {
        if (!fresh.GfncblnConnection() || !dropTablesNotIn(fresh, backup) || !DbSetup::upgrade(fresh, false))
            return false;
        // Every row the backup holds is of its own time; the user's present ones come back, in
        // one transaction with the clearing.
        Transaction tx(fresh);
        if (!tx.isOpen() || !fresh.GfncblnExecute(QStringLiteral("delete from 排他制御"), false))
            return false;
        Haita::putBack(fresh, own);
        return tx.commit();
    };
    std::unique_ptr<CADO> fresh = connect(path);
    if (replaced && !ready(*fresh)) {
        fresh.reset();
        QString ignored;
        restoreServer(path, kept.path(), &ignored);
        fresh = connect(path);
        replaced = false;
        *error = QStringLiteral("リストアしたデータベースを開けません。");
    }
    // The old connection's end gives the lock back.
    held.holder = nullptr;
    claim.reset();
    GobjCADO = std::move(fresh);
    if (!GobjCADO->GfncblnConnection()) {
        if (replaced)
            *error = GobjCADO->lastErrorText();
        return Replaced::Failed;
    }
    return replaced ? Replaced::Done : Replaced::Failed;
}

} // namespace

Replaced replaceSession(const QString &backup, const QString &kaishaCd, const QString &shainBng, QString *error)
{
    CADO &db = *GobjCADO;
    // The user's open screens still count on the rows he holds.
    const Haita::Holder me{kaishaCd, shainBng, QString()};
    QList<QVariantList> own;
    if (!Haita::heldRows(db, me, &own)) {
        *error = db.lastErrorText();
        return Replaced::Failed;
    }
    return db.isEmbedded() ? replaceEmbedded(backup, kaishaCd, shainBng, own, error)
                           : replaceServer(backup, kaishaCd, shainBng, own, error);
}

} // namespace FullBackup
