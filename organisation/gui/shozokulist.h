#pragma once
#include "core/gui/handover.h"
#include "core/gui/listgrid.h"
#include "core/gui/screen.h"
#include "excel/dispatch.h"
#include "organisation/gui/uniteditor.h"
#include "organisation/unitrow.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace Organisation {

// 所属コード一覧: the offices, the departments of the selected office and the sections of the
// selected department, as they stood on the closing date of a month. The grid that last had the
// focus is the active one (its selected row yellow, the others pale yellow): new, modify and
// delete act on it. Each grid ends with "＜新規＞"; its selection index runs over the units
// current on the reference date, the ＜新規＞ row being one past the last. Handed a unit
// (MstrJigyoshoCd, MstrBumonCd, MstrBukaCd: the timesheet's), it opens on it.
class ShozokuList : public Screen, public ExcelSource, public MonthHandOver
{
    Q_OBJECT
public:
    explicit ShozokuList(QWidget *parent = nullptr);

    int MintHyojiIdx = 0;
    int MlngJigyoshoSelIdx = 0, MlngBumonSelIdx = 0, MlngBukaSelIdx = 0;

    ListGrid *fxgJigyosho = nullptr, *fxgBumon = nullptr, *fxgBuka = nullptr;
    QLabel *lblJigyoshoNum = nullptr, *lblBumonNum = nullptr, *lblBukaNum = nullptr;
    QRadioButton *optHyoji[2] = {};
    QComboBox *cmbSortUpDown = nullptr;
    QPushButton *cmdNew = nullptr, *cmdModify = nullptr, *cmdDelete = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdExcel = nullptr, *cmdClose = nullptr;
    QMenu *MenuUpdate = nullptr;

    void MsubLoadShozoku(const QString &nengetsudo);
    void MsubGetJigyosho();
    void MsubGetBumon(const QString &jigyoshoCd);
    void MsubGetBuka(const QString &jigyoshoCd, const QString &bumonCd);
    void MsubSetSelJigyosho() { setSel(Level::Jigyosho); }
    void MsubSetSelBumon() { setSel(Level::Bumon); }
    void MsubSetSelBuka() { setSel(Level::Buka); }
    void MsubSortJigyosho(int key) { sort(Level::Jigyosho, key); }
    void MsubSortBumon(int key) { sort(Level::Bumon, key); }
    void MsubSortBuka(int key) { sort(Level::Buka, key); }
    void MsubSetJigyosho(const QVariant &code = {}) { fill(Level::Jigyosho, code); }
    void MsubSetBumon(const QVariant &code = {}) { fill(Level::Bumon, code); }
    void MsubSetBuka(const QVariant &code = {}) { fill(Level::Buka, code); }
    void fxgJigyosho_SelChange();
    void fxgBumon_SelChange();
    void fxgBuka_SelChange();
    void optHyoji_Click(int index);
    void cmdNew_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    // Opens the level's editor on the grid's selected row (a new unit on ＜新規＞).
    void openEditor(Level level);

    // The units current on the reference date, in grid order, and the active grid (-1 none).
    const QList<UnitRow> &rows(Level level) const { return m_levels[int(level)].sel; }
    int activeGrid() const { return m_active; }
    void setActiveGrid(Level level);
    int &selIdx(Level level);
    ListGrid *grid(Level level) const { return m_levels[int(level)].grid; }
    // Makes grid row (index) current with the whole row selected, without the cascade.
    void selectRow(Level level, int index);

    // The level's rows read again with the saved unit current: the rows its editor walks.
    QList<UnitRow> refreshAfterSave(Level level, const QString &savedCode);
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    void beforeFirstShow() override;
    void childClosed(Screen *closed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Grid
    {
        ListGrid *grid = nullptr;
        QList<UnitRow> all, sel;
    };
    ListGrid *buildGrid(Level level, const QString &name, const QStringList &headers);
    void positionOnHandedUnit();
    void setSel(Level level);
    void sort(Level level, int key);
    void fill(Level level, const QVariant &code);
    void read(Level level);
    void selChange(Level level, bool byUser);
    void setButtons(Level level);
    void paintActive();
    // The grid's current row (the one a click is moving to, before its selection follows).
    int currentRow(Level level) const;
    QString selectedCode(Level level) const;
    bool isNewRow(Level level) const;
    bool ascending() const;

    Grid m_levels[3];
    int m_active = -1;
    bool m_filling = false;
};

} // namespace Organisation
