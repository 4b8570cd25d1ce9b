/*
 * Shows one employee's month as a calendar of 42 day cells, four schedule lines at a time, from
 * which a day's dialog or the holiday calendar can be opened. The screen keeps the labels and the
 * chosen codes, while m_logic reads and stores the month; employee, month and closing day are held
 * in both and must be set together. Choosing an employee stores the shown month, loads the new one
 * and paints its days, then its holidays. Choosing a unit by hand empties the month instead. The
 * cells draw their lines from GtypSchedule.
 */
#include "rules/gui/scheduleichiran.h"
#include "core/membership.h"
#include "core/gui/calendarview.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/handover.h"
#include "core/gui/hardcopy.h"
#include "core/gui/rowwidgets.h"
#include "core/gui/screens.h"
#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "core/soshiki.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Colour numbers here carry blue in the high byte and red in the low one: 16711680 is 0xFF0000,
// full blue, and 12648447 is 0xC0FFFF, full red and green with a weaker blue.
constexpr int kBlue = 16711680;
constexpr int kWhite = 16777215;
constexpr int kLightYellow = 12648447;
// A month of 31 days that starts in the last weekday column fills 6 + 31 = 37 cells, so cells 37
// to 41 get a frame but no schedule lines.
constexpr int kScheduleCells = 37;

// The function lives in a local static, created on first use, so it can be set before any list
// exists and is shared by all of them. While it is empty, MsubShowDetail does nothing.
std::function<void(ScheduleIchiran::DayRequest &)> &dayDialog()
{
    static std::function<void(ScheduleIchiran::DayRequest &)> f;
    return f;
}

// Takes the text colour before the background, the reverse of fillLabel. The two properties are
// state, not decoration: toggleLines reads backColor to learn which half of a day is shown, and
// MsubSetSchedule reads foreColor for the blinking.
void paint(QLabel *l, int fore, int back)
{
    fillLabel(l, back, fore);
    l->setProperty("foreColor", fore);
    l->setProperty("backColor", back);
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setMinimumWidth(120);
    return c;
}

} // namespace

void ScheduleIchiran::setDayDialog(std::function<void(DayRequest &)> open) { dayDialog() = std::move(open); }

