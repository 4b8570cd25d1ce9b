/*
 * Builds the target boxes, the month range and the unit row, and keeps the chosen values in
 * members that selection() later gathers for the action. A new range reaches takePeriod(), which
 * also derives the closing date that periodUnits() supplies for the unit combos. A choice in those
 * combos comes back through unitChosen(), which keeps the codes consistent from the top level
 * down. The derived screens add their buttons to the two layouts created here, so this constructor
 * has to finish first.
 */
#include "maintenance/gui/dataselectionscreen.h"
#include "core/gui/combos.h"
#include "core/period.h"
#include "core/session.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

DataSelectionScreen::DataSelectionScreen(const QString &name, bool backup) : MonthSheet(name), m_backup(backup)
{
    // The day used until an opener hands one over; simeDay() also falls back to 31 for zero or a
    // negative day.
    MintSimeDay = 31;
    m_column = new QVBoxLayout(this);
    m_column->addWidget(titleLabel(name));

    fraTarget = new QGroupBox(backup ? QStringLiteral("対象") : QStringLiteral("削除対象"), this);
    fraTarget->setObjectName(QStringLiteral("fraTarget"));
    auto *targets = new QHBoxLayout(fraTarget);
    const QString captions[2] = {QStringLiteral("勤務表・作業表データ"), QStringLiteral("スケジュールデータ")};
    for (int i = 0; i < 2; ++i) {
        chkTarget[i] = new QCheckBox(captions[i], fraTarget);
        chkTarget[i]->setObjectName(arrayName(QStringLiteral("chkTarget"), i));
        chkTarget[i]->setChecked(true);
        targets->addWidget(chkTarget[i]);
    }
    m_column->addWidget(fraTarget);

    fraSiteiTuki = new QGroupBox(backup ? QStringLiteral("指定月度") : QStringLiteral("指定月度削除"), this);
    fraSiteiTuki->setObjectName(QStringLiteral("fraSiteiTuki"));
    auto *range = new QVBoxLayout(fraSiteiTuki);
    MonthRow::Captions cap;
    cap.form = MonthRow::Form::MonthRange;
    cap.monthText = QStringLiteral("月度");
    m_rangeRow = buildPeriodRow(fraSiteiTuki, cap, MonthRow::PageKeys::Off);
    range->addLayout(m_rangeRow);
    std::array<QComboBox *, 4> combos{};
    range->addLayout(buildUnitRow(fraSiteiTuki, combos));
    m_column->addWidget(fraSiteiTuki);
    connect(attachOrganisation(Lock::UpdateScope), &OrganisationFilter::chosen, this,
            [this](int level, bool) { unitChosen(level); });
    addMenuClose();
}

void DataSelectionScreen::startOn(const QString &from, const QString &to)
{
    m_openFrom = from;
    MstrNenGetudoTo = to;
}

void DataSelectionScreen::beforeFirstShow()
{
    for (QCheckBox *c : chkTarget)
        c->setChecked(true);
    // Locked first, so that the first period already keeps the user's own units.
    lockOrganisation();
    // Copied because takePeriod() assigns this member, while the period procedure takes its
    // arguments by reference. Without a startOn() the first month is empty and the last one stands
    // for both ends: handed April, the screen opens on April to April.
    const QString to = MstrNenGetudoTo;
    MsubSetSiteiTuki(m_openFrom.isEmpty() ? to : m_openFrom, to);
}

void DataSelectionScreen::MsubSetSiteiTuki(const QString &from, const QString &to)
{
    // While GblnComboSet is set the call is dropped, and the range stays as it was.
    if (GblnComboSet)
        return;
    changePeriod(MonthRow::Range::months(from, to));
}

void DataSelectionScreen::periodChosen(const MonthRow::Range &range) { MsubSetSiteiTuki(range.from, range.to); }

void DataSelectionScreen::takePeriod(const MonthRow::Range &range)
{
    MstrNenGetudoFrom = range.from;
    MstrNenGetudoTo = range.to;
    // Only the last month counts for the closing date; moving the first month alone leaves it the
    // same.
    MstrSimeDateTo = GfncvarShimeDateFromYM(range.to, simeDay());
}

MonthSheet::PeriodUnits DataSelectionScreen::periodUnits()
{
    // The codes and the employee go out as addresses, so whoever receives them can change this
    // screen's members directly.
    return {MstrSimeDateTo, &MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng, {}};
}

// Only the employee is dropped; the three unit codes stay.
void DataSelectionScreen::nothingToChoose() { MstrShainBng.clear(); }

void DataSelectionScreen::unitChosen(int level)
{
    OrganisationFilter *f = organisation();
    if (level == OrganisationFilter::Name) {
        MstrShainBng = f->shainBng();
        const QVariant day = f->combo(OrganisationFilter::Name)->currentData();
        // A missing or non-positive day keeps the previous closing day. A new one enters the
        // closing date when takePeriod() next runs.
        if (day.isValid() && day.toInt() > 0)
            MintSimeDay = day.toInt();
        return;
    }
    // Name has returned above, so level is 0 to 2 here and indexes both arrays, which must keep
    // the same order.
    QString *codes[] = {&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd};
    const QString chosen[] = {f->jigyoshoCd(), f->bumonCd(), f->bukaCd()};
    *codes[level] = chosen[level];
    // While the period procedure selects the levels itself, each keeps the codes below it.
    if (f->isLoading())
        return;
    // A choice at level 0 clears the codes of levels 1 and 2; one at level 2 clears none. The
    // employee is cleared in each case, as it belonged to the former unit.
    for (int l = level + 1; l < 3; ++l)
        codes[l]->clear();
    MstrShainBng.clear();
}

bool DataSelectionScreen::MfncblnCheckInput()
{
    const MonthRow::Range r = monthRow().range();
    // Both boxes and both ends of the range are judged together; m_backup selects which screen's
    // rules and messages apply.
    const Failure f = DataSelectionRules::checkInput(chkTarget[0]->isChecked(), chkTarget[1]->isChecked(), r.from, r.to, m_backup);
    if (!f.failed())
        return true;
    showFailure(f);
    return false;
}

DataSelection DataSelectionScreen::selection() const
{
    // allMonths is not touched here; the deletion screen sets it according to its button.
    DataSelection s;
    s.timesheets = chkTarget[0]->isChecked();
    s.schedules = chkTarget[1]->isChecked();
    s.from = MstrNenGetudoFrom;
    s.to = MstrNenGetudoTo;
    s.simeDateTo = MstrSimeDateTo;
    s.jigyoshoCd = MstrJigyoshoCd;
    s.bumonCd = MstrBumonCd;
    s.bukaCd = MstrBukaCd;
    s.shainBng = MstrShainBng;
    return s;
}
