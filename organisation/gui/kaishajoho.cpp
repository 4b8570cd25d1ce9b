/*
 * Fills the company settings screen from the session or the database, gathers its fields back into
 * one record for the check and the store, and runs the branch and work-pattern lists shown beside
 * them. The branch list passes through four steps in a fixed order: read into m_branches, filter
 * by MstrSimeDate into m_selBranches, sort, and fill the grid. Row numbers are shared between a
 * list and its grid, and the number just past the last entry is the grid's new row. m_filling
 * keeps the grids' selection signals quiet during a fill, so the code that moves a selection
 * updates the buttons itself.
 */
#include "organisation/gui/kaishajoho.h"
#include "core/gui/listgrid.h"
#include "core/input.h"
#include <QStackedWidget>
#include "core/gui/combos.h"
#include "core/storenotice.h"
#include "core/gui/recordeditor.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include "organisation/gui/sakujokakunin.h"
#include "organisation/kaisha_lists.h"
#include "rules/gui/kinmutaikeijoho.h"
#include "rules/kinmu_tables.h"
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace Kaisha = Organisation::Kaisha;
namespace Lists = Organisation::KaishaLists;
using Organisation::UnitRow;

const QString KaishaJoho::kGamen = QStringLiteral("会社情報設定");

namespace {
// Compared with the calling screen's name: a call from there opens the second page first and makes
// the pattern editor modal.
const QString kShainJoho = QStringLiteral("社員情報");
const QString kPatternEditor = QStringLiteral("勤務体系情報");
const QString kBranchEditor = QStringLiteral("本社支店情報");

// A workbook's rows of texts as the table it fills in.
template <size_t N> VariantTable tableOf(const QList<std::array<QString, N>> &rows)
{
    // N comes from the array type, so the column count is fixed at compile time: nine for the
    // branch rows, four for the pattern rows.
    VariantTable t(int(rows.size()), int(N));
    for (int i = 0; i < t.rows(); ++i)
        for (int c = 0; c < int(N); ++c)
            t(i, c) = rows[i][size_t(c)];
    return t;
}

// Tells the caller whether to stop. A failure with an empty message still returns true, so the
// action ends without a message box.
bool warn(const Organisation::Failure &f)
{
    if (!f.failed())
        return false;
    if (!f.message.isEmpty())
        MsgBox::warn(f.message, f.title);
    return true;
}
} // namespace

void KaishaJoho::beforeFirstShow()
{
    // The date has to stand before anything is loaded: the representative's combo, the two counts
    // and the branch filter read it. A date already handed over by the opener is kept.
    if (MstrSimeDate.isEmpty())
        MstrSimeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintKaishaShimebi);
    // The record list holds the session's company alone, at position 0.
    setRecords({GstrKaishaCd}, 0);
    RecordEditor::beforeFirstShow();
    MsubGetHonshaSiten();
    MsubSetSelHonshaSiten();
    MsubSortHonshaSiten(MintHyojiIdx);
    MsubSetHonshaSiten(QString());
    MsubSetKinmuTaikeiList(QString());
    // Page 1 holds the work patterns, which is where the employee screen's call leads; other
    // openers get page 0.
    showPage(MfrmCallGamen && MfrmCallGamen->screenName() == kShainJoho ? 1 : 0);
}

QString KaishaJoho::recordKey() const { return GstrKaishaCd; }

// The pattern editor reads whether the company's row is ours, and who holds it otherwise.
void KaishaJoho::accessChanged(bool editable)
{
    // The deletions in both lists pass this same pair to lockRefusal(), so it has to follow each
    // change of access.
    MblnUpdKaisha = editable;
    MstrUserName = holder();
}

bool KaishaJoho::load(const QString &)
{
    // The key is not needed, as the session already holds its one company. This first fill shows
    // the session's copy; reread() replaces it with the database's.
    MsubSetKaishaJoho();
    return true;
}

// Once the row is held, the settings are read from the database: another user may have stored
// them since the login, and a save must not write the session's older copy back over them.
bool KaishaJoho::reread(const QString &)
{
    Kaisha::Input in;
    // On a missing connection or a failed read the fields are left as they were, because they are
    // filled only after the read has succeeded.
    if (!GobjCADO || !Kaisha::Input::read(*GobjCADO, GstrKaishaCd, in))
        return false;
    MsubSetKaishaJoho(in);
    return true;
}

void KaishaJoho::MsubSetKaishaJoho() { MsubSetKaishaJoho(Kaisha::Input::fromSession()); }