ScheduleIchiran::ScheduleIchiran() : MonthSheet(ScheduleListLogic::kGamen)
{
    // The employees' holiday patterns held here follow a rename, so that the month is read and
    // painted under the code that now exists.
    connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::holidayPatternRenamed, this,
            [this](const QString &from, const QString &to) {
                if (OrganisationFilter *f = organisation())
                    std::replace(f->kyujitsuPtnCd.begin(), f->kyujitsuPtnCd.end(), from, to);
                if (m_logic.kyujitsuPtnCd == from)
                    m_logic.kyujitsuPtnCd = to;
            });
    // The holiday calendar and the day dialog this list opened stored what its month shows.
    connect(&StoreNotice::instance(), &StoreNotice::holidaysStored, this, [this](const QObject *opener) {
        // Goes through the full employee choice, so the month is stored and then read again with
        // the pattern's current colours and holidays.
        if (opener == this)
            cmbName_Click();
    });
    // After the day dialog has stored, the lines are redrawn from GtypSchedule without reading the
    // month again, which also leaves each day on the half the user was looking at.
    connect(&StoreNotice::instance(), &StoreNotice::scheduleStored, this, [this](const QObject *opener) {
        if (opener == this)
            showScheduleAgain();
    });
    auto *outer = new QVBoxLayout(this);
    auto *units = new QGridLayout;
    const QList<QPair<const char *, QString>> heads{{"lblJigyosho", QStringLiteral(" 事業所")},
                                                    {"lblBumon", QStringLiteral(" 部門")},
                                                    {"lblBuka", QStringLiteral(" 部課")},
                                                    {"lblName", QStringLiteral(" 氏名")}};
    const char *const combos[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
    for (int i = 0; i < 4; ++i) {
        auto *h = new QLabel(heads[i].second, this);
        h->setObjectName(QString::fromUtf8(heads[i].first));
        units->addWidget(h, 0, i);
        units->addWidget(combo(this, combos[i]), 1, i);
    }
    QHBoxLayout *monthLayout = buildMonthRow(this);
    monthRow().cmbYear->setMinimumWidth(70);
    monthRow().cmbMonth->setMinimumWidth(50);
    for (QPushButton *b : {monthRow().cmdPreMth, monthRow().cmdNxtMth})
        b->setFixedWidth(32);
    units->addLayout(monthLayout, 1, 4);
    units->setColumnStretch(5, 1);
    outer->addLayout(units);

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    addWeekdayHeadings(this, grid, 0);
    // Six weeks of seven cells. The index k runs through m_day, m_frame and m_holiday and through
    // the object names, and it is the cell number used by the other methods.
    for (int k = 0; k < 42; ++k) {
        auto *frame = new QLabel(this);
        frame->setObjectName(arrayName(QStringLiteral("lblFrame"), k));
        frame->setFrameShape(QFrame::Box);
        // Wide enough for a line of two times and four kanji ("09:00-10:00 顧客訪問"); a longer
        // line shows whole in its tool tip.
        frame->setMinimumSize(std::max(118, frame->fontMetrics().horizontalAdvance(QStringLiteral("00:00-00:00 顧客訪問")) + 8), 84);
        paint(frame, 0, kWhite);
        frame->installEventFilter(this);
        auto *v = new QVBoxLayout(frame);
        v->setContentsMargins(2, 1, 2, 1);
        v->setSpacing(0);
        auto *top = new QHBoxLayout;
        auto *day = new QLabel(frame);
        day->setObjectName(arrayName(QStringLiteral("lblDay"), k));
        day->setMinimumWidth(day->fontMetrics().horizontalAdvance(QStringLiteral("000")));
        day->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        auto *hol = new QLabel(frame);
        hol->setObjectName(arrayName(QStringLiteral("lblShukujitu"), k));
        top->addWidget(day);
        top->addWidget(hol, 1);
        v->addLayout(top);
        m_frame[size_t(k)] = frame;
        m_day[size_t(k)] = day;
        m_holiday[size_t(k)] = hol;
        if (k < kScheduleCells)
            for (int l = 0; l < 4; ++l) {
                auto *s = new QLabel(frame);
                // Line l of cell k has the number 4 * k + l, both in the name and in m_lines.
                // eventFilter divides by 4 to get the cell back, so the two must change together.
                s->setObjectName(arrayName(QStringLiteral("lblSchedule"), 4 * k + l));
                s->installEventFilter(this);
                paint(s, kBlue, kWhite);
                v->addWidget(s);
                m_lines[size_t(4 * k + l)] = s;
            }
        v->addStretch(1);
        // Row 0 holds the weekday headings, so cell 9 goes to row 2, column 2.
        grid->addWidget(frame, 1 + k / 7, k % 7);
    }
    outer->addLayout(grid, 1);

    CommandBar *bar = buildCommandBar(this);
    cmdPrint = printCommand();
    bar->setKeys(cmdPrint, {Qt::Key_F11});
    // Placed relative to cmdPrint, which must therefore have been fetched from the command bar
    // before.
    cmdKyujitu = bar->insert(cmdPrint, QStringLiteral("cmdKyujitu"), QStringLiteral("休日一覧"), {Qt::Key_F10},
                             [this] { cmdKyujitu_Click(); });
    outer->addWidget(bar);
    addMenuClose();
    // Both commands wait for a month on the screen; MsubSetSchedule enables them.
    cmdKyujitu->setEnabled(false);
    cmdPrint->setEnabled(false);

    // Nothing changed here may be lost by looking at another employee: the month is stored first.
    connect(attachOrganisation(), &OrganisationFilter::chosen, this, [this](int level, bool) { unitChosen(level); });

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tmrSchedule"));
    connect(timer, &QTimer::timeout, this, &ScheduleIchiran::blink);
    timer->start(500);
}

