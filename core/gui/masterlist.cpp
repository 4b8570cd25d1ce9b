/*
 * Builds the shared window of a list screen and runs its cycle of loading, sorting, showing and
 * selecting rows. Rows come from loadRows(), pass through sortRows() and reach the grid by
 * showRows(), which replaces what it held, so the selection is remembered before and set again
 * after, by key where there is one. An editor opened on a row comes back through childClosed(),
 * which reloads the list on the editor's record. The pure virtual hooks are left out of the
 * constructor and first used in beforeFirstShow(), once the subclass is complete.
 */
#include "core/gui/masterlist.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/screens.h"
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

MasterList::MasterList(const QString &name, QWidget *parent) : Screen(name, Kind::Window, parent)
{
    auto *outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);

    fxgMasterList = new ListGrid(QStringLiteral("fxgMasterList"), this);
    fxgMasterList->installEventFilter(this);
    outer->addWidget(fxgMasterList, 1);
    connect(fxgMasterList, &ListGrid::rowActivated, this, &MasterList::open);
    connect(fxgMasterList, &ListGrid::openRequested, this, &MasterList::openCurrent);
    connect(fxgMasterList, &ListGrid::newRequested, this, &MasterList::openNew);
    connect(fxgMasterList, &ListGrid::deleteRequested, this, &MasterList::deleteCurrent);
    MenuUpdate = fxgMasterList->menuUpdate();

    cmbSortUpDown = new QComboBox(this);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    // Filled before the signal is connected: adding the first item makes it current, which would
    // otherwise call setSort() while no rows are loaded.
    cmbSortUpDown->addItems({SortKeys::directionText(0), SortKeys::directionText(1)});
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, [this](int i) {
        // currentIndexChanged also fires when code moves the box; m_sorting marks those moves, so
        // only the user's choice starts a new sort.
        if (!m_sorting && i >= 0)
            setSort(sort().key, i);
    });

    m_bar = new CommandBar(this);
    m_bar->addStretch();
    cmdPrint = m_bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                          [this] { showHardCopy(this); });
    cmdExcel = m_bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F11}, [this] {
        if (m_excel)
            m_excel();
    });
    cmdExcel->setEnabled(false);
    cmdClose = m_bar->addClose();
    outer->addWidget(m_bar);
    addMenuClose();
}

// The grid keeps a list of sort choices and this screen uses its first one, hence the one-element
// list.
void MasterList::setSortColumns(const SortKeys::Columns &columns) { fxgMasterList->setSortColumns({columns}); }

// The direction box is hidden but not deleted, because setSort() and beforeFirstShow() still write
// to it.
void MasterList::useTwoKeyGrid(const QString &gridName)
{
    fxgMasterList->setObjectName(gridName);
    fxgMasterList->setCursor(Icons::doubleClickPointer());
    fxgMasterList->viewport()->setCursor(Icons::doubleClickPointer());
    cmbSortUpDown->hide();
}

// The lambda copies the pointers, not the values behind them: the flag and the three strings must
// live as long as this list, which is the connection's context. A choice at Bumon level writes
// codes[0] and codes[1] and empties codes[2], so no code of an earlier, deeper choice stays
// behind.
void MasterList::followUnits(OrganisationFilter *filter, const bool *loading, std::array<QString *, 3> codes,
                             std::function<void()> reload)
{
    connect(filter, &OrganisationFilter::chosen, this, [=](int level, bool byUser) {
        if (!byUser || *loading)
            return;
        WaitPointer wait;
        *codes[0] = filter->jigyoshoCd();
        *codes[1] = level >= OrganisationFilter::Bumon ? filter->bumonCd() : QString();
        *codes[2] = level >= OrganisationFilter::Buka ? filter->bukaCd() : QString();
        reload();
    });
}

// An empty function is allowed and disables the button again.
void MasterList::setExcelHook(std::function<void()> hook)
{
    m_excel = std::move(hook);
    cmdExcel->setEnabled(bool(m_excel));
}

// The order matters: the stored sort choice has to be in place before reload() sorts the first
// rows.
void MasterList::beforeFirstShow()
{
    const QStringList names = headers();
    fxgMasterList->setHeaders(names);
    QList<ListGrid::SortKey> keys;
    // The key reads its text through sortText() at sort time, so a subclass's override decides
    // what a column sorts by.
    for (int c = 0; c < names.size(); ++c)
        keys.append({ListSort::Type::Text, c, [this, c](const Row &r) { return sortText(r, c); }});
    fxgMasterList->setSortKeys(keys);
    // A choice the subclass has already set stays as the default; the stored one is read after it.
    if (fxgMasterList->sort().isEmpty())
        fxgMasterList->setSortChoice({SortKeys::Choice{}});
    if (GobjCADO)
        fxgMasterList->loadSort(*GobjCADO, GstrKaishaCd, GstrShainBng);
    // Without the flag, moving the box would run setSort(), which would write the choice just
    // loaded back to the database.
    m_sorting = true;
    cmbSortUpDown->setCurrentIndex(sort().direction);
    m_sorting = false;
    reload();
    selectRow(0);
}

