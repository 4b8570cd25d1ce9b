/*
 * Builds the detailed timesheet from a top row, a day table placed by hand, totals, reason lists,
 * a command bar and popup menus, then routes focus, Enter, clicks and scrolling to the handlers. A
 * fixed set of row widgets shows a window of the month, and slotOf turns a row into the day slot
 * it shows. The selected slot and control are shared through m_logic.MintDayIdx and MintFocusKind:
 * eventFilter sets them on focus and the approval menu reads the slot back. Row widgets have to
 * exist before connectRow and connectEnter run, because both dereference them.
 */
#include "timesheet/gui/kinmushosai.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_view.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

// The controls of the detailed timesheet, named as the tests reach them, and their focus.

namespace {

// Geometry of the day table: every row and every minute column has its fixed place, so a
// scroll only refills texts (vertically) or moves one widget (horizontally).
constexpr int kRowH = 22, kPitch = 24, kColW = 64, kBandCols = 3;
// Colour values carry blue in the high byte and red in the low one, so 0x00FFFF is yellow: red FF,
// green FF, blue 00.
constexpr int kTitleBack = 0xFFC0FF;
constexpr int kSumBack = 0xFFFFC0;
constexpr int kGridYellow = 0x00FFFF, kGridLightYellow = 0xC0FFFF;

// The parent owns the label, so a caller that needs no later access may drop the returned pointer.
QLabel *heading(QWidget *parent, const QString &name, const QString &text, int back)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    paintLabel(l, back, 0);
    return l;
}

// The caption doubles as the object name, so rewording a menu entry also changes the name it is
// found by.
QAction *item(QMenu *menu, const char *name)
{
    QAction *a = menu->addAction(QString::fromUtf8(name));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

// Each call replaces the grid's own style sheet as a whole, so a further rule for the grid has to
// go into this string. The header's style is set on the header view and survives.
void gridColor(QTableWidget *g, int colorRef)
{
    g->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: %1; selection-color: black; }")
                         .arg(cssColor(colorRef)));
}

} // namespace

// The panels stack in the order they are added. connectEnter reads the box pointers that
// buildTable fills, so it cannot move above it; buildTop likewise comes before attachOrganisation
// because it fills the unit combos.
KinmuShosai::KinmuShosai() : MonthSheet(KinmuShosaiLogic::kGamen)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 8);
    v->setSpacing(6);
    v->addWidget(buildTop());
    v->addWidget(buildTable());
    v->addWidget(buildBottom());
    v->addWidget(buildCommands());
    buildPopups();
    addMenuClose();
    connect(attachOrganisation(), &OrganisationFilter::chosen, this, &KinmuShosai::unitChosen);
    connectEnter();
}

KinmuShosai::~KinmuShosai() = default;

QWidget *KinmuShosai::buildTop()
{
    auto *w = new QWidget(this);
    // Created without a parent because w gets v as its layout below and v takes h over in
    // addLayout. With w as parent, h would become w's layout and v could not be installed.
    auto *h = new QHBoxLayout;
    auto *lblTitle = new QLabel(QStringLiteral("勤務表詳細"), w);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    // The title scales with the screen's font: 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lblTitle->setFont(f);
    h->addWidget(lblTitle);
    h->addSpacing(12);
    h->addLayout(buildNarrowMonthRow(w));
    h->addStretch(1);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(h);
    addUnitRow(w, v, cmbJigyosho, cmbBumon, cmbBuka, cmbName);
    return w;
}

