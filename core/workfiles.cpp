#include "core/workfiles.h"
#include "core/settings.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char *const kCompanions[] = {"", "-journal", "-wal", "-shm"};

const QString kApp = QStringLiteral("KORVANIV1");
const QString kSection = QStringLiteral("WorkFiles");
const QString kKey = QStringLiteral("Files");

// The list among the user's settings. Two copies of the program of one user seldom change it at
// once; if they do, a name may stay listed after its file went (dropped at the next start) or a
// killed run's copy may go unlisted: never a file removed that a run still holds.
template <class Change>
void changeList(Change change)
{
    QStringList names = Settings::get(kApp, kSection, kKey).toStringList();
    const QStringList before = names;
    change(names);
    if (names != before)
        Settings::set(kApp, kSection, kKey, names);
}

// Whether a running copy of the program holds the file: its lock cannot be had. The lock is the
// whole-file kind, which the engine's own record locks never meet; and no connection of this
// process is on a listed file, so closing the descriptor here drops none of the engine's locks.
bool held(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

} // namespace

WorkFile::WorkFile(const QString &path) : m_path(QFileInfo(path).absoluteFilePath())
{
    // Listed before it exists: a kill between the two leaves nothing unlisted.
    changeList([this](QStringList &names) {
        if (!names.contains(m_path))
            names << m_path;
    });
    // A file of the name that no running copy holds is a killed run's; one held is another run's.
    if (QFileInfo::exists(m_path) && !held(m_path))
        for (const char *c : kCompanions)
            QFile::remove(m_path + QString::fromLatin1(c));
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

WorkFile::~WorkFile()
{
    if (m_fd >= 0) {
        if (!m_placed)
            for (const char *c : kCompanions)
                QFile::remove(m_path + QString::fromLatin1(c));
        ::close(m_fd);
    }
    changeList([this](QStringList &names) { names.removeAll(m_path); });
}

void WorkFile::removeLeftovers()
{
    changeList([](QStringList &names) {
        QStringList still;
        for (const QString &name : names) {
            if (held(name)) {
                still << name;
                continue;
            }
            for (const char *c : kCompanions)
                QFile::remove(name + QString::fromLatin1(c));
        }
        names = still;
    });
}
