/*
 * Edits one holiday pattern (code, name, kinds and colours of the day classes) beside a year
 * calendar and the lists of national and company holidays. m_pattern holds the pattern being
 * edited and m_year the cells and rows of the year shown; calendar and lists are painted from
 * m_year. MsubGetAndSetKyujituList reads the year again, repaints the cells and refills the lists.
 * Single holidays go to the database at once and need a stored pattern, while the pattern itself
 * waits for saveRecord. m_painting keeps selections made by code from being handled as the user's.
 */
#include "rules/gui/kyujitsuichiran.h"
#include "core/clock.h"
#include "core/gui/layout.h"
#include "core/gui/rowwidgets.h"
#include "rules/kinmu_session.h"
#include "core/cado.h"
#include "core/gui/calendarview.h"
#include "core/gui/clicklabel.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/listgrid.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/gui/kyujitsuhenshu.h"
#include "rules/kinmu_tables.h"
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace Holidays;

namespace {

// Compared with the calling screen's screenName() in fromMasterList, so the two texts must stay
// the same; otherwise setMoves turns the move buttons off.
const QString kMasterList = QStringLiteral("各種マスタ一覧");
constexpr int kFirstYear = 1996, kLastYear = 2060;

// Packs a colour into one int with red in the lowest byte: red 255, green 128, blue 0 gives 255 +
// 32768 = 33023. The pattern's colours are compared and kept in this form, which differs from
// QRgb, where blue is lowest.
int colourValue(const QColor &c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

// Design colours of the legend labels' backgrounds.
int legendBack(int i, int kind)
{
    // Classes 0 and 8 keep one back colour whatever their kind. The others show it: moving a class
    // from kind 0 to 1 or 2 turns its label from white to light yellow.
    if (i == 0)
        return Colour::LightOrange;
    if (i == 8)
        return Colour::Pink;
    return kind == 0 ? Colour::White : Colour::LightYellow;
}

} // namespace

KyujitsuIchiran::KyujitsuIchiran() : RecordEditor(QStringLiteral("休日一覧"))
{
    // The screen's keys are F10 to F12 only: the editor's move keys stay the fields'.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                    Qt::Key_PageDown})
        removeKey(key);
    auto *top = new QHBoxLayout;
    auto *codeCaption = new QLabel(QStringLiteral(" 休日パターンコード"), this);
    codeCaption->setObjectName(QStringLiteral("lblKyujituPtnCd"));
    txtKyujituPtnCd = new CodeField(10, KeyKind::Code, this);
    txtKyujituPtnCd->setObjectName(QStringLiteral("txtKyujituPtnCd"));
    auto *nameCaption = new QLabel(QStringLiteral(" 休日パターン名称"), this);
    nameCaption->setObjectName(QStringLiteral("lblKyujituPtnName"));
    txtKyujituPtnName = new TextField(40, Input::ImeMode::Hiragana, this);
    txtKyujituPtnName->setObjectName(QStringLiteral("txtKyujituPtnName"));
    txtKyujituPtnName->setMinimumWidth(260);
    top->addWidget(codeCaption);
    top->addWidget(txtKyujituPtnCd);
    top->addSpacing(12);
    top->addWidget(nameCaption);
    top->addWidget(txtKyujituPtnName, 1);
    body()->addLayout(top);
    body()->addWidget(buildLegend());

    // The lists have to exist before the menus further down, which take over the menu of
    // fxgShukusai and connect to both grids.
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildCalendar(), 1);
    middle->addWidget(buildLists());
    body()->addLayout(middle, 1);

    // A stored pattern under a new code can also be kept as a copy (no key of its own here).
    addBetumei(txtKyujituPtnCd, {}, cmdUpdate);
    connect(txtKyujituPtnName, &QLineEdit::returnPressed, this, [this] { cmbYear->setFocus(); });
    connect(txtKyujituPtnCd, &QLineEdit::returnPressed, this, [this] { txtKyujituPtnName->setFocus(); });

