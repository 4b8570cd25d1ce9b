#include "timesheet/gui/kinmushosai.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/gui/excelshutsuryoku.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/gui/shonindialog.h"
#include "timesheet/kinmuhyo_view.h"
#include "timesheet/kinmuoutput.h"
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
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

namespace {

// Geometry of the day table: every row and every minute column has its fixed place, so a
// scroll only refills texts (vertically) or moves one widget (horizontally).
constexpr int kRowH = 22, kPitch = 24, kColW = 64, kBandCols = 3;
constexpr int kTitleBack = 0xFFC0FF;
constexpr int kSumBack = 0xFFFFC0;
constexpr int kGridYellow = 0x00FFFF, kGridLightYellow = 0xC0FFFF;
const QString kRireki = QStringLiteral("勤務表履歴");

KinmuShosai::DayDialog &dayDialog()
{
    static KinmuShosai::DayDialog d;
    return d;
}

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

QAction *item(QMenu *menu, const char *name)
{
    QAction *a = menu->addAction(QString::fromUtf8(name));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

void setBox(QLineEdit *e, const QString &text)
{
    if (Input::fieldText(e) == text)
        return;
    const QSignalBlocker block(e);
    Input::setFieldText(e, text);
}

void gridColor(QTableWidget *g, int colorRef)
{
    g->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: %1; selection-color: black; }")
                         .arg(cssColor(colorRef)));
}

// A count grid: the name centred, the number of days right-aligned.
void fillCounts(QTableWidget *g, const QList<KinmuShosaiView::Count> &rows)
{
    g->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *name = new QTableWidgetItem(rows[i].text);
        name->setTextAlignment(Qt::AlignCenter);
        auto *n = new QTableWidgetItem(QString::number(rows[i].days));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, 0, name);
        g->setItem(i, 1, n);
    }
}

} // namespace

void KinmuShosai::setDayDialog(DayDialog open) { dayDialog() = std::move(open); }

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
    auto *h = new QHBoxLayout;
    auto *lblTitle = new QLabel(QStringLiteral("勤務表詳細"), w);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lblTitle->setFont(f);
    h->addWidget(lblTitle);
    h->addSpacing(12);
    QHBoxLayout *month = buildMonthRow(w);
    for (QPushButton *b : {monthRow().cmdPreMth, monthRow().cmdNxtMth})
        b->setFixedWidth(30);
    h->addLayout(month);
    h->addStretch(1);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(h);
    std::array<QComboBox *, 4> units{};
    QGridLayout *g = buildUnitRow(w, units);
    cmbJigyosho = units[0];
    cmbBumon = units[1];
    cmbBuka = units[2];
    cmbName = units[3];
    v->addLayout(g);
    return w;
}

QWidget *KinmuShosai::buildTable()
{
    auto *w = new QWidget(this);
    // Fixed columns: date, weekday, pattern, two reasons, four times with their spin bars.
    const int xDay = 0, xYoubi = 32, xPattern = 58, xJiyuu1 = 202, xJiyuu2 = 254, xTime = 306, timeStep = 64;
    const int xBand = xTime + 4 * timeStep + 2;
    const int bandW = kBandCols * kColW;
    const int xScroll = xBand + bandW + 2;
    const int yRows = kPitch;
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

    fraKinmu = new QFrame(w);
    fraKinmu->setObjectName(QStringLiteral("fraKinmu"));
    place(fraKinmu, xBand, 0, bandW, ySum + kRowH);
    m_band = new QWidget(fraKinmu);
    m_band->setObjectName(QStringLiteral("band"));
    m_band->setGeometry(0, 0, 13 * kColW, ySum + kRowH);
    const auto &cols = KinmuShosaiView::columns();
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
            e->setCompleteWhenLeft(false);
            place(e, xTime + b * timeStep, y, 46);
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
        connectRow(r);
    }

    auto *lblGoukei = heading(w, QStringLiteral("lblGoukei"), QStringLiteral("合計時間"), kSumBack);
    place(lblGoukei, xTime + 3 * timeStep, ySum, timeStep);

    cmdJojun = new QPushButton(QStringLiteral("▲"), w);
    cmdJojun->setObjectName(QStringLiteral("cmdJojun"));
    cmdJojun->setToolTip(QStringLiteral("上旬"));
    place(cmdJojun, xScroll, 0, 18);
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
    hsbScroll->setRange(0, 10);
    hsbScroll->setPageStep(3);
    place(hsbScroll, xBand, ySum + kPitch, bandW, 16);
    for (QPushButton *b : {cmdJojun, cmdGejun})
        b->setAutoDefault(false);
    connect(cmdJojun, &QPushButton::clicked, this, &KinmuShosai::cmdJojun_Click);
    connect(cmdGejun, &QPushButton::clicked, this, &KinmuShosai::cmdGejun_Click);
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this] {
        MsubSetShosaiData(true);
        focusSelected();
    });
    connect(hsbScroll, &QScrollBar::valueChanged, this, &KinmuShosai::setBandValue);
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
    const auto value = [w](QLabel *&l, const char *name) {
        l = new QLabel(w);
        l->setObjectName(QString::fromUtf8(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(52);
        l->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #a0a0a0; padding: 0 3px;"));
    };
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
    connect(cmbJiyuuKbn, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_setData)
            cmbJiyuuKbn_Click();
    });
    connect(fxgJiyuu, &QTableWidget::itemSelectionChanged, this, &KinmuShosai::detailFill);
    fxgJiyuu->installEventFilter(this);
    fxgJiyuuShosai->installEventFilter(this);
    gridColor(fxgJiyuu, kGridYellow);
    gridColor(fxgJiyuuShosai, kGridLightYellow);
    return w;
}

