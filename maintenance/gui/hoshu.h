#pragma once
#include "core/gui/screen.h"

class CommandBar;
class QPushButton;

// 保守: the maintenance menu over the database every company shares. The postal-code import runs
// here; deletion, backup and restore open modally with the login user's own month and unit;
// compaction only on the embedded database for a user with all rights.
class Hoshu : public Screen
{
    Q_OBJECT
public:
    Hoshu();

    QPushButton *cmdHoshu[6] = {};
    void cmdHoshu_Click(int index);
    void MsubImportYuubin();

private:
    void openMaintenance(const QString &name);
    CommandBar *m_bar = nullptr;
};
