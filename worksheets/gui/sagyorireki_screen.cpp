/*
 * Paints a movable window of one employee's loaded history into a fixed grid of labels.
 * employeeChosen reads m_history, setScroll fits the two scroll bars to it, and MsubSetSagyoRireki
 * draws the months and lines that the bar positions select. Scrolling only repeats the drawing; a
 * new order first sorts m_history in place. The Excel report is built from that same history, so
 * it follows the chosen order. Order and direction are loaded in beforeFirstShow and written back
 * in unload when they differ.
 */
#include "worksheets/gui/sagyorireki_screen.h"
#include "core/gui/commandbar.h"
#include "core/gui/layout.h"
#include "core/gui/monthcombos.h"
#include "core/input.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "excel/reportcells.h"
#include "worksheets/gui/valuecell.h"
#include "worksheets/sagyorireki_excel.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// One text serves as screen name, title and key to the sort-key columns, so changing it also
// changes which stored order is read and written.
const QString kName = QStringLiteral("作業表履歴");

QString hours(qint64 m) { return GfncstrMinToHour(int(m), false); }

} // namespace

SagyoRirekiScreen::SagyoRirekiScreen() : ReviewSheet(kName)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(kName));
    std::array<QComboBox *, 4> combos{};
    auto *top = new QHBoxLayout;
    top->addLayout(buildUnitRow(this, combos, {.width = 200, .perLine = 2, .stretch = false}));
    top->addWidget(buildOrder());
    top->addStretch(1);
    v->addLayout(top);
    v->addLayout(buildMonthRangeRow());
    v->addWidget(buildTable(), 1);
    buildCommandBar(this, [this] { ExcelShutsuryoku::openFor(*this); });
    excelCommand()->setEnabled(false);
    v->addWidget(commandBar());
    addMenuClose();
    // The base gets the addresses of these members, not their present values, so they can still be
    // empty here and be filled in beforeFirstShow.
    attachUnits(&m_jigyoshoCd, &m_bumonCd, &m_bukaCd, &MstrShainBng);
    // Needs the month labels and hsbScroll, so buildTable must have run. The lambda reads curMonth
    // at each call and so follows a history loaded later.
    tmrSagyoRireki = attachMonthColumns(QStringLiteral("tmrSagyoRireki"), lblNenGetudo.data(), hsbScroll,
                                        [this] { return m_history.curMonth; });
    clearCells();
}

QWidget *SagyoRirekiScreen::buildOrder()
{
    auto *fra = new QGroupBox(QStringLiteral("表示順"), this);
    fra->setObjectName(QStringLiteral("fraHyoji"));
    auto *h = new QHBoxLayout(fra);
    const QStringList texts = SagyoRireki::orders();
    for (int i = 0; i < 3; ++i) {
        optHyoji[size_t(i)] = new QRadioButton(texts.at(i), fra);
        optHyoji[size_t(i)]->setObjectName(arrayName(QStringLiteral("optHyoji"), i));
        h->addWidget(optHyoji[size_t(i)]);
    }
    // Checked before the signals are connected: m_order is already 0, and orderChosen must not run
    // while cmbSortUpDown is still null.
    optHyoji[0]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        connect(optHyoji[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice toggles two buttons, one off and one on. Only the one going on
            // counts, so the list is sorted once.
            if (!on)
                return;
            m_order = i;
            orderChosen();
        });
    cmbSortUpDown = new QComboBox(fra);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    cmbSortUpDown->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    // addItems has made the first entry current; -1 leaves the direction blank until a stored one
    // is set. The signal is connected only afterwards, so neither step sorts.
    cmbSortUpDown->setCurrentIndex(-1);
    h->addWidget(cmbSortUpDown);
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, &SagyoRirekiScreen::orderChosen);
    return fra;
}

