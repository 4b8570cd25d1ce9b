/*
 * Compares a path with the database and its journal names in two ways: by file identity when both
 * exist, and by resolved name otherwise.
 */
#include "core/databasefiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace DatabaseFiles {

namespace {

const char *const kSuffixes[] = {"", "-wal", "-shm", "-journal"};

// The path with its folder resolved (links, "..", doubled separators), the name as given.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    // The canonical path is empty when the folder does not exist; the absolute one then stands in.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

} // namespace

bool isPartOf(const QString &database, const QString &path)
{
    if (database.isEmpty() || path.isEmpty())
        return false;
    struct stat chosen;
    const bool exists = ::stat(QFile::encodeName(path).constData(), &chosen) == 0;
    const QString name = resolved(path);
    for (const char *suffix : kSuffixes) {
        const QString part = database + QString::fromLatin1(suffix);
        struct stat st;
        // Equal device and inode mean one file, so symbolic and hard links match even under an
        // unrelated name.
        if (exists && ::stat(QFile::encodeName(part).constData(), &st) == 0 && st.st_dev == chosen.st_dev
            && st.st_ino == chosen.st_ino)
            return true;
        if (resolved(part) == name)
            return true;
    }
    return false;
}

} // namespace DatabaseFiles