    MenuHolyday = new QMenu(this);
    MenuHolyday->setObjectName(QStringLiteral("MenuHolyday"));
    const QList<QPair<const char *, std::function<void()>>> holyday{
        {"休日設定", [this] { 休日設定_Click(); }},
        {"平日設定", [this] { 平日設定_Click(); }},
        {"祝祭日新規作成", [this] { 新規_Click(0); }},
        {"祝祭日修正", [this] { 修正_Click(0); }},
        {"祝祭日削除", [this] { 削除_Click(0); }},
        {"会社規定休日新規作成", [this] { 新規_Click(1); }},
        {"会社規定休日修正", [this] { 修正_Click(1); }},
        {"会社規定休日削除", [this] { 削除_Click(1); }},
    };
    // The order of the entries is also their index in MenuHolyday_For, which shows or hides them
    // by position. An entry added or moved here needs the same change in the rows of flags there.
    for (const auto &[name, run] : holyday) {
        QAction *a = MenuHolyday->addAction(QString::fromUtf8(name));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, run);
    }
    // 新規, 修正, 削除 of the list right-clicked, offered while its holidays may be changed.
    MenuUpdate = fxgShukusai->menuUpdate();
    // The list number, 0 for national and 1 for company holidays, runs through the whole screen:
    // it picks the grid and the rows, and openEdit hands it to the dialog as hlySbt.
    for (int list = 0; list < 2; ++list) {
        ListGrid *g = list == 0 ? fxgShukusai : fxgKyujitu;
        g->setMenuCondition([this] { return mayEditHolidays(); });
        if (list == 1)
            g->shareMenu(fxgShukusai);
        // Enter and Insert begin nothing here (the key filter keeps them): these come from the menu.
        connect(g, &ListGrid::newRequested, this, [this, list] { 新規_Click(list); });
        connect(g, &ListGrid::openRequested, this, [this, list] { 修正_Click(list); });
        connect(g, &ListGrid::deleteRequested, this, [this, list] { 削除_Click(list); });
        connect(g, &ListGrid::rowActivated, this, [this, list] { fxg_DblClick(list); });
    }

    auto *timer = new QTimer(this);
    // unload() finds the timer by this name to stop it, so both places must use the same text.
    timer->setObjectName(QStringLiteral("tmrKyujitu"));
    connect(timer, &QTimer::timeout, this, &KyujitsuIchiran::blink);
    timer->start(500);
}

QWidget *KyujitsuIchiran::buildLegend()
{
    auto *w = new QWidget(this);
    auto *grid = Layout::marginless<QGridLayout>(w);
    grid->setHorizontalSpacing(4);
    const QStringList &captions = classCaptions();
    for (int i = 0; i < kClasses; ++i) {
        auto *l = new ClickLabel(captions[i], w);
        l->setObjectName(arrayName(QStringLiteral("lblKyujitu"), i));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setMinimumWidth(72);
        l->setToolTip(QStringLiteral("ダブルクリック → 色指定"));
        connect(l, &ClickLabel::doubleClicked, this, [this, i] {
            // The stored colour opens the dialog as the starting choice. A cancelled dialog
            // returns an invalid colour, which setClassColour ignores.
            const QColor c = QColorDialog::getColor(colorOf(m_pattern.colours[size_t(i)]), this);
            setClassColour(i, c);
        });
        lblKyujitu[size_t(i)] = l;
        grid->addWidget(l, 0, i);
        // The first kKindClasses classes have a kind box; the rest have a colour only, and code
        // that needs a kind for them uses 0.
        if (i < kKindClasses) {
            auto *c = new QComboBox(w);
            c->setObjectName(arrayName(QStringLiteral("cmbKyujituKbn"), i));
            c->addItems({QStringLiteral("平日"), QStringLiteral("所定休日"), QStringLiteral("法定休日")});
            // Connected after the items are added, because adding the first item to an empty box
            // selects it and would call the handler while the screen is still being built.
            connect(c, &QComboBox::currentIndexChanged, this, [this, i] { cmbKyujituKbn_Click(i); });
            cmbKyujituKbn[size_t(i)] = c;
            grid->addWidget(c, 1, i);
        }
        QPushButton *b = Layout::button(w, QStringLiteral("色指定"), arrayName(QStringLiteral("cmdSetColor"), i));
        connect(b, &QPushButton::clicked, this, [this, i] {
            const QColor c = QColorDialog::getColor(colorOf(m_pattern.colours[size_t(i)]), this);
            setClassColour(i, c);
        });
        grid->addWidget(b, 2, i);
    }
    return w;
}

