/*
 * Lists the work records of one month and unit, narrowed by ticked jobs and ordered by two sort
 * keys. Data passes through three stages: reload reads m_records, filterChanged picks the ticked
 * ones into m_shown and sorts them, and draw copies the window at the scroll position into a fixed
 * set of labels. Each stage ends by running the next, so a change needs to enter only at the first
 * stage it affects. The month, closing date and unit codes held here are what the query uses and
 * what the opened screens receive. The sort choice is read before the first show and written back
 * on unload if it has changed.
 */
#include "worksheets/gui/sagyohyolist_screen.h"
#include "core/gui/checklist.h"
#include "core/gui/clicklabel.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/icons.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/tankalist_screen.h"
#include "worksheets/gui/valuecell.h"
#include "worksheets/worknotice.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

const QString kName = QStringLiteral("作業表一覧");

// The two entries match cmbSort[0] and cmbSort[1] in order; loading and storing both go through
// this list, so the slots cannot get crossed.
QList<SortKeys::Columns> sortColumns() { return {SortKeys::columnsOf(kName, 1), SortKeys::columnsOf(kName, 2)}; }
const QString kSheet = QStringLiteral("作業表");
const QString kJobs = QStringLiteral("作業一覧");


// Replaces the widget's whole style sheet, so both colours are set each time. Leaving out fore
// puts the text back to black, which draw relies on to undo the red of a leave line.
void paint(QWidget *w, const char *back, const char *fore = "rgb(0, 0, 0)")
{
    w->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(QLatin1String(back), QLatin1String(fore)));
}

} // namespace

SagyohyoListScreen::SagyohyoListScreen() : MonthSheet(kName)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 8);
    v->addWidget(buildTop());
    v->addWidget(buildLines(), 1);

    CommandBar *bar = buildCommandBar(this, [this] {
        ExcelShutsuryoku::openFor(*this);
    });
    cmdReload = bar->insert(printCommand(), QStringLiteral("cmdReload"), QStringLiteral("再読み込み"), {Qt::Key_F7},
                            [this] { cmbBuka_Click(); });
    cmdTankaList = bar->insert(printCommand(), QStringLiteral("cmdTankaList"), QStringLiteral("単価一覧"), {Qt::Key_F8},
                               [this] { openTankaList(); });
    cmdSagyoList = bar->insert(printCommand(), QStringLiteral("cmdSagyoList"), QStringLiteral("作業一覧"), {Qt::Key_F9},
                               [this] { openSagyoList(); });
    // Only a drawing with lines enables the workbook, so its blocks always hold lines.
    excelCommand()->setEnabled(false);
    v->addWidget(bar);
    addMenuClose();

    // The signal's arguments are not needed, since unitChosen reads all three codes afresh.
    connect(attachOrganisation(), &OrganisationFilter::chosen, this, [this](int, bool) { unitChosen(); });
    // Work stored elsewhere reloads the list, except once this screen is unloading. With this as
    // context object, Qt drops the connection when the screen is destroyed.
    connect(&WorkNotice::instance(), &WorkNotice::workStored, this, [this] {
        if (!isUnloading())
            cmbBuka_Click();
    });
}

SagyohyoListScreen::~SagyohyoListScreen() = default;