void KaishaJoho::MsubSetKaishaJoho(const Kaisha::Input &in)
{
    WaitPointer wait;
    m_filling = true;
    txtKaishaCd->setText(in.会社コード);
    txtKaishaName->setText(in.会社名称);
    txtKaishaKana->setText(in.会社名称ｶﾅ);
    // The items depend on the date, so the combo is refilled before the representative's code is
    // looked up in it. A code without an item, such as that of somebody not listed on this date,
    // is shown as plain text.
    GsubSetShozokuShainCombo(cmbDaihyo, CADO::dateParam(MstrSimeDate), QString(), QString(), QString());
    const int d = GfncintGetComboIndex(cmbDaihyo, in.代表者);
    if (d >= 0)
        cmbDaihyo->setCurrentIndex(d);
    else
        cmbDaihyo->setEditText(in.代表者);
    // The property holds the bare code while the combo shows the item's text. input() reads the
    // property, so a representative without an item is still stored unchanged.
    cmbDaihyo->setProperty("Tag", in.代表者);
    const QVariant date = CADO::dateParam(MstrSimeDate);
    lblJigyoshoNum->setText(Input::countText(GfnclngCountJigyosho(date)));
    lblShainNum->setText(Input::countText(GfnclngCountShain(date)));
    // findText() compares whole texts and the items are two characters wide, so May has to be
    // looked up as " 5", not "5". A number without an item gives -1, which leaves the combo with
    // nothing chosen.
    cmbNendoMatu->setCurrentIndex(cmbNendoMatu->findText(GfncstrSpace2(in.年度末月)));
    cmbSimeDay->setCurrentIndex(cmbSimeDay->findText(GfncstrSpace2(in.締日)));
    cmbYuukyuFuyo->setEditText(in.有休付与日数);
    cmbHankyuFuyo->setEditText(in.半有休付与日数);
    cmb1Mth->setEditText(in.一人月計算日数);
    cmbSagyo->setEditText(in.登録可能作業数);
    // Gives the input check a text to start from for the four number combos. The order must match
    // numberCombos in buildKinmu(), since both are indexed by the same position.
    m_lastNumber = {in.有休付与日数, in.半有休付与日数, in.一人月計算日数, in.登録可能作業数};
    cmbKngKeta->setCurrentIndex(in.金額計算桁);
    cmbKngCalc->setCurrentIndex(in.金額計算方法);
    // The stored number is used as an array index, so it is first held within 0 to 2; a stored 5
    // would check the third button.
    optTime[size_t(qBound(0, in.時間表示, 2))]->setChecked(true);
    m_filling = false;
}

// The reverse of MsubSetKaishaJoho(in): a setting added to one has to be added to the other, or a
// save would store its default.
Kaisha::Input KaishaJoho::input() const
{
    Kaisha::Input in;
    in.会社コード = txtKaishaCd->text();
    in.会社名称 = txtKaishaName->text();
    in.会社名称ｶﾅ = txtKaishaKana->text();
    in.代表者 = cmbDaihyo->property("Tag").toString();
    // " 5" is trimmed and becomes 5. With nothing chosen the text is empty and the result is 0.
    in.年度末月 = cmbNendoMatu->currentText().trimmed().toInt();
    in.締日 = cmbSimeDay->currentText().trimmed().toInt();
    in.有休付与日数 = cmbYuukyuFuyo->currentText();
    in.半有休付与日数 = cmbHankyuFuyo->currentText();
    in.一人月計算日数 = cmb1Mth->currentText();
    in.登録可能作業数 = cmbSagyo->currentText();
    // A combo with nothing chosen has the index -1, which is stored as 0, the first item.
    in.金額計算桁 = qMax(0, cmbKngKeta->currentIndex());
    in.金額計算方法 = qMax(0, cmbKngCalc->currentIndex());
    in.時間表示 = optTime[1]->isChecked() ? 1 : optTime[2]->isChecked() ? 2 : 0;
    return in;
}

QList<QWidget *> KaishaJoho::fields() const
{
    // The editable settings of both pages. The company code is left out because it is read only,
    // and the branch list's sort controls because they are not part of the record.
    return {txtKaishaName, txtKaishaKana, cmbDaihyo, cmbNendoMatu, cmbSimeDay, cmbYuukyuFuyo, cmbHankyuFuyo,
            cmb1Mth, cmbSagyo, cmbKngKeta, cmbKngCalc, optTime[0], optTime[1], optTime[2]};
}

