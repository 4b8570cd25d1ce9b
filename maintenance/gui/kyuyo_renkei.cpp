/*
 * Lets the user choose and order the items of the payroll text output. GtypOutputKoumoku is the
 * working list that the buttons edit, while m_selection holds the stored state and knows the
 * items. Each edit changes the working list first, then redraws the table from it, restores a
 * selection where one makes sense and marks the record changed. Saving writes the working list
 * through m_selection, and afterSave() brings the stored order numbers back into it. Move buttons
 * follow the selected block, and the export is enabled only while the working list has items.
 */
#include "maintenance/gui/kyuyo_renkei.h"
#include "core/cado.h"
#include "core/gui/commandbar.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "maintenance/gui/kyuyo_textoutput.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Serves as the record editor's name, the heading and the registered screen name, so the three
// cannot drift apart.
const QString kName = QStringLiteral("給与ソフト連携");

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog Qt makes push buttons auto-default, and Enter would then press whichever has the
    // focus.
    b->setAutoDefault(false);
    return b;
}
} // namespace

KyuyoRenkei::KyuyoRenkei() : RecordEditor(kName, nullptr, Form::SingleUnlocked)
{
    body()->addWidget(titleLabel(kName));
    auto *g = new QGridLayout;
    auto *heading = new QLabel(QStringLiteral(" 出力項目"), this);
    heading->setObjectName(QStringLiteral("lblOutPutKoumoku"));
    auto *listHeading = new QLabel(QStringLiteral("対象項目"), this);
    listHeading->setObjectName(QStringLiteral("lblTtlOutPut"));

    fxgOutput = new QTableWidget(0, 2, this);
    fxgOutput->setObjectName(QStringLiteral("fxgOutput"));
    fxgOutput->setHorizontalHeaderLabels({QStringLiteral("表示順"), QStringLiteral("項目名称")});
    // The order number is kept in the hidden column 0; the user sees the name in column 1 only.
    fxgOutput->setColumnHidden(0, true);
    fxgOutput->horizontalHeader()->setStretchLastSection(true);
    fxgOutput->verticalHeader()->hide();
    fxgOutput->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgOutput->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Moving and deleting work on one block given by its first and last row, so the selection must
    // have no gaps.
    fxgOutput->setSelectionMode(QAbstractItemView::ContiguousSelection);
    fxgOutput->setMinimumSize(240, 320);
    connect(fxgOutput, &QTableWidget::itemSelectionChanged, this, &KyuyoRenkei::fxgOutput_SelChange);

    auto *moves = new QVBoxLayout;
    // The order of icons, tips and buttons is top, up one, down one, bottom. The same index is
    // passed on to KyuyoSelection::move().
    static const QStyle::StandardPixmap icons[4] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                                    QStyle::SP_ArrowDown};
    static const char *const tips[4] = {"先頭へ移動", "一つ上へ移動", "一つ下へ移動", "最後へ移動"};
    moves->addStretch();
    for (int i = 0; i < 4; ++i) {
        cmdKoumokuMove[i] = button(this, arrayName(QStringLiteral("cmdKoumokuMove"), i), QString());
        cmdKoumokuMove[i]->setIcon(style()->standardIcon(icons[i]));
        cmdKoumokuMove[i]->setToolTip(QString::fromUtf8(tips[i]));
        connect(cmdKoumokuMove[i], &QPushButton::clicked, this, [this, i] { cmdKoumokuMove_Click(i); });
        moves->addWidget(cmdKoumokuMove[i]);
    }
    moves->addStretch();

    auto *middle = new QVBoxLayout;
    cmdAddOutputKoumoku = button(this, QStringLiteral("cmdAddOutputKoumoku"), QStringLiteral("項目追加"));
    cmdDelOutputKoumoku = button(this, QStringLiteral("cmdDelOutputKoumoku"), QStringLiteral("項目削除"));
    connect(cmdAddOutputKoumoku, &QPushButton::clicked, this, &KyuyoRenkei::cmdAddOutputKoumoku_Click);
    connect(cmdDelOutputKoumoku, &QPushButton::clicked, this, &KyuyoRenkei::cmdDelOutputKoumoku_Click);
    middle->addStretch();
    middle->addWidget(cmdAddOutputKoumoku);
    middle->addWidget(cmdDelOutputKoumoku);
    middle->addStretch();

    lstOutput = new QListWidget(this);
    lstOutput->setObjectName(QStringLiteral("lstOutput"));
    lstOutput->setSelectionMode(QAbstractItemView::MultiSelection);
    lstOutput->setMinimumSize(200, 320);
    cmdSelectAll = button(this, QStringLiteral("cmdSelectAll"), QStringLiteral("全て選択"));
    cmdCancelAll = button(this, QStringLiteral("cmdCancelAll"), QStringLiteral("全て解除"));
    connect(cmdSelectAll, &QPushButton::clicked, this, &KyuyoRenkei::cmdSelectAll_Click);
    connect(cmdCancelAll, &QPushButton::clicked, this, &KyuyoRenkei::cmdCancelAll_Click);
    auto *all = new QHBoxLayout;
    all->addWidget(cmdSelectAll);
    all->addWidget(cmdCancelAll);

    g->addWidget(heading, 0, 1);
    g->addWidget(listHeading, 0, 3);
    g->addLayout(moves, 1, 0);
    g->addWidget(fxgOutput, 1, 1);
    g->addLayout(middle, 1, 2);
    g->addWidget(lstOutput, 1, 3);
    g->addLayout(all, 2, 3);
    body()->addLayout(g);

    // No hard copy here: F10 opens the export.
    commandBar()->setKeys(cmdPrint, {});
    cmdPrint->setEnabled(false);
    cmdPrint->hide();
    cmdTextOutput = commandBar()->insert(cmdUpdate, QStringLiteral("cmdTextOutput"), QStringLiteral("テキスト出力"),
                                         {Qt::Key_F10}, [this] { cmdTextOutput_Click(); });
    // The login user's list is the single record. This stays last because load() fills widgets and
    // sets buttons that must exist by then.
    setRecords({GstrShainBng}, 0);
}

