/*
 * Lists the jobs of a range of fiscal halves and a unit with planned and actual figures, and leads
 * from there to the job editor, deletion and the workbook. A change of range goes through
 * MsubSetKikan, which settles dates and unit codes before reload; a change of unit goes straight
 * to reload. Reload runs in a fixed order: read GtypSagyo, add actuals and totals, sort, display.
 * Row i of the grid is GtypSagyo[i], with the "＜新規＞" row after the last job, so MlngSagyoSelIdx
 * serves both. m_loading holds back the range and sort handlers while the code itself fills the
 * controls.
 */
#include "worksheets/gui/sagyoichiran_screen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/screens.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "excel/reportcells.h"
#include "worksheets/gui/sagyojoho_screen.h"
#include "worksheets/gui/valuecell.h"
#include "worksheets/worknotice.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Compared with the opener's screenName() in beforeFirstShow, so it has to match that screen's
// name exactly.
const QString kTimesheet = QStringLiteral("勤務表");
// A full-width space, distinct from the empty string: empty codes mean all units, while this value
// in all three codes makes MsubSetKikan look up the user's own unit.
const QString kNone = QStringLiteral("　");

void writeSagyoList(const SagyoIchiran::Report &r, bool LblnOutputHouhou)
{
    using namespace ReportCells;
    // The two sort keys with their directions, one key a row.
    const QList<QStringList> hyoji = {{r.hyoji.value(0), r.hyoji.value(2)}, {r.hyoji.value(1), r.hyoji.value(3)}};
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::kSagyoListFile, LblnOutputHouhou, r.sheetName);
    // Order matters in the lists taken from the report: the pairs in hyoji come from positions 0
    // and 2, then 1 and 3, because excelReport stores both keys first and both directions after
    // them.
    excel.MsubMakeSagyoList(LblnOutputHouhou, r.title, columnOf(r.shozoku), tableOf(hyoji), columnOf(r.totalTime),
                            columnOf(r.totalMoney), tableOf(r.sagyo));
}

// One writer shared by all lists of this kind, created at the first call with writeSagyoList as
// its default. Being a function-local static, it is ready even when setReportWriter runs before
// any list exists.
ListReportWriter<SagyoIchiran::Report> &reportWriter()
{
    static ListReportWriter<SagyoIchiran::Report> w(writeSagyoList);
    return w;
}

// Holds an empty function until setJobChoiceRefresh fills it, so deleteCurrent tests it before the
// call; calling an empty std::function would throw.
std::function<void()> &jobChoiceRefresh()
{
    static std::function<void()> f;
    return f;
}

QComboBox *namedCombo(QWidget *parent, const QString &name, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(width);
    return c;
}

// Wide enough for the largest totals the jobs reach (thousands of billions of yen, a negative
// profit among them): the layout would otherwise squeeze the cells and cut the leading digits.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    QLabel *l = valueCell(parent, name, 60, Qt::AlignRight, QStringLiteral("0"));
    // Measured in the label's own font, so the width follows the font in use instead of a fixed
    // pixel count. The frame and margin are counted twice below, once for each side, with 8 pixels
    // to spare.
    const int widest = l->fontMetrics().horizontalAdvance(QStringLiteral("-8,888,888,888,888"));
    l->setMinimumWidth(widest + 2 * l->frameWidth() + 2 * l->margin() + 8);
    return l;
}

// A job's grid row, keyed by its half, number and unit.
ListGrid::Row gridRow(const GtypSagyoRec &r)
{
    return {SagyoIchiran::rowKey(r), SagyoIchiran::cells(r)};
}

// With redWhenNegative the colour is written for both cases, so a label that was red turns black
// again when the next reload brings zero or more. Without it the style is left alone and value is
// ignored.
void showValue(QLabel *label, const QString &text, bool redWhenNegative, qint64 value)
{
    label->setText(text);
    if (redWhenNegative)
        label->setStyleSheet(value < 0 ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: rgb(0, 0, 0);"));
}

} // namespace

