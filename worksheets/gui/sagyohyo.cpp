/*
 * Runs the work sheet around its grid: first show, change of month, unit or employee, storing,
 * closing, side screens and Excel. A new month goes through changePeriod, which refuses it when
 * the shown sheet cannot be stored. A chosen employee is loaded into m_sheet, then the job boxes
 * are filled, then the grid is drawn; without an employee the sheet is a blank calendar. The
 * members MstrShainBng and MstrNenGetudo say what is selected, while m_sheet's own copies say
 * whose data it holds, and storing goes by the latter.
 */
#include "worksheets/gui/sagyohyo.h"
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "worksheets/worknotice.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

// Opening, the units and months, storing and closing, the side screens and Excel.

namespace {

QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

} // namespace

// ---- opening, units, months ----

void SagyoHyo::beforeFirstShow()
{
    // Until this is set MsubSaveSagyoData stores nothing and reports success.
    m_loaded = true;
    WaitPointer wait;
    // Without the timesheet as opener the units start as a full-width space, not as empty strings;
    // otherwise the handed-over codes stay.
    if (!openedFromKinmuHyo)
        MstrJigyoshoCd = MstrBumonCd = MstrBukaCd = QStringLiteral("　");
    lockOrganisation();
    // Up to ten rows fit the window, so the row scrolling is hidden. With 30 rows the bar below
    // runs from 0 to 20.
    const bool fits = GintSagyoMax < 11;
    for (QWidget *c : {static_cast<QWidget *>(vsbScroll), static_cast<QWidget *>(cmdPrev), static_cast<QWidget *>(cmdNext)})
        c->setVisible(!fits);
    {
        // A new range can move the bar's value, which would run the scroll handler before a month
        // is loaded.
        const QSignalBlocker block(vsbScroll);
        vsbScroll->setRange(0, std::max(0, GintSagyoMax - kRows));
    }
    MsubChangeNenGetudo(MstrNenGetudo);
    // Has to follow the month change: drawing the month sets the maximum of hsbScroll, and a value
    // set earlier would be cut to the old maximum.
    if (GfncvarGetNengetsudo(MintSimeDay, GdatSysDate.year(), GdatSysDate.month(), GdatSysDate.day()) == MstrNenGetudo)
        cmdToday_Click();
    cmdSagyoList->setEnabled(Screens::available(kSagyoList) && !GfncblnFormLoaded(kSagyoList) && GintKojinSansho > 0);
}

void SagyoHyo::afterShow()
{
    // The boxes are numbered row by row, so an index below kCols is a box of the top row: with
    // today drawn in column 3, box 3 gets the focus. The index is then cleared, and a later call
    // moves the focus only if a drawing has set it again.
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
        // The bars go back without running their handlers, so m_topRow and m_topDay, from which
        // the drawing works out its rows and days, are set by hand.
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
    // The end of the range names the month. The closing date is derived from it here because the
    // unit lists and the employee's affiliation are looked up for that date.
    MstrNenGetudo = range.to;
    m_simeDate = GfncvarShimeDateFromYM(MstrNenGetudo, MintSimeDay);
}

MonthSheet::PeriodUnits SagyoHyo::periodUnits()
{
    // The codes go out as pointers, so the base class works on this sheet's members and not on
    // copies.
    return {m_simeDate, &MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng, {}};
}

void SagyoHyo::nothingToChoose()
{
    MstrShainBng.clear();
    clearSheet();
}