QWidget *SagyohyoListScreen::buildTop()
{
    auto *w = new QWidget(this);
    auto *v = Layout::marginless<QVBoxLayout>(w);
    v->addLayout(buildTitleRow(w, kName));

    auto *row = new QHBoxLayout;
    row->addLayout(buildMonthRow(w));
    row->addSpacing(12);
    // Only receives the combos; later code reaches them through organisation().
    std::array<QComboBox *, 4> units{};
    row->addLayout(buildUnitRow(w, units, {.name = false, .width = 130, .perLine = 3, .stretch = false}));
    row->addStretch(1);
    v->addLayout(row);

    auto *second = new QHBoxLayout;
    m_sortFrame = SortFrame::build(w, SagyohyoList::sortItems(), {0, 0, false, {}, true});
    // These are second pointers to the frame's own combos, so choice() reads the same widgets that
    // m_sortFrame.show fills.
    for (int k = 0; k < 2; ++k) {
        cmbSort[k] = m_sortFrame.key[size_t(k)];
        cmbSortUpDown[k] = m_sortFrame.direction[size_t(k)];
    }
    m_sortFrame.onChanged(this, [this] { sortChosen(); });
    second->addWidget(m_sortFrame.frame);
    auto *filter = new QVBoxLayout;
    filter->addWidget(Layout::caption(w, QStringLiteral(" 表示作業"), QStringLiteral("lblHyojiSagyo")));
    lstSagyo = Layout::named(new CheckList(w), QStringLiteral("lstSagyo"));
    lstSagyo->setMaximumHeight(90);
    filter->addWidget(lstSagyo);
    second->addLayout(filter, 1);
    auto *buttons = new QVBoxLayout;
    cmdSelectAll = Layout::button(w, QStringLiteral("全て選択"), QStringLiteral("cmdSelectAll"));
    cmdCancelAll = Layout::button(w, QStringLiteral("全て解除"), QStringLiteral("cmdCancelAll"));
    for (QPushButton *b : {cmdSelectAll, cmdCancelAll}) {
        // Disabled until reload finds jobs to tick.
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    auto *num = new QHBoxLayout;
    num->addWidget(new QLabel(QStringLiteral(" 表示作業数"), w));
    lblSagyoNum = valueCell<QLabel>(w, QStringLiteral("lblSagyoNum"), 60, Qt::AlignRight);
    num->addWidget(lblSagyoNum);
    buttons->addLayout(num);
    second->addLayout(buttons);
    v->addLayout(second);
    connect(lstSagyo, &CheckList::ticksChanged, this, &SagyohyoListScreen::filterChanged);
    connect(cmdSelectAll, &QPushButton::clicked, this, &SagyohyoListScreen::cmdSelectAll_Click);
    connect(cmdCancelAll, &QPushButton::clicked, this, &SagyohyoListScreen::cmdCancelAll_Click);
    return w;
}

QWidget *SagyohyoListScreen::buildLines()
{
    auto *w = new QWidget(this);
    auto *h = Layout::marginless<QHBoxLayout>(w);
    auto *g = new QGridLayout;
    m_grid = g;
    g->setSpacing(1);
    const char *const heads[][2] = {{"lblTtlNo", "No."},       {"lblTtlShain", "社員番号・氏名"}, {"lblTtlSagyo", "作業番号・作業名称"},
                                    {"lblTtlKoutei", "工程"}, {"lblTtlSagyoTime", "作業時間"},     {"lblTtlSagyoKingaku", "作業金額"}};
    for (int c = 0; c < 6; ++c) {
        auto *l = valueCell<QLabel>(w, QString::fromUtf8(heads[c][0]), 40, Qt::AlignCenter);
        l->setText(QString::fromUtf8(heads[c][1]));
        paint(l, "rgb(255, 192, 255)");
        g->addWidget(l, 0, c);
        // Keeps the employee and job headings, which draw moves together with their columns.
        if (c == 1 || c == 2)
            m_heads[c - 1] = l;
    }
    // The labels are made once and reused for every scroll position. Grid row 0 holds the
    // headings, rows 1 to kLines the lines and row kLines + 1 the totals.
    for (int i = 0; i < kLines; ++i) {
        lblNo[size_t(i)] = valueCell<ClickLabel>(w, arrayName(QStringLiteral("lblNo"), i), 40, Qt::AlignRight);
        lblShain[size_t(i)] = valueCell<ClickLabel>(w, arrayName(QStringLiteral("lblShain"), i), 200, Qt::AlignLeft);
        lblSagyo[size_t(i)] = valueCell<ClickLabel>(w, arrayName(QStringLiteral("lblSagyo"), i), 200, Qt::AlignLeft);
        lblKoutei[size_t(i)] = valueCell<ClickLabel>(w, arrayName(QStringLiteral("lblKoutei"), i), 50, Qt::AlignLeft);
        lblSagyoTime[size_t(i)] = valueCell<QLabel>(w, arrayName(QStringLiteral("lblSagyoTime"), i), 90, Qt::AlignRight);
        lblSagyoKingaku[size_t(i)] = valueCell<QLabel>(w, arrayName(QStringLiteral("lblSagyoKingaku"), i), 90, Qt::AlignRight);
        int c = 0;
        for (ClickLabel *l : {lblNo[size_t(i)], lblShain[size_t(i)], lblSagyo[size_t(i)], lblKoutei[size_t(i)]}) {
            g->addWidget(l, i + 1, c++);
            // i is the line on the screen, not the record; lblLine_Click adds the scroll position
            // when the click comes.
            connect(l, &ClickLabel::clicked, this, [this, i] { lblLine_Click(i); });
        }
        g->addWidget(lblSagyoTime[size_t(i)], i + 1, 4);
        g->addWidget(lblSagyoKingaku[size_t(i)], i + 1, 5);
    }
    auto *goukei = valueCell<QLabel>(w, QStringLiteral("lblGoukei"), 40, Qt::AlignCenter);
    goukei->setText(QStringLiteral("合　計"));
    // Spans the first four columns, so the sums stand under time and amount whichever way draw
    // orders employee and job.
    g->addWidget(goukei, kLines + 1, 0, 1, 4);
    lblSumSagyoTime = valueCell<QLabel>(w, QStringLiteral("lblSumSagyoTime"), 90, Qt::AlignRight);
    lblSumSagyoKingaku = valueCell<QLabel>(w, QStringLiteral("lblSumSagyoKingaku"), 90, Qt::AlignRight);
    g->addWidget(lblSumSagyoTime, kLines + 1, 4);
    g->addWidget(lblSumSagyoKingaku, kLines + 1, 5);
    h->addLayout(g, 1);
    auto *side = new QVBoxLayout;
    vsbScroll = new QScrollBar(Qt::Vertical, w);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    vsbScroll->setVisible(false);
    cmdPrev = Layout::button(w, QStringLiteral("▲"), QStringLiteral("cmdPrev"));
    cmdNext = Layout::button(w, QStringLiteral("▼"), QStringLiteral("cmdNext"));
    for (QPushButton *b : {cmdPrev, cmdNext})
        b->setVisible(false);
    side->addWidget(cmdPrev);
    side->addWidget(vsbScroll, 1);
    side->addWidget(cmdNext);
    h->addLayout(side);
    connect(vsbScroll, &QScrollBar::valueChanged, this, &SagyohyoListScreen::draw);
    // Pages by kLines and stops at the ends. With kLines + 3 records the maximum is 3, so one
    // press from the top shows the last full page.
    connect(cmdPrev, &QPushButton::clicked, this, [this] { vsbScroll->setValue(std::max(0, vsbScroll->value() - kLines)); });
    connect(cmdNext, &QPushButton::clicked, this,
            [this] { vsbScroll->setValue(std::min(vsbScroll->maximum(), vsbScroll->value() + kLines)); });
    return w;
}

void SagyohyoListScreen::beforeFirstShow()
{
    WaitPointer wait;
    // Whatever the opener hands over, the list stays within the user's view scope.
    SagyohyoList::limitToScope(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    // Nothing chosen until the user's row holds a choice; a slot it leaves empty beside one it
    // holds shows the first key ascending. A stored slot never reads as {-1, -1}.
    const QList<SortKeys::Choice> none{{-1, -1}, {-1, -1}};
    // A pair of {-1, -1} marks a slot with no choice. If both slots keep it, the sort combos stay
    // unchosen; if one was loaded, say {2, 1}, the other becomes a default Choice. Without a
    // database nothing is loaded.
    QList<SortKeys::Choice> stored = none;
    if (GobjCADO)
        SortKeys::load(*GobjCADO, GstrKaishaCd, GstrShainBng, sortColumns(), stored);
    if (stored != none)
        for (SortKeys::Choice &c : stored)
            if (c == none.first())
                c = SortKeys::Choice{};
    m_sortFrame.show(stored);
    // Taken from the combos after they were filled, so defaults put in above do not count as a
    // change when unload compares.
    for (int k = 0; k < 2; ++k)
        m_stored[k] = choice(k);
    // Locked first, so that the first month already keeps the user's own units.
    lockOrganisation();
    // Set only around this first load: refill is told to tick new jobs here, and not on later
    // reloads.
    m_tickNew = true;
    monthChosen(MstrNenGetudo.isEmpty() ? GstrNengetsudo : MstrNenGetudo);
    m_tickNew = false;
    // Opened from a job, the list first loads in full, then clears the ticks and sets only those
    // in jobItems. The records are already in memory, so only filter and drawing run again.
    if (fromJob) {
        lstSagyo->setAllTicked(false);
        tickItems(jobItems);
    }
}

SortKeys::Choice SagyohyoListScreen::choice(int k) const { return {cmbSort[k]->currentIndex(), cmbSortUpDown[k]->currentIndex()}; }

void SagyohyoListScreen::monthChosen(const QString &nengetsudo)
{
    WaitPointer wait;
    // Unit combos that change meanwhile cause no reload of their own, because unitChosen returns
    // while changingPeriod() holds. The codes are then read once and the list is loaded once.
    changePeriod(MonthRow::Range::month(nengetsudo));
    takeCodes();
    reload();
}

void SagyohyoListScreen::takePeriod(const MonthRow::Range &range)
{
    MstrNenGetudo = range.to;
    // The closing date is derived from the month, so the two must change together; reload passes
    // both to the query.
    m_simeDate = GfncvarShimeDateFromYM(range.to, GintKaishaShimebi);
}

MonthSheet::PeriodUnits SagyohyoListScreen::periodUnits()
{
    // Hands out the addresses of the code members, so the receiver works on the screen's own
    // values and not on copies.
    return {m_simeDate, &MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, nullptr, {}};
}

void SagyohyoListScreen::unitChosen()
{
    // Ignores the signals sent while the month is changing or the combos are being filled, when
    // the codes may be half set.
    if (changingPeriod() || organisation()->isLoading())
        return;
    WaitPointer wait;
    takeCodes();
    reload();
}

// A level whose combo offers nothing counts as not chosen; a level the view scope fixes keeps
// the user's own unit.
void SagyohyoListScreen::takeCodes()
{
    // Must run before reload, which queries with the members and does not look at the combos.
    MstrJigyoshoCd = organisation()->jigyoshoCd();
    MstrBumonCd = organisation()->bumonCd();
    MstrBukaCd = organisation()->bukaCd();
    SagyohyoList::limitToScope(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
}

void SagyohyoListScreen::cmbBuka_Click()
{
    // Also serves the reload key and the stored-work notice, which can come while the combos are
    // being refilled. The codes already held are used then, and the list is reloaded in either
    // case.
    if (!changingPeriod() && !organisation()->isLoading())
        takeCodes();
    reload();
}

void SagyohyoListScreen::reload()
{
    WaitPointer wait;
    m_records = GobjCADO ? SagyohyoList::load(*GobjCADO, MstrNenGetudo, m_simeDate, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd)
                         : QList<SagyohyoList::Record>{};
    // The old jobs and their ticks have to be read before setItems replaces them; refill builds
    // the new list from these and the new records.
    SagyohyoList::Filter before;
    before.items = lstSagyo->texts();
    before.ticked = lstSagyo->ticks();
    m_filter = SagyohyoList::refill(before, m_records, m_tickNew);
    lstSagyo->setItems(m_filter.items, m_filter.ticked);
    cmdSelectAll->setEnabled(!m_filter.items.isEmpty());
    cmdCancelAll->setEnabled(!m_filter.items.isEmpty());
    filterChanged();
}

void SagyohyoListScreen::filterChanged()
{
    // Reads the ticks back from the list, so a click, the two buttons and a reload all take the
    // same path.
    m_filter.items = lstSagyo->texts();
    m_filter.ticked = lstSagyo->ticks();
    m_shown = SagyohyoList::shown(m_records, m_filter);
    sortLines();
    const int n = int(m_shown.lines.size());
    {
        // The bar's valueChanged runs draw, so its signals are held while range and position
        // change, and the single draw comes at the end. With kLines + 3 lines the maximum is 3;
        // with kLines or fewer it is 0 and bar and buttons are hidden.
        const QSignalBlocker quiet(vsbScroll);
        vsbScroll->setMaximum(std::max(0, n - kLines));
        vsbScroll->setValue(0);
    }
    for (QWidget *w : {static_cast<QWidget *>(vsbScroll), static_cast<QWidget *>(cmdPrev), static_cast<QWidget *>(cmdNext)})
        w->setVisible(n > kLines);
    draw();
}

void SagyohyoListScreen::sortLines()
{
    // Sorts m_shown.lines in place. Drawing and clicking find a record by its position there, so a
    // sort must be followed by a draw.
    SagyohyoList::sort(m_shown.lines, cmbSort[0]->currentIndex(), cmbSortUpDown[0]->currentIndex(), cmbSort[1]->currentIndex(),
                       cmbSortUpDown[1]->currentIndex());
}

void SagyohyoListScreen::sortChosen()
{
    if (m_shown.lines.isEmpty())
        return;
    WaitPointer wait;
    sortLines();
    // Moving the bar already draws, but when it stands at 0 no signal comes, so draw is called as
    // well.
    vsbScroll->setValue(0);
    draw();
}

void SagyohyoListScreen::cmdSelectAll_Click()
{
    if (lstSagyo->count() == 0)
        return;
    lstSagyo->setAllTicked(true);
    filterChanged();
}

void SagyohyoListScreen::cmdCancelAll_Click()
{
    lstSagyo->setAllTicked(false);
    filterChanged();
}

void SagyohyoListScreen::tickItems(const QStringList &items)
{
    const QStringList texts = lstSagyo->texts();
    // Only adds ticks and leaves the others alone; texts that are not in the list are passed over.
    // The lines are filtered again even if nothing matched.
    for (int i = 0; i < texts.size(); ++i)
        if (items.contains(texts.at(i)))
            lstSagyo->setTicked(i, true);
    filterChanged();
}

void SagyohyoListScreen::draw()
{
    const int n = int(m_shown.lines.size());
    lblSagyoNum->setText(Input::countText(n));
    // The employee's column goes right of the job's while a job key comes first.
    const int first = cmbSort[0]->currentIndex();
    // Sort items 2 and 3 count as job keys, 0 and 1 as employee keys. Any other index, such as -1
    // for no choice, leaves the columns as they stand.
    const bool jobFirst = first == 2 || first == 3;
    if (first >= 0 && first <= 3 && jobFirst != m_jobFirst) {
        m_jobFirst = jobFirst;
        for (int row = 0; row <= kLines; ++row) {
            QWidget *shain = row == 0 ? m_heads[0] : lblShain[size_t(row - 1)];
            QWidget *sagyo = row == 0 ? m_heads[1] : lblSagyo[size_t(row - 1)];
            // Both labels leave the grid before either goes back, so they never share a cell while
            // changing places.
            m_grid->removeWidget(shain);
            m_grid->removeWidget(sagyo);
            m_grid->addWidget(shain, row, jobFirst ? 2 : 1);
            m_grid->addWidget(sagyo, row, jobFirst ? 1 : 2);
        }
    }
    // Applied at each draw because reload may just have enabled the two tick buttons again. The
    // loop only disables; when fixed is false the controls keep the state they have.
    const bool fixed = fromJob && GintKojinKoushin != 4;
    for (QWidget *w : {static_cast<QWidget *>(organisation()->combo(OrganisationFilter::Jigyosho)),
                       static_cast<QWidget *>(organisation()->combo(OrganisationFilter::Bumon)),
                       static_cast<QWidget *>(organisation()->combo(OrganisationFilter::Buka)),
                       static_cast<QWidget *>(lstSagyo), static_cast<QWidget *>(cmdSelectAll),
                       static_cast<QWidget *>(cmdCancelAll)})
        if (fixed)
            w->setEnabled(false);
    cmdTankaList->setEnabled(!fixed && Screens::available(QStringLiteral("単価一覧")));
    cmdSagyoList->setEnabled(!GfncblnFormLoaded(kJobs) && Screens::available(kJobs));
    const bool sheetOpen = GfncblnFormLoaded(kSheet);
    const int top = vsbScroll->value();
    for (int i = 0; i < kLines; ++i) {
        const int r = top + i;
        const bool on = r < n;
        // Remembered for lblLine_Click. While a work sheet is open no line can be clicked, and the
        // pointer shows it.
        m_clickable[i] = on && !sheetOpen;
        for (ClickLabel *l : {lblNo[size_t(i)], lblShain[size_t(i)], lblSagyo[size_t(i)], lblKoutei[size_t(i)]}) {
            if (m_clickable[i])
                l->setCursor(Icons::clickPointer());
            else
                l->unsetCursor();
            // Resets background and text colour first, as this label may have shown a red leave
            // line before.
            paint(l, "rgb(255, 255, 192)");
        }
        if (!on) {
            for (QLabel *l : {static_cast<QLabel *>(lblNo[size_t(i)]), static_cast<QLabel *>(lblShain[size_t(i)]),
                              static_cast<QLabel *>(lblSagyo[size_t(i)]), static_cast<QLabel *>(lblKoutei[size_t(i)]),
                              lblSagyoTime[size_t(i)], lblSagyoKingaku[size_t(i)]})
                l->clear();
            paint(lblSagyoTime[size_t(i)], "rgb(192, 255, 255)");
            paint(lblSagyoKingaku[size_t(i)], "rgb(192, 255, 255)");
            continue;
        }
        const SagyohyoList::Record &rec = m_shown.lines.at(r);
        lblNo[size_t(i)]->setText(QString::number(r + 1));
        lblShain[size_t(i)]->setText(rec.shain);
        lblSagyo[size_t(i)]->setText(rec.sagyo);
        if (rec.sagyo == SagyohyoList::kLeave)
            paint(lblSagyo[size_t(i)], "rgb(255, 255, 192)", "rgb(255, 0, 0)");
        lblKoutei[size_t(i)]->setText(rec.koutei);
        lblSagyoTime[size_t(i)]->setText(GfncstrMinToHour(int(rec.minutes), false));
        lblSagyoKingaku[size_t(i)]->setText(Input::countText(rec.amount));
        // Time and amount get the strong cyan when mishonin is 0; otherwise they keep the pale
        // cyan that blank lines also have.
        const char *back = rec.mishonin == 0 ? "rgb(0, 255, 255)" : "rgb(192, 255, 255)";
        paint(lblSagyoTime[size_t(i)], back);
        paint(lblSagyoKingaku[size_t(i)], back);
    }
    cmdPrev->setEnabled(top > 0);
    cmdNext->setEnabled(top < vsbScroll->maximum());
    const bool any = n > 0;
    // The totals belong to the whole filtered list, not to the lines in view, so scrolling does
    // not alter them. With no lines they are blank and not zero.
    lblSumSagyoTime->setText(any ? GfncstrMinToHour(int(m_shown.totalMinutes), false) : QString());
    lblSumSagyoKingaku->setText(any ? Input::countText(m_shown.totalAmount) : QString());
    cmdReload->setEnabled(any);
    excelCommand()->setEnabled(any);
    printCommand()->setEnabled(true);
}

void SagyohyoListScreen::lblLine_Click(int line)
{
    const int r = vsbScroll->value() + line;
    // m_clickable dates from the last draw, so whether a sheet is open and whether the record
    // exists are checked again at the click.
    if (line < 0 || line >= kLines || !m_clickable[line] || GfncblnFormLoaded(kSheet) || r >= m_shown.lines.size())
        return;
    const SagyohyoList::Record &rec = m_shown.lines.at(r);
    // A work sheet opens only within the user's view scope.
    if (!SagyohyoList::mayOpen(rec))
        return;
    auto *sheet = qobject_cast<SagyoHyo *>(Screens::create(kSheet));
    if (!sheet)
        return;
    // The sheet gets its month, closing day and employee before it is opened. The closing day is
    // the record's own, not one taken from m_simeDate. rec points into m_shown.lines, which a
    // reload replaces, so it is not used after openChild.
    sheet->MstrNenGetudo = MstrNenGetudo;
    sheet->MintSimeDay = rec.simeDay;
    sheet->MstrShainBng = rec.shainBng();
    openChild(sheet);
}

void SagyohyoListScreen::openTankaList()
{
    Screens::openModal<MonthHandOver>(QStringLiteral("単価一覧"), this, [this](MonthHandOver &h) {
        // Hands over the closing date along with the month, so the price list works with the same
        // pair as this list.
        h.MstrNenGetudo = MstrNenGetudo;
        h.MstrSimeDate = m_simeDate;
        h.setUnit(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    });
}

void SagyohyoListScreen::openSagyoList()
{
    auto *jobs = qobject_cast<SagyoIchiranScreen *>(Screens::create(kJobs));
    if (!jobs)
        return;
    // Passes the codes as last limited to the user's view scope. draw keeps the button disabled
    // while that screen is loaded.
    jobs->MstrNenGetudo = MstrNenGetudo;
    jobs->MstrJigyoshoCd = MstrJigyoshoCd;
    jobs->MstrBumonCd = MstrBumonCd;
    jobs->MstrBukaCd = MstrBukaCd;
    openChild(jobs);
}

void SagyohyoListScreen::unload()
{
    WaitPointer wait;
    if (!GobjCADO)
        return;
    // Writes only if a key or direction differs from what was shown at opening. One difference is
    // enough to store both slots together: if only the second direction changed, the first slot is
    // written again unchanged, and the break prevents a second write.
    for (int k = 0; k < 2; ++k) {
        const SortKeys::Choice c = choice(k);
        if (c.key != m_stored[k].key || c.direction != m_stored[k].direction) {
            SortKeys::store(*GobjCADO, GstrKaishaCd, GstrShainBng, sortColumns(), {choice(0), choice(1)});
            break;
        }
    }
}

SagyohyoList::Report SagyohyoListScreen::excelReport() const
{
    QList<QStringList> hyoji;
    // Each sort slot becomes three texts: key, blank and direction. value() gives an empty text
    // where a slot has fewer entries, so short slots do no harm.
    for (const QStringList &slot : m_sortFrame.texts())
        hyoji << QStringList{slot.value(0), QString(), slot.value(1)};
    const auto *f = organisation();
    // m_shown goes in as filtered and sorted on the screen, with all its lines and not just the
    // visible ones.
    return SagyohyoList::report(MstrNenGetudo,
                                {f->combo(OrganisationFilter::Jigyosho)->currentText(),
                                 f->combo(OrganisationFilter::Bumon)->currentText(),
                                 f->combo(OrganisationFilter::Buka)->currentText()},
                                hyoji, m_shown);
}

bool SagyohyoListScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The lambda captures by reference, so it has to run before this method returns.
    return writeOwnReport(report, ExcelDispatch::Report::SagyoList,
                          [&] { MsubOutputExcelSagyoList(LblnOutputHouhou); });
}

void SagyohyoListScreen::MsubOutputExcelSagyoList(bool LblnOutputHouhou)
{
    // The report is put together at this moment, so it reflects the current ticks, order and
    // units.
    SagyohyoList::writeWorkbook(LblnOutputHouhou, excelReport());
}
