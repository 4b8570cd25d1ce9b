#include "core/gui/masterlist.h"
#include "core/gui/commandbar.h"
#include "core/gui/hardcopy.h"
#include "core/session.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

void MasterListModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void MasterListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int MasterListModel::rowOf(const QString &key) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).key == key)
            return r;
    return -1;
}

int MasterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size()) + 1;
}

int MasterListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max<int>(1, int(m_headers.size()));
}

QVariant MasterListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (isNewRow(index.row()))
        return index.column() == 0 ? QVariant(QStringLiteral("＜新規＞")) : QVariant();
    return m_rows.at(index.row()).cells.value(index.column());
}

QVariant MasterListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

MasterList::MasterList(const QString &name, QWidget *parent) : Screen(name, Kind::Window, parent)
{
    auto *outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);

    m_model = new MasterListModel(this);
    fxgMasterList = new QTableView(this);
    fxgMasterList->setObjectName(QStringLiteral("fxgMasterList"));
    fxgMasterList->setModel(m_model);
    setUpGrid(fxgMasterList);
    fxgMasterList->installEventFilter(this);
    outer->addWidget(fxgMasterList, 1);
    connect(fxgMasterList, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { open(i.row()); });

    MenuUpdate = new QMenu(QStringLiteral("更新"), this);
    MenuUpdate->setObjectName(QStringLiteral("MenuUpdate"));
    QAction *actNew = MenuUpdate->addAction(QStringLiteral("新規"));
    actNew->setObjectName(QStringLiteral("新規"));
    QAction *actModify = MenuUpdate->addAction(QStringLiteral("修正"));
    actModify->setObjectName(QStringLiteral("修正"));
    QAction *actDelete = MenuUpdate->addAction(QStringLiteral("削除"));
    actDelete->setObjectName(QStringLiteral("削除"));
    connect(actNew, &QAction::triggered, this, &MasterList::openNew);
    connect(actModify, &QAction::triggered, this, &MasterList::openCurrent);
    connect(actDelete, &QAction::triggered, this, &MasterList::deleteCurrent);
    connect(MenuUpdate, &QMenu::aboutToShow, this, [this, actDelete] { actDelete->setEnabled(!currentKey().isEmpty()); });
    connect(fxgMasterList, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = fxgMasterList->indexAt(p);
        if (i.isValid())
            selectRow(i.row());
        MenuUpdate->popup(fxgMasterList->viewport()->mapToGlobal(p));
    });

    cmbSortUpDown = new QComboBox(this);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    cmbSortUpDown->addItems({SortKeys::directionText(0), SortKeys::directionText(1)});
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_sorting && i >= 0)
            setSort(m_sort.key, i);
    });

    m_bar = new CommandBar(this);
    m_bar->addStretch();
    cmdPrint = m_bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                          [this] { GsubShowHardCopy(this); });
    cmdExcel = m_bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F11}, [this] {
        if (m_excel)
            m_excel();
    });
    cmdExcel->setEnabled(false);
    cmdClose = m_bar->addClose();
    outer->addWidget(m_bar);
    MsubAddMenuClose();
}

void MasterList::setUpGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

void MasterList::setSortColumns(const SortKeys::Columns &columns) { m_sortColumns = columns; }

void MasterList::setExcelHook(std::function<void()> hook)
{
    m_excel = std::move(hook);
    cmdExcel->setEnabled(bool(m_excel));
}

void MasterList::MsubFirstShow()
{
    m_model->setHeaders(headers());
    if (GobjCADO && m_sortColumns.valid())
        if (const auto stored = SortKeys::load(*GobjCADO, GstrKaishaCd, GstrShainBng, m_sortColumns))
            m_sort = *stored;
    m_sorting = true;
    cmbSortUpDown->setCurrentIndex(m_sort.direction);
    m_sorting = false;
    reload();
    selectRow(0);
}

