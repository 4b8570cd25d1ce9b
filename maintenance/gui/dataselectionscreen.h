#pragma once
#include "core/gui/handover.h"
#include "core/gui/monthsheet.h"
#include "maintenance/dataselection.h"

class QCheckBox;
class QGroupBox;
class QVBoxLayout;

// What データ削除 and バックアップ share: the two target boxes, the range of months, and the unit
// and employee combos for the closing date of the last month, locked by the update scope. The
// opener hands over the month, its closing day, the unit and the employee; a screen opened on
// another screen's range is given the first month too (startOn).
class DataSelectionScreen : public MonthSheet, public MonthHandOver
{
    Q_OBJECT
public:
    // backup: the backup screen's captions and messages, else the deletion screen's.
    DataSelectionScreen(const QString &name, bool backup);

    QString MstrNenGetudoFrom;
    QString MstrSimeDateTo;
    QCheckBox *chkTarget[2] = {};
    QGroupBox *fraTarget = nullptr;
    QGroupBox *fraSiteiTuki = nullptr;

    // The range to open on, before the screen shows (another screen's range).
    void startOn(const QString &from, const QString &to);
    // The period procedure: the range, its closing date, the units and the employee on it.
    void MsubSetSiteiTuki(const QString &from, const QString &to);
    // The input check every action runs first; false (shown, focus on the field) stops it.
    bool MfncblnCheckInput();
    // The selection as the controls show it.
    DataSelection selection() const;

protected:
    void beforeFirstShow() override;
    void periodChosen(const MonthRow::Range &range) override;
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;
    void nothingToChoose() override;
    // The frame of the range, for the deletion's range button; the screen's main column.
    QHBoxLayout *rangeRow() const { return m_rangeRow; }
    QVBoxLayout *mainColumn() const { return m_column; }
    // The closing day the screen computes its closing date with.
    int simeDay() const { return MintSimeDay > 0 ? MintSimeDay : 31; }

private:
    void unitChosen(int level);
    bool m_backup;
    QString m_openFrom;
    QHBoxLayout *m_rangeRow = nullptr;
    QVBoxLayout *m_column = nullptr;
};
