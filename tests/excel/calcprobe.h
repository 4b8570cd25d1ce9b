#pragma once
// What the report tests look at from outside the report class: the spreadsheet processes this
// test process started, and the PDF a print wrote.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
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

// Whether the first page of a printed PDF shows the word (or the word it is part of) whole, as its picture shows it: the
// PDF holds a clipped cell's whole text, so the word's box is taken from the text (pdftotext)
// and the page drawn (pdftoppm, 150 dpi) must have ink under both its first and its last
// character. A word cut at a cell's edge (or "###" in its place) leaves one end blank. *why
// says what was missing.
inline bool shownWhole(const QString &pdf, const QString &word, QString *why)
{
    QTemporaryDir dir;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("words.html"))});
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!text.waitForFinished(30000) || !draw.waitForFinished(60000)) {
        *why = QStringLiteral("pdftotext or pdftoppm failed");
        return false;
    }
    QFile f(dir.filePath(QStringLiteral("words.html")));
    f.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(f.readAll());
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    if (page.isNull()) {
        *why = QStringLiteral("no page drawn");
        return false;
    }
    static const QRegularExpression w(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const double scale = 150.0 / 72.0;
    // Dark pixels in a band of the word's height, a fraction of that height wide.
    auto ink = [&](double from, double to, double top, double bottom) {
        int n = 0;
        for (int y = int(top * scale) + 1; y < int(bottom * scale) - 1; ++y)
            for (int x = int(from * scale); x < int(to * scale); ++x)
                if (x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128)
                    ++n;
        return n;
    };
    for (auto m = w.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        if (!hit.captured(5).contains(word))
            continue;
        const double x0 = hit.captured(1).toDouble(), y0 = hit.captured(2).toDouble();
        const double x1 = hit.captured(3).toDouble(), y1 = hit.captured(4).toDouble();
        const double h = y1 - y0;
        const int first = ink(x0 + 0.1 * h, x0 + 0.45 * h, y0, y1);
        const int last = ink(x1 - 0.45 * h, x1 - 0.1 * h, y0, y1);
        if (first > 0 && last > 0)
            return true;
        *why = QStringLiteral("「%1」 is cut on the page (ink at its start %2, at its end %3)").arg(word).arg(first).arg(last);
        return false;
    }
    *why = QStringLiteral("「%1」 is not on the page").arg(word);
    return false;
}

} // namespace CalcProbe