QWidget *KinmuShosai::buildTable()
{
    auto *w = new QWidget(this);
    // Fixed columns: date, weekday, pattern, two reasons, four times with their spin bars.
    const int xDay = 0, xYoubi = 32, xPattern = 58, xJiyuu1 = 202, xJiyuu2 = 254, xTime = 306, timeStep = 64;
    // Positions add up from the left: 306 + 4 * 64 + 2 puts the band at 564, its 192 visible
    // pixels end at 756, and the scroll bar column starts at 758.
    const int xBand = xTime + 4 * timeStep + 2;
    const int bandW = kBandCols * kColW;
    const int xScroll = xBand + bandW + 2;
    const int yRows = kPitch;
    // Row r starts at 24 + r * 24; the totals start 2 pixels after the pitch of the last row ends.
    const int ySum = yRows + KinmuShosaiLogic::kRows * kPitch + 2;

    const auto place = [](QWidget *c, int x, int y, int width, int height = kRowH) { c->setGeometry(x, y, width, height); };
    lblTtlDate = heading(w, QStringLiteral("lblTtlDate"), QStringLiteral("日付"), kTitleBack);
    place(lblTtlDate, xDay, 0, 56);
    place(heading(w, QStringLiteral("lblTtlKinmuTaikei"), QStringLiteral("勤務体系"), kTitleBack), xPattern, 0, 142);
    QLabel *t1 = heading(w, QStringLiteral("lblTtlJiyuu1"), QStringLiteral("事由１"), kTitleBack);
    QLabel *t2 = heading(w, QStringLiteral("lblTtlJiyuu2"), QStringLiteral("事由２"), kTitleBack);
    for (QLabel *t : {t1, t2})
        t->setToolTip(QStringLiteral("左クリック  →  詳細設定画面表示"));
    place(t1, xJiyuu1, 0, 50);
    place(t2, xJiyuu2, 0, 50);
    const char *const timeTitles[][2] = {
        {"lblTtlShukkin", "出勤時刻"}, {"lblTtlGaishutu", "外出時刻"}, {"lblSainyuu", "再入時刻"}, {"lblTtlTaikin", "退勤時刻"}};
    for (int b = 0; b < 4; ++b)
        place(heading(w, QString::fromUtf8(timeTitles[b][0]), QString::fromUtf8(timeTitles[b][1]), kTitleBack),
              xTime + b * timeStep, 0, timeStep - 2);

    // The frame is the viewport of the minute columns: it clips its child m_band, 832 pixels wide,
    // to 192 pixels or three columns. It starts at y 0 of w, so one y value puts a label in the
    // band and a box in w on the same line.
    fraKinmu = new QFrame(w);
    fraKinmu->setObjectName(QStringLiteral("fraKinmu"));
    place(fraKinmu, xBand, 0, bandW, ySum + kRowH);
    m_band = new QWidget(fraKinmu);
    m_band->setObjectName(QStringLiteral("band"));
    m_band->setGeometry(0, 0, 13 * kColW, ySum + kRowH);
    const auto &cols = KinmuShosaiView::columns();
    // Heading, total and minutes of a column are children of m_band at the same x, so moving the
    // band keeps them aligned. The count 13 is also in the band's width and behind the scroll
    // limit: 13 - 3 visible columns = 10.
    for (int k = 0; k < 13; ++k) {
        QLabel *h = heading(m_band, QString::fromUtf8(cols[size_t(k)].headingName), QString::fromUtf8(cols[size_t(k)].caption),
                            kTitleBack);
        place(h, k * kColW, 0, kColW - 2);
        if (k == 0)
            h->setToolTip(QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
        QLabel *s = heading(m_band, QString::fromUtf8(cols[size_t(k)].sumName), QString(), 0xFFFFFF);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(s, k * kColW, ySum, kColW - 2);
        m_sums[size_t(k)] = s;
    }

    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r) {
        Row &row = m_rows[size_t(r)];
        const int y = yRows + r * kPitch;
        // The row number becomes part of the object name, as in lblDay_0 for the first row.
        const auto label = [r](QWidget *parent, const char *base) {
            auto *l = new RowLabel(parent);
            l->setObjectName(arrayName(QString::fromUtf8(base), r));
            return l;
        };
        row.day = label(w, "lblDay");
        row.youbi = label(w, "lblYoubi");
        place(row.day, xDay, y, 30);
        place(row.youbi, xYoubi, y, 24);
        row.pattern = new QComboBox(w);
        row.pattern->setObjectName(arrayName(QStringLiteral("cmbKinmuTaikei"), r));
        // Items follow the order of the pattern table, so an item's index is the pattern's
        // position in it. The table has to be loaded before the screen is built, or the combo
        // starts empty.
        for (const KinmuTaikei &p : KinmuTaikeiTable::all())
            row.pattern->addItem(p.勤務体系コード + QStringLiteral("：") + p.勤務体系名称);
        place(row.pattern, xPattern, y, 142);
        row.jiyuu1 = label(w, "lblJiyuu1");
        row.jiyuu2 = label(w, "lblJiyuu2");
        for (RowLabel *l : {row.jiyuu1, row.jiyuu2}) {
            l->setCursor(Icons::clickPointer());
            paintLabel(l, KinmuHyoView::kJiyuuBack, KinmuHyoView::kBlue);
        }
        place(row.jiyuu1, xJiyuu1, y, 50);
        place(row.jiyuu2, xJiyuu2, y, 50);
        const char *const boxes[][2] = {
            {"mskShukkin", "vsbShukkin"}, {"mskGaishutu", "vsbGaishutu"}, {"mskSainyuu", "vsbSainyuu"}, {"mskTaikin", "vsbTaikin"}};
        for (int b = 0; b < 4; ++b) {
            auto *e = new TimeField(w);
            e->setObjectName(arrayName(QString::fromUtf8(boxes[b][0]), r));
            // Leaving a box is handled by timeLeft, reached from eventFilter and from the Enter
            // chain, so the field's own completion on leaving is switched off.
            e->setCompleteWhenLeft(false);
            place(e, xTime + b * timeStep, y, 46);
            // Within the step of 64 pixels the box takes 0 to 46 and the bar 47 to 61, which
            // leaves 3 pixels before the next box.
            auto *bar = new SpinBar(w);
            bar->setObjectName(arrayName(QString::fromUtf8(boxes[b][1]), r));
            place(bar, xTime + b * timeStep + 47, y, 14);
            row.box[size_t(b)] = e;
            row.spin[size_t(b)] = bar;
        }
        for (int k = 0; k < 13; ++k) {
            RowLabel *m = label(m_band, cols[size_t(k)].rowName);
            m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            place(m, k * kColW, y, kColW - 2);
            row.minute[size_t(k)] = m;
        }
        row.minute[0]->setToolTip(QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
        // Has to follow the creation of all the row's widgets, since connectRow uses the boxes,
        // bars, combo, labels and first minute label without a null check.
        connectRow(r);
    }

    // Sits under the clock-out column, from 498 to 562, directly beside the band's totals at 564.
    auto *lblGoukei = heading(w, QStringLiteral("lblGoukei"), QStringLiteral("合計時間"), kSumBack);
    place(lblGoukei, xTime + 3 * timeStep, ySum, timeStep);

    cmdJojun = new QPushButton(QStringLiteral("▲"), w);
    cmdJojun->setObjectName(QStringLiteral("cmdJojun"));
    cmdJojun->setToolTip(QStringLiteral("上旬"));
    place(cmdJojun, xScroll, 0, 18);
    // The bar's value is the day slot shown in the top row; a row's slot less this value gives the
    // row again.
    vsbScroll = new QScrollBar(Qt::Vertical, w);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    vsbScroll->setPageStep(3);
    vsbScroll->setRange(0, 16);
    place(vsbScroll, xScroll, yRows, 18, KinmuShosaiLogic::kRows * kPitch - 2);
    cmdGejun = new QPushButton(QStringLiteral("▼"), w);
    cmdGejun->setObjectName(QStringLiteral("cmdGejun"));
    cmdGejun->setToolTip(QStringLiteral("下旬"));
    place(cmdGejun, xScroll, ySum, 18);
    hsbScroll = new QScrollBar(Qt::Horizontal, w);
    hsbScroll->setObjectName(QStringLiteral("hsbScroll"));
    // The value is the first visible minute column, so 10 shows columns 10 to 12, the last three.
    hsbScroll->setRange(0, 10);
    hsbScroll->setPageStep(3);
    place(hsbScroll, xBand, ySum + kPitch, bandW, 16);
    // An auto-default button in a dialog can take the Enter key, which on this screen moves
    // between the time boxes.
    for (QPushButton *b : {cmdJojun, cmdGejun})
        b->setAutoDefault(false);
    connect(cmdJojun, &QPushButton::clicked, this, &KinmuShosai::cmdJojun_Click);
    connect(cmdGejun, &QPushButton::clicked, this, &KinmuShosai::cmdGejun_Click);
    // The widgets stay in place while the days behind them change, so the rows are refilled first
    // and the focus is then put where the selected day now is.
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this] {
        MsubSetShosaiData(true);
        focusSelected();
    });
    connect(hsbScroll, &QScrollBar::valueChanged, this, &KinmuShosai::setBandValue);
    // The children are placed by hand and no layout reports their size, so w needs a fixed one;
    // otherwise the outer layout could shrink it and cut the table off.
    w->setFixedSize(xScroll + 20, ySum + kPitch + 18);
    return w;
}

