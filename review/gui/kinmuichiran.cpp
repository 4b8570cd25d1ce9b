/*
 * Shows the timesheet month of each employee in a unit, with totals, sorting, single and bulk
 * approval, and ways into the timesheet, the work-sheet list and the payroll export. The data
 * lives in m_list; the grid holds only row positions and asks m_list for texts and colours as
 * cells are drawn. A new month or unit is first written into m_list, then rebuild reloads it and
 * refreshes grid, totals and bulk range. Sorting and approval change m_list in place and call
 * MsubSetKinmuList alone, which keeps the bulk range as chosen.
 */
#include "review/gui/kinmuichiran.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/listgrid.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// Besides being the title, this is the name the screen is registered under and the key for its
// stored sort columns.
const QString kName = QStringLiteral("勤務表一覧");
const QString kTimesheet = QStringLiteral("勤務表");
const QString kKyuyo = QStringLiteral("給与ソフト連携");
const QColor kBack(192, 255, 255);
const QColor kApproved(0, 255, 255);
constexpr int kRows = 10;
constexpr int kFirstData = 3; // the last change and the twelve numeric columns are the data cells

const QStringList &headings()
{
    static const QStringList h{QStringLiteral("   No."),      QStringLiteral("                      社員番号・氏名"), QStringLiteral("承認\n状況"),
                               QStringLiteral("最終更新日時"), QStringLiteral("未入力\n日数"),   QStringLiteral("未承認 \n日数"),
                               QStringLiteral("勤務時間\n合計"), QStringLiteral("通常勤務\n合計"), QStringLiteral("残業時間\n合計"),
                               QStringLiteral("普通残業\n合計"), QStringLiteral("深休残業\n合計"), QStringLiteral("有休\n日数"),
                               QStringLiteral("前有\n日数"),   QStringLiteral("後有\n日数"),     QStringLiteral("欠勤\n日数"),
                               QStringLiteral("休出\n日数")};
    return h;
}

// The totals under the numeric columns, in column order.
constexpr KinmuList::Total kColumnTotals[] = {
    KinmuList::Minyuu,      KinmuList::Mishonin,          KinmuList::KinmuTime, KinmuList::TujyoKinmu,
    KinmuList::ZangyoKinmu, KinmuList::FutuZangyoKinmu,   KinmuList::SinKyuZangyoKinmu, KinmuList::Yuukyu,
    KinmuList::YuukyuGozen, KinmuList::YuukyuGogo,        KinmuList::Kekkin,    KinmuList::Kyushutu};

// This relies on the order of the enumerators: the time totals must come up to SinKyuZangyoKinmu
// and the day counts after it, or a count would be shown as hours.
bool isTime(KinmuList::Total t) { return t <= KinmuList::SinKyuZangyoKinmu; }

// A cell of the grid row at position, made only when it is shown: at 10,000 employees the
// texts of every row would cost more than the list's query itself.
QString cellText(int position, const KinmuListEntry &e, int column)
{
    // The first three columns are known for every listed employee, so they are answered before the
    // test for a stored month.
    switch (column) {
    case 0: return Input::countText(position + 1);
    case 1: return e.shainBng() + QStringLiteral("：") + e.氏名;
    case 2: return e.approved() ? QStringLiteral(" 済") : QStringLiteral(" 未");
    default: break;
    }
    // An employee without a stored month gets blank data cells, which tells him apart from one
    // whose stored figures are zero.
    if (!e.stored())
        return {};
    const GtypKinmuMonth &g = e.month;
    const auto h = [](int m) { return GfncstrMinToHour(m, false); };
    switch (column) {
    case 3: return e.最終更新日時;
    case 4: return QString::number(g.未入力日数);
    case 5: return QString::number(g.未承認日数);
    case 6: return h(g.勤務時間合計);
    case 7: return h(g.通常勤務合計);
    case 8: return h(g.残業時間合計);
    case 9: return h(g.普通残業合計);
    case 10: return h(g.深休残業合計);
    case 11: return QString::number(g.有休日数);
    case 12: return QString::number(g.午前半有休日数);
    case 13: return QString::number(g.午後半有休日数);
    case 14: return QString::number(g.欠勤日数);
    case 15: return QString::number(g.休出日数);
    default: return {};
    }
}