void SagyoIchiranScreen::setReportWriter(std::function<void(const SagyoIchiran::Report &, bool)> writer)
{
    reportWriter().set(std::move(writer));
}

void SagyoIchiranScreen::setJobChoiceRefresh(std::function<void()> refresh) { jobChoiceRefresh() = std::move(refresh); }

SagyoIchiranScreen::SagyoIchiranScreen() : MasterList(QStringLiteral("作業一覧"))
{
    useTwoKeyGrid(QStringLiteral("fxgSagyoList"));
    // Has to run before the lines below: it assigns period, whose onChosen is connected here, and
    // creates the unit combos.
    buildControls();
    m_filter = new OrganisationFilter(this);
    // The codes and m_loading go in by address, and reload reads the same three members, so a
    // chosen unit needs no parameters on its way to the query.
    followUnits(m_filter, &m_loading, {&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd}, [this] { reload(); });
    period.onChosen(this, [this](const MonthRow::Range &r) {
        // beforeFirstShow sets the range with m_loading on and then calls MsubSetKikan itself;
        // without this test the first show could read the jobs twice.
        if (!m_loading)
            MsubSetKikan(r.from, r.to);
    });
    // The current row moves before the selection does: both are followed.
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SagyoIchiranScreen::selectionChanged);
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SagyoIchiranScreen::selectionChanged);
    // Stored work elsewhere: the jobs read again, the selected job kept.
    connect(&WorkNotice::instance(), &WorkNotice::workStored, this, [this] {
        // A notice can still arrive while the list is closing; reading the jobs again would then
        // be work on a screen about to go.
        if (isUnloading())
            return;
        const int sel = MlngSagyoSelIdx;
        cmbBuka_Click();
        MlngSagyoSelIdx = sel;
    });
    resize(1000, 680);
}

void SagyoIchiranScreen::buildControls()
{
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    period = MonthRow::build(this, this, MonthRow::Captions{MonthRow::Form::FiscalHalves});
    left->addLayout(period.layout);
    auto *filters = new QHBoxLayout;
    left->addLayout(filters);

    auto *units = new QGridLayout;
    const char *const labels[] = {" 事業所", " 部門", " 部課"};
    const char *const labelNames[] = {"lblJigyosho", "lblBumon", "lblBuka"};
    cmbJigyosho = namedCombo(this, QStringLiteral("cmbJigyosho"), 150);
    cmbBumon = namedCombo(this, QStringLiteral("cmbBumon"), 150);
    cmbBuka = namedCombo(this, QStringLiteral("cmbBuka"), 150);
    QComboBox *combos[] = {cmbJigyosho, cmbBumon, cmbBuka};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QString::fromUtf8(labels[i]), this);
        l->setObjectName(QString::fromUtf8(labelNames[i]));
        units->addWidget(l, i, 0);
        units->addWidget(combos[i], i, 1);
    }
    filters->addLayout(units);

    m_sort = SortFrame::build(this, SagyoIchiran::keyTexts(), {100, 60, true, {}});
    for (int i = 0; i < 2; ++i) {
        // The same widgets as in the sort frame, not copies; excelReport takes the key and
        // direction texts from them.
        cmbSort[i] = m_sort.key[size_t(i)];
        cmbSortDirection[i] = m_sort.direction[size_t(i)];
    }
    m_sort.bind(fxgMasterList, QStringLiteral("作業一覧"), this, [this] { sortChanged(); });
    filters->addWidget(m_sort.frame, 0, Qt::AlignTop);
    top->addLayout(left);
    top->addStretch();

    auto *totals = new QGridLayout;
    const std::pair<const char *, const char *> captions[] = {
        {" 表示作業数", "lblSagyoNum"},       {" 予定時間総計", "lblTotalYoteiTime"}, {" 実績時間総計", "lblTotalJsskTime"},
        {" 工数差総計", "lblTotalKousuuSa"}, {" 予算金額総計", "lblTotalYosanKng"},  {" 実績金額総計", "lblTotalJsskKng"},
        {" 利益総計", "lblTotalRieki"}};
    // Parallel to captions: entry i here receives the label named in captions[i], so both arrays
    // must change together. Pointers to the members let the loop assign them.
    QLabel **values[] = {&lblSagyoNum,      &lblTotalYoteiTime, &lblTotalJsskTime, &lblTotalKousuuSa,
                         &lblTotalYosanKng, &lblTotalJsskKng,   &lblTotalRieki};
    for (int i = 0; i < 7; ++i) {
        // The count stands alone; the times and the amounts stand in two columns of three.
        const int row = i == 0 ? 0 : (i - 1) % 3 + 1, col = i == 0 ? 0 : (i - 1) / 3 * 2;
        auto *caption = new QLabel(QString::fromUtf8(captions[i].first), this);
        caption->setFrameShape(QFrame::Panel);
        *values[i] = valueLabel(this, QString::fromUtf8(captions[i].second));
        // Each total takes two grid columns, caption then value. For example i = 5 gives row (5 -
        // 1) % 3 + 1 = 2 and col (5 - 1) / 3 * 2 = 2, so its value stands in column 3.
        totals->addWidget(caption, row, col);
        totals->addWidget(*values[i], row, col + 1);
    }
    // The totals stand under the filters, at the right: beside them, wide enough for the
    // largest sums, the screen would no longer fit the smallest desktop.
    auto *totalsRow = new QHBoxLayout;
    totalsRow->addStretch();
    totalsRow->addLayout(totals);
    body()->addLayout(top);
    body()->addLayout(totalsRow);

    cmdNew = commandBar()->insert(cmdPrint, QStringLiteral("cmdNew"), QStringLiteral("新規"), {}, [this] { cmdNew_Click(); });
    cmdModify = commandBar()->insert(cmdPrint, QStringLiteral("cmdModify"), QStringLiteral("修正"), {},
                                     [this] { openCurrent(); });
    cmdDelete = commandBar()->insert(cmdPrint, QStringLiteral("cmdDelete"), QStringLiteral("削除"), {},
                                     [this] { deleteCurrent(); });
    setExcelHook([this] { openExcel(); });
    gateUpdateMenu(SagyoIchiran::editorScreen(), [this] { return MlngSagyoSelIdx < GtypSagyo.size(); });
}

