/*
 * Reads the employees of a unit as of a closing date, narrows them by 対象 and sex, sorts them by
 * two keys and shows them in the grid. The data runs from m_all (as read) to GtypShain (filtered,
 * then sorted) to the grid rows, so a grid row number is also an index into GtypShain and the two
 * must be refreshed together. beforeFirstShow settles the date, the unit and the sort keys before
 * the first read. After that a change of unit or a stored employee repeats the whole path, a
 * change of filter starts from m_all, and a change of sort keys only reorders GtypShain. The
 * workbook report is taken from the rows the grid shows.
 */
#include "employees/gui/shainlistscreen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/recordeditor.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "core/soshiki.h"
#include "employees/shaindata.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "excel/reportcells.h"
#include "organisation/gui/uniteditor.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString kEditor = QStringLiteral("社員情報");
const QString kRightsTitle = QStringLiteral("権限不足");

// Flattens the report for the workbook: the unit names become one column, the sort keys and the
// employees become tables. The setup call comes first, because it gives the CExcel object its
// template and title before the list is filled in.
void writeShainList(const ShainListReport &r, bool LblnOutputHouhou)
{
    using namespace ReportCells;
    const QString title = QStringLiteral("社員一覧");
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::kShainListFile, LblnOutputHouhou, title);
    excel.MsubMakeShainList(LblnOutputHouhou, title, columnOf(r.shozoku), r.taisho, r.sex, tableOf(r.hyoji),
                            tableOf(r.shain));
}

ListReportWriter<ShainListReport> &reportWriter()
{
    // One writer is shared by all windows of this list. It is built on first use with
    // writeShainList and stays until setReportWriter replaces the function.
    static ListReportWriter<ShainListReport> w(writeShainList);
    return w;
}

QComboBox *namedCombo(QWidget *parent, const QString &name, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(width);
    return c;
}

} // namespace

void ShainListScreen::setReportWriter(std::function<void(const ShainListReport &, bool)> writer)
{
    reportWriter().set(std::move(writer));
}

ShainListScreen::ShainListScreen() : MasterList(QStringLiteral("社員一覧"))
{
    useTwoKeyGrid(QStringLiteral("fxgShainList"));
    buildControls();
    m_filter = new OrganisationFilter(this);
    // The reload takes the full path because readList queries by unit. m_loading goes in by
    // address, and beforeFirstShow holds it true while it loads the units.
    followUnits(m_filter, &m_loading, {&m_jigyoshoCd, &m_bumonCd, &m_bukaCd}, [this] { MsubReloadShainList(); });
    // An editor this list opened is followed on its save (followSave); another one's is read here.
    connect(&StoreNotice::instance(), &StoreNotice::employeeStored, this, [this](const QObject *opener, const QString &key) {
        if (opener != this)
            MsubReloadShainList(key);
    });
    // Both signals are needed, since the current row and the selection can change independently.
    // The slot only sets button states, so running twice for one click does no harm.
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ShainListScreen::selectionChanged);
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ShainListScreen::selectionChanged);
    resize(1000, 640);
}

