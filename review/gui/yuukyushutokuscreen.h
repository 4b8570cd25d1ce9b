#pragma once
#include "core/gui/handover.h"
#include "core/gui/reviewsheet.h"
#include "excel/dispatch.h"
#include "review/yuukyushutoku.h"

class EnterChain;
class QLabel;
class QLineEdit;

// 有休取得数: one employee's paid-leave account of one fiscal year, whole days and half-day
// leaves. With the update right the carry-overs and grants can be changed; there is no update
// button and no question: a change is stored when the user leaves the year, the unit, the
// employee or the screen, together with the carry-overs it gives the next year.
class YuukyuShutokuScreen : public ReviewSheet, public ExcelSource
{
    Q_OBJECT
public:
    YuukyuShutokuScreen();

    // The units it starts from: the timesheet's employee's, or those the paid-leave list chose.
    // The fiscal year shown ("2010"); empty until one is chosen.
    QString MstrNendo;

    // The year combo; setting its text loads the year. An opener hands the year over in
    // shownYear, which the first show loads.
    QComboBox *cmbYear() const;
    bool MfncblnChangedYuukyuData() const;
    // The account as the boxes and figures show it.
    YuukyuShutoku::Balance shown() const;
    // The data of the workbook: the four unit texts and the 2 × 5 table as shown.
    struct Source
    {
        QString title, sheet;
        QStringList shozoku;
        QList<QStringList> table;
    };
    Source excelSource() const;

    QString excelSourceName() const override { return screenName(); }

    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The workbook of what the screen shows, shown (true) or printed (false).
    void MsubOutputExcelYuukyuShutoku(bool LblnOutputHouhou);

    QLineEdit *txtYuuKurikosi = nullptr, *txtYuuFuyo = nullptr, *txtHanKurikosi = nullptr, *txtHanFuyo = nullptr;
    QLabel *lblYuuKanou = nullptr, *lblYuuShutoku = nullptr, *lblYuuZanNissuu = nullptr;
    QLabel *lblHanKanou = nullptr, *lblHanShutoku = nullptr, *lblHanZanNissuu = nullptr;

protected:
    void takePeriod(const MonthRow::Range &range) override;
    void employeeChosen() override;
    void noEmployee() override;
    bool storeMonth() override;
    void unload() override;

private:
    QWidget *buildTable();
    void MsubGetYuukyuData();
    void MsubSetYuukyuBak();
    void MsubClearYuukyuData();
    void MsubSaveYuukyuData(const QString &nendo);
    void confirmBox(QLineEdit *box);
    void showFigures(bool han);
    void setBoxesEnabled(bool on);

    int m_bak[4] = {};
    EnterChain *m_enter = nullptr;
};