ScheduleIchiran::~ScheduleIchiran() = default;

bool ScheduleIchiran::fromTimesheet() const { return MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("勤務表"); }

void ScheduleIchiran::beforeFirstShow() { ensureLoaded(); }

// Runs once, at the first show or earlier if MsubShowDetail is called before it. What the opener
// hands over, such as the month and the closing day, must be set by then.
void ScheduleIchiran::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the work, so that a call coming back here during the loading returns at once.
    m_loaded = true;
    for (ScheduleDay &day : GtypSchedule)
        for (GtypScheduleLine &line : day)
            line.clear();
    m_logic.fromTimesheet = fromTimesheet();
    m_logic.MintSimeDay = MintSimeDay;
    // The timesheet's units for its employee; otherwise each is asked for on the date ("　").
    const bool sheet = fromTimesheet();
    MstrJigyoshoCd = sheet ? GstrTargetJigyoshoCd : QStringLiteral("　");
    MstrBumonCd = sheet ? GstrTargetBumonCd : QStringLiteral("　");
    MstrBukaCd = sheet ? GstrTargetBukaCd : QStringLiteral("　");
    // Locked first, so that the first month already keeps the user's own units.
    lockOrganisation();
    MsubSetNenGetudo(MstrNenGetudo);
}

bool ScheduleIchiran::MsubSetNenGetudo(const QString &nengetsudo)
{
    return changePeriod(MonthRow::Range::month(nengetsudo));
}

// The screen needs the month for the closing date and the blinking, m_logic for reading and
// storing; a month set in one of them alone would show one month and work on another.
void ScheduleIchiran::takePeriod(const MonthRow::Range &range)
{
    MstrNenGetudo = range.to;
    m_logic.MstrNenGetudo = range.to;
}

// Hands out pointers to the screen's own codes rather than copies, so a unit written through them
// is at once the one used here. The date is the closing date of the month just taken.
MonthSheet::PeriodUnits ScheduleIchiran::periodUnits()
{
    return {GfncvarShimeDateFromYM(MstrNenGetudo, MintSimeDay), &MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd,
            &MstrShainBng, {}};
}

// With the employee number empty, the day dialog, the holiday calendar and the blinking all stop
// at their own checks, so none of them works on an employee who is no longer chosen.
void ScheduleIchiran::nothingToChoose()
{
    MstrShainBng.clear();
    m_logic.MstrShainBng.clear();
    MsubClearSchedule();
}

// A unit was chosen: by the month change (which goes on to the next level), by its fall-back to
// the blank item, or by the user after the month was stored. The two last clear the levels below.
void ScheduleIchiran::unitChosen(int level)
{
    // Must come before the arrays below, which have entries for the three unit levels and none for
    // the name.
    if (level == OrganisationFilter::Name) {
        cmbName_Click();
        return;
    }
    QString *const codes[] = {&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd};
    const QString chosen[] = {organisation()->jigyoshoCd(), organisation()->bumonCd(), organisation()->bukaCd()};
    *codes[level] = chosen[level];
    // During a month change the lower codes are kept, because the next levels are still to be
    // selected from them. By hand, a choice at level 0 clears the codes of levels 1 and 2.
    if (organisation()->isLoading())
        return;
    for (int l = level + 1; l < 3; ++l)
        codes[l]->clear();
    nothingToChoose();
}