void ShainListScreen::buildControls()
{
    auto *top = new QHBoxLayout;
    auto *units = new QGridLayout;
    const char *const labels[] = {" 事業所", " 部門", " 部課"};
    cmbJigyosho = namedCombo(this, QStringLiteral("cmbJigyosho"), 220);
    cmbBumon = namedCombo(this, QStringLiteral("cmbBumon"), 220);
    cmbBuka = namedCombo(this, QStringLiteral("cmbBuka"), 220);
    QComboBox *combos[] = {cmbJigyosho, cmbBumon, cmbBuka};
    for (int i = 0; i < 3; ++i) {
        units->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        units->addWidget(combos[i], i, 1);
    }
    top->addLayout(units);

    m_sort = SortFrame::build(this,
                              {QStringLiteral("所属"), QStringLiteral("社員番号"), QStringLiteral("氏名ｶﾅ"),
                               QStringLiteral("入社年月日"), QStringLiteral("退職年月日"), QStringLiteral("性別")},
                              {120, 80, true, QStringLiteral("lblNo")});
    // These members only point at the combos of the sort frame; they are not further widgets.
    for (int i = 0; i < 2; ++i) {
        cmbSort[i] = m_sort.key[size_t(i)];
        cmbSortDirection[i] = m_sort.direction[size_t(i)];
    }
    m_sort.bind(fxgMasterList, QStringLiteral("社員一覧"), this, [this] { sortChanged(); });
    top->addWidget(m_sort.frame);

    auto *fraTaisho = new QGroupBox(QStringLiteral("対象"), this);
    fraTaisho->setObjectName(QStringLiteral("fraTaisho"));
    auto *th = new QHBoxLayout(fraTaisho);
    auto *taishoGroup = new QButtonGroup(this);
    // The number is at once the index in optTaisho, the button id and the value given to
    // ShainList::filter. No button has 1 or 3, so those two entries stay null and loops over the
    // array must skip them.
    const std::pair<int, const char *> taishoItems[] = {{0, "退職者除く"}, {2, "全員"}, {4, "無所属"}, {5, "退職者"}};
    for (const auto &[index, caption] : taishoItems) {
        optTaisho[index] = new QRadioButton(QString::fromUtf8(caption), fraTaisho);
        optTaisho[index]->setObjectName(arrayName(QStringLiteral("optTaisho"), index));
        taishoGroup->addButton(optTaisho[index], index);
        th->addWidget(optTaisho[index]);
    }
    optTaisho[0]->setChecked(true);
    // idClicked comes from a user's click and not from setChecked, so choosing the default above
    // starts no filtering.
    connect(taishoGroup, &QButtonGroup::idClicked, this, &ShainListScreen::taishoChosen);
    // The two filters stand one above the other, so that the row fits a 1024-wide desktop.
    auto *filters = new QVBoxLayout;
    filters->addWidget(fraTaisho);
    top->addLayout(filters);

    auto *fraSex = new QGroupBox(QStringLiteral("性別"), this);
    fraSex->setObjectName(QStringLiteral("fraSex"));
    auto *sh = new QHBoxLayout(fraSex);
    auto *sexGroup = new QButtonGroup(this);
    const char *const sexItems[] = {"男女", "男性", "女性"};
    for (int i = 0; i < 3; ++i) {
        optSex[i] = new QRadioButton(QString::fromUtf8(sexItems[i]), fraSex);
        optSex[i]->setObjectName(arrayName(QStringLiteral("optSex"), i));
        sexGroup->addButton(optSex[i], i);
        sh->addWidget(optSex[i]);
    }
    optSex[0]->setChecked(true);
    connect(sexGroup, &QButtonGroup::idClicked, this, &ShainListScreen::sexChosen);
    filters->addWidget(fraSex);

    top->addStretch();
    auto *count = new QVBoxLayout;
    auto *lblTouoroku = new QLabel(QStringLiteral("登録件数"), this);
    lblTouoroku->setObjectName(QStringLiteral("lblTouoroku"));
    lblShainNum = new QLabel(QStringLiteral("0"), this);
    lblShainNum->setObjectName(QStringLiteral("lblShainNum"));
    lblShainNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblShainNum->setFrameShape(QFrame::Panel);
    lblShainNum->setMinimumWidth(70);
    count->addStretch();
    count->addWidget(lblTouoroku);
    count->addWidget(lblShainNum);
    top->addLayout(count);
    body()->addLayout(top);
    fxgMasterList->setCountLabel(lblShainNum);

    cmdNew = commandBar()->insert(cmdPrint, QStringLiteral("cmdNew"), QStringLiteral("新規"), {}, [this] { openNew(); });
    cmdModify = commandBar()->insert(cmdPrint, QStringLiteral("cmdModify"), QStringLiteral("修正"), {},
                                     [this] { openCurrent(); });
    cmdDelete = commandBar()->insert(cmdPrint, QStringLiteral("cmdDelete"), QStringLiteral("削除"), {},
                                     [this] { deleteCurrent(); });
    setExcelHook([this] { openExcel(); });
    // On "＜新規＞" the pop-up offers 新規 only; opening needs the employee editor.
    gateUpdateMenu(kEditor, [this] { return selectionIndex() < GtypShain.size(); });
}