// Thirteen columns, whose order is shared with the alignments and widths in beforeFirstShow and
// with the split after the seventh column in excelReport. A column added here has to be added
// there and in the cells of each row too.
QStringList SagyoIchiranScreen::headers() const
{
    return {QStringLiteral("年度"),         QStringLiteral("期"),           QStringLiteral("事業所"),
            QStringLiteral("部門"),         QStringLiteral("部課"),         QStringLiteral("作業番号"),
            QStringLiteral("作業名称"),     QStringLiteral("予定時間合計"), QStringLiteral("実績時間合計"),
            QStringLiteral("工数差合計"),   QStringLiteral("予算金額合計"), QStringLiteral("実績金額合計"),
            QStringLiteral("利益合計")};
}

void SagyoIchiranScreen::beforeFirstShow()
{
    WaitPointer wait;
    m_loading = true;
    model()->setHeaders(headers());
    // Two centred, five left and six right make the thirteen alignments; the right-aligned ones
    // are the times and amounts.
    QList<Qt::Alignment> align{Qt::AlignHCenter, Qt::AlignHCenter};
    for (int c = 2; c < 7; ++c)
        align << Qt::AlignLeft;
    for (int c = 7; c < 13; ++c)
        align << Qt::AlignRight;
    model()->setAlignments(align);
    const int widths[] = {1000, 700, 1800, 1800, 1800, 1200, 2660, 1800, 1800, 1800, 1800, 1800, 1800};
    // Integer division: 1000 gives 66 + 8 = 74 pixels, and 2660 gives 177 + 8 = 185.
    for (int c = 0; c < 13; ++c)
        fxgMasterList->setColumnWidth(c, widths[c] / 15 + 8);
    fxgMasterList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // The month and unit: the timesheet's, the opener's own, or the login month and own unit.
    if (MfrmCallGamen && MfrmCallGamen->screenName() == kTimesheet) {
        // The timesheet's values win over anything already set in these members. In the other
        // branch an opener that set the month keeps its unit codes as they are, empty ones
        // included.
        MstrNenGetudo = GstrTargetNengetsudo;
        MstrJigyoshoCd = GstrTargetJigyoshoCd;
        MstrBumonCd = GstrTargetBumonCd;
        MstrBukaCd = GstrTargetBukaCd;
    } else if (MstrNenGetudo.isEmpty()) {
        MstrNenGetudo = GstrNengetsudo;
        // Only a marker at this point; the real codes depend on the closing date of the range and
        // are filled in by MsubSetKikan.
        MstrJigyoshoCd = MstrBumonCd = MstrBukaCd = kNone;
    }

    m_sort.load(fxgMasterList, {{SagyoIchiran::Shozoku, 0}, {SagyoIchiran::SagyoBng, 0}}, GobjCADO.get(), GstrKaishaCd,
                GstrShainBng);

    // The list opens on a single half, the one the month falls in, used as both start and end.
    const QString half = GfncstrGetNendoKi(MstrNenGetudo);
    period.show(MonthRow::Range::halves(half, half));
    m_loading = false;
    // Locked first, so that the first range already keeps the user's own unit.
    m_filter->lockByViewScope();
    // Called directly because the range handler was held back above; this is also the first read
    // of the jobs.
    MsubSetKikan(half, half);
    cmdNew->setEnabled(Screens::available(SagyoIchiran::editorScreen()));
    fxgMasterList->setFocus();
}

