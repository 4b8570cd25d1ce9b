#include "worksheets/gui/sagyohyo.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "employees/gui/kakushumasterlist.h"
#include "excel/gui/excelshutsuryoku.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/rowwidgets.h"
#include "worksheets/worknotice.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Colours as 0x00BBGGRR.
constexpr int kPaleYellow = 0xC0FFFF, kYellow = 0x00FFFF, kWhite = 0xFFFFFF, kPaleOrange = 0xC0E0FF;
constexpr int kCyan = 0xFFFF00, kPaleCyan = 0xFFFFC0, kTitleBack = 0xFFC0FF;
constexpr int kRowH = 20, kPitch = 24, kColW = 64;
constexpr int xNo = 0, xSagyo = 30, xKoutei = 234, xKouteiBtn = 280, xCells = 304;
constexpr int xSum = xCells + SagyoHyo::kCols * kColW, xVsb = xSum + 66;
constexpr int yRows = 3 * (kRowH + 2), yBottom = yRows + SagyoHyo::kRows * kPitch;
const QString kSagyoList = QStringLiteral("作業一覧");
const QString kRireki = QStringLiteral("作業表履歴");

QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

void paintBox(QWidget *w, int back)
{
    if (w->property("back").toInt() == back && w->property("back").isValid())
        return;
    w->setProperty("back", back);
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(cssColor(back)));
}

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
    QHBoxLayout *month = buildMonthRow(w);
    for (QPushButton *b : {monthRow().cmdPreMth, monthRow().cmdNxtMth})
        b->setFixedWidth(30);
    h->addLayout(month);
    cmdToday = new QPushButton(QStringLiteral("今日"), w);
    cmdToday->setObjectName(QStringLiteral("cmdToday"));
    cmdToday->setAutoDefault(false);
    connect(cmdToday, &QPushButton::clicked, this, &SagyoHyo::cmdToday_Click);
    h->addWidget(cmdToday);
    h->addStretch(1);
    h->addWidget(buildClock(w));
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
        connect(combo, &QComboBox::activated, this, [this, r] {
            if (!m_drawing)
                m_sheet.MstrSagyo[rowOf(r)] = m_sagyo[size_t(r)]->currentText();
        });
        m_sagyo[size_t(r)] = combo;
        auto *koutei = new QLineEdit(w);
        koutei->setObjectName(arrayName(QStringLiteral("txtKoutei"), r));
        koutei->setMaxLength(4);
        Input::setImeMode(koutei, Input::ImeMode::Disabled);
        koutei->installEventFilter(this);
        place(koutei, xKoutei, y, 44);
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

    const auto button = [this, w](QPushButton *&b, const char *name, const char *text, const char *tip) {
        b = new QPushButton(QString::fromUtf8(text), w);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(tip));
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
    place(hsbScroll, xCells, yBottom + 2 * kPitch, kCols * kColW - 2 * kColW - 4, 18);
    place(cmdGejun, xSagyo, yBottom + 2 * kPitch, 28);
    connect(cmdPrev, &QPushButton::clicked, this, [this] { vsbScroll->setValue(std::max(0, vsbScroll->value() - kRows)); });
    connect(cmdNext, &QPushButton::clicked, this,
            [this] { vsbScroll->setValue(std::min(vsbScroll->maximum(), vsbScroll->value() + kRows)); });
    connect(cmdJojun, &QPushButton::clicked, this, [this] { hsbScroll->setValue(0); });
    connect(cmdGejun, &QPushButton::clicked, this, [this] { hsbScroll->setValue(hsbScroll->maximum()); });
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this](int value) {
        const int old = m_topRow;
        m_topRow = value;
        MsubSetSagyoGamen(-1);
        const int r = m_curRow + old - value;
        if (r >= 0 && r < kRows)
            focusCell(r, m_curCol);
    });
    connect(hsbScroll, &QScrollBar::valueChanged, this, [this](int value) {
        const int old = m_topDay;
        m_topDay = value;
        MsubSetSagyoGamen(0);
        const int c = m_curCol + old - value;
        if (m_curCol >= 0 && c >= 0 && c < kCols && std::find(m_time.begin(), m_time.end(), focusWidget()) != m_time.end())
            focusCell(m_curRow, c);
    });
    w->setFixedSize(xVsb + 20, yBottom + 3 * kPitch);
    return w;
}