void ScheduleIchiran::cmbName_Click()
{
    WaitPointer wait;
    // The shown month first: a reload must not drop what was changed on it.
    if (!storeMonth())
        return;
    QComboBox *name = organisation()->combo(OrganisationFilter::Name);
    const int idx = name ? name->currentIndex() : -1;
    const QString code = organisation()->shainBng();
    if (idx < 0 || code.isEmpty()) {
        nothingToChoose();
        return;
    }
    MstrShainBng = code;
    // The closing day travels as the item's data, since it can differ between employees and
    // decides which dates the month covers.
    MintSimeDay = name->itemData(idx).toInt();
    m_logic.MstrShainBng = code;
    m_logic.MintSimeDay = MintSimeDay;
    // The three lists run parallel to the name combo, so idx must be its index; value() yields an
    // empty code where a list has no such entry.
    m_logic.kyujitsuPtnCd = organisation()->kyujitsuPtnCd.value(idx);
    m_logic.heijitsuTaikeiCd = organisation()->heijitsuTaikeiCd.value(idx);
    m_logic.kyujitsuTaikeiCd = organisation()->kyujitsuTaikeiCd.value(idx);
    // Fills the colours that both painting methods below look up, so it has to come before them.
    GsubGetKyujitsuPattern(m_logic.kyujitsuPtnCd, m_logic.MlngKyujituColor, m_logic.MintKyujituKbn);
    m_logic.loadMonth();
    // The order matters: MsubSetSchedule empties the holiday names and gives the days their
    // weekday colours, and MsubSetShukujitu then overrides the holidays and skips cells that have
    // no day text yet.
    MsubSetSchedule();
    MsubSetShukujitu();
}

void ScheduleIchiran::clearLines(bool enabled)
{
    for (QLabel *l : m_lines) {
        l->clear();
        l->setToolTip(QString());
        paint(l, kBlue, kWhite);
        l->setEnabled(enabled);
    }
}

void ScheduleIchiran::MsubClearSchedule()
{
    clearLines(false);
    m_logic.clearMonth();
    cmdKyujitu->setEnabled(false);
}

// Draws four of a day's eight lines: 0 to 3 on white, or 4 to 7 on light yellow. With MintFirstIdx
// 3, cell 5 is slot 2, the month's third day, and uses labels 20 to 23. The cell must hold a day
// and lie below kScheduleCells.
void ScheduleIchiran::showLines(int cell, bool upper)
{
    const int slot = cell - m_logic.MintFirstIdx;
    for (int l = 0; l < 4; ++l) {
        QLabel *label = m_lines[size_t(4 * cell + l)];
        const GtypScheduleLine &line = GtypSchedule[size_t(slot)][size_t(upper ? l : l + 4)];
        label->setText(MenuData::formatScheduleLine(line.開始時刻, line.終了時刻, line.スケジュール));
        label->setToolTip(label->text());
        paint(label, kBlue, upper ? kWhite : kLightYellow);
    }
    paint(m_frame[size_t(cell)], 0, upper ? kWhite : kLightYellow);
}

void ScheduleIchiran::MsubSetSchedule()
{
    clearLines(true);
    for (int k = 0; k < 42; ++k) {
        paint(m_frame[size_t(k)], 0, kWhite);
        m_day[size_t(k)]->clear();
        m_holiday[size_t(k)]->clear();
    }
    const KinmuDays &days = m_logic.doc.days;
    for (int s = 0; s < 31; ++s) {
        const int k = m_logic.MintFirstIdx + s;
        // Spare slots of a shorter month keep their cell empty; an empty day text is what the
        // other methods take as "no day here".
        if (k > 41 || days[size_t(s)].isSpare())
            continue;
        m_day[size_t(k)]->setText(days[size_t(s)].日);
        paint(m_day[size_t(k)], m_logic.MlngKyujituColor[size_t(days[size_t(s)].曜日色インデックス)], kWhite);
        // The number leaves its background to the frame, so the cell turns light yellow as a whole
        // when the lower half is shown.
        m_day[size_t(k)]->setAutoFillBackground(false);
        if (k < kScheduleCells)
            showLines(k, true);
    }
    m_nowIdx = -1;
    // The lookup gets today's day number without its month, so it can find a cell in another month
    // too. blink() compares the month before it uses m_nowIdx.
    const int slot = GfncintGetDayIndex(MstrNenGetudo, MintSimeDay, QString::number(GdatSysDate.day()));
    if (slot >= 0 && m_logic.MintFirstIdx + slot < 42) {
        m_nowIdx = m_logic.MintFirstIdx + slot;
        m_nowColour = m_day[size_t(m_nowIdx)]->property("foreColor").toInt();
    }
    cmdKyujitu->setEnabled(true);
    cmdPrint->setEnabled(true);
}

