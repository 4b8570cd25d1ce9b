#pragma once
#include "core/gui/sortframe.h"
#include "core/gui/handover.h"
#include "core/gui/masterlist.h"
#include "employees/shainlist.h"
#include "excel/dispatch.h"

class OrganisationFilter;
class QLabel;
class QRadioButton;

// What the list hands to the employee-list workbook: the units as shown, the 対象 and 性別
// captions, the two sort keys with their directions, and one row of 11 texts per employee.
struct ShainListReport
{
    QStringList shozoku;
    QString taisho, sex;
    QList<QStringList> hyoji;
    QList<QStringList> shain;
};

// 社員一覧: the employees of the company on the list date (the closing date of the hand-over
// month MstrNenGetudo), by unit, 対象 and 性別, in the two sort keys of the employee
// MstrShainBng (stored when the list closes, only when changed). Opened from the timesheet
// ("勤務表") it shows the timesheet employee's unit; a company or unit editor hands over
// MstrSimeDateFrom and its units MstrJigyoshoFrom, MstrBumonFrom, MstrBukaFrom (empty: all);
// otherwise the unit of MstrShainBng on the list date (MstrSimeDate). Rows open in 社員情報
// (handed MstrSimeDate; GtypShain holds the listed employees).
class ShainListScreen : public MasterList, public ExcelSource, public ShainListHandOver, public ShownEmployeeList
{
    Q_OBJECT
public:
    ShainListScreen();

    QComboBox *cmbJigyosho, *cmbBumon, *cmbBuka;
    QComboBox *cmbSort[2], *cmbSortDirection[2];
    QRadioButton *optTaisho[6] = {};
    QRadioButton *optSex[3] = {};
    QLabel *lblShainNum;
    QPushButton *cmdNew, *cmdModify, *cmdDelete;

    QString listDate() const { return m_simeDate; }
    // The unit the list shows (empty: all of that level).
    QString jigyoshoCd() const override { return m_jigyoshoCd; }
    QString bumonCd() const override { return m_bumonCd; }
    QString bukaCd() const override { return m_bukaCd; }
    QString shownMonth() const override { return MstrNenGetudo; }
    // Index in GtypShain of the selected row (GtypShain.size() for "＜新規＞").
    int selectionIndex() const;
    // The full reload, then the row of the employee (the "＜新規＞" row when he is not listed;
    // without a number the first row).
    void MsubReloadShainList(const QString &shainBng = QString());
    // Fills the grid from GtypShain and selects the employee's row (see above) or, without a
    // number, the row at the index.
    void MsubSetShainList(const QString &shainBng = QString(), int index = 0);

    ShainListReport excelReport() const;
    // The workbook writer (it comes with the report workbooks); none: cmdExcel stays disabled.
    static void setReportWriter(std::function<void(const ShainListReport &, bool)> writer);

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    void sortRows(QList<Row> &) const override {}
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    // A save of the employee editor it opened: the list read again on the saved employee, and a
    // company or unit editor that opened the list shows its members again.
    void followSave(const QString &key) override;
    void beforeFirstShow() override;
    void unload() override;

private:
    void buildControls();
    void readList();
    void filterList();
    int sortList(int selected);
    ShainList::SortChoice sortChoice() const;
    void sortChanged();
    void taishoChosen(int index);
    void sexChosen();
    void selectionChanged();
    void openExcel();
    int taisho() const;
    int sex() const;

    OrganisationFilter *m_filter;
    QList<GtypShainRec> m_all;
    QString m_simeDate;
    QString m_shainBng;
    QString m_jigyoshoCd, m_bumonCd, m_bukaCd;
    SortFrame m_sort;
    bool m_loading = false;
};
