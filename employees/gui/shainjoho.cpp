/*
 * Edits one employee on two pages, basic data and contacts, and prints either page through Excel.
 * A record reaches m_w from the list in GtypShain, from a single record handed over, or fresh from
 * the database, and showFields spreads it over the widgets of both pages. On saving, collect
 * brings the shown page back into m_w, ShainSave checks and writes it, and then saved and
 * afterSave, in that order, carry a changed number into the session and an open timesheet.
 * m_baseline holds the record as loaded or last saved, for comparison with the edit.
 */
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainjoho_p.h"
#include "core/cado.h"
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/masterlist.h"
#include "core/gui/inputfilter.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/gui/spinbar.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "rules/kinmu_tables.h"
#include "rules/kinmu_session.h"
#include "timesheet/sansho_views.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kList = QStringLiteral("社員一覧");

void writeKihon(const ShainKihonReport &r, bool LblnOutputHouhou)
{
    CExcel excel;
    // The workbook is set up from its template before the values go in, and the CExcel object
    // lives for this one report.
    excel.MsubSetupExcelObject(CellMap::kShainKihonFile, LblnOutputHouhou, r.sheetName);
    excel.MsubMakeShainKihon(LblnOutputHouhou, r.shain1, r.shain2, r.photoPath);
}
void writeRenraku(const ShainRenrakuReport &r, bool LblnOutputHouhou)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::kShainRenrakuFile, LblnOutputHouhou, r.sheetName);
    excel.MsubMakeShainRenraku(LblnOutputHouhou, r.renraku);
}

// Holds the writer in a function static, set to writeKihon on first use and replaceable through
// setReportWriters. An empty function switches the report off: pageShown disables the button and
// buildExcelReport returns false.
std::function<void(const ShainKihonReport &, bool)> &kihonWriter()
{
    static std::function<void(const ShainKihonReport &, bool)> w = writeKihon;
    return w;
}
std::function<void(const ShainRenrakuReport &, bool)> &renrakuWriter()
{
    static std::function<void(const ShainRenrakuReport &, bool)> w = writeRenraku;
    return w;
}
QString &photoFolderOverride()
{
    // Empty stands for no override; photoFolder then falls back to the folder beside the program.
    static QString f;
    return f;
}

using ShainJohoParts::code;
using ShainJohoParts::kPhotoSize;
using ShainJohoParts::setPostal;

// Writes prices with English thousands separators whatever the system's locale: 12500 becomes
// "12,500", which amountOf turns back into 12500. Text that is no whole number is read as 0.
QString amountText(int v) { return QLocale(QLocale::English).toString(v); }
int amountOf(const QString &t) { return QString(t).remove(u',').toInt(); }
// A position of a fixed list: −1 without a choice.
int position(const QComboBox *c) { return c->currentIndex(); }
// A stored code its combo does not list (a new company's representative holds post and right
// "00" before any are entered) stays as stored while nothing else is chosen.
QString codeOr(const QComboBox *c, const QString &stored)
{
    // The lookup tells a code the box cannot show from a listed one that is merely not selected.
    // With "00" stored and no such entry, both tests are negative and "00" comes back; if "00" is
    // listed, the box decides.
    return c->currentIndex() < 0 && GfncintGetComboIndex(c, stored) < 0 ? stored : code(c);
}
// A code the box does not list leaves it without a selection.
void choose(QComboBox *c, const QString &code) { c->setCurrentIndex(GfncintGetComboIndex(c, code)); }
// A postal box shows "___-____" when empty; the stored text keeps that mask.
QString postalText(const QLineEdit *e)
{
    // Qt's text() drops the blanks of an input mask while displayText keeps them, so a half-filled
    // number keeps its shape.
    const QString t = e->displayText();
    return t.isEmpty() ? QStringLiteral("___-____") : t;
}


} // namespace

void ShainJoho::setPhotoFolder(const QString &folder) { photoFolderOverride() = folder; }

QString ShainJoho::photoFolder()
{
    return photoFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/社員写真")
                                           : photoFolderOverride();
}

void ShainJoho::fillCombos()
{
    // The codes are noted before clear() wipes the selections, and chosen again by code because an
    // entry may stand at another index after the refill.
    const QString ptn = code(cmbKyujituPtn), nml = code(cmbNmlKinmuTaikei), hly = code(cmbHlyKinmuTaikei);
    cmbKyujituPtn->clear();
    for (int i = 0; i < GstrKyujituPtnCd.size(); ++i)
        cmbKyujituPtn->addItem(GstrKyujituPtnCd.at(i) + QStringLiteral("：") + GstrKyujituPtnName.value(i));
    for (QComboBox *c : {cmbNmlKinmuTaikei, cmbHlyKinmuTaikei}) {
        c->clear();
        for (const KinmuTaikei &k : KinmuTaikeiTable::all())
            c->addItem(k.勤務体系コード + QStringLiteral("：") + k.勤務体系名称);
    }
    choose(cmbKyujituPtn, ptn);
    choose(cmbNmlKinmuTaikei, nml);
    choose(cmbHlyKinmuTaikei, hly);
    // The argument is worked out before the call, so the chosen code is known before fillYakushoku
    // empties the box.
    fillYakushoku(code(cmbYakushoku));
    fillKengen(code(cmbKengen));
}

