#pragma once
#include <QString>

// The files that make up an embedded database on disk: the file itself and the journal files the
// engine keeps beside it under its name.
namespace DatabaseFiles {

// Whether path names database's file or one of its journals: the same file by any other path
// (a link, another spelling of the folder), or, for a file not there yet, the very name the
// engine would give one of them. Writing or reading such a file by hand corrupts the database or
// drops the engine's locks on it.
bool isPartOf(const QString &database, const QString &path);

} // namespace DatabaseFiles