QString KyuyoRenkei::recordKey() const { return GstrShainBng; }

bool KyuyoRenkei::load(const QString &)
{
    // Rows that cannot be read (the database object has said why) give two empty lists.
    if (GobjCADO)
        m_selection.load(*GobjCADO, GstrKaishaCd, GstrShainBng);
    // A working copy: edits do not reach m_selection until they are saved.
    GtypOutputKoumoku = m_selection.chosen();
    MsubSetOutputKoumoku(false);
    return true;
}

// m_selection receives the edited list as an argument; afterSave() then relies on it for the
// numbers the items were stored with.
bool KyuyoRenkei::save(CADO &db) { return m_selection.save(db, GstrKaishaCd, GstrShainBng, GtypOutputKoumoku); }

void KyuyoRenkei::afterSave()
{
    // The list now carries the numbers the rows were stored with.
    for (KyuyoItem &e : GtypOutputKoumoku)
        e.表示順 = m_selection.item(e.項目名称).表示順;
    // Read before the redraw replaces the table's items, so that the same rows can be selected
    // again afterwards.
    const auto [first, last] = selectedBlock();
    MsubSetOutputKoumoku(true);
    selectBlock(first, last);
}

// Redraws the screen from the working list. keepRows is for changes of order or number only: the
// row count and the list of unchosen items then stay valid. After an item is added, removed or
// loaded it must be false, or the table would have the wrong number of rows and the right-hand
// list would be out of date.
void KyuyoRenkei::MsubSetOutputKoumoku(bool keepRows)
{
    // Resizing and replacing items can signal a selection change halfway through. The handler is
    // called once at the end instead, when table and buttons agree with the list; being a direct
    // call, it is not held up by the blocker.
    const QSignalBlocker block(fxgOutput);
    if (!keepRows)
        fxgOutput->setRowCount(int(GtypOutputKoumoku.size()));
    for (int i = 0; i < GtypOutputKoumoku.size(); ++i) {
        const KyuyoItem &e = GtypOutputKoumoku.at(i);
        // The table owns its items and deletes the one it replaces, so nothing has to be freed
        // here.
        fxgOutput->setItem(i, 0, new QTableWidgetItem(QString::number(e.表示順)));
        fxgOutput->setItem(i, 1, new QTableWidgetItem(e.項目名称));
    }
    if (!keepRows) {
        lstOutput->clear();
        // Worked out against the working list, not the stored one, so an item just removed shows
        // up on the right before any save.
        lstOutput->addItems(m_selection.unchosen(GtypOutputKoumoku));
    }
    const bool others = lstOutput->count() > 0;
    const bool chosen = !GtypOutputKoumoku.isEmpty();
    cmdAddOutputKoumoku->setEnabled(others);
    cmdSelectAll->setEnabled(others);
    cmdCancelAll->setEnabled(others);
    cmdTextOutput->setEnabled(chosen);
    cmdDelOutputKoumoku->setEnabled(chosen);
    fxgOutput_SelChange();
}

// Gives the selected rows as first and last, with first never below last in the table. With
// nothing selected the current row stands for both, and {-1, -1} means there is no current row
// either; callers have to test first before using it.
std::pair<int, int> KyuyoRenkei::selectedBlock() const
{
    int first = -1, last = -1;
    // Qt may report one selection as several ranges, so they are merged: rows 2-3 and 4-5 give {2,
    // 5}.
    for (const QTableWidgetSelectionRange &r : fxgOutput->selectedRanges()) {
        first = first < 0 ? r.topRow() : std::min(first, r.topRow());
        last = std::max(last, r.bottomRow());
    }
    if (first < 0)
        first = last = fxgOutput->currentRow();
    return {first, last};
}