void ShainJoho::fillYakushoku(const QString &c)
{
    cmbYakushoku->clear();
    // Runs parallel to the post box: entry i is the right that belongs to post i. postChosen
    // depends on this, so the two are emptied and filled together.
    m_taiouKengenCd.clear();
    ResultTable t;
    // Without a database the count is 0, the loop is skipped and the box stays empty.
    const int n = GobjCADO ? GobjCADO->GfnclngGetData(QStringLiteral("select 役職コード, 役職名称, 対応権限コード from 役職一覧"
                                                                     " where 会社コード = ? order by 役職コード"),
                                                      {GstrKaishaCd}, t)
                           : 0;
    for (int r = 0; r < n; ++r) {
        cmbYakushoku->addItem(t.text(0, r) + QStringLiteral("：") + t.text(1, r));
        m_taiouKengenCd << t.text(2, r);
    }
    choose(cmbYakushoku, c);
}

void ShainJoho::fillKengen(const QString &c)
{
    cmbKengen->clear();
    ResultTable t;
    const int n = GobjCADO ? GobjCADO->GfnclngGetData(QStringLiteral("select 権限コード, 権限名称 from 権限一覧"
                                                                     " where 会社コード = ? order by 権限コード"),
                                                      {GstrKaishaCd}, t)
                           : 0;
    for (int r = 0; r < n; ++r)
        cmbKengen->addItem(t.text(0, r) + QStringLiteral("：") + t.text(1, r));
    choose(cmbKengen, c);
}

void ShainJoho::showSingle(const GtypShainRec &r)
{
    // load answers from m_single once the flag is set, so flag and record are in place before
    // setRecords names the key.
    m_isSingle = true;
    m_single = r;
    setRecords({r.社員番号}, 0, Mode::Modify);
    cmdShozoku->setEnabled(false);
}

// Opens the editor for one employee as a child of the given sheet. It returns false and opens
// nothing when the database or sheet is missing, the record cannot be read, or the affiliation or
// viewing check refuses.
bool GsubShowShainJoho(Screen *sheet, const QString &LstrShainBng, const QString &LstrSimeDate)
{
    if (!GobjCADO || !sheet)
        return false;
    WaitPointer wait;
    GtypShainRec r;
    if (!ShainList::readOne(*GobjCADO, GstrKaishaCd, LstrShainBng, LstrSimeDate, r)
        || !SanshoViews::hasShozoku(LstrShainBng) || !ShainList::checkView(LstrShainBng, LstrSimeDate))
        return false;
    auto *e = qobject_cast<ShainJoho *>(Screens::create(QStringLiteral("社員情報")));
    if (!e)
        return false;
    // Set before the editor is shown, because beforeFirstShow replaces an empty date with one
    // worked out from the session's month and closing day.
    e->MstrSimeDate = LstrSimeDate;
    e->showSingle(r);
    sheet->openChild(e);
    return true;
}

// The calling screen comes first, then an open list found by name. The result is null when neither
// is a ShownEmployeeList, so callers have to test it.
const ShownEmployeeList *ShainJoho::list() const
{
    if (auto *l = dynamic_cast<const ShownEmployeeList *>(MfrmCallGamen.data()))
        return l;
    return dynamic_cast<const ShownEmployeeList *>(Screens::find(kList));
}

void ShainJoho::beforeFirstShow()
{
    // Fixed before the base class runs, since showFields and reread need the date for the
    // affiliation and the ages.
    m_simeDate = MstrSimeDate;
    if (m_simeDate.isEmpty())
        m_simeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintKaishaShimebi);
    RecordEditor::beforeFirstShow();
    showPage(0);
}

// The contacts page stays closed until the employee is stored; the first save opens it through
// afterSave.
bool ShainJoho::pageAllowed(int page) const { return page == 0 || isStored(); }

void ShainJoho::pageShown(int page)
{
    optShainJoho[1]->setEnabled(isStored());
    // The button follows the page, as each page has its own writer and either may be empty.
    cmdExcel->setEnabled(page == 0 ? bool(kihonWriter()) : bool(renrakuWriter()));
    QLineEdit *first = page == 0 ? txtShainBng : mskYuubin;
    first->setFocus();
    first->selectAll();
}

bool ShainJoho::mayUpdate() const
{
    if (!isStored())
        return true; // the list allowed the new employee
    // The units tested are those in the working copy, so units newly picked on screen count only
    // once collect has run. The employee's number goes along on the contacts page; the basic page
    // passes an empty one.
    return GfncblnKoushinKengen(m_w.事業所コード, m_w.部門コード, m_w.部課コード, page() == 0 ? QString() : m_w.社員番号);
}

// Hands the base class the shown page's widgets, matching collect, which reads that same page.
QList<QWidget *> ShainJoho::fields() const { return pageFields(page()); }

