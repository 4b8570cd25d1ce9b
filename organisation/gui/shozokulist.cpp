/*
 * Shows offices, departments and sections in three grids, each listing the units under the row
 * selected to its left, and opens, deletes and exports them. Data takes one path per level: read()
 * loads the units, setSel() picks the rows for MstrSimeDate, sort() orders them and fill() shows
 * them, from the top level down because a read needs the selection above. selChange() repeats
 * this, without the sort, for the lower grids. m_filling mutes the selection signal while code
 * moves a row, and m_active tells which grid the command buttons act on.
 */
#include "organisation/gui/shozokulist.h"
#include "core/deletion.h"
#include "core/gui/commandbar.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "organisation/gui/sakujokakunin.h"
#include "organisation/unitdelete.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Organisation {

namespace {
// Returned by selectedCode() for a row that holds no unit, and so also passed as the parent code
// when the level below is read.
const QString kNew = QStringLiteral("＜新規＞");
// The selection of the active grid and of the others, as 0x00BBGGRR.
constexpr quint32 kActive = 0x00FFFF;
constexpr quint32 kPassive = 0xC0FFFF;
} // namespace

ShozokuList::ShozokuList(QWidget *parent) : Screen(QStringLiteral("所属コード一覧"), Kind::Window, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("所属コード一覧"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("background:#1f4e9c; color:white; font-size:14pt; padding:4px 12px;"));
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();

    QGroupBox *fraHyoji = Layout::radioBox<QHBoxLayout>(this, QStringLiteral("表示順"), QStringLiteral("fraHyoji"),
                                                        QStringLiteral("optHyoji"),
                                                        {QStringLiteral("コード順"), QStringLiteral("名称ｶﾅ順")}, optHyoji);
    // The clicked signal does not come from setChecked(), so optHyoji_Click() can check a button
    // without calling itself.
    for (int i = 0; i < 2; ++i)
        connect(optHyoji[i], &QRadioButton::clicked, this, [this, i] { optHyoji_Click(i); });
    cmbSortUpDown = new QComboBox(fraHyoji);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    fraHyoji->layout()->addWidget(cmbSortUpDown);
    top->addWidget(fraHyoji);
    v->addLayout(top);

    auto *grids = new QHBoxLayout;
    static const char *const names[] = {"Jigyosho", "Bumon", "Buka"};
    static const char *const titles[] = {"事業所", "部門", "部課"};
    // The index i is at once the Level value, the place in m_levels and the place in both name
    // tables, so office, department and section must keep this order in all of them.
    for (int i = 0; i < 3; ++i) {
        const QString u = QString::fromUtf8(titles[i]);
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        auto *t = new QLabel(u, this);
        t->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(names[i]) + QStringLiteral("Title"));
        head->addWidget(t);
        head->addStretch();
        head->addWidget(new QLabel(QStringLiteral("登録件数"), this));
        auto *count = new QLabel(QStringLiteral("0"), this);
        count->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(names[i]) + QStringLiteral("Num"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setMinimumWidth(40);
        head->addWidget(count);
        box->addLayout(head);
        ListGrid *g = buildGrid(Level(i), QStringLiteral("fxg") + QString::fromUtf8(names[i]),
                                {u + QStringLiteral("ｺｰﾄﾞ"), u + QStringLiteral("名称"), u + QStringLiteral("名称ｶﾅ"),
                                 QStringLiteral("設置開始日")});
        g->setCountLabel(count);
        box->addWidget(g);
        grids->addLayout(box);
        m_levels[i].grid = g;
        (i == 0 ? lblJigyoshoNum : i == 1 ? lblBumonNum : lblBukaNum) = count;
    }
    fxgJigyosho = m_levels[0].grid;
    fxgBumon = m_levels[1].grid;
    fxgBuka = m_levels[2].grid;
    MenuUpdate = fxgJigyosho->menuUpdate();
    fxgBumon->shareMenu(fxgJigyosho);
    fxgBuka->shareMenu(fxgJigyosho);
    v->addLayout(grids, 1);

    auto *bar = new CommandBar(this);
    cmdNew = bar->add(QStringLiteral("cmdNew"), QStringLiteral("新規"), {}, [this] { cmdNew_Click(); });
    cmdModify = bar->add(QStringLiteral("cmdModify"), QStringLiteral("修正"), {}, [this] { cmdModify_Click(); });
    cmdDelete = bar->add(QStringLiteral("cmdDelete"), QStringLiteral("削除"), {}, [this] { cmdDelete_Click(); });
    bar->addStretch();
    cmdPrint = bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                        [this] { showHardCopy(this); });
    cmdExcel = bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel出力"), {Qt::Key_F11}, [this] {
        ExcelShutsuryoku::openFor(*this);
    });
    cmdClose = bar->addClose();
    v->addWidget(bar);
    addMenuClose();

    paintActive();
    resize(1000, 600);
}

