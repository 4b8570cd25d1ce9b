/*
 * Moves one work pattern between the loaded table, the record m_in and the fields of the form.
 * load() and clear() fill m_in, then showInput() writes it to the fields, derives the displayed
 * hours and hides what the chosen options do not need. An edit travels the other way: recalc()
 * collects the fields into m_in, computes the scheduled minutes and shows them. The flag m_filling
 * separates the two directions, so text written by the program is not taken for input. After a
 * save the table is loaded again before the record list and the timesheet are told.
 */
#include "rules/gui/kinmutaikeijoho.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

const QString KinmuTaikeiJoho::kGamen = QStringLiteral("勤務体系情報");

namespace {
const QString kKaisha = QStringLiteral("会社情報設定");
const QString kShosai = QStringLiteral("詳細設定");

QStringList loadedCodes()
{
    QStringList codes;
    for (const KinmuTaikei &p : KinmuTaikeiTable::all())
        codes << p.勤務体系コード;
    return codes;
}

// The text must be built as unitCombo() builds its items. A unit that is not offered, such as 7,
// gives index -1 and an empty combo, which unitOf() then reads back as 0.
void setUnit(QComboBox *c, int minutes) { c->setCurrentIndex(c->findText(GfncstrSpace2(minutes))); }
int unitOf(const QComboBox *c) { return c->currentText().trimmed().toInt(); }
} // namespace

bool KinmuTaikeiJoho::fromCompany() const { return MfrmCallGamen && MfrmCallGamen->screenName() == kKaisha; }
bool KinmuTaikeiJoho::fromDayDialog() const { return MfrmCallGamen && MfrmCallGamen->screenName() == kShosai; }

void KinmuTaikeiJoho::beforeFirstShow()
{
    const QStringList codes = loadedCodes();
    if (fromDayDialog()) {
        // The day's pattern only: its code cannot change and there is nothing to move to.
        txtKinmuTaikeiCd->setEnabled(false);
        // An index outside the list yields an empty code here, while an empty table starts with no
        // current record (-1).
        setRecords({codes.value(MlngSelIdx)}, codes.isEmpty() ? -1 : 0, Mode::Modify);
    } else {
        setRecords(codes, MintMode == 1 ? -1 : MlngSelIdx, MintMode == 1 ? Mode::New : Mode::Modify);
    }
    RecordEditor::beforeFirstShow();
}

bool KinmuTaikeiJoho::mayUpdate() const
{
    // The opener's held row decides here instead of the base rule; an opener that is not a HeldRow
    // gives no right to save.
    if (fromCompany()) {
        const auto *row = dynamic_cast<const HeldRow *>(MfrmCallGamen.data());
        return row && row->MblnUpdKaisha;
    }
    return RecordEditor::mayUpdate();
}

RecordEditor::OpenerRow KinmuTaikeiJoho::openerRow() const
{
    if (!fromCompany())
        return {};
    const auto *row = dynamic_cast<const HeldRow *>(MfrmCallGamen.data());
    return {true, row ? row->MstrUserName : QString()};
}

void KinmuTaikeiJoho::accessChanged(bool editable)
{
    // Kind 0 has no choice about lateness, so its しない button must stay disabled when the form
    // becomes editable.
    if (editable)
        optTisouCalc[1]->setEnabled(m_in.勤務種別 != 0);
}

const KinmuTaikei *KinmuTaikeiJoho::spinPattern() const
{
    // Falls back to the first pattern for a new record and also for a stored code that the table
    // no longer holds. Callers test the result for null.
    const KinmuTaikei *p = isStored() ? KinmuTaikeiTable::find(currentKey()) : nullptr;
    return p ? p : KinmuTaikeiTable::at(0);
}

bool KinmuTaikeiJoho::load(const QString &key)
{
    const KinmuTaikei *p = KinmuTaikeiTable::find(key);
    if (!p)
        return false;
    // m_in must be set before showInput(), whose last steps read m_in and not the argument.
    m_in = KinmuTaikeiInput::fromLoaded(*p);
    showInput(m_in, false);
    return true;
}

// The patterns were loaded at login or at the last change: the pattern as stored now (the
// loaded table follows, as after every change of the master).
bool KinmuTaikeiJoho::reread(const QString &key)
{
    GsubGetKinmuTaikei();
    return load(key);
}

void KinmuTaikeiJoho::clear()
{
    // Another new pattern keeps the core times of the one before.
    const QString coreStart = mskCoreStart->time(), coreEnd = mskCoreEnd->time();
    m_in = KinmuTaikeiInput::newPattern();
    m_in.コアタイム開始時刻 = coreStart;
    m_in.コアタイム終了時刻 = coreEnd;
    showInput(m_in, true);
    if (isVisible())
        txtKinmuTaikeiCd->setFocus();
}

