#pragma once
#include <QString>

class CADO;

// The embedded database file as a whole: taken for one connection alone, copied through the
// engine (never by copying the open file, whose newest commits may still be in its log), checked,
// and put in place of another file so that the path always names a whole database.
namespace DbFile {

// Keeps every other connection off the open embedded database until db closes. False, with the
// file left as it was, when another connection (of any company) has it open.
bool claimAlone(CADO &db);

// A consistent, compacted copy of the open embedded database at target (which must not exist),
// readable by its owner only.
bool writeCopy(CADO &db, const QString &target);

// A new empty file at path, readable and writable by its owner only from its creation on, so that
// no byte of the copy written into it is ever open to other users. False when path exists.
bool createPrivate(const QString &path);

// A copy of the file from at to (which must not exist), private from its creation as above.
bool copyPrivate(const QString &from, const QString &to);

// Gives from's file the name to, replacing a file of that name in one step: at no moment is there
// no file under to. False, with the reason in error, when the rename is refused.
bool renameOver(const QString &from, const QString &to, QString *error);

// The stored schema version of a file that opens as one of our databases and passes the
// engine's quick check; empty for any other file. Quiet.
QString versionOf(const QString &path);

// Puts replacement in target's place by a rename; the previous file stays beside it (oldPath)
// until dropOld() or comes back with restoreOld(). False, with both files as they were, when
// the rename is refused.
bool swapIn(const QString &target, const QString &replacement, QString *error);
QString oldPath(const QString &target);
bool restoreOld(const QString &target);
void dropOld(const QString &target);

} // namespace DbFile
