#pragma once
#include <QLockFile>
#include <QString>

// One running copy of the program per user and desktop: a lock file in the user's own folder,
// named by the machine and the display, held while the program runs. A lock left by a copy that stopped abnormally is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = defaultPath());
    // True when this copy holds the lock; false when another running copy does.
    bool acquire();
    static QString defaultPath();

private:
    QLockFile m_lock;
};

// "Korvani Ver1.0": the product name of the title bars of start-up messages and the About box.
QString appTitle();

// The refusal of a second copy: shows its message (stop icon) and returns false when another
// copy runs; true when this one may go on.
bool startAllowed(SingleInstance &instance);