int MasterList::currentRow() const
{
    const QModelIndexList rows = fxgMasterList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString MasterList::currentKey() const
{
    const int r = currentRow();
    return r >= 0 && r < m_model->rows().size() ? m_model->rows().at(r).key : QString();
}

void MasterList::selectRow(int row)
{
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    fxgMasterList->selectRow(row);
    fxgMasterList->setCurrentIndex(m_model->index(row, 0));
}

// Text keys compare by their character codes, as every list of the program sorts.
void MasterList::applySort(QList<Row> &rows) const
{
    const int key = m_sort.key;
    const bool descending = m_sort.direction != 0;
    std::stable_sort(rows.begin(), rows.end(), [this, key, descending](const Row &a, const Row &b) {
        const int c = QString::compare(sortText(a, key), sortText(b, key), Qt::CaseSensitive);
        return descending ? c > 0 : c < 0;
    });
}

void MasterList::reload(const QString &key)
{
    const int before = currentRow();
    const QString keep = key.isEmpty() ? currentKey() : key;
    QList<Row> rows = loadRows();
    sortRows(rows);
    m_model->setRows(std::move(rows));
    const int found = keep.isEmpty() ? -1 : m_model->rowOf(keep);
    selectRow(found >= 0 ? found : std::max(before, 0));
}

void MasterList::setSort(int key, int direction)
{
    m_sort = {key, direction == 0 ? 0 : 1};
    m_sorting = true;
    cmbSortUpDown->setCurrentIndex(m_sort.direction);
    m_sorting = false;
    if (GobjCADO && m_sortColumns.valid())
        SortKeys::store(*GobjCADO, GstrKaishaCd, GstrShainBng, m_sortColumns, m_sort);
    const QString key0 = currentKey();
    QList<Row> rows = m_model->rows();
    sortRows(rows);
    m_model->setRows(std::move(rows));
    selectRow(key0.isEmpty() ? m_model->rowCount() - 1 : m_model->rowOf(key0));
}

void MasterList::open(int row)
{
    if (row < 0)
        return;
    RecordEditor *editor = createEditor();
    if (!editor)
        return;
    QStringList keys;
    for (const Row &r : m_model->rows())
        keys << r.key;
    m_openedRow = row;
    editor->setRecords(keys, m_model->isNewRow(row) ? -1 : row);
    connect(editor, &RecordEditor::recordSaved, this, [this](const QString &key) { followSave(key); });
    if (!m_callShain) {
        MsubOpenChild(editor);
        return;
    }
    // Modal on top of the list, which stays on screen; it is refreshed while the editor unloads.
    connect(editor, &RecordEditor::unloaded, this, [this, editor] { MsubRefresh(editor); });
    MsubOpenModal(editor);
}

// The "＜新規＞" row is selected first, so the list's hooks see the row being opened.
void MasterList::openNew()
{
    selectRow(m_model->rowCount() - 1);
    open(m_model->rowCount() - 1);
}
void MasterList::openCurrent() { open(currentRow()); }

void MasterList::deleteCurrent()
{
    const int r = currentRow();
    if (r < 0 || m_model->isNewRow(r))
        return;
    if (deleteRecord(m_model->rows().at(r))) {
        reload();
        selectRow(r);
    }
}

void MasterList::MsubRefresh(Screen *closed)
{
    auto *editor = qobject_cast<RecordEditor *>(closed);
    if (!editor)
        return;
    const QString key = editor->currentKey();
    if (editor->wasSaved())
        emit recordSaved(key);
    reload(key);
    if (key.isEmpty())
        selectRow(m_openedRow);
    fxgMasterList->setFocus();
}

// A field that takes Insert and Delete as editing keys of its own.
static bool editsText(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Enter opens the grid's row; Insert and Delete act on the list from anywhere on the screen but
// a text field, where they keep their editing meaning.
bool MasterList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && !isUnloading()
        && static_cast<QWidget *>(watched)->window() == this) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const int key = k->key();
        if (watched == fxgMasterList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openCurrent();
            return true;
        }
        if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && !editsText(QApplication::focusWidget())) {
            if (key == Qt::Key_Insert)
                openNew();
            else
                deleteCurrent();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}
