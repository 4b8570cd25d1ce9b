/*
 * Shows rows in a table, with an optional "＜新規＞" line after the last one, and turns double clicks,
 * keys and menu choices into signals. New rows pass through the filter, then the sort, then the
 * model; a change of sort choice reorders only the rows already on show. Each such load resets the
 * model, which drops the selection, so whatever must stay selected is remembered by key
 * beforehand. A menu may serve several grids, and carries the grid it was popped up on as a
 * property.
 */
#include "core/gui/listgrid.h"
#include "core/gui/calendarview.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <algorithm>

void ListGridModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void ListGridModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ListGridModel::setNewRow(bool on)
{
    beginResetModel();
    m_newRow = on;
    endResetModel();
}

void ListGridModel::setBackground(std::function<QVariant(int, int)> background)
{
    m_background = std::move(background);
    // The range takes in the "＜新規＞" line, for which data() then gives no background.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void ListGridModel::setHeaderToolTips(const QStringList &tips)
{
    m_headerTips = tips;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ListGridModel::setAlignments(const QList<Qt::Alignment> &alignments)
{
    beginResetModel();
    m_alignments = alignments;
    endResetModel();
}

void ListGridModel::setCellText(std::function<QString(int, int)> text)
{
    m_cellText = std::move(text);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString ListGridModel::cellText(const Row &row, int column) const
{
    // The text function is asked by the row's source number, not by its place on show, so its
    // answers stay right after sorting and filtering. A row with a negative source shows its own
    // cells, and a missing cell reads as empty.
    return row.source >= 0 && m_cellText ? m_cellText(row.source, column) : row.cells.value(column);
}

// With duplicate keys the first row wins; -1 means no such row.
int ListGridModel::rowOf(const QString &key) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).key == key)
            return r;
    return -1;
}

int ListGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size()) + (m_newRow ? 1 : 0);
}

int ListGridModel::columnCount(const QModelIndex &parent) const
{
    // At least one column, so that "＜新規＞" has a cell to stand in before headers are set.
    return parent.isValid() ? 0 : std::max<int>(1, int(m_headers.size()));
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::BackgroundRole)
        return m_background && !isNewRow(index.row()) ? m_background(index.row(), index.column()) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() < m_alignments.size() ? QVariant(int(m_alignments.at(index.column()) | Qt::AlignVCenter))
                                                    : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // This test must precede the row lookup below: with three rows the "＜新規＞" line has index 3,
    // which is past the end of m_rows.
    if (isNewRow(index.row()))
        return index.column() == 0 ? QVariant(QStringLiteral("＜新規＞")) : QVariant();
    return cellText(m_rows.at(index.row()), index.column());
}

QVariant ListGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal)
        return m_headers.value(section);
    if (role == Qt::ToolTipRole && o == Qt::Horizontal && !m_headerTips.value(section).isEmpty())
        return m_headerTips.value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

namespace {

const char kTarget[] = "listGridTarget";

ListGrid *targetOf(const QMenu *menu) { return qobject_cast<ListGrid *>(menu->property(kTarget).value<QObject *>()); }

} // namespace

ListGrid::ListGrid(const QString &name, QWidget *parent, bool newRow) : QTableView(parent)
{
    setObjectName(name);
    m_model = new ListGridModel(this);
    m_model->setNewRow(newRow);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_commands)
            emit rowActivated(i.row());
    });
    connect(this, &QWidget::customContextMenuRequested, this, &ListGrid::popupMenu);
    // Connected after setModel, because setModel gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListGrid::chosenRowChanged);
}

void ListGrid::setRows(QList<Row> rows)
{
    // Rows the filter drops are not kept anywhere in the grid, so a wider filter needs setRows
    // with the full list again.
    if (m_filter)
        rows.removeIf([this](const Row &r) { return !m_filter(r); });
    sortRows(rows);
    showRows(std::move(rows));
}

