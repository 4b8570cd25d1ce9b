#include "core/instance.h"
#include "core/msgbox.h"
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

SingleInstance::SingleInstance(const QString &lockPath) : m_lock(lockPath) { m_lock.setStaleLockTime(0); }

bool SingleInstance::acquire() { return m_lock.isLocked() || m_lock.tryLock(0); }

QString SingleInstance::defaultPath()
{
    // The user's own folder, whatever runtime folder the session has (or lacks), and a name per
    // machine and display: one copy per user and desktop, two desktops of his two copies.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/korvani");
    QDir().mkpath(dir);
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        // ":0" and ":0.0" are one display: the screen number is not part of it.
        static const QRegularExpression screen(QStringLiteral("^(.*:\\d+)\\.\\d+$"));
        display.replace(screen, QStringLiteral("\\1"));
    }
    if (display.isEmpty())
        display = QStringLiteral("none");
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    const QString name = QSysInfo::machineHostName() + u'-' + display;
    return QDir(dir).filePath(QStringLiteral("instance-") + QString(name).replace(unsafe, QStringLiteral("_"))
                              + QStringLiteral(".lock"));
}

QString appTitle() { return QStringLiteral("Korvani Ver1.0"); }

bool startAllowed(SingleInstance &instance)
{
    if (instance.acquire())
        return true;
    const QString title = appTitle();
    MsgBox::show(QStringLiteral("既に") + title + QStringLiteral("が起動しています。") + u'\r'
                     + QStringLiteral("２重起動は出来ません。"),
                 title, MsgBox::Critical);
    return false;
}