QWidget *KinmuShosai::buildCommands()
{
    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    cmdPrint = printCommand();
    cmdExcel = excelCommand();
    cmdClose = closeCommand();
    // The history opens by F9 also while its button is disabled.
    cmdKinmuList = bar->insert(cmdPrint, QStringLiteral("cmdKinmuList"), QStringLiteral("勤務表履歴"), {Qt::Key_F9},
                               [this] { cmdKinmuList_Click(); }, CommandBar::Acts::Always);
    for (QPushButton *b : {cmdKinmuList, cmdPrint, cmdExcel, cmdClose})
        b->setMinimumWidth(96);
    return bar;
}

void KinmuShosai::buildPopups()
{
    MenuShonin = new QMenu(QStringLiteral("承認設定(&S)"), this);
    MenuShonin->setObjectName(QStringLiteral("MenuShonin"));
    connect(item(MenuShonin, "承認"), &QAction::triggered, this, [this] { lblDay_DblClick(m_logic.MintDayIdx - scrollValue()); });
    connect(item(MenuShonin, "未承認"), &QAction::triggered, this, [this] { lblDay_DblClick(m_logic.MintDayIdx - scrollValue()); });
    connect(item(MenuShonin, "日付指定"), &QAction::triggered, this, &KinmuShosai::日付指定_Click);
    MenuTimeSet = new QMenu(QStringLiteral("時間設定"), this);
    MenuTimeSet->setObjectName(QStringLiteral("MenuTimeSet"));
    connect(item(MenuTimeSet, "クリア"), &QAction::triggered, this, &KinmuShosai::クリア_Click);
    connect(item(MenuTimeSet, "一括入力時間設定"), &QAction::triggered, this, &KinmuShosai::一括入力時間設定_Click);
    connect(item(MenuTimeSet, "所定出退勤時刻設定"), &QAction::triggered, this, &KinmuShosai::所定出退勤時刻設定_Click);
}

void KinmuShosai::connectRow(int r)
{
    Row &row = m_rows[size_t(r)];
    for (int b = 0; b < 4; ++b) {
        connect(row.box[size_t(b)], &QLineEdit::textEdited, this, [this, r, b] { timeEdited(r, b); });
        connect(row.spin[size_t(b)], &SpinBar::valueChanged, this, [this, r, b](int v) { spin(r, b, v); });
        row.box[size_t(b)]->installEventFilter(this);
    }
    row.pattern->installEventFilter(this);
    connect(row.pattern, &QComboBox::activated, this, [this, r] { patternChosen(r); });
    for (RowLabel *l : {row.day, row.youbi}) {
        connect(l, &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &p) { dayPressed(r, b, p); });
        connect(l, &RowLabel::doubleClicked, this, [this, r] { lblDay_DblClick(r); });
    }
    for (RowLabel *l : {row.jiyuu1, row.jiyuu2})
        connect(l, &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &) {
            if (b != Qt::RightButton)
                jiyuuClicked(r);
        });
    connect(row.minute[0], &RowLabel::pressed, this, [this, r](Qt::MouseButton b, const QPoint &p) { kinmuPressed(r, b, p); });
    connect(row.minute[0], &RowLabel::doubleClicked, this, [this, r] {
        if (!m_rows[size_t(r)].minute[0]->property("pointer").toBool())
            return;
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
        for (int b = 0; b < 3; ++b)
            chain->add(row.box[size_t(b)], row.box[size_t(b + 1)], [this, r, b] {
                timeLeft(r, b);
                return true;
            });
        chain->add(row.box[3], EnterChain::Next([this, r] { return nextAfterTaikin(r); }), [this, r] {
            timeLeft(r, 3);
            return true;
        });
    }
}