QStringList ShainListScreen::headers() const
{
    return {QStringLiteral("事業所"),     QStringLiteral("部門"),       QStringLiteral("部課"),
            QStringLiteral("社員番号"),   QStringLiteral("氏名"),       QStringLiteral("氏名ｶﾅ"),
            QStringLiteral("入社年月日"), QStringLiteral("退職年月日"), QStringLiteral("性別"),
            QStringLiteral("内線番号")};
}

void ShainListScreen::beforeFirstShow()
{
    WaitPointer wait;
    // Stays true until the units and the sort keys are in place. sortChanged returns while it is
    // set, so restoring the keys sorts nothing early, and the single reload at the end does the
    // work.
    m_loading = true;
    model()->setHeaders(headers());
    // Kept as a member so that unload stores the sort keys under the same employee they were
    // loaded for.
    m_shainBng = MstrShainBng;
    m_simeDate = GfncvarShimeDateFromYM(MstrNenGetudo, GintKaishaShimebi);
    MstrSimeDate = m_simeDate;

    // The units shown first: the timesheet's, the opening editor's, or the employee's own.
    const QString none = ShainList::noAffiliation();
    QString j = none, b = none, k = none;
    if (MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("勤務表")) {
        j = GstrTargetJigyoshoCd;
        b = GstrTargetBumonCd;
        k = GstrTargetBukaCd;
    } else if (!MstrSimeDateFrom.isEmpty()) {
        j = MstrJigyoshoFrom;
        b = MstrBumonFrom;
        k = MstrBukaFrom;
    }
    // True when no caller handed over units, and also when all three handed over are the
    // no-affiliation code. If only one level differs from it, the handed units stand.
    if (j == none && b == none && k == none)
        GfnclngGetShozoku(m_shainBng, m_simeDate, j, b, k);
    // A level left open shows all of that level (its blank item).
    if (j.isEmpty())
        b.clear();
    // Tested after the office, so an open office clears both lower levels: "", "02", "05" becomes
    // "", "", "05" in the first step and "", "", "" here.
    if (b.isEmpty())
        k.clear();
    m_filter->load(m_simeDate, j, b, k, QString());
    // The members take the codes the filter holds after loading, not j, b and k, so the query
    // agrees with the filter.
    m_jigyoshoCd = m_filter->jigyoshoCd();
    m_bumonCd = m_filter->bumonCd();
    m_bukaCd = m_filter->bukaCd();

    // Each width is divided by 15 as an integer and widened by 8: 1800 gives 128, and 800 gives 53
    // + 8 = 61. The ten entries follow the order of headers().
    const int widths[] = {1800, 1800, 1800, 1200, 2300, 2300, 1200, 1200, 800, 1200};
    for (int c = 0; c < 10; ++c)
        fxgMasterList->setColumnWidth(c, widths[c] / 15 + 8);
    fxgMasterList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    m_sort.load(fxgMasterList, {{ShainList::Shozoku, 0}, {ShainList::Number, 0}}, GobjCADO.get(), GstrKaishaCd, m_shainBng);
    m_loading = false;
    MsubReloadShainList();
    cmdNew->setEnabled(Screens::available(kEditor));
    fxgMasterList->setFocus();
}

// Keeps the unit's employees unfiltered, so that a change of 対象 or sex needs no new query. Without
// a database connection the list is empty.
void ShainListScreen::readList()
{
    m_all = GobjCADO ? ShainList::read(*GobjCADO, GstrKaishaCd, m_simeDate, m_jigyoshoCd, m_bumonCd, m_bukaCd)
                     : QList<GtypShainRec>();
}

// Rebuilds GtypShain from m_all and so loses the sorted order; a caller has to run sortList
// afterwards.
void ShainListScreen::filterList() { GtypShain = ShainList::filter(m_all, taisho(), sex()); }