QWidget *SagyoRirekiScreen::buildTable()
{
    // Grid rows: 0 the headings, 1 to 15 the lines, 16 to 18 the three month totals, 19 the
    // horizontal bar and the job count. Columns: 0 to 2 number, job and process, 3 to 8 the
    // months, 9 the sums, 10 the vertical bar with its page buttons.
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    g->setSpacing(1);
    g->addWidget(valueCell(box, QStringLiteral("lblTtlNo"), 36, Qt::AlignCenter, QStringLiteral("No.")), 0, 0);
    g->addWidget(valueCell(box, QStringLiteral("lblTtlSagyo"), 250, Qt::AlignLeft, QStringLiteral("　　　作業番号・作業名称")), 0, 1);
    g->addWidget(valueCell(box, QStringLiteral("lblTtlKoutei"), 50, Qt::AlignCenter, QStringLiteral("工程")), 0, 2);
    for (int k = 0; k < 6; ++k) {
        lblNenGetudo[size_t(k)] = valueCell(box, arrayName(QStringLiteral("lblNenGetudo"), k), 70, Qt::AlignCenter);
        g->addWidget(lblNenGetudo[size_t(k)], 0, 3 + k);
    }
    g->addWidget(valueCell(box, QStringLiteral("lblTtlSumSagyoTime"), 80, Qt::AlignCenter, QStringLiteral("合計時間")), 0, 9);
    for (int n = 0; n < kLines; ++n) {
        lblNo[size_t(n)] = valueCell(box, arrayName(QStringLiteral("lblNo"), n), 36, Qt::AlignRight);
        lblSagyo[size_t(n)] = valueCell(box, arrayName(QStringLiteral("lblSagyo"), n), 250, Qt::AlignLeft);
        lblKoutei[size_t(n)] = valueCell(box, arrayName(QStringLiteral("lblKoutei"), n), 50, Qt::AlignLeft);
        g->addWidget(lblNo[size_t(n)], n + 1, 0);
        g->addWidget(lblSagyo[size_t(n)], n + 1, 1);
        g->addWidget(lblKoutei[size_t(n)], n + 1, 2);
        for (int k = 0; k < 6; ++k) {
            lblSagyoTime[size_t(n * 6 + k)] = valueCell(box, arrayName(QStringLiteral("lblSagyoTime"), n * 6 + k), 70, Qt::AlignRight);
            g->addWidget(lblSagyoTime[size_t(n * 6 + k)], n + 1, 3 + k);
        }
        lblSumSagyoTime[size_t(n)] = valueCell(box, arrayName(QStringLiteral("lblSumSagyoTime"), n), 80, Qt::AlignRight);
        g->addWidget(lblSumSagyoTime[size_t(n)], n + 1, 9);
    }
    const char *rows[][2] = {{"lblMthSagyoTime", "　　  　　月度別作業時間"},
                             {"lblMthYuukyuTime", "　　  　　月度別有休・半有休時間"},
                             {"lblMthKinmuTime", "　　  　　月度別合計時間"}};
    std::array<QLabel *, 6> *months[] = {&lblMthSagyoTime, &lblMthYuukyuTime, &lblMthKinmuTime};
    // Pointers to the members, in the order of rows, let one loop create and store all three total
    // rows. A sum's object name comes from its row's: mid(3) drops "lbl", so lblMthSagyoTime gives
    // lblSumMthSagyoTime.
    QLabel **sums[] = {&lblSumMthSagyoTime, &lblSumMthYuukyuTime, &lblSumMthKinmuTime};
    for (int r = 0; r < 3; ++r) {
        g->addWidget(valueCell(box, QString(), 200, Qt::AlignLeft, QString::fromUtf8(rows[r][1])), kLines + 1 + r, 0, 1, 3);
        for (int k = 0; k < 6; ++k) {
            (*months[r])[size_t(k)] = valueCell(box, arrayName(QString::fromUtf8(rows[r][0]), k), 70, Qt::AlignRight);
            g->addWidget((*months[r])[size_t(k)], kLines + 1 + r, 3 + k);
        }
        *sums[r] = valueCell(box, QStringLiteral("lblSum") + QString::fromUtf8(rows[r][0]).mid(3), 80, Qt::AlignRight);
        g->addWidget(*sums[r], kLines + 1 + r, 9);
    }
    hsbScroll = new QScrollBar(Qt::Horizontal, box);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    // The hidden state carries meaning: MsubSetSagyoRireki takes a hidden bar as position 0,
    // whatever value it holds.
    hsbScroll->hide();
    g->addWidget(hsbScroll, kLines + 4, 3, 1, 6);
    vsbScroll = new QScrollBar(Qt::Vertical, box);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    vsbScroll->hide();
    g->addWidget(vsbScroll, 1, 10, kLines, 1);
    cmdPrev = Layout::button(box, QStringLiteral("▲"), QStringLiteral("cmdPrev"));
    cmdNext = Layout::button(box, QStringLiteral("▼"), QStringLiteral("cmdNext"));
    for (QPushButton *b : {cmdPrev, cmdNext})
        b->hide();
    g->addWidget(cmdPrev, 0, 10);
    g->addWidget(cmdNext, kLines + 1, 10);
    auto *num = new QHBoxLayout;
    num->addWidget(new QLabel(QStringLiteral(" 表示作業数"), box));
    lblSagyoNum = valueCell(box, QStringLiteral("lblSagyoNum"), 50, Qt::AlignRight);
    num->addWidget(lblSagyoNum);
    num->addStretch(1);
    g->addLayout(num, kLines + 4, 0, 1, 3);
    connect(hsbScroll, &QScrollBar::valueChanged, this, &SagyoRirekiScreen::MsubSetSagyoRireki);
    connect(vsbScroll, &QScrollBar::valueChanged, this, &SagyoRirekiScreen::MsubSetSagyoRireki);
    // One page up, stopping at the top: from 20 to 5, from 8 to 0. The redraw comes from the bar's
    // valueChanged.
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        vsbScroll->setValue(vsbScroll->value() < kLines ? 0 : vsbScroll->value() - kLines);
    });
    // One page down, stopping at the last full page: with a maximum of 25, position 5 goes to 20
    // and position 12 straight to 25.
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        vsbScroll->setValue(vsbScroll->maximum() - kLines < vsbScroll->value() ? vsbScroll->maximum()
                                                                                : vsbScroll->value() + kLines);
    });
    return box;
}