QWidget *KinmuShosai::nextAfterTaikin(int r)
{
    for (int i = r + 1;; ++i) {
        if (i >= KinmuShosaiLogic::kRows) {
            if (scrollValue() >= vsbScroll->maximum())
                return cmdClose;
            setScrollValue(scrollValue() + 1);
            i = KinmuShosaiLogic::kRows - 1;
        }
        QLineEdit *in = m_rows[size_t(i)].box[0];
        if (in->isEnabled())
            return in;
        if (i == KinmuShosaiLogic::kRows - 1 && scrollValue() >= vsbScroll->maximum())
            return cmdClose;
    }
}

// ---- opening, month, units and employee ----

void KinmuShosai::beforeFirstShow() { ensureLoaded(); }

void KinmuShosai::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    WaitPointer wait;
    m_logic.takeHandOver();
    lockOrganisation();
    const int first = KinmuShosaiLogic::firstSlotFor(m_logic.MintDayIdx);
    MsubChangeNenGetudo(GstrTargetNengetsudo);
    setScrollValue(first);
}

void KinmuShosai::afterShow() { focusSelected(); }

void KinmuShosai::focusSelected()
{
    const int r = m_logic.MintDayIdx - scrollValue();
    if (r < 0 || r >= KinmuShosaiLogic::kRows)
        return;
    const Row &row = m_rows[size_t(r)];
    QWidget *w = m_logic.MintFocusKind == 4 ? static_cast<QWidget *>(row.pattern)
                                            : row.box[size_t(std::clamp(m_logic.MintFocusKind, 0, 3))];
    if (w->isEnabled() && w->isVisibleTo(this))
        w->setFocus();
}

void KinmuShosai::monthChosen(const QString &nengetsudo) { MsubChangeNenGetudo(nengetsudo); }

bool KinmuShosai::MsubChangeNenGetudo(const QString &nengetsudo)
{
    if (!changePeriod(MonthRow::Range::month(nengetsudo)))
        return false;
    setScrollValue(0);
    setBandValue(0);
    {
        const QSignalBlocker block(hsbScroll);
        hsbScroll->setValue(0);
    }
    return true;
}

void KinmuShosai::takePeriod(const MonthRow::Range &range) { m_logic.chooseMonth(range.to); }

MonthSheet::PeriodUnits KinmuShosai::periodUnits()
{
    return {m_logic.MstrShimeDate, &m_logic.MstrJigyoshoCd, &m_logic.MstrBumonCd, &m_logic.MstrBukaCd,
            &m_logic.edit().shain.shainBng, {}};
}

void KinmuShosai::nothingToChoose()
{
    m_logic.edit().shain = KinmuHyoLogic::Shain();
    makeCalendar();
}

void KinmuShosai::unitChosen(int level, bool)
{
    const bool loading = organisation()->isLoading();
    QString *const codes[] = {&m_logic.MstrJigyoshoCd, &m_logic.MstrBumonCd, &m_logic.MstrBukaCd};
    QComboBox *const combos[] = {cmbJigyosho, cmbBumon, cmbBuka};
    if (level == OrganisationFilter::Name) {
        const int idx = cmbName->currentIndex();
        const OrganisationFilter *f = organisation();
        if (idx >= 0 && !cmbName->currentText().isEmpty()) {
            WaitPointer wait;
            m_logic.MintSimeDay = cmbName->itemData(idx).toInt();
            m_logic.edit().shain = {code(cmbName), m_logic.MintSimeDay, f->kyujitsuPtnCd.value(idx),
                                    f->heijitsuTaikeiCd.value(idx), f->kyujitsuTaikeiCd.value(idx)};
            m_logic.MsubGetKinmuData();
            m_calendarShown = false;
            MsubSetShosaiData(false);
        } else {
            m_logic.edit().shain = KinmuHyoLogic::Shain();
            makeCalendar();
        }
        return;
    }
    *codes[level] = code(combos[level]);
    if (loading)
        return;
    for (int l = level + 1; l < 3; ++l)
        codes[l]->clear();
    m_logic.edit().shain = KinmuHyoLogic::Shain();
    makeCalendar();
}