QWidget *SagyoHyo::buildCommands()
{
    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    cmdPrint = printCommand();
    cmdExcel = excelCommand();
    cmdClose = closeCommand();
    cmdPreMonthCopy = bar->insert(cmdPrint, QStringLiteral("cmdPreMonthCopy"), QStringLiteral("前月作業コピー"), {},
                                  [this] { cmdPreMonthCopy_Click(); });
    cmdSagyoList = bar->insert(cmdPrint, QStringLiteral("cmdSagyoList"), kSagyoList, {Qt::Key_F8},
                               [this] { cmdSagyoList_Click(); });
    cmdSagyoRireki = bar->insert(cmdPrint, QStringLiteral("cmdSagyoRireki"), kRireki, {Qt::Key_F9},
                                 [this] { cmdSagyoRireki_Click(); });
    for (QPushButton *b : {cmdPreMonthCopy, cmdSagyoList, cmdSagyoRireki, cmdPrint, cmdExcel, cmdClose})
        b->setMinimumWidth(96);
    return bar;
}

// ---- opening, units, months ----

void SagyoHyo::beforeFirstShow()
{
    m_loaded = true;
    WaitPointer wait;
    if (!openedFromKinmuHyo)
        MstrJigyoshoCd = MstrBumonCd = MstrBukaCd = QStringLiteral("　");
    lockOrganisation();
    const bool fits = GintSagyoMax < 11;
    for (QWidget *c : {static_cast<QWidget *>(vsbScroll), static_cast<QWidget *>(cmdPrev), static_cast<QWidget *>(cmdNext)})
        c->setVisible(!fits);
    {
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setRange(0, std::max(0, GintSagyoMax - kRows));
    }
    MsubChangeNenGetudo(MstrNenGetudo);
    if (GfncvarGetNengetsudo(MintSimeDay, GdatSysDate.year(), GdatSysDate.month(), GdatSysDate.day()) == MstrNenGetudo)
        cmdToday_Click();
    cmdSagyoList->setEnabled(Screens::available(kSagyoList) && !GfncblnFormLoaded(kSagyoList) && GintKojinSansho > 0);
}

void SagyoHyo::afterShow()
{
    if (MintActiveIdx >= 0 && MintActiveIdx < kCols) {
        QLineEdit *e = m_time[size_t(MintActiveIdx)];
        if (e->isEnabled()) {
            e->setFocus();
            e->selectAll();
        }
    }
    MintActiveIdx = -1;
}

bool SagyoHyo::MsubChangeNenGetudo(const QString &nengetsudo)
{
    if (!changePeriod(MonthRow::Range::month(nengetsudo)))
        return false; // the sheet shown could not be stored: it stays, with its month
    {
        const QSignalBlocker a(vsbScroll), b(hsbScroll);
        vsbScroll->setValue(0);
        hsbScroll->setValue(0);
        m_topRow = m_topDay = 0;
    }
    MsubSetSagyoGamen(0);
    cmdToday->setEnabled(GfncvarGetNengetsudo(MintSimeDay, GdatSysDate.year(), GdatSysDate.month(), GdatSysDate.day())
                         == MstrNenGetudo);
    return true;
}

void SagyoHyo::takePeriod(const MonthRow::Range &range)
{
    MstrNenGetudo = range.to;
    m_simeDate = GfncvarShimeDateFromYM(MstrNenGetudo, MintSimeDay);
}

MonthSheet::PeriodUnits SagyoHyo::periodUnits()
{
    return {m_simeDate, &MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng, {}};
}

void SagyoHyo::nothingToChoose()
{
    MstrShainBng.clear();
    clearSheet();
}

