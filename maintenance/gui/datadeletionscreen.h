#pragma once
#include "maintenance/gui/dataselectionscreen.h"

class QPushButton;

// データ削除: deletes the selection's stored months (the range, or all months), and hands its
// selection on to the backup screen (F11).
class DataDeletionScreen : public DataSelectionScreen
{
    Q_OBJECT
public:
    DataDeletionScreen();

    QPushButton *cmdDelete[2] = {};
    QPushButton *cmdBackUp = nullptr;
    QGroupBox *fraZenTuki = nullptr;
    void cmdDelete_Click(int index);
    void cmdBackUp_Click();
};
