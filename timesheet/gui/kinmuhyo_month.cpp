#include "core/gui/combos.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "rules/kinmu_tables.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_view.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// The month, unit and employee shown, and the display of the month.

namespace {

QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

} // namespace

bool KinmuHyo::employeeShown() const
{
    return !GstrTargetShainBng.isEmpty() && !m_logic.shain.shainBng.isEmpty();
}

void KinmuHyo::setUnitLabel(QLabel *label, bool chosen, const QString &tip)
{
    setPointer(label, chosen, false);
    label->setToolTip(chosen ? tip : QString());
}

void KinmuHyo::monthChosen(const QString &nengetsudo) { MsubChangeNenGetudo(nengetsudo); }

bool KinmuHyo::MsubChangeNenGetudo(const QString &nengetsudo) { return changePeriod(MonthRow::Range::month(nengetsudo)); }

void KinmuHyo::takePeriod(const MonthRow::Range &range)
{
    GintSelDayIdx = -1;
    GstrTargetNengetsudo = range.to;
    GintTargetNendo = GfncintGetNendo(range.to);
    GstrTargetShimeDate = range.referenceDate(GintTargetShimebi);
}

MonthSheet::PeriodUnits KinmuHyo::periodUnits()
{
    return {GstrTargetShimeDate, &GstrTargetJigyoshoCd, &GstrTargetBumonCd, &GstrTargetBukaCd, &GstrTargetShainBng,
            {}};
}

// Nothing to choose at the first missing level on this date: no employee is shown.
void KinmuHyo::nothingToChoose()
{
    GstrTargetShainBng.clear();
    makeCalendar();
}

void KinmuHyo::followUnit(int level, const QString &code)
{
    if (isUnloading() || !leaveMonth())
        return;
    WaitPointer wait;
    QString *const targets[] = {&GstrTargetJigyoshoCd, &GstrTargetBumonCd, &GstrTargetBukaCd};
    if (level >= OrganisationFilter::Jigyosho && level <= OrganisationFilter::Buka)
        *targets[level] = code;
    reselectUnits();
}

// A unit or the employee was chosen: by the month switch (which goes on to the next level), by
// its fall-back to the blank item, or by the user after the month was stored. The two last clear
// the lower levels and show an empty calendar.
void KinmuHyo::unitChosen(int level, bool)
{
    const bool loading = organisation()->isLoading();
    static const char *const tips[] = {"左クリック  →  事業所情報表示", "左クリック  →  部門情報表示",
                                       "左クリック  →  部課情報表示"};
    QComboBox *const combos[] = {cmbJigyosho, cmbBumon, cmbBuka};
    QLabel *const labels[] = {lblJigyosho, lblBumon, lblBuka, lblName};
    QString *const targets[] = {&GstrTargetJigyoshoCd, &GstrTargetBumonCd, &GstrTargetBukaCd};
    if (level == OrganisationFilter::Name) {
        selectEmployee();
        return;
    }
    *targets[level] = code(combos[level]);
    setUnitLabel(labels[level], !combos[level]->currentText().isEmpty(), QString::fromUtf8(tips[level]));
    if (loading)
        return;
    for (int l = level + 1; l < 3; ++l)
        targets[l]->clear();
    GstrTargetShainBng.clear();
    for (int l = level + 1; l < 4; ++l)
        setUnitLabel(labels[l], false, QString());
    makeCalendar();
}

void KinmuHyo::selectEmployee()
{
    WaitPointer wait;
    const int idx = cmbName->currentIndex();
    const OrganisationFilter *f = organisation();
    if (idx >= 0 && !cmbName->currentText().isEmpty()) {
        m_logic.shain = {code(cmbName), cmbName->itemData(idx).toInt(), f->kyujitsuPtnCd.value(idx),
                         f->heijitsuTaikeiCd.value(idx), f->kyujitsuTaikeiCd.value(idx)};
        m_logic.loadShownMonth();
        MsubSetKinmuData(GstrTargetNengetsudo);
        setUnitLabel(lblName, true, QStringLiteral("左クリック  →  社員情報表示"));
    } else {
        GstrTargetShainBng.clear();
        makeCalendar();
        setUnitLabel(lblName, false, QString());
    }
}