void SagyoHyo::unitChosen(int level, bool)
{
    if (level == OrganisationFilter::Name) {
        const int idx = cmbName->currentIndex();
        if (idx >= 0 && !cmbName->currentText().isEmpty()) {
            MstrShainBng = code(cmbName);
            MintSimeDay = cmbName->itemData(idx).toInt();
            loadEmployee();
        } else {
            MstrShainBng.clear();
            clearSheet();
        }
        return;
    }
    QString *const codes[] = {&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd};
    QComboBox *const combos[] = {cmbJigyosho, cmbBumon, cmbBuka};
    *codes[level] = code(combos[level]);
    if (organisation()->isLoading())
        return;
    for (int l = level + 1; l < 3; ++l)
        codes[l]->clear();
    MstrShainBng.clear();
    clearSheet();
    vsbScroll->setValue(0);
}

void SagyoHyo::loadEmployee()
{
    WaitPointer wait;
    m_sheet.MstrShainBng = MstrShainBng;
    m_sheet.MstrNenGetudo = MstrNenGetudo;
    m_sheet.MintSimeDay = MintSimeDay;
    // Opened from the timesheet on its month: the days as the timesheet holds them, edits included.
    const KinmuDocument &kinmu = kinmuHyoDocument();
    const bool memory = openedFromKinmuHyo && kinmu.month.社員番号 == MstrShainBng && kinmu.month.年月度 == MstrNenGetudo;
    m_sheet.MsubGetSagyoData(memory ? &kinmu.days : nullptr);
    MsubSetSagyoCombo(MstrNenGetudo);
    {
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setValue(0);
        m_topRow = 0;
    }
    MsubSetSagyoGamen(0);
}

void SagyoHyo::clearSheet()
{
    if (m_sheet.MstrShainBng.isEmpty() && m_sheet.MintDayCount > 0 && m_sheet.MstrNenGetudo == MstrNenGetudo)
        return; // already the empty calendar of the month
    const int idx = cmbName->currentIndex();
    QString ptn = idx < 0 ? QString() : organisation()->kyujitsuPtnCd.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    m_sheet.MstrShainBng.clear();
    m_sheet.MstrNenGetudo = MstrNenGetudo;
    m_sheet.MsubClearSagyoData(idx < 0 ? GintKaishaShimebi : MintSimeDay, ptn);
    MsubSetSagyoCombo(MstrNenGetudo);
    MsubSetSagyoGamen(0);
}

void SagyoHyo::MsubSetSagyoCombo(const QString &nengetsudo)
{
    QString jig = QStringLiteral("　"), bum = jig, buka = jig;
    if (!MstrShainBng.isEmpty())
        GfnclngGetShozoku(MstrShainBng, CADO::dateParam(m_simeDate), jig, bum, buka);
    const QStringList jobs = SagyoHyoSheet::jobsOfTheMonth(nengetsudo, MintSimeDay, jig, bum, buka);
    m_drawing = true;
    for (QComboBox *c : m_sagyo) {
        const QString keep = code(c);
        c->clear();
        c->addItem(QString());
        c->addItems(jobs);
        c->setCurrentIndex(std::max(keep.isEmpty() ? 0 : GfncintGetComboIndex(c, keep), keep.isEmpty() ? 0 : -1));
    }
    m_drawing = false;
}

// ---- drawing ----

int SagyoHyo::rowOf(int r) const { return m_topRow + r; }
int SagyoHyo::slotOf(int c) const { return m_topDay + c; }

void SagyoHyo::decideLock()
{
    QString suffix;
    bool editable = false;
    if (!MstrShainBng.isEmpty()) {
        const QString key = MstrShainBng + MstrNenGetudo;
        if (!GfncblnKoushinKengen(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, MstrShainBng)) {
            suffix = Haita::readOnlyMark();
        } else if (m_heldKey == key) {
            editable = true; // held already: a redraw does not give it up and take it again
        } else if (isUnloading()) {
            // The check of the focused cell runs as the closing screen hides, after unload() gave
            // the row up: its redraw takes none again.
        } else {
            const QString holder = GfncstrSetHaita(kGamen, key);
            if (holder.isEmpty()) {
                m_heldKey = key;
                editable = true;
            } else {
                m_heldKey.clear(); // taking the key released the user's own row of this screen
                suffix = Haita::heldMark(holder);
            }
        }
    }
    setCaptionSuffix(suffix);
    bool worked = false;
    for (const GtypKinmuDay &d : m_sheet.MtypKinmuData)
        worked = worked || d.勤務時間 > 0;
    m_enable = editable && worked;
}