QComboBox *namedCombo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    return c;
}

} // namespace

// The build order matters: buildTotals reads the column widths and frame of the grid, so buildGrid
// has to run before it. The unit filter is connected last, when the widgets its handler refreshes
// exist.
KinmuIchiran::KinmuIchiran() : MonthSheet(kName)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 8);
    v->addWidget(buildTop());
    v->addWidget(buildGrid(), 1);
    v->addWidget(buildTotals());

    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    cmdKyuyo = bar->insert(printCommand(), QStringLiteral("cmdKyuyo"), QStringLiteral("給与ｿﾌﾄ連携"), {Qt::Key_F7},
                           [this] { cmdKyuyo_Click(); });
    cmdReload = bar->insert(printCommand(), QStringLiteral("cmdReload"), QStringLiteral("再読み込み"), {Qt::Key_F8},
                            [this] { rebuild(); });
    // The handover is filled when the button is pressed, not here, so it carries the month and
    // unit that are shown at that moment.
    cmdSagyoList = bar->insert(printCommand(), QStringLiteral("cmdSagyoList"), QStringLiteral("作業表一覧"), {Qt::Key_F9}, [this] {
        // The work-sheet list of this month and unit; it shows this list again when it closes.
        Screens::open<MonthHandOver>(QStringLiteral("作業表一覧"), this, [this](MonthHandOver &h) {
            h.MstrNenGetudo = m_list.MstrNenGetudo;
            h.MstrJigyoshoCd = m_list.MstrJigyoshoCd;
            h.MstrBumonCd = m_list.MstrBumonCd;
            h.MstrBukaCd = m_list.MstrBukaCd;
        });
    });
    // Excel waits for a listed employee, the work-sheet list for the list's first load. The
    // payroll items are a screen of a higher folder, found by name.
    for (QPushButton *b : {cmdSagyoList, excelCommand()})
        b->setEnabled(false);
    cmdKyuyo->setEnabled(Screens::available(kKyuyo));
    v->addWidget(bar);
    addMenuClose();

    QPalette p = palette();
    p.setColor(QPalette::Window, kBack);
    p.setColor(QPalette::Base, kBack);
    setPalette(p);

    connect(attachOrganisation(), &OrganisationFilter::chosen, this, [this](int level, bool) { unitChosen(level); });
}

KinmuIchiran::~KinmuIchiran() = default;