QList<QWidget *> ShainJoho::pageFields(int page) const
{
    QList<QWidget *> f;
    if (page == 0) {
        f = {txtShainBng, txtMyoji, txtName, txtMyojiKana, txtNameKana, txtSeinenGappi, txtNyusha, txtTaishoku,
             cmbTaishokuRiyuu, optSex[0], optSex[1], optHaiguusha[0], optHaiguusha[1], optHaiguusha[2], cmbKetueki,
             txtGakureki, cmbJigyosho, cmbBumon, cmbBuka, cmbYakushoku, cmbKengen, txtTanka, cmbSimeDay,
             vsbSeinenGappi, vsbNyusha, vsbTaishoku, vsbTanka,
             cmbKyujituPtn, cmbNmlKinmuTaikei, cmbHlyKinmuTaikei, cmdPhotoRead, txtPassword, txtPasswordKakunin};
    } else {
        f = {mskYuubin, txtJuusho, txtSetaiNusi, cmbKankei, txtTel, txtNaisen, txtKeitai, txtFax, txtMail,
             txtHomepage, cmbTuukinShudan, txtMoyoriEki, cmbTuukinTime, mskHonsekiYuubin, txtHonsekiJuusho,
             mskKinkyuYuubin, txtKinkyuJuusho, txtKinkyuSetaiNusi, cmbKinkyuKankei, txtKinkyuTel, mskHoshouYuubin,
             txtHoshouJuusho, txtHoshouName, cmbHoshouKankei, txtHoshouTel};
    }
    return f;
}

bool ShainJoho::load(const QString &key)
{
    // The key is not looked at here: the record handed over is the one this editor has.
    if (m_isSingle) {
        m_w = m_single;
        m_baseline = m_w;
        showFields(m_w, true);
        return true;
    }
    // Points into GtypShain, so the record is copied into m_w before anything can change the list.
    // If a number occurs twice, the later entry counts.
    const GtypShainRec *found = nullptr;
    for (const GtypShainRec &r : std::as_const(GtypShain))
        if (r.社員番号 == key)
            found = &r;
    if (found)
        m_w = *found;
    else if (m_w.社員番号 != key || key.isEmpty())
        return false; // a new employee saved here and no longer listed keeps his working copy
    m_baseline = m_w;
    showFields(m_w, true);
    return true;
}

// The list's copy may be older than the row: the employee as stored now, with his affiliation
// on the editor's reference date.
bool ShainJoho::reread(const QString &key)
{
    // Read into a local first: when the read fails, the working copy, the baseline and the fields
    // stay as they were.
    GtypShainRec r;
    if (!GobjCADO || !ShainList::readOne(*GobjCADO, GstrKaishaCd, key, m_simeDate, r))
        return false;
    m_w = r;
    // load takes m_single in this mode and would otherwise bring back the older state.
    if (m_isSingle)
        m_single = r;
    m_baseline = m_w;
    showFields(m_w, true);
    return true;
}

// A single record passes without regard to the session's GintKojinSansho; in list mode a value of
// 0 forbids moving.
bool ShainJoho::movesAllowed() const { return m_isSingle || GintKojinSansho != 0; }

bool ShainJoho::mayMoveTo(int index)
{
    if (m_isSingle)
        return true;
    const QString key = keys().value(index);
    const auto it = std::find_if(GtypShain.cbegin(), GtypShain.cend(), [&key](const GtypShainRec &r) { return r.社員番号 == key; });
    // An employee no longer in GtypShain passes here; load then decides whether the working copy
    // can stand in for him. One who is listed has to pass the viewing check.
    return it == GtypShain.cend() || ShainList::checkView(*it);
}