void SagyoHyo::MsubSetSagyoGamen(int mode)
{
    const bool drawing = m_drawing;
    m_drawing = true;
    decideLock();
    {
        const QSignalBlocker block(hsbScroll);
        hsbScroll->setMaximum(std::max(0, m_sheet.MintDayCount - kCols));
    }
    std::array<qint32, 9> colors{};
    std::array<qint16, 8> kinds{};
    const int idx = cmbName->currentIndex();
    GsubGetKyujitsuPattern(idx < 0 ? GstrKyujituPtnCd.value(0) : organisation()->kyujitsuPtnCd.value(idx), colors, kinds);
    bool anyOpen = false;
    for (int j = 0; j < kCols; ++j) {
        const int d = slotOf(j);
        const bool real = d < m_sheet.MintDayCount && !m_sheet.MtypKinmuData[size_t(d)].isSpare();
        const GtypKinmuDay empty;
        const GtypKinmuDay &day = real ? m_sheet.MtypKinmuData[size_t(d)] : empty;
        const bool approved = day.承認未承認フラグ == 1;
        if (mode == 0) {
            int back = kPaleYellow;
            int y = 0, m = 0;
            if (real)
                GsubGetYearMonth(MstrNenGetudo, MintSimeDay, day.日.trimmed().toInt(), y, m);
            if (real && idx >= 0 && !MstrShainBng.isEmpty() && QDate(y, m, day.日.trimmed().toInt()) == GdatSysDate) {
                back = kYellow;
                MintActiveIdx = j;
            }
            const int fore = colors[size_t(std::clamp<int>(day.曜日色インデックス, 0, 8))];
            m_day[size_t(j)]->setText(day.日);
            m_youbi[size_t(j)]->setText(day.曜日);
            paintLabel(m_day[size_t(j)], back, fore);
            paintLabel(m_youbi[size_t(j)], back, fore);
            m_jiyuu[size_t(j)]->setText(day.事由[0].事由略称);
            paintLabel(m_jiyuu[size_t(j)], kWhite, jiyuuColor(day.事由[0].事由区分));
        }
        const qint32 dayTime = real ? m_sheet.MlngDaySagyoTime[size_t(d)] : 0;
        for (int r = 0; r < kRows; ++r) {
            const int i = r * kCols + j;
            const int row = rowOf(r);
            QLineEdit *e = m_time[size_t(i)];
            if (dayTime > 0 && row < m_sheet.rowCount()) {
                const bool on = !approved && m_enable;
                e->setEnabled(on);
                m_vsb[size_t(i)]->setEnabled(on);
                e->setText(GfncstrMinToHour(m_sheet.minutes(row, d), true));
                paintBox(e, kWhite);
            } else {
                e->setEnabled(false);
                m_vsb[size_t(i)]->setEnabled(false);
                e->clear();
                paintBox(e, kPaleOrange);
            }
        }
        m_dayTotal[size_t(j)]->setText(real ? GfncstrMinToHour(dayTime, true) : QString());
        m_dayLeave[size_t(j)]->setText(real ? GfncstrMinToHour(m_sheet.MintYuukyuTime[size_t(d)], true) : QString());
        paintLabel(m_dayTotal[size_t(j)], approved ? kCyan : kPaleCyan, 0);
        paintLabel(m_dayLeave[size_t(j)], approved ? kCyan : kPaleCyan, 0);
        anyOpen = anyOpen || (real && !approved);
    }
    m_enable = m_enable && anyOpen;
    drawRows();
    cmdPrev->setEnabled(vsbScroll->value() > 0);
    cmdNext->setEnabled(vsbScroll->value() < vsbScroll->maximum());
    cmdJojun->setEnabled(hsbScroll->value() > 0);
    cmdGejun->setEnabled(hsbScroll->value() < hsbScroll->maximum());
    if (mode == 0) {
        const bool shown = !MstrShainBng.isEmpty();
        cmdPreMonthCopy->setEnabled(shown && m_enable);
        cmdSagyoRireki->setEnabled(shown && Screens::available(kRireki));
        cmdExcel->setEnabled(shown);
        const qint32 total = m_sheet.totalSagyoTime();
        m_sum[kRows]->setText(GfncstrMinToHour(total, true));
        lblSumYuukyu->setText(GfncstrMinToHour(m_sheet.MlngSumYuukyuTime, true));
        lblTotalTime->setText(GfncstrMinToHour(total + m_sheet.MlngSumYuukyuTime, true));
    }
    m_drawing = drawing;
}

