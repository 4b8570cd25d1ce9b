/*
 * Builds the work sheet's controls and wires them to the handlers that edit m_sheet. The grid has
 * no layout: each control gets fixed coordinates worked out from the constants below, and its
 * pointer goes into an array indexed by window row, column or cell number. The handlers capture
 * that window index and translate it with rowOf when they run, so the same widgets serve whichever
 * rows and days are scrolled into view. The two scroll bars own the window position, since their
 * handlers set m_topRow and m_topDay, redraw and then bring the focus along.
 */
#include "worksheets/gui/sagyohyo.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/input.h"
#include "timesheet/gui/rowwidgets.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// The controls of the work sheet, named as the tests reach them.

namespace {

// A row is 20 high on a pitch of 24, which leaves room for the job combo, 2 pixels taller than the
// other fields.
constexpr int kRowH = 20, kPitch = 24, kColW = 64;
// Each start follows from the width before it plus a gap of 2: the combo at 30 is 202 wide, so the
// process field starts at 234; that is 44 wide, so its button starts at 280. Changing a width
// means moving what stands to its right.
constexpr int xNo = 0, xSagyo = 30, xKoutei = 234, xKouteiBtn = 280, xCells = 304;
constexpr int xSum = xCells + SagyoHyo::kCols * kColW, xVsb = xSum + 66;
// Three heading lines of 22 put the first row at 66; the totals start below the last row, at 66 +
// 24 * kRows.
constexpr int yRows = 3 * (kRowH + 2), yBottom = yRows + SagyoHyo::kRows * kPitch;

QLabel *cellLabel(QWidget *parent, const QString &name, int back, Qt::Alignment align = Qt::AlignCenter)
{
    QLabel *l = Layout::cell(parent, name, {}, align, Layout::Frame::Box);
    l->setAutoFillBackground(true);
    paintLabel(l, back, 0);
    return l;
}

} // namespace

SagyoHyo::SagyoHyo() : MonthSheet(kGamen)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 8);
    v->setSpacing(6);
    v->addWidget(buildTop());
    v->addWidget(buildGrid());
    v->addWidget(buildCommands());
    MenuDelete = new QMenu(this);
    MenuDelete->setObjectName(QStringLiteral("MenuDelete"));
    QAction *del = MenuDelete->addAction(QStringLiteral("削除"));
    del->setObjectName(QStringLiteral("削除"));
    connect(del, &QAction::triggered, this, &SagyoHyo::削除_Click);
    addMenuClose();
    // Comes after buildTop, which creates the unit combos.
    connect(attachOrganisation(), &OrganisationFilter::chosen, this, &SagyoHyo::unitChosen);
    m_sheet.MsubRedimSagyo();
}

SagyoHyo::~SagyoHyo() = default;

QWidget *SagyoHyo::buildTop()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *h = new QHBoxLayout;
    h->addWidget(titleLabel(kGamen));
    h->addSpacing(12);
    h->addLayout(buildNarrowMonthRow(w));
    cmdToday = new QPushButton(QStringLiteral("今日"), w);
    cmdToday->setObjectName(QStringLiteral("cmdToday"));
    cmdToday->setAutoDefault(false);
    connect(cmdToday, &QPushButton::clicked, this, &SagyoHyo::cmdToday_Click);
    h->addWidget(cmdToday);
    h->addStretch(1);
    h->addWidget(buildClock(w));
    v->addLayout(h);
    addUnitRow(w, v, cmbJigyosho, cmbBumon, cmbBuka, cmbName);
    return w;
}

