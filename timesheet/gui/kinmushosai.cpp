/*
 * Runs the life of the detail sheet: it loads the handed-over month once, switches month, unit and
 * employee, and passes the month on to the history screen, to Excel or back to the timesheet. The
 * unit codes and the employee live in m_logic; choosing a higher unit drops the choices below it
 * and shows a blank calendar. On closing, confirmUnload settles whether the month must be stored,
 * and unload then returns it or has the timesheet reload. The row lock is released last.
 */
#include "timesheet/gui/kinmushosai.h"
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_view.h"
#include "timesheet/kinmuoutput.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

// Opening, the month, the units and the employee; the side commands, storing, closing and Excel.

namespace {

QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

} // namespace

// ---- opening, month, units and employee ----

void KinmuShosai::beforeFirstShow() { ensureLoaded(); }

void KinmuShosai::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the loading starts, so a nested call returns at once instead of loading a second
    // time.
    m_loaded = true;
    WaitPointer wait;
    m_logic.takeHandOver();
    lockOrganisation();
    // Worked out from the handed-over day but applied only at the end, because MsubChangeNenGetudo
    // scrolls back to 0.
    const int first = KinmuShosaiLogic::firstSlotFor(m_logic.MintDayIdx);
    MsubChangeNenGetudo(GstrTargetNengetsudo);
    setScrollValue(first);
}

void KinmuShosai::afterShow() { focusSelected(); }

void KinmuShosai::focusSelected()
{
    // Turns the month slot into a window row. Slot 20 with the scroll at 10 is row 10; with the
    // scroll at 0 it would be row 20, outside the 15 rows, and the focus stays where it is.
    const int r = m_logic.MintDayIdx - scrollValue();
    if (r < 0 || r >= KinmuShosaiLogic::kRows)
        return;
    const Row &row = m_rows[size_t(r)];
    // Kind 4 means the pattern combo. Other values are clamped to the four time boxes, so 7 gives
    // box 3 and -1 gives box 0.
    QWidget *w = m_logic.MintFocusKind == 4 ? static_cast<QWidget *>(row.pattern)
                                            : row.box[size_t(std::clamp(m_logic.MintFocusKind, 0, 3))];
    if (w->isEnabled() && w->isVisibleTo(this))
        w->setFocus();
}

void KinmuShosai::monthChosen(const QString &nengetsudo) { MsubChangeNenGetudo(nengetsudo); }

bool KinmuShosai::MsubChangeNenGetudo(const QString &nengetsudo)
{
    // When the change is refused, the scroll positions are kept too, since the old month is still
    // on screen.
    if (!changePeriod(MonthRow::Range::month(nengetsudo)))
        return false;
    setScrollValue(0);
    setBandValue(0);
    {
        // setBandValue has just been called for the same position, so the bar follows silently
        // instead of raising its handler again.
        const QSignalBlocker block(hsbScroll);
        hsbScroll->setValue(0);
    }
    return true;
}

void KinmuShosai::takePeriod(const MonthRow::Range &range) { m_logic.chooseMonth(range.to); }

MonthSheet::PeriodUnits KinmuShosai::periodUnits()
{
    // Addresses of the logic's own fields, not copies: what is written through them changes the
    // sheet's units and employee directly.
    return {m_logic.MstrShimeDate, &m_logic.MstrJigyoshoCd, &m_logic.MstrBumonCd, &m_logic.MstrBukaCd,
            &m_logic.edit().shain.shainBng, {}};
}

void KinmuShosai::nothingToChoose()
{
    m_logic.edit().shain = KinmuHyoLogic::Shain();
    makeCalendar();
}

// Handles one level of the choice. The employee level loads a month or blanks the sheet and
// returns; the unit levels store their code and drop what depends on it.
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
            // The closing day travels as item data of the name, and the filter's lists run
            // parallel to the combo by index. value() gives an empty code when a list is shorter.
            m_logic.MintSimeDay = cmbName->itemData(idx).toInt();
            m_logic.edit().shain = {code(cmbName), m_logic.MintSimeDay, f->kyujitsuPtnCd.value(idx),
                                    f->heijitsuTaikeiCd.value(idx), f->kyujitsuTaikeiCd.value(idx)};
            m_logic.MsubGetKinmuData();
            // A real month is now shown, so the next clearing has to build the blank calendar
            // again.
            m_calendarShown = false;
            MsubSetShosaiData(false);
        } else {
            m_logic.edit().shain = KinmuHyoLogic::Shain();
            makeCalendar();
        }
        return;
    }
    *codes[level] = code(combos[level]);
    // While the filter fills its combos, only this level's code is noted; the lower codes and the
    // employee are left as they stand.
    if (loading)
        return;
    // Level 0 clears codes 1 and 2, level 1 clears code 2, and level 2 has nothing below it.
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
    // The selected name's own holiday pattern comes first; if there is none, the first entry of
    // GstrKyujituPtnCd stands in.
    QString ptn = idx < 0 ? QString() : organisation()->kyujitsuPtnCd.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    // Without a selected name the company's closing day decides where the month starts and ends.
    m_logic.MsubMakeCalendar(ptn, idx < 0 ? GintKaishaShimebi : m_logic.MintSimeDay);
    m_calendarShown = true;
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
        // The month is stored before the history opens; if that fails, the command stops here.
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
    // Only a screen of the Dialog kind is deleted here; other kinds outlive this call.
    if (history->kind() == Screen::Kind::Dialog)
        delete history;
}

bool KinmuShosai::MsubSaveKinmuData()
{
    // Remembered for confirmUnload, which after a failed store asks the user instead of simply
    // trying again.
    m_storeFailed = !m_logic.MsubSaveKinmuData();
    return !m_storeFailed;
}

bool KinmuShosai::confirmUnload()
{
    if (!m_loaded || m_logic.handedOver())
        return true; // the month goes back to the timesheet unstored
    // At system end nobody is asked: the code below tries the store once more and lets the sheet
    // close whatever the result.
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
            // If the timesheet no longer exists, an empty employee is passed.
            m_logic.reloadTimesheet(timesheet ? timesheet->shain : KinmuHyoLogic::Shain());
        }
    }
    // Only now that the month is stored or back with the timesheet does the row go.
    m_logic.edit().releaseLock();
}

// ---- Excel ----

void KinmuShosai::cmdExcel_Click()
{
    // Tested here too, since the command can be called without the button; MsubSetShosaiData
    // enables it only while an employee is shown.
    if (!excelCommand()->isEnabled())
        return;
    ExcelShutsuryoku::openFor(*this);
}

KinmuShosaiReport KinmuShosai::reportData() const
{
    // The title is built from the texts in the month row: 2020 and 4 give 2020年4月度.
    const QString title =
        monthRow().cmbYear->currentText() + QStringLiteral("年") + monthRow().cmbMonth->currentText() + QStringLiteral("月度");
    const QStringList shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText(),
                                 cmbName->currentText()};
    return kinmuShosaiReport(title, shozoku, m_logic.doc.days, m_logic.doc.month, m_logic.MlngYoubiColor);
}

bool KinmuShosai::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::KinmuShosai,
                          [&] { MsubOutputExcelKinmuShosai(LblnOutputHouhou); });
}

void KinmuShosai::MsubOutputExcelKinmuShosai(bool LblnOutputHouhou)
{
    // Asked for while the sheet is not open, it loads the timesheet's month hidden (the output
    // dialog unloads it again).
    ensureLoaded();
    outputExcelKinmuShosai(LblnOutputHouhou, reportData());
}
