/*
 * Keeps a month-range sheet in step with the chosen unit, employee and months. Unit choices are
 * written through pointers given to attachUnits, so that call must come before any choice. Month
 * choices go through changePeriod, and takeMonths stores the resulting range and reference date.
 * The scrolling month columns work once attachMonthColumns has supplied the captions, scroll bar
 * and current-month callback.
 */
#include "core/gui/reviewsheet.h"
#include "core/gui/combos.h"
#include "core/period.h"
#include "core/session.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kWhite(0xFF, 0xFF, 0xFF);

void setFore(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

ReviewSheet::ReviewSheet(const QString &name, QWidget *parent) : MonthSheet(name, parent)
{
    MintSimeDay = 31;
}

QHBoxLayout *ReviewSheet::buildMonthRangeRow()
{
    MonthRow::Captions cap;
    cap.form = MonthRow::Form::MonthRange;
    cap.monthText = QStringLiteral("月度");
    QHBoxLayout *range = buildPeriodRow(this, cap, MonthRow::PageKeys::Off);
    range->addStretch(1);
    setKey(Qt::Key_PageUp, [] {});
    setKey(Qt::Key_PageDown, [] {});
    return range;
}

// Installs the layout on the sheet itself; a widget holds one layout, so call this once.
QVBoxLayout *ReviewSheet::buildListHead(const QString &title, const UnitRowForm &units)
{
    auto *v = new QVBoxLayout(this);
    QLabel *t = titleLabel(title);
    t->setObjectName(QStringLiteral("lblTitle1"));
    v->addWidget(t);
    std::array<QComboBox *, 4> combos{};
    v->addLayout(buildUnitRow(this, combos, units));
    v->addLayout(buildMonthRangeRow());
    return v;
}

// The pointers are kept, not the text: all four must be non-null and outlive their use here. Their
// order matches the levels 0 to 2 that index m_codes.
void ReviewSheet::attachUnits(QString *jigyoshoCd, QString *bumonCd, QString *bukaCd, QString *shainBng)
{
    m_codes[0] = jigyoshoCd;
    m_codes[1] = bumonCd;
    m_codes[2] = bukaCd;
    m_shainBng = shainBng;
    connect(attachOrganisation(), &OrganisationFilter::chosen, this, [this](int level, bool) { unitChosen(level); });
}

void ReviewSheet::unitChosen(int level)
{
    WaitPointer wait;
    OrganisationFilter *f = organisation();
    // Handled first because the name level has no entry in m_codes; the unit codes stay as they
    // are.
    if (level == OrganisationFilter::Name) {
        *m_shainBng = f->shainBng();
        if (m_shainBng->isEmpty())
            noEmployee();
        else
            employeeChosen();
        return;
    }
    const QString chosen[] = {f->jigyoshoCd(), f->bumonCd(), f->bukaCd()};
    *m_codes[level] = chosen[level];
    // While a period change selects the levels itself, each keeps the codes below it.
    if (f->isLoading())
        return;
    // A choice at level 0 clears codes 1 and 2; one at level 2 clears no code, just the employee
    // below.
    for (int l = level + 1; l < 3; ++l)
        m_codes[l]->clear();
    m_shainBng->clear();
    noEmployee();
}

void ReviewSheet::nothingToChoose()
{
    m_shainBng->clear();
    noEmployee();
}

MonthSheet::PeriodUnits ReviewSheet::periodUnits()
{
    return {m_kijunDate, m_codes[0], m_codes[1], m_codes[2], m_shainBng, {}};
}

// The reference date follows the last month: for April to September it is derived from September
// and shimebi.
void ReviewSheet::takeMonths(const MonthRow::Range &range, int shimebi)
{
    m_from = range.from;
    m_to = range.to;
    MstrNenGetudoTo = range.to;
    m_kijunDate = GfncvarShimeDateFromYM(range.to, shimebi);
}

void ReviewSheet::periodChosen(const MonthRow::Range &range) { changePeriod(range); }

void ReviewSheet::takePeriod(const MonthRow::Range &range) { takeMonths(range, MintSimeDay); }

// A complete from/to range wins over shownYear; with neither, no period is chosen here.
void ReviewSheet::beforeFirstShow()
{
    if (!rangeFrom.isEmpty() && !rangeTo.isEmpty())
        periodChosen(MonthRow::Range::months(rangeFrom, rangeTo));
    else if (!shownYear.isEmpty())
        periodChosen(MonthRow::Range::fiscalYear(shownYear));
}

void ReviewSheet::startOnTimesheetTarget()
{
    MintSimeDay = GintTargetShimebi;
    MstrJigyoshoCd = GstrTargetJigyoshoCd;
    MstrBumonCd = GstrTargetBumonCd;
    MstrBukaCd = GstrTargetBukaCd;
    MstrShainBng = GstrTargetShainBng;
    lockOrganisation();
}

void ReviewSheet::clearCaption(QLabel *caption)
{
    caption->clear();
    // blink may have left the caption white, so the colour is reset along with the text.
    setFore(caption, kDarkBlue);
}

// The captions array is not copied: it must hold at least six labels and outlive the timer, which
// the sheet owns.
QTimer *ReviewSheet::attachMonthColumns(const QString &timerName, QLabel *const *captions, QScrollBar *months,
                                        std::function<int()> nowIdx)
{
    m_captions = captions;
    m_months = months;
    m_nowIdx = std::move(nowIdx);
    auto *timer = new QTimer(this);
    timer->setObjectName(timerName);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &ReviewSheet::blink);
    timer->start();
    return timer;
}

void ReviewSheet::afterShow()
{
    // m_activated limits this to the first show, so later shows keep the scroll position.
    if (!m_months || m_activated)
        return;
    m_activated = true;
    // It opens on the newest months.
    if (!m_months->isHidden())
        m_months->setValue(m_months->maximum());
}

bool ReviewSheet::stepColumns(const MonthRow::Range &range)
{
    // Which end moved: a new first month shows from the start, a new last month up to the end.
    const bool firstChanged = range.from != m_lastRange.from && range.to == m_lastRange.to;
    m_lastRange = range;
    if (!changePeriod(range))
        return false;
    // Moving the bar here must not trigger slots connected to its signals.
    const QSignalBlocker block(m_months);
    // From April–September, a step to May–September shows the start; a step to April–October shows
    // the end.
    m_months->setValue(firstChanged || m_months->isHidden() ? 0 : m_months->maximum());
    return true;
}

void ReviewSheet::blink()
{
    const int now = m_nowIdx();
    // Converts the month index to a visible column: index 8 scrolled by 5 is caption 3, while
    // scrolled by 2 it gives 6, out of view.
    const int k = now - (m_months->isHidden() ? 0 : m_months->value());
    if (now < 0 || k < 0 || k > 5 || MstrShainBng.isEmpty())
        return;
    QLabel *l = m_captions[k];
    setFore(l, l->palette().color(QPalette::WindowText) == kDarkBlue ? kWhite : kDarkBlue);
}

// Gives 0 when no name is selected or its data is not a number.
int ReviewSheet::chosenShimebi() const { return organisation()->combo(OrganisationFilter::Name)->currentData().toInt(); }