QWidget *SagyoHyo::buildGrid()
{
    auto *w = new QWidget(this);
    const auto place = [](QWidget *c, int x, int y, int width, int height = kRowH) { c->setGeometry(x, y, width, height); };
    place(cellLabel(w, QStringLiteral("lblTtlNo"), kTitleBack), xNo, 2 * (kRowH + 2), 28);
    cellLabel(w, QStringLiteral("lblTtlSagyo"), kTitleBack)->setText(QStringLiteral("作業"));
    place(w->findChild<QLabel *>(QStringLiteral("lblTtlSagyo")), xSagyo, 2 * (kRowH + 2), 202);
    QLabel *tk = cellLabel(w, QStringLiteral("lblTtlKoutei"), kTitleBack);
    tk->setText(QStringLiteral("工程"));
    place(tk, xKoutei, 2 * (kRowH + 2), 68);
    QLabel *ts = cellLabel(w, QStringLiteral("lblTtlSum"), kTitleBack);
    ts->setText(QStringLiteral("合計"));
    place(ts, xSum, 2 * (kRowH + 2), 62);
    for (int j = 0; j < kCols; ++j) {
        // Column 2 starts at 304 + 2 * 64 = 432; its labels are 62 wide, so 2 pixels stay free
        // before the next day.
        const int x = xCells + j * kColW;
        m_day[size_t(j)] = cellLabel(w, arrayName(QStringLiteral("lblDay"), j), kPaleYellow);
        m_youbi[size_t(j)] = cellLabel(w, arrayName(QStringLiteral("lblYoubi"), j), kPaleYellow);
        m_jiyuu[size_t(j)] = cellLabel(w, arrayName(QStringLiteral("lblJiyuu"), j), kWhite);
        place(m_day[size_t(j)], x, 0, kColW - 2);
        place(m_youbi[size_t(j)], x, kRowH + 2, kColW - 2);
        place(m_jiyuu[size_t(j)], x, 2 * (kRowH + 2), kColW - 2);
        m_dayTotal[size_t(j)] = cellLabel(w, arrayName(QStringLiteral("lblSagyoTime"), j), kPaleCyan,
                                          Qt::AlignRight | Qt::AlignVCenter);
        m_dayLeave[size_t(j)] = cellLabel(w, arrayName(QStringLiteral("lblYuukyu"), j), kPaleCyan,
                                          Qt::AlignRight | Qt::AlignVCenter);
        place(m_dayTotal[size_t(j)], x, yBottom, kColW - 2);
        place(m_dayLeave[size_t(j)], x, yBottom + kPitch, kColW - 2);
    }
    for (int r = 0; r < kRows; ++r) {
        const int y = yRows + r * kPitch;
        auto *no = new RowLabel(w);
        no->setObjectName(arrayName(QStringLiteral("lblNo"), r));
        no->setAlignment(Qt::AlignCenter);
        place(no, xNo, y, 28);
        // One menu serves all rows and its action carries no row, so the row is noted in m_delRow
        // before the menu opens. popup returns at once, and 削除_Click reads the row later. A row
        // whose combo is disabled gets no menu.
        connect(no, &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &pos) {
            if (b == Qt::RightButton && m_sagyo[size_t(r)]->isEnabled()) {
                m_delRow = r;
                MenuDelete->popup(pos);
            }
        });
        m_no[size_t(r)] = no;
        auto *combo = new QComboBox(w);
        combo->setObjectName(arrayName(QStringLiteral("cmbSagyo"), r));
        place(combo, xSagyo, y, 202, kRowH + 2);
        combo->installEventFilter(this);
        // activated fires only for a choice made by the user, so filling the combo from code does
        // not write back to the sheet.
        connect(combo, &QComboBox::activated, this, [this, r] {
            if (!m_drawing)
                m_sheet.MstrSagyo[rowOf(r)] = m_sagyo[size_t(r)]->currentText();
        });
        m_sagyo[size_t(r)] = combo;
        auto *koutei = new QLineEdit(w);
        koutei->setObjectName(arrayName(QStringLiteral("txtKoutei"), r));
        koutei->setMaxLength(4);
        Input::setImeMode(koutei, Input::ImeMode::Disabled);
        Input::setFieldName(koutei, QStringLiteral("工程コード"));
        koutei->installEventFilter(this);
        place(koutei, xKoutei, y, 44);
        // textChanged also fires for setText, so without the m_drawing check a redraw would write
        // the shown codes back into the sheet. The row check keeps blank lines below the last
        // sheet row from being stored.
        connect(koutei, &QLineEdit::textChanged, this, [this, r](const QString &t) {
            if (!m_drawing && rowOf(r) < m_sheet.rowCount())
                m_sheet.MstrKouteiCd[rowOf(r)] = t;
        });
        m_koutei[size_t(r)] = koutei;
        auto *btn = new QPushButton(QStringLiteral("…"), w);
        btn->setObjectName(arrayName(QStringLiteral("cmdKoutei"), r));
        btn->setAutoDefault(false);
        place(btn, xKouteiBtn, y, 22);
        connect(btn, &QPushButton::clicked, this, [this, r] { cmdKoutei_Click(r); });
        m_kouteiBtn[size_t(r)] = btn;
        for (int j = 0; j < kCols; ++j) {
            // The cell number must stay r * kCols + j, because the time handlers take it apart
            // again with / and %. Entry and bar share one number and one column: the entry is 48
            // wide, and the bar takes 14 of the 16 pixels left.
            const int i = r * kCols + j;
            auto *e = new QLineEdit(w);
            e->setObjectName(arrayName(QStringLiteral("txtTime"), i));
            e->setMaxLength(5);
            e->setAlignment(Qt::AlignRight);
            Input::installKeyFilter(e, 3);
            Input::setImeMode(e, Input::ImeMode::Disabled);
            e->installEventFilter(this);
            place(e, xCells + j * kColW, y, kColW - 16);
            auto *bar = new SpinBar(w);
            bar->setObjectName(arrayName(QStringLiteral("vsbTime"), i));
            place(bar, xCells + j * kColW + kColW - 16, y, 14);
            connect(bar, &SpinBar::valueChanged, this, [this, i](int value) { vsbTime_Change(i, value); });
            m_time[size_t(i)] = e;
            m_vsb[size_t(i)] = bar;
        }
        m_sum[size_t(r)] = cellLabel(w, arrayName(QStringLiteral("lblSumSagyoTime"), r), kWhite,
                                     Qt::AlignRight | Qt::AlignVCenter);
        place(m_sum[size_t(r)], xSum, y, 62);
    }
    QLabel *tt = cellLabel(w, QStringLiteral("lblTtlSagyoTime"), kTitleBack);
    tt->setText(QStringLiteral("作業時間"));
    place(tt, xKoutei, yBottom, xCells - xKoutei - 2);
    QLabel *ty = cellLabel(w, QStringLiteral("lblTtlYuukyu"), kTitleBack);
    ty->setText(QStringLiteral("有休時間"));
    place(ty, xKoutei, yBottom + kPitch, xCells - xKoutei - 2);
    // m_sum has one label more than there are rows; the one at index kRows is the total below
    // them.
    m_sum[kRows] = cellLabel(w, arrayName(QStringLiteral("lblSumSagyoTime"), kRows), kPaleCyan,
                             Qt::AlignRight | Qt::AlignVCenter);
    place(m_sum[kRows], xSum, yBottom, 62);
    lblSumYuukyu = cellLabel(w, QStringLiteral("lblSumYuukyu"), kPaleCyan, Qt::AlignRight | Qt::AlignVCenter);
    place(lblSumYuukyu, xSum, yBottom + kPitch, 62);
    QLabel *tg = cellLabel(w, QStringLiteral("lblTtlTotal"), kTitleBack);
    tg->setText(QStringLiteral("総合計"));
    place(tg, xSum - kColW, yBottom + 2 * kPitch, kColW - 2);
    lblTotalTime = cellLabel(w, QStringLiteral("lblTotalTime"), kPaleCyan, Qt::AlignRight | Qt::AlignVCenter);
    place(lblTotalTime, xSum, yBottom + 2 * kPitch, 62);

    // Takes the member pointer by reference, so that the call itself fills cmdPrev and the others.
    const auto button = [this, w](QPushButton *&b, const char *name, const char *text, const char *tip) {
        b = new QPushButton(QString::fromUtf8(text), w);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(tip));
        // In a Qt dialog an auto-default button can be pressed by Enter, which here is the key for
        // moving between cells.
        b->setAutoDefault(false);
        Q_UNUSED(this)
    };
    button(cmdPrev, "cmdPrev", "▲", "前の作業");
    button(cmdNext, "cmdNext", "▼", "次の作業");
    button(cmdJojun, "cmdJojun", "◀", "上旬");
    button(cmdGejun, "cmdGejun", "▶", "下旬");
    place(cmdPrev, xVsb, 0, 18, 2 * kRowH);
    place(cmdNext, xVsb, yBottom, 18, 2 * kRowH);
    vsbScroll = new QScrollBar(Qt::Vertical, w);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    vsbScroll->setPageStep(kRows);
    place(vsbScroll, xVsb, yRows, 18, kRows * kPitch - 4);
    place(cmdJojun, xNo, yBottom + 2 * kPitch, 28);
    hsbScroll = new QScrollBar(Qt::Horizontal, w);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    hsbScroll->setPageStep(kCols);
    // Ends 132 pixels before xSum, clear of the grand total's title, which starts 64 before it.
    place(hsbScroll, xCells, yBottom + 2 * kPitch, kCols * kColW - 2 * kColW - 4, 18);
    place(cmdGejun, xSagyo, yBottom + 2 * kPitch, 28);
    // The buttons page by a full window and stop at the ends: from value 2 with more than 2 rows
    // to a page, going back gives 0.
    connect(cmdPrev, &QPushButton::clicked, this, [this] { vsbScroll->setValue(std::max(0, vsbScroll->value() - kRows)); });
    connect(cmdNext, &QPushButton::clicked, this,
            [this] { vsbScroll->setValue(std::min(vsbScroll->maximum(), vsbScroll->value() + kRows)); });
    connect(cmdJojun, &QPushButton::clicked, this, [this] { hsbScroll->setValue(0); });
    connect(cmdGejun, &QPushButton::clicked, this, [this] { hsbScroll->setValue(hsbScroll->maximum()); });
    // m_topRow must be set before the redraw, which shows the rows from there. The focus then
    // follows its sheet row: scrolling from 0 to 1 with m_curRow 3 gives row 2. If that row has
    // left the window, the focus is not moved.
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this](int value) {
        const int old = m_topRow;
        m_topRow = value;
        MsubSetSagyoGamen(-1);
        const int r = m_curRow + old - value;
        if (r >= 0 && r < kRows)
            focusCell(r, m_curCol);
    });
    // Works like the vertical handler, but moves the focus only if a time cell holds it now. The
    // job combo and process field do not scroll sideways, so their focus must stay; m_curCol is
    // negative for them. Scrolling from day slot 0 to 1 takes column 5 to column 4.
    connect(hsbScroll, &QScrollBar::valueChanged, this, [this](int value) {
        const int old = m_topDay;
        m_topDay = value;
        MsubSetSagyoGamen(0);
        const int c = m_curCol + old - value;
        if (m_curCol >= 0 && c >= 0 && c < kCols && std::find(m_time.begin(), m_time.end(), focusWidget()) != m_time.end())
            focusCell(m_curRow, c);
    });
    // Without a layout the grid has no size of its own to report, so it is fixed here. The three
    // extra pitches hold the work total, the leave total and the line with the grand total and day
    // scroll bar.
    w->setFixedSize(xVsb + 20, yBottom + 3 * kPitch);
    return w;
}

QWidget *SagyoHyo::buildCommands()
{
    // The bar has to exist first, since the buttons below are placed by reference to its print
    // button.
    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    cmdPreMonthCopy = bar->insert(printCommand(), QStringLiteral("cmdPreMonthCopy"), QStringLiteral("前月作業コピー"),
                                  {}, [this] { cmdPreMonthCopy_Click(); });
    cmdSagyoList = bar->insert(printCommand(), QStringLiteral("cmdSagyoList"), kSagyoList, {Qt::Key_F8},
                               [this] { cmdSagyoList_Click(); });
    cmdSagyoRireki = bar->insert(printCommand(), QStringLiteral("cmdSagyoRireki"), kRireki, {Qt::Key_F9},
                                 [this] { cmdSagyoRireki_Click(); });
    bar->setMinimumButtonWidth(96);
    return bar;
}