QWidget *KinmuShosai::buildBottom()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(2);
    // Takes the member pointer by reference and fills it, so the label can be reached through the
    // member afterwards.
    const auto value = [w](QLabel *&l, const char *name) {
        l = new QLabel(w);
        l->setObjectName(QString::fromUtf8(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(52);
        l->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #a0a0a0; padding: 0 3px;"));
    };
    // Each entry holds the address of a member pointer, as the label does not exist yet, followed
    // by the heading's object name, its caption and the value's object name.
    const std::array<std::pair<QLabel **, std::array<const char *, 3>>, 5> counts{{
        {&lblShotei, {"lblTtlShotei", "所定日数", "lblShotei"}},
        {&lblShukkin, {"lblTtlShukkin2", "出勤日数", "lblShukkin"}},
        {&lblMinyuu, {"lblTtlMinyuu", "未入日数", "lblMinyuu"}},
        {&lblMishonin, {"lblTtlMishonin", "未承日数", "lblMishonin"}},
        {&lblSumShoteiKinmu, {"lblTtlSumShoteiKinmu", "所定勤務", "lblSumShoteiKinmu"}},
    }};
    for (int i = 0; i < int(counts.size()); ++i) {
        QLabel *t = heading(w, QString::fromUtf8(counts[size_t(i)].second[0]), QString::fromUtf8(counts[size_t(i)].second[1]),
                            kSumBack);
        t->setFixedHeight(kRowH);
        g->addWidget(t, 0, i);
        // Creates the label, so it has to come before the two uses of the pointer that follow.
        value(*counts[size_t(i)].first, counts[size_t(i)].second[2]);
        (*counts[size_t(i)].first)->setFixedHeight(kRowH);
        g->addWidget(*counts[size_t(i)].first, 1, i);
    }
    g->setRowStretch(2, 1);
    h->addLayout(g);
    h->addSpacing(16);

    auto *lblJiyuuKbn = new QLabel(QStringLiteral("事由区分"), w);
    lblJiyuuKbn->setObjectName(QStringLiteral("lblJiyuuKbn"));
    cmbJiyuuKbn = new QComboBox(w);
    cmbJiyuuKbn->setObjectName(QStringLiteral("cmbJiyuuKbn"));
    cmbJiyuuKbn->addItems({QStringLiteral("平日勤務"), QStringLiteral("平日休暇"), QStringLiteral("休日事由")});
    auto *kv = new QVBoxLayout;
    kv->addWidget(lblJiyuuKbn);
    kv->addWidget(cmbJiyuuKbn);
    kv->addStretch(1);
    h->addLayout(kv);
    // The widget is 62 pixels wider than its first column: 40 go to the day count and 22 remain
    // beside the columns. For fxgJiyuu that makes 73 + 62 = 135. The row the table is created with
    // is removed at the end, so it starts empty.
    const auto grid = [w](QTableWidget *&t, const char *name, const char *first, int width) {
        t = new QTableWidget(1, 2, w);
        t->setObjectName(QString::fromUtf8(name));
        t->setHorizontalHeaderLabels({QString::fromUtf8(first), QStringLiteral("日数")});
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(200, 255, 200);"
                                                            " color: rgb(64, 0, 128); }"));
        t->setColumnWidth(0, width);
        t->setColumnWidth(1, 40);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setDefaultSectionSize(18);
        t->setFixedSize(width + 62, 120);
        t->setRowCount(0);
    };
    grid(fxgJiyuu, "fxgJiyuu", "事由", 73);
    grid(fxgJiyuuShosai, "fxgJiyuuShosai", "事由詳細", 88);
    h->addWidget(fxgJiyuu);
    h->addWidget(fxgJiyuuShosai);
    h->addStretch(1);
    // Connected after addItems, whose first item already changes the index from -1 to 0. Later
    // changes made while m_setData is set are ignored too, so filling the screen does not count as
    // a choice by the user.
    connect(cmbJiyuuKbn, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_setData)
            cmbJiyuuKbn_Click();
    });
    // The detail list depends on the selected reason and is refilled whenever that selection
    // changes, by mouse, keyboard or code.
    connect(fxgJiyuu, &QTableWidget::itemSelectionChanged, this, &KinmuShosai::detailFill);
    fxgJiyuu->installEventFilter(this);
    fxgJiyuuShosai->installEventFilter(this);
    // The starting colours match those eventFilter sets when fxgJiyuu has the focus.
    gridColor(fxgJiyuu, kGridYellow);
    gridColor(fxgJiyuuShosai, kGridLightYellow);
    return w;
}