// Sorts GtypShain in place and returns the index the caller selects next. For an empty list that
// is 0, which equals GtypShain.size() and so means the "＜新規＞" row.
int ShainListScreen::sortList(int selected)
{
    if (GtypShain.isEmpty())
        return 0;
    return ShainList::sort(GtypShain, sortChoice(), selected);
}

ShainList::SortChoice ShainListScreen::sortChoice() const
{
    // value() yields a default choice when fewer than two keys are set, so a missing second key is
    // no error.
    const QList<SortKeys::Choice> c = fxgMasterList->sort();
    return {c.value(0).key, c.value(0).direction, c.value(1).key, c.value(1).direction};
}

// The result serves both as the filter value and as the index of the caption in excelReport. The
// loop names the four existing buttons because the other entries are null.
int ShainListScreen::taisho() const
{
    for (int i : {0, 2, 4, 5})
        if (optTaisho[i]->isChecked())
            return i;
    return 0;
}

int ShainListScreen::sex() const
{
    for (int i = 0; i < 3; ++i)
        if (optSex[i]->isChecked())
            return i;
    return 0;
}

// Follows the same steps as MsubReloadShainList, but returns the rows to the base class and leaves
// the grid and the selection to it.
QList<MasterList::Row> ShainListScreen::loadRows()
{
    // The base reads the rows again after a deletion or the editor's close: the full reload.
    readList();
    filterList();
    sortList(0);
    QList<Row> rows;
    rows.reserve(GtypShain.size());
    // The rows must keep the order of GtypShain, and the key must be the employee number:
    // deleteRecord compares both.
    for (const GtypShainRec &r : GtypShain)
        rows.append({r.社員番号, ShainList::cells(r)});
    cmdExcel->setEnabled(!GtypShain.isEmpty() && reportWriter().ready());
    return rows;
}

void ShainListScreen::followSave(const QString &key)
{
    // Reloads before the caller is told, with the saved number, so a new employee is selected once
    // he is listed.
    MsubReloadShainList(key);
    // Null when there is no caller or when it is of another kind, such as the timesheet.
    // MstrSimeDateFrom is filled only by a company or unit editor.
    auto *unit = dynamic_cast<Organisation::MembersShown *>(MfrmCallGamen.data());
    if (unit && !MstrSimeDateFrom.isEmpty())
        unit->showMembersAgain(*this);
    MasterList::followSave(key);
}

void ShainListScreen::MsubReloadShainList(const QString &shainBng)
{
    readList();
    filterList();
    // The returned index is not needed, as the next call finds the row by number or takes row 0.
    sortList(0);
    MsubSetShainList(shainBng, 0);
}

void ShainListScreen::MsubSetShainList(const QString &shainBng, int index)
{
    const int n = int(GtypShain.size());
    QList<Row> rows;
    rows.reserve(n);
    for (const GtypShainRec &r : GtypShain)
        rows.append({r.社員番号, ShainList::cells(r)});
    fxgMasterList->showRows(std::move(rows));
    if (!shainBng.isEmpty()) {
        // Starts at the "＜新規＞" row and stays there if the number is not found. With 12 employees
        // listed, a saved one whom the filters exclude gives index 12.
        index = n;
        for (int i = 0; i < n; ++i)
            if (GtypShain.at(i).社員番号 == shainBng)
                index = i;
    }
    selectRow(index);
    // Called directly because the selection signals need not fire when the row number stays the
    // same while another employee now stands in it.
    selectionChanged();
    cmdExcel->setEnabled(n > 0 && reportWriter().ready());
}

int ShainListScreen::selectionIndex() const
{
    const int r = currentRow();
    // No current row counts as "＜新規＞". The result can therefore equal GtypShain.size(), and
    // callers compare it with the size before they read a record.
    return r < 0 ? int(GtypShain.size()) : r;
}

void ShainListScreen::selectionChanged()
{
    const bool employee = selectionIndex() < GtypShain.size();
    // Modifying needs the employee editor, while deletion works from the list alone and needs only
    // an employee row.
    cmdModify->setEnabled(employee && Screens::available(kEditor));
    cmdDelete->setEnabled(employee);
}

