#pragma once
#include "core/cado.h"
#include "core/msgbox.h"
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// A fresh database of either kind for one test, with the schema created.
// The server kind needs KORVANI_TEST_PG (libpq keywords of a server the test may create
// databases on); without it the server rows are skipped, except under CI where they fail.
namespace TestDb {

enum Kind { Embedded, Server };

// Adds the column "kind" with one row per backend to a data-driven test.
void addKinds();
// Appends both rows for a case name ("name/embedded", "name/server") to an existing table.
Kind currentKind();

struct Handle
{
    QString path; // the .mde file or the data-link file
    std::unique_ptr<CADO> db;
};

// Creates a new empty database (schema and its version, but no template company, when
// withSchema) and returns it opened.
// Returns a null db after QSKIP/QFAIL (callers return when !db).
Handle create(Kind kind, bool withSchema = true);

// A large database built once per test run and copied for each test that needs it: the fixture
// program (a CTest fixture setup) builds it with buildFixture, the embedded kind as a file in the
// build tree, the server kind as a template database on the test server; createFrom copies it
// (a file copy, a database created from the template). Run outside CTest, where it was not built,
// createFrom builds the test's own copy with `fill` as create() would.
bool buildFixture(Kind kind, const QString &name, const std::function<bool(CADO &)> &fill);
void dropFixture(const QString &name);
Handle createFrom(Kind kind, const QString &name, const std::function<bool(CADO &)> &fill);

// Opens a second connection on the same database (for concurrency tests).
std::unique_ptr<CADO> openAgain(const Handle &h);

// A new database of the kind with the session on a second connection to it: company 01, the
// user 000001 山田 with the master-update right, login date 2010/04/15. False after a skip.
bool openAsMasterUser(Handle &h, Kind kind);
// The same session on a database the test has made (createFrom); false when it has none.
bool useAsMasterUser(Handle &h);
// The master user's 社員一覧 row holding the employee list's four sort columns (key and
// direction of slot 1, then 2).
bool insertSortRow(CADO &db, const QVariantList &columns);

// The rows a query reads through the session's connection, each as its cells joined by "|",
// dates as "yyyy/MM/dd".
QStringList rows(const QString &sql, const QVariantList &params = {});

// Writes a data-link file for the given database name on the test server.
QString writeDataLink(const QString &dbName);

QTemporaryDir &tempDir();

// A server of the test's own on a loopback port, stopped and started during a test (a server
// that goes away while the program runs). Only where the server kind runs; stopped and removed
// with the object.
class OwnServer
{
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;
    // False after a skip (no server kind) or a failure.
    bool start();
    bool stop();
    // A data-link file naming its database "postgres".
    QString dataLink() const;

private:
    bool run(const QString &command);
    QString m_dir;
    int m_port;
};

} // namespace TestDb

// Installs a recording message seam for the lifetime of a test object. A question that the test
// did not answer beforehand (setNextAnswer) fails the running test.
struct ScopedMessages
{
    MsgBox::Recorder rec;
    ScopedMessages()
    {
        rec.onUnanswered = [](const MsgBox::Request &r) {
            const QByteArray what = ("a question nobody answered: " + r.title + " / " + r.text).toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        };
        rec.install();
    }
    ~ScopedMessages() { MsgBox::setHandler({}); }
};
