#pragma once
#include "core/listsort.h"
#include "core/sortkeys.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

class CADO;
class QLabel;
class QMenu;

// The rows a list grid shows, and, for the lists that begin new records, the trailing
// "＜新規＞" row.
class ListGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Row
    {
        QString key;
        QStringList cells;
        // A row of a long list may leave its cells empty and name its entry in the screen's own
        // list instead: its texts are then made by the cell function only when they are shown.
        int source = -1;
    };
    using QAbstractTableModel::QAbstractTableModel;

    void setHeaders(const QStringList &headers);
    void setRows(QList<Row> rows);
    void setNewRow(bool on);
    bool hasNewRow() const { return m_newRow; }
    // The background of a cell (row, column; a QColor, or nothing for the grid's own), for the
    // lists that mark rows; and the tool tips of the headings (an empty text: none).
    void setBackground(std::function<QVariant(int row, int column)> background);
    void setHeaderToolTips(const QStringList &tips);
    // The alignment of each column's cells (columns beyond the list: the grid's own).
    void setAlignments(const QList<Qt::Alignment> &alignments);
    // Makes the text of a column of the entry a row names (its source).
    void setCellText(std::function<QString(int source, int column)> text);
    // The text of a row's cell, its own or made from its entry.
    QString cellText(const Row &row, int column) const;
    const QList<Row> &rows() const { return m_rows; }
    // The row of that key, or -1.
    int rowOf(const QString &key) const;
    bool isNewRow(int row) const { return m_newRow && row == m_rows.size(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList m_headers;
    QStringList m_headerTips;
    QList<Qt::Alignment> m_alignments;
    QList<Row> m_rows;
    bool m_newRow = true;
    std::function<QVariant(int, int)> m_background;
    std::function<QString(int, int)> m_cellText;
};

// The grid of a list: whole rows, one at a time, no editing, no row numbers. Double-click or
// Enter opens the row, and with a "＜新規＞" row Insert begins a new record and Delete deletes
// the row (without it both keys do nothing). A right click offers MenuUpdate (新規, 修正, 削除;
// on "＜新規＞" 新規 only) at the pointer without moving the selection; two grids of a screen
// may share one menu, which then acts on the grid it was last shown for. The registered count
// follows the rows; the selection has one colour, set by the screen.
//
// The rows are filtered and sorted as they are set: by typed sort keys, in one or two sort
// slots of a key and a direction, which may be kept per user in the list's 社員一覧 columns
// (read once, written only when they changed).
class ListGrid : public QTableView
{
    Q_OBJECT
public:
    using Row = ListGridModel::Row;

    // What a sort key compares: the cell of `column`, or the text `value` gives.
    struct SortKey
    {
        ListSort::Type type = ListSort::Type::Text;
        int column = 0;
        std::function<QString(const Row &)> text = {};
        std::function<double(const Row &)> number = {};
    };

    explicit ListGrid(const QString &name, QWidget *parent, bool newRow = true);

    ListGridModel *listModel() const { return m_model; }
    bool hasNewRow() const { return m_model->hasNewRow(); }
    void setHeaders(const QStringList &headers) { m_model->setHeaders(headers); }
    // Filters, sorts and shows the rows; the selection stays on the same key where it can.
    void setRows(QList<Row> rows);
    // Shows the rows as given (already in display order).
    void showRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_model->rows(); }
    int rowOf(const QString &key) const { return m_model->rowOf(key); }

    // The selected row ("＜新規＞" is rows().size()), -1 for none; its key (empty on "＜新規＞").
    int currentRow() const;
    QString currentKey() const;
    bool onNewRow() const { return m_model->isNewRow(currentRow()); }
    // Selects the row (clamped to the grid), whole and current.
    void selectRow(int row);

    // The count's text is the number of rows, or what `text` makes of it.
    void setCountLabel(QLabel *label, std::function<QString(qsizetype)> text = {});
    // The width of each column in turn; a width of 0 hides its column. The last column keeps
    // its width rather than stretching.
    void setColumnWidths(const QList<int> &widths);
    // The selection colour as 0x00BBGGRR, for the selected and the current cells alike.
    void setSelectionColour(quint32 bgr);
    quint32 selectionColour() const { return m_colour; }

    QMenu *menuUpdate();
    void shareMenu(ListGrid *owner);
    // For a list without "＜新規＞" whose rows are acted on where they stand: Delete asks to
    // delete the row (deleteRequested), and a right click on a selected row offers `menu` in
    // place of MenuUpdate; with no row selected it offers nothing.
    void setRowMenu(QMenu *menu);
    // Whether the menu and the keys act at all (a grid that shows nothing to act on is off).
    void setCommandsEnabled(bool on) { m_commands = on; }
    // Whether a right click offers the menu just now (the keys and the double-click act still),
    // for a list whose records may be changed only at times.
    void setMenuCondition(std::function<bool()> offered) { m_menuOffered = std::move(offered); }

    void setFilter(std::function<bool(const Row &)> keep);
    void setSortKeys(QList<SortKey> keys);
    // The chosen key (an index into the sort keys) and direction of each slot; setSort also
    // puts the rows shown into that order, the selection staying on its row.
    void setSortChoice(const QList<SortKeys::Choice> &choice);
    void setSort(const QList<SortKeys::Choice> &choice);
    QList<SortKeys::Choice> sort() const { return m_sort; }
    // Puts rows into the order of the sort slots (unchanged without sort keys).
    void sortRows(QList<Row> &rows) const;
    // The 社員一覧 column pair of each slot, the choice stored in them for a user (slots whose
    // columns hold none keep their choice), and the write of the slots that changed since (a
    // failed write reported to the user when `report` is set).
    void setSortColumns(const QList<SortKeys::Columns> &columns);
    void loadSort(CADO &db, const QString &kaishaCd, const QString &shainBng);
    bool storeSort(CADO &db, const QString &kaishaCd, const QString &shainBng, bool report = false);

Q_SIGNALS:
    // The row currentRow() gives has changed: a click, a key, a selectRow. Emitted once the
    // selection follows, which a click moves after the current index.
    void chosenRowChanged();
    void rowActivated(int row); // double-click
    void openRequested();       // Enter, 修正
    void newRequested();        // Insert, 新規
    void deleteRequested();     // Delete, 削除
    // Before the menu shows, for a screen that offers items of its own.
    void menuAboutToShow();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void popupMenu(const QPoint &at);
    void showCount();

    ListGridModel *m_model;
    QPointer<QMenu> m_menu;
    QPointer<QLabel> m_count;
    std::function<QString(qsizetype)> m_countText;
    quint32 m_colour = 0;
    bool m_commands = true;
    std::function<bool()> m_menuOffered;
    QPointer<QMenu> m_rowMenu;
    std::function<bool(const Row &)> m_filter;
    QList<SortKey> m_sortKeys;
    QList<SortKeys::Choice> m_sort;
    SortKeys::Store m_sortStore;
};