QWidget *KyujitsuIchiran::buildCalendar()
{
    auto *w = new QWidget(this);
    auto *outer = Layout::marginless<QVBoxLayout>(w);
    auto *yearRow = new QHBoxLayout;
    QPushButton *pre = Layout::button(w, QStringLiteral("◀"), QStringLiteral("cmdPreYear"));
    cmbYear = new QComboBox(w);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    for (int y = kFirstYear; y <= kLastYear; ++y)
        cmbYear->addItem(QString::number(y));
    // The box is not editable, so a year outside kFirstYear to kLastYear matches no item and
    // leaves the selection as it was. The change handler is connected further down, since it
    // paints cells that do not exist yet.
    cmbYear->setCurrentText(QString::number(Clock::today().year()));
    QPushButton *next = Layout::button(w, QStringLiteral("▶"), QStringLiteral("cmdNxtYear"));
    for (QPushButton *b : {pre, next})
        b->setFixedWidth(32);
    auto *yearCaption = new QLabel(QStringLiteral("年"), w);
    yearRow->addWidget(pre);
    yearRow->addWidget(cmbYear);
    yearRow->addWidget(yearCaption);
    yearRow->addWidget(next);
    yearRow->addStretch(1);
    outer->addLayout(yearRow);
    connect(pre, &QPushButton::clicked, this, [this] {
        if (cmbYear->currentIndex() > 0)
            cmbYear->setCurrentIndex(cmbYear->currentIndex() - 1);
    });
    connect(next, &QPushButton::clicked, this, [this] {
        if (cmbYear->currentIndex() < cmbYear->count() - 1)
            cmbYear->setCurrentIndex(cmbYear->currentIndex() + 1);
    });
    // Only the holidays are read for the new year. The pattern stays as it is in m_pattern, with
    // any unsaved colours and kinds. The layout comes first because it sets the year that the
    // reading then fills.
    connect(cmbYear, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_painting) {
            WaitPointer wait;
            m_year.layout(yearText().toInt());
            MsubGetAndSetKyujituList();
        }
    });

    auto *months = new QGridLayout;
    months->setSpacing(8);
    for (int m = 0; m < 12; ++m) {
        auto *block = new QGridLayout;
        block->setSpacing(1);
        auto *title = new QLabel(QStringLiteral("%1月").arg(m + 1), w);
        title->setObjectName(arrayName(QStringLiteral("lblMonth"), m));
        title->setAlignment(Qt::AlignCenter);
        block->addWidget(title, 0, 0, 1, 7);
        addWeekdayHeadings(w, block, 1, false);
        // Each month has six rows of seven days, and cells are numbered through the year: k 10 of
        // March (m 2) is 2 * 42 + 10 = 94, placed in grid row 2 + 10 / 7 = 3, column 3. Rows 0 and
        // 1 hold the title and the weekday headings.
        for (int k = 0; k < 42; ++k) {
            const int cell = m * 42 + k;
            auto *l = new ClickLabel(w);
            // eventFilter reads the cell number back from this name, skipping the seven characters
            // of "lblDay_", so the name must keep that form.
            l->setObjectName(arrayName(QStringLiteral("lblDay"), cell));
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumSize(22, 16);
            l->setAutoFillBackground(true);
            l->setMouseTracking(true);
            // Enter, right-click and context menu events of the label reach the screen through the
            // filter; only the double click has a signal of its own.
            l->installEventFilter(this);
            connect(l, &ClickLabel::doubleClicked, this, [this, cell] { lblDay_DblClick(cell); });
            m_cells[size_t(cell)] = l;
            block->addWidget(l, 2 + k / 7, k % 7);
        }
        months->addLayout(block, m / 4, m % 4);
    }
    outer->addLayout(months, 1);
    return w;
}

QWidget *KyujitsuIchiran::buildLists()
{
    auto *w = new QWidget(this);
    auto *v = Layout::marginless<QVBoxLayout>(w);
    fxgShukusai = new ListGrid(QStringLiteral("fxgShukusai"), w);
    fxgShukusai->setHeaders({QStringLiteral("日付"), QStringLiteral("祝祭日名称")});
    fxgShukusai->setColumnWidths({80, 120});
    fxgKyujitu = new ListGrid(QStringLiteral("fxgKyujitu"), w);
    fxgKyujitu->setHeaders({QStringLiteral("日付"), QStringLiteral("休日名称"), QStringLiteral("区分")});
    fxgKyujitu->setColumnWidths({80, 90, 44});
    for (ListGrid *g : {fxgShukusai, fxgKyujitu}) {
        g->listModel()->setAlignments({Qt::AlignCenter});
        g->verticalHeader()->setDefaultSectionSize(20);
        g->setMinimumWidth(230);
        g->installEventFilter(this);
        v->addWidget(g, 1);
    }
    // fillLists and lblDay_MouseMove select rows themselves and set m_painting meanwhile, so only
    // a selection made in the list runs the handler.
    connect(fxgShukusai->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_painting)
            fxgShukusai_SelChange();
    });
    connect(fxgKyujitu->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_painting)
            fxgKyujitu_SelChange();
    });
    return w;
}

