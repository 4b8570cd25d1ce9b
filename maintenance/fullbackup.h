#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class CADO;
struct DataLink;

// The whole database at once, of either kind: the embedded file copied through the engine into a
// file of the user's, the server's database dumped by its own tool in its custom format; and
// putting such a backup back in place of the database in use.
namespace FullBackup {

// The open embedded database written to target (replacing a file of that name only once the
// copy is whole). False, with the reason in error, on failure.
bool backupEmbedded(CADO &db, const QString &target, QString *error);

// The database the data-link file names, dumped to target. The password, if any, comes from the
// user's password file, never from a command line. On failure status, when given, takes the
// failure's number: the tool's exit status, or the system's error number of a file step.
bool backupServer(const QString &dataLink, const QString &target, QString *error, int *status = nullptr);

// What the server's tools are started with: on the command line, which every user of the machine
// can read, only the refusal to ask for a password; the data-link's host, port, user and database
// in the environment, where they are taken as they are (on the command line a database name could
// be read as a connection string that brings its own keywords, a password among them). The
// password, if any, comes from the user's password file.
QStringList connectionArguments();
QProcessEnvironment connectionEnvironment(const DataLink &dl);

// Whether the user may back up or restore the whole database: update scope 4 and the master right.
bool allowed();

// The users, of any company, other than the given one who hold exclusive-use rows: "社員" CR,
// then "number：name" CR per user of the own company and "number：name（会社コード code）" CR per
// user of another, in company and number order. The empty text when there is none; a failed
// look-up answers as if someone were there.
QString othersLoggedIn(CADO &db, const QString &kaishaCd, const QString &shainBng);

// What a file offered for restore is.
enum class Kind {
    Ours,    // one of our databases, of this schema or an earlier one (brought up to date on reconnect)
    Newer,   // one of ours with tables or columns this build does not know: restoring would lose them
    NotOurs, // no database of ours, or a damaged one
};
Kind examine(const QString &path);
// The same for a dump of the server database (by its list of contents: the schema version's
// table present, every table one this build knows).
Kind examineDump(const QString &path);

// Puts the backup in place of the embedded file at target, keeping the old file until
// reconnected() says the new one opened. False, with target as it was, when the backup is no
// database of ours or the file cannot be replaced.
bool restoreEmbedded(const QString &backup, const QString &target, QString *error);
// After restoreEmbedded: the session's connection opened on the restored file (true) or not
// (false: the old file comes back).
void reconnected(const QString &target, bool ok);

// The dump restored into the database the data-link file names (its objects replaced).
bool restoreServer(const QString &dataLink, const QString &dump, QString *error);

// The session's database (GobjCADO) replaced by the backup, of the session's kind, and the session
// connected to it again on a new database object under the same path. The current database
// stays in use until the restored one has opened and been brought to this build's schema; on any
// failure the session is back on it. Afterwards the exclusive-use rows are those the user held
// before, and none of the backup's.
enum class Replaced {
    Done,
    Busy,   // another program has the database open: nothing changed
    Failed, // nothing changed; the reason in error
};
Replaced replaceSession(const QString &backup, const QString &kaishaCd, const QString &shainBng, QString *error);

// Test seam: runs once the connection is closed, before the database is replaced; false fails
// the replacement.
void setBeforeReplace(std::function<bool()> hook);

} // namespace FullBackup
