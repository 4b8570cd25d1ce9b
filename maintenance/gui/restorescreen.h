#pragma once
#include "core/gui/handover.h"
#include "core/gui/screen.h"
#include "maintenance/backupsets.h"

class ListGrid;
class QLabel;
class QMenu;
class QPushButton;

// リストア: the user's backup sets, newest first, with the details of the one selected; puts a
// set back (実行) or deletes it, and offers the full restore to a user with all rights (F11).
class RestoreScreen : public Screen, public MonthHandOver
{
    Q_OBJECT
public:
    RestoreScreen();

    ListGrid *fxgBackUpList = nullptr;
    QLabel *lblTaishou = nullptr, *lblJigyosho = nullptr, *lblBumon = nullptr, *lblBuka = nullptr, *lblName = nullptr,
           *lblGetudo = nullptr;
    QPushButton *cmdRestore = nullptr, *cmdDelete = nullptr, *cmdTotalRestore = nullptr;
    QMenu *MenuExecute = nullptr;

    QList<BackupSets::Set> MtypBackUpList;
    void MsubGetBackUpList();
    void MsubSetBackUpList();
    void cmdRestore_Click();
    void cmdDelete_Click();

protected:
    void beforeFirstShow() override;

private slots:
    void cmdTotalRestore_Click();

private:
    void showDetails();
    int selected() const; // the selected set's position, -1 while none is listed
};