// Takes the halves as codes and turns them into closing dates: the start of the first half and the
// end of the last. The unit codes are then resolved, limited to the user's scope and checked
// against that range before the jobs are read, so reload works with codes the filter has accepted.
void SagyoIchiranScreen::MsubSetKikan(const QString &from, const QString &to)
{
    WaitPointer wait;
    m_from = from;
    m_to = to;
    m_kikanFrom = GfncvarShimeDateFromYM(GfncstrGetKiStart(from), GintKaishaShimebi);
    m_kikanTo = GfncvarShimeDateFromYM(GfncstrGetKiEnd(to), GintKaishaShimebi);
    // All three must hold the marker. The lookup uses the end date of the range, so m_kikanTo has
    // to be set first; afterwards the codes are real ones and later range changes skip this step.
    if (MstrJigyoshoCd == kNone && MstrBumonCd == kNone && MstrBukaCd == kNone)
        GfnclngGetShozoku(GstrShainBng, m_kikanTo, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    m_filter->keepLockedUnits(&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd);
    // A start after the end holds no unit: the units are those of the end's halves then.
    m_filter->setSpanStart(from <= to ? m_kikanFrom : m_kikanTo);
    // The former value is put back rather than false, so a caller that already holds the flag does
    // not lose it.
    const bool loading = m_loading;
    m_loading = true;
    m_filter->load(m_kikanTo, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, QString());
    m_loading = loading;
    // The first level not valid in the range falls back to all units of that level.
    MstrJigyoshoCd = m_filter->jigyoshoCd();
    // An empty level empties those below it: with no office code, both the division and the
    // section become empty whatever the filter returns, since a lower unit has no meaning without
    // its parent.
    MstrBumonCd = MstrJigyoshoCd.isEmpty() ? QString() : m_filter->bumonCd();
    MstrBukaCd = MstrBumonCd.isEmpty() ? QString() : m_filter->bukaCd();
    reload();
}

// Without a database connection the list becomes empty. The selection goes back to 0, so a caller
// that wants another row has to set the index after this step or pass the job's codes to
// MsubSetSagyoList.
void SagyoIchiranScreen::MsubGetSagyoList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    GtypSagyo = GobjCADO ? SagyoIchiran::read(*GobjCADO, GstrKaishaCd, m_from, m_to, jigyoshoCd, bumonCd, bukaCd,
                                              GintKaishaShimebi)
                         : QList<GtypSagyoRec>();
    MlngSagyoSelIdx = 0;
}

