#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "excel/dispatch.h"
#include "organisation/gui/uniteditor.h"
#include "organisation/kaisha.h"
#include "organisation/kaisha_workbooks.h"
#include "organisation/unitrow.h"
#include <array>

class CommandBar;
class ListGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// 会社情報設定: the session company's settings on two pages (基本情報設定 with the head office and
// branch list, 勤務環境設定 with the work-pattern list). The check and the store are
// Organisation::Kaisha's, the lists' reads and deletions Organisation::KaishaLists'.
//
// A one-record editor: it holds the exclusive-use row (会社情報設定, company code) while it is
// open, asks 更新確認 before a changed record is left; its pages share the one record, so a page
// switch asks nothing. The work-pattern editor it opens follows that row through MstrUserName
// and MblnUpdKaisha.
class KaishaJoho : public RecordEditor, public Organisation::MembersShown,
                   public SimeDateHandOver, public HeldRow, public ExcelSource
{
    Q_OBJECT
public:
    static const QString kGamen;
    KaishaJoho();

    int MintHyojiIdx = 0;

    // The fields into the settings record.
    Organisation::Kaisha::Input input() const;

    // The branch list: read, filter by MstrSimeDate, sort, fill (the code's row current).
    void MsubGetHonshaSiten();
    void MsubSetSelHonshaSiten();
    void MsubSortHonshaSiten(int key);
    void MsubSetHonshaSiten(const QString &code);
    void cmdHonshaSitenDelete_Click();
    // Opens 本社支店情報 on the current row ("＜新規＞": a new branch); new selects that row first.
    void fxgHonshaSiten_DblClick();
    void cmdHonshaSitenNew_Click();
    // The branch list read again with the saved branch current: the rows its editor walks.
    QList<Organisation::UnitRow> refreshAfterSave(const QString &savedCode);
    void showMembersAgain(const UnitMembersHandOver &unit) override;
    const QList<Organisation::UnitRow> &shownBranches() const { return m_selBranches; }

    // What the two workbooks are filled with.
    Organisation::KaishaKihonReport kaishaKihonReport() const;
    Organisation::KinmuKankyouReport kinmuKankyouReport() const;
    // The page option the output dialog asks about: 基本情報設定 (optKaishaJoho_0) or not.
    QString excelSourceName() const override { return screenName(); }
    bool excelOptionSelected(ExcelDispatch::PageOption option) const override;
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

    // The pattern list from the loaded patterns, the row of the code current.
    void MsubSetKinmuTaikeiList(const QString &code);
    void cmdKinmuTaikeiNew_Click();
    void cmdKinmuTaikeiModify_Click();
    void cmdKinmuTaikeiDelete_Click();

    QLineEdit *txtKaishaCd = nullptr, *txtKaishaName = nullptr, *txtKaishaKana = nullptr;
    QComboBox *cmbDaihyo = nullptr, *cmbSortUpDown = nullptr;
    QComboBox *cmbNendoMatu = nullptr, *cmbSimeDay = nullptr, *cmbYuukyuFuyo = nullptr, *cmbHankyuFuyo = nullptr;
    QComboBox *cmb1Mth = nullptr, *cmbSagyo = nullptr, *cmbKngKeta = nullptr, *cmbKngCalc = nullptr;
    std::array<QRadioButton *, 2> optKaishaJoho{}, optHyoji{};
    std::array<QRadioButton *, 3> optTime{};
    QLabel *lblJigyoshoNum = nullptr, *lblShainNum = nullptr, *lblHonshaSitenNum = nullptr, *lblKinmuTaikeiNum = nullptr;
    ListGrid *fxgHonshaSiten = nullptr, *fxgKinmuTaikei = nullptr;
    QPushButton *cmdExcel = nullptr;
    using RecordEditor::cmdPrint;
    using RecordEditor::cmdUpdate;
    QPushButton *cmdHonshaSitenNew = nullptr, *cmdHonshaSitenModify = nullptr, *cmdHonshaSitenDelete = nullptr;
    QPushButton *cmdKinmuTaikeiNew = nullptr, *cmdKinmuTaikeiModify = nullptr, *cmdKinmuTaikeiDelete = nullptr;
    QPushButton *cmdJigyoshoList = nullptr, *cmdShainList = nullptr;
    class QMenu *MenuUpdate = nullptr;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override {}
    void collect() override { m_input = input(); }
    Failure check() override;
    bool save(CADO &db) override;
    void afterSave() override;
    QString recordKey() const override;
    QList<QWidget *> fields() const override;
    void accessChanged(bool editable) override;
    void pageShown(int page) override;
    void beforeFirstShow() override;
    void unload() override;
    void childClosed(Screen *closed) override;

private:
    // layout (kaishajoho_layout.cpp)
    QWidget *buildKihon();
    QWidget *buildKinmu();
    ListGrid *grid(const QString &name, const QStringList &headers, const QList<int> &widths);
    QComboBox *combo(const QString &name, const QStringList &items, bool editable);

    void MsubSetKaishaJoho();
    void MsubSetKaishaJoho(const Organisation::Kaisha::Input &in);
    void openPattern(int row);
    void selectRow(ListGrid *g, int row);
    void branchSelChange();
    void patternSelChange();
    // Enter on the branch list: 修正 on a branch, 新規 on "＜新規＞", as their buttons allow.
    void openBranchRow();

    QList<Organisation::UnitRow> m_branches, m_selBranches;
    int m_branchCur = 0;
    bool m_filling = false;
    Organisation::Kaisha::Input m_input;
    Organisation::Kaisha::Stored m_stored;
    std::array<QString, 4> m_lastNumber; // the four number combos' last accepted texts
    QGroupBox *fraKihon = nullptr, *fraKinmu = nullptr;
};
