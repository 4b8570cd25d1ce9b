#pragma once
#include "core/gui/handover.h"
#include "core/gui/monthsheet.h"
#include "core/gui/sortframe.h"
#include "excel/dispatch.h"
#include "worksheets/sagyohyolist.h"
#include <array>

class CheckList;
class ClickLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

// 作業表一覧: a unit's month of work sheets per employee, job and process, fifteen lines at a
// time with the total of the lines shown, the job filter and the user's two sort keys (stored
// when the list closes, only when changed). The units are always within the user's view scope,
// whatever the opener hands over. A click on a line opens that employee's work sheet.
class SagyohyoListScreen : public MonthSheet, public MonthHandOver, public ExcelSource
{
    Q_OBJECT
public:
    static constexpr int kLines = 15;
    SagyohyoListScreen();
    ~SagyohyoListScreen() override;

    // Opened from a job's month head: the list stays on the job's unit and jobs unless the user
    // may update all data.
    bool fromJob = false;
    // The filter items ticked alone when the list opens (the job editor's job).
    QStringList jobItems;

    // The refresh entry: the month read again with the current units.
    void cmbBuka_Click();
    void cmdSelectAll_Click();
    void cmdCancelAll_Click();
    // Ticks the filter items of these texts (the job editor's job).
    void tickItems(const QStringList &items);
    void lblLine_Click(int line);

    const QList<SagyohyoList::Record> &records() const { return m_records; }
    const SagyohyoList::Shown &shown() const { return m_shown; }
    SagyohyoList::Report excelReport() const;
    QString simeDate() const { return m_simeDate; }

    QComboBox *cmbSort[2] = {}, *cmbSortUpDown[2] = {};
    CheckList *lstSagyo = nullptr;
    QPushButton *cmdSelectAll = nullptr, *cmdCancelAll = nullptr, *cmdPrev = nullptr, *cmdNext = nullptr;
    QPushButton *cmdReload = nullptr, *cmdTankaList = nullptr, *cmdSagyoList = nullptr;
    QLabel *lblSagyoNum = nullptr, *lblSumSagyoTime = nullptr, *lblSumSagyoKingaku = nullptr;
    std::array<ClickLabel *, kLines> lblNo{}, lblShain{}, lblSagyo{}, lblKoutei{};
    std::array<QLabel *, kLines> lblSagyoTime{}, lblSagyoKingaku{};
    QScrollBar *vsbScroll = nullptr;

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The shown lines' workbook, shown (true) or printed (false).
    void MsubOutputExcelSagyoList(bool LblnOutputHouhou);

protected:
    void beforeFirstShow() override;
    void unload() override;
    void monthChosen(const QString &nengetsudo) override;
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;

private:
    QWidget *buildTop();
    QWidget *buildLines();
    void unitChosen();
    void takeCodes();
    void reload();
    void filterChanged();
    void sortChosen();
    void sortLines();
    void draw();
    void openTankaList();
    void openSagyoList();
    SortKeys::Choice choice(int k) const;

    QString m_simeDate;
    QList<SagyohyoList::Record> m_records;
    SagyohyoList::Filter m_filter;
    SagyohyoList::Shown m_shown;
    bool m_tickNew = true;
    bool m_clickable[kLines] = {};
    SortFrame m_sortFrame;
    SortKeys::Choice m_stored[2];
    class QGridLayout *m_grid = nullptr;
    QWidget *m_heads[2] = {};
    bool m_jobFirst = false;
};