// Fills the widgets of both pages, whichever is shown, so that changing page or printing the other
// sheet needs no further load. The stored flag affects just the password boxes, which are open for
// a new employee and locked for a stored one.
void ShainJoho::showFields(const GtypShainRec &r, bool stored)
{
    lblShainBng->setText(r.社員番号);
    lblShainName->setText(r.名字.isEmpty() && r.名前.isEmpty() ? QString() : r.名字 + QStringLiteral("　") + r.名前);
    txtShainBng->setText(r.社員番号);
    txtMyoji->setText(r.名字);
    txtName->setText(r.名前);
    txtMyojiKana->setText(r.名字ｶﾅ);
    txtNameKana->setText(r.名前ｶﾅ);
    showPhoto(r.写真);
    txtSeinenGappi->setText(r.生年月日);
    txtNyusha->setText(r.入社年月日);
    txtTaishoku->setText(r.退職年月日);
    cmbTaishokuRiyuu->setCurrentIndex(r.退職理由);
    // A value other than 1 shows as the first button, so the group has a choice after each load.
    optSex[r.性別 == 1 ? 1 : 0]->setChecked(true);
    // The bound keeps the index inside the three buttons: a stored 5 checks button 2, and -1
    // checks button 0.
    optHaiguusha[qBound(0, r.配偶者, 2)]->setChecked(true);
    cmbKetueki->setCurrentIndex(r.血液型);
    // A closing day that is not in the box gives index -1, hence no selection.
    cmbSimeDay->setCurrentIndex(cmbSimeDay->findText(GfncstrSpace2(r.締日)));
    choose(cmbKyujituPtn, r.休日パターンコード);
    choose(cmbNmlKinmuTaikei, r.平日勤務体系コード);
    choose(cmbHlyKinmuTaikei, r.休日勤務体系コード);
    // The list's record holds his affiliation on the reference date ("　" for none: no selection).
    m_filter->load(m_simeDate, r.事業所コード, r.部門コード, r.部課コード, QString());
    choose(cmbYakushoku, r.役職コード);
    // Comes after the post, because choosing a post suggests a right (postChosen) and the stored
    // right is the one to show.
    choose(cmbKengen, r.権限コード);
    // Comes after the units, because choosing a section puts its standard price into this box
    // (sectionChosen) and the employee's own price has to stay.
    txtTanka->setText(amountText(r.時間単価));
    txtGakureki->setText(r.最終学歴);
    setPostal(mskYuubin, r.郵便番号);
    txtJuusho->setText(r.住所);
    txtSetaiNusi->setText(r.世帯主);
    cmbKankei->setCurrentIndex(r.本人との関係);
    txtTel->setText(r.電話);
    txtNaisen->setText(r.内線番号);
    txtKeitai->setText(r.携帯電話);
    txtFax->setText(r.FAX);
    txtMail->setText(r.メール);
    txtHomepage->setText(r.ホームページ);
    cmbTuukinShudan->setCurrentIndex(r.通勤手段);
    txtMoyoriEki->setText(r.最寄り駅);
    cmbTuukinTime->setCurrentText(QString::number(r.通勤時間));
    setPostal(mskHonsekiYuubin, r.本籍地郵便番号);
    txtHonsekiJuusho->setText(r.本籍地住所);
    setPostal(mskKinkyuYuubin, r.緊急連絡先郵便番号);
    txtKinkyuJuusho->setText(r.緊急連絡先住所);
    txtKinkyuSetaiNusi->setText(r.緊急連絡先世帯主);
    cmbKinkyuKankei->setCurrentIndex(r.緊急連絡先本人との関係);
    txtKinkyuTel->setText(r.緊急連絡先電話);
    setPostal(mskHoshouYuubin, r.保証人郵便番号);
    txtHoshouJuusho->setText(r.保証人住所);
    txtHoshouName->setText(r.保証人氏名);
    cmbHoshouKankei->setCurrentIndex(r.保証人本人との関係);
    txtHoshouTel->setText(r.保証人電話);
    const bool fresh = !stored;
    // Emptied on each load, so that a password typed for one employee is not carried to the next.
    txtPassword->clear();
    txtPasswordKakunin->clear();
    txtPassword->setEnabled(fresh);
    txtPasswordKakunin->setEnabled(fresh);
    // Last, since it reads the birth and joining dates back from their boxes.
    updateAges();
}

// A new employee: the list's unit with its section's standard price, joining today under the
// company's closing day, the first patterns; or, after a saved one, the same unit, post and rights.
void ShainJoho::clear()
{
    GtypShainRec n;
    // -1 is the index of a box without a choice; position() reads the same value back from an
    // untouched box.
    n.退職理由 = n.血液型 = n.学歴種別 = n.卒退区分 = -1;
    n.本人との関係 = n.通勤手段 = n.緊急連絡先本人との関係 = n.保証人本人との関係 = -1;
    // The same text postalText returns for an empty box, so an untouched postal number is
    // collected just as it was set here.
    n.郵便番号 = n.本籍地郵便番号 = n.緊急連絡先郵便番号 = n.保証人郵便番号 = QStringLiteral("___-____");
    // A number or surname in the working copy means an employee was on screen before, so the new
    // one follows him. Otherwise this is the first record, and the list supplies the unit.
    const bool next = !m_w.社員番号.isEmpty() || !m_w.名字.isEmpty();
    if (next) {
        // Read from the boxes while they still show the previous employee; showFields below
        // overwrites them.
        n.事業所コード = code(cmbJigyosho);
        n.部門コード = code(cmbBumon);
        n.部課コード = code(cmbBuka);
        n.役職コード = code(cmbYakushoku);
        n.権限コード = code(cmbKengen);
    } else if (const ShownEmployeeList *l = list()) {
        n.事業所コード = l->jigyoshoCd();
        n.部門コード = l->bumonCd();
        n.部課コード = l->bukaCd();
        ResultTable t;
        // If no section row is found, m_hyojunTanka keeps its former value. When a new employee
        // follows another, no query runs and the price last found is used again.
        if (GobjCADO && GobjCADO->GfnclngGetData(QStringLiteral("select 標準単価 from 部課一覧 where 会社コード = ?"
                                                                " and 事業所コード = ? and 部門コード = ? and 部課コード = ?"),
                                                 {GstrKaishaCd, n.事業所コード, n.部門コード, n.部課コード}, t) > 0)
            m_hyojunTanka = t.integer(0, 0);
    }
    n.時間単価 = m_hyojunTanka;
    n.入社年月日 = GdatSysDate.toString(QStringLiteral("yyyy/MM/dd"));
    n.締日 = GintKaishaShimebi;
    if (!GstrKyujituPtnCd.isEmpty())
        n.休日パターンコード = GstrKyujituPtnCd.first();
    // The first pattern serves both codes until the loop meets one with 出勤区分 1. With the values 0,
    // 1, 1 in the table, weekdays take the first pattern and holidays the second; with no 1, both
    // keep the first.
    if (!KinmuTaikeiTable::all().isEmpty()) {
        n.平日勤務体系コード = n.休日勤務体系コード = KinmuTaikeiTable::all().first().勤務体系コード;
        // Holiday work is worked under a holiday pattern where the company has one, as for the
        // representative of a new company: under the weekday pattern an early start on a
        // holiday would count as lateness.
        for (const KinmuTaikei &p : KinmuTaikeiTable::all())
            if (p.出勤区分 == 1) {
                n.休日勤務体系コード = p.勤務体系コード;
                break;
            }
    }
    m_w = n;
    // The baseline starts equal to the working copy, so codeOr and context have this record's
    // codes to fall back on, not the previous employee's.
    m_baseline = n;
    showFields(m_w, false);
}

