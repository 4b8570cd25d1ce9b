/*
 * Gives tests throw-away databases of the embedded and the server kind, and a signed-in state to
 * run program code in. create makes an empty database; buildFixture fills one under a lasting
 * name, and createFrom copies that, or falls back to create and the fill function. Files live in
 * one temporary folder, while server databases are made through one shared admin connection,
 * listed, and dropped when the application object goes. A handle whose db is null means that the
 * test has already been skipped or failed, so the caller has to return.
 */
#include "support/testdb.h"
#include "core/dbsetup.h"
#include "core/password.h"
#include "core/resulttable.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <utility>

namespace {
// Every test that links the support works on throw-away databases and users.
const bool g_fastSeams = [] {
    // Runs during static initialisation, so both settings hold before main and the first test.
    PasswordCost::setMinimal(true);
    CADO::setEmbeddedSync(false);
    return true;
}();
} // namespace

namespace TestDb {

// The folder is made at the first call and removed as the program ends. Settings are turned to it
// at that same call, not before.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    static bool once = [] {
        // Settings of a test never touch the user's own files.
        Settings::setConfigFolder(dir.path());
        return true;
    }();
    Q_UNUSED(once);
    return dir;
}

// For a test's _data function. currentKind reads the kind back from these row names, so a test
// that adds rows of its own must keep the word server in their tags.
void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("embedded") << int(Embedded);
    QTest::newRow("server") << int(Server);
}

// The kind is named in the data tag as a part of its own: last ("…/server") or first
// ("server/…"), or in between.
Kind currentKind()
{
    // A tag such as "import/server/empty" gives Server. Without a data tag the array is empty and
    // the kind is Embedded.
    const QByteArray tag = QTest::currentDataTag();
    return tag.endsWith("server") || tag.startsWith("server/") || tag.contains("/server/") ? Server : Embedded;
}

static QString serverKeywords() { return qEnvironmentVariable("KORVANI_TEST_PG"); }

// The first pair of that name wins: "port=5433" has its sign at 4, so the value starts at 5. A
// pair with nothing after the sign gives an empty string, not def.
static QString keyword(const QString &name, const QString &def)
{
    for (const QString &kv : serverKeywords().split(u' ', Qt::SkipEmptyParts)) {
        const int eq = kv.indexOf(u'=');
        if (eq > 0 && kv.left(eq) == name)
            return kv.mid(eq + 1);
    }
    return def;
}

// Folder and port follow from the process number, which keeps test programs running side by side
// apart. Process 40000 gets 21000 + 4000 = 25000; the ports range from 21000 to 38999.
OwnServer::OwnServer()
    : m_dir(QStringLiteral("/tmp/korvani-own-pg-%1").arg(QCoreApplication::applicationPid())),
      m_port(21000 + int(QCoreApplication::applicationPid() % 18000))
{
}

OwnServer::~OwnServer()
{
    // The server is stopped first, so that it no longer writes into the folder being removed.
    stop();
    QDir(m_dir).removeRecursively();
}

bool OwnServer::run(const QString &command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(KORVANI_SOURCE_DIR "/tools/pg-test-server.sh"), command, m_dir,
                                     QString::number(m_port)});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool OwnServer::start()
{
    // The variable only decides whether the test runs; its host and port are not used for this
    // server.
    if (serverKeywords().isEmpty()) {
        QTest::qSkip("needs the server kind (KORVANI_TEST_PG)", __FILE__, __LINE__);
        return false;
    }
    // The port comes from the process number, so another server (the suite's own, another test's,
    // another program's) may hold it: a few others are tried before giving up.
    for (int attempt = 0; attempt < 5; ++attempt, m_port = 21000 + (m_port - 21000 + 3607) % 18000)
        if (run(QStringLiteral("start")))
            return true;
    QTest::qFail("cannot start the test's own server", __FILE__, __LINE__);
    return false;
}

bool OwnServer::stop() { return run(QStringLiteral("stop")); }

