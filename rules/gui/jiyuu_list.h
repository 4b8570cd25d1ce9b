#pragma once
#include "core/gui/masterlist.h"
#include "excel/calc/block.h"
#include "excel/dispatch.h"
#include "rules/db/jiyuu_data.h"

class QLabel;
class QLineEdit;

// What the workbook of the reason list receives: the kind, both lists without their header and
// "＜新規＞" rows, and each grid's selected row with its selection colour (which tells the
// marked one).
struct JiyuuListReport
{
    QString sheetName;
    QString kindText;
    VariantTable jiyuu;  // code, name, -, short name, -, 可能/不可
    VariantTable shosai; // code, name, -, short name, -, holiday kind, 可能/不可; empty: none
    int jiyuuRow = 0, shosaiRow = 0;
    quint32 jiyuuColour = 0, shosaiColour = 0;
};

// 事由一覧: the reasons of one kind (cmbJiyuuKbn) in the base's grid, named fxgJiyuu here, and the
// details of the selected reason in fxgJiyuuShosai (only for 休日事由). 新規, 修正 and 削除 act
// on the grid that last had the focus, shown by its selection colour; before either had it they
// act on none. The editors 事由情報 and 事由詳細情報 show the records loaded here.
class JiyuuList : public MasterList, public ExcelSource
{
    Q_OBJECT
public:
    enum Marked { None, Reasons, Details };
    // The selection colours (0x00BBGGRR): marked, the other grid, neither marked yet.
    static constexpr quint32 kMarkedColour = 0xFFFF, kOtherColour = 0xC0FFFF, kStartColour = 0x80FFFF;

    JiyuuList();

    QComboBox *cmbJiyuuKbn;
    ListGrid *fxgJiyuuShosai;
    QLabel *lblJiyuu, *lblJiyuuShosai;
    QPushButton *cmdNew, *cmdModify, *cmdDelete;

    int kind() const;
    Marked marked() const { return m_marked; }
    quint32 selectionColour(const ListGrid *grid) const;

    void MsubGetJiyuuList(const QString &kind);
    void MsubSetJiyuuList(const QString &code);
    void MsubGetJiyuuShosaiList(const QString &reasonCode);
    void MsubSetJiyuuShosaiList(const QString &code);
    void MsubSetCurJiyuu(int index, QLineEdit *txtJiyuuCd, QLineEdit *txtJiyuuName, QLineEdit *txtJiyuuRyaku);
    void MsubSetCurJiyuuShosai(int index, QLineEdit *txtJiyuuShosaiCd, QLineEdit *txtJiyuuShosaiName,
                               QLineEdit *txtJiyuuShosaiRyaku, QComboBox *cmbHlyKbn);
    void fxgJiyuu_SelChange();
    void cmdNew_Click();
    // Builds the workbook of what the list shows and shows or prints it.
    JiyuuListReport MsubOutputExcelJiyuuList(bool LblnOutputHouhou);
    JiyuuListReport excelReport() const;
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

    int indexOfJiyuu(const QString &code) const;
    int indexOfJiyuuShosai(const QString &code) const;
    JiyuuData::Reason jiyuu(int i) const { return m_jiyuu.value(i); }
    JiyuuData::Detail jiyuuShosai(int i) const { return m_shosai.value(i); }
    // The stored kind of a listed reason (its code's first character when not listed).
    QString kubunOf(const QString &code) const;
    // The selected detail row (its "＜新規＞" row is the count of details), -1 for none.
    int currentShosaiRow() const { return fxgJiyuuShosai->currentRow(); }
    void selectShosaiRow(int row) { fxgJiyuuShosai->selectRow(row); }

    void openNew() override;
    void openCurrent() override;
    void deleteCurrent() override;

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    void followSave(const QString &key) override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    void beforeFirstShow() override;
    void childClosed(Screen *closed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mark(Marked m);
    void openShosai(int row);
    void setCommands();
    bool detailsShown() const { return kind() == JiyuuData::KyujitsuJiyuu; }
    bool onNewReason() const;

    QList<JiyuuData::Reason> m_jiyuu;  // MtypJiyuu
    QList<JiyuuData::Detail> m_shosai; // MtypJiyuuShosai
    Marked m_marked = None;
    int m_openedShosai = -1;
};