// The class colours have no field in this list, which is why setClassColour calls setChanged
// itself.
QList<QWidget *> KyujitsuIchiran::fields() const
{
    QList<QWidget *> f{txtKyujituPtnCd, txtKyujituPtnName};
    for (QComboBox *c : cmbKyujituKbn)
        f << c;
    return f;
}

bool KyujitsuIchiran::MblnUpdKyujitu() const { return isEditable() && mode() != Mode::Reference; }

// Holidays and day settings are stored under currentKey(), so a pattern that is not stored yet has
// nothing to attach them to. The menus, double clicks and edit methods ask here first.
bool KyujitsuIchiran::mayEditHolidays() const { return MblnUpdKyujitu() && isStored(); }

bool KyujitsuIchiran::fromMasterList() const { return MfrmCallGamen && MfrmCallGamen->screenName() == kMasterList; }

QString KyujitsuIchiran::yearText() const { return cmbYear->currentText(); }

void KyujitsuIchiran::beforeFirstShow()
{
    if (shownYear > 0)
        cmbYear->setCurrentText(QString::number(shownYear));
    if (calendarOnly)
        for (QWidget *w : {static_cast<QWidget *>(cmdBetumei), static_cast<QWidget *>(cmdUpdate)})
            if (w)
                w->setEnabled(false);
    if (codeFixed)
        txtKyujituPtnCd->setEnabled(false);
    QStringList keys(GstrKyujituPtnCd.begin(), GstrKyujituPtnCd.end());
    if (MintMode == 1 || keys.isEmpty()) {
        setRecords(keys, -1, Mode::New);
    } else {
        // A code missing from the list gives -1, and the first pattern is opened instead. An empty
        // list never gets here, as it starts a new pattern above.
        const int idx = int(keys.indexOf(MstrSelKyujituPtnCd));
        setRecords(keys, idx < 0 ? 0 : idx, Mode::Modify);
    }
    m_painting = true;
    m_year.layout(yearText().toInt());
    m_painting = false;
    RecordEditor::beforeFirstShow();
    // Runs after the base's own preparation, so that the button states set here are the ones that
    // stay.
    setMoves();
    cmdBetumei->setEnabled(false);
}

// Moving between patterns is offered only when the screen was called from the masters list. With 5
// patterns, index 0 leaves the two backward buttons off and index 4 the two forward ones; with a
// single pattern all four are off.
void KyujitsuIchiran::setMoves()
{
    if (!fromMasterList()) {
        for (QPushButton *b : cmdDataMove)
            b->setEnabled(false);
        return;
    }
    if (mode() == Mode::New)
        return; // the base's: "next" after a stored new pattern
    const int last = int(keys().size()) - 1, i = index();
    cmdDataMove[0]->setEnabled(i > 0);
    cmdDataMove[1]->setEnabled(i > 0);
    cmdDataMove[2]->setEnabled(i < last);
    cmdDataMove[3]->setEnabled(i < last);
}

bool KyujitsuIchiran::load(const QString &key)
{
    if (!GobjCADO || !loadPattern(*GobjCADO, GstrKaishaCd, key, m_pattern))
        return false;
    // Set before showPattern, because the holidays are read under this code and not under the one
    // in the field.
    MstrSelKyujituPtnCd = m_pattern.code;
    showPattern();
    return true;
}

// Starts an empty pattern. The old one is copied first since newPattern() overwrites m_pattern,
// and after a store its colours and kinds are put back. Code and name are not carried over.
void KyujitsuIchiran::clear()
{
    const Pattern before = m_pattern;
    m_pattern = newPattern();
    // "Next" after a new pattern's store: the colours and kinds on screen start the next one.
    if (wasSaved()) {
        m_pattern.colours = before.colours;
        m_pattern.kinds = before.kinds;
    }
    MstrSelKyujituPtnCd.clear();
    showPattern();
}

void KyujitsuIchiran::showPattern()
{
    txtKyujituPtnCd->setText(m_pattern.code);
    txtKyujituPtnName->setText(m_pattern.name);
    for (int i = 0; i < kClasses; ++i) {
        const int kind = i < kKindClasses ? m_pattern.kinds[size_t(i)] : 0;
        fillLabel(lblKyujitu[size_t(i)], legendBack(i, kind), m_pattern.colours[size_t(i)]);
        if (i < kKindClasses) {
            // Without the blocker, setting the box from the pattern would be signalled like a
            // choice made by the user.
            const QSignalBlocker b(cmbKyujituKbn[size_t(i)]);
            cmbKyujituKbn[size_t(i)]->setCurrentIndex(kind);
        }
    }
    m_year.layout(yearText().toInt());
    MsubGetAndSetKyujituList();
}