void SagyoHyo::drawRows()
{
    for (int r = 0; r < kRows; ++r) {
        const int k = rowOf(r);
        const bool exists = k < m_sheet.rowCount();
        for (QWidget *w : {static_cast<QWidget *>(m_no[size_t(r)]), static_cast<QWidget *>(m_sagyo[size_t(r)]),
                           static_cast<QWidget *>(m_koutei[size_t(r)]), static_cast<QWidget *>(m_kouteiBtn[size_t(r)]),
                           static_cast<QWidget *>(m_sum[size_t(r)])})
            w->setVisible(exists);
        for (int j = 0; j < kCols; ++j) {
            m_time[size_t(r * kCols + j)]->setVisible(exists);
            m_vsb[size_t(r * kCols + j)]->setVisible(exists);
        }
        if (!exists)
            continue;
        m_no[size_t(r)]->setText(QString::number(k + 1));
        m_no[size_t(r)]->setToolTip(m_enable ? QStringLiteral("右クリック → 削除") : QString());
        QComboBox *c = m_sagyo[size_t(r)];
        const QString &job = m_sheet.MstrSagyo[k];
        if (job.isEmpty()) {
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        } else {
            int at = c->findText(job);
            if (at < 0) {
                // A job of another unit or one no longer offered still shows on its row.
                c->insertItem(1, job);
                at = 1;
            }
            c->setCurrentIndex(at);
        }
        m_koutei[size_t(r)]->setText(m_sheet.MstrKouteiCd[k]);
        for (QWidget *w : {static_cast<QWidget *>(c), static_cast<QWidget *>(m_koutei[size_t(r)]),
                           static_cast<QWidget *>(m_kouteiBtn[size_t(r)])})
            w->setEnabled(m_enable);
        m_sum[size_t(r)]->setText(m_sheet.MlngSumSagyoTime[k] > 0 ? GfncstrMinToHour(m_sheet.MlngSumSagyoTime[k], false)
                                                                  : QString());
    }
}

void SagyoHyo::cmdToday_Click()
{
    const int d = GfncintGetDayIndex(MstrNenGetudo, MintSimeDay, GfncstrSpace2(GdatSysDate.day()));
    hsbScroll->setValue(d < kCols ? 0 : d - (kCols - 1));
}

bool SagyoHyo::MsubSaveSagyoData()
{
    // Only the user who may change the employee-month and holds it writes it over.
    if (!m_loaded || m_sheet.MstrShainBng.isEmpty() || m_heldKey != m_sheet.MstrShainBng + m_sheet.MstrNenGetudo)
        return true;
    return m_sheet.MsubSaveSagyoData(m_sheet.MstrNenGetudo);
}

void SagyoHyo::unload()
{
    WaitPointer wait;
    m_sheet.MblnSaveSagyo = false;
    MsubSaveSagyoData();
    GsubDeleteHaita(kGamen);
    m_heldKey.clear();
    if (m_sheet.MblnSaveSagyo && !GblnSystemEnd)
        emit WorkNotice::instance().workStored();
}

