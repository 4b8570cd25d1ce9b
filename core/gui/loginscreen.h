#pragma once
#include "core/gui/screen.h"
#include "core/login.h"

class QLabel;
class QLineEdit;
class QPushButton;

// ログイン: company code, employee number, password and database path. Its mode comes from the
// session flags the main menu sets before showing it: company change (GblnKaishaChange), new
// company (GblnKaishaShinki: the representative's password is asked twice), login after a company
// deletion (GblnReLogin), or normal. Unloaded once a login succeeds.
class LoginScreen : public Screen
{
    Q_OBJECT
public:
    LoginScreen();

    // Puts the fields of a command line into company code, employee number, password and
    // database path, as many as there are.
    void setFields(const QStringList &fields);
    // The login with the current fields; opens the first screen and unloads this one on success.
    // A login screen not yet shown shows itself after a failure.
    void cmdOK_Click();

protected:
    void afterShow() override;

private:
    void cmdRef_Click();
    // The fields of an ordinary login or of new-company mode (GblnKaishaShinki).
    void showMode(bool clearCodes);
    void focusField(Login::Focus f);
    QLineEdit *field(const char *name, const QString &caption, int row, class QGridLayout *g);

    QLineEdit *txtKaishaCd = nullptr;
    QLineEdit *txtShainBng = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPasswordKakunin = nullptr;
    QLineEdit *txtConnect = nullptr;
    QPushButton *cmdRef = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblNotion = nullptr;
    QLabel *lblNowMaking = nullptr;
    bool m_activated = false;
};
