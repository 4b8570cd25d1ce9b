#pragma once
#include <QString>

class CADO;

// The whole database at once, of either kind: the embedded file copied through the engine into a
// file of the user's, the server's database dumped by its own tool in its custom format; and
// putting such a backup back in place of the database in use.
namespace FullBackup {

// The open embedded database written to target (replacing a file of that name only once the
// copy is whole). False, with the reason in error, on failure.
bool backupEmbedded(CADO &db, const QString &target, QString *error);

// The database the data-link file names, dumped to target. The password, if any, comes from the
// user's password file, never from a command line.
bool backupServer(const QString &dataLink, const QString &target, QString *error);

// What a file offered for restore is.
enum class Kind {
    Ours,    // one of our databases, of this schema or an earlier one (brought up to date on reconnect)
    Newer,   // one of ours with tables or columns this build does not know: restoring would lose them
    NotOurs, // no database of ours, or a damaged one
};
Kind examine(const QString &path);

// Puts the backup in place of the embedded file at target, keeping the old file until
// reconnected() says the new one opened. False, with target as it was, when the backup is no
// database of ours or the file cannot be replaced.
bool restoreEmbedded(const QString &backup, const QString &target, QString *error);
// After restoreEmbedded: the session's connection opened on the restored file (true) or not
// (false: the old file comes back).
void reconnected(const QString &target, bool ok);

// The dump restored into the database the data-link file names (its objects replaced).
bool restoreServer(const QString &dataLink, const QString &dump, QString *error);

} // namespace FullBackup