// A blank month without an employee; a second clearing does not build it again.
void KinmuShosai::makeCalendar()
{
    if (m_calendarShown)
        return;
    const int idx = cmbName->currentIndex();
    QString ptn = idx < 0 ? QString() : organisation()->kyujitsuPtnCd.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    m_logic.MsubMakeCalendar(ptn, idx < 0 ? GintKaishaShimebi : m_logic.MintSimeDay);
    m_calendarShown = true;
    MsubSetShosaiData(false);
}

// ---- display ----

int KinmuShosai::scrollValue() const { return vsbScroll->value(); }

void KinmuShosai::setScrollValue(int value) { vsbScroll->setValue(std::clamp(value, 0, vsbScroll->maximum())); }

void KinmuShosai::setBandValue(int value) { m_band->move(-std::clamp(value, 0, 10) * kColW, 0); }

void KinmuShosai::MsubSetShosaiData(bool LblnScrollOnly)
{
    setCaptionSuffix(m_logic.decideRights());
    lblTtlDate->setToolTip(m_logic.edit().MblnKngnShonin ? QStringLiteral("ダブルクリック  →  勤務時間承認／承認解除")
                                                         : QString());
    const bool filling = m_setData;
    m_setData = true;
    if (!LblnScrollOnly) {
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setMaximum(m_logic.scrollMax);
    }
    const int today = cmbName->currentIndex() >= 0 && !m_logic.shainBng().isEmpty()
                          ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay)
                          : -1;
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r)
        applyRow(r, today);
    cmdJojun->setEnabled(scrollValue() > 0);
    cmdGejun->setEnabled(scrollValue() < vsbScroll->maximum());
    if (!LblnScrollOnly) {
        const bool shown = !m_logic.shainBng().isEmpty();
        cmdKinmuList->setEnabled(shown && Screens::available(kRireki));
        cmdExcel->setEnabled(shown);
        MsubSetTotal();
        cmbJiyuuKbn->setCurrentIndex(0);
        m_setData = filling;
        cmbJiyuuKbn_Click();
    }
    m_setData = filling;
}

void KinmuShosai::applyRow(int r, int today)
{
    Row &row = m_rows[size_t(r)];
    const int slot = slotOf(r);
    const KinmuShosaiView::Row v = KinmuShosaiView::row(m_logic, slot, today);
    row.day->setText(v.day);
    row.youbi->setText(v.youbi);
    paintLabel(row.day, v.dayBack, v.dayFore);
    paintLabel(row.youbi, v.dayBack, v.dayFore);
    setPointer(row.day, v.shoninPointer, true);
    setPointer(row.youbi, v.shoninPointer, true);
    {
        const QSignalBlocker block(row.pattern);
        row.pattern->setCurrentIndex(v.patternIndex);
    }
    QPalette pp = row.pattern->palette();
    const QColor fore = v.patternHoliday ? QColor(255, 0, 0) : QColor(0, 0, 0);
    if (pp.color(QPalette::ButtonText) != fore) {
        pp.setColor(QPalette::ButtonText, fore);
        pp.setColor(QPalette::Text, fore);
        row.pattern->setPalette(pp);
    }
    for (int b = 0; b < 4; ++b)
        setBox(row.box[size_t(b)], v.times[size_t(b)]);
    for (int k = 0; k < 13; ++k) {
        row.minute[size_t(k)]->setText(v.minutes[size_t(k)]);
        paintLabel(row.minute[size_t(k)], v.minuteBack, 0);
    }
    row.jiyuu1->setText(v.jiyuu1);
    row.jiyuu2->setText(v.jiyuu2);
    paintLabel(row.jiyuu1, KinmuHyoView::kJiyuuBack, v.jiyuu1Fore);
    paintLabel(row.jiyuu2, KinmuHyoView::kJiyuuBack, v.jiyuu2Fore);
    for (QWidget *l : std::initializer_list<QWidget *>{row.day, row.youbi, row.jiyuu1, row.jiyuu2})
        l->setEnabled(v.labelsEnabled);
    setRowEnabled(r, v.editable);
}