// The page's first field takes the focus (the help topic follows the page: 10046, 10047).
void KaishaJoho::pageShown(int p)
{
    // beforeFirstShow() picks a page before the screen is on display, and the focus is left alone
    // then.
    if (isVisible()) {
        QWidget *first = p == 0 ? static_cast<QWidget *>(txtKaishaCd) : cmbNendoMatu;
        first->setFocus();
        if (p == 0)
            txtKaishaCd->selectAll();
    }
}

// Judges m_input, not the widgets, so collect() must have run before it.
RecordEditor::Failure KaishaJoho::check() { return Kaisha::MfncblnCheckInput(*GobjCADO, m_input); }

// m_stored carries the result of the store over to afterSave(), which reads from it whether the
// closing date moved.
bool KaishaJoho::save(CADO &db) { return Kaisha::MfncblnSaveData(db, m_input, m_stored); }

void KaishaJoho::afterSave()
{
    // A changed closing day moves the reference date, and other branch versions may be current on
    // the new one. The list therefore goes through its four steps again, after MstrSimeDate is
    // replaced.
    if (m_stored.simeChanged) {
        MstrSimeDate = m_stored.simeDate;
        MsubGetHonshaSiten();
        MsubSetSelHonshaSiten();
        MsubSortHonshaSiten(MintHyojiIdx);
        MsubSetHonshaSiten(QString());
    }
    emit StoreNotice::instance().companyStored();
}

void KaishaJoho::unload()
{
    RecordEditor::unload();
    GblnKaishaShinki = false;
}

// --- the head office and branch list ---

void KaishaJoho::MsubGetHonshaSiten()
{
    // Without a connection the rows read earlier stay in place.
    if (GobjCADO)
        m_branches = Lists::readHonshaSiten(*GobjCADO);
}

// m_branches keeps the unfiltered rows, because the workbook is filled from them.
void KaishaJoho::MsubSetSelHonshaSiten() { m_selBranches = Organisation::currentRows(m_branches, MstrSimeDate); }

void KaishaJoho::MsubSortHonshaSiten(int key)
{
    // The key is the number of the sort button, 0 for the code and 1 for the kana name, and the
    // first entry of cmbSortUpDown means ascending. The rows are about to change places, so the
    // current index is passed in and replaced by the one returned.
    m_branchCur = Organisation::sortRows(m_selBranches, Organisation::Level::HonshaSiten, key,
                                         cmbSortUpDown->currentIndex() == 0, m_branchCur);
}

// An empty code, or one that is not in the list, keeps the current index. A code that is found
// takes precedence over it.
void KaishaJoho::MsubSetHonshaSiten(const QString &code)
{
    m_filling = true;
    QList<ListGrid::Row> rows;
    for (int i = 0; i < m_selBranches.size(); ++i) {
        const UnitRow &b = m_selBranches.at(i);
        rows.append({b.honshaShitenCd, {b.honshaShitenCd, b.name, b.kana, b.ryaku, b.start}});
        if (!code.isEmpty() && b.honshaShitenCd == code)
            m_branchCur = i;
    }
    fxgHonshaSiten->showRows(std::move(rows));
    // The upper limit is the size, not the size less one, because the new row is a valid place.
    // With three branches the rows are 0 to 2 and the new row is 3, so an index of 5 becomes 3.
    m_branchCur = qBound(0, m_branchCur, int(m_selBranches.size()));
    m_filling = false;
    selectRow(fxgHonshaSiten, m_branchCur);
    branchSelChange();
}

void KaishaJoho::branchSelChange()
{
    const int r = fxgHonshaSiten->currentRow();
    const bool unit = r >= 0 && r < m_selBranches.size();
    // New and modify need the editor screen, while deletion works without it and depends on the
    // row alone.
    const bool editor = Screens::available(QStringLiteral("本社支店情報"));
    cmdHonshaSitenNew->setEnabled(editor);
    cmdHonshaSitenModify->setEnabled(unit && editor);
    cmdHonshaSitenDelete->setEnabled(unit);
    // Remembered so that the next refill without a code starts from this row.
    if (r >= 0)
        m_branchCur = r;
}