QWidget *KinmuShosai::buildCommands()
{
    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    // Read after buildCommandBar has run and passed to insert as the place for the history button.
    QPushButton *const print = printCommand();
    // The history opens by F9 also while its button is disabled.
    cmdKinmuList = bar->insert(
        print, QStringLiteral("cmdKinmuList"), QStringLiteral("勤務表履歴"), {Qt::Key_F9},
        [this] { cmdKinmuList_Click(); }, CommandBar::Acts::Always);
    bar->setMinimumButtonWidth(96);
    return bar;
}

void KinmuShosai::buildPopups()
{
    MenuShonin = new QMenu(QStringLiteral("承認設定(&S)"), this);
    MenuShonin->setObjectName(QStringLiteral("MenuShonin"));
    // Both approval entries run the handler of a double-click on the day. It expects a table row,
    // so the scroll value is subtracted when the entry is triggered: slot 12 with the table
    // scrolled to 5 is row 7.
    connect(item(MenuShonin, "承認"), &QAction::triggered, this,
            [this] { lblDay_DblClick(m_logic.MintDayIdx - scrollValue()); });
    connect(item(MenuShonin, "未承認"), &QAction::triggered, this,
            [this] { lblDay_DblClick(m_logic.MintDayIdx - scrollValue()); });
    connect(item(MenuShonin, "日付指定"), &QAction::triggered, this, &KinmuShosai::日付指定_Click);
    MenuTimeSet = new QMenu(QStringLiteral("時間設定"), this);
    MenuTimeSet->setObjectName(QStringLiteral("MenuTimeSet"));
    connect(item(MenuTimeSet, "クリア"), &QAction::triggered, this, &KinmuShosai::クリア_Click);
    connect(item(MenuTimeSet, "一括入力時間設定"), &QAction::triggered, this, &KinmuShosai::一括入力時間設定_Click);
    connect(item(MenuTimeSet, "所定出退勤時刻設定"), &QAction::triggered, this, &KinmuShosai::所定出退勤時刻設定_Click);
}

