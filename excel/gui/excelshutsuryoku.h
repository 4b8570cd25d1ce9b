#pragma once
#include "core/gui/smalldialog.h"

class ExcelSource;

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Excel出力: asks whether a screen's data is to be shown or printed (and, for the timesheet,
// which sheets), then has the caller build the reports. The caller is a screen that is an
// ExcelSource (excel/dispatch.h); it sets MfrmCallGamen (openModal does), prepares the
// dialog with prepareFor(itself) and runs it modally. 実行 plans the reports from the
// dispatch table and asks the caller's source for each; a report that the source refuses, or
// says it built without making one, gets a notice. Executing leaves the dialog open for a
// further output.
class ExcelShutsuryoku : public SmallDialog
{
    Q_OBJECT
public:
    explicit ExcelShutsuryoku(QWidget *parent = nullptr);

    // Frame and title as the caller offers its kinds, and the caller's own kind ticked.
    void prepareFor(const ExcelSource &caller);
    // The Excel command of a screen that gives reports: the dialog prepared for the caller and run
    // modally over it. A caller that gives none is told so when it asks for a report.
    static void openFor(Screen &caller);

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