// The reverse of showFields for the basic page. Record fields without a widget, such as 学歴種別, keep
// what m_w already held.
void ShainJoho::collectKihon()
{
    m_w.社員番号 = txtShainBng->text();
    m_w.名字 = txtMyoji->text();
    m_w.名前 = txtName->text();
    m_w.名字ｶﾅ = txtMyojiKana->text();
    m_w.名前ｶﾅ = txtNameKana->text();
    // No widget holds the file name; showPhoto keeps it in m_photo.
    m_w.写真 = m_photo;
    m_w.生年月日 = txtSeinenGappi->text();
    m_w.入社年月日 = txtNyusha->text();
    m_w.退職年月日 = txtTaishoku->text();
    m_w.退職理由 = position(cmbTaishokuRiyuu);
    m_w.性別 = optSex[1]->isChecked() ? 1 : 0;
    // Tested from the highest down, with 0 as the result when neither of the other two is checked.
    m_w.配偶者 = optHaiguusha[2]->isChecked() ? 2 : optHaiguusha[1]->isChecked() ? 1 : 0;
    m_w.血液型 = position(cmbKetueki);
    m_w.最終学歴 = txtGakureki->text();
    m_w.事業所コード = code(cmbJigyosho);
    m_w.部門コード = code(cmbBumon);
    m_w.部課コード = code(cmbBuka);
    // The fallback comes from the baseline, not from m_w, which each collect overwrites even when
    // the check after it fails.
    m_w.役職コード = codeOr(cmbYakushoku, m_baseline.役職コード);
    m_w.権限コード = codeOr(cmbKengen, m_baseline.権限コード);
    // The separators are taken out again, so "1,250" is stored as 1250.
    m_w.時間単価 = amountOf(txtTanka->text());
    m_w.締日 = cmbSimeDay->currentText().trimmed().toInt();
    m_w.休日パターンコード = code(cmbKyujituPtn);
    m_w.平日勤務体系コード = code(cmbNmlKinmuTaikei);
    m_w.休日勤務体系コード = code(cmbHlyKinmuTaikei);
}

// The reverse of showFields for the contacts page. The fixed lists are stored as positions, so
// their entries must keep their order for old records to read the same.
void ShainJoho::collectRenraku()
{
    m_w.郵便番号 = postalText(mskYuubin);
    m_w.住所 = txtJuusho->text();
    m_w.世帯主 = txtSetaiNusi->text();
    m_w.本人との関係 = position(cmbKankei);
    m_w.電話 = txtTel->text();
    m_w.内線番号 = txtNaisen->text();
    m_w.携帯電話 = txtKeitai->text();
    m_w.FAX = txtFax->text();
    m_w.メール = txtMail->text();
    m_w.ホームページ = txtHomepage->text();
    m_w.通勤手段 = position(cmbTuukinShudan);
    m_w.最寄り駅 = txtMoyoriEki->text();
    // Text that is no number counts as 0.
    m_w.通勤時間 = cmbTuukinTime->currentText().toInt();
    m_w.本籍地郵便番号 = postalText(mskHonsekiYuubin);
    m_w.本籍地住所 = txtHonsekiJuusho->text();
    m_w.緊急連絡先郵便番号 = postalText(mskKinkyuYuubin);
    m_w.緊急連絡先住所 = txtKinkyuJuusho->text();
    m_w.緊急連絡先世帯主 = txtKinkyuSetaiNusi->text();
    m_w.緊急連絡先本人との関係 = position(cmbKinkyuKankei);
    m_w.緊急連絡先電話 = txtKinkyuTel->text();
    m_w.保証人郵便番号 = postalText(mskHoshouYuubin);
    m_w.保証人住所 = txtHoshouJuusho->text();
    m_w.保証人氏名 = txtHoshouName->text();
    m_w.保証人本人との関係 = position(cmbHoshouKankei);
    m_w.保証人電話 = txtHoshouTel->text();
}

// Only the page shown goes into the working copy: a page the user may not change writes nothing.
void ShainJoho::collect()
{
    if (page() == 0)
        collectKihon();
    else
        collectRenraku();
}

// Describes the state before the edit, namely the key the record stands under and the right it
// had, next to the new values in m_w. It therefore has to be taken before a save changes that
// state.
ShainSave::Context ShainJoho::context() const
{
    return {GstrKaishaCd, GstrShainBng, GblnMasterKoushin, isStored(), currentKey(), m_baseline.権限コード};
}