// Works on GtypSagyo in place, so it belongs after MsubGetSagyoList. The totals are computed even
// without a connection, which keeps them in step with an empty list.
void SagyoIchiranScreen::MsubGetJsskTimeAndKng()
{
    if (GobjCADO)
        SagyoIchiran::addActuals(*GobjCADO, GstrKaishaCd, GtypSagyo, m_from, m_to, GintKaishaShimebi);
    m_totals = SagyoIchiran::computeTotals(GtypSagyo);
}

void SagyoIchiranScreen::MsubSortSagyoList()
{
    // The sort takes the index of the selected job and returns where that job ended up, so the
    // result must be stored or the index would point to a different job.
    MlngSagyoSelIdx = SagyoIchiran::sort(GtypSagyo, sortChoice(), MlngSagyoSelIdx);
}

void SagyoIchiranScreen::reload()
{
    WaitPointer wait;
    MsubGetSagyoList(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    MsubGetJsskTimeAndKng();
    MsubSortSagyoList();
    // The sort has moved the index along with the job that was read first; if that job landed on
    // row 4, row 4 would be selected. A full reload starts at the top instead.
    MlngSagyoSelIdx = 0;
    MsubSetSagyoList();
}

void SagyoIchiranScreen::cmbBuka_Click() { reload(); }

// Four null strings mean that no job is searched for, and the display goes by MlngSagyoSelIdx.
void SagyoIchiranScreen::MsubSetSagyoList() { MsubSetSagyoList({}, {}, {}, {}); }

void SagyoIchiranScreen::MsubSetSagyoList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                                          const QString &sagyoBng)
{
    const int n = int(GtypSagyo.size());
    QList<Row> rows;
    rows.reserve(n);
    // Tests for null, not empty: an empty but non-null code still counts as given and is compared.
    // A search without a match leaves MlngSagyoSelIdx as it was, and with several matches the last
    // one wins.
    const bool find = !(jigyoshoCd.isNull() && bumonCd.isNull() && bukaCd.isNull() && sagyoBng.isNull());
    for (int i = 0; i < n; ++i) {
        const GtypSagyoRec &r = GtypSagyo.at(i);
        rows.append(gridRow(r));
        if (find && r.事業所コード == jigyoshoCd && r.部門コード == bumonCd && r.部課コード == bukaCd
            && r.作業番号 == sagyoBng)
            MlngSagyoSelIdx = i;
    }
    const int selected = MlngSagyoSelIdx; // showing the rows moves the grid's current row
    fxgMasterList->showRows(std::move(rows));
    showTotals();
    // The upper bound is n and not n - 1, because row n is "＜新規＞". With three jobs an index of 5
    // becomes 3, the new row; with none it becomes 0, which is again the new row.
    selectRow(std::clamp(selected, 0, n));
    // Called by hand as well, since the grid sends no signal when the row was already the current
    // one, while the job under it may have changed.
    selectionChanged();
    // The workbook needs at least one job and a writer that is ready; loadRows applies the same
    // rule.
    cmdExcel->setEnabled(n > 0 && reportWriter().ready());
}

void SagyoIchiranScreen::showTotals()
{
    lblSagyoNum->setText(Input::countText(GtypSagyo.size()));
    const auto hours = [](qint64 m) { return GfncstrMinToHour(m, false); };
    // The planned time and the budget never turn red, so they pass false and a dummy 0; the other
    // totals pass the raw number, because the sign cannot be read reliably from the formatted
    // text.
    showValue(lblTotalYoteiTime, hours(m_totals.yoteiTime), false, 0);
    showValue(lblTotalJsskTime, hours(m_totals.jsskTime), true, m_totals.jsskTime);
    showValue(lblTotalKousuuSa, hours(m_totals.kousuuSa), true, m_totals.kousuuSa);
    showValue(lblTotalYosanKng, Input::countText(m_totals.yosanKng), false, 0);
    showValue(lblTotalJsskKng, Input::countText(m_totals.jsskKng), true, m_totals.jsskKng);
    showValue(lblTotalRieki, Input::countText(m_totals.rieki), true, m_totals.rieki);
}

