#pragma once
#include "organisation/buka.h"
#include "organisation/gui/uniteditor.h"

class AmountField;
class QPushButton;

namespace Organisation {

// 部課情報: one version of a section of the department in lblBumon, with its head office or
// branch (postal code and address shown), telephone and standard unit price.
class BukaJoho : public UnitEditor
{
    Q_OBJECT
public:
    explicit BukaJoho(QWidget *parent = nullptr);

    QComboBox *cmbHonshaSiten = nullptr;
    QLabel *lblYuubin = nullptr, *lblJuusho = nullptr;
    QPushButton *cmdRefHonshaSiten = nullptr, *cmdShainList = nullptr, *cmdTankaList = nullptr;
    QList<QPushButton *> listButtons() const override { return {cmdShainList}; }
    QLineEdit *txtTel = nullptr;
    AmountField *txtTanka = nullptr;
    SpinBar *vsbMoney = nullptr;

    // The branches current on the reference date into the combo.
    void MsubGetAndSetHonshaSiten();
    void cmdTankaList_Click();

protected:
    Organisation::Failure checkUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool saveUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool mayChange() const override;
    void fillOwn(const UnitRow &row) override;
    void clearOwn() override;
    void collectOwn(UnitRow &row) override;
    QList<QWidget *> ownFields() const override;
    void showCounts() override;
    QWidget *afterDaihyo() const override;
    void beforeFirstShow() override;

private:
    void branchChosen();
    QList<Buka::Branch> m_branches;
};

} // namespace Organisation