void KinmuShosai::setRowEnabled(int r, bool enabled)
{
    Row &row = m_rows[size_t(r)];
    row.pattern->setEnabled(enabled);
    for (int b = 0; b < 4; ++b) {
        row.box[size_t(b)]->setEnabled(enabled);
        row.spin[size_t(b)]->setEnabled(enabled);
    }
    setPointer(row.minute[0], enabled, true);
}

void KinmuShosai::MsubSetTotal()
{
    const GtypKinmuMonth &m = m_logic.doc.month;
    for (int k = 0; k < 13; ++k)
        m_sums[size_t(k)]->setText(GfncstrMinToHour(KinmuShosaiView::sumOnScreen(m, k), false));
    lblSumShoteiKinmu->setText(GfncstrMinToHour(m.所定勤務合計, false));
    lblShotei->setText(QString::number(m.所定出勤日数));
    lblShukkin->setText(QString::number(m.出勤日数));
    lblMinyuu->setText(QString::number(m.未入力日数));
    lblMishonin->setText(QString::number(m.未承認日数));
}

void KinmuShosai::cmbJiyuuKbn_Click()
{
    const QList<KinmuShosaiView::Count> rows = KinmuShosaiView::reasonCounts(m_logic.doc.days, cmbJiyuuKbn->currentIndex());
    const int selected = std::max(0, fxgJiyuu->currentRow());
    {
        const QSignalBlocker block(fxgJiyuu);
        fillCounts(fxgJiyuu, rows);
        if (!rows.isEmpty())
            fxgJiyuu->selectRow(std::min(selected, int(rows.size()) - 1));
    }
    detailFill();
}

void KinmuShosai::detailFill()
{
    const int row = fxgJiyuu->currentRow();
    const QString text = row >= 0 && fxgJiyuu->item(row, 0) ? fxgJiyuu->item(row, 0)->text() : QString();
    const QList<KinmuShosaiView::Count> rows =
        KinmuShosaiView::detailCounts(m_logic.doc.days, cmbJiyuuKbn->currentIndex(), text);
    const QSignalBlocker block(fxgJiyuuShosai);
    fillCounts(fxgJiyuuShosai, rows);
}

// ---- editing ----

// After a change of the day: its row (and any other day a link took along), the totals and
// the reason grids.
void KinmuShosai::recalcShown(int)
{
    const bool filling = m_setData;
    m_setData = true;
    const int today = cmbName->currentIndex() >= 0 && !m_logic.shainBng().isEmpty()
                          ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay)
                          : -1;
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r)
        applyRow(r, today);
    MsubSetTotal();
    m_setData = filling;
    cmbJiyuuKbn_Click();
}

void KinmuShosai::timeEdited(int r, int box)
{
    if (m_setData)
        return;
    const int slot = slotOf(r);
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), Input::fieldText(m_rows[size_t(r)].box[size_t(box)]));
    recalcShown(slot);
}

void KinmuShosai::timeLeft(int r, int box)
{
    const int slot = slotOf(r);
    if (m_setData || !m_logic.edit().rowEditable(slot))
        return;
    QLineEdit *e = m_rows[size_t(r)].box[size_t(box)];
    const QString t = GfncstrTimeFormat(Input::fieldText(e));
    if (t == Input::fieldText(e))
        return;
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), t);
    recalcShown(slot);
}

void KinmuShosai::spin(int r, int box, int value)
{
    Row &row = m_rows[size_t(r)];
    QLineEdit *e = row.box[size_t(box)];
    const QString before = Input::fieldText(e);
    GsubSpinTime(row.spinValue[size_t(box)], value, e, box == 3 ? GstrIkkatsuTaikin : GstrIkkatsuShukkin);
    const int slot = slotOf(r);
    if (Input::fieldText(e) == before || !m_logic.edit().rowEditable(slot))
        return;
    m_logic.edit().enterTime(slot, KinmuHyoLogic::TimeBox(box), Input::fieldText(e));
    recalcShown(slot);
}