// The empty sheet of the month: no employee, the calendar of the blank item's holiday pattern.
void KinmuHyo::makeCalendar()
{
    const int idx = cmbName->currentIndex();
    QString ptn = idx < 0 ? QString() : organisation()->kyujitsuPtnCd.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    m_logic.shain = KinmuHyoLogic::Shain();
    m_logic.MsubMakeCalendar(ptn, idx < 0 ? GintKaishaShimebi : GintTargetShimebi);
    MsubSetKinmuData(GstrTargetNengetsudo);
}

void KinmuHyo::MsubSetKinmuData(const QString &nengetsudo)
{
    setCaptionSuffix(m_logic.decideRights(GstrTargetShainBng, nengetsudo));
    const QString tip = m_logic.MblnKngnShonin ? QStringLiteral("ダブルクリック  →  勤務時間承認／承認解除") : QString();
    for (QLabel *l : lblTtlDay)
        l->setToolTip(tip);
    for (QLabel *l : lblTtlYoubi)
        l->setToolTip(tip);
    m_setData = true;
    setMenuStates();
    const auto range = KinmuHyoView::ikkatsuRange(m_logic.document().days);
    cmbIkkatuDay[0]->setEditText(range.first);
    cmbIkkatuDay[1]->setEditText(range.second);
    m_ikkatuDay = range.second;
    if (cmbName->currentIndex() >= 0 && GintSelDayIdx == -1) {
        const int t = KinmuHyoView::todaySlot(nengetsudo, GintTargetShimebi);
        GintSelDayIdx = t >= 0 ? t : 0;
    }
    m_shownEmployee = employeeShown();
    refreshRows();
    m_setData = false;
}

void KinmuHyo::refreshRows()
{
    const bool filling = m_setData;
    m_setData = true;
    const int today = cmbName->currentIndex() >= 0 ? KinmuHyoView::todaySlot(GstrTargetNengetsudo, GintTargetShimebi) : -1;
    {
        LayoutBatch batch(m_rows[0].day->parentWidget());
        for (int i = 0; i <= 30; ++i)
            applyRow(i, today, batch);
    }
    MsubSetJikanNisuu();
    m_setData = filling;
}

void KinmuHyo::applyRow(int i, int today, LayoutBatch &batch)
{
    Row &r = m_rows[static_cast<size_t>(i)];
    const KinmuHyoView::Row v = KinmuHyoView::row(m_logic, i, m_shownEmployee, today);
    // A typed time changes its own row and seldom another: a row whose view is the one it was
    // last given keeps its labels, colours and pointers. The boxes are set every time, since the
    // user types in them.
    const bool same = r.shown && *r.shown == v;
    if (!same) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{r.day, r.youbi, r.jiyuu, r.in, r.vin, r.out, r.vout, r.kinmu})
            batch.setVisible(w, v.visible);
        r.day->setText(v.day);
        r.youbi->setText(v.youbi);
        r.jiyuu->setText(v.jiyuu);
        r.kinmu->setText(v.kinmu);
    }
    setBox(r.in, v.shukkin);
    setBox(r.out, v.taikin);
    if (same)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{r.day, r.youbi, r.jiyuu, r.kinmu})
        w->setEnabled(v.labelsEnabled);
    for (QWidget *w : std::initializer_list<QWidget *>{r.in, r.vin, r.out, r.vout})
        w->setEnabled(v.boxesEnabled);
    paintLabel(r.day, v.dayBack, v.dayFore);
    paintLabel(r.youbi, v.dayBack, v.dayFore);
    paintLabel(r.jiyuu, KinmuHyoView::kJiyuuBack, v.jiyuuFore);
    paintLabel(r.kinmu, v.kinmuBack, 0);
    setPointer(r.day, v.visible && v.shoninPointer, true);
    setPointer(r.youbi, v.visible && v.shoninPointer, true);
    setPointer(r.kinmu, v.kinmuPointer, true);
    r.shown = v;
}

void KinmuHyo::MsubSetJikanNisuu()
{
    // Every typed time comes here: the total labels are looked up by name once, not per key.
    const auto totals = KinmuHyoView::totals(m_logic.document().month);
    if (m_totalLabels.size() != totals.size()) {
        m_totalLabels.clear();
        for (const auto &[name, text] : totals)
            m_totalLabels.push_back(findChild<QLabel *>(name));
    }
    for (qsizetype i = 0; i < totals.size(); ++i)
        if (QLabel *l = m_totalLabels.at(i); l && l->text() != totals.at(i).second)
            l->setText(totals.at(i).second);
}
