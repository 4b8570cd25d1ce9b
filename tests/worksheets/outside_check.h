#pragma once
#include "core/cado.h"
#include "support/testdb.h"
#include <QProcess>

// The stored rows read from outside the program by the stock database clients (sqlite3, psql)
// and the check scripts beside this file (python3; outside_check.py holds what they share).
namespace OutsideCheck {

// The case's database as the stock clients name it: the embedded file, or the connection
// keywords of the server.
inline QString target(const TestDb::Handle &h)
{
    if (TestDb::currentKind() == TestDb::Embedded)
        return h.path;
    const DataLink link = DataLink::read(h.path);
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(link.host).arg(link.port).arg(link.database, link.user);
}

struct Run
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out; // what it wrote on both channels
};

// The script run on the case's database ("sqlite" FILE or "pg" CONNINFO, then args), waited for
// msecs at the most.
inline Run run(const QString &script, const TestDb::Handle &h, const QStringList &args, int msecs)
{
    QStringList all{script, TestDb::currentKind() == TestDb::Embedded ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                    target(h)};
    all << args;
    QProcess p;
    p.start(QStringLiteral("python3"), all);
    Run r;
    r.finished = p.waitForFinished(msecs);
    r.status = p.exitStatus();
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace OutsideCheck
