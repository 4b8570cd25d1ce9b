#pragma once
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>
#include <sys/stat.h>

// The embedded database's locks as the kernel keeps them, another program holding the file, and
// the program's own file dialogs shown for real: what it takes to see that nothing in the program
// but the engine opens the database file.
namespace DbLocks {

// The locks this process holds on the database file and its shared index, as /proc/locks lists them.
// The kernel writes the list in pieces while other programs lock and unlock, so a line may come
// twice or not at all: the locks are told apart by what they are, and read until two readings agree.
inline int held(const QString &path)
{
    QSet<QString> inodes;
    for (const QString &f : QStringList{path, path + QStringLiteral("-shm")}) {
        struct stat st;
        if (::stat(QFile::encodeName(f).constData(), &st) == 0)
            inodes << QString::number(st.st_ino);
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const auto reading = [&]() -> std::optional<QSet<QString>> {
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return std::nullopt;
        QSet<QString> mine;
        for (const QByteArray &line : locks.readAll().split('\n')) {
            // "1: POSIX  ADVISORY  READ 4711 08:01:1234 128 128"; a waiting lock carries "->" first.
            const QStringList f = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
            const int at = f.indexOf(QStringLiteral("POSIX"));
            if (at >= 0 && f.size() > at + 4 && f.at(at + 3) == pid && inodes.contains(f.at(at + 4).section(u':', 2)))
                mine << f.mid(at).join(u' ');
        }
        return mine;
    };
    std::optional<QSet<QString>> last = reading();
    for (int i = 0; last && i < 20; ++i) {
        const std::optional<QSet<QString>> next = reading();
        if (next == last)
            return int(last->size());
        last = next;
    }
    return -1;
}

// The stock shell as another program on the database, kept open on it for its lifetime.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &path)
    {
        m_p.start(QStringLiteral("sqlite3"), {path});
        m_p.waitForStarted();
    }
    ~OtherProgram()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(10000))
            m_p.kill();
    }
    // The first line of the query's answer.
    QString ask(const QString &sql)
    {
        m_p.write((sql + QStringLiteral(";\n")).toUtf8());
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return QStringLiteral("no answer: ") + QString::fromUtf8(m_p.readAllStandardError());
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }

private:
    QProcess m_p;
};

// Runs act on the next file dialog once it lists a file named listed and has had a while to look
// up the kinds and icons of its list (or after some seconds without it).
class OnDialog : public QObject
{
public:
    OnDialog(const QString &listed, std::function<void(QFileDialog *)> act) : m_listed(listed), m_act(std::move(act))
    {
        connect(&m_poll, &QTimer::timeout, this, &OnDialog::look);
        m_poll.start(20);
    }

private:
    void look()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *view = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (!view || !view->model())
            return;
        bool shown = false;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            shown = shown || view->model()->index(r, 0, view->rootIndex()).data().toString() == m_listed;
        if ((!shown || ++m_ticks < 25) && ++m_waited < 200)
            return;
        m_poll.stop();
        m_act(dialog);
    }
    QString m_listed;
    std::function<void(QFileDialog *)> m_act;
    QTimer m_poll;
    int m_ticks = 0, m_waited = 0;
};

} // namespace DbLocks
