#include "organisation/gui/shozokulist.h"
#include "core/deletion.h"
#include "core/gui/commandbar.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "organisation/gui/sakujokakunin.h"
#include "organisation/unitdelete.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace Organisation {

namespace {
const QString kNew = QStringLiteral("＜新規＞");
const QString kActive = QStringLiteral("QTableWidget { selection-background-color: rgb(255, 255, 0); selection-color: black; }");
const QString kPassive =
    QStringLiteral("QTableWidget { selection-background-color: rgb(255, 255, 192); selection-color: black; }");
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

    auto *fraHyoji = new QGroupBox(QStringLiteral("表示順"), this);
    fraHyoji->setObjectName(QStringLiteral("fraHyoji"));
    auto *h = new QHBoxLayout(fraHyoji);
    static const char *const captions[] = {"コード順", "名称ｶﾅ順"};
    for (int i = 0; i < 2; ++i) {
        optHyoji[i] = new QRadioButton(QString::fromUtf8(captions[i]), fraHyoji);
        optHyoji[i]->setObjectName(GfncstrArrayName(QStringLiteral("optHyoji"), i));
        h->addWidget(optHyoji[i]);
        connect(optHyoji[i], &QRadioButton::clicked, this, [this, i] { optHyoji_Click(i); });
    }
    optHyoji[0]->setChecked(true);
    cmbSortUpDown = new QComboBox(fraHyoji);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    h->addWidget(cmbSortUpDown);
    top->addWidget(fraHyoji);
    v->addLayout(top);

    auto *grids = new QHBoxLayout;
    static const char *const names[] = {"Jigyosho", "Bumon", "Buka"};
    static const char *const titles[] = {"事業所", "部門", "部課"};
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
        QTableWidget *g = buildGrid(QStringLiteral("fxg") + QString::fromUtf8(names[i]),
                                    {u + QStringLiteral("ｺｰﾄﾞ"), u + QStringLiteral("名称"), u + QStringLiteral("名称ｶﾅ"),
                                     QStringLiteral("設置開始日")});
        box->addWidget(g);
        grids->addLayout(box);
        m_levels[i].grid = g;
        m_levels[i].count = count;
    }
    fxgJigyosho = m_levels[0].grid;
    fxgBumon = m_levels[1].grid;
    fxgBuka = m_levels[2].grid;
    lblJigyoshoNum = m_levels[0].count;
    lblBumonNum = m_levels[1].count;
    lblBukaNum = m_levels[2].count;
    v->addLayout(grids, 1);

    auto *bar = new CommandBar(this);
    cmdNew = bar->add(QStringLiteral("cmdNew"), QStringLiteral("新規"), {}, [this] { cmdNew_Click(); });
    cmdModify = bar->add(QStringLiteral("cmdModify"), QStringLiteral("修正"), {}, [this] { cmdModify_Click(); });
    cmdDelete = bar->add(QStringLiteral("cmdDelete"), QStringLiteral("削除"), {}, [this] { cmdDelete_Click(); });
    bar->addStretch();
    cmdPrint = bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                        [this] { GsubShowHardCopy(this); });
    cmdExcel = bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel出力"), {Qt::Key_F11}, [this] {
        ExcelShutsuryoku dialog(this);
        dialog.MsubPrepareFor(*this);
        MsubOpenModal(&dialog);
    });
    cmdClose = bar->addClose();
    v->addWidget(bar);
    MsubAddMenuClose();

    MenuUpdate = new QMenu(this);
    MenuUpdate->setObjectName(QStringLiteral("MenuUpdate"));
    static const char *const items[] = {"新規", "修正", "削除"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = MenuUpdate->addAction(QString::fromUtf8(items[i]));
        a->setObjectName(QString::fromUtf8(items[i]));
        connect(a, &QAction::triggered, this, [this, i] {
            if (i == 0)
                cmdNew_Click();
            else if (i == 1)
                cmdModify_Click();
            else
                cmdDelete_Click();
        });
    }
    paintActive();
    resize(1440, 600);
}