void SagyoRirekiScreen::beforeFirstShow()
{
    WaitPointer wait;
    const bool fromTimesheet = MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("勤務表");
    // The timesheet hands over its unit in the global target codes; with another caller, or none,
    // the screen's own codes count.
    m_jigyoshoCd = fromTimesheet ? GstrTargetJigyoshoCd : MstrJigyoshoCd;
    m_bumonCd = fromTimesheet ? GstrTargetBumonCd : MstrBumonCd;
    m_bukaCd = fromTimesheet ? GstrTargetBukaCd : MstrBukaCd;
    lockOrganisation();
    GsubSetRirekiNengetsu(this, MstrNenGetudoTo, GstrSagyoRirekiKikan);
    // Without a connection or a stored choice m_read keeps its defaults: first order, blank
    // direction.
    if (GobjCADO)
        if (const auto c = SortKeys::load(*GobjCADO, GstrKaishaCd, GstrShainBng, SortKeys::columnsOf(kName)))
            m_read = *c;
    // The key indexes optHyoji, so a stored value outside 0 to 2 must be brought into range first;
    // 7 becomes 2.
    m_read.key = std::clamp(m_read.key, 0, 2);
    // The toggled handler carries the key into m_order. For key 0 the button is already checked
    // and no signal comes, but m_order is 0 as well.
    optHyoji[size_t(m_read.key)]->setChecked(true);
    cmbSortUpDown->setCurrentIndex(m_read.direction == 0 || m_read.direction == 1 ? m_read.direction : -1);
}

