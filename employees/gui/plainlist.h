#pragma once
#include "core/gui/masterlist.h"
#include "excel/calc/block.h"
#include "excel/dispatch.h"

// The Excel output of a plain master list: the headings, then one row per listed record as the
// grid shows it (no "＜新規＞" row), written by the report class's plain list.
VariantTable plainListTable(const QStringList &headers, const QList<MasterList::Row> &rows);

class QLabel;

// The index of the record of that code in a list's loaded records, or -1.
template <class R> int indexOfCode(const QList<R> &records, const QString &code)
{
    for (int i = 0; i < records.size(); ++i)
        if (records.at(i).code == code)
            return i;
    return -1;
}

// A master list with its title, its count "登録件数" and the buttons 新規, 修正 and 削除 (the
// last two only on a record's row), whose Excel button offers the plain list through the
// output dialog: shown or printed as the user chooses there.
class PlainMasterList : public MasterList, public ExcelSource
{
    Q_OBJECT
public:
    // A column of the grid: its heading and its width in the twips of the list's layout (15 to a
    // pixel).
    struct Column
    {
        QString heading;
        int twips;
    };
    // gridName: the grid's object name; columns, when given, are the list's headings and widths.
    PlainMasterList(const QString &name, const QString &gridName, const QList<Column> &columns = {});
    QLabel *lblTitle;
    QLabel *lblTouroku;
    QPushButton *cmdListNew, *cmdListModify, *cmdListDelete;

    // Writes the list; true shows the workbook, false prints it.
    void MsubOutputExcel(bool LblnOutputHouhou);
    // The title of the written list: the screen's name unless the list says otherwise.
    virtual QString listTitle() const { return screenName(); }

    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    // The given columns' headings; shown first, the grid takes their widths.
    QStringList headers() const override;
    void beforeFirstShow() override;
    // The rows read again, on the record of key, with the commands that follow.
    void reloadList(const QString &key);
    // The count shown and the buttons that follow the selected row; call after each reload.
    void setCount(int n);
    void setListCommands();
    // The grid's column widths, in the twips of the list's layout (15 to a pixel).
    void setColumnTwips(const QList<int> &twips);

private:
    QList<Column> m_columns;
};
