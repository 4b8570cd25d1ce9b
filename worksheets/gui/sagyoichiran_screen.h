#pragma once
#include "core/gui/masterlist.h"
#include "core/gui/monthrow.h"
#include "core/gui/sortframe.h"
#include "excel/dispatch.h"
#include "worksheets/sagyoichiran.h"
#include <functional>

class OrganisationFilter;
class QLabel;

// 作業一覧: the jobs of a range of fiscal halves and a unit (or all units), plan against the
// minutes and amounts the employees booked on them, per job and in total, in the user's two sort
// keys (stored when the list closes, only when changed). GtypSagyo holds the listed jobs.
//
// Opened from the timesheet ("勤務表") it shows the timesheet's month and unit; an opener that
// sets MstrNenGetudo (and the unit codes) before the show hands over its own (the work sheet, the
// work-sheet list); otherwise the login month and the user's own unit on the range's last
// closing date.
class SagyoIchiranScreen : public MasterList, public ExcelSource
{
    Q_OBJECT
public:
    SagyoIchiranScreen();

    // Set by an opener before the show (see above). The unit codes are then the list's filter:
    // empty is all of that level; "　" in all three the user's own unit.
    QString MstrNenGetudo;
    QString MstrJigyoshoCd, MstrBumonCd, MstrBukaCd;
    // Index in GtypSagyo of the selected row (GtypSagyo.size() on "＜新規＞"). Writing it does not
    // move the grid's selection.
    int MlngSagyoSelIdx = 0;

    MonthRow period;
    QComboBox *cmbJigyosho, *cmbBumon, *cmbBuka;
    QComboBox *cmbSort[2], *cmbSortDirection[2];
    QLabel *lblSagyoNum, *lblTotalYoteiTime, *lblTotalJsskTime, *lblTotalKousuuSa, *lblTotalYosanKng,
        *lblTotalJsskKng, *lblTotalRieki;
    QPushButton *cmdNew, *cmdModify, *cmdDelete;

    QString nendoKiFrom() const { return m_from; }
    QString nendoKiTo() const { return m_to; }
    SagyoIchiran::Totals totals() const { return m_totals; }

    // The steps of a reload, for the job editor after a save: the jobs of the range and unit, their
    // actuals and totals, the sort (the selected job kept), and the display, on the job of the four
    // codes when given (else on MlngSagyoSelIdx).
    void MsubGetSagyoList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd);
    void MsubGetJsskTimeAndKng();
    void MsubSortSagyoList();
    void MsubSetSagyoList();
    void MsubSetSagyoList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                          const QString &sagyoBng);
    // The reload with the current filter, on the first row (other screens refresh an open list).
    void cmbBuka_Click();
    // Begins a new job on "＜新規＞" (the job editor's "next" calls it).
    void cmdNew_Click();

    // The workbook's source; the writer comes with the report workbooks (none: cmdExcel stays
    // disabled).
    SagyoIchiran::Report excelReport() const;
    static void setReportWriter(std::function<void(const SagyoIchiran::Report &, bool)> writer);
    // Refills the job choices of an open work sheet after a deletion (set by the work sheet).
    static void setJobChoiceRefresh(std::function<void()> refresh);

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    void sortRows(QList<Row> &) const override {}
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    void openNew() override;
    void openCurrent() override;
    void deleteCurrent() override;
    void beforeFirstShow() override;
    void unload() override;

private:
    void buildControls();
    void MsubSetKikan(const QString &from, const QString &to);
    void reload();
    void showTotals();
    void selectionChanged();
    void sortChanged();
    SagyoIchiran::SortChoice sortChoice() const;
    void openExcel();

    OrganisationFilter *m_filter;
    QString m_from, m_to;
    QString m_kikanFrom, m_kikanTo;
    SagyoIchiran::Totals m_totals;
    SortFrame m_sort;
    bool m_loading = false;
};
