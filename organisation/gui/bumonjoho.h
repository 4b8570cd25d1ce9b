#pragma once
#include "organisation/gui/uniteditor.h"

class QPushButton;

namespace Organisation {

// 部門情報: one version of a department of the office in lblJigyosho, with the counts of its
// sections and employees on the reference date.
class BumonJoho : public UnitEditor
{
    Q_OBJECT
public:
    explicit BumonJoho(QWidget *parent = nullptr);

    QLabel *lblBukaNum = nullptr;
    QPushButton *cmdShainList = nullptr, *cmdBukaList = nullptr;
    QList<QPushButton *> listButtons() const override { return {cmdBukaList, cmdShainList}; }

protected:
    Organisation::Failure checkUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool saveUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool mayChange() const override;
    void showCounts() override;
};

} // namespace Organisation
