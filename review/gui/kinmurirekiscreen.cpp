/*
 * Shows one employee's months as a table of labels, six month columns at a time with a total
 * column, cut from a history that holds the whole range. Choosing an employee reads the history,
 * fits the horizontal scrollbar to it and then fills the labels, in that order, because the bar's
 * value decides the first month shown. Scrolling sideways refills the labels from the history
 * already read, and scrolling down only moves the widget that carries the rows. The Excel output
 * works from the same history.
 */
#include "review/gui/kinmurirekiscreen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/layout.h"
#include "core/gui/monthcombos.h"
#include "core/period.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "review/review_output.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sizes of the table, in pixels: every row 18 high, a step of 17 between rows.
constexpr int kRowStep = 17, kRowHeight = 18;
constexpr int kBandWidth = 20, kTitleWidth = 164, kCellWidth = 74, kTotalWidth = 90;
constexpr int kVisibleRows = 22;

const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Takes the red part from the lowest byte and the blue part from the third, so 0xFF0000 is blue
// and 0x0000FF is red, the reverse of the usual RGB notation.
QColor bgr(quint32 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QLabel *cellLabel(QWidget *parent, const QString &name, const QString &text, const QColor &fore, const QColor &back,
                  Qt::Alignment align)
{
    QLabel *l = Layout::cell(parent, name, text, align, Layout::Frame::Box);
    // Without this the label would not paint its own Window colour and the parent would show
    // through.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::Window, back);
    l->setPalette(p);
    return l;
}

// The title colour of each row (1-based as the captions count them).
QColor titleColour(int row)
{
    // Rows 6 to 9 and 22 are magenta, 14 to 21 and 23 red, 27 and above green, the others blue.
    // The table loop counts from 0, so its index 5 arrives here as row 6.
    if ((row >= 6 && row <= 9) || row == 22)
        return bgr(0xC000C0);
    if ((row >= 14 && row <= 21) || row == 23)
        return bgr(0x0000FF);
    if (row >= 27)
        return bgr(0x008000);
    return bgr(0xFF0000);
}

} // namespace

KinmuRirekiScreen::KinmuRirekiScreen() : ReviewSheet(QStringLiteral("勤務表履歴"))
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(QStringLiteral("勤務表履歴")));

    std::array<QComboBox *, 4> combos{};
    v->addLayout(buildUnitRow(this, combos, {.width = 220, .perLine = 2, .stretch = false}));
    v->addLayout(buildMonthRangeRow());
    v->addWidget(buildTable());
    buildCommandBar(this, [this] { ExcelShutsuryoku::openFor(*this); });
    v->addWidget(commandBar());
    addMenuClose();

    attachUnits(&m_jigyoshoCd, &m_bumonCd, &m_bukaCd, &MstrShainBng);
    // Has to follow buildTable(), which creates the month labels and the scrollbar; before it they
    // are still null. The lambda reads nowIdx when it is called, so it follows each newly read
    // history.
    tmrKinmuRireki = attachMonthColumns(QStringLiteral("tmrKinmuRireki"), lblNenGetudo, hsbScroll,
                                        [this] { return m_history.nowIdx; });
    resetState();
}