// Call it after start, which may have changed the port. Each call overwrites the same file.
QString OwnServer::dataLink() const
{
    const QString path = tempDir().filePath(QStringLiteral("own-server.udl"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QStringLiteral("host=127.0.0.1\nport=%1\ndbname=postgres\nuser=postgres\n").arg(m_port).toUtf8());
    return path;
}

QString writeDataLink(const QString &dbName)
{
    const QString path = tempDir().filePath(dbName + QStringLiteral(".udl"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QString text = QStringLiteral("[oledb]\n; connection keywords of the test server\nhost=%1\nport=%2\ndbname=%3\nuser=%4\n")
                             .arg(keyword(QStringLiteral("host"), QStringLiteral("127.0.0.1")),
                                  keyword(QStringLiteral("port"), QStringLiteral("5432")), dbName,
                                  keyword(QStringLiteral("user"), QStringLiteral("postgres")));
    f.write(text.toUtf8());
    return path;
}

// The connection to the test server's maintenance database; not open after a failure (warned).
static QSqlDatabase adminConnection()
{
    const QString conn = QStringLiteral("korvani-test-admin");
    // Qt keeps the connection under its name, so later calls reuse it and open it only if it is
    // closed.
    QSqlDatabase admin = QSqlDatabase::contains(conn) ? QSqlDatabase::database(conn)
                                                      : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
    if (!admin.isOpen()) {
        admin.setHostName(keyword(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
        admin.setPort(keyword(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        admin.setUserName(keyword(QStringLiteral("user"), QStringLiteral("postgres")));
        admin.setDatabaseName(keyword(QStringLiteral("dbname"), QStringLiteral("postgres")));
        if (!admin.open())
            qWarning() << admin.lastError().text();
    }
    return admin;
}

// A copy of the template database; a missing fixture template is no warning (its caller builds
// the database itself then).
static bool createServerDatabase(const QString &name, const QString &templateName = QStringLiteral("template0"))
{
    QSqlDatabase admin = adminConnection();
    if (!admin.isOpen())
        return false;
    QSqlQuery q(admin);
    // The names stand unquoted, so PostgreSQL folds them to lower case; use lower-case letters,
    // digits and underscores. template0 accepts an encoding other than its own, and a fixture used
    // as template must have no open connection.
    const bool ok = q.exec(QStringLiteral("create database %1 template %2 encoding 'UTF8'").arg(name, templateName));
    if (!ok && templateName == QStringLiteral("template0"))
        qWarning() << q.lastError().text();
    return ok;
}

// The server databases this test program made, dropped with their connections as the program
// ends, so that a whole run leaves the test server as it found it.
static QStringList &serverDatabases()
{
    static QStringList names;
    return names;
}

static void dropServerDatabases()
{
    const QString conn = QStringLiteral("korvani-test-admin");
    // Without the admin connection no database was made, so there is nothing to drop.
    if (!QSqlDatabase::contains(conn))
        return;
    QSqlDatabase admin = QSqlDatabase::database(conn);
    QSqlQuery q(admin);
    for (const QString &name : std::as_const(serverDatabases()))
        if (!q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(name)))
            qWarning() << q.lastError().text();
    serverDatabases().clear();
}

// The version row goes into a table that must exist by then, so it comes second.
static bool withCurrentSchema(CADO &db)
{
    return Schema::create(db)
           && db.GfncblnExecute(QStringLiteral("insert into スキーマ版 (版) values (?)"),
                                {QVariant(DbSetup::schemaVersion())}, false);
}

// Outside the temporary folder, so a fixture outlasts the program that built it.
static QString fixtureFile(const QString &name)
{
    return QStringLiteral(KORVANI_TEST_FIXTURE_DIR "/") + name + QStringLiteral(".mde");
}

static QString fixtureDatabase(const QString &name) { return QStringLiteral("korvani_fixture_") + name; }

// True as well when there was no such database; force ends the connections still open to it.
static bool dropServerDatabase(const QString &name)
{
    QSqlDatabase admin = adminConnection();
    QSqlQuery q(admin);
    return admin.isOpen() && q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(name));
}

void dropFixture(const QString &name)
{
    QFile::remove(fixtureFile(name));
    // Without this test adminConnection would fall back to its defaults and try a server on the
    // local machine.
    if (!serverKeywords().isEmpty())
        dropServerDatabase(fixtureDatabase(name));
}

// Replaces an older fixture of the name, then writes the schema and lets fill add the rows. On
// false, whatever was built so far stays until dropFixture or the next build.
bool buildFixture(Kind kind, const QString &name, const std::function<bool(CADO &)> &fill)
{
    CADO db;
    if (kind == Embedded) {
        QDir().mkpath(QStringLiteral(KORVANI_TEST_FIXTURE_DIR));
        QFile::remove(fixtureFile(name));
        db.GstrDB = fixtureFile(name);
        db.allowCreate = true;
    } else {
        const QString server = fixtureDatabase(name);
        if (serverKeywords().isEmpty() || !dropServerDatabase(server) || !createServerDatabase(server))
            return false;
        db.GstrDB = writeDataLink(server);
    }
    db.GfncblnConnection(true);
    db.allowCreate = false;
    const bool ok = db.GfncblnConnection() && withCurrentSchema(db) && fill(db);
    // Closed before returning, since PostgreSQL refuses to copy a template that another session is
    // using.
    db.GfncblnConnection(false);
    return ok;
}

Handle createFrom(Kind kind, const QString &name, const std::function<bool(CADO &)> &fill)
{
    Handle h;
    // The leading k keeps the name a valid unquoted identifier even when the hex digits begin with
    // a number.
    const QString copy = QStringLiteral("k") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    bool copied = false;
    if (kind == Embedded) {
        h.path = tempDir().filePath(copy + QStringLiteral(".mde"));
        copied = QFile::copy(fixtureFile(name), h.path);
    } else if (!serverKeywords().isEmpty() && createServerDatabase(copy, fixtureDatabase(name))) {
        // Registered once, ahead of the first name. QCoreApplication's destructor runs the
        // routine.
        if (serverDatabases().isEmpty())
            qAddPostRoutine(dropServerDatabases);
        serverDatabases() << copy;
        h.path = writeDataLink(copy);
        copied = true;
    }
    if (!copied) {
        h = create(kind);
        // create has already reported its own failure if db is null, so fill is not called then.
        if (h.db && !fill(*h.db)) {
            QTest::qFail("cannot fill the test database", __FILE__, __LINE__);
            h.db.reset();
        }
        return h;
    }
    // The copy brings its schema, version row and data along, so neither withCurrentSchema nor
    // fill runs here.
    h.db = std::make_unique<CADO>();
    h.db->GstrDB = h.path;
    h.db->GfncblnConnection(true);
    if (!h.db->GfncblnConnection()) {
        QTest::qFail("cannot open the copy of the fixture database", __FILE__, __LINE__);
        h.db.reset();
    }
    return h;
}

Handle create(Kind kind, bool withSchema)
{
    Handle h;
    h.db = std::make_unique<CADO>();
    const QString name = QStringLiteral("k") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (kind == Embedded) {
        h.path = tempDir().filePath(name + QStringLiteral(".mde"));
        h.db->allowCreate = true;
    } else {
        if (serverKeywords().isEmpty()) {
            // qFail and qSkip only record the result and return here; the null db is what tells
            // the caller to stop.
            h.db.reset();
            if (qEnvironmentVariableIsSet("CI"))
                QTest::qFail("KORVANI_TEST_PG is not set", __FILE__, __LINE__);
            else
                QTest::qSkip("no test server (KORVANI_TEST_PG)", __FILE__, __LINE__);
            return h;
        }
        if (!createServerDatabase(name)) {
            h.db.reset();
            QTest::qFail("cannot create a database on the test server", __FILE__, __LINE__);
            return h;
        }
        if (serverDatabases().isEmpty())
            qAddPostRoutine(dropServerDatabases);
        serverDatabases() << name;
        h.path = writeDataLink(name);
    }
    h.db->GstrDB = h.path;
    h.db->GfncblnConnection(true);
    h.db->allowCreate = false;
    // With the schema, the database counts as current: opening it again changes nothing, so a
    // test's database holds only the rows the test writes.
    if (!h.db->GfncblnConnection() || (withSchema && !withCurrentSchema(*h.db))) {
        QTest::qFail("cannot open the test database", __FILE__, __LINE__);
        h.db.reset();
    }
    return h;
}

bool openAsMasterUser(Handle &h, Kind kind)
{
    h = create(kind);
    return useAsMasterUser(h);
}

// Sets the program's globals to a fixed user and date, so that results do not depend on the day.
// GobjCADO gets a second connection to the same database, and h.db stays the test's own.
bool useAsMasterUser(Handle &h)
{
    if (!h.db)
        return false;
    GobjCADO = openAgain(h);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田");
    GblnMasterKoushin = true;
    GdatSysDate = QDate(2010, 4, 15);
    return true;
}

// The row belongs to the user set by useAsMasterUser. columns holds four values: first order and
// its direction, then second order and its direction.
bool insertSortRow(CADO &db, const QVariantList &columns)
{
    return db.GfncblnExecute(QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 社員一覧表示順1,"
                                            " 社員一覧昇降区分1, 社員一覧表示順2, 社員一覧昇降区分2)"
                                            " values ('01', '000001', '山田', '太郎', ?, ?, ?, ?)"),
                             columns, false);
}

// Reads through GobjCADO, so that must be set first. Each row becomes one string: 01, a null and
// 15 April 2010 give "01||2010/04/15". A time of day is dropped, and a count of zero or less gives
// an empty list.
QStringList rows(const QString &sql, const QVariantList &params)
{
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(sql, params, t);
    QStringList out;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int f = 0; f <= t.fieldUBound(); ++f) {
            const QVariant v = t(f, r);
            const bool isDate = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            cells << (isDate ? v.toDate().toString(QStringLiteral("yyyy/MM/dd")) : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// The new connection is returned unchecked; a caller that needs it open has to ask.
std::unique_ptr<CADO> openAgain(const Handle &h)
{
    auto db = std::make_unique<CADO>();
    db->GstrDB = h.path;
    db->GfncblnConnection(true);
    return db;
}

} // namespace TestDb