ListGrid *ShozokuList::buildGrid(Level level, const QString &name, const QStringList &headers)
{
    auto *g = new ListGrid(name, this);
    g->setHeaders(headers);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->horizontalHeader()->setStretchLastSection(false);
    g->setColumnWidth(0, 80);
    g->setColumnWidth(1, 212);
    g->setColumnWidth(2, 160);
    g->setColumnHidden(3, true);
    // The window opens wide enough to show every column; on a narrower desktop the grids
    // scroll sideways rather than push the window past the screen.
    g->setMinimumWidth(280);
    g->viewport()->setCursor(Icons::doubleClickPointer());
    g->installEventFilter(this);
    // Runs for the user's moves and for setCurrentIndex() in positionOnHandedUnit(). Moves made by
    // fill() and selectRow() are muted through m_filling, since their callers handle the cascade
    // themselves.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, level](const QModelIndex &now) {
        if (!m_filling && now.isValid())
            selChange(level, true);
    });
    // These go straight to openEditor(), so they also work on the ＜新規＞ row, which
    // cmdModify_Click() turns away.
    connect(g, &ListGrid::rowActivated, this, [this, level] { openEditor(level); });
    connect(g, &ListGrid::openRequested, this, [this, level] { openEditor(level); });
    connect(g, &ListGrid::newRequested, this, &ShozokuList::cmdNew_Click);
    connect(g, &ListGrid::deleteRequested, this, &ShozokuList::cmdDelete_Click);
    // The shared menu acts on the active grid, the one it is shown for.
    connect(g, &ListGrid::menuAboutToShow, this, [this, level] { setActiveGrid(level); });
    return g;
}

// Returns a reference, so that callers can store a new position through it. The index counts in
// the level's sel list, and the value sel.size() means the ＜新規＞ row.
int &ShozokuList::selIdx(Level level)
{
    return level == Level::Jigyosho ? MlngJigyoshoSelIdx : level == Level::Bumon ? MlngBumonSelIdx : MlngBukaSelIdx;
}

void ShozokuList::beforeFirstShow()
{
    if (MstrNenGetudo.isEmpty())
        MstrNenGetudo = GstrNengetsudo; // the employee editor hands over no month
    WaitPointer wait;
    MlngJigyoshoSelIdx = MlngBumonSelIdx = MlngBukaSelIdx = 0;
    MintHyojiIdx = 0;
    MsubLoadShozoku(MstrNenGetudo);
    // The combo is still empty during the load above, where ascending() is therefore false; the
    // rows get their ascending order from optHyoji_Click() below. The combo's signal is connected
    // only after that, so filling it does not start another sort.
    cmbSortUpDown->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    cmbSortUpDown->setCurrentIndex(0);
    optHyoji_Click(MintHyojiIdx);
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, [this] { optHyoji_Click(MintHyojiIdx); });
    positionOnHandedUnit();
}