void KyuyoRenkei::selectBlock(int first, int last)
{
    // first is where the user started: a block dragged upwards starts on its bottom row.
    fxgOutput->clearSelection();
    // For first 5 and last 3 the rows 3 to 5 are selected and row 5 becomes the current one.
    const int top = std::min(first, last), bottom = std::max(first, last);
    // Rows outside the table leave everything unselected, which also covers the -1 of an empty
    // table.
    if (top < 0 || bottom >= fxgOutput->rowCount())
        return;
    // NoUpdate moves the current cell without selecting it; the range is then selected on the next
    // line.
    fxgOutput->setCurrentCell(first, 1, QItemSelectionModel::NoUpdate);
    fxgOutput->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, 1), true);
}

void KyuyoRenkei::fxgOutput_SelChange()
{
    const int count = int(GtypOutputKoumoku.size());
    const auto [first, last] = selectedBlock();
    // The test for first comes before the rule is asked, so KyuyoSelection never sees the -1 of an
    // absent selection.
    const bool up = first >= 0 && KyuyoSelection::canMoveUp(count, first, last);
    const bool down = first >= 0 && KyuyoSelection::canMoveDown(count, first, last);
    cmdKoumokuMove[0]->setEnabled(up);
    cmdKoumokuMove[1]->setEnabled(up);
    cmdKoumokuMove[2]->setEnabled(down);
    cmdKoumokuMove[3]->setEnabled(down);
}

void KyuyoRenkei::cmdAddOutputKoumoku_Click()
{
    bool added = false;
    for (int i = 0; i < lstOutput->count(); ++i)
        if (lstOutput->item(i)->isSelected()) {
            // The list shows names only, so the full item is looked up by its text. Items are
            // appended in the order of the right-hand list, not in the order they were clicked.
            GtypOutputKoumoku.push_back(m_selection.item(lstOutput->item(i)->text()));
            added = true;
        }
    // Without a selected item the record must not be marked as changed.
    if (!added)
        return;
    MsubSetOutputKoumoku(false);
    // After several items are added only the last one is selected, at the end of the list.
    const int last = int(GtypOutputKoumoku.size()) - 1;
    selectBlock(last, last);
    setChanged();
}

void KyuyoRenkei::cmdDelOutputKoumoku_Click()
{
    const auto [first, last] = selectedBlock();
    if (first < 0 || last >= GtypOutputKoumoku.size())
        return;
    // Both ends are included: first 2 and last 4 remove three items, starting at index 2.
    GtypOutputKoumoku.remove(first, last - first + 1);
    MsubSetOutputKoumoku(false);
    setChanged();
}

void KyuyoRenkei::cmdKoumokuMove_Click(int index)
{
    // fxgOutput_SelChange() has already put the move rules into the buttons' enabled state, so
    // testing that state keeps a forbidden move from reaching KyuyoSelection::move().
    if (index < 0 || index > 3 || !cmdKoumokuMove[index]->isEnabled())
        return;
    const auto [first, last] = selectedBlock();
    const int to = KyuyoSelection::move(GtypOutputKoumoku, first, last, index);
    MsubSetOutputKoumoku(true);
    // The block keeps its length at the new place: rows 4 to 6 moved to row 0 are selected as 0 to
    // 0 + 6 - 4 = 2.
    selectBlock(to, to + last - first);
    setChanged();
}

void KyuyoRenkei::cmdSelectAll_Click()
{
    lstOutput->selectAll();
    // Puts the keyboard position on the first item; NoUpdate is needed so that the selection just
    // made stays as it is.
    if (lstOutput->count() > 0)
        lstOutput->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void KyuyoRenkei::cmdCancelAll_Click()
{
    lstOutput->clearSelection();
    // Likewise back to the first item, without selecting it again.
    if (lstOutput->count() > 0)
        lstOutput->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void KyuyoRenkei::cmdTextOutput_Click()
{
    // The button is disabled while the working list is empty, so no export opens without items.
    if (!cmdTextOutput->isEnabled())
        return;
    // The dialog lives on the stack and is gone when this handler returns.
    TextShutsuryoku dialog(this);
    // Filled by position, so the order must follow the fields of listTarget.
    dialog.listTarget = {nengetsudo, jigyoshoCd, bumonCd, bukaCd, simeDate};
    openModal(&dialog);
}

namespace Maintenance {
void registerKyuyoScreens()
{
    // Each opening creates a new screen, so unsaved edits of an earlier one do not carry over.
    Screens::add(kName, [] { return new KyuyoRenkei; });
}
} // namespace Maintenance
