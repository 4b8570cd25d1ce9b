#pragma once
#include "maintenance/gui/dataselectionscreen.h"

class QPushButton;

// バックアップ: copies the selection into a new backup set of the user (実行), and offers the full
// backup of the database to a user with all rights (F11).
class BackupScreen : public DataSelectionScreen
{
    Q_OBJECT
public:
    BackupScreen();

    QPushButton *cmdBackUp = nullptr;
    QPushButton *cmdTotalBackUp = nullptr;
    void cmdBackUp_Click();

protected:
    void beforeFirstShow() override;

private slots:
    void cmdTotalBackUp_Click();
};
