#pragma once
#include "core/gui/listgrid.h"
#include "core/gui/recordeditor.h"
#include <array>
#include <functional>

class CommandBar;
class OrganisationFilter;
class QComboBox;
class QMenu;
class QVBoxLayout;

// The base of the master lists: the grid fxgMasterList over the list's rows and "＜新規＞",
// whole rows selected. Double-click or Enter opens the row in the list's editor (a new record
// on "＜新規＞"), Insert begins a new record, Delete deletes the row, and a right click on the
// grid offers MenuUpdate (新規, 修正, 削除; 新規 only on "＜新規＞"). The list hides while its editor is open and is
// shown again with its rows read anew, on the editor's record. cmdPrint (F10) prints the
// screen, cmdExcel (F11) runs the Excel hook, F12 closes. The sort choice (key and direction
// "昇順"/"降順" in cmbSortUpDown) is kept per user in the list's 社員一覧 columns.
class MasterList : public Screen
{
    Q_OBJECT
public:
    using Row = ListGrid::Row;

    explicit MasterList(const QString &name, QWidget *parent = nullptr);

    ListGrid *grid() const { return fxgMasterList; }
    ListGridModel *model() const { return fxgMasterList->listModel(); }
    QMenu *menuUpdate() const { return MenuUpdate; }
    // The selected grid row (the "＜新規＞" row is rows().size()) and its key (empty there).
    int currentRow() const;
    QString currentKey() const;
    void selectRow(int row);

    // Reads the rows again, sorts them, and selects the row of `key` (else the row at the same
    // position).
    void reload(const QString &key = {});
    // The commands (keys, MenuUpdate); a list of two grids sends them to the one they act on.
    virtual void openNew();
    virtual void openCurrent();
    virtual void deleteCurrent();

    // The sort choice; stored for the user when the list has sort columns.
    void setSort(int key, int direction);
    SortKeys::Choice sort() const { return fxgMasterList->sort().value(0); }

    // Set by an opener that runs the list modally (the employee editor): the list then opens
    // its editor modally on top of itself.
    bool MblnCallShain = false;

Q_SIGNALS:
    // An editor opened from the list has saved its record under this key (a modal opener
    // selects it afterwards).
    void recordSaved(const QString &key);

protected:
    virtual QStringList headers() const = 0;
    virtual QList<Row> loadRows() = 0;
    // A new, not yet shown editor of the list's records.
    virtual RecordEditor *createEditor() = 0;
    // Asks and deletes; true when the row is gone.
    virtual bool deleteRecord(const Row &row) = 0;
    // The text a row is sorted by for a key; the key-th cell unless the list says otherwise.
    virtual QString sortText(const Row &row, int key) const { return row.cells.value(key); }
    // An editor opened from the list has saved a record (recordSaved): the list reads its rows
    // again on the key saved; a list that keeps its records itself reads them first.
    virtual void followSave(const QString &key) { reload(key); }
    // Puts the rows read or re-sorted into display order: by default the sort choice on
    // sortText(); a list with its own ordering (rows read in display order) overrides it.
    virtual void sortRows(QList<Row> &rows) const { applySort(rows); }

    // The 社員一覧 columns that keep this list's sort choice (none: the choice lasts while the
    // list is open), and the hook of cmdExcel (none: the button stays disabled).
    void setSortColumns(const SortKeys::Columns &columns);
    void setExcelHook(std::function<void()> hook);
    // A list whose records open in the editor screen `editor`: the pop-up's 新規 and 修正 are
    // enabled while that screen is built in, and 修正 and 削除 show only on a record's row.
    void gateUpdateMenu(const QString &editor, std::function<bool()> onRecord);

    // A list of two sort keys of its own, opened by double-click: its grid named `gridName`,
    // with the double-click pointer, and the one direction box of the base hidden.
    void useTwoKeyGrid(const QString &gridName);
    // Follows the user's choice of a unit in `filter`, unless `loading`: the unit codes down to
    // the level chosen (those below it empty), then `reload` under the wait pointer.
    void followUnits(OrganisationFilter *filter, const bool *loading, std::array<QString *, 3> codes,
                     std::function<void()> reload);

    QVBoxLayout *body() const { return m_body; }
    CommandBar *commandBar() const { return m_bar; }
    ListGrid *fxgMasterList = nullptr;
    QComboBox *cmbSortUpDown = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExcel = nullptr;
    QPushButton *cmdClose = nullptr;
    QMenu *MenuUpdate = nullptr;

    void beforeFirstShow() override;
    void childClosed(Screen *closed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void applySort(QList<Row> &rows) const { fxgMasterList->sortRows(rows); }

private:
    void open(int row);

    QVBoxLayout *m_body;
    CommandBar *m_bar;
    std::function<void()> m_excel;
    int m_openedRow = -1;
    bool m_sorting = false;
};