void SagyoRirekiScreen::unload()
{
    WaitPointer wait;
    // m_read still holds what was loaded, so the database is written only if the user leaves with
    // another order or direction.
    if (GobjCADO && (m_order != m_read.key || cmbSortUpDown->currentIndex() != m_read.direction))
        SortKeys::store(*GobjCADO, GstrKaishaCd, GstrShainBng, SortKeys::columnsOf(kName), {m_order, cmbSortUpDown->currentIndex()});
}

void SagyoRirekiScreen::periodChosen(const MonthRow::Range &range)
{
    if (!stepColumns(range))
        return;
    {
        // Blocked so that the jump to the top does not draw by itself. The call below draws
        // exactly once, also when the bar already stood at 0 and would have sent no signal.
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setValue(0);
    }
    MsubSetSagyoRireki();
}

void SagyoRirekiScreen::employeeChosen()
{
    MintSimeDay = chosenShimebi();
    // Without a connection an empty history replaces the old one, so no lines of the previous
    // employee remain.
    m_history = GobjCADO ? SagyoRireki::load(*GobjCADO, MstrShainBng, m_from, MstrNenGetudoTo, GstrNengetsudo)
                         : SagyoRireki::History{};
    // The ranges must fit the new history before anything is drawn. The month position is kept as
    // far as the new maximum allows; only the line position returns to the top.
    setScroll();
    {
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setValue(0);
    }
    MsubSetSagyoRireki();
}

void SagyoRirekiScreen::noEmployee()
{
    // The history goes as well as the labels, because excelReport and later redraws read it and
    // not the cells.
    m_history = {};
    setScroll();
    clearCells();
}

void SagyoRirekiScreen::orderChosen()
{
    // Fewer than two lines have no order to change. The choice itself is not lost: m_order is set
    // before this call and the direction stays in the combo.
    if (m_history.lines.size() < 2)
        return;
    WaitPointer wait;
    SagyoRireki::sort(m_history, m_order, cmbSortUpDown->currentIndex());
    {
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setValue(0);
    }
    MsubSetSagyoRireki();
}

void SagyoRirekiScreen::setScroll()
{
    // Lowering a maximum can move the value and send valueChanged, which would draw in the middle
    // of the change. Callers draw or clear afterwards.
    const QSignalBlocker a(hsbScroll), b(vsbScroll);
    const int m = m_history.maxMonth(), n = int(m_history.lines.size());
    // maxMonth is the last month's index, not a count: six months give 5 and need no bar, eight
    // give 7 and a maximum of 2. Lines are counted, so 20 lines give a maximum of 5.
    hsbScroll->setVisible(m > 5);
    hsbScroll->setMaximum(std::max(0, m - 5));
    vsbScroll->setVisible(n > kLines);
    vsbScroll->setMaximum(std::max(0, n - kLines));
    cmdPrev->setVisible(n > kLines);
    cmdNext->setVisible(n > kLines);
}

void SagyoRirekiScreen::clearCells()
{
    lblSagyoNum->clear();
    for (auto *arr : {&lblNo, &lblSagyo, &lblKoutei, &lblSumSagyoTime})
        for (QLabel *l : *arr)
            l->clear();
    for (QLabel *l : lblSagyoTime)
        l->clear();
    for (QLabel *l : lblNenGetudo)
        clearCaption(l);
    for (auto *arr : {&lblMthSagyoTime, &lblMthYuukyuTime, &lblMthKinmuTime})
        for (QLabel *l : *arr)
            l->clear();
    for (QLabel *l : {lblSumMthSagyoTime, lblSumMthYuukyuTime, lblSumMthKinmuTime})
        l->clear();
    // Nothing is on show, so there is nothing to output; MsubSetSagyoRireki enables the command
    // again once it has drawn.
    if (excelCommand())
        excelCommand()->setEnabled(false);
}