void KinmuTaikeiJoho::showInput(const KinmuTaikeiInput &in, bool computed)
{
    // The callers pass m_in itself as the argument. Without the flag, the first changed time would
    // run recalc(), and collect() would overwrite values not yet shown with the previous record's
    // field contents.
    m_filling = true;
    txtKinmuTaikeiCd->setText(in.勤務体系コード);
    txtKinmuTaikeiNm->setText(in.勤務体系名称);
    // Values are clamped to the buttons that exist: a kind of 5 checks button 2. setChecked() does
    // not emit clicked(), so the option handlers do not run.
    optKinmuSbt[size_t(qBound(0, in.勤務種別, 2))]->setChecked(true);
    optShukkinKbn[size_t(qBound(0, in.出勤区分, 1))]->setChecked(true);
    optTisouCalc[size_t(qBound(0, in.遅早計算, 1))]->setChecked(true);
    mskShukkin->setTime(in.所定出勤時刻);
    mskTaikin->setTime(in.所定退勤時刻);
    mskCoreStart->setTime(in.コアタイム開始時刻);
    mskCoreEnd->setTime(in.コアタイム終了時刻);
    mskSinyaStart->setTime(in.深夜開始時刻);
    mskSinyaEnd->setTime(in.深夜終了時刻);
    mskHigawari->setTime(in.日替時刻);
    setUnit(cmbTuujyoUnit, in.通常勤務計算単位);
    setUnit(cmbZangyoUnit, in.普通残業計算単位);
    setUnit(cmbSinyaUnit, in.深夜残業計算単位);
    cmbTikokuLimit->setCurrentText(in.遅刻限度時間);
    cmbTikokuYuuyo->setCurrentText(in.遅刻猶予時間);
    cmbSoutaiLimit->setCurrentText(in.早退限度時間);
    mskLunchStart->setTime(in.昼休憩開始時刻);
    mskLunchEnd->setTime(in.昼休憩終了時刻);
    for (size_t i = 0; i < 8; ++i) {
        txtKyukeiName[i]->setText(in.休憩名称[i]);
        mskKyukeiStart[i]->setTime(in.休憩開始時刻[i]);
        mskKyukeiEnd[i]->setTime(in.休憩終了時刻[i]);
    }
    setHours(txtZangyoStart, in.残業開始時間, false);
    m_filling = false;
    showShoteiTime(computed);
    applyOptions();
}

// Stored minutes show zero as zero; computed ones leave a zero blank.
void KinmuTaikeiJoho::showShoteiTime(bool computed)
{
    // The previous state is restored rather than cleared, so the method also works inside a longer
    // fill.
    const bool was = m_filling;
    m_filling = true;
    lblShoteiTime->setText(m_in.byHoursOnly() ? QStringLiteral("0")
                           : m_in.所定勤務時間  ? GfncstrMinToHour(*m_in.所定勤務時間, computed)
                                                : QString());
    setHours(txtYuukyuGozen, m_in.午前半有休時間, computed);
    setHours(txtYuukyuGogo, m_in.午後半有休時間, computed);
    m_filling = was;
}

void KinmuTaikeiJoho::setHours(QLineEdit *field, const std::optional<int> &minutes, bool blankForZero)
{
    // Without the flag, the field's own handler would convert the text back into m_in: a computed
    // 0 shown as blank would turn into "no value".
    const bool was = m_filling;
    m_filling = true;
    field->setText(minutes ? GfncstrMinToHour(*minutes, blankForZero) : QString());
    m_filling = was;
}

void KinmuTaikeiJoho::recalc()
{
    if (m_filling)
        return;
    // Collecting comes first, because the calculation sees m_in and not the fields.
    collect();
    KinmuTaikeiEdit::applyShoteiTime(m_in, KinmuTaikeiEdit::MsubCalcShoteiTime(m_in));
    showShoteiTime(true);
}

