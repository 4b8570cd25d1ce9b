#pragma once
#include "core/gui/handover.h"
#include "core/gui/smalldialog.h"
#include "employees/postal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class PostalModel;

// 郵便番号検索: finds postal codes and addresses; ＯＫ finishes with the selected hit (its code
// "123-4567" and its address), キャンセル with none. The place names typed are kept as a
// history of five, stored when the dialog closes. The map button opens the selected code on
// the map page of the installation setting [Setup] PostalMapUrl (the code's seven digits
// appended).
// The openers read the chosen code and address (PostalAnswer) after the dialog closed: empty when
// nothing was chosen.
class YuubinKensaku : public SmallDialogOf<Postal::Hit>, public PostalAnswer
{
    Q_OBJECT
public:
    YuubinKensaku();
    ~YuubinKensaku() override;

    QLineEdit *mskYuubin = nullptr;
    QComboBox *cmbKen = nullptr;
    QComboBox *cmbTimei = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdMap = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QTableView *fxgYuubinList = nullptr;
    QLabel *lblYuubinNum = nullptr;
    // The grid's right-click menu: 地図表示, as the button.
    QMenu *MenuMap = nullptr;

    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdMap_Click();
    // Records the typed place name in the history (leaving the field, Enter).
    void cmbTimei_Validate();
    const QStringList &history() const { return m_history; }
    QString yuubin() const { return result() ? result()->code : QString(); }
    QString jusho() const { return result() ? result()->address : QString(); }

protected:
    void unload() override;

private:
    PostalModel *m_model = nullptr;
    QStringList m_history;
    bool m_changed = false;
};
