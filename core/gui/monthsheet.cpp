/*
 * Joins the period row, the unit filters and the command bar of a month screen, and guards the
 * shown month when the user turns to another. A unit choice passes the filter's gate, leaveMonth,
 * which has the screen store its month; an accepted choice is remembered in m_sel, a refused one
 * is undone from it. changePeriod takes the same gate, then moves the screen's own codes to the
 * new date and refills the filters. The screen builds its row and attaches its filters first, and
 * calls lockOrganisation after that, because the lock acts on what attachOrganisation has set.
 */
#include "core/gui/monthsheet.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <QScopedValueRollback>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

MonthSheet::MonthSheet(const QString &name, QWidget *parent) : Screen(name, Kind::Window, parent), m_row(name) {}

QHBoxLayout *MonthSheet::buildMonthRow(QWidget *parent, const QString &monthText)
{
    MonthRow::Captions c;
    c.monthText = monthText;
    return buildPeriodRow(parent, c, MonthRow::PageKeys::Step);
}

QHBoxLayout *MonthSheet::buildNarrowMonthRow(QWidget *parent)
{
    QHBoxLayout *month = buildMonthRow(parent);
    for (QPushButton *b : {m_month.cmdPreMth, m_month.cmdNxtMth})
        b->setFixedWidth(30);
    return month;
}

QHBoxLayout *MonthSheet::buildPeriodRow(QWidget *parent, const MonthRow::Captions &captions, MonthRow::PageKeys keys)
{
    m_month = MonthRow::build(this, parent, captions);
    if (keys == MonthRow::PageKeys::Step) {
        // lastSteps gives back first, then forward, so Page Down goes to the earlier period and
        // Page Up to the later one.
        const auto steps = m_month.lastSteps();
        setKey(Qt::Key_PageDown, steps[0]);
        setKey(Qt::Key_PageUp, steps[1]);
    } else if (keys == MonthRow::PageKeys::Year) {
        setKey(Qt::Key_PageDown, [this] { m_month.stepLastYear(false); });
        setKey(Qt::Key_PageUp, [this] { m_month.stepLastYear(true); });
    }
    m_month.onChosen(this, [this](const MonthRow::Range &r) { periodChosen(r); });
    return m_month.layout;
}

void MonthSheet::periodChosen(const MonthRow::Range &range)
{
    // In this form from and to are the same key. The other forms reach a screen only if it
    // overrides periodChosen.
    if (range.form == MonthRow::Form::Month)
        monthChosen(range.to);
}

OrganisationFilter *MonthSheet::attachOrganisation(Lock lock)
{
    m_lock = lock;
    // A second call changes only the lock and returns the same filter, so the gate and the
    // connection are never doubled.
    if (!m_filter) {
        m_filter = new OrganisationFilter(this);
        m_filter->setGate([this] { return leaveMonth(); });
        connect(m_filter, &OrganisationFilter::chosen, this, [this](int, bool byUser) {
            // Choices made by code are not remembered here one by one: reselectUnits remembers
            // them together once every level is set.
            if (byUser)
                rememberSelection();
        });
    }
    return m_filter;
}

QGridLayout *MonthSheet::buildUnitRow(QWidget *parent, std::array<QComboBox *, 4> &combos, const UnitRowForm &form)
{
    auto *g = new QGridLayout;
    static const char *const names[][3] = {{"lblJigyosho", " 事業所", "cmbJigyosho"},
                                           {"lblBumon", " 部門", "cmbBumon"},
                                           {"lblBuka", " 部課", "cmbBuka"},
                                           {"lblName", " 氏名", "cmbName"}};
    // Cleared first, so the fourth entry is null when the form has no name combo.
    combos = {};
    const int levels = form.name ? 4 : 3;
    for (int i = 0; i < levels; ++i) {
        auto *label = new QLabel(QString::fromUtf8(names[i][1]), parent);
        label->setObjectName(QString::fromUtf8(names[i][0]));
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QString::fromUtf8(names[i][2]));
        combo->setMinimumWidth(form.width);
        const int line = i / form.perLine, column = 2 * (i % form.perLine);
        g->addWidget(label, line, column);
        g->addWidget(combo, line, column + 1);
        combos[size_t(i)] = combo;
    }
    // The stretch goes to the first column after the longest line: four pairs in one line fill
    // columns 0 to 7, so column 8 stretches.
    if (form.stretch)
        g->setColumnStretch(2 * std::min(levels, form.perLine), 1);
    return g;
}

void MonthSheet::addUnitRow(QWidget *parent, QBoxLayout *into, QComboBox *&jigyosho, QComboBox *&bumon,
                            QComboBox *&buka, QComboBox *&name)
{
    std::array<QComboBox *, 4> units{};
    into->addLayout(buildUnitRow(parent, units));
    jigyosho = units[0];
    bumon = units[1];
    buka = units[2];
    name = units[3];
}

void MonthSheet::lockOrganisation()
{
    // The combos and the filter get their scope from the same m_lock, so the two cannot disagree.
    if (m_lock == Lock::UpdateScope)
        GsubLockComboKoushin(this);
    else
        GsubLockComboSansho(this);
    if (m_filter)
        m_filter->setScope(m_lock == Lock::UpdateScope ? GintKojinKoushin : GintKojinSansho);
}

ClockLabel *MonthSheet::buildClock(QWidget *parent) { return new ClockLabel(parent); }

QHBoxLayout *MonthSheet::buildTitleRow(QWidget *parent, const QString &title)
{
    auto *head = new QHBoxLayout;
    head->addWidget(titleLabel(title));
    head->addStretch(1);
    head->addWidget(buildClock(parent));
    return head;
}