void ScheduleIchiran::MsubSetShukujitu()
{
    const auto holidays = m_logic.holidays();
    for (int s = 0; s < 31; ++s) {
        const int k = m_logic.MintFirstIdx + s;
        // A negative colour class marks a day that is no holiday, and it must be skipped before it
        // is used as an index.
        if (k > 41 || holidays[size_t(s)].colourClass < 0 || m_day[size_t(k)]->text().isEmpty())
            continue;
        const int colour = m_logic.MlngKyujituColor[size_t(holidays[size_t(s)].colourClass)];
        paint(m_day[size_t(k)], colour, kWhite);
        m_day[size_t(k)]->setAutoFillBackground(false);
        paint(m_holiday[size_t(k)], colour, kWhite);
        m_holiday[size_t(k)]->setAutoFillBackground(false);
        m_holiday[size_t(k)]->setText(holidays[size_t(s)].name);
    }
}

void ScheduleIchiran::toggleLines(int cell)
{
    if (cell < 0 || cell >= kScheduleCells || m_day[size_t(cell)]->text().isEmpty())
        return;
    // The background of the first line is the record of which half is visible, so no separate flag
    // has to be reset when a month is loaded.
    const bool upperNow = m_lines[size_t(4 * cell)]->property("backColor").toInt() == kWhite;
    showLines(cell, !upperNow);
}

QStringList ScheduleIchiran::dayTexts() const
{
    QStringList texts;
    for (const QLabel *l : m_day)
        texts << l->text();
    return texts;
}

void ScheduleIchiran::showScheduleAgain()
{
    for (int slot = 0; slot < kScheduleDays; ++slot) {
        const int cell = m_logic.MintFirstIdx + slot;
        // Stops at the first cell without a day, or where the cells with line labels end.
        if (cell >= kScheduleCells || m_day[size_t(cell)]->text().isEmpty())
            break;
        // Passes the half now visible back in, so a stored day does not jump from its lower lines
        // to the upper ones.
        showLines(cell, m_lines[size_t(4 * cell)]->property("backColor").toInt() == kWhite);
    }
}

// Finds the cell from the label's name: "lblSchedule_22" gives 22 / 4 = cell 5. A left press on a
// line opens the day, another button switches the halves, and a left press on the frame does
// nothing; all of them are consumed here.
bool ScheduleIchiran::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *l = qobject_cast<QLabel *>(watched);
        const QString n = l ? l->objectName() : QString();
        int cell = -1;
        bool line = false;
        if (n.startsWith(u"lblFrame_"))
            cell = n.mid(9).toInt();
        else if (n.startsWith(u"lblSchedule_")) {
            cell = n.mid(12).toInt() / 4;
            line = true;
        }
        if (cell >= 0) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() != Qt::LeftButton)
                toggleLines(cell);
            else if (line && !m_day[size_t(cell)]->text().isEmpty())
                MsubShowDetail(m_day[size_t(cell)]->text().trimmed());
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void ScheduleIchiran::MsubShowDetail(const QString &dayText)
{
    ensureLoaded();
    if (m_logic.MstrShainBng.isEmpty() || !dayDialog())
        return;
    DayRequest r;
    r.list = this;
    r.dayText = dayText;
    // The rights on the employee himself on the month's closing date, not on the filters' unit.
    const QString date = GfncvarShimeDateFromYM(MstrNenGetudo, MintSimeDay);
    r.mayApprove = Soshiki::reaches(GintKojinKoushin, m_logic.MstrShainBng, date, Soshiki::OwnData::AsAnyone);
    r.mayUpdate = Soshiki::reaches(GintKojinKoushin, m_logic.MstrShainBng, date);
    if (r.mayUpdate) {
        // The dialog's own row: the user's timesheet underneath keeps its own.
        r.holder = m_logic.takeDayRow();
        // An empty holder means the row was obtained. Otherwise the dialog still opens, without
        // the right to update, and receives the holder.
        r.mayUpdate = r.holder.isEmpty();
    }
    dayDialog()(r);
    // The row is given back as soon as the dialog function returns, so that function must not
    // return before its dialog is finished.
    ScheduleListLogic::releaseDayRow();
}