void ListGrid::showRows(QList<Row> rows)
{
    m_model->setRows(std::move(rows));
    showCount();
}

int ListGrid::currentRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString ListGrid::currentKey() const
{
    const int r = currentRow();
    // The "＜新規＞" line has a row number but no stored row, hence the upper bound; it yields an
    // empty key.
    return r >= 0 && r < rows().size() ? rows().at(r).key : QString();
}

void ListGrid::selectRow(int row)
{
    // An empty table must leave here: the clamp below would get an upper bound of -1, under its
    // lower bound of 0.
    if (m_model->rowCount() == 0) {
        clearSelection();
        return;
    }
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    QTableView::selectRow(row);
    setCurrentIndex(m_model->index(row, 0));
}

void ListGrid::setCountLabel(QLabel *label, std::function<QString(qsizetype)> text)
{
    m_count = label;
    m_countText = std::move(text);
    showCount();
}

void ListGrid::showCount()
{
    if (m_count)
        m_count->setText(m_countText ? m_countText(rows().size()) : QString::number(rows().size()));
}

void ListGrid::setColumnWidths(const QList<int> &widths)
{
    // A stretched last column would ignore the width given for it.
    horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c) {
        setColumnWidth(c, widths.at(c));
        // Width 0 hides the column, and another width shows it again: {80, 0, 120} hides the
        // second. Columns past the list are left alone.
        setColumnHidden(c, widths.at(c) == 0);
    }
}

void ListGrid::setSelectionColour(quint32 bgr)
{
    m_colour = bgr;
    const QColor c = colorOf(int(bgr));
    QPalette p = palette();
    // Inactive is set too, so that the selected row keeps its colour while another window is
    // active.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, c);
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(p);
}

QMenu *ListGrid::menuUpdate()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(QStringLiteral("更新"), this);
    m_menu->setObjectName(QStringLiteral("MenuUpdate"));
    m_menu->setProperty(kTarget, QVariant::fromValue<QObject *>(this));
    QMenu *menu = m_menu;
    const std::pair<const char *, void (ListGrid::*)()> items[] = {
        {"新規", &ListGrid::newRequested}, {"修正", &ListGrid::openRequested}, {"削除", &ListGrid::deleteRequested}};
    for (const auto &[text, signal] : items) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(text));
        // The receiver is the grid that built the menu, but the signal comes from the grid the
        // menu was last popped up on, looked up when the item is chosen.
        connect(a, &QAction::triggered, this, [menu, signal] {
            if (ListGrid *g = targetOf(menu))
                emit(g->*signal)();
        });
    }
    // On "＜新規＞" only 新規 is offered.
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        ListGrid *g = targetOf(menu);
        // No target grid or no selected row counts as being on "＜新規＞".
        const bool onNew = !g || g->currentRow() < 0 || g->onNewRow();
        for (QAction *a : menu->actions()) {
            if (a->objectName() != QStringLiteral("新規"))
                a->setVisible(!onNew);
            if (a->objectName() == QStringLiteral("削除"))
                a->setEnabled(!onNew);
        }
        // Sent after the loop, which sets the visibility of every item but 新規, items added by
        // others included. A listener that hides an item must therefore do it here, on each
        // opening.
        if (g)
            emit g->menuAboutToShow();
    });
    return m_menu;
}

// The menu remains a child of the owner grid and is deleted with it.
void ListGrid::shareMenu(ListGrid *owner) { m_menu = owner->menuUpdate(); }

void ListGrid::setRowMenu(QMenu *menu) { m_rowMenu = menu; }

void ListGrid::popupMenu(const QPoint &at)
{
    if (!m_commands || (m_menuOffered && !m_menuOffered()))
        return;
    if (m_rowMenu) {
        // A row menu needs a selected row, whereas the update menu below also opens on an empty
        // list, where it offers 新規.
        if (currentRow() >= 0)
            m_rowMenu->popup(viewport()->mapToGlobal(at));
        return;
    }
    QMenu *menu = menuUpdate();
    // Set before popup, since the menu's aboutToShow handler reads the target.
    menu->setProperty(kTarget, QVariant::fromValue<QObject *>(this));
    setFocus();
    menu->popup(viewport()->mapToGlobal(at));
}