int MasterList::currentRow() const { return fxgMasterList->currentRow(); }
QString MasterList::currentKey() const { return fxgMasterList->currentKey(); }
void MasterList::selectRow(int row) { fxgMasterList->selectRow(row); }

// If the wanted key is no longer among the rows, the old position is used: with row 4 selected and
// its record gone, row 4 is selected again and now holds the record that followed. With no earlier
// selection, -1 becomes row 0.
void MasterList::reload(const QString &key)
{
    const int before = currentRow();
    const QString keep = key.isEmpty() ? currentKey() : key;
    QList<Row> rows = loadRows();
    sortRows(rows);
    fxgMasterList->showRows(std::move(rows));
    const int found = keep.isEmpty() ? -1 : model()->rowOf(keep);
    selectRow(found >= 0 ? found : std::max(before, 0));
}

// The choice is written as soon as it changes, so a list closed by the program's end keeps it.
void MasterList::setSort(int key, int direction)
{
    // The direction is also the index in cmbSortUpDown, so any value but 0 is folded to 1.
    const SortKeys::Choice choice{key, direction == 0 ? 0 : 1};
    m_sorting = true;
    cmbSortUpDown->setCurrentIndex(choice.direction);
    m_sorting = false;
    const QString key0 = currentKey();
    fxgMasterList->setSortChoice({choice});
    // Sorts the rows already in the model; nothing is read from the database here.
    QList<Row> rows = model()->rows();
    sortRows(rows);
    fxgMasterList->showRows(std::move(rows));
    // An empty key means the "＜新規＞" row was current, or nothing was; the last grid row is that
    // row.
    selectRow(key0.isEmpty() ? model()->rowCount() - 1 : model()->rowOf(key0));
    if (GobjCADO)
        fxgMasterList->storeSort(*GobjCADO, GstrKaishaCd, GstrShainBng);
}

// Both ways of opening end in childClosed(). A negative row or a createEditor() that returns null
// leaves the list as it is.
void MasterList::open(int row)
{
    if (row < 0)
        return;
    RecordEditor *editor = createEditor();
    if (!editor)
        return;
    QStringList keys;
    for (const Row &r : model()->rows())
        keys << r.key;
    // childClosed() returns to this row when the editor closes without a key.
    m_openedRow = row;
    // The keys are in display order, so positions in the editor match the grid's rows; -1 stands
    // for a new record.
    editor->setRecords(keys, model()->isNewRow(row) ? -1 : row);
    connect(editor, &RecordEditor::recordSaved, this, [this](const QString &key) { followSave(key); });
    if (!MblnCallShain) {
        openChild(editor);
        return;
    }
    // Modal on top of the list, which stays on screen; it is refreshed while the editor unloads.
    connect(editor, &RecordEditor::unloaded, this, [this, editor] { childClosed(editor); });
    openModal(editor);
}

// The "＜新規＞" row is selected first, so the list's hooks see the row being opened.
void MasterList::openNew()
{
    selectRow(model()->rowCount() - 1);
    open(model()->rowCount() - 1);
}
void MasterList::openCurrent() { open(currentRow()); }

// Does nothing without a selection or on the "＜新規＞" row, which has no record behind it.
void MasterList::deleteCurrent()
{
    const int r = currentRow();
    if (r < 0 || model()->isNewRow(r))
        return;
    if (deleteRecord(model()->rows().at(r))) {
        reload();
        // The row below has moved up into r. After deleting the last of five records, row 4, r is
        // the "＜新規＞" row.
        selectRow(r);
    }
}

// The key is read while the editor still exists. recordSaved goes out before the reload, and only
// if something was saved; the reload runs in either case.
void MasterList::childClosed(Screen *closed)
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
    // A combo box counts only when editable. A null widget fails each cast, so without a focus
    // widget the list takes the key.
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Insert and Delete act on the list from anywhere on the screen but a text field, where they keep
// their editing meaning; on a list grid, the grid takes them (and Enter) itself.
bool MasterList::eventFilter(QObject *watched, QEvent *event)
{
    // The window test leaves alone the keys of other windows, such as an editor open on top of the
    // list.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && !isUnloading()
        && static_cast<QWidget *>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QWidget *focus = QApplication::focusWidget();
        if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && !editsText(focus) && !qobject_cast<ListGrid *>(focus)) {
            if (key == Qt::Key_Insert)
                openNew();
            else
                deleteCurrent();
            // Consumed here, so the focused widget does not act on the key as well.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// The state is worked out each time the pop-up is about to show, since the selection may have
// moved. Actions are found by object name, so renaming one drops it from this gate. 削除 does not
// depend on the editor screen, as deleting opens none.
void MasterList::gateUpdateMenu(const QString &editor, std::function<bool()> onRecord)
{
    connect(MenuUpdate, &QMenu::aboutToShow, this, [this, editor, onRecord = std::move(onRecord)] {
        const bool record = onRecord();
        const bool built = Screens::available(editor);
        for (QAction *a : MenuUpdate->actions()) {
            if (a->objectName() == QStringLiteral("新規"))
                a->setEnabled(built);
            else if (a->objectName() == QStringLiteral("修正"))
                a->setVisible(record), a->setEnabled(built);
            else if (a->objectName() == QStringLiteral("削除"))
                a->setVisible(record);
        }
    });
}
