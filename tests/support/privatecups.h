#pragma once
// A print system of the test's own: a CUPS scheduler with its files in a folder of the test,
// listening on a socket there, its queues writing into /dev/null. The test process and the
// programs it starts reach it through CUPS_SERVER, set while the scheduler runs; the system's
// own print system (if any) is not touched. A queue holds one job at most: one that holds a
// job refuses the next, as a print system refuses a job it cannot take. Skip the test when isRunning() is false (no CUPS
// scheduler installed).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <cups/cups.h>
#include <csignal>

class PrivateCups
{
public:
    explicit PrivateCups(const QString &folder) : m_dir(folder)
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            return;
        for (const char *sub : {"spool", "state", "cache", "tmp"})
            QDir().mkpath(m_dir.filePath(QString::fromLatin1(sub)));
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                                           "DefaultAuthType None\nMaxJobsPerPrinter 1\n<Location />\nOrder allow,deny\nAllow all\n"
                                                           "</Location>\n<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                                           "</Limit>\n</Policy>\n")
                                                .arg(socket()));
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nStateDir %1/state\nCacheDir %1/cache\nTempDir %1/tmp\n"
                             "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nErrorLog %1/error_log\n"
                             "AccessLog %1/access_log\nPageLog %1/page_log\nPrintcap %1/printcap\nFileDevice Yes\n"
                             "SystemGroup root\nSandboxing Relaxed\n")
                  .arg(m_dir.path()));
        m_server.setProgram(cupsd);
        m_server.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                               QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start();
        if (!m_server.waitForStarted(10000))
            return;
        m_oldServer = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", socket().toUtf8());
        cupsSetServer(nullptr); // read again from the environment
        for (int i = 0; i < 200 && !QFile::exists(socket()); ++i)
            QThread::msleep(25);
        m_running = QFile::exists(socket()) && m_server.state() == QProcess::Running;
    }
    ~PrivateCups()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
        if (m_oldServer.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", m_oldServer);
        cupsSetServer(nullptr);
    }
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    bool isRunning() const { return m_running; }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString spool() const { return m_dir.filePath(QStringLiteral("spool")); }

    // A queue accepting jobs and (stopped: true) holding them unprinted, so that a job's
    // attributes and document can be read; with a driver description (ppd) its papers.
    // A queue on the PDF printer's driver, which lists Ledger beside A3.
    bool addPdfQueue(const QString &name)
    {
        return addQueue(name, QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    }
    bool addQueue(const QString &name, const QString &ppd = {}, bool stopped = true)
    {
        QStringList args = {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:///dev/null")};
        if (!ppd.isEmpty())
            args << QStringLiteral("-P") << ppd;
        return tool(QStringLiteral("lpadmin"), args) && (!stopped || tool(QStringLiteral("cupsdisable"), {name}));
    }
    // cupsreject, cupsaccept, cupsdisable … on the queue.
    bool tool(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The jobs of the queue, oldest first.
    QList<int> jobs(const QString &queue) const
    {
        cups_job_t *list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        QList<int> ids;
        for (int i = 0; i < n; ++i)
            ids << list[i].id;
        cupsFreeJobs(n, list);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A text or keyword attribute of a job ("media", "job-name").
    QString jobAttribute(int job, const char *name) const
    {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QString value;
        if (ipp_attribute_t *a = ippFindAttribute(response, name, IPP_TAG_ZERO))
            value = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(response);
        return value;
    }
    // The document of a job held in the queue.
    QString jobDocument(int job) const { return m_dir.filePath(QStringLiteral("spool/d%1-001").arg(job, 5, 10, QChar(u'0'))); }

private:
    void write(const QString &name, const QString &text)
    {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    QDir m_dir;
    QProcess m_server;
    QByteArray m_oldServer;
    bool m_running = false;
};
