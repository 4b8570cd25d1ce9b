#pragma once
#include "core/gui/smalldialog.h"

class QComboBox;
class QPushButton;

// 表示月数設定: the login user's display periods of the timesheet history, the holiday-work and
// substitute-workday lists and the work-sheet history. ＯＫ (Enter) stores the three and closes;
// キャンセル (Esc) closes without storing. It opens on the session's copies.
class HyojiTukisuuDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit HyojiTukisuuDialog(QWidget *parent = nullptr);

    QComboBox *cmbMonth[3] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdOK_Click();

protected:
    void beforeFirstShow() override;
};
