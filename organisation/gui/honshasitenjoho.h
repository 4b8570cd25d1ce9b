#pragma once
#include "organisation/gui/uniteditor.h"

class QPushButton;

namespace Organisation {

// 本社支店情報: one version of the head office or a branch, its dates kept unseen, with its postal
// code, address and telephone. Opened from the company settings' branch list it follows that
// screen's exclusive-use row and right; from anywhere else it takes its own row under the code.
class HonshaSitenJoho : public UnitEditor
{
    Q_OBJECT
public:
    static const QString kGamen;
    // Handed over by the section editor: the branch of its combo, shown alone.
    QString honshaSitenCd;
    explicit HonshaSitenJoho(QWidget *parent = nullptr);

    QLineEdit *mskYuubin = nullptr, *txtJuusho = nullptr, *txtTel = nullptr;
    QPushButton *cmdYuubin = nullptr;

    // The postal code as stored: "123-4567", "___-____" for none.
    QString postalText() const;
    void cmdYuubin_Click();

protected:
    Organisation::Failure checkUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool saveUnit(CADO &db, const UnitRow &in, const EditState &st) override;
    bool mayChange() const override;
    OpenerRow openerRow() const override;
    void fillOwn(const UnitRow &row) override;
    void clearOwn() override;
    void collectOwn(UnitRow &row) override;
    QList<QWidget *> ownFields() const override;
    QWidget *afterDaihyo() const override;
    void beforeFirstShow() override;
    void saved() override;

private:
    bool fromCompany() const;
    void postalEdited();
};

} // namespace Organisation