// A chosen name loads the employee; a chosen unit records its code, clears the codes below it and
// leaves a blank calendar until a name is chosen.
void SagyoHyo::unitChosen(int level, bool)
{
    if (level == OrganisationFilter::Name) {
        const int idx = cmbName->currentIndex();
        if (idx >= 0 && !cmbName->currentText().isEmpty()) {
            MstrShainBng = code(cmbName);
            // The closing day is stored with the name entry and must be taken before loadEmployee,
            // which copies it into m_sheet.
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
    // While the lists are being filled only the code is recorded; going on would wipe the lower
    // codes and the employee number already held.
    if (organisation()->isLoading())
        return;
    // Choosing a department (level 1) clears the section code and keeps the office.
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
    // Employee and month must both match, as the timesheet may hold another month by now.
    // Otherwise null is passed and no days are taken from memory.
    const bool memory = openedFromKinmuHyo && kinmu.month.社員番号 == MstrShainBng && kinmu.month.年月度 == MstrNenGetudo;
    m_sheet.MsubGetSagyoData(memory ? &kinmu.days : nullptr);
    // The job boxes are filled before the drawing, which looks up each row's job in them.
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
    // The day count tells a calendar already built from a sheet not yet filled, whose employee
    // number is empty too.
    if (m_sheet.MstrShainBng.isEmpty() && m_sheet.MintDayCount > 0 && m_sheet.MstrNenGetudo == MstrNenGetudo)
        return; // already the empty calendar of the month
    const int idx = cmbName->currentIndex();
    QString ptn = idx < 0 ? QString() : organisation()->kyujitsuPtnCd.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    m_sheet.MstrShainBng.clear();
    m_sheet.MstrNenGetudo = MstrNenGetudo;
    // With no name chosen the company's closing day shapes the calendar, and the first holiday
    // pattern its days off.
    m_sheet.MsubClearSagyoData(idx < 0 ? GintKaishaShimebi : MintSimeDay, ptn);
    MsubSetSagyoCombo(MstrNenGetudo);
    MsubSetSagyoGamen(0);
}

void SagyoHyo::MsubSetSagyoCombo(const QString &nengetsudo)
{
    QString jig = QStringLiteral("　"), bum = jig, buka = jig;
    // The jobs offered follow the employee's own units on the closing date, not the units chosen
    // in the filters.
    if (!MstrShainBng.isEmpty())
        GfnclngGetShozoku(MstrShainBng, CADO::dateParam(m_simeDate), jig, bum, buka);
    const QStringList jobs = SagyoHyoSheet::jobsOfTheMonth(nengetsudo, MintSimeDay, jig, bum, buka);
    m_drawing = true;
    for (QComboBox *c : m_sagyo) {
        const QString keep = code(c);
        c->clear();
        c->addItem(QString());
        c->addItems(jobs);
        // An empty choice goes back to the blank entry 0. A code is looked up in the new list,
        // with -1 (nothing selected) as the lowest result, so a job that is gone does not turn
        // into the blank entry.
        c->setCurrentIndex(std::max(keep.isEmpty() ? 0 : GfncintGetComboIndex(c, keep), keep.isEmpty() ? 0 : -1));
    }
    m_drawing = false;
}

void SagyoHyo::cmdToday_Click()
{
    const int d = GfncintGetDayIndex(MstrNenGetudo, MintSimeDay, GfncstrSpace2(GdatSysDate.day()));
    // Today among the first eight days needs no scrolling; later it is put in the last column. Day
    // index 20 gives 13, so the window shows slots 13 to 20.
    hsbScroll->setValue(d < kCols ? 0 : d - (kCols - 1));
}

bool SagyoHyo::MsubSaveSagyoData()
{
    // Only the user who may change the employee-month and holds it writes it over.
    if (!m_loaded || m_sheet.MstrShainBng.isEmpty() || !holdsRow(m_sheet.MstrShainBng + m_sheet.MstrNenGetudo))
        return true;
    return m_sheet.MsubSaveSagyoData(m_sheet.MstrNenGetudo);
}

void SagyoHyo::unload()
{
    WaitPointer wait;
    // Lowered first, so that a raised flag further down stems from the store made by this closing.
    m_sheet.MblnSaveSagyo = false;
    MsubSaveSagyoData();
    MonthSheet::unload();
    if (m_sheet.MblnSaveSagyo && !GblnSystemEnd)
        emit WorkNotice::instance().workStored();
}
void SagyoHyo::cmdSagyoRireki_Click()
{
    // The history reads the stored months: the sheet shown is stored first.
    if (MstrShainBng.isEmpty() || !MsubSaveSagyoData())
        return;
    // Storing can leave the sheet with other days than the grid shows; it is redrawn before the
    // history opens over it.
    if (m_sheet.followedStoredDays())
        MsubSetSagyoGamen(0);
    Screens::openModal<MonthHandOver>(kRireki, this, [this](MonthHandOver &h) {
        h.MstrNenGetudoTo = MstrNenGetudo;
        h.MintSimeDay = MintSimeDay;
        h.MstrShainBng = MstrShainBng;
        h.setUnit(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    });
}

void SagyoHyo::cmdSagyoList_Click()
{
    // The button is disabled under the same condition, but the handler can also be called
    // directly.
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
    // With the boxes showing 2024 and 3 the title reads 2024年3月度.
    const QString title = monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText()
                          + QStringLiteral("月度");
    std::array<qint32, 9> colors{};
    std::array<qint16, 8> kinds{};
    const int idx = cmbName->currentIndex();
    // The pattern call fills both arrays; only the colours go into the report.
    GsubGetKyujitsuPattern(idx < 0 ? GstrKyujituPtnCd.value(0) : organisation()->kyujitsuPtnCd.value(idx), colors, kinds);
    return sagyoFileReport(title,
                               {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                cmbName->currentText()},
                               m_sheet, colors);
}

bool SagyoHyo::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The writing is passed as a callback, so writeOwnReport decides from the requested report
    // whether it runs.
    return writeOwnReport(report, ExcelDispatch::Report::Sagyo, [&] { MsubOutputExcelSagyo(LblnOutputHouhou); });
}

void SagyoHyo::MsubOutputExcelSagyo(bool LblnOutputHouhou)
{
    // The data comes from m_sheet as it stands in memory, so edits not yet stored are in the
    // workbook.
    outputExcelSagyo(LblnOutputHouhou, reportData());
}