void SagyoRirekiScreen::MsubSetSagyoRireki()
{
    // Everything is emptied first, since the loops below write only cells that have data and would
    // leave old text in the others.
    clearCells();
    if (MstrShainBng.isEmpty())
        return;
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // window is not yet shown, and a set position would be ignored.
    const int h = hsbScroll->isHidden() ? 0 : hsbScroll->value();
    const int v = vsbScroll->isHidden() ? 0 : vsbScroll->value();
    const int n = int(m_history.lines.size());
    lblSagyoNum->setText(QString::number(n));
    for (int k = 0; k < 6 && h + k <= m_history.maxMonth(); ++k) {
        const int j = h + k;
        lblNenGetudo[size_t(k)]->setText(m_history.months.at(j));
        // A month without total time keeps its heading, but its cells stay blank instead of
        // showing zeros.
        if (m_history.mthKinmu.at(j) <= 0)
            continue;
        for (int line = 0; line < kLines && v + line < n; ++line)
            lblSagyoTime[size_t(line * 6 + k)]->setText(hours(m_history.lines.at(v + line).minutes.at(j)));
        lblMthSagyoTime[size_t(k)]->setText(hours(m_history.mthSagyo.at(j)));
        lblMthYuukyuTime[size_t(k)]->setText(hours(m_history.mthYuukyu.at(j)));
        lblMthKinmuTime[size_t(k)]->setText(hours(m_history.mthKinmu.at(j)));
    }
    // The number is the place in the whole list: at scroll position 5 the first row shows 6.
    for (int line = 0; line < kLines && v + line < n; ++line) {
        const SagyoRireki::Line &l = m_history.lines.at(v + line);
        lblNo[size_t(line)]->setText(QString::number(v + line + 1));
        lblSagyo[size_t(line)]->setText(l.sagyoHyoji);
        lblKoutei[size_t(line)]->setText(l.koutei);
        lblSumSagyoTime[size_t(line)]->setText(hours(l.total));
    }
    // These sums cover the whole loaded range, not just the six months in view.
    lblSumMthSagyoTime->setText(hours(m_history.sumSagyo));
    lblSumMthYuukyuTime->setText(hours(m_history.sumYuukyu));
    lblSumMthKinmuTime->setText(hours(m_history.sumKinmu));
    excelCommand()->setEnabled(true);
    // The same condition under which setScroll shows the buttons. With 20 lines, ▲ is off at
    // position 0 and ▼ at position 5.
    if (n > kLines) {
        cmdPrev->setEnabled(v > 0);
        cmdNext->setEnabled(v < vsbScroll->maximum());
    }
}

SagyoRireki::Report SagyoRirekiScreen::excelReport() const
{
    const MonthRow &r = monthRow();
    // The whole history goes into the report, whatever part is scrolled into view. The period is
    // given twice: as the texts of the from and to combos and as the month values.
    return SagyoRireki::report(m_history, r.pairs[0].year->currentText(), r.pairs[0].part->currentText(),
                               r.pairs[1].year->currentText(), r.pairs[1].part->currentText(), m_from, MstrNenGetudoTo,
                               unitTexts(), optHyoji[size_t(m_order)]->text(), cmbSortUpDown->currentText());
}

bool SagyoRirekiScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::SagyoRireki,
                          [&] { MsubOutputExcelSagyoRireki(LblnOutputHouhou); });
}

void SagyoRirekiScreen::MsubOutputExcelSagyoRireki(bool LblnOutputHouhou)
{
    using namespace ReportCells;
    const SagyoRireki::Report r = excelReport();
    outputExcelSagyoRireki(LblnOutputHouhou, r.sheetName, r.title, r.shozoku, r.hyoji, r.sortUpDown,
                           tableOf(r.sagyoName), tableOf(r.sagyoTime), tableOf(r.mthTotal), tableOf(r.sagyoTotal));
}
