#pragma once
#include "core/gui/smalldialog.h"

class QComboBox;
class QPushButton;
class QRadioButton;

// 承認日付指定: the range of days to approve, or to set unapproved, on the timesheet. The opener
// reads MintDayFrom and MintDayTo (both 0 after キャンセル) and MblnMishonin after the dialog
// has closed. A first day after the last one spans the calendar month inside the period.
class ShoninDialog : public SmallDialog
{
    Q_OBJECT
public:
    ShoninDialog(const QString &from, const QString &to, QWidget *parent = nullptr);

    int MintDayFrom = 0;
    int MintDayTo = 0;
    bool MblnMishonin = false;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    QComboBox *cmbIkkatuDay[2] = {};
    QRadioButton *optShonin[2] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QString m_last;
};
