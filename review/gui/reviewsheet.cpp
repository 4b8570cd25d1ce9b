/*
 * Carries a choice in the organisation filter down to the concrete review screen. attachUnits
 * stores where the screen keeps its codes and listens to the filter; a choice then runs
 * unitChosen, which writes those strings and calls employeeChosen or noEmployee. takeMonths sets
 * the range and the reference date, which periodUnits passes on together with the same strings.
 */
#include "review/gui/reviewsheet.h"
#include "core/gui/combos.h"
#include "core/period.h"
#include "excel/gui/excelshutsuryoku.h"
#include <QComboBox>
#include <QHBoxLayout>

ReviewSheet::ReviewSheet(const QString &name, QWidget *parent) : MonthSheet(name, parent) {}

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

// The pointers are kept, not the texts, so the strings must live as long as the sheet. They are
// stored before the connection is made because unitChosen dereferences them.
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
    // Choosing level 0 blanks codes 1 and 2; choosing level 2 skips the loop and drops just the
    // employee.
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

QStringList ReviewSheet::unitTexts() const
{
    QStringList texts;
    for (const char *n : {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"}) {
        // A combo that is not found adds an empty text, so the list keeps four entries in a fixed
        // order.
        const auto *c = findChild<QComboBox *>(QString::fromUtf8(n));
        texts << (c ? c->currentText() : QString());
    }
    return texts;
}

void ReviewSheet::openExcel()
{
    ExcelShutsuryoku dlg;
    dlg.prepareFor(*this);
    openModal(&dlg);
}

MonthSheet::PeriodUnits ReviewSheet::periodUnits()
{
    return {m_kijunDate, m_codes[0], m_codes[1], m_codes[2], m_shainBng, {}};
}

void ReviewSheet::takeMonths(const MonthRow::Range &range, int shimebi)
{
    m_from = range.from;
    m_to = range.to;
    m_kijunDate = GfncvarShimeDateFromYM(range.to, shimebi);
}

int ReviewSheet::chosenShimebi() const { return organisation()->combo(OrganisationFilter::Name)->currentData().toInt(); }
