#pragma once
#include "core/gui/reviewsheet.h"
#include "excel/dispatch.h"
#include "review/yuukyulist.h"

class QCheckBox;
class QLabel;
class QScrollBar;

// 有休一覧: the paid-leave days of one employee over a range of months, ten lines at a time, with
// the counts of the three kinds; the kinds shown can be ticked. It only reads. The timesheet
// opens it modally over the fiscal year of its month, all three kinds ticked.
class YuukyuListScreen : public ReviewSheet, public ExcelSource
{
    Q_OBJECT
public:
    YuukyuListScreen();

    // The units chosen (MstrJigyoshoCd, MstrBumonCd, MstrBukaCd): the balance screen starts
    // from them.

    const YuukyuList::List &list() const { return m_list; }
    const QList<YuukyuList::Entry> &shownEntries() const { return m_shown; }
    YuukyuList::Source excelSource() const;
    void cmdYuukyuShutoku_Click();

    QString excelSourceName() const override { return screenName(); }

    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The workbook of what the screen shows, shown (true) or printed (false).
    void MsubOutputExcelYuukyuList(bool LblnOutputHouhou);

    QCheckBox *chkHyojiKind[3] = {};
    QScrollBar *vsbYuukyu = nullptr;
    QPushButton *cmdYuukyuShutoku = nullptr;

protected:
    void beforeFirstShow() override;
    void employeeChosen() override;
    void noEmployee() override;

private:
    QWidget *buildCounts();
    QWidget *buildLines();
    void MsubSetSelYuukyuList();
    void MsubSetYuukyuList();
    void MsubClearYuukyuList();
    void MsubClearYuukyuGamen();
    std::array<bool, 3> ticked() const;

    YuukyuList::List m_list;
    QList<YuukyuList::Entry> m_shown;
    QLabel *m_counts[3] = {};
    QLabel *lblNo[YuukyuList::kLines] = {}, *lblDate[YuukyuList::kLines] = {}, *lblShubetu[YuukyuList::kLines] = {};
};
