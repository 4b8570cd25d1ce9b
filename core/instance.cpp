#include "core/instance.h"
#include "core/msgbox.h"
#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &lockPath) : m_lock(lockPath) { m_lock.setStaleLockTime(0); }

bool SingleInstance::acquire() { return m_lock.isLocked() || m_lock.tryLock(0); }

QString SingleInstance::defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("korvani.lock"));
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