// The lambdas capture the row number, not a day, because the day behind a row changes with
// scrolling; it is worked out when the signal arrives.
void KinmuShosai::connectRow(int r)
{
    Row &row = m_rows[size_t(r)];
    for (int b = 0; b < 4; ++b) {
        // textEdited reports typing only, so texts set by the program while the rows are refilled
        // do not come back as edits.
        connect(row.box[size_t(b)], &QLineEdit::textEdited, this, [this, r, b] { timeEdited(r, b); });
        connect(row.spin[size_t(b)], &SpinBar::valueChanged, this, [this, r, b](int v) { spin(r, b, v); });
        row.box[size_t(b)]->installEventFilter(this);
    }
    row.pattern->installEventFilter(this);
    // activated fires only for a choice by the user, so setting the combo's index while a row is
    // drawn does not reach patternChosen.
    connect(row.pattern, &QComboBox::activated, this, [this, r] { patternChosen(r); });
    for (RowLabel *l : {row.day, row.youbi}) {
        connect(l, &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &p) { dayPressed(r, b, p); });
        connect(l, &RowLabel::doubleClicked, this, [this, r] { lblDay_DblClick(r); });
    }
    // The right button is ignored on the reason labels, whereas the day and minute labels pass the
    // button on to their handler.
    for (RowLabel *l : {row.jiyuu1, row.jiyuu2})
        connect(l, &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &) {
            if (b != Qt::RightButton)
                jiyuuClicked(r);
        });
    connect(row.minute[0], &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &p) { kinmuPressed(r, b, p); });
    // The label's "pointer" property decides whether a double-click counts; a label on which it
    // was never set reads as false and does nothing.
    connect(row.minute[0], &RowLabel::doubleClicked, this, [this, r] {
        if (!m_rows[size_t(r)].minute[0]->property("pointer").toBool())
            return;
        // The handler takes no row and is shared with the menu, so the clicked day has to be made
        // the selected one first.
        m_logic.MintDayIdx = slotOf(r);
        一括入力時間設定_Click();
    });
}