// Takes only the two texts. Kinds and colours are already in m_pattern, written there by
// cmbKyujituKbn_Click and setClassColour at the moment they change.
void KyujitsuIchiran::collect()
{
    m_pattern.code = txtKyujituPtnCd->text();
    m_pattern.name = txtKyujituPtnName->text();
}

RecordEditor::Failure KyujitsuIchiran::check()
{
    return checkPattern(m_pattern);
}

// Three ways to store: a copy when copySource() names the pattern copied from, an update when a
// record is stored, and otherwise a new pattern with an empty old key. The old key is passed
// beside m_pattern because the code itself may have been changed.
bool KyujitsuIchiran::save(CADO &db)
{
    if (!copySource().isEmpty())
        return storeCopy(db, GstrKaishaCd, m_pattern, copySource());
    // Kept for afterSave, which compares it with the code stored: 01 changed to 02 sends the
    // rename notice, 01 stored again as 01 does not.
    m_renamedFrom = isStored() ? currentKey() : QString();
    return storePattern(db, GstrKaishaCd, m_pattern, isStored() ? currentKey() : QString());
}

void KyujitsuIchiran::afterSave()
{
    // The global code list is read again first, as the keys built below come from it and must
    // contain the code just stored.
    GsubGetKyujitsuPatternList();
    if (!m_renamedFrom.isEmpty() && m_renamedFrom != m_pattern.code)
        emit KinmuSessionNotice::instance().holidayPatternRenamed(m_renamedFrom, m_pattern.code);
    m_renamedFrom.clear();
    MstrSelKyujituPtnCd = m_pattern.code;
    const QStringList keys(GstrKyujituPtnCd.begin(), GstrKyujituPtnCd.end());
    // A new pattern that is not a copy stays in Mode::New, so that "next" can start another one.
    // In the other cases the screen moves to the stored code in the new list, or to the first
    // entry if it is not found there.
    if (mode() != Mode::New || !copySource().isEmpty())
        setRecords(keys, std::max(0, int(keys.indexOf(m_pattern.code))), Mode::Modify);
    setMoves();
    cmdBetumei->setEnabled(false);
    // m_keepMonth and m_keepDay are set only while openEdit stores the pattern; after any other
    // store they are empty and no holiday is asked for.
    MsubGetAndSetKyujituList(m_keepMonth, m_keepDay);
    // Whoever shows the pattern's days follows the store. The masters list reads its rows again
    // on the code stored as it does after any of its editors' stores (recordSaved).
    emit StoreNotice::instance().holidaysStored(MfrmCallGamen.data());
    emit KinmuSessionNotice::instance().monthStoredElsewhere(GstrTargetNengetsudo);
}

void KyujitsuIchiran::unload()
{
    if (auto *t = findChild<QTimer *>(QStringLiteral("tmrKyujitu")))
        t->stop();
    RecordEditor::unload();
}

void KyujitsuIchiran::cmdUpdate_Click()
{
    // The button may be off because the pattern is unchanged, yet openEdit calls this after
    // storing a holiday, so an editable screen is enough to go on.
    if (cmdUpdate->isEnabled() || isEditable())
        saveRecord();
}

void KyujitsuIchiran::cmbKyujituKbn_Click(int i)
{
    const int kind = cmbKyujituKbn[size_t(i)]->currentIndex();
    // Index -1 means no choice and must not reach m_pattern.kinds, whose values are used as box
    // indexes and compared with 0. An unchanged kind saves a reading of the year.
    if (kind < 0 || kind == m_pattern.kinds[size_t(i)])
        return;
    WaitPointer wait;
    m_pattern.kinds[size_t(i)] = kind;
    // The national-holiday kind changes no painting here; it counts in the months.
    if (i >= 1) {
        fillLabel(lblKyujitu[size_t(i)], legendBack(i, kind), m_pattern.colours[size_t(i)]);
        MsubGetAndSetKyujituList();
    }
}

void KyujitsuIchiran::setClassColour(int i, const QColor &chosen)
{
    if (!chosen.isValid())
        return; // the dialog was cancelled
    const int v = colourValue(chosen);
    if (v == m_pattern.colours[size_t(i)])
        return;
    m_pattern.colours[size_t(i)] = v;
    const int kind = i < kKindClasses ? m_pattern.kinds[size_t(i)] : 0;
    fillLabel(lblKyujitu[size_t(i)], legendBack(i, kind), v);
    MsubGetAndSetKyujituList();
    // In reference mode a colour can still be tried out on the calendar, but the pattern is not
    // marked as changed.
    if (MblnUpdKyujitu())
        setChanged();
}