QTableWidget *ShozokuList::buildGrid(const QString &name, const QStringList &headers)
{
    auto *g = new QTableWidget(0, 4, this);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->verticalHeader()->setVisible(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnWidth(0, 80);
    g->setColumnWidth(1, 212);
    g->setColumnWidth(2, 160);
    g->setColumnHidden(3, true);
    // The window opens wide enough to show every column; on a narrower desktop the grids
    // scroll sideways rather than push the window past the screen.
    g->setMinimumWidth(280);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->viewport()->setCursor(Icons::doubleClickPointer());
    g->installEventFilter(this);
    connect(g, &QTableWidget::currentCellChanged, this, [this, g](int row) {
        if (!m_filling && row >= 0)
            selChange(levelOf(g), true);
    });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, g] { openEditor(levelOf(g)); });
    connect(g, &QTableWidget::customContextMenuRequested, this, [this, g](const QPoint &at) {
        const Level level = levelOf(g);
        setActiveGrid(level);
        const bool unit = !isNewRow(level);
        for (QAction *a : MenuUpdate->actions())
            a->setVisible(a->objectName() == QStringLiteral("新規") || unit);
        MenuUpdate->popup(g->viewport()->mapToGlobal(at));
    });
    return g;
}

Level ShozokuList::levelOf(const QObject *grid) const
{
    for (int i = 0; i < 3; ++i)
        if (m_levels[i].grid == grid)
            return Level(i);
    return Level::Jigyosho;
}

int &ShozokuList::selIdx(Level level)
{
    return level == Level::Jigyosho ? MlngJigyoshoSelIdx : level == Level::Bumon ? MlngBumonSelIdx : MlngBukaSelIdx;
}

void ShozokuList::MsubFirstShow()
{
    if (MstrNenGetudo.isEmpty())
        MstrNenGetudo = GstrNengetsudo; // the employee editor hands over no month
    WaitPointer wait;
    MlngJigyoshoSelIdx = MlngBumonSelIdx = MlngBukaSelIdx = 0;
    MintHyojiIdx = 0;
    MsubLoadShozoku(MstrNenGetudo);
    cmbSortUpDown->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    cmbSortUpDown->setCurrentIndex(0);
    optHyoji_Click(MintHyojiIdx);
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, [this] { optHyoji_Click(MintHyojiIdx); });
}

