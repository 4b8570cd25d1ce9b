#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "maintenance/kyuyo_selection.h"
#include <array>

class QListWidget;
class QTableWidget;

// 給与ソフト連携: the login user's choice of payroll export items and their order. The chosen
// items (the export item list) stand in the grid, the others in the list beside it; adding,
// removing and moving mark the screen changed, and 更新 stores the choice with its order.
// テキスト出力 writes the list as it stands, stored or not, for the month and unit the timesheet
// list opening it handed over.
class KyuyoRenkei : public RecordEditor, public KyuyoTargetHandOver
{
    Q_OBJECT
public:
    KyuyoRenkei();

    void cmdAddOutputKoumoku_Click();
    void cmdDelOutputKoumoku_Click();
    void cmdKoumokuMove_Click(int index);
    void cmdSelectAll_Click();
    void cmdCancelAll_Click();
    void cmdTextOutput_Click();
    // The grid rows (from 0) of the selected block, top and bottom, whichever end it was
    // started from; and the selection of a block as the user drags it, from first to last.
    std::pair<int, int> selectedBlock() const;
    void selectBlock(int first, int last);

protected:
    bool load(const QString &key) override;
    void clear() override {}
    void collect() override {}
    Failure check() override { return {}; }
    bool save(CADO &db) override;
    QString recordKey() const override;
    QList<QWidget *> fields() const override { return {}; }
    bool mayUpdate() const override { return true; }
    void afterSave() override;

private:
    // Shows the lists: the grid from the export item list, the list of the others
    // (unless keepRows), and the commands.
    void MsubSetOutputKoumoku(bool keepRows);
    void fxgOutput_SelChange();

    KyuyoSelection m_selection;
    QTableWidget *fxgOutput = nullptr;
    QListWidget *lstOutput = nullptr;
    QPushButton *cmdAddOutputKoumoku = nullptr, *cmdDelOutputKoumoku = nullptr;
    QPushButton *cmdSelectAll = nullptr, *cmdCancelAll = nullptr;
    std::array<QPushButton *, 4> cmdKoumokuMove{};
    QPushButton *cmdTextOutput = nullptr;
};

namespace Maintenance {
// The item selection (which opens the text export itself) in the program's screens.
void registerKyuyoScreens();
} // namespace Maintenance