// Brings the index and buttons in line with the grid. No current row is treated like "＜新規＞": the
// index becomes GtypSagyo.size() and both buttons go off. It may run twice for one move, which
// does no harm as it derives everything afresh.
void SagyoIchiranScreen::selectionChanged()
{
    const int r = currentRow();
    MlngSagyoSelIdx = r < 0 ? int(GtypSagyo.size()) : r;
    const bool job = MlngSagyoSelIdx < GtypSagyo.size();
    cmdModify->setEnabled(job && Screens::available(SagyoIchiran::editorScreen()));
    cmdDelete->setEnabled(job);
}

SagyoIchiran::SortChoice SagyoIchiranScreen::sortChoice() const
{
    // value() yields a default entry when the grid holds fewer than two keys, where at() would
    // fail.
    const QList<SortKeys::Choice> c = fxgMasterList->sort();
    return {c.value(0).key, c.value(0).direction, c.value(1).key, c.value(1).direction};
}

// A re-sort keeps the selected job selected at its new row, and "＜新規＞" selected on itself.
void SagyoIchiranScreen::sortChanged()
{
    // Loading the stored keys in beforeFirstShow must not trigger a sort before there are jobs,
    // and fewer than two jobs have no order to change.
    if (m_loading || GtypSagyo.size() < 2)
        return;
    WaitPointer wait;
    MsubSortSagyoList();
    MsubSetSagyoList();
}