CommandBar *MonthSheet::buildCommandBar(QWidget *parent, std::function<void()> excel, HardCopy hardCopy)
{
    m_bar = new CommandBar(this, CommandBar::Labels::Above, parent);
    m_bar->addStretch();
    // m_print stays null without a hard copy, as m_excel does without an output, so printCommand
    // and excelCommand may return null.
    if (hardCopy == HardCopy::Offered)
        m_print = m_bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                             [this] { showHardCopy(this); });
    if (excel)
        m_excel = m_bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F11}, std::move(excel));
    m_close = m_bar->addClose();
    return m_bar;
}

// The list has four entries whatever the screen shows, so a text's position is its level.
QStringList MonthSheet::unitTexts() const
{
    QStringList texts;
    for (int l = 0; l < 4; ++l) {
        const QComboBox *c = m_filter ? m_filter->combo(OrganisationFilter::Level(l)) : nullptr;
        texts << (c ? c->currentText() : QString());
    }
    return texts;
}

// Keeps item indexes, not codes. They hold only for the lists as now filled, so this must run
// again after each refill, as reselectUnits does.
void MonthSheet::rememberSelection()
{
    m_sel.period = m_month.layout ? m_month.range() : MonthRow::Range();
    for (int l = 0; l < 4; ++l) {
        QComboBox *c = m_filter ? m_filter->combo(OrganisationFilter::Level(l)) : nullptr;
        m_sel.units[l] = c ? c->currentIndex() : -1;
    }
}

void MonthSheet::restoreSelection()
{
    if (m_month.layout)
        m_month.show(m_sel.period);
    for (int l = 0; l < 4; ++l) {
        if (QComboBox *c = m_filter ? m_filter->combo(OrganisationFilter::Level(l)) : nullptr) {
            // Without the block, putting the old item back would itself count as a choice.
            const QSignalBlocker block(c);
            c->setCurrentIndex(m_sel.units[l]);
        }
    }
}

bool MonthSheet::leaveMonth()
{
    WaitPointer wait;
    // Must come before storeMonth, so that the store works with what the focused field hands over.
    takeFocusedField();
    if (storeMonth())
        return true;
    restoreSelection();
    return false;
}

bool MonthSheet::changePeriod(const MonthRow::Range &range)
{
    // Puts the flag back on the early return too.
    const QScopedValueRollback<bool> changing(m_changingPeriod, true);
    if (!leaveMonth())
        return false;
    WaitPointer wait;
    m_month.show(range);
    // The screen must have the new period before periodUnits is asked, since the reference date
    // follows from it.
    takePeriod(range);
    const PeriodUnits u = periodUnits();
    // The employee's units on the new date, for the levels that name one.
    if (u.shainBng && !u.shainBng->isEmpty() && u.jigyoshoCd && u.bumonCd && u.bukaCd)
        GfnclngGetShozoku(*u.shainBng, u.referenceDate, *u.jigyoshoCd, *u.bumonCd, *u.bukaCd);
    // Comes after the affiliation lookup, whose result it may override, and before reselectUnits,
    // which reads the codes again through the screen's pointers.
    keepLockedUnits(u);
    reselectUnits();
    return true;
}

void MonthSheet::keepLockedUnits(const PeriodUnits &u)
{
    // An employee who has moved elsewhere by the new date must not carry the filters out of the
    // user's scope, nor may the user's own move by date.
    if (m_filter)
        m_filter->keepLockedUnits(u.jigyoshoCd, u.bumonCd, u.bukaCd);
}

void MonthSheet::reselectUnits()
{
    const PeriodUnits u = periodUnits();
    const auto code = [](const QString *c) { return c ? *c : QString(); };
    if (m_filter) {
        m_filter->setSpanStart(u.spanStart);
        // Each level is chosen in turn, which fills the next; the first level whose unit (or the
        // employee) is missing on the date falls back to its blank item.
        const int missing = m_filter->load(u.referenceDate, code(u.jigyoshoCd), code(u.bumonCd), code(u.bukaCd),
                                           code(u.shainBng));
        // A missing unit alone is not enough: while the level still lists items the user can
        // choose one, so only an empty list is reported.
        if (missing >= 0 && m_filter->combo(OrganisationFilter::Level(missing))->count() == 0)
            nothingToChoose();
    }
    // Done last, when the indexes belong to the refilled lists; without a filter it still
    // remembers the period.
    rememberSelection();
}

bool MonthSheet::takeRow(const QString &key, bool mayUpdate)
{
    Haita::ScreenRow::Access access;
    if (key.isEmpty())
        m_row.release(); // no record: no one's, nothing marked
    else if (!(mayUpdate && !m_row.holds(key) && isUnloading())) {
        // Set even when the row is then refused, so it tells that releaseRow has work to do, not
        // that a row is held.
        m_rowTaken = true;
        access = m_row.take(key, mayUpdate);
    }
    m_holder = access.holder;
    // With no record shown the sheet does not count as read-only, whatever the returned value
    // says.
    m_readOnly = !key.isEmpty() && !access.editable;
    setCaptionSuffix(access.mark);
    return access.editable;
}

// Leaves the row and the holder text alone; the next takeRow sets the state and the caption anew.
void MonthSheet::showReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setCaptionSuffix(readOnly ? Haita::readOnlyMark() : QString());
}

void MonthSheet::releaseRow()
{
    if (m_rowTaken)
        m_row.releaseScreen();
}