void ShozokuList::positionOnHandedUnit()
{
    // The timesheet hands over its office, department and section: each level's row of the
    // unit becomes current, which fills the level below; the section's row is selected whole.
    const QString codes[] = {MstrJigyoshoCd, MstrBumonCd, MstrBukaCd};
    // Works from the top down, because setCurrentIndex() starts the cascade that loads the next
    // grid, in which the next code is looked up. A blank or unknown code leaves its level as it
    // is, and the next code is then searched under the current parent.
    for (int i = 0; i < 3; ++i) {
        ListGrid *g = grid(Level(i));
        const int row = codes[i].trimmed().isEmpty() ? -1 : g->rowOf(codes[i]);
        if (row < 0)
            continue;
        if (i < 2)
            g->setCurrentIndex(g->model()->index(row, 0));
        else
            g->selectRow(row);
    }
    if (!MstrBukaCd.trimmed().isEmpty())
        fxgBuka->setFocus();
}

void ShozokuList::MsubLoadShozoku(const QString &nengetsudo)
{
    MstrNenGetudo = nengetsudo;
    MstrSimeDate = referenceDate(nengetsudo, GintKaishaShimebi);
    MlngJigyoshoSelIdx = MlngBumonSelIdx = MlngBukaSelIdx = 0;
    // Each level must be filled before the next is read, because read() takes the parent codes
    // from the current rows of the grids above.
    for (int i = 0; i < 3; ++i) {
        const Level level = Level(i);
        read(level);
        setSel(level);
        sort(level, MintHyojiIdx);
        fill(level, {});
    }
    // Until a grid takes the focus the commands act on the first one, the offices.
    if (m_active < 0)
        setActiveGrid(Level::Jigyosho);
    setButtons(Level::Jigyosho);
}

void ShozokuList::MsubGetJigyosho() { m_levels[0].all = readJigyosho(); }
void ShozokuList::MsubGetBumon(const QString &jigyoshoCd) { m_levels[1].all = readBumon(jigyoshoCd, MstrSimeDate); }
void ShozokuList::MsubGetBuka(const QString &jigyoshoCd, const QString &bumonCd)
{
    m_levels[2].all = readBuka(jigyoshoCd, bumonCd, MstrSimeDate);
}

// The level's units under the parents selected in the grids above.
void ShozokuList::read(Level level)
{
    if (level == Level::Jigyosho)
        MsubGetJigyosho();
    else if (level == Level::Bumon)
        MsubGetBumon(selectedCode(Level::Jigyosho));
    else
        MsubGetBuka(selectedCode(Level::Jigyosho), selectedCode(Level::Bumon));
}

// Replaces the rows that grid positions refer to. Until fill() has run the grid still shows the
// old ones, so selectedCode() and isNewRow() do not hold for this level in between.
void ShozokuList::setSel(Level level)
{
    Grid &g = m_levels[int(level)];
    g.sel = currentRows(g.all, MstrSimeDate);
}

bool ShozokuList::ascending() const { return cmbSortUpDown->currentIndex() == 0; }

void ShozokuList::sort(Level level, int key)
{
    // sortRows() gets the selected index and returns the one to use after sorting, which fill()
    // then selects.
    selIdx(level) = sortRows(m_levels[int(level)].sel, level, key, ascending(), selIdx(level));
}

// Shows sel in the grid and selects a row. With a code, that unit's row is taken, or the ＜新規＞ row
// if no unit has it; without one, the stored index is kept. For three units, a code found at index
// 1 gives row 1 and an unknown code gives row 3.
void ShozokuList::fill(Level level, const QVariant &code)
{
    Grid &g = m_levels[int(level)];
    const int n = int(g.sel.size());
    int &sel = selIdx(level);
    if (code.isValid())
        sel = n;
    QList<ListGrid::Row> shown;
    shown.reserve(n);
    for (int i = 0; i < n; ++i) {
        const UnitRow &u = g.sel.at(i);
        shown.append({u.code(level), {u.code(level), u.name, u.kana, u.start}});
        if (code.isValid() && u.code(level) == code.toString())
            sel = i;
    }
    // showRows() and selectRow() can move the current row, which would otherwise start selChange()
    // halfway through. The flag is cleared at the end, not restored, so fill() must not be called
    // inside another muted stretch.
    m_filling = true;
    g.grid->showRows(std::move(shown));
    // The upper limit is n itself, the ＜新規＞ row. An index of 7 left from a longer list becomes 4
    // when four units remain, and an empty list gives row 0.
    sel = qBound(0, sel, n);
    g.grid->selectRow(sel);
    m_filling = false;
}