RecordEditor::Failure ShainJoho::check()
{
    // The two password texts go straight from their boxes to the check; they are not part of the
    // working copy.
    return page() == 0 ? ShainSave::checkKihon(*GobjCADO, m_w, context(), txtPassword->text(), txtPasswordKakunin->text())
                       : ShainSave::checkRenraku(m_w);
}

bool ShainJoho::save(CADO &db)
{
    const ShainSave::Context c = context();
    // A contacts save leaves m_followFrom empty, which afterSave reads as a number that has not
    // changed.
    if (page() == 1)
        return ShainSave::saveRenraku(db, m_w, c);
    if (!c.stored) {
        lblNowMaking->show();
        // Drawn at once, since a label waiting for the event loop would not appear while the save
        // blocks it.
        lblNowMaking->repaint();
    }
    const bool ok = ShainSave::saveKihon(db, m_w, c, txtPassword->text());
    // Hidden before the result is tested, so a failed save does not leave the notice standing.
    lblNowMaking->hide();
    if (!ok)
        return false;
    // Remembered only after success, for saved and afterSave to use.
    m_followFrom = c.oldBng;
    return true;
}

// The save is kept: the session follows a changed number before the row is taken under it.
void ShainJoho::saved()
{
    // Has to run before afterSave, which clears m_followFrom.
    ShainSave::followNumber(m_followFrom, m_w.社員番号);
}

void ShainJoho::afterSave()
{
    // The number an open timesheet may still hold. After a change from 100 to 200 this is 100;
    // after a contacts save or for a record without an earlier key it is the present number.
    const QString oldBng = m_followFrom.isEmpty() ? m_w.社員番号 : m_followFrom;
    m_followFrom.clear();
    // Asked before the password boxes are cleared, because clearing them can itself mark the
    // record as changed.
    const bool changed = isChanged();
    // From here on the saved record is the state the next edit is compared with, and its codes are
    // the ones codeOr falls back on.
    m_baseline = m_w;
    if (m_isSingle)
        m_single = m_w;
    // These labels are also the source of the number and name on the contacts sheet, so they must
    // follow the save.
    lblShainBng->setText(m_w.社員番号);
    lblShainName->setText(m_w.名字 + QStringLiteral("　") + m_w.名前);
    optShainJoho[1]->setEnabled(true);
    txtPassword->clear();
    txtPasswordKakunin->clear();
    txtPassword->setEnabled(false);
    txtPasswordKakunin->setEnabled(false);
    refreshTimesheet(oldBng);
    if (!changed)
        setUnchanged(); // the emptied password boxes are no change of the user's
}

// An open timesheet shows its month again: the employee it showed under his number as saved, in
// his units as they now are (read anew from his affiliation).
void ShainJoho::refreshTimesheet(const QString &oldBng)
{
    Screen *sheet = Screens::find(QStringLiteral("勤務表"));
    if (!sheet)
        return;
    // A timesheet that opened this editor moves to the saved employee in any case. Another open
    // one follows only if it showed him under his old number: after a change from 100 to 200, a
    // sheet on 100 goes to 200 and a sheet on 300 stays.
    if (sheet == MfrmCallGamen.data() || GstrTargetShainBng == oldBng)
        GstrTargetShainBng = m_w.社員番号;
    GstrTargetJigyoshoCd = GstrTargetBumonCd = GstrTargetBukaCd = ShainList::noAffiliation();
    // Comes last, because directly connected slots run inside the emit and must find the new
    // targets already set.
    emit KinmuSessionNotice::instance().monthStoredElsewhere(GstrTargetNengetsudo);
}

// Puts the chosen section's standard price into the price box, replacing whatever was typed there.
// If the section has no row, the price last found is shown again.
void ShainJoho::sectionChosen()
{
    ResultTable t;
    if (GobjCADO && GobjCADO->GfnclngGetData(QStringLiteral("select 標準単価 from 部課一覧 where 会社コード = ?"
                                                            " and 事業所コード = ? and 部門コード = ? and 部課コード = ?"),
                                             {GstrKaishaCd, code(cmbJigyosho), code(cmbBumon), code(cmbBuka)}, t) > 0)
        m_hyojunTanka = t.integer(0, 0);
    txtTanka->setText(amountText(m_hyojunTanka));
}

// A post suggests its rights.
void ShainJoho::postChosen()
{
    const int i = cmbYakushoku->currentIndex();
    // Without a post there is nothing to suggest, so the right is cleared as well.
    if (i < 0) {
        cmbKengen->setCurrentIndex(-1);
        return;
    }
    // If the post's right is not in the box, the right chosen so far stays.
    const int k = GfncintGetComboIndex(cmbKengen, m_taiouKengenCd.value(i));
    if (k >= 0)
        cmbKengen->setCurrentIndex(k);
}

// Both spans are counted to the editor's reference date, not to today, and must be worked out
// again when either date changes.
void ShainJoho::updateAges()
{
    lblNenrei->setText(ShainSave::ageText(txtSeinenGappi->text(), m_simeDate, QStringLiteral("歳")));
    lblKinzokuNen->setText(ShainSave::ageText(txtNyusha->text(), m_simeDate, QStringLiteral("年")));
}