QWidget *KinmuRirekiScreen::buildTable()
{
    using KinmuRireki::items;
    auto *box = new QWidget(this);
    // 20 + 164 + 6 * 74 + 90 = 718 pixels. Month column k starts at 184 + 74 * k, so the sixth
    // ends at 628, where the total column begins.
    const int width = kBandWidth + kTitleWidth + 6 * kCellWidth + kTotalWidth;
    const QColor pink = bgr(0xFFC0FF), green = bgr(0xC0FFC0), cyan = bgr(0xFFFFC0);

    // The header row stays above the frame.
    auto *header = new QWidget(box);
    header->setFixedSize(width, kRowHeight);
    cellLabel(header, QStringLiteral("lblKinmuNenGetudo"), QStringLiteral("　勤務年・月度"), kDarkBlue, pink, Qt::AlignLeft)
        ->setGeometry(0, 0, kBandWidth + kTitleWidth, kRowHeight);
    for (int k = 0; k < 6; ++k) {
        lblNenGetudo[k] = cellLabel(header, arrayName(QStringLiteral("lblNenGetudo"), k), {}, kDarkBlue, green,
                                    Qt::AlignHCenter);
        lblNenGetudo[k]->setGeometry(kBandWidth + kTitleWidth + k * kCellWidth, 0, kCellWidth, kRowHeight);
    }
    cellLabel(header, QStringLiteral("lblTotal"), QStringLiteral("合計時間"), kDarkBlue, pink, Qt::AlignHCenter)
        ->setGeometry(width - kTotalWidth, 0, kTotalWidth, kRowHeight);

    auto *fra = new QFrame(box);
    fra->setObjectName(QStringLiteral("fraKinmuRireki"));
    // Rows are one pixel higher than their step, so neighbours share a border line. The 22nd row
    // starts at 21 * 17 = 357 and ends at 375, which is 22 * 17 + 1.
    fra->setFixedSize(width, kVisibleRows * kRowStep + 1);
    m_rows = new QWidget(fra);
    // Holds all the rows and is a child of the frame, which clips it to the visible ones;
    // scrollRows() moves it as a whole.
    m_rows->setGeometry(0, 0, width, (KinmuRireki::kItems - 1) * kRowStep + kRowHeight);
    auto *jikan = cellLabel(m_rows, QStringLiteral("lblKinmuJikan"), QStringLiteral("       勤務時間"), kDarkBlue, pink,
                            Qt::AlignHCenter);
    // The band is only 20 pixels wide, so an unwrapped caption would be cut off.
    jikan->setWordWrap(true);
    jikan->setGeometry(0, 0, kBandWidth, (KinmuRireki::kDurations - 1) * kRowStep + kRowHeight);
    auto *nissuu = cellLabel(m_rows, QStringLiteral("lblKinmuNissuu"), QStringLiteral("       　　 勤務日数"), kDarkBlue,
                             pink, Qt::AlignHCenter);
    nissuu->setWordWrap(true);
    // Begins where row kDurations begins and covers the remaining rows, so the two bands split the
    // table at that index.
    nissuu->setGeometry(0, KinmuRireki::kDurations * kRowStep, kBandWidth,
                        (KinmuRireki::kItems - KinmuRireki::kDurations - 1) * kRowStep + kRowHeight);
    for (int i = 0; i < KinmuRireki::kItems; ++i) {
        const auto &it = items()[i];
        const int y = i * kRowStep;
        cellLabel(m_rows, QString::fromUtf8(it.titleName), QString::fromUtf8(it.caption), titleColour(i + 1), cyan,
                  Qt::AlignLeft)
            ->setGeometry(kBandWidth, y, kTitleWidth, kRowHeight);
        // Even indexes get a pale yellow background and odd ones white, across the six month cells
        // only.
        const QColor back = i % 2 == 0 ? bgr(0xC0FFFF) : kWhite;
        for (int k = 0; k < 6; ++k) {
            m_cells[i][k] = cellLabel(m_rows, arrayName(QString::fromUtf8(it.cellName), k), {}, Qt::black, back,
                                      Qt::AlignRight);
            m_cells[i][k]->setGeometry(kBandWidth + kTitleWidth + k * kCellWidth, y, kCellWidth, kRowHeight);
        }
        m_totals[i] = cellLabel(m_rows, QString::fromUtf8(it.totalName), {}, kDarkBlue, cyan, Qt::AlignRight);
        m_totals[i]->setGeometry(width - kTotalWidth, y, kTotalWidth, kRowHeight);
    }

    vsbScroll = new QScrollBar(Qt::Vertical, box);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    // One scroll unit is one row. At the maximum the rows have moved up by kItems - 22 steps,
    // which puts the last row at 357, the bottom place in the frame.
    vsbScroll->setRange(0, KinmuRireki::kItems - kVisibleRows);
    vsbScroll->setPageStep(3);
    connect(vsbScroll, &QScrollBar::valueChanged, this, &KinmuRirekiScreen::scrollRows);
    hsbScroll = new QScrollBar(Qt::Horizontal, box);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    hsbScroll->setPageStep(3);
    hsbScroll->setFixedWidth(6 * kCellWidth);
    hsbScroll->hide();
    // The slot takes no argument and reads the bar's value itself, so it also serves as the plain
    // refill after an employee or period change.
    connect(hsbScroll, &QScrollBar::valueChanged, this, &KinmuRirekiScreen::MsubSetKinmuRireki);

    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->addWidget(header, 0, 0);
    g->addWidget(fra, 1, 0);
    g->addWidget(vsbScroll, 1, 1);
    auto *h = new QHBoxLayout;
    h->addSpacing(kBandWidth + kTitleWidth);
    h->addWidget(hsbScroll);
    h->addStretch(1);
    g->addLayout(h, 2, 0);
    // Keeps room for the hidden horizontal bar, so the table does not shift when setScroll() shows
    // it.
    g->setRowMinimumHeight(2, hsbScroll->sizeHint().height());
    return box;
}