// The one way from the database to the screen. month and day name the holiday to select
// afterwards. The reading works on a copy of the pattern, so unsaved colours and kinds are painted
// while m_pattern keeps the code that was typed.
void KyujitsuIchiran::MsubGetAndSetKyujituList(const QString &month, const QString &day)
{
    if (!GobjCADO)
        return;
    Pattern shown = m_pattern;
    shown.code = MstrSelKyujituPtnCd; // the holidays are those stored under the code shown
    m_year.load(*GobjCADO, GstrKaishaCd, shown, month, day);
    paintCells();
    fillLists();
}

void KyujitsuIchiran::paintCells()
{
    for (int k = 0; k < HolidayYear::kCells; ++k) {
        const HolidayYear::Cell &c = m_year.cell(k);
        ClickLabel *l = m_cells[size_t(k)];
        l->setText(c.caption);
        l->setToolTip(c.tip);
        paintDay(this, k, c.fore, c.back);
    }
}

// Fills both grids in the order of m_year's rows. openEdit and 削除_Click use the grid's row number
// as an index into those same rows, so sorting or filtering in the grid alone would pick the wrong
// holiday.
void KyujitsuIchiran::fillLists()
{
    m_painting = true;
    const auto fill = [](ListGrid *g, const QList<HolidayYear::Row> &rows, bool kubun, int selected) {
        QList<ListGrid::Row> shown;
        for (const HolidayYear::Row &r : rows) {
            QStringList cells{r.date(), r.name};
            if (kubun)
                cells << r.kubunText();
            shown.append({r.date(), cells});
        }
        g->showRows(std::move(shown));
        // m_year counts rows from 1 and the grid from 0: 3 selects index 2, and 0 gives -1, which
        // is no row.
        g->selectRow(selected - 1);
    };
    fill(fxgShukusai, m_year.national(), false, m_year.nationalRow());
    fill(fxgKyujitu, m_year.company(), true, m_year.companyRow());
    m_painting = false;
}

void KyujitsuIchiran::fxgShukusai_SelChange()
{
    // Back to counting from 1: without a current row, -1 becomes 0. Only the cells are repainted,
    // since the list already shows the selection.
    m_year.selectNational(fxgShukusai->currentRow() + 1);
    paintCells();
}

void KyujitsuIchiran::fxgKyujitu_SelChange()
{
    m_year.selectCompany(fxgKyujitu->currentRow() + 1);
    paintCells();
}

// Makes the lists follow the mouse over the calendar. A row number that is not above 0 leaves that
// list's selection alone. The selection handlers are held off, so the cells are repainted once at
// the end and not once per list.
void KyujitsuIchiran::lblDay_MouseMove(int cell)
{
    int nrow = -1, crow = -1;
    m_year.hover(cell, &nrow, &crow);
    m_painting = true;
    if (nrow > 0)
        fxgShukusai->selectRow(nrow - 1);
    if (crow > 0)
        fxgKyujitu->selectRow(crow - 1);
    m_painting = false;
    paintCells();
}

// Chooses the menu entries by the back colour of the cell, in the order the constructor added
// them. A white day can get a new holiday of either sort, and 休日設定 only if its weekday class has a
// kind other than 0. Orange backs offer changing or deleting the national holiday, purple and pink
// ones the company holiday. A back that is none of these shows all eight entries.
QMenu *KyujitsuIchiran::MenuHolyday_For(int cell)
{
    const int back = m_year.cell(cell).back;
    const bool setsWorkday = m_pattern.kinds[size_t(HolidayYear::weekdayClass(cell))] != 0;
    // 休日設定, 平日設定, 祝祭日 新規/修正/削除, 会社規定休日 新規/修正/削除
    std::array<bool, 8> on{};
    if (back == Colour::White)
        on = {setsWorkday, false, true, false, false, true, false, false};
    else if (back == Colour::Yellow || back == Colour::LightYellow)
        on = {false, true, true, false, false, true, false, false};
    else if (back == Colour::Orange || back == Colour::LightOrange)
        on = {false, false, false, true, true, false, false, false};
    else if (back == Colour::Purple || back == Colour::Pink)
        on = {false, false, false, false, false, false, true, true};
    else
        on.fill(true);
    const QList<QAction *> actions = MenuHolyday->actions();
    for (int i = 0; i < actions.size() && i < 8; ++i)
        actions[i]->setVisible(on[size_t(i)]);
    return MenuHolyday;
}