void ShozokuList::MsubLoadShozoku(const QString &nengetsudo)
{
    MstrNenGetudo = nengetsudo;
    MstrSimeDate = referenceDate(nengetsudo, GintKaishaShimebi);
    MlngJigyoshoSelIdx = MlngBumonSelIdx = MlngBukaSelIdx = 0;
    for (int i = 0; i < 3; ++i) {
        const Level level = Level(i);
        read(level);
        setSel(level);
        sort(level, MintHyojiIdx);
        fill(level, {});
    }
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

void ShozokuList::setSel(Level level)
{
    Grid &g = m_levels[int(level)];
    g.sel = currentRows(g.all, MstrSimeDate);
}

bool ShozokuList::ascending() const { return cmbSortUpDown->currentIndex() == 0; }

void ShozokuList::sort(Level level, int key)
{
    selIdx(level) = sortRows(m_levels[int(level)].sel, level, key, ascending(), selIdx(level));
}

void ShozokuList::fill(Level level, const QVariant &code)
{
    Grid &g = m_levels[int(level)];
    const int n = int(g.sel.size());
    g.count->setText(QString::number(n));
    int &sel = selIdx(level);
    if (code.isValid())
        sel = n;
    m_filling = true;
    g.grid->clearContents();
    g.grid->setRowCount(n + 1);
    const auto cell = [&](int r, int c, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g.grid->setItem(r, c, item);
    };
    for (int i = 0; i < n; ++i) {
        const UnitRow &u = g.sel.at(i);
        cell(i, 0, u.code(level));
        cell(i, 1, u.name);
        cell(i, 2, u.kana);
        cell(i, 3, u.start);
        if (code.isValid() && u.code(level) == code.toString())
            sel = i;
    }
    cell(n, 0, kNew);
    for (int c = 1; c < 4; ++c)
        cell(n, c, QString());
    sel = qBound(0, sel, n);
    g.grid->setCurrentCell(sel, 0);
    g.grid->selectRow(sel);
    m_filling = false;
}

void ShozokuList::selectRow(Level level, int index)
{
    QTableWidget *g = grid(level);
    m_filling = true;
    const int row = qBound(0, index, g->rowCount() - 1);
    g->setCurrentCell(row, 0);
    g->selectRow(row);
    m_filling = false;
}

QString ShozokuList::selectedCode(Level level) const
{
    const Grid &g = m_levels[int(level)];
    const int row = g.grid->currentRow();
    return row >= 0 && row < g.sel.size() ? g.sel.at(row).code(level) : kNew;
}

bool ShozokuList::isNewRow(Level level) const
{
    const Grid &g = m_levels[int(level)];
    const int row = g.grid->currentRow();
    return row < 0 || row >= g.sel.size();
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
    const int row = grid(level)->currentRow();
    if (level == Level::Jigyosho) {
        MlngBumonSelIdx = MlngBukaSelIdx = 0;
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
    selectRow(level, row);
    selIdx(level) = grid(level)->currentRow();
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

void ShozokuList::setActiveGrid(Level level)
{
    m_active = int(level);
    paintActive();
}

void ShozokuList::paintActive()
{
    for (int i = 0; i < 3; ++i)
        m_levels[i].grid->setStyleSheet(i == m_active ? kActive : kPassive);
}

bool ShozokuList::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != m_levels[i].grid)
            continue;
        const Level level = Level(i);
        if (event->type() == QEvent::FocusIn) {
            setActiveGrid(level);
            // Entering the office grid only changes the colours.
            if (level != Level::Jigyosho)
                selChange(level, false);
        } else if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            switch (k->key()) {
            case Qt::Key_Delete:
                if (!isNewRow(level))
                    cmdDelete_Click();
                return true;
            case Qt::Key_Insert:
                cmdNew_Click();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                openEditor(level);
                return true;
            default: break;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

void ShozokuList::cmdNew_Click()
{
    if (m_active < 0)
        return;
    const Level level = Level(m_active);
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
        const int row = grid(l)->currentRow();
        return row >= 0 && row < rows(l).size() ? rows(l).at(row) : UnitRow();
    };
    if (level != Level::Jigyosho)
        editor->setParents(parent(Level::Jigyosho), level == Level::Buka ? parent(Level::Bumon) : UnitRow());
    if (unit)
        editor->setRows(rows(level), grid(level)->currentRow(), RecordEditor::Mode::Modify);
    else
        editor->setRows(rows(level), -1, RecordEditor::Mode::New);
    MsubOpenChild(editor);
}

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
void ShozokuList::MsubRefresh(Screen *closed)
{
    auto *editor = qobject_cast<UnitEditor *>(closed);
    if (!editor || editor->level() == Level::HonshaSiten)
        return;
    const Level level = editor->level();
    const QList<UnitRow> &r = rows(level);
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
    const UnitRow unit = rows(level).at(grid(level)->currentRow());
    Deletion d;
    d.right = mayDelete(level, unit);
    d.screen = editorScreen(level);
    d.key = lockKey(level, unit);
    d.confirm = [&] { return !GfncstrAskDeleteDate(unit.start, deleteQuestion(level, unit), this).isEmpty(); };
    d.remove = [&] {
        WaitPointer wait;
        return deleteUnit(*GobjCADO, level, unit);
    };
    if (!deleteGuarded(d))
        return;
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
    if (report != ExcelDispatch::Report::ShozokuList)
        return false;
    MsubOutputExcelShozokuList(LblnOutputHouhou);
    return true;
}

// The workbook of the three lists is written by the spreadsheet class once it offers this
// report; until then the output has nothing to write to.
void ShozokuList::MsubOutputExcelShozokuList(bool) {}

} // namespace Organisation
