#pragma once
#include "core/gui/smalldialog.h"

class QLabel;
class QLineEdit;

// パスワード変更: the login password of the employee GstrTargetShainBng (the one the timesheet
// shows). The opener puts the employee's name into lblName (setEmployeeName) and runs the dialog
// modally. The old password is asked unless the user may reset passwords; no field is ever
// filled with the stored password.
class PasswordDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget *parent = nullptr);
    void setEmployeeName(const QString &name);
    void cmdOK_Click();

protected:
    void beforeFirstShow() override;

private:
    QLineEdit *txtPassword[3] = {};
    QLabel *lblName = nullptr;
};
