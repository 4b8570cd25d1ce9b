#pragma once
#include "organisation/gui/uniteditor.h"

class QPushButton;

namespace Organisation {

// 事業所情報: one version of an office, its dates among the fields, with the counts of its
// departments and employees on the reference date.
class JigyoshoJoho : public UnitEditor
{
    Q_OBJECT
public:
    explicit JigyoshoJoho(QWidget *parent = nullptr);

    QLabel *lblBumonNum = nullptr;
    QPushButton *cmdBumonList = nullptr, *cmdShainList = nullptr;
    QList<QPushButton *> listButtons() const override { return {cmdBumonList, cmdShainList}; }

protected:
    Organisation::Failure checkUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool saveUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool mayChange() const override;
    void showCounts() override;
    void saved() override;
};

} // namespace Organisation