bool KyujitsuIchiran::eventFilter(QObject *watched, QEvent *event)
{
    // Day labels are told from other ClickLabels, such as the legend, by their name.
    if (auto *l = qobject_cast<ClickLabel *>(watched); l && l->objectName().startsWith(u"lblDay_")) {
        const int cell = l->objectName().mid(7).toInt();
        if (event->type() == QEvent::Enter) {
            lblDay_MouseMove(cell);
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // Cells without a caption carry no day. The cell is noted before the menu opens,
            // because the menu actions get no argument and read MintSelDayIdx.
            if (mayEditHolidays() && !m_year.cell(cell).caption.isEmpty()) {
                MintSelDayIdx = cell;
                MenuHolyday_For(cell)->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            }
            // Taken even when no menu was shown, so a right click on a day does not go on to the
            // label or the base class.
            return true;
        } else if (event->type() == QEvent::ContextMenu) {
            return true; // the day's own menu, not the screen's
        }
    } else if (fxgKyujitu && (watched == fxgShukusai || watched == fxgKyujitu) && event->type() == QEvent::KeyPress) {
        // Any key in a list first offers to store a changed pattern; Delete then goes on to
        // the list, Enter and Insert begin nothing.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // True from askBeforeListAction lets the key go on; false means the store did not succeed,
        // and the key is dropped.
        if (cmdUpdate->isEnabled() && !askBeforeListAction())
            return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert)
            return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

// Returns whether the list action may go on. Answering No leaves the pattern unsaved and goes on;
// answering Yes goes on only if the store succeeds. fxg_DblClick differs: No ends it there.
bool KyujitsuIchiran::askBeforeListAction()
{
    if (!cmdUpdate->isEnabled())
        return true;
    if (!MsgBox::askUpdate())
        return true; // No: the list action goes on
    return saveRecord();
}

void KyujitsuIchiran::fxg_DblClick(int list)
{
    if (!mayEditHolidays())
        return;
    if (cmdUpdate->isEnabled()) {
        if (!MsgBox::askUpdate())
            return;
        if (!saveRecord())
            return;
    }
    ListGrid *g = list == 0 ? fxgShukusai : fxgKyujitu;
    if (g->currentRow() < 0 || g->onNewRow()) {
        // Clears the day noted from an earlier click in the calendar. Otherwise openEdit would
        // fill that old date into the new holiday.
        MintSelDayIdx = -1;
        新規_Click(list);
    } else {
        修正_Click(list);
    }
}

void KyujitsuIchiran::lblDay_DblClick(int cell)
{
    if (m_year.cell(cell).caption.isEmpty())
        return;
    MintSelDayIdx = cell;
    if (!mayEditHolidays())
        return;
    // Orange opens the national holiday and purple the company holiday for change; on any other
    // back a new company holiday is begun for this day. The change works on the list's current
    // row, which lblDay_MouseMove has set when the mouse entered the cell.
    const int back = m_year.cell(cell).back;
    if (back == Colour::Orange)
        修正_Click(0);
    else if (back == Colour::Purple)
        修正_Click(1);
    else
        新規_Click(1);
}

void KyujitsuIchiran::新規_Click(int list) { openEdit(list, 1); }

void KyujitsuIchiran::修正_Click(int list) { openEdit(list, 2); }

// Opens the dialog for a new holiday (mode 1) or for the current row of the list (mode 2). The
// dialog stores the holiday itself; what follows here brings the screen and the pattern into line
// with it.
void KyujitsuIchiran::openEdit(int list, int mode)
{
    if (!mayEditHolidays())
        return;
    KyujitsuHenshu dlg(list, yearText(), currentKey(), this);
    dlg.MintMode = mode;
    if (mode == 1) {
        // A day noted from the calendar is offered as the date. With -1 month and day stay empty,
        // and the dialog starts in the month box.
        if (MintSelDayIdx >= 0) {
            dlg.cmbMonth->setCurrentText(QString::number(HolidayYear::monthOf(MintSelDayIdx)));
            dlg.cmbDay->setCurrentText(m_year.cell(MintSelDayIdx).caption.trimmed());
        }
        dlg.cmbKyujituKbn->setCurrentIndex(0);
    } else {
        const QList<HolidayYear::Row> &rows = list == 0 ? m_year.national() : m_year.company();
        const int r = (list == 0 ? fxgShukusai : fxgKyujitu)->currentRow();
        // Also covers a list without a current row, or a current row past the stored holidays,
        // such as an entry row at the end.
        if (r < 0 || r >= rows.size())
            return;
        const HolidayYear::Row &row = rows[r];
        // The originals keep the stored form and identify the row being changed, even if the user
        // picks another date; the boxes get the trimmed text to match their items.
        dlg.MstrMonth = row.month;
        dlg.MstrDay = row.day;
        dlg.cmbMonth->setCurrentText(row.month.trimmed());
        dlg.cmbDay->setCurrentText(row.day.trimmed());
        dlg.txtKyujitu->setText(row.name);
        // The reverse of edit(), which adds 1: kind 1 gives index 0 and goes back as 1, kind 2
        // gives index 1 and goes back as 2.
        dlg.cmbKyujituKbn->setCurrentIndex(row.kubun == 1 ? 0 : 1);
    }
    const auto stored = dlg.run(this);
    if (!stored)
        return;
    MsubGetAndSetKyujituList(storedForm(stored->month), storedForm(stored->day));
    // fillLists selected the stored holiday with the handlers held off, so the handler is called
    // here to pass the selection to m_year and repaint the cells.
    if (list == 0)
        fxgShukusai_SelChange();
    else
        fxgKyujitu_SelChange();
    // The pattern's store reads the lists again: they stay on the holiday just stored.
    m_keepMonth = storedForm(stored->month);
    m_keepDay = storedForm(stored->day);
    // Must run between setting and clearing the two members: afterSave reads them in this call,
    // and left in place they would select this holiday after a later, unrelated store.
    cmdUpdate_Click();
    m_keepMonth.clear();
    m_keepDay.clear();
}

// Deletes the list's current row after a question that quotes its date and name. A national
// holiday is found by year, month and day alone; a company holiday also needs the company and the
// pattern's code.
void KyujitsuIchiran::削除_Click(int list)
{
    if (!mayEditHolidays())
        return;
    const QList<HolidayYear::Row> &rows = list == 0 ? m_year.national() : m_year.company();
    const int r = (list == 0 ? fxgShukusai : fxgKyujitu)->currentRow();
    if (r < 0 || r >= rows.size())
        return;
    const HolidayYear::Row row = rows[r];
    const QString question = QStringLiteral("「日付 = ") + row.date() + QStringLiteral("、 ")
                             + (list == 0 ? QStringLiteral("祝祭日名称") : QStringLiteral("休日名称")) + QStringLiteral(" = ")
                             + row.name + QStringLiteral("」のデータを削除します。よろしいですか？");
    if (!MsgBox::askYesNo(question, QStringLiteral("データ削除確認")))
        return;
    WaitPointer wait;
    const bool done = list == 0 ? deleteNational(*GobjCADO, yearText(), row.month, row.day)
                                : deleteCompany(*GobjCADO, GstrKaishaCd, currentKey(), yearText(), row.month, row.day);
    if (done)
        MsubGetAndSetKyujituList();
}

void KyujitsuIchiran::休日設定_Click() { setSelectedDay(true); }

void KyujitsuIchiran::平日設定_Click() { setSelectedDay(false); }

// Turns the day last noted in the calendar into a holiday or a workday for this pattern, after a
// question. Nothing happens while MintSelDayIdx is -1, and the year is read again only if the
// store succeeded.
void KyujitsuIchiran::setSelectedDay(bool holiday)
{
    if (!mayEditHolidays() || MintSelDayIdx < 0)
        return;
    const int month = HolidayYear::monthOf(MintSelDayIdx);
    const QString day = m_year.cell(MintSelDayIdx).caption;
    const QString kind = holiday ? QStringLiteral("休日") : QStringLiteral("平日");
    if (!MsgBox::askYesNo(GfncstrSpace2(month) + QStringLiteral("月") + day + QStringLiteral("日を") + kind
                              + QStringLiteral("に設定します。\rよろしいですか？"),
                          kind + QStringLiteral("設定確認")))
        return;
    WaitPointer wait;
    // The caption may be padded with blanks, which suits the question's text; trimmed, " 5"
    // becomes 5.
    const int year = yearText().toInt(), dayNumber = day.trimmed().toInt();
    const bool done = holiday ? setHolidayDay(*GobjCADO, GstrKaishaCd, currentKey(), year, month, dayNumber)
                              : setWorkday(*GobjCADO, GstrKaishaCd, currentKey(), year, month, dayNumber);
    if (done)
        MsubGetAndSetKyujituList();
}

// Each tick of 500 ms swaps the text of today's cell between white and its own colour, so a full
// blink takes one second. The back comes from m_year, so a selection stays visible. A negative
// cell means there is none to blink.
void KyujitsuIchiran::blink()
{
    const int k = m_year.todayCell();
    if (k < 0)
        return;
    m_blinkOn = !m_blinkOn;
    const HolidayYear::Cell &c = m_year.cell(k);
    paintDay(this, k, m_blinkOn ? Colour::White : m_year.todayColour(), c.back);
}