// Enter, Insert and Delete end here even when they emit nothing, so the base view never handles
// them. Insert works only in a grid with the "＜新規＞" line; Delete also works in one with a row
// menu.
void ListGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_commands)
            emit openRequested();
        return;
    }
    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        if (m_commands && hasNewRow())
            emit(key == Qt::Key_Insert ? newRequested() : deleteRequested());
        else if (m_commands && m_rowMenu && key == Qt::Key_Delete)
            emit deleteRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListGrid::mousePressEvent(QMouseEvent *event)
{
    // The right button opens the menu on the row already selected.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ListGrid::setFilter(std::function<bool(const Row &)> keep) { m_filter = std::move(keep); }

void ListGrid::setSortKeys(QList<SortKey> keys) { m_sortKeys = std::move(keys); }

void ListGrid::setSortChoice(const QList<SortKeys::Choice> &choice)
{
    m_sort = choice;
    // Any direction other than 0 becomes 1, so 2 or -1 is stored as 1.
    for (SortKeys::Choice &c : m_sort)
        c.direction = c.direction == 0 ? 0 : 1;
}

void ListGrid::setSort(const QList<SortKeys::Choice> &choice)
{
    setSortChoice(choice);
    // Key and position are read before showRows, whose model reset clears the selection.
    const QString key = currentKey();
    const bool onNew = onNewRow();
    QList<Row> r = rows();
    sortRows(r);
    showRows(std::move(r));
    // The same record is selected again at its new place. Without a key the last row is taken,
    // which is "＜新規＞" where the grid has one.
    selectRow(onNew || key.isEmpty() ? m_model->rowCount() - 1 : rowOf(key));
}

// Builds one sort key for each choice, holding that column's value for every row, and lets
// ListSort::order turn them into a list of row indices. An order of 2, 0, 1 puts the third row
// first. With no keys or no choice the rows keep the order they came in.
void ListGrid::sortRows(QList<Row> &rows) const
{
    if (m_sortKeys.isEmpty() || m_sort.isEmpty() || rows.size() < 2)
        return;
    QList<ListSort::Key> keys;
    for (const SortKeys::Choice &c : m_sort) {
        // A choice beyond the known keys falls to the nearest one: with three keys, 7 becomes 2
        // and -1 becomes 0.
        const SortKey &k = m_sortKeys.at(std::clamp(c.key, 0, int(m_sortKeys.size()) - 1));
        ListSort::Key key{{k.type, {}, {}}, c.direction};
        for (const Row &r : rows) {
            if (k.type == ListSort::Type::Number || k.type == ListSort::Type::Amount)
                key.values.numbers.append(k.number ? k.number(r) : m_model->cellText(r, k.column).toDouble());
            else
                key.values.texts.append(k.text ? k.text(r) : m_model->cellText(r, k.column));
        }
        keys.append(std::move(key));
    }
    const QList<int> order = ListSort::order(keys);
    QList<Row> sorted;
    sorted.reserve(rows.size());
    // Rows are moved out, not copied, so each index may occur only once in the order.
    for (int i : order)
        sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

void ListGrid::setSortColumns(const QList<SortKeys::Columns> &columns) { m_sortStore.setColumns(columns); }

// Rows on show are not rearranged by loading; m_sort is next applied by setRows.
void ListGrid::loadSort(CADO &db, const QString &kaishaCd, const QString &shainBng)
{
    m_sortStore.load(db, kaishaCd, shainBng, m_sort);
}

bool ListGrid::storeSort(CADO &db, const QString &kaishaCd, const QString &shainBng, bool report)
{
    return m_sortStore.store(db, kaishaCd, shainBng, m_sort, report);
}
