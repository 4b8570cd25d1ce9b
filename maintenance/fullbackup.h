#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariantList>
#include <functional>

class CADO;
struct DataLink;

// The whole database at once, of either kind: the embedded file copied through the engine into a
// file of the user's, the server's database dumped by its own tool in its custom format; and
// putting such a backup back in place of the database in use.
namespace FullBackup {

// The open embedded database written to target (replacing a file of that name only once the
// copy is whole). False, with the reason in error, on failure; refused before anything is written
// when target is the database itself or one of its journals (kInUse).
extern const QString kInUse;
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

// The backup's content written into the claimed embedded database (DbFile::claimAlone), in place:
// prepared first in a private copy (brought to this build's schema, holding only the exclusive-use
// rows own), then put into the database in one transaction of the engine's, so that the path
// names a whole database at every moment and no other program opens the file meanwhile. False,
// with the database unchanged, when the backup is no database of ours or a step fails.
bool restoreEmbedded(const QString &backup, CADO &claimed, const QList<QVariantList> &own, QString *error);

// The dump restored into the database the data-link file names (its objects replaced).
bool restoreServer(const QString &dataLink, const QString &dump, QString *error);

// The session's database (GobjCADO) replaced by the backup, of the session's kind, and the session
// connected to it again on a new database object under the same path. From the check for others
// to the end the database is held for this program alone: no other program logs in meanwhile
// (the embedded file is claimed, the server's database locked for its replacement). On any
// failure the session is back on the database as it was. Afterwards the exclusive-use rows are
// those the user held before, and none of the backup's.
enum class Replaced {
    Done,
    Busy,   // another program has the database open: nothing changed
    Others, // other users hold exclusive-use rows, listed in error as othersLoggedIn() has them
    Failed, // nothing changed; the reason in error
};
Replaced replaceSession(const QString &backup, const QString &kaishaCd, const QString &shainBng, QString *error);

// Test seam: runs once the connection is closed, before the database is replaced; false fails
// the replacement.
void setBeforeReplace(std::function<bool()> hook);

} // namespace FullBackup