// Moves the row silently; a caller that wants the lower grids and the buttons to follow calls
// selChange() afterwards.
void ShozokuList::selectRow(Level level, int index)
{
    m_filling = true;
    grid(level)->selectRow(index);
    m_filling = false;
}

int ShozokuList::currentRow(Level level) const { return grid(level)->currentIndex().row(); }

QString ShozokuList::selectedCode(Level level) const
{
    const Grid &g = m_levels[int(level)];
    const int row = currentRow(level);
    return row >= 0 && row < g.sel.size() ? g.sel.at(row).code(level) : kNew;
}

bool ShozokuList::isNewRow(Level level) const
{
    const int row = currentRow(level);
    // No current row (-1) counts as ＜新規＞ too, as it does in selectedCode().
    return row < 0 || row >= m_levels[int(level)].sel.size();
}

void ShozokuList::setButtons(Level level)
{
    const bool unit = !isNewRow(level);
    cmdModify->setEnabled(unit);
    cmdDelete->setEnabled(unit);
}

// The cascade of a selection: the grids below are read again for the selected unit (in code
// order), and the buttons follow the selected row.
void ShozokuList::selChange(Level level, bool)
{
    const int row = currentRow(level);
    if (level == Level::Jigyosho) {
        MlngBumonSelIdx = MlngBukaSelIdx = 0;
        // Departments come first: the sections are read for the department that fill() has just
        // selected, which is the first one because the index was set to 0.
        for (Level lower : {Level::Bumon, Level::Buka}) {
            read(lower);
            setSel(lower);
            fill(lower, {});
        }
        setButtons(level);
    } else if (level == Level::Bumon) {
        MlngBukaSelIdx = 0;
        read(Level::Buka);
        setSel(Level::Buka);
        fill(Level::Buka, {});
        if (m_active == int(level))
            setButtons(level);
    } else if (m_active == int(level)) {
        setButtons(level);
    }
    // Selects the row without a signal, then records it, so that a later sort() or fill() starts
    // from here.
    selectRow(level, row);
    selIdx(level) = currentRow(level);
}

void ShozokuList::fxgJigyosho_SelChange() { selChange(Level::Jigyosho, false); }
void ShozokuList::fxgBumon_SelChange() { selChange(Level::Bumon, false); }
void ShozokuList::fxgBuka_SelChange() { selChange(Level::Buka, false); }

void ShozokuList::optHyoji_Click(int index)
{
    MintHyojiIdx = index;
    if (!optHyoji[index]->isChecked())
        optHyoji[index]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        sort(Level(i), index);
        fill(Level(i), {});
    }
}

// Decides what 新規, 修正 and 削除 act on. It does not enable or disable the buttons; that is left to
// setButtons().
void ShozokuList::setActiveGrid(Level level)
{
    m_active = int(level);
    paintActive();
}

void ShozokuList::paintActive()
{
    for (int i = 0; i < 3; ++i)
        m_levels[i].grid->setSelectionColour(i == m_active ? kActive : kPassive);
}

bool ShozokuList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 3; ++i) {
            if (watched != m_levels[i].grid)
                continue;
            const Level level = Level(i);
            // Must come before selChange(), which updates the buttons for a department or section
            // only when its grid is the active one.
            setActiveGrid(level);
            // Entering the office grid only changes the colours.
            if (level != Level::Jigyosho)
                selChange(level, false);
        }
    return Screen::eventFilter(watched, event);
}

