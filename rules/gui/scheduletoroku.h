#pragma once
#include "core/gui/screen.h"
#include "excel/calc/block.h"
#include "excel/dispatch.h"
#include "rules/db/schedule_toroku.h"
#include <array>

class CommandBar;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class TimeField;

// スケジュール登録: the registered schedule lines of the employee whose day dialog opened it
// (the dialog's MstrShainBng; without one the timesheet's employee, then the login user), with
// the dialog's rights. 100 lines, ten shown; 更新 stores the whole list in one transaction and
// has the day dialog refill its picks (linesStored()).
class ScheduleTorokuScreen : public Screen, public ExcelSource
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    ScheduleTorokuScreen();

    ScheduleToroku data;
    QString shainBng() const { return m_shainBng; }
    bool MblnEnableData = false;
    // From the day dialog that opens it: its employee, its update right and the holder of its
    // month (empty: nobody else).
    QString MstrShainBng;
    bool MblnKngnUpdKinmu = false;
    QString MstrUserName;

    int scroll() const;
    void setScroll(int first);
    // The visible row's fields (0..9).
    TimeField *mskStart(int row) const { return m_start[size_t(row)]; }
    TimeField *mskEnd(int row) const { return m_end[size_t(row)]; }
    QLineEdit *txtSchedule(int row) const { return m_text[size_t(row)]; }
    QPushButton *cmdUpdate = nullptr;

    bool MfncblnSaveData();
    void cmdUpdate_Click();
    void クリア_Click(int row);

    // The plain list: the leading lines that have a text, with the headings in row 0.
    static VariantTable listTable(const ScheduleToroku &data, int *count);
    void MsubOutputExcel(bool LblnOutputHouhou);

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

Q_SIGNALS:
    // The lines were stored: the day dialog that opened the screen refills its picks from them.
    void linesStored();

protected:
    void beforeFirstShow() override;
    bool confirmUnload() override;

private:
    void MsubSetScheduleData();
    void rowEdited(int row);
    bool MfncblnCheckInput();

    QString m_shainBng;
    bool m_loading = false;
    std::array<QLabel *, kRows> m_no{};
    std::array<TimeField *, kRows> m_start{}, m_end{};
    std::array<QLineEdit *, kRows> m_text{};
    QScrollBar *vsbScroll = nullptr;
    QMenu *MenuClear = nullptr;
    int m_clearRow = 0;
    int m_lineIdx = -1, m_column = 1;
};