void KinmuShosai::patternChosen(int r)
{
    if (m_setData)
        return;
    const int slot = slotOf(r);
    const KinmuTaikei *p = KinmuTaikeiTable::at(m_rows[size_t(r)].pattern->currentIndex());
    if (!p || !m_logic.edit().rowEditable(slot))
        return;
    GtypKinmuDay &d = m_logic.doc.day(slot);
    if (p->勤務体系コード != d.勤務体系コード) {
        d.勤務体系コード = p->勤務体系コード;
        m_logic.edit().MsubChangeTime(slot);
    }
    recalcShown(slot);
}

void KinmuShosai::クリア_Click()
{
    const int slot = m_logic.MintDayIdx;
    if (slot < 0 || slot > 30 || m_logic.doc.day(slot).事由[0].事由略称 == QStringLiteral("休日"))
        return;
    m_logic.edit().clearTime(slot);
    recalcShown(slot);
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::一括入力時間設定_Click()
{
    const int slot = m_logic.MintDayIdx;
    m_logic.edit().timeIkkatsu(slot);
    recalcShown(slot);
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::所定出退勤時刻設定_Click()
{
    const int slot = m_logic.MintDayIdx;
    m_logic.edit().timeShotei(slot);
    recalcShown(slot);
    m_logic.MintFocusKind = 0;
    focusSelected();
}

void KinmuShosai::dayPressed(int r, Qt::MouseButton button, const QPoint &pos)
{
    if (!m_rows[size_t(r)].day->property("pointer").toBool())
        return;
    m_logic.MintDayIdx = slotOf(r);
    if (button != Qt::RightButton)
        return;
    const bool approved = m_logic.doc.day(slotOf(r)).承認未承認フラグ == 1;
    MenuShonin->findChild<QAction *>(QStringLiteral("承認"))->setVisible(!approved);
    MenuShonin->findChild<QAction *>(QStringLiteral("未承認"))->setVisible(approved);
    MenuShonin->popup(pos);
}

void KinmuShosai::kinmuPressed(int r, Qt::MouseButton button, const QPoint &pos)
{
    if (!m_rows[size_t(r)].minute[0]->property("pointer").toBool())
        return;
    m_logic.MintDayIdx = slotOf(r);
    if (button == Qt::RightButton)
        MenuTimeSet->popup(pos);
}

void KinmuShosai::lblDay_DblClick(int r)
{
    if (r < 0 || r >= KinmuShosaiLogic::kRows || !m_rows[size_t(r)].day->property("pointer").toBool())
        return;
    if (!m_logic.edit().toggleShonin(slotOf(r)))
        return;
    const bool filling = m_setData;
    m_setData = true;
    applyRow(r, cmbName->currentIndex() >= 0 ? KinmuHyoView::todaySlot(m_logic.MstrNenGetudo, m_logic.MintSimeDay) : -1);
    lblMishonin->setText(QString::number(m_logic.doc.month.未承認日数));
    m_setData = filling;
}

void KinmuShosai::日付指定_Click()
{
    if (!m_logic.edit().approvable())
        return;
    const auto range = KinmuHyoView::ikkatsuRange(m_logic.doc.days);
    ShoninDialog dlg(range.first, range.second, this);
    openModal(&dlg);
    if (dlg.MintDayFrom == 0 && dlg.MintDayTo == 0)
        return;
    WaitPointer wait;
    m_logic.edit().setShoninRange(dlg.MintDayFrom, dlg.MintDayTo, dlg.MblnMishonin);
    MsubSetShosaiData(false);
}

void KinmuShosai::jiyuuClicked(int r)
{
    const int slot = slotOf(r);
    if (m_logic.shainBng().isEmpty() || m_logic.doc.day(slot).isSpare())
        return;
    m_logic.MintDayIdx = slot;
    m_logic.MintFocusKind = 0;
    if (!dayDialog())
        return;
    if (dayDialog()(this))
        MsubSetShosaiData(false);
}

// ---- side commands, storing and closing ----

void KinmuShosai::cmdJojun_Click() { setScrollValue(0); }

void KinmuShosai::cmdGejun_Click() { setScrollValue(vsbScroll->maximum()); }

void KinmuShosai::cmdKinmuList_Click()
{
    if (!Screens::available(kRireki))
        return;
    {
        WaitPointer wait;
        if (!MsubSaveKinmuData())
            return;
    }
    Screen *history = Screens::create<MonthHandOver>(kRireki, [this](MonthHandOver &h) {
        h.MstrNenGetudoTo = m_logic.MstrNenGetudo;
        h.MintSimeDay = m_logic.MintSimeDay;
        h.MstrShainBng = m_logic.shainBng();
    });
    if (!history)
        return;
    openModal(history);
    if (history->kind() == Screen::Kind::Dialog)
        delete history;
}

bool KinmuShosai::MsubSaveKinmuData()
{
    m_storeFailed = !m_logic.MsubSaveKinmuData();
    return !m_storeFailed;
}

bool KinmuShosai::confirmUnload()
{
    if (!m_loaded || m_logic.handedOver())
        return true; // the month goes back to the timesheet unstored
    if (m_storeFailed && !GblnSystemEnd)
        return askToLeaveUnstoredMonth();
    WaitPointer wait;
    return MsubSaveKinmuData() || GblnSystemEnd;
}

void KinmuShosai::unload()
{
    WaitPointer wait;
    if (m_loaded) {
        if (m_logic.handedOver()) {
            m_logic.handBackMonth();
        } else {
            auto *sheet = qobject_cast<KinmuHyo *>(MfrmCallGamen.data());
            if (!sheet)
                sheet = qobject_cast<KinmuHyo *>(Screens::find(KinmuHyoLogic::kGamen));
            m_logic.reloadTimesheet(sheet ? sheet->logic().shain : KinmuHyoLogic::Shain());
        }
    }
    // Only now that the month is stored or back with the timesheet does the row go.
    GsubDeleteHaita(KinmuShosaiLogic::kGamen);
    m_logic.edit().forgetLock();
}

bool KinmuShosai::eventFilter(QObject *watched, QEvent *event)
{
    if (Screen::eventFilter(watched, event))
        return true;
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn && (watched == fxgJiyuu || watched == fxgJiyuuShosai)) {
        gridColor(fxgJiyuu, watched == fxgJiyuu ? kGridYellow : kGridLightYellow);
        gridColor(fxgJiyuuShosai, watched == fxgJiyuu ? kGridLightYellow : kGridYellow);
        return false;
    }
    if (t != QEvent::FocusIn && t != QEvent::FocusOut)
        return false;
    for (int r = 0; r < KinmuShosaiLogic::kRows; ++r) {
        const Row &row = m_rows[size_t(r)];
        if (watched == row.pattern) {
            if (t == QEvent::FocusIn) {
                m_logic.MintDayIdx = slotOf(r);
                m_logic.MintFocusKind = 4;
            }
            return false;
        }
        for (int b = 0; b < 4; ++b) {
            if (watched != row.box[size_t(b)])
                continue;
            if (t == QEvent::FocusIn) {
                if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                    m_logic.MintDayIdx = slotOf(r);
                    m_logic.MintFocusKind = b;
                }
            } else {
                timeLeft(r, b);
            }
            return false;
        }
    }
    return false;
}

// ---- Excel ----

void KinmuShosai::cmdExcel_Click()
{
    if (!cmdExcel->isEnabled())
        return;
    ExcelShutsuryoku::openFor(*this);
}

KinmuShosaiReport KinmuShosai::reportData() const
{
    const QString title =
        monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText() + QStringLiteral("月度");
    const QStringList shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                 cmbName->currentText()};
    return kinmuShosaiReport(title, shozoku, m_logic.doc.days, m_logic.doc.month, m_logic.MlngYoubiColor);
}

bool KinmuShosai::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    if (report != ExcelDispatch::Report::KinmuShosai)
        return false;
    MsubOutputExcelKinmuShosai(LblnOutputHouhou);
    return true;
}

void KinmuShosai::MsubOutputExcelKinmuShosai(bool LblnOutputHouhou)
{
    WaitPointer wait;
    // Asked for while the sheet is not open, it loads the timesheet's month hidden (the output
    // dialog unloads it again).
    ensureLoaded();
    outputExcelKinmuShosai(LblnOutputHouhou, reportData());
}