QWidget *KinmuIchiran::buildTop()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(buildTitleRow(w, kName));

    auto *units = new QHBoxLayout;
    std::array<QComboBox *, 4> combos{};
    units->addLayout(buildUnitRow(w, combos, {.name = false, .width = 120, .perLine = 3, .stretch = false}));
    cmbJigyosho = combos[0];
    cmbBumon = combos[1];
    cmbBuka = combos[2];
    units->addSpacing(12);
    units->addLayout(buildMonthRow(w));
    units->addSpacing(12);
    auto *ttl = new QLabel(QStringLiteral(" 在籍社員数"), w);
    ttl->setObjectName(QStringLiteral("lblTtlShainNum"));
    lblShainNum = new QLabel(w);
    lblShainNum->setObjectName(QStringLiteral("lblShainNum"));
    lblShainNum->setMinimumWidth(48);
    units->addWidget(ttl);
    units->addWidget(lblShainNum);
    units->addStretch(1);
    v->addLayout(units);

    auto *frames = new QHBoxLayout;
    auto *sort = new QGroupBox(QStringLiteral("表示順"), w);
    sort->setObjectName(QStringLiteral("fraSort"));
    auto *sh = new QHBoxLayout(sort);
    cmbSort = namedCombo(sort, "cmbSort", KinmuList::sortItems());
    cmbSortUpDown = namedCombo(sort, "cmbSortUpDown", KinmuList::directionItems());
    sh->addWidget(cmbSort);
    sh->addWidget(cmbSortUpDown);
    // The items were added before this connection, so filling the boxes does not start a sort on a
    // list that is not loaded yet.
    for (QComboBox *c : {cmbSort, cmbSortUpDown})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { sortChosen(); });
    frames->addWidget(sort);

    auto *bulk = new QGroupBox(QStringLiteral("一括承認"), w);
    bulk->setObjectName(QStringLiteral("fraIkkatu"));
    auto *bh = new QHBoxLayout(bulk);
    bh->addWidget(new QLabel(QStringLiteral("設定内容"), bulk));
    cmbIkkatuSet = namedCombo(bulk, "cmbIkkatuSet", {QStringLiteral(" 未"), QStringLiteral(" 済")});
    bh->addWidget(cmbIkkatuSet);
    bh->addWidget(new QLabel(QStringLiteral("設定社員番号"), bulk));
    cmbIkkatuFrom = namedCombo(bulk, "cmbIkkatuFrom");
    cmbIkkatuTo = namedCombo(bulk, "cmbIkkatuTo");
    // One list of the names serves both ends of the range, filled in one step, not item by item.
    auto *names = new QStringListModel(this);
    // The boxes share the model but each keeps its own current index, so the two ends of the range
    // are chosen independently.
    for (QComboBox *c : {cmbIkkatuFrom, cmbIkkatuTo}) {
        c->setModel(names);
        c->setMinimumWidth(170);
    }
    bh->addWidget(cmbIkkatuFrom);
    bh->addWidget(new QLabel(QStringLiteral("～"), bulk));
    bh->addWidget(cmbIkkatuTo);
    cmdIkkatuSet = new QPushButton(QStringLiteral("設定"), bulk);
    cmdIkkatuSet->setObjectName(QStringLiteral("cmdIkkatuSet"));
    connect(cmdIkkatuSet, &QPushButton::clicked, this, &KinmuIchiran::cmdIkkatuSet_Click);
    bh->addWidget(cmdIkkatuSet);
    frames->addWidget(bulk);
    frames->addStretch(1);
    v->addLayout(frames);
    return w;
}

QWidget *KinmuIchiran::buildGrid()
{
    fxgKinmuList = new ListGrid(QStringLiteral("fxgKinmuList"), this, false);
    fxgKinmuList->setHeaders(headings());
    // Sixteen columns, right-aligned for the numbers by default; the name is set left, the
    // approval state and last change centred. The count must match headings().
    QList<Qt::Alignment> align(16, Qt::AlignRight);
    align[1] = Qt::AlignLeft;
    align[2] = align[3] = Qt::AlignHCenter;
    fxgKinmuList->listModel()->setAlignments(align);
    fxgKinmuList->setCommandsEnabled(false);
    // The last column keeps its set width, so that the label in the totals row stays as wide as
    // the column above it.
    fxgKinmuList->horizontalHeader()->setStretchLastSection(false);
    fxgKinmuList->verticalHeader()->setDefaultSectionSize(fxgKinmuList->fontMetrics().height() + 8);
    fxgKinmuList->setColumnWidth(0, 56);
    fxgKinmuList->setColumnWidth(1, 190);
    fxgKinmuList->setColumnWidth(2, 52);
    fxgKinmuList->setColumnWidth(3, 120);
    for (int c = 4; c < 16; ++c)
        fxgKinmuList->setColumnWidth(c, 72);
    // The headings hold up to two lines of text. With a font height of 16 the header is 42 high
    // and a row 24, so the minimum height is 42 + 10 * 24 = 282, plus the horizontal scroll bar
    // and 4.
    const int header = fxgKinmuList->fontMetrics().height() * 2 + 10;
    fxgKinmuList->horizontalHeader()->setFixedHeight(header);
    fxgKinmuList->setMinimumHeight(header + kRows * fxgKinmuList->verticalHeader()->defaultSectionSize()
                                   + fxgKinmuList->horizontalScrollBar()->sizeHint().height() + 4);
    // Both callbacks read m_list as it is when a cell is drawn. The size tests cover the time
    // between a reload and the next showRows, when the grid may still hold more rows than the
    // list. A grid row and its list entry have the same position, because MsubSetKinmuList numbers
    // the rows in list order.
    fxgKinmuList->listModel()->setBackground([this](int row, int column) {
        const auto &l = m_list.MtypKinmuList;
        return column >= kFirstData && row < l.size() && l.at(row).approved() ? QVariant(kApproved) : QVariant();
    });
    fxgKinmuList->listModel()->setCellText([this](int source, int column) {
        const auto &l = m_list.MtypKinmuList;
        return source < l.size() ? cellText(source, l.at(source), column) : QString();
    });
    connect(fxgKinmuList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { cellClicked(i.row(), i.column()); });

    m_shonin = new QMenu(this);
    m_shonin->setObjectName(QStringLiteral("cmbShonin"));
    return fxgKinmuList;
}