QList<MasterList::Row> SagyoIchiranScreen::loadRows()
{
    // The base reads the rows again after its editor closes: the full reload.
    MsubGetSagyoList(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    MsubGetJsskTimeAndKng();
    MsubSortSagyoList();
    showTotals();
    // Built in the order of GtypSagyo, already sorted above. sortRows is overridden to do nothing,
    // so this order stands and row numbers remain valid as indexes into GtypSagyo.
    QList<Row> rows;
    for (const GtypSagyoRec &r : GtypSagyo)
        rows.append(gridRow(r));
    cmdExcel->setEnabled(!GtypSagyo.isEmpty() && reportWriter().ready());
    return rows;
}

RecordEditor *SagyoIchiranScreen::createEditor()
{
    // An index past the last job means "＜新規＞". The two checks below concern new jobs; an existing
    // job goes straight to the editor.
    const bool newJob = MlngSagyoSelIdx >= GtypSagyo.size();
    if (newJob && !GfncblnKoushinKengen(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, QString())) {
        MsgBox::warn(QStringLiteral("新規作成権限がありません。"), QStringLiteral("権限不足"));
        return nullptr;
    }
    // A new job starts in the last half shown: without an office in that half the editor would
    // have no unit to offer.
    const MonthRow::Pair &end = period.pairs[1];
    // Year text followed by the position of the half: 2024 with the second entry gives "20241".
    // The position is -1 when nothing is chosen, so it is raised to 0 to keep the code well
    // formed.
    const QString half = end.year->currentText() + QString::number(std::max(end.part->currentIndex(), 0));
    if (newJob
        && Soshiki::jigyoshoItemsSaishin(GfncvarShimeDateFromYM(GfncstrGetKiStart(half), GintKaishaShimebi),
                                         GfncvarShimeDateFromYM(GfncstrGetKiEnd(half), GintKaishaShimebi), true)
               .isEmpty()) {
        MsgBox::warn(QStringLiteral("事業所、部門、部課を最低１つ登録して下さい。"), QStringLiteral("所属未設定"));
        return nullptr;
    }
    auto *editor = new SagyoJohoScreen(this);
    // Carries the last half and the current unit filter as the starting values of a new job; they
    // are set for an existing job as well.
    editor->newJob = {end.year->currentText(), std::max(end.part->currentIndex(), 0), MstrJigyoshoCd, MstrBumonCd,
                      MstrBukaCd};
    return editor;
}

void SagyoIchiranScreen::cmdNew_Click() { openNew(); }

void SagyoIchiranScreen::openNew()
{
    // The last grid row is "＜新規＞". If it was already current no signal follows, so
    // selectionChanged is called to make sure createEditor sees an index past the last job.
    selectRow(model()->rowCount() - 1);
    selectionChanged();
    openCurrent();
}

void SagyoIchiranScreen::openCurrent()
{
    // The disabled button is not enough, as openNew also comes through here and cmdNew_Click can
    // be called from another screen.
    if (!Screens::available(SagyoIchiran::editorScreen()))
        return;
    MasterList::openCurrent();
}

// Deletion does not go through this hook: deleteCurrent is overridden and calls
// SagyoIchiran::deleteJob itself.
bool SagyoIchiranScreen::deleteRecord(const Row &) { return false; }

void SagyoIchiranScreen::deleteCurrent()
{
    // Kept in a local because the read below resets MlngSagyoSelIdx to 0. The "＜新規＞" row and an
    // empty selection are turned away here.
    const int row = currentRow();
    if (row < 0 || row >= GtypSagyo.size())
        return;
    if (!SagyoIchiran::deleteJob(GtypSagyo.at(row)))
        return;
    WaitPointer wait;
    MsubGetSagyoList(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd);
    MsubGetJsskTimeAndKng();
    MsubSortSagyoList();
    // Set after the sort, which would otherwise overwrite it. With five jobs, deleting row 4
    // leaves four, so index 4 is now the new row; deleting row 1 selects the job that moved up
    // into row 1.
    MlngSagyoSelIdx = row; // the job that followed the deleted one, or "＜新規＞"
    MsubSetSagyoList();
    // Needed only while a work sheet is open, whose job choices would still offer the deleted job.
    if (GfncblnFormLoaded(QStringLiteral("作業表")) && jobChoiceRefresh())
        jobChoiceRefresh()();
}

void SagyoIchiranScreen::unload()
{
    // A failed write (reported by the database class) still shows the opener: the list's
    // settings are lost, nothing else.
    if (GobjCADO)
        fxgMasterList->storeSort(*GobjCADO, GstrKaishaCd, GstrShainBng, true);
    MasterList::unload();
}

SagyoIchiran::Report SagyoIchiranScreen::excelReport() const
{
    SagyoIchiran::Report r;
    // Pair 0 is the start of the range and pair 1 its end; part selects the half, otherwise the
    // year.
    const auto text = [this](int pair, bool part) {
        const MonthRow::Pair &p = period.pairs[size_t(pair)];
        return part ? p.part->currentText() : p.year->currentText();
    };
    r.title = text(0, false) + QStringLiteral("年度") + text(0, true) + QStringLiteral("期～") + text(1, false)
              + QStringLiteral("年度") + text(1, true) + QStringLiteral("期　作業一覧");
    r.shozoku = {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText()};
    r.hyoji = {cmbSort[0]->currentText(), cmbSort[1]->currentText(), cmbSortDirection[0]->currentText(),
               cmbSortDirection[1]->currentText()};
    // Taken from the labels, so the workbook carries the same formatted totals as the screen.
    r.totalTime = {lblTotalYoteiTime->text(), lblTotalJsskTime->text(), lblTotalKousuuSa->text()};
    r.totalMoney = {lblTotalYosanKng->text(), lblTotalJsskKng->text(), lblTotalRieki->text()};
    for (const Row &row : model()->rows()) {
        // An empty cell goes in after the job name, so the thirteen grid cells become fourteen: 0
        // to 6 stay in place, 7 is blank, and the times and amounts move to 8 to 13.
        QStringList line = row.cells.mid(0, 7);
        line << QString();
        line += row.cells.mid(7, 6);
        r.sagyo.append(line);
    }
    // Joins the two half codes: "20240" and "20241" give "20240-20241".
    r.sheetName = m_from + QStringLiteral("-") + m_to;
    return r;
}

bool SagyoIchiranScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The report is handed over as a function rather than a finished value, so reading the widgets
    // is left to the writer.
    return reportWriter().write(report, ExcelDispatch::Report::SagyoList, [this] { return excelReport(); }, LblnOutputHouhou);
}

void SagyoIchiranScreen::openExcel()
{
    ExcelShutsuryoku::openFor(*this);
}
