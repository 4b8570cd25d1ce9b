#pragma once
#include "core/gui/smalldialog.h"
#include <QDate>
#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

// 日付指定ダイアログ: a month calendar from which the user picks a date, counted in western years
// or in the years of an era of 元号一覧. Opened through GsubShowDateDialog.
class DateDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit DateDialog(QWidget *parent = nullptr);

    // Before the show: the date the calendar starts on. While open: the day last picked. After
    // the dialog closed: the chosen date, or an invalid date when the user cancelled.
    QDate MvntSelDate;

    void lblDay_Click(int index);
    void cmdOK_Click();

protected:
    void beforeFirstShow() override;
    void unload() override;

private:
    struct Era
    {
        QString name;
        QDate start, end;
    };
    void cmbKoyomi_Click();
    void showMonth();
    void blink();

    QList<Era> MtypGengou;
    int MintYear = 0, MintMonth = 0;
    bool MblnOK = false;
    int MintTodayIdx = -1, MlngTodayColor = -1;
    QComboBox *cmbKoyomi = nullptr, *cmbYear = nullptr, *cmbMonth = nullptr;
    QLabel *lblSeireki = nullptr;
    QFrame *picCalendar = nullptr;
    QTimer *tmrDate = nullptr;
};

// Opens the date dialog on the box's date (rewritten first as "yyyy/mm/dd" when it is a date from
// 1900/01/01 to 2059/12/31; else the dialog starts on the session date) and writes the chosen
// date back as "yyyy/mm/dd". Cancelling leaves the box as it is.
void GsubShowDateDialog(QLineEdit *box);