void KaishaJoho::cmdHonshaSitenDelete_Click()
{
    const int r = fxgHonshaSiten->currentRow();
    if (r < 0 || r >= m_selBranches.size() || !GobjCADO)
        return;
    // The refusals and questions come in order before anything is deleted: the lock, unsaved
    // changes, the deletion date, then the database's own objections. Leaving at one of them keeps
    // the branch.
    if (warn(Lists::lockRefusal(MstrUserName, MblnUpdKaisha)))
        return;
    if (!askToSave())
        return;
    const UnitRow branch = m_selBranches.at(r);
    const QString date = Organisation::askDeleteDate(branch.start, Lists::honshaSitenDeleteNotice(branch), this);
    if (date.isEmpty())
        return;
    if (warn(Lists::honshaSitenRefusal(*GobjCADO, branch, date)))
        return;
    WaitPointer wait;
    if (!Lists::deleteHonshaSiten(*GobjCADO, branch))
        return;
    // The refill starts from the deleted row's index. If that was the last branch, the bounds in
    // MsubSetHonshaSiten() bring it to 0, the new row of an empty list.
    m_branchCur = r;
    MsubGetHonshaSiten();
    MsubSetSelHonshaSiten();
    MsubSortHonshaSiten(MintHyojiIdx);
    MsubSetHonshaSiten(QString());
}

void KaishaJoho::cmdHonshaSitenNew_Click()
{
    // Selecting the row past the last branch is what makes fxgHonshaSiten_DblClick() open the
    // editor for a new branch.
    selectRow(fxgHonshaSiten, int(m_selBranches.size()));
    branchSelChange();
    fxgHonshaSiten_DblClick();
}

void KaishaJoho::fxgHonshaSiten_DblClick()
{
    const int r = fxgHonshaSiten->currentRow();
    if (r < 0)
        return;
    auto *editor = qobject_cast<Organisation::UnitEditor *>(Screens::create(kBranchEditor));
    if (!editor)
        return;
    editor->MstrSimeDate = MstrSimeDate;
    editor->MfrmCallGamen = this;
    const bool isNew = r >= m_selBranches.size();
    // -1 tells the editor that no existing row is shown; the list is handed over in both modes so
    // that it has the rows to walk.
    editor->setRows(m_selBranches, isNew ? -1 : r, isNew ? RecordEditor::Mode::New : RecordEditor::Mode::Modify);
    // After a save the editor calls back here and receives the rows as newly read and sorted, so
    // its positions agree with the grid's.
    editor->followOpener([this](const QString &code) { return refreshAfterSave(code); });
    openChild(editor);
}

QList<UnitRow> KaishaJoho::refreshAfterSave(const QString &savedCode)
{
    MsubGetHonshaSiten();
    MsubSetSelHonshaSiten();
    MsubSortHonshaSiten(MintHyojiIdx);
    MsubSetHonshaSiten(savedCode);
    return m_selBranches;
}

// --- the work-pattern list ---

void KaishaJoho::MsubSetKinmuTaikeiList(const QString &code)
{
    const QList<KinmuTaikei> &all = KinmuTaikeiTable::all();
    static const char *const kinds[3] = {"時間帯", "フレックス", "時間数"};
    // Read before the grid is refilled, as the fill may move the selection. It is the fallback
    // when no code is given or the code is not found.
    int current = fxgKinmuTaikei->currentRow();
    m_filling = true;
    QList<ListGrid::Row> rows;
    for (int i = 0; i < all.size(); ++i) {
        const KinmuTaikei &p = all.at(i);
        rows.append({p.勤務体系コード,
                     {p.勤務体系コード, p.勤務体系名称, QString::fromUtf8(kinds[qBound(0, int(p.勤務種別), 2)]),
                      p.出勤区分 == 0 ? QStringLiteral("平日") : QStringLiteral("休日")}});
        if (!code.isEmpty() && p.勤務体系コード == code)
            current = i;
    }
    fxgKinmuTaikei->showRows(std::move(rows));
    m_filling = false;
    // A grid without a current row gives -1, which becomes 0; an index past the end becomes the
    // new row.
    selectRow(fxgKinmuTaikei, qBound(0, current, int(all.size())));
    patternSelChange();
}

void KaishaJoho::patternSelChange()
{
    const int r = fxgKinmuTaikei->currentRow();
    const bool pattern = r >= 0 && r < KinmuTaikeiTable::all().size();
    const bool editor = Screens::available(kPatternEditor);
    cmdKinmuTaikeiNew->setEnabled(editor);
    cmdKinmuTaikeiModify->setEnabled(pattern && editor);
    cmdKinmuTaikeiDelete->setEnabled(pattern);
}

