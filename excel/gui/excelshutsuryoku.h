#pragma once
#include "core/gui/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Excel出力: asks whether a screen's data is to be shown or printed (and, for the timesheet,
// which sheets), then calls the calling screen's output procedure by the caller's name. The
// caller sets MfrmCallGamen (MsubOpenModal does), prepares the dialog (MsubPrepareFor gives
// the usual preparation of each caller) and runs it modally. Executing leaves the dialog open
// for a further output; the output procedures are Q_INVOKABLE members named as the dispatch
// table says (excel/dispatch.h), taking the output method (true show, false print).
class ExcelShutsuryoku : public Screen
{
    Q_OBJECT
public:
    explicit ExcelShutsuryoku(QWidget *parent = nullptr);

    // Frame and title as the caller's name asks, and the caller's own kind ticked.
    void MsubPrepareFor(const QString &callerName);

    QLabel *lblTitle = nullptr;
    QGroupBox *fraOutputHouhou = nullptr;
    QRadioButton *optOutputHouhou[2] = {};
    QGroupBox *fraOutputSbt = nullptr;
    QCheckBox *chkOutputSbt[3] = {};
    QPushButton *cmdExecute = nullptr;
    QPushButton *cmdClose = nullptr;

    void cmdExecute_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setCaption();
};
