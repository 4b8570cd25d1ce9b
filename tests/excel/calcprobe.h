#pragma once
// What the report tests look at from outside the report class: the spreadsheet processes this
// test process started, and the PDF a print wrote.
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QString>
#include <unistd.h>

namespace CalcProbe {

// Processes (any stage of the chain: shell, oosplash, soffice.bin) running on a profile that
// this process made. Profile folders carry the client's pid, so other programs' instances are
// never counted.
inline QList<int> ourProcesses()
{
    const QByteArray mark = QStringLiteral("korvani-calc-%1/%2-").arg(::getuid()).arg(::getpid()).toUtf8();
    QList<int> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        bool ok = false;
        const int pid = e.toInt(&ok);
        if (!ok)
            continue;
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(mark))
            out << pid;
    }
    return out;
}

// The sockets in /tmp that the given processes hold open (the spreadsheet program's pipes):
// from the socket inodes of their descriptors and the kernel's table of Unix sockets.
inline QStringList socketsOf(const QList<int> &pids)
{
    QSet<QByteArray> inodes;
    for (int pid : pids) {
        const QString fdDir = QStringLiteral("/proc/%1/fd").arg(pid);
        const QStringList fds = QDir(fdDir).entryList(QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            // The link's own text: QFile would make "socket:[n]" a path.
            char target[64] = {};
            const ssize_t n = ::readlink(QFile::encodeName(fdDir + u'/' + fd).constData(), target, sizeof target - 1);
            const QByteArray link(target, n > 0 ? int(n) : 0);
            if (link.startsWith("socket:[") && link.endsWith(']'))
                inodes.insert(link.mid(8).chopped(1));
        }
    }
    QStringList out;
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 8 && inodes.contains(f.at(6)) && f.at(7).startsWith("/tmp/"))
            out << QString::fromUtf8(f.at(7));
    }
    out.removeDuplicates();
    return out;
}

// True while the process exists (a zombie counts: it was never reaped).
inline bool exists(qint64 pid) { return pid > 0 && QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

// True while the process runs (a zombie whose parent has not reaped it yet has ended).
inline bool running(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && stat.mid(end + 2, 1) != "Z";
}

inline bool isPdf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

// The text of a printed PDF as pdftotext lays it out, with blanks of any width (the layout spells
// a wide blank as blanks) left out.
inline QString pageText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    QString page = QString::fromUtf8(text.readAllStandardOutput());
    page.remove(QRegularExpression(QStringLiteral("[ \\t\u3000]+")));
    return page;
}

} // namespace CalcProbe
