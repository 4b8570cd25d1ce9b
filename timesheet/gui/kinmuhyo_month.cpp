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

void paint(QLabel *l, int back, int fore)
{
    QPalette p = l->palette();
    const QColor b(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    const QColor f(fore & 0xFF, (fore >> 8) & 0xFF, (fore >> 16) & 0xFF);
    if (p.color(QPalette::Window) == b && p.color(QPalette::WindowText) == f)
        return;
    p.setColor(QPalette::Window, b);
    p.setColor(QPalette::WindowText, f);
    l->setPalette(p);
}

void setPointer(QWidget *w, bool on, bool doubleClick)
{
    if (w->property("pointer").toBool() == on)
        return;
    w->setProperty("pointer", on);
    if (on)
        w->setCursor(doubleClick ? Icons::doubleClickPointer() : Icons::clickPointer());
    else
        w->unsetCursor();
}

void setBox(QLineEdit *e, const QString &text)
{
    if (Input::fieldText(e) == text)
        return;
    const QSignalBlocker block(e);
    Input::setFieldText(e, text);
}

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

void KinmuHyo::setMonthCombos(const QString &nengetsudo)
{
    const QSignalBlocker by(cmbYear), bm(cmbMonth);
    cmbYear->setCurrentIndex(cmbYear->findText(nengetsudo.left(4)));
    cmbMonth->setCurrentIndex(cmbMonth->findText(nengetsudo.mid(4)));
}

void KinmuHyo::rememberSelection()
{
    m_sel = {cmbYear->currentText(), cmbMonth->currentText(), cmbJigyosho->currentIndex(), cmbBumon->currentIndex(),
             cmbBuka->currentIndex(), cmbName->currentIndex()};
}

// After a store that failed the user stays on what he sees: the choice he made is taken back.
void KinmuHyo::restoreSelection()
{
    const QSignalBlocker b1(cmbYear), b2(cmbMonth), b3(cmbJigyosho), b4(cmbBumon), b5(cmbBuka), b6(cmbName);
    cmbYear->setCurrentIndex(cmbYear->findText(m_sel.year));
    cmbMonth->setCurrentIndex(cmbMonth->findText(m_sel.month));
    cmbJigyosho->setCurrentIndex(m_sel.jigyosho);
    cmbBumon->setCurrentIndex(m_sel.bumon);
    cmbBuka->setCurrentIndex(m_sel.buka);
    cmbName->setCurrentIndex(m_sel.name);
}

bool KinmuHyo::leaveMonth()
{
    WaitPointer wait;
    if (MsubSaveKinmuData())
        return true;
    restoreSelection();
    return false;
}

void KinmuHyo::cmbYear_Click()
{
    // While a month step changes the year, the month change that follows does the switch.
    if (GblnComboSet || cmbMonth->currentIndex() < 0)
        return;
    MsubChangeNenGetudo(cmbYear->currentText() + cmbMonth->currentText());
}

void KinmuHyo::cmbMonth_Click()
{
    if (cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0)
        return;
    MsubChangeNenGetudo(cmbYear->currentText() + cmbMonth->currentText());
}

bool KinmuHyo::MsubChangeNenGetudo(const QString &nengetsudo)
{
    if (!leaveMonth())
        return false;
    WaitPointer wait;
    setMonthCombos(nengetsudo);
    m_dataLoad = true;
    GintSelDayIdx = -1;
    GstrTargetNengetsudo = nengetsudo;
    GintTargetNendo = GfncintGetNendo(nengetsudo);
    GstrTargetShimeDate = GfncvarShimeDateFromYM(nengetsudo, GintTargetShimebi);
    if (!GstrTargetShainBng.isEmpty())
        GfnclngGetShozoku(GstrTargetShainBng, GstrTargetShimeDate, GstrTargetJigyoshoCd, GstrTargetBumonCd,
                          GstrTargetBukaCd);
    GsubSetJigyoshoCombo(cmbJigyosho, GstrTargetShimeDate);

    // Each level is chosen in turn, which fills the next; the first level whose unit (or the
    // employee) is missing on the new closing date falls back to its blank item.
    QComboBox *const combos[] = {cmbJigyosho, cmbBumon, cmbBuka, cmbName};
    const QString codes[] = {GstrTargetJigyoshoCd, GstrTargetBumonCd, GstrTargetBukaCd, GstrTargetShainBng};
    int missing = -1;
    for (int level = 0; level < 4; ++level) {
        const int i = GfncintGetComboIndex(combos[level], codes[level]);
        if (i < 0) {
            missing = level;
            break;
        }
        {
            const QSignalBlocker block(combos[level]);
            combos[level]->setCurrentIndex(i);
        }
        switch (level) {
        case 0: cmbJigyosho_Click(); break;
        case 1: cmbBumon_Click(); break;
        case 2: cmbBuka_Click(); break;
        default: selectEmployee(true); break;
        }
    }
    m_dataLoad = false;
    if (missing >= 0) {
        QComboBox *c = combos[missing];
        if (c->count() > 0) {
            {
                const QSignalBlocker block(c);
                c->setCurrentIndex(0);
            }
            switch (missing) {
            case 0: cmbJigyosho_Click(); break;
            case 1: cmbBumon_Click(); break;
            case 2: cmbBuka_Click(); break;
            default: selectEmployee(false); break;
            }
        } else {
            // Nothing to choose at that level on this date: no employee is shown.
            GstrTargetShainBng.clear();
            makeCalendar();
        }
    }
    rememberSelection();
    return true;
}

// The Click handlers of the unit combos. Inside the month switch (m_dataLoad) they only refill
// the next level; chosen by the user they store the month, clear the lower levels and show an
// empty calendar.
void KinmuHyo::cmbJigyosho_Click()
{
    if (!m_dataLoad && !leaveMonth())
        return;
    GstrTargetJigyoshoCd = code(cmbJigyosho);
    setUnitLabel(lblJigyosho, !cmbJigyosho->currentText().isEmpty(), QStringLiteral("左クリック  →  事業所情報表示"));
    GsubSetBumonCombo(cmbBumon, GstrTargetShimeDate, GstrTargetJigyoshoCd);
    {
        const QSignalBlocker block(cmbBuka); // no sections until a department is chosen
        cmbBuka->clear();
    }
    if (m_dataLoad)
        return;
    GstrTargetBumonCd.clear();
    GstrTargetBukaCd.clear();
    GstrTargetShainBng.clear();
    GsubSetShainCombo(cmbName, GstrTargetShimeDate, m_kyujitsuPtn, m_heijitsuTaikei, m_kyujitsuTaikei,
                      GstrTargetJigyoshoCd, QString(), QString());
    for (QLabel *l : {lblBumon, lblBuka, lblName})
        setUnitLabel(l, false, QString());
    makeCalendar();
    rememberSelection();
}

void KinmuHyo::cmbBumon_Click()
{
    if (!m_dataLoad && !leaveMonth())
        return;
    GstrTargetBumonCd = code(cmbBumon);
    setUnitLabel(lblBumon, !cmbBumon->currentText().isEmpty(), QStringLiteral("左クリック  →  部門情報表示"));
    GsubSetBukaCombo(cmbBuka, GstrTargetShimeDate, GstrTargetJigyoshoCd, GstrTargetBumonCd);
    if (m_dataLoad)
        return;
    GstrTargetBukaCd.clear();
    GstrTargetShainBng.clear();
    GsubSetShainCombo(cmbName, GstrTargetShimeDate, m_kyujitsuPtn, m_heijitsuTaikei, m_kyujitsuTaikei,
                      GstrTargetJigyoshoCd, GstrTargetBumonCd, QString());
    for (QLabel *l : {lblBuka, lblName})
        setUnitLabel(l, false, QString());
    makeCalendar();
    rememberSelection();
}

void KinmuHyo::cmbBuka_Click()
{
    if (!m_dataLoad && !leaveMonth())
        return;
    GstrTargetBukaCd = code(cmbBuka);
    setUnitLabel(lblBuka, !cmbBuka->currentText().isEmpty(), QStringLiteral("左クリック  →  部課情報表示"));
    GsubSetShainCombo(cmbName, GstrTargetShimeDate, m_kyujitsuPtn, m_heijitsuTaikei, m_kyujitsuTaikei,
                      GstrTargetJigyoshoCd, GstrTargetBumonCd, GstrTargetBukaCd);
    if (m_dataLoad)
        return;
    GstrTargetShainBng.clear();
    setUnitLabel(lblName, false, QString());
    makeCalendar();
    rememberSelection();
}

void KinmuHyo::cmbName_Click()
{
    if (!m_dataLoad && !leaveMonth())
        return;
    selectEmployee(m_dataLoad);
    if (!m_dataLoad)
        rememberSelection();
}

void KinmuHyo::selectEmployee(bool)
{
    WaitPointer wait;
    const int idx = cmbName->currentIndex();
    if (idx >= 0 && !cmbName->currentText().isEmpty()) {
        m_logic.shain = {code(cmbName), cmbName->itemData(idx).toInt(), m_kyujitsuPtn.value(idx),
                         m_heijitsuTaikei.value(idx), m_kyujitsuTaikei.value(idx)};
        m_logic.MsubLoadMonth();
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
    QString ptn = idx < 0 ? QString() : m_kyujitsuPtn.value(idx);
    if (ptn.isEmpty())
        ptn = GstrKyujituPtnCd.value(0);
    m_logic.shain = KinmuHyoLogic::Shain();
    m_logic.MsubMakeCalendar(ptn, idx < 0 ? GintKaishaShimebi : GintTargetShimebi);
    MsubSetKinmuData(GstrTargetNengetsudo);
}

void KinmuHyo::MsubSetKinmuData(const QString &nengetsudo)
{
    MsubSetCaptionSuffix(m_logic.MsubDecideRights(GstrTargetJigyoshoCd, GstrTargetBumonCd, GstrTargetBukaCd,
                                                  GstrTargetShainBng, nengetsudo));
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
    for (int i = 0; i <= 30; ++i)
        applyRow(i, today);
    MsubSetJikanNisuu();
    m_setData = filling;
}

void KinmuHyo::applyRow(int i, int today)
{
    Row &r = m_rows[static_cast<size_t>(i)];
    const KinmuHyoView::Row v = KinmuHyoView::row(m_logic, i, m_shownEmployee, today);
    for (QWidget *w : std::initializer_list<QWidget *>{r.day, r.youbi, r.jiyuu, r.in, r.vin, r.out, r.vout, r.kinmu})
        w->setVisible(v.visible);
    r.day->setText(v.day);
    r.youbi->setText(v.youbi);
    r.jiyuu->setText(v.jiyuu);
    r.kinmu->setText(v.kinmu);
    setBox(r.in, v.shukkin);
    setBox(r.out, v.taikin);
    for (QWidget *w : std::initializer_list<QWidget *>{r.day, r.youbi, r.jiyuu, r.kinmu})
        w->setEnabled(v.labelsEnabled);
    for (QWidget *w : std::initializer_list<QWidget *>{r.in, r.vin, r.out, r.vout})
        w->setEnabled(v.boxesEnabled);
    paint(r.day, v.dayBack, v.dayFore);
    paint(r.youbi, v.dayBack, v.dayFore);
    paint(r.jiyuu, KinmuHyoView::kJiyuuBack, v.jiyuuFore);
    paint(r.kinmu, v.kinmuBack, 0);
    setPointer(r.day, v.visible && v.shoninPointer, true);
    setPointer(r.youbi, v.visible && v.shoninPointer, true);
    setPointer(r.kinmu, v.kinmuPointer, true);
}

void KinmuHyo::MsubSetJikanNisuu()
{
    for (const auto &[name, text] : KinmuHyoView::totals(m_logic.document().month))
        if (auto *l = findChild<QLabel *>(name))
            l->setText(text);
}