void KinmuTaikeiJoho::applyOptions()
{
    const int sbt = m_in.勤務種別;
    const bool suru = m_in.遅早計算 == 0, heijitsu = m_in.出勤区分 == 0;
    const auto setShown = [](const QList<QWidget *> &ws, bool on) {
        for (QWidget *w : ws)
            w->setVisible(on);
    };
    // Only visibility changes; hidden fields keep their values and are still collected. For
    // example, kind 1 with 遅早計算 0 shows the core times, and switching it to 1 hides both them and
    // the limits.
    setShown(m_core, sbt == 1 && suru);
    setShown(m_taikin, !m_in.byHoursOnly());
    setShown(m_zangyo, sbt == 2 && heijitsu);
    setShown(m_halfDay, heijitsu);
    setShown(m_limits, suru);
    lblShuttaikin->setText(m_in.byHoursOnly() ? QStringLiteral(" 出勤開始時刻") : QStringLiteral(" 所定出退勤時刻"));
    if (m_in.byHoursOnly()) {
        const QSignalBlocker b(lblShoteiTime);
        lblShoteiTime->setText(QStringLiteral("0"));
    }
    // Skipped while the form is read-only, where this line would otherwise enable a button.
    if (isEditable())
        optTisouCalc[1]->setEnabled(sbt != 0);
}

// Leaves out the scheduled minutes, the half-day hours and the overtime start: recalc() and the
// text handlers of hoursField() keep those in m_in.
void KinmuTaikeiJoho::collect()
{
    m_in.勤務体系コード = txtKinmuTaikeiCd->text();
    m_in.勤務体系名称 = txtKinmuTaikeiNm->text();
    for (int i = 0; i < 3; ++i)
        if (optKinmuSbt[size_t(i)]->isChecked())
            m_in.勤務種別 = i;
    m_in.出勤区分 = optShukkinKbn[1]->isChecked() ? 1 : 0;
    m_in.遅早計算 = optTisouCalc[1]->isChecked() ? 1 : 0;
    m_in.所定出勤時刻 = mskShukkin->time();
    m_in.所定退勤時刻 = mskTaikin->time();
    m_in.コアタイム開始時刻 = mskCoreStart->time();
    m_in.コアタイム終了時刻 = mskCoreEnd->time();
    m_in.深夜開始時刻 = mskSinyaStart->time();
    m_in.深夜終了時刻 = mskSinyaEnd->time();
    m_in.日替時刻 = mskHigawari->time();
    m_in.通常勤務計算単位 = unitOf(cmbTuujyoUnit);
    m_in.普通残業計算単位 = unitOf(cmbZangyoUnit);
    m_in.深夜残業計算単位 = unitOf(cmbSinyaUnit);
    m_in.遅刻限度時間 = cmbTikokuLimit->currentText();
    m_in.遅刻猶予時間 = cmbTikokuYuuyo->currentText();
    m_in.早退限度時間 = cmbSoutaiLimit->currentText();
    m_in.昼休憩開始時刻 = mskLunchStart->time();
    m_in.昼休憩終了時刻 = mskLunchEnd->time();
    for (size_t i = 0; i < 8; ++i) {
        m_in.休憩名称[i] = txtKyukeiName[i]->text();
        m_in.休憩開始時刻[i] = mskKyukeiStart[i]->time();
        m_in.休憩終了時刻[i] = mskKyukeiEnd[i]->time();
    }
}

RecordEditor::Failure KinmuTaikeiJoho::check()
{
    return KinmuTaikeiEdit::MfncblnCheckInput(m_in);
}

bool KinmuTaikeiJoho::save(CADO &db)
{
    // 時間数 without lateness: the clock-out follows from the start, the hours and the lunch.
    const QString taikin = KinmuTaikeiEdit::saveTaikin(m_in);
    if (taikin != mskTaikin->time()) {
        // Writing the time must not start recalc() in the middle of a save, so m_in is updated by
        // hand below.
        m_filling = true;
        mskTaikin->setTime(taikin);
        m_filling = false;
        m_in.所定退勤時刻 = taikin;
    }
    // Empty for a new pattern. It is kept in a member because afterSave() needs the old code
    // beside the new one.
    m_renamedFrom = isStored() ? currentKey() : QString();
    if (KinmuTaikeiEdit::MfncblnSaveData(db, m_in, m_renamedFrom))
        return true;
    txtKinmuTaikeiCd->setFocus();
    return false;
}

void KinmuTaikeiJoho::afterSave()
{
    // The reload comes first, since loadedCodes() below reads the table. The day dialog keeps its
    // one-record list.
    GsubGetKinmuTaikei();
    KinmuSessionNotice::instance().changeMonth(KinmuTaikeiEdit::patternRenamed(m_renamedFrom, m_in.勤務体系コード));
    if (!fromDayDialog()) {
        const QStringList codes = loadedCodes();
        replaceRecords(codes, int(codes.indexOf(currentKey())));
    }
    KinmuSessionNotice::instance().rulesChanged();
}