void ShozokuList::cmdNew_Click()
{
    if (m_active < 0)
        return;
    const Level level = Level(m_active);
    // This is the index after the last unit: with five units in rows 0 to 4, row 5 is ＜新規＞. Since
    // selectRow() is silent, selChange() must follow to reload the grids below and turn off 修正 and
    // 削除.
    selectRow(level, int(rows(level).size()));
    selChange(level, false);
    openEditor(level);
}

void ShozokuList::cmdModify_Click()
{
    if (m_active >= 0 && !isNewRow(Level(m_active)))
        openEditor(Level(m_active));
}

void ShozokuList::openEditor(Level level)
{
    WaitPointer wait;
    const bool unit = !isNewRow(level);
    // A new department needs an existing office and a new section an existing department to belong
    // to. An existing unit already has its parent, so these checks apply to the ＜新規＞ row only.
    if (!unit && level == Level::Bumon && isNewRow(Level::Jigyosho)) {
        MsgBox::warn(QStringLiteral("事業所に新規コードが選択されています。"), QStringLiteral("事業所不正"));
        return;
    }
    if (!unit && level == Level::Buka && isNewRow(Level::Bumon)) {
        MsgBox::warn(QStringLiteral("部門に新規コードが選択されています。"), QStringLiteral("部門不正"));
        return;
    }
    auto *editor = qobject_cast<UnitEditor *>(Screens::create(editorScreen(level)));
    if (!editor)
        return;
    editor->MstrNenGetudo = MstrNenGetudo;
    editor->MstrSimeDate = MstrSimeDate;
    editor->MblnClose = MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("社員情報");
    const auto parent = [this](Level l) {
        const int row = currentRow(l);
        return row >= 0 && row < rows(l).size() ? rows(l).at(row) : UnitRow();
    };
    if (level != Level::Jigyosho)
        editor->setParents(parent(Level::Jigyosho), level == Level::Buka ? parent(Level::Bumon) : UnitRow());
    if (unit)
        editor->setRows(rows(level), currentRow(level), RecordEditor::Mode::Modify);
    else
        editor->setRows(rows(level), -1, RecordEditor::Mode::New);
    // Called with a saved code, this refreshes the grid and hands the new rows back to the editor.
    // It holds a bare this, so the list must live as long as the editor can call it.
    editor->followOpener([this, level](const QString &code) { return refreshAfterSave(level, code); });
    openChild(editor);
}

// Reloads one level and selects the given code. The grids below are not touched, which is why
// childClosed() calls selChange() afterwards. Level::HonshaSiten has no grid here and leaves
// before m_levels is indexed.
QList<UnitRow> ShozokuList::refreshAfterSave(Level level, const QString &savedCode)
{
    if (level == Level::HonshaSiten)
        return {};
    read(level);
    setSel(level);
    sort(level, MintHyojiIdx);
    fill(level, savedCode);
    return rows(level);
}

// The editor has closed: its grid shows the unit it showed last (the ＜新規＞ row for a new one
// never stored), and the grids below follow.
void ShozokuList::childClosed(Screen *closed)
{
    auto *editor = qobject_cast<UnitEditor *>(closed);
    if (!editor || editor->level() == Level::HonshaSiten)
        return;
    const Level level = editor->level();
    refreshAfterSave(level, editor->loaded().code(level)); // what is stored now, others' saves too
    const QList<UnitRow> &r = rows(level);
    // The default is the ＜新規＞ row. Outside new mode the editor's position is used, cut to the
    // list, so position 6 with four units gives row 4. A new unit that was stored is looked up by
    // its key in the fresh rows.
    int row = int(r.size());
    if (editor->mode() != RecordEditor::Mode::New)
        row = qBound(0, editor->index(), int(r.size()));
    else if (editor->isStored())
        for (int i = 0; i < r.size(); ++i)
            if (r.at(i).key(level) == editor->currentKey())
                row = i;
    selectRow(level, row);
    selChange(level, false);
}