// ---- time entry ----

void SagyoHyo::focusCell(int r, int c)
{
    QWidget *w = c == -2 ? static_cast<QWidget *>(m_sagyo[size_t(r)])
                 : c == -1 ? static_cast<QWidget *>(m_koutei[size_t(r)])
                           : static_cast<QWidget *>(m_time[size_t(r * kCols + std::clamp(c, 0, kCols - 1))]);
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

void SagyoHyo::txtTime_Validate(int i)
{
    const int row = rowOf(i / kCols), slot = slotOf(i % kCols);
    if (m_drawing || !m_enable || row >= m_sheet.rowCount() || slot >= m_sheet.MintDayCount || !m_time[size_t(i)]->isEnabled())
        return;
    m_sheet.validateTime(row, slot, m_time[size_t(i)]->text());
    MsubSetSagyoGamen(0);
}

void SagyoHyo::vsbTime_Change(int i, int value)
{
    m_curRow = i / kCols;
    m_curCol = i % kCols;
    const int steps = m_spin[size_t(i)] - value;
    m_spin[size_t(i)] = value;
    const int row = rowOf(m_curRow), slot = slotOf(m_curCol);
    if (row >= m_sheet.rowCount() || slot >= m_sheet.MintDayCount)
        return;
    QLineEdit *e = m_time[size_t(i)];
    {
        const QSignalBlocker block(e);
        e->setText(m_sheet.steppedCellTime(row, slot, steps));
    }
    e->setFocus();
    txtTime_Validate(i);
}

void SagyoHyo::txtTime_Enter(int i) { enterFromCell(i / kCols, i % kCols); }

void SagyoHyo::enterFromCell(int r, int col)
{
    if (m_curCol >= 0 && col >= 0)
        txtTime_Validate(r * kCols + col);
    const int start = slotOf(std::max(col, 0));
    const int last = m_sheet.MintDayCount - 1;
    int c = std::max(col, 0) + 1;
    for (;;) {
        if (c >= kCols) {
            if (hsbScroll->value() >= hsbScroll->maximum())
                break;
            hsbScroll->setValue(hsbScroll->value() + 1);
            c = kCols - 1;
        }
        if (slotOf(c) > last)
            break;
        QLineEdit *e = m_time[size_t(r * kCols + c)];
        if (e->isEnabled()) {
            e->setFocus();
            e->selectAll();
            return;
        }
        ++c;
    }
    if (col >= 0 && start >= last) {
        QLineEdit *e = m_time[size_t(r * kCols + std::min(col, kCols - 1))];
        e->setFocus();
        e->selectAll();
        return;
    }
    if (r < kRows - 1 && rowOf(r + 1) < m_sheet.rowCount()) {
        m_sagyo[size_t(r + 1)]->setFocus();
    } else if (m_topRow < m_sheet.rowCount() - kRows) {
        vsbScroll->setValue(vsbScroll->value() + 1);
        m_sagyo[kRows - 1]->setFocus();
    } else {
        cmdClose->setFocus();
    }
}

bool SagyoHyo::eventFilter(QObject *watched, QEvent *event)
{
    const auto index = [](QObject *o, const std::array<QLineEdit *, kRows * kCols> &a) {
        for (int i = 0; i < int(a.size()); ++i)
            if (a[size_t(i)] == o)
                return i;
        return -1;
    };
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress) {
        const int cell = index(watched, m_time);
        int row = -1;
        int kind = 0; // 1 job combo, 2 process field
        for (int r = 0; r < kRows && cell < 0; ++r) {
            if (watched == m_sagyo[size_t(r)])
                row = r, kind = 1;
            else if (watched == m_koutei[size_t(r)])
                row = r, kind = 2;
        }
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (cell >= 0) {
            if (event->type() == QEvent::FocusIn) {
                m_curRow = cell / kCols;
                m_curCol = cell % kCols;
            } else if (event->type() == QEvent::FocusOut && !m_drawing) {
                txtTime_Validate(cell);
            } else if (enter) {
                txtTime_Enter(cell);
                return true;
            }
        } else if (row >= 0) {
            if (event->type() == QEvent::FocusIn) {
                m_curRow = row;
                m_curCol = kind == 1 ? -2 : -1;
            } else if (enter && kind == 1) {
                m_koutei[size_t(row)]->setFocus();
                m_koutei[size_t(row)]->selectAll();
                return true;
            } else if (enter && kind == 2) {
                QLineEdit *first = m_time[size_t(row * kCols)];
                if (first->isEnabled()) {
                    first->setFocus();
                    first->selectAll();
                } else {
                    enterFromCell(row, 0);
                }
                return true;
            }
        }
    }
    return MonthSheet::eventFilter(watched, event);
}