void KinmuRirekiScreen::beforeFirstShow()
{
    WaitPointer wait;
    // These are the members whose addresses attachUnits() received, and they are filled before the
    // lock and before the range is set.
    m_jigyoshoCd = GstrTargetJigyoshoCd;
    m_bumonCd = GstrTargetBumonCd;
    m_bukaCd = GstrTargetBukaCd;
    // Locked first, so that the first range change already keeps the user's own units.
    lockOrganisation();
    GsubSetRirekiNengetsu(this, MstrNenGetudoTo, GstrKinmuRirekiKikan);
}

void KinmuRirekiScreen::periodChosen(const MonthRow::Range &range)
{
    // No history is read here. If stepColumns() returns false the labels stay as they are;
    // employeeChosen() is the place that reads the months again.
    if (stepColumns(range))
        MsubSetKinmuRireki();
}

void KinmuRirekiScreen::employeeChosen()
{
    MintSimeDay = chosenShimebi();
    m_history = KinmuRireki::read(MstrShainBng, m_from, MstrNenGetudoTo, GstrNengetsudo);
    // Must run between the read and the fill: the bar still has the limits of the previous
    // history, and the fill takes its first month from it.
    setScroll();
    MsubSetKinmuRireki();
}

// Only the display is cleared and m_history keeps its months, so the check for an empty number in
// MsubSetKinmuRireki() is what stops a scroll from drawing them again.
void KinmuRirekiScreen::noEmployee() { resetState(); }

void KinmuRirekiScreen::setScroll()
{
    // Changing the value or the maximum can emit valueChanged, which would fill the table once
    // more before the caller's own fill.
    const QSignalBlocker block(hsbScroll);
    // maxIdx() is the last index, not a count: six months give 5, fit the columns and need no bar.
    if (m_history.maxIdx() < 6) {
        hsbScroll->setValue(0);
        hsbScroll->hide();
    } else {
        // The last position shows the last six months: with eight months maxIdx() is 7, the
        // maximum 2, and the columns run from 2 to 7. A larger old value is pulled down to the new
        // maximum.
        hsbScroll->setMaximum(m_history.maxIdx() - 5);
        hsbScroll->show();
    }
}

void KinmuRirekiScreen::clearColumns()
{
    for (QLabel *l : lblNenGetudo)
        clearCaption(l);
    for (int i = 0; i < KinmuRireki::kItems; ++i) {
        for (QLabel *c : m_cells[i])
            c->clear();
        m_totals[i]->clear();
    }
}

void KinmuRirekiScreen::resetState()
{
    clearColumns();
    if (excelCommand())
        excelCommand()->setEnabled(false);
}

void KinmuRirekiScreen::MsubSetKinmuRireki()
{
    WaitPointer wait;
    // The loop below stops at the last month, so with four months the fifth and sixth columns
    // would otherwise keep their old text.
    clearColumns();
    if (MstrShainBng.isEmpty()) {
        // No employee chosen: a scroll shows nothing either.
        excelCommand()->setEnabled(false);
        return;
    }
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while
    // the window is not yet shown, and the position would then be ignored.
    const int first = hsbScroll->isHidden() ? 0 : hsbScroll->value();
    for (int k = 0; k < 6; ++k) {
        const int p = first + k;
        if (p > m_history.maxIdx())
            break;
        lblNenGetudo[k]->setText(m_history.labels.at(p));
        for (int i = 0; i < KinmuRireki::kItems; ++i)
            m_cells[i][k]->setText(m_history.cell(i, p));
    }
    // The totals take no column index, so they stay the same whichever six months are in view.
    for (int i = 0; i < KinmuRireki::kItems; ++i)
        m_totals[i]->setText(m_history.total(i));
    excelCommand()->setEnabled(!m_history.isEmpty());
}

// The offset is negative because the rows move up: value 3 puts the widget at -51, and the fourth
// row reaches the top of the frame.
void KinmuRirekiScreen::scrollRows(int v) { m_rows->move(0, -kRowStep * v); }

KinmuRireki::Source KinmuRirekiScreen::excelSource() const
{
    const MonthRow &r = monthRow();
    // Passes the whole history whatever the scroll position, with the texts of the first month
    // pair, then those of the second, as the combos show them.
    return KinmuRireki::source(m_history, r.pairs[0].year->currentText(), r.pairs[0].part->currentText(),
                               r.pairs[1].year->currentText(), r.pairs[1].part->currentText(), unitTexts());
}

bool KinmuRirekiScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The lambda captures by reference, so it may only run during this call and must not be
    // stored.
    return writeOwnReport(report, ExcelDispatch::Report::KinmuRireki,
                          [&] { MsubOutputExcelKinmuRireki(LblnOutputHouhou); });
}

void KinmuRirekiScreen::MsubOutputExcelKinmuRireki(bool LblnOutputHouhou)
{
    outputExcelKinmuRireki(LblnOutputHouhou, excelSource());
}
