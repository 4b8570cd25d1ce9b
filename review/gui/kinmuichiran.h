#pragma once
#include "core/gui/monthsheet.h"
#include "core/sortkeys.h"
#include "excel/dispatch.h"
#include "review/kinmulist.h"
#include <array>

class ListGrid;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// 勤務表一覧: the month of every employee of a unit, ten rows at a time with a total row, sorted
// by the user's key, approved row by row (a click on the approval cell) or over a range of
// employee numbers, and the employee's timesheet opened by a click on his number or name.
// Opened from the main menu (the login user's unit and month) or from 勤務表 (that timesheet's
// unit and month; its rows then open nothing, and closing the list has the timesheet read its
// month again). The data is KinmuList's; the screen shows it.
class KinmuIchiran : public MonthSheet, public ExcelSource
{
    Q_OBJECT
public:
    KinmuIchiran();
    ~KinmuIchiran() override;

    KinmuList &list() { return m_list; }
    const KinmuList &list() const { return m_list; }

    // Switches the list to the month: the units are selected again for its closing date (a unit
    // missing there falls back to the level above) and the list is rebuilt.
    void MsubSetNenGetudo(const QString &nengetsudo);
    // The rebuild: load, sort, show, bulk combos and commands.
    void rebuild();
    // Shows the rows and the total row.
    void MsubSetKinmuList();
    void MsubSetIkkatuCombo();
    // The approval of the row (index 0 " 未", 1 " 済") and over the bulk range.
    void cmbShonin_Click(int row, int index);
    void cmdIkkatuSet_Click();
    // A click on the row's number or name: that employee's timesheet.
    void lblShain_Click(int row);
    bool fromTimesheet() const;
    // 給与ｿﾌﾄ連携: the payroll export items, modal over the list.
    void cmdKyuyo_Click();

    // Excel (F11): the list as it is sorted, with its unit and sort texts.
    void cmdExcel_Click();
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    void MsubOutputExcelKinmuList(bool LblnOutputHouhou);

protected:
    void beforeFirstShow() override;
    void unload() override;
    void childClosed(Screen *closed) override;
    void monthChosen(const QString &nengetsudo) override;
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;

private:
    QWidget *buildTop();
    QWidget *buildGrid();
    QWidget *buildTotals();
    void unitChosen(int level);
    void takeCodes();
    void sortChosen();
    void cellClicked(int row, int column);

    KinmuList m_list;
    SortKeys::Choice m_storedSort;
    ListGrid *fxgKinmuList = nullptr;
    QComboBox *cmbJigyosho = nullptr, *cmbBumon = nullptr, *cmbBuka = nullptr;
    QComboBox *cmbSort = nullptr, *cmbSortUpDown = nullptr;
    QComboBox *cmbIkkatuSet = nullptr, *cmbIkkatuFrom = nullptr, *cmbIkkatuTo = nullptr;
    QPushButton *cmdIkkatuSet = nullptr;
    QPushButton *cmdKyuyo = nullptr, *cmdReload = nullptr, *cmdSagyoList = nullptr;
    QLabel *lblShainNum = nullptr;
    std::array<QLabel *, KinmuList::TotalCount> m_sums{};
    QMenu *m_shonin = nullptr;
};

namespace Review {
// The timesheet list in the program's screens, under "勤務表一覧".
void registerKinmuIchiran();
} // namespace Review