// ---- rows ----

void SagyoHyo::cmdKoutei_Click(int r)
{
    auto *list = new KakushuMasterList;
    list->setAttribute(Qt::WA_DeleteOnClose, false); // its choice is read after it closes
    list->MstrMasterKind = QStringLiteral("工程");
    list->MstrKouteiCd = m_koutei[size_t(r)]->text();
    openModal(list);
    const QString chosen = list->MstrKouteiCd;
    delete list;
    if (!chosen.isEmpty() && rowOf(r) < m_sheet.rowCount()) {
        m_koutei[size_t(r)]->setText(chosen);
        m_sheet.MstrKouteiCd[rowOf(r)] = chosen;
    }
}

void SagyoHyo::削除_Click()
{
    const int row = rowOf(m_delRow);
    if (row >= m_sheet.rowCount())
        return;
    if (m_sheet.deleteSheetRow(row, m_sagyo[size_t(m_delRow)]->currentText(), m_koutei[size_t(m_delRow)]->text()))
        MsubSetSagyoGamen(0);
}

void SagyoHyo::cmdPreMonthCopy_Click()
{
    if (m_sheet.copyPreviousMonth())
        MsubSetSagyoGamen(0);
}

void SagyoHyo::cmdSagyoRireki_Click()
{
    // The history reads the stored months: the sheet shown is stored first.
    if (MstrShainBng.isEmpty() || !MsubSaveSagyoData())
        return;
    if (m_sheet.followedStoredDays())
        MsubSetSagyoGamen(0);
    Screen *s = Screens::create<MonthHandOver>(kRireki, [this](MonthHandOver &h) {
        h.MstrNenGetudoTo = MstrNenGetudo;
        h.MintSimeDay = MintSimeDay;
        h.MstrShainBng = MstrShainBng;
        h.MstrJigyoshoCd = MstrJigyoshoCd;
        h.MstrBumonCd = MstrBumonCd;
        h.MstrBukaCd = MstrBukaCd;
    });
    if (s)
        openModal(s);
}

void SagyoHyo::cmdSagyoList_Click()
{
    if (GintKojinSansho == 0)
        return;
    if (Screen *list = Screens::create(kSagyoList))
        openChild(list);
}

// ---- Excel ----

void SagyoHyo::cmdExcel_Click()
{
    ExcelShutsuryoku::openFor(*this);
}

SagyoFileReport SagyoHyo::reportData() const
{
    const QString title = monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText()
                          + QStringLiteral("月度");
    std::array<qint32, 9> colors{};
    std::array<qint16, 8> kinds{};
    const int idx = cmbName->currentIndex();
    GsubGetKyujitsuPattern(idx < 0 ? GstrKyujituPtnCd.value(0) : organisation()->kyujitsuPtnCd.value(idx), colors, kinds);
    return sagyoFileReport(title,
                               {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                cmbName->currentText()},
                               m_sheet, colors);
}

bool SagyoHyo::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    if (report != ExcelDispatch::Report::Sagyo)
        return false;
    MsubOutputExcelSagyo(LblnOutputHouhou);
    return true;
}

void SagyoHyo::MsubOutputExcelSagyo(bool LblnOutputHouhou)
{
    WaitPointer wait;
    outputExcelSagyo(LblnOutputHouhou, reportData());
}