QWidget *KinmuIchiran::buildTotals()
{
    // The row lies under the columns it totals and moves sideways with them; on a narrow screen
    // it is clipped with them.
    auto *w = new QWidget(this);
    // The ignored width lets the window become narrower than the full totals row. No layout is set
    // on w, because a layout would undo the sideways moves made below.
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QWidget(w);
    auto *h = new QHBoxLayout(row);
    // The left margin equals the grid's frame, so that the first label starts where the first
    // column does.
    h->setContentsMargins(fxgKinmuList->frameWidth(), 0, 0, 0);
    h->setSpacing(0);
    auto *goukei = new QLabel(QStringLiteral("合　計"), row);
    goukei->setObjectName(QStringLiteral("lblGoukei"));
    int lead = 0;
    // The caption spans the columns before the first total: 56 + 190 + 52 + 120 = 418 with the
    // widths set in buildGrid.
    for (int c = 0; c < kFirstData + 1; ++c)
        lead += fxgKinmuList->columnWidth(c);
    goukei->setFixedWidth(lead);
    goukei->setAlignment(Qt::AlignCenter);
    h->addWidget(goukei);
    static const char *const names[] = {"lblSumMinyuu",         "lblSumMishonin",          "lblSumKinmuTime",
                                        "lblSumTujyoKinmu",     "lblSumZangyoKinmu",       "lblSumFutuZangyoKinmu",
                                        "lblSumSinKyuZangyoKinmu", "lblSumYuukyu",         "lblSumYuukyuGozen",
                                        "lblSumYuukyuGogo",     "lblSumKekkin",            "lblSumKyushutu"};
    // i is the column position, not the enum value: label i stands under column 4 + i, and
    // MsubSetKinmuList finds its total through kColumnTotals[i]. The names above follow the same
    // order.
    for (int i = 0; i < KinmuList::TotalCount; ++i) {
        auto *l = new QLabel(row);
        l->setObjectName(QString::fromUtf8(names[i]));
        l->setFixedWidth(fxgKinmuList->columnWidth(kFirstData + 1 + i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Box);
        h->addWidget(l);
        m_sums[size_t(i)] = l;
    }
    // As w has no layout, the row must be sized by hand before its height can be taken over.
    row->adjustSize();
    w->setFixedHeight(row->height());
    // Scrolling by pixel makes the scroll bar's value a pixel offset, which the move needs; by
    // item it would be a column number. At value 150 the row sits at x = -150, level with the
    // shifted columns.
    fxgKinmuList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(fxgKinmuList->horizontalScrollBar(), &QScrollBar::valueChanged, row, [row](int x) { row->move(-x, 0); });
    return w;
}

bool KinmuIchiran::fromTimesheet() const { return MfrmCallGamen && MfrmCallGamen->screenName() == kTimesheet; }

// Prepares unit, sort order and month before the screen appears. Called from the timesheet, the
// list starts on that sheet's month and unit; otherwise it takes the session's month and no chosen
// unit, marked by a full-width space. The month comes last, since setting it loads the list and
// needs the unit and sort order in place.
void KinmuIchiran::beforeFirstShow()
{
    WaitPointer wait;
    cmdSagyoList->setEnabled(Screens::available(QStringLiteral("作業表一覧")));
    const bool sheet = fromTimesheet();
    const QString notChosen = QStringLiteral("　");
    m_list.MstrJigyoshoCd = sheet ? GstrTargetJigyoshoCd : notChosen;
    m_list.MstrBumonCd = sheet ? GstrTargetBumonCd : notChosen;
    m_list.MstrBukaCd = sheet ? GstrTargetBukaCd : notChosen;
    if (GobjCADO)
        if (const auto c = SortKeys::load(*GobjCADO, GstrKaishaCd, GstrShainBng, SortKeys::columnsOf(kName)))
            m_storedSort = *c;
    // A stored key outside the combo box is brought to its nearest end, and a direction other than
    // 1 becomes 0. The corrected values stay in m_storedSort, so unload compares the user's choice
    // with these.
    m_storedSort.key = std::clamp(m_storedSort.key, 0, int(KinmuList::sortItems().size()) - 1);
    m_storedSort.direction = m_storedSort.direction == 1 ? 1 : 0;
    {
        // Blocked so that preselecting does not run sortChosen; the choice is copied to m_list by
        // hand below for the same reason.
        const QSignalBlocker a(cmbSort), b(cmbSortUpDown);
        cmbSort->setCurrentIndex(m_storedSort.key);
        cmbSortUpDown->setCurrentIndex(m_storedSort.direction);
    }
    m_list.sortKey = m_storedSort.key;
    m_list.sortDirection = m_storedSort.direction;
    // Locked first, so that a month where his own unit has no row keeps it from the start.
    lockOrganisation();
    MsubSetNenGetudo(sheet ? GstrTargetNengetsudo : GstrNengetsudo);
}

void KinmuIchiran::monthChosen(const QString &nengetsudo) { MsubSetNenGetudo(nengetsudo); }

// Moves the list to another month. The period changes first, then the unit codes are read back
// from the filter, and only then is the list loaded, so it is read once with a month and unit that
// fit together.
void KinmuIchiran::MsubSetNenGetudo(const QString &nengetsudo)
{
    WaitPointer wait;
    changePeriod(MonthRow::Range::month(nengetsudo));
    // A unit missing on the new closing date has fallen back to the level above it.
    takeCodes();
    rebuild();
}

// Only the end of the range is used, since the list shows a single month and MsubSetNenGetudo
// passes a range made from one.
void KinmuIchiran::takePeriod(const MonthRow::Range &range)
{
    m_list.setMonth(range.to);
    m_list.takeOwnUnit();
}

// Gives out the addresses of m_list's own code strings, not copies, so whoever uses them works on
// the codes the list itself loads by.
MonthSheet::PeriodUnits KinmuIchiran::periodUnits()
{
    return {m_list.MstrSimeDate, &m_list.MstrJigyoshoCd, &m_list.MstrBumonCd, &m_list.MstrBukaCd, nullptr, {}};
}

// The level does not matter, because takeCodes reads all three codes again. Signals that arrive
// while the period changes or the filter loads are ignored: the codes may be half set then, and
// MsubSetNenGetudo reloads at its end.
void KinmuIchiran::unitChosen(int level)
{
    Q_UNUSED(level);
    if (changingPeriod() || organisation()->isLoading())
        return;
    WaitPointer wait;
    takeCodes();
    rebuild();
}

void KinmuIchiran::takeCodes()
{
    m_list.MstrJigyoshoCd = organisation()->jigyoshoCd();
    m_list.MstrBumonCd = organisation()->bumonCd();
    m_list.MstrBukaCd = organisation()->bukaCd();
}

// Loads the month and unit held in m_list and refreshes everything shown. It also resets the bulk
// range to the whole list and scrolls to the top, so actions that should keep the user's place
// call MsubSetKinmuList instead.
void KinmuIchiran::rebuild()
{
    WaitPointer wait;
    m_list.reload();
    MsubSetKinmuList();
    MsubSetIkkatuCombo();
    fxgKinmuList->scrollToTop();
}

void KinmuIchiran::MsubSetKinmuList()
{
    const bool may = m_list.mayApprove();
    showReadOnly(!may);
    lblShainNum->setText(Input::countText(m_list.MtypKinmuList.size()));
    // The hint is given on the first two headings only when the list was not opened from the
    // timesheet, because lblShain_Click refuses to open one in that case.
    const QString tip = fromTimesheet() ? QString() : QStringLiteral("左クリック → 勤務表画面表示");
    fxgKinmuList->listModel()->setHeaderToolTips({tip, tip});
    QList<ListGrid::Row> rows;
    rows.reserve(m_list.MtypKinmuList.size());
    // A row carries the employee number as its key, no texts, and its position i, which the cell
    // text callback gets back as source. After any reordering of MtypKinmuList the rows must
    // therefore be shown again.
    for (int i = 0; i < m_list.MtypKinmuList.size(); ++i)
        rows.append({m_list.MtypKinmuList.at(i).shainBng(), {}, i});
    fxgKinmuList->showRows(std::move(rows));
    const bool any = !m_list.MtypKinmuList.isEmpty();
    excelCommand()->setEnabled(any);
    // An empty list leaves the totals blank, not zero. Minutes are narrowed to int for the hour
    // text: 10,000 employees with 200 hours each make 120,000,000 minutes, which fits.
    for (int i = 0; i < KinmuList::TotalCount; ++i) {
        const KinmuList::Total t = kColumnTotals[i];
        const qint64 v = m_list.MlngTotal[size_t(t)];
        m_sums[size_t(i)]->setText(!any ? QString() : isTime(t) ? GfncstrMinToHour(int(v), false) : Input::countText(v));
    }
}

void KinmuIchiran::MsubSetIkkatuCombo()
{
    {
        const QSignalBlocker from(cmbIkkatuFrom), to(cmbIkkatuTo);
        // Filling the model through one box fills both, as they share it. The cast holds only
        // because buildTop set a QStringListModel.
        static_cast<QStringListModel *>(cmbIkkatuFrom->model())->setStringList(m_list.MstrShainList);
    }
    const bool any = !m_list.MstrShainList.isEmpty();
    if (any) {
        // The range starts as the first to the last employee and the value as " 済", so pressing
        // the button right away approves the whole list.
        cmbIkkatuFrom->setCurrentIndex(0);
        cmbIkkatuTo->setCurrentIndex(cmbIkkatuTo->count() - 1);
    }
    cmbIkkatuSet->setCurrentIndex(1);
    cmdIkkatuSet->setEnabled(any && m_list.mayApprove());
    for (QPushButton *b : {cmdReload, printCommand()}) {
        b->setEnabled(any);
        // The label of the function key is greyed together with its button; a button may have
        // none.
        if (QLabel *k = commandBar()->keyLabel(b))
            k->setEnabled(any);
    }
}

// The choice goes into m_list before the size test, so it is kept even when there are fewer than
// two rows to sort. The bulk range is left alone.
void KinmuIchiran::sortChosen()
{
    WaitPointer wait;
    m_list.sortKey = cmbSort->currentIndex();
    m_list.sortDirection = cmbSortUpDown->currentIndex();
    if (m_list.MtypKinmuList.size() < 2)
        return;
    m_list.MsubSortJikanNissuu();
    MsubSetKinmuList();
    fxgKinmuList->scrollToTop();
}

// Columns 0 and 1 open the timesheet and column 2 offers the approval states to a user who may
// approve; a click on the data columns does nothing. lblShain_Click tests the row itself.
void KinmuIchiran::cellClicked(int row, int column)
{
    if (column <= 1) {
        lblShain_Click(row);
        return;
    }
    if (column != 2 || row < 0 || row >= m_list.MtypKinmuList.size() || !m_list.mayApprove())
        return;
    // The one menu is reused, and its actions hold the row they were made for, so it is emptied
    // and filled again on each click. Action 0 sets " 未" and action 1 " 済".
    m_shonin->clear();
    for (int i = 0; i < 2; ++i)
        m_shonin->addAction(i == 0 ? QStringLiteral(" 未") : QStringLiteral(" 済"), this,
                            [this, row, i] { cmbShonin_Click(row, i); });
    const QRect cell = fxgKinmuList->visualRect(fxgKinmuList->model()->index(row, column));
    // visualRect is in viewport coordinates, so the corner is mapped to the screen to open the
    // menu directly under the cell.
    m_shonin->popup(fxgKinmuList->viewport()->mapToGlobal(cell.bottomLeft()));
}

// Sets the approval of one row through m_list. When another user holds the record the holder is
// named in a warning, after the wait pointer has been reset for the message. The grid and totals
// are refreshed whatever the outcome, and the scroll position is put back so the row stays in
// view.
void KinmuIchiran::cmbShonin_Click(int row, int index)
{
    WaitPointer wait;
    const KinmuList::Result r = m_list.cmbShonin_Click(row, index);
    if (r.outcome == KinmuList::Outcome::Held) {
        MsgBox::resetPointer();
        MsgBox::show(KinmuList::heldText(r.holder), QStringLiteral("更新不可"), MsgBox::Warning);
    }
    const int top = fxgKinmuList->verticalScrollBar()->value();
    MsubSetKinmuList();
    fxgKinmuList->verticalScrollBar()->setValue(top);
}

void KinmuIchiran::cmdIkkatuSet_Click()
{
    // The test also covers calls that do not come through the button, which is disabled for an
    // empty list or a user who may not approve.
    if (!cmdIkkatuSet->isEnabled())
        return;
    WaitPointer wait;
    // The steps run inside this call without returning to the event loop, so the window is
    // repainted directly at each one. The callback is cleared afterwards so that it applies to
    // this run only.
    m_list.onBulkStep = [this] { repaint(); };
    m_list.cmdIkkatuSet_Click(GfncstrGetCode(cmbIkkatuFrom->currentText()), GfncstrGetCode(cmbIkkatuTo->currentText()),
                              cmbIkkatuSet->currentIndex());
    m_list.onBulkStep = {};
    MsubSetKinmuList();
}

// Opens the timesheet of the clicked employee. Nothing happens when this list was itself opened
// from the timesheet or one is already loaded, as the target month and employee are passed in
// globals that both would share. The closing day comes from the employee's own row.
void KinmuIchiran::lblShain_Click(int row)
{
    if (fromTimesheet() || GfncblnFormLoaded(kTimesheet) || row < 0 || row >= m_list.MtypKinmuList.size())
        return;
    const KinmuListEntry &e = m_list.MtypKinmuList.at(row);
    GstrTargetNengetsudo = m_list.MstrNenGetudo;
    GintTargetShimebi = e.month.締日;
    GstrTargetShainBng = e.shainBng();
    // The globals above are set before the sheet is created, so it finds its target from the
    // start. If none can be created, the list stays as it is.
    if (Screen *sheet = Screens::create(kTimesheet))
        openChild(sheet);
}

void KinmuIchiran::cmdKyuyo_Click()
{
    // Modal over the list, which stays as it is meanwhile: the export writes its month and unit.
    Screen *s = Screens::create<KyuyoTargetHandOver>(kKyuyo, [this](KyuyoTargetHandOver &h) {
        // Filled by position, so the values must stay in the order of the structure's fields:
        // month, office, department, section, closing date.
        h = {m_list.MstrNenGetudo, m_list.MstrJigyoshoCd, m_list.MstrBumonCd, m_list.MstrBukaCd, m_list.MstrSimeDate};
    });
    if (s)
        openModal(s);
}

// Other screens that close leave the list alone. After the timesheet a full reload is needed,
// because times, approval and totals may have changed there.
void KinmuIchiran::childClosed(Screen *closed)
{
    // The timesheet opened from a row has closed: the list shows the month as it left it.
    if (closed && closed->screenName() == kTimesheet)
        rebuild();
}

// Stores the sort choice for the login user only if it differs from the one the screen opened
// with, so closing an unchanged list writes nothing. Without a database object the choice is
// dropped.
void KinmuIchiran::unload()
{
    WaitPointer wait;
    const SortKeys::Choice now{cmbSort->currentIndex(), cmbSortUpDown->currentIndex()};
    if (GobjCADO && (now.key != m_storedSort.key || now.direction != m_storedSort.direction))
        SortKeys::store(*GobjCADO, GstrKaishaCd, GstrShainBng, SortKeys::columnsOf(kName), now);
}

namespace Review {
// Registers a factory, so other screens can open the list by name without including its class.
void registerKinmuIchiran()
{
    Screens::add(kName, [] { return new KinmuIchiran; });
}
} // namespace Review
