#pragma once
#include "core/gui/smalldialog.h"
#include "rules/db/holidays.h"

class QComboBox;
class QLabel;
class QLineEdit;

// 休日編集: adds or modifies one national holiday (MintHlySbt 0) or one company holiday of the
// holiday screen's pattern (1) in the holiday screen's year. Its caption names the kind
// (祝祭日編集, 会社規定休日編集). OK checks, stores the one row and finishes with the stored
// edit; the holiday screen then repaints and selects it. Cancel stores nothing.
class KyujitsuHenshu : public SmallDialogOf<Holidays::HolidayEdit>
{
    Q_OBJECT
public:
    // year: the holiday screen's year; patternCode: its stored pattern (company holidays).
    KyujitsuHenshu(int hlySbt, const QString &year, const QString &patternCode, QWidget *parent = nullptr);

    int MintMode = 1;
    const int MintHlySbt;
    QString MstrMonth, MstrDay; // the stored month and day of the row modified

    QComboBox *cmbMonth = nullptr;
    QComboBox *cmbDay = nullptr;
    QLabel *lblYoubi = nullptr;
    QLineEdit *txtKyujitu = nullptr;
    QLabel *lblKyujitu = nullptr;
    QComboBox *cmbKyujituKbn = nullptr;
    QLabel *lblKyujituKbn = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    Holidays::HolidayEdit edit() const;
    bool cmdOK_Click();

protected:
    void afterShow() override;

private:
    void refreshYoubi();
    QString m_year, m_patternCode;
};