void ShainJoho::showPhoto(const QString &name)
{
    // Kept even when no picture can be shown, so that saving does not lose the stored name.
    m_photo = name;
    const QString path = ShainSave::photoPath(photoFolder(), name);
    // An empty path or an unreadable file gives a null pixmap, which clears the picture of the
    // employee shown before.
    const QPixmap pix = path.isEmpty() ? QPixmap() : QPixmap(path);
    picShainPhoto->setPixmap(pix);
    // The frame fits into twice kPhotoSize with the picture's proportions. Were that limit 200 x
    // 240, a picture of 400 x 240 would get a frame of 200 x 120.
    picShainPhoto->setFixedSize(pix.isNull() ? kPhotoSize : pix.size().scaled(kPhotoSize * 2, Qt::KeepAspectRatio));
}

// A picture from outside the photo folder is copied in under a name no other photo has.
void ShainJoho::readPhoto()
{
    const QString folder = photoFolder();
    const QString chosen = FileDialog::getOpenFileName(this, QString(), folder,
                                                       QStringLiteral("すべてのピクチャ ファイル (*.bmp *.jpg *.jpeg *.gif *.wmf *.emf *.ico *.png)"));
    if (chosen.isEmpty())
        return;
    // The closing slash makes the comparison end at a folder boundary: with the folder /app/photo,
    // the file /app/photo2/a.jpg counts as outside. Both paths are cleaned first, so ".." parts
    // cannot disturb the match.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    const QString absolute = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    QString name;
    if (absolute.startsWith(base)) {
        // The name is stored relative to the photo folder and keeps subfolders: /app/photo/x/a.jpg
        // becomes x/a.jpg.
        name = absolute.mid(base.size());
    } else {
        // The folder may not exist yet, and QFile::copy does not create it.
        QDir().mkpath(folder);
        name = ShainSave::photoCopyName(folder, absolute);
        // QFile::copy does not overwrite and returns false on failure; the employee then keeps his
        // present photo.
        if (!QFile::copy(absolute, QDir(folder).filePath(name)))
            return;
    }
    showPhoto(name);
    // The picture is set by code and not typed into a field, so the change is marked here.
    setChanged();
}

// Opens another screen modally over the editor. handOver, if given, prepares it before it is
// shown; after receives the screen, or null if it is already gone, with the key it last saved, and
// returns true when it has changed the employee's data.
void ShainJoho::openSide(const QString &name, const std::function<void(Screen *)> &handOver,
                         const std::function<bool(Screen *, const QString &saved)> &after)
{
    Screen *s = Screens::create(name);
    if (!s)
        return;
    s->MfrmCallGamen = this;
    if (handOver)
        handOver(s);
    QString saved;
    // The slot writes into this function's local variable, which is sound because the side screen,
    // and with it the connection, is gone before the function returns. With several saves the last
    // key stays.
    if (auto *list = qobject_cast<MasterList *>(s))
        connect(list, &MasterList::recordSaved, this, [&saved](const QString &key) { saved = key; });
    // Refilling the combos is no change of the user's: 更新 keeps the state it had.
    const bool changed = isChanged();
    const QPointer<Screen> side = s; // a list is gone once it has closed
    openModal(s);
    // Runs before the side screen is closed and deleted, so its selection can still be read.
    const bool chosen = after(side.data(), saved);
    // A side screen unloads (its exclusive-use row goes) before it is deleted.
    if (side && !side->isUnloading())
        side->close();
    delete side.data();
    // A choice marks the record as changed. Without one, an unchanged record is set back to
    // unchanged, while earlier unsaved input keeps its mark.
    if (chosen)
        setChanged();
    else if (!changed)
        setUnchanged();
}

// The writers are shared by all editors, open ones included; an open editor's Excel button follows
// at its next pageShown.
void ShainJoho::setReportWriters(std::function<void(const ShainKihonReport &, bool)> kihon,
                                 std::function<void(const ShainRenrakuReport &, bool)> renraku)
{
    kihonWriter() = std::move(kihon);
    renrakuWriter() = std::move(renraku);
}

// Matches the output option to the page on screen, so options for other reports come back false.
bool ShainJoho::excelOptionSelected(ExcelDispatch::PageOption option) const
{
    return (option == ExcelDispatch::PageOption::ShainKihon && page() == 0)
           || (option == ExcelDispatch::PageOption::ShainRenraku && page() == 1);
}

bool ShainJoho::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    WaitPointer wait;
    // The page is not asked: either sheet can be written from either page, because the widgets of
    // both are filled.
    if (report == ExcelDispatch::Report::ShainKihon && kihonWriter()) {
        kihonWriter()(excelKihon(), LblnOutputHouhou);
        return true;
    }
    if (report == ExcelDispatch::Report::ShainRenraku && renrakuWriter()) {
        renrakuWriter()(excelRenraku(), LblnOutputHouhou);
        return true;
    }
    return false;
}

