#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "excel/dispatch.h"
#include "worksheets/tankalist.h"
#include <array>

class AmountField;
class OrganisationFilter;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class SpinBar;

// 単価一覧: the hourly prices of a unit's employees, fifteen rows at a time, as one record: the
// screen's exclusive-use row, its caption, change tracking and 更新確認 are the record editor's.
// A save writes every changed price with the re-pricing of that employee's work from
// MstrNenGetudo on, then refreshes the open job screens. Modal; opened from a section editor or
// the work-sheet list with MstrNenGetudo, MstrSimeDate and the unit codes.
class TankaListScreen : public RecordEditor, public MonthHandOver, public ExcelSource
{
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    TankaListScreen();

    const QList<TankaList::Row> &rows() const { return m_rows; }
    TankaList::Report excelReport() const;

    QComboBox *cmbJigyosho = nullptr, *cmbBumon = nullptr, *cmbBuka = nullptr, *cmbSortUpDown = nullptr;
    std::array<QLabel *, kRows> lblNo{}, lblShain{};
    std::array<AmountField *, kRows> txtTanka{};
    std::array<SpinBar *, kRows> vsbTanka{};
    std::array<QRadioButton *, 3> optHyoji{};
    QScrollBar *vsbScroll = nullptr;
    QLabel *lblShainNum = nullptr;
    QPushButton *cmdExcel = nullptr;

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // The list's workbook as shown (prices typed but not saved included), shown (true) or
    // printed (false).
    void MsubOutputExcelTankaList(bool LblnOutputHouhou);

protected:
    void beforeFirstShow() override;
    bool load(const QString &key) override;
    // Read again once the row is held; a list that could not be read stays empty without a
    // second failure shown.
    bool reread(const QString &key) override { return m_readOk ? load(key) : true; }
    void clear() override;
    void collect() override {}
    Failure check() override { return {}; }
    bool save(CADO &db) override;
    void saved() override;
    QString recordKey() const override { return QString(); }
    bool mayUpdate() const override;
    QList<QWidget *> fields() const override;

private:
    void unitChosen();
    void takeUnits();
    void sortChosen();
    void sortRows();
    void drawRows(bool keepRows);
    void priceEdited(int i);
    void enterFrom(int i);

    QList<TankaList::Row> m_rows;
    OrganisationFilter *m_filter = nullptr;
    bool m_readOk = true;
    bool m_drawing = false;
    int m_selIdx = -1;
};
