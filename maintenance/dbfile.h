#pragma once
#include <QString>
#include <functional>

class CADO;

// The embedded database file as a whole: taken for one connection alone, copied through the
// engine (never by copying the open file, whose newest commits may still be in its log), checked,
// and rewritten in place through the engine, so that the file keeps its identity and its locks:
// no other program ever opens, reads or writes a file that is about to be replaced.
namespace DbFile {

// Keeps every other connection off the open embedded database until the claim is released (or
// db closes): a program starting meanwhile waits at its first read and is refused with the busy
// message when the claim lasts longer. False, with the file left as it was, when another
// connection (of any company) has it open.
bool claimAlone(CADO &db);
// The file given back to every connection; db works on as before.
void releaseClaim(CADO &db);

// What a killed compaction or restore of an earlier build left beside the claimed database (its
// copy, the file it replaced): no run makes them while the database is claimed.
void removeEarlierCopies(CADO &claimed);

// A consistent, compacted copy of the open embedded database at target (which must not exist or
// be empty), readable by its owner only.
bool writeCopy(CADO &db, const QString &target);

// A new empty file at path, readable and writable by its owner only from its creation on, so that
// no byte of the copy written into it is ever open to other users. False when path exists.
bool createPrivate(const QString &path);

// The bytes of from written into the existing file to, which they replace.
bool copyInto(const QString &from, const QString &to);

// Gives from's file the name to, replacing a file of that name in one step: at no moment is there
// no file under to. The file is on the disk before it takes the name, and the name before this
// returns (a power cut leaves either the old file or the whole new one). False, with the reason in
// error and errno kept, when a step is refused.
bool renameOver(const QString &from, const QString &to, QString *error);

// The stored schema version of a file that opens as one of our databases and passes the
// engine's quick check; empty for any other file. Quiet.
QString versionOf(const QString &path);

// The claimed database's content replaced by that of the database file source, in one
// transaction of the engine's under the claim: the file keeps its name, its identity and its
// locks, and a killed run leaves it as it was. False, with the reason in error and the database
// unchanged, on failure.
bool writeInto(CADO &claimed, const QString &source, QString *error);

// The claimed database compacted in place, in one transaction of the engine's.
bool compactInPlace(CADO &claimed, QString *error);

// Test seam: sees each step that puts a file on the disk and in place, in order: "sync <file>",
// "rename <from> <to>", "sync folder <folder>".
void setDiskObserver(std::function<void(const QString &step)> observer);

} // namespace DbFile