// The month of the list when it is open, else the timesheet's: "2010年 4月度".
QString ShainJoho::sheetName() const
{
    // The key is a four-digit year followed by the month as text: "2010 4" splits into "2010" and
    // " 4" and gives the name above.
    QString key = GstrTargetNengetsudo;
    // An editor opened for a single employee did not come from the list, so the month of a list
    // that happens to be open does not count.
    if (const auto *l = m_isSingle ? nullptr : dynamic_cast<const ShownEmployeeList *>(Screens::find(kList)))
        key = l->shownMonth();
    return key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月度");
}

// The basic sheet takes the number and names as typed, unsaved changes included.
ShainKihonReport ShainJoho::excelKihon() const
{
    ShainKihonReport r;
    r.sheetName = sheetName();
    // The positions are an agreement with the report writer and must change together with it. Rows
    // not set here, such as 5 to 13 of this table, keep their default values.
    VariantTable &a = r.shain1;
    a(0, 0) = txtShainBng->text();
    a(2, 0) = txtMyoji->text();
    a(2, 3) = txtName->text();
    a(4, 0) = txtMyojiKana->text();
    a(4, 3) = txtNameKana->text();
    a(14, 0) = txtSeinenGappi->text();
    a(14, 2) = QStringLiteral("年齢");
    a(14, 4) = lblNenrei->text();
    a(16, 0) = txtNyusha->text();
    a(16, 2) = QStringLiteral("勤続年数");
    a(16, 4) = lblKinzokuNen->text();
    a(18, 0) = txtTaishoku->text();
    a(18, 3) = QStringLiteral("理由");
    a(18, 4) = cmbTaishokuRiyuu->currentText();
    // The caption of the checked button is printed, not its number.
    a(20, 0) = optSex[optSex[1]->isChecked() ? 1 : 0]->text();
    a(22, 0) = optHaiguusha[optHaiguusha[2]->isChecked() ? 2 : optHaiguusha[1]->isChecked() ? 1 : 0]->text();
    VariantTable &b = r.shain2;
    b(0, 0) = cmbKetueki->currentText();
    b(2, 0) = cmbSimeDay->currentText();
    b(2, 1) = QStringLiteral("日");
    b(4, 0) = cmbKyujituPtn->currentText();
    b(6, 0) = cmbNmlKinmuTaikei->currentText();
    b(8, 0) = cmbHlyKinmuTaikei->currentText();
    b(18, 0) = txtGakureki->text();
    // A stored name that leads outside the photo folder reaches no sheet.
    const QString photo = ShainSave::photoPath(photoFolder(), m_photo);
    // Without a usable photo the path is the folder with a closing slash and names no file.
    r.photoPath = photo.isEmpty() ? photoFolder() + u'/' : photo;
    return r;
}

// The contacts sheet names the employee as loaded or last saved; an empty postal box gives an
// empty cell.
ShainRenrakuReport ShainJoho::excelRenraku() const
{
    ShainRenrakuReport r;
    r.sheetName = sheetName();
    VariantTable &t = r.renraku;
    // Turns the mask of an empty box into an empty text; a partly filled number keeps its mask
    // characters.
    const auto postal = [](const QLineEdit *e) {
        const QString p = postalText(e);
        return p == QStringLiteral("___-____") ? QString() : p;
    };
    t(0, 0) = lblShainBng->text();
    t(1, 0) = lblShainName->text();
    // Paired by index with texts below, so both arrays must keep the same order: entry 1 puts the
    // mark, the postal number and txtHonsekiJuusho into row 13.
    const std::pair<int, const QLineEdit *> addresses[] = {{3, mskYuubin}, {13, mskHonsekiYuubin}, {15, mskKinkyuYuubin},
                                                           {19, mskHoshouYuubin}};
    const QLineEdit *texts[] = {txtJuusho, txtHonsekiJuusho, txtKinkyuJuusho, txtHoshouJuusho};
    for (int i = 0; i < 4; ++i) {
        t(addresses[i].first, 0) = QStringLiteral("〒");
        t(addresses[i].first, 1) = postal(addresses[i].second);
        t(addresses[i].first, 2) = texts[i]->text();
    }
    t(4, 0) = txtSetaiNusi->text();
    t(4, 5) = QStringLiteral("本人との関係");
    // Lists go out as the text shown, while the record stores their position.
    t(4, 6) = cmbKankei->currentText();
    t(5, 0) = txtTel->text();
    t(6, 0) = txtKeitai->text();
    t(7, 0) = txtFax->text();
    t(8, 0) = txtMail->text();
    t(9, 0) = txtHomepage->text();
    t(11, 0) = cmbTuukinShudan->currentText();
    t(11, 3) = QStringLiteral("最寄り駅");
    t(11, 4) = txtMoyoriEki->text();
    t(11, 8) = QStringLiteral("通勤時間");
    t(11, 9) = cmbTuukinTime->currentText();
    t(16, 0) = txtKinkyuSetaiNusi->text();
    t(16, 5) = QStringLiteral("本人との関係");
    t(16, 6) = cmbKinkyuKankei->currentText();
    t(17, 0) = txtKinkyuTel->text();
    t(20, 0) = txtHoshouName->text();
    t(20, 5) = QStringLiteral("本人との関係");
    t(20, 6) = cmbHoshouKankei->currentText();
    t(21, 0) = txtHoshouTel->text();
    return r;
}