// Enter: clock-in → going-out → return → clock-out, then the next editable row's clock-in;
// below the window the window moves down a day; after the month's last day 閉じる.
void KinmuShosai::connectEnter()
{
    auto *chain = new EnterChain(this);
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r) {
        const Row &row = m_rows[size_t(r)];
        // The first three boxes have a fixed successor in the same row. The handler returns true
        // whatever timeLeft does with the text.
        for (int b = 0; b < 3; ++b)
            chain->add(row.box[size_t(b)], row.box[size_t(b + 1)], [this, r, b] {
                timeLeft(r, b);
                return true;
            });
        // The successor is a function here because it depends on the scroll position and on which
        // boxes are enabled when Enter is pressed; finding it may itself scroll the table.
        chain->add(row.box[3], EnterChain::Next([this, r] { return nextAfterTaikin(r); }), [this, r] {
            timeLeft(r, 3);
            return true;
        });
    }
}

// Searches downwards for an enabled clock-in box. Past the last row it scrolls by one day and
// looks at the last row again, which then shows a new day. Each such pass raises the scroll value,
// so the search ends at an editable day or, at the maximum, at the close button.
QWidget *KinmuShosai::nextAfterTaikin(int r)
{
    for (int i = r + 1;; ++i) {
        if (i >= KinmuShosaiLogic::kRows) {
            if (scrollValue() >= vsbScroll->maximum())
                return closeCommand();
            setScrollValue(scrollValue() + 1);
            // After the scroll only the last row shows a day not yet examined; the rows above it
            // have moved up and need no second look.
            i = KinmuShosaiLogic::kRows - 1;
        }
        QLineEdit *in = m_rows[size_t(i)].box[0];
        if (in->isEnabled())
            return in;
        // Ends the search when the month's last day is not editable either. Without a further day
        // to scroll to, the close button takes the focus.
        if (i == KinmuShosaiLogic::kRows - 1 && scrollValue() >= vsbScroll->maximum())
            return closeCommand();
    }
}

// Moves the band left by whole columns: value 4 gives x = -256, so column 4 stands at the frame's
// left edge. The clamp keeps the band from leaving an empty area on either side.
void KinmuShosai::setBandValue(int value) { m_band->move(-std::clamp(value, 0, 10) * kColW, 0); }

// Only observes focus changes: its own branches return false, so the widgets still handle the
// event themselves.
bool KinmuShosai::eventFilter(QObject *watched, QEvent *event)
{
    if (Screen::eventFilter(watched, event))
        return true;
    const QEvent::Type t = event->type();
    // The grid that takes the focus gets the strong yellow and the other the light one. Losing the
    // focus changes nothing, so the last used grid stays marked.
    if (t == QEvent::FocusIn && (watched == fxgJiyuu || watched == fxgJiyuuShosai)) {
        gridColor(fxgJiyuu, watched == fxgJiyuu ? kGridYellow : kGridLightYellow);
        gridColor(fxgJiyuuShosai, watched == fxgJiyuu ? kGridLightYellow : kGridYellow);
        return false;
    }
    // The filter receives every event of the watched widgets, so anything but a focus change
    // leaves before the search through the rows.
    if (t != QEvent::FocusIn && t != QEvent::FocusOut)
        return false;
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r) {
        const Row &row = m_rows[size_t(r)];
        if (watched == row.pattern) {
            if (t == QEvent::FocusIn) {
                // Kind 4 stands for the pattern combo; 0 to 3 are the time boxes in their order
                // from clock-in to clock-out.
                m_logic.MintDayIdx = slotOf(r);
                m_logic.MintFocusKind = 4;
            }
            return false;
        }
        for (int b = 0; b < 4; ++b) {
            if (watched != row.box[size_t(b)])
                continue;
            if (t == QEvent::FocusIn) {
                // When a popup closes, the focus returns to the box with this reason. The
                // selection is left alone then, so a day chosen for the popup is not replaced by
                // the box's own day.
                if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                    m_logic.MintDayIdx = slotOf(r);
                    m_logic.MintFocusKind = b;
                }
            } else {
                // Runs for every focus loss, whatever its reason. Since the Enter chain calls
                // timeLeft as well, it has to cope with being called again for a box already dealt
                // with.
                timeLeft(r, b);
            }
            return false;
        }
    }
    return false;
}