void ShozokuList::cmdDelete_Click()
{
    if (m_active < 0 || isNewRow(Level(m_active)))
        return;
    const Level level = Level(m_active);
    const UnitRow unit = rows(level).at(currentRow(level));
    Deletion d;
    d.right = mayDelete(level, unit);
    d.screen = editorScreen(level);
    d.key = lockKey(level, unit);
    // A unit below it held by another refuses too; a failed look-up has been reported.
    d.refusedBefore = [&] {
        QString child;
        if (!childHolder(*GobjCADO, level, unit, child))
            return true;
        if (!child.isEmpty()) {
            MsgBox::warn(QStringLiteral("「") + child + QStringLiteral("」が使用中のため削除できません。"),
                         deletionRefusedTitle());
            return true;
        }
        return false;
    };
    // The confirm callback fills this and remove reads it, so confirm has to run first. The
    // callbacks hold local variables by reference and must not be kept after this method returns.
    QString date;
    d.confirm = [&] {
        date = askDeleteDate(unit.start, deleteQuestion(level, unit), this, unit.end,
                                    QStringLiteral("削除日に設置開始日を入力すると削除します。"
                                                   "設置開始日より後の日付を入力すると、その日で設置を終了します。"));
        return !date.isEmpty();
    };
    // The start date deletes the unit; a later date ends it on that day.
    d.remove = [&] {
        WaitPointer wait;
        // With a start of 2024/04/01, choosing that date deletes the unit, while 2024/09/30 ends
        // it. Earlier dates were already refused by the dialog.
        if (date == unit.start)
            return deleteUnit(*GobjCADO, level, unit);
        if (const Failure f = endUnit(*GobjCADO, level, unit, date, MstrSimeDate); f.failed()) {
            if (!f.dbError)
                MsgBox::warn(f.message, f.title);
            return false;
        }
        return true;
    };
    if (!deleteGuarded(d))
        return;
    // Kept because the indexes are reset below. Selecting the same position again lands on the
    // unit that moved up: when row 2 of five disappears, the former row 3 is current, and when the
    // last one disappears, ＜新規＞ is.
    const int w = selIdx(level);
    for (int i = int(level); i < 3; ++i)
        selIdx(Level(i)) = 0;
    read(level);
    setSel(level);
    sort(level, MintHyojiIdx);
    fill(level, {});
    selectRow(level, w);
    selChange(level, false);
}

bool ShozokuList::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::ShozokuList, [&] {
        // Each list as shown (code, name, short name), its selected grid row (the heading is row 0)
        // and its selection colour.
        VariantTable lists[3];
        qint32 idx[3], colour[3];
        for (int i = 0; i < 3; ++i) {
            const Level level = Level(i);
            const QList<ListGrid::Row> &rows = grid(level)->rows();
            // The three columns are the visible ones, code, name and kana; the hidden start date
            // is left out.
            lists[i] = VariantTable(int(rows.size()), 3);
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < 3; ++c)
                    lists[i](r, c) = rows[r].cells.value(c);
            // The first unit gives 1, and no current row (-1) gives 0, the heading.
            idx[i] = grid(level)->currentRow() + 1;
            colour[i] = qint32(i == m_active ? kActive : kPassive);
        }
        // Splits after the fourth character, so 202404 becomes 2024年04月度.
        const QString month =
            MstrNenGetudo.left(4) + QStringLiteral("年") + MstrNenGetudo.mid(4) + QStringLiteral("月度");
        CExcel excel;
        excel.MsubSetupExcelObject(CellMap::kShozokuListFile, LblnOutputHouhou, month);
        excel.MsubMakeShozokuList(LblnOutputHouhou, month + QStringLiteral("　所属コード一覧"),
                                  optHyoji[1]->isChecked() ? optHyoji[1]->text() : optHyoji[0]->text(),
                                  cmbSortUpDown->currentText(), lists[0], idx[0], colour[0], lists[1], idx[1],
                                  colour[1], lists[2], idx[2], colour[2]);
    });
}

} // namespace Organisation