void ScheduleIchiran::cmdKyujitu_Click()
{
    QComboBox *name = organisation()->combo(OrganisationFilter::Name);
    if (!name || name->currentIndex() < 0 || m_logic.MstrShainBng.isEmpty())
        return;
    // The fields are filled before the calendar is shown. Mode 2 opens the employee's existing
    // pattern; a store there comes back through holidaysStored with this list as opener and
    // reloads the month.
    openChild(Screens::create<HolidayCalendarHandOver>(QStringLiteral("休日一覧"), [this](HolidayCalendarHandOver &h) {
        h.MintMode = 2;
        h.MstrSelKyujituPtnCd = m_logic.kyujitsuPtnCd;
        h.shownYear = monthRow().cmbYear->currentText().toInt();
        h.calendarOnly = true;
    }));
}

void ScheduleIchiran::blink()
{
    if (m_nowIdx < 0 || m_logic.MstrShainBng.isEmpty())
        return;
    // Today's date is turned into its month by the employee's closing day, because that month need
    // not be the calendar month.
    if (GfncvarGetNengetsudo(MintSimeDay, GdatSysDate.year(), GdatSysDate.month(), GdatSysDate.day()) != MstrNenGetudo)
        return;
    m_blinkOn = !m_blinkOn;
    // White on white hides the number for one tick of 500 ms, and the next tick restores the
    // remembered colour.
    paint(m_day[size_t(m_nowIdx)], m_blinkOn ? kWhite : m_nowColour, kWhite);
    m_day[size_t(m_nowIdx)]->setAutoFillBackground(false);
}

bool ScheduleIchiran::confirmUnload()
{
    if (m_logic.isTimesheetMonth())
        return true; // the timesheet stores its month when it leaves it
    // A failed store keeps the screen with the edits for a retry; once the user has seen it
    // fail he may give them up instead of being held here for good.
    if (m_storeFailed && !GblnSystemEnd)
        return askToLeaveUnstoredMonth();
    WaitPointer wait;
    m_storeFailed = !storeMonth();
    return !m_storeFailed;
}

bool ScheduleIchiran::storeMonth()
{
    MonthChange month;
    if (!m_logic.storeMonth(&month))
        return false;
    // Announced after a successful store only, so listeners do not take over a month that was not
    // written.
    KinmuSessionNotice::instance().changeMonth(month);
    return true;
}

void ScheduleIchiran::unload()
{
    WaitPointer wait;
    ScheduleListLogic::releaseDayRow();
    // The month is handed back even at system end. Otherwise the counters are read next and the
    // signal comes last, so that the timesheet redraws with both already up to date.
    KinmuSessionNotice::instance().changeMonth(m_logic.handBack());
    if (GblnSystemEnd)
        return;
    // Closed on another month: its stores may have taken paid leave of the timesheet's employee.
    m_logic.rereadTimesheetCounters();
    // The timesheet underneath shows the month handed back and the counters read again.
    if (fromTimesheet())
        emit KinmuSessionNotice::instance().monthRecomputed();
}