void ShainListScreen::sortChanged()
{
    if (m_loading || GtypShain.size() < 2)
        return;
    WaitPointer wait;
    // The selected position goes into the sort and the resulting one comes back. The number passed
    // next is empty, so that index decides the selection.
    const int now = sortList(selectionIndex());
    MsubSetShainList(QString(), now);
}

void ShainListScreen::taishoChosen(int index)
{
    WaitPointer wait;
    // These two choices are shown across all offices, so a chosen office is reset first. The
    // clicked button is already checked by now, so the reload this starts filters by the new
    // choice.
    if ((index == ShainList::WithoutOffice || index == ShainList::Retired) && cmbJigyosho->count() > 0
        && cmbJigyosho->currentIndex() != 0) {
        cmbJigyosho->setCurrentIndex(0); // all offices: the filter reloads the list
    }
    // If the office was already open, no reload has run and this is the only refresh. It works on
    // m_all without a query.
    filterList();
    sortList(0);
    MsubSetShainList(QString(), 0);
}

void ShainListScreen::sexChosen()
{
    WaitPointer wait;
    filterList();
    const int now = sortList(0);
    MsubSetShainList(QString(), now);
}

RecordEditor *ShainListScreen::createEditor()
{
    const int index = selectionIndex();
    // On "＜新規＞" the update right for the shown unit decides; on an employee, checkView decides for
    // that record. A null result means that no editor opens.
    if (index >= GtypShain.size()) {
        if (!GfncblnKoushinKengen(m_jigyoshoCd, m_bumonCd, m_bukaCd, QString())) {
            MsgBox::warn(QStringLiteral("新規作成権限がありません。"), kRightsTitle);
            return nullptr;
        }
    } else if (!ShainList::checkView(GtypShain.at(index))) {
        return nullptr;
    }
    Screen *s = Screens::create<SimeDateHandOver>(kEditor, [this](SimeDateHandOver &h) { h.MstrSimeDate = m_simeDate; });
    auto *editor = qobject_cast<RecordEditor *>(s);
    // A screen that is not a RecordEditor would have no owner once null is returned, so it is
    // deleted here. Deleting null is harmless.
    if (!editor)
        delete s;
    return editor;
}

bool ShainListScreen::deleteRecord(const Row &row)
{
    const int index = currentRow();
    // The record is found by position but requested by key. If the two no longer agree, nothing is
    // deleted and the result is false.
    if (index < 0 || index >= GtypShain.size() || GtypShain.at(index).社員番号 != row.key)
        return false;
    WaitPointer wait;
    // Cells 3 and 4 are the employee number and the name, as ordered in headers().
    return ShainData::deleteFromList(GtypShain.at(index), row.cells.value(3), row.cells.value(4));
}

void ShainListScreen::unload()
{
    if (GobjCADO)
        fxgMasterList->storeSort(*GobjCADO, GstrKaishaCd, m_shainBng, true);
    MasterList::unload();
}

ShainListReport ShainListScreen::excelReport() const
{
    ShainListReport r;
    r.shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText()};
    r.taisho = optTaisho[taisho()]->text();
    r.sex = optSex[sex()]->text();
    r.hyoji = m_sort.texts();
    // Columns 1 and 3 stay empty; the extension number is not output.
    const int from[] = {0, -1, 1, -1, 2, 3, 4, 5, 6, 7, 8};
    // Reads the grid's rows, so the workbook has the filter and order of the screen. A row A, B,
    // C, 101 and so on becomes A, "", B, "", C, 101 and so on; cell 9 is left out.
    for (int row = 0; row < model()->rows().size(); ++row) {
        const QStringList &cells = model()->rows().at(row).cells;
        QStringList line;
        for (int c : from)
            line << (c < 0 ? QString() : cells.value(c));
        r.shain.append(line);
    }
    return r;
}

bool ShainListScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The report goes in as a function, so its rows are gathered only when the writer calls it.
    return reportWriter().write(report, ExcelDispatch::Report::ShainList, [this] { return excelReport(); }, LblnOutputHouhou);
}

void ShainListScreen::openExcel()
{
    ExcelShutsuryoku::openFor(*this);
}