void KaishaJoho::cmdKinmuTaikeiNew_Click()
{
    selectRow(fxgKinmuTaikei, int(KinmuTaikeiTable::all().size()));
    patternSelChange();
    openPattern(fxgKinmuTaikei->currentRow());
}

void KaishaJoho::cmdKinmuTaikeiModify_Click() { openPattern(fxgKinmuTaikei->currentRow()); }

void KaishaJoho::openPattern(int row)
{
    if (row < 0)
        return;
    const bool isNew = row >= KinmuTaikeiTable::all().size();
    const bool fromEmployee = MfrmCallGamen && MfrmCallGamen->screenName() == kShainJoho;
    Screen *editor = Screens::create<KinmuTaikeiJoho>(kPatternEditor, [&](KinmuTaikeiJoho &e) {
        // The mode is 1 for a new pattern and 2 for an existing one. For a new one the index
        // equals the number of patterns, one past the last.
        e.MintMode = isNew ? 1 : 2;
        e.MlngSelIdx = row;
        e.MblnClose = fromEmployee;
    });
    if (!editor)
        return;
    // The list follows each save at once, with the saved pattern current.
    if (auto *r = qobject_cast<RecordEditor *>(editor))
        connect(r, &RecordEditor::recordSaved, this, &KaishaJoho::MsubSetKinmuTaikeiList);
    if (fromEmployee) {
        // In the modal case the repositioning and the disposal are done by hand, once the editor
        // has been left.
        openModal(editor);
        childClosed(editor);
        editor->deleteLater();
        return;
    }
    openChild(editor);
}

void KaishaJoho::childClosed(Screen *closed)
{
    auto *r = qobject_cast<RecordEditor *>(closed);
    if (r && closed->screenName() == kBranchEditor) {
        // The grid is positioned on the branch the editor showed last (the new row when none).
        const QString key = r->currentKey();
        // The rows were already refreshed by refreshAfterSave() at each save, so a change of
        // selection is enough here. A key that matches no branch leaves the index on the new row.
        int at = int(m_selBranches.size());
        for (int i = 0; i < m_selBranches.size(); ++i)
            if (m_selBranches.at(i).key(Organisation::Level::HonshaSiten) == key)
                at = i;
        selectRow(fxgHonshaSiten, at);
        branchSelChange();
        return;
    }
    if (!r || closed->screenName() != kPatternEditor)
        return;
    // The grid is positioned on the pattern the editor showed last.
    const QString key = r->currentKey();
    // The pattern list is filled again, not just repositioned; an empty key keeps the row that was
    // current.
    MsubSetKinmuTaikeiList(key);
}

void KaishaJoho::cmdKinmuTaikeiDelete_Click()
{
    const int r = fxgKinmuTaikei->currentRow();
    const QList<KinmuTaikei> &all = KinmuTaikeiTable::all();
    if (r < 0 || r >= all.size() || !GobjCADO)
        return;
    // The second refusal is evaluated only if the first one passes, so the user sees at most one
    // message.
    if (warn(Lists::lockRefusal(MstrUserName, MblnUpdKaisha)) || warn(Lists::lastPatternRefusal()))
        return;
    if (!askToSave())
        return;
    const QStringList &cells = fxgKinmuTaikei->rows().at(r).cells;
    const QString code = cells.at(0), name = cells.at(1);
    if (!MsgBox::askYesNo(Lists::patternDeleteQuestion(code, name), QStringLiteral("削除確認")))
        return;
    WaitPointer wait;
    // Use of the pattern is checked after the user has agreed, directly before the deletion.
    if (warn(Lists::patternInUse(*GobjCADO, code, name)))
        return;
    if (Lists::deletePattern(*GobjCADO, code))
        MsubSetKinmuTaikeiList(QString());
}

void KaishaJoho::selectRow(ListGrid *g, int row)
{
    // The former value is put back, not false, so a call made during a fill does not end the
    // silence early.
    const bool was = m_filling;
    m_filling = true;
    g->selectRow(row);
    m_filling = was;
}

void KaishaJoho::openBranchRow()
{
    // branchSelChange() disables modify on the new row, so the first condition can hold only on a
    // branch, and a disabled new button stops the second.
    const bool onNew = fxgHonshaSiten->onNewRow();
    if (cmdHonshaSitenModify->isEnabled() || (onNew && cmdHonshaSitenNew->isEnabled()))
        (onNew ? cmdHonshaSitenNew : cmdHonshaSitenModify)->click();
}

// --- the workbooks ---

bool KaishaJoho::excelOptionSelected(ExcelDispatch::PageOption option) const
{
    return option == ExcelDispatch::PageOption::KaishaKihon && optKaishaJoho[0]->isChecked();
}

bool KaishaJoho::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // Other reports are turned down before a workbook is opened. For the two handled here, the
    // workbook is set up first and then filled with texts taken from the screen.
    if (report != ExcelDispatch::Report::KaishaKihon && report != ExcelDispatch::Report::KinmuKankyou)
        return false;
    const QString sheet = ReportLogic::todaySheetName();
    WaitPointer wait;
    CExcel excel;
    if (report == ExcelDispatch::Report::KaishaKihon) {
        const Organisation::KaishaKihonReport r = kaishaKihonReport();
        excel.MsubSetupExcelObject(CellMap::kKaishaKihonFile, LblnOutputHouhou, sheet);
        excel.MsubMakeKaishaKihon(LblnOutputHouhou, r.LstrKaishaCd, r.LstrKaishaName, r.LstrKaishaKana, r.LstrDaihyo,
                                  r.LstrJigyoshoNum, r.LstrShainNum, r.LstrHyoji, r.LstrSortUpDown,
                                  tableOf(r.LvntHonshaSiten));
    } else {
        const Organisation::KinmuKankyouReport r = kinmuKankyouReport();
        excel.MsubSetupExcelObject(CellMap::kKaishaKankyouFile, LblnOutputHouhou, sheet);
        excel.MsubMakeKaishaKankyou(LblnOutputHouhou, r.LstrNendoMatu, r.LstrSimeDay, r.LstrYuukyuFuyo, r.LstrHankyuFuyo,
                                    r.Lstr1Mth, r.LstrSagyo, r.LstrKngKeta, r.LstrKngCalc, r.LstrTime,
                                    tableOf(r.LvntKinmuTaikei));
    }
    return true;
}

Organisation::KaishaKihonReport KaishaJoho::kaishaKihonReport() const
{
    Organisation::KaishaKihonReport r;
    r.LstrKaishaCd = txtKaishaCd->text();
    r.LstrKaishaName = txtKaishaName->text();
    r.LstrKaishaKana = txtKaishaKana->text();
    r.LstrDaihyo = cmbDaihyo->currentText();
    r.LstrJigyoshoNum = lblJigyoshoNum->text();
    r.LstrShainNum = lblShainNum->text();
    r.LstrHyoji = optHyoji[size_t(qBound(0, MintHyojiIdx, 1))]->text();
    r.LstrSortUpDown = cmbSortUpDown->currentText();
    // The rows come from m_branches, so the grid's date filter and sort order do not affect them.
    for (const UnitRow &b : m_branches) {
        // Four of the nine cells are filled, at 0, 2, 5 and 7; the others stay empty to keep the
        // sheet's column positions.
        std::array<QString, 9> row;
        row[0] = b.honshaShitenCd;
        row[2] = b.name;
        row[5] = b.kana;
        row[7] = b.ryaku;
        r.LvntHonshaSiten.append(row);
    }
    return r;
}

Organisation::KinmuKankyouReport KaishaJoho::kinmuKankyouReport() const
{
    Organisation::KinmuKankyouReport r;
    r.LstrNendoMatu = cmbNendoMatu->currentText();
    r.LstrSimeDay = cmbSimeDay->currentText();
    r.LstrYuukyuFuyo = cmbYuukyuFuyo->currentText();
    r.LstrHankyuFuyo = cmbHankyuFuyo->currentText();
    r.Lstr1Mth = cmb1Mth->currentText();
    r.LstrSagyo = cmbSagyo->currentText();
    r.LstrKngKeta = cmbKngKeta->currentText();
    r.LstrKngCalc = cmbKngCalc->currentText();
    r.LstrTime = (optTime[0]->isChecked() ? optTime[0] : optTime[1]->isChecked() ? optTime[1] : optTime[2])->text();
    for (const ListGrid::Row &row : fxgKinmuTaikei->rows()) {
        std::array<QString, 4> cells;
        for (int c = 0; c < 4; ++c)
            cells[size_t(c)] = row.cells.value(c);
        // value() returns an empty text for a cell the row does not have, so a short row still
        // yields four cells.
        r.LvntKinmuTaikei.append(cells);
    }
    return r;
}

void KaishaJoho::showMembersAgain(const UnitMembersHandOver &unit) { Organisation::refillMembers(cmbDaihyo, lblShainNum, unit); }
