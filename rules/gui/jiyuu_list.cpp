/*
 * Shows the reasons of one kind in an upper grid and the details of the selected reason in a lower
 * one, with shared commands for both. Data flows one way: the kind decides m_jiyuu, the selected
 * reason decides m_shosai, and each Get method reads the database before its Set partner fills the
 * grid. The grid that last had the focus is the marked one, and new, modify and delete act on it.
 * Saves and deletions lead back to a fresh read, and the Excel report is built from the grids as
 * shown.
 */
#include "rules/gui/jiyuu_list.h"
#include "core/clock.h"
#include "core/gui/commandbar.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "excel/reportlogic.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/gui/jiyuu_editors.h"
#include "rules/kinmu_session.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {

QString koushinText(bool on) { return on ? QStringLiteral("可能") : QStringLiteral("不可"); }

QString hlyKbnText(int k)
{
    // Kinds other than 1 and 2, such as the 0 of a detail without a holiday kind, show as an empty
    // cell.
    return k == 1 ? QStringLiteral("所定休日") : k == 2 ? QStringLiteral("法定休日") : QString();
}

// The column widths in twips, as pixels (15 twips a pixel).
void setWidths(QTableView *grid, std::initializer_list<int> twips)
{
    int c = 0;
    // Integer division rounds down: 1120 twips become 74 pixels.
    for (int w : twips)
        grid->setColumnWidth(c++, w / 15);
}

void styleGrid(QTableView *grid)
{
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(200, 255, 200); color: rgb(64, 0, 128); }"));
}

QLabel *countLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(50);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A caption of a grid with its count beside: "事由" … "登録件数" n.
QHBoxLayout *gridCaption(const char *name, const char *text, QLabel *count, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    auto *t = new QLabel(QString::fromUtf8(text), parent);
    t->setObjectName(QString::fromUtf8(name));
    row->addWidget(t);
    row->addStretch();
    auto *touroku = new QLabel(QStringLiteral("登録件数"), parent);
    touroku->setObjectName(QStringLiteral("lblTtlTouroku"));
    row->addWidget(touroku);
    row->addWidget(count);
    return row;
}

// The position of the record with the code in a list of reasons or details; -1 when none has it.
template <class Record> int indexOfCode(const QList<Record> &records, const QString &code)
{
    for (int i = 0; i < records.size(); ++i)
        if (records.at(i).code == code)
            return i;
    return -1;
}

// A reason's or detail's code, name and short name in the editor's fields, editable when the
// record may be updated.
template <class Record> void showNames(const Record &r, QLineEdit *code, QLineEdit *name, QLineEdit *ryaku)
{
    code->setText(r.code);
    // The name goes in before the short name because the editors clear the short name whenever the
    // name turns empty; the other way round, a record without a name would lose its short name.
    name->setText(r.name);
    ryaku->setText(r.ryaku);
    for (QLineEdit *e : {code, name, ryaku})
        e->setEnabled(r.koushin);
}

// A grid's rows as a workbook table width columns wide: cell k of a row goes to column columns[k].
VariantTable tableOf(const QList<ListGrid::Row> &rows, int width, std::initializer_list<int> columns)
{
    // Columns not listed stay empty. With width 6 and {0, 1, 3, 5}, cells 0 to 3 land in columns
    // 0, 1, 3 and 5, and 2 and 4 are left blank. A row with too few cells gives empty values.
    VariantTable t(int(rows.size()), width);
    for (int i = 0; i < rows.size(); ++i) {
        int k = 0;
        for (int column : columns)
            t(i, column) = rows.at(i).cells.value(k++);
    }
    return t;
}

} // namespace

JiyuuList::JiyuuList() : MasterList(QStringLiteral("事由一覧"))
{
    fxgMasterList->setObjectName(QStringLiteral("fxgJiyuu"));
    cmbSortUpDown->hide();
    auto *title = titleLabel(QStringLiteral("事由一覧"));
    body()->addWidget(title);

    auto *kindRow = new QHBoxLayout;
    auto *lblKbn = new QLabel(QStringLiteral("事由区分"), this);
    lblKbn->setObjectName(QStringLiteral("lblTtlJiyuuKbn"));
    cmbJiyuuKbn = new QComboBox(this);
    cmbJiyuuKbn->setObjectName(QStringLiteral("cmbJiyuuKbn"));
    // The items are added in kind order because kind() takes the combo's index as the kind.
    for (int k = 0; k < 3; ++k)
        cmbJiyuuKbn->addItem(JiyuuData::kindText(k));
    kindRow->addWidget(lblKbn);
    kindRow->addWidget(cmbJiyuuKbn);
    kindRow->addStretch();
    body()->addLayout(kindRow);

    lblJiyuu = countLabel("lblJiyuu", this);
    body()->addLayout(gridCaption("lblTtlJiyuu", "事由", lblJiyuu, this));

    fxgJiyuuShosai = new ListGrid(QStringLiteral("fxgJiyuuShosai"), this);
    fxgJiyuuShosai->shareMenu(fxgMasterList);
    fxgJiyuuShosai->setHeaders({QStringLiteral("事由詳細ｺｰﾄﾞ"), QStringLiteral("事由詳細名称"), QStringLiteral("事由詳細略称"),
                               QStringLiteral("休日区分"), QStringLiteral("更新可否")});
    lblJiyuuShosai = countLabel("lblJiyuuShosai", this);
    auto *outer = static_cast<QVBoxLayout *>(layout());
    // The detail caption and grid go directly below the reason grid in the screen's outer layout,
    // which the cast expects to be a vertical box. The stretch lets the detail grid grow.
    const int gridAt = outer->indexOf(fxgMasterList);
    outer->insertLayout(gridAt + 1, gridCaption("lblTtlJiyuuShousai", "事由詳細", lblJiyuuShosai, this));
    outer->insertWidget(gridAt + 2, fxgJiyuuShosai, 1);
    for (ListGrid *g : {fxgMasterList, fxgJiyuuShosai}) {
        styleGrid(g);
        g->setSelectionColour(kStartColour);
        // The filter reports when a grid gets the focus, which is what moves the mark between the
        // two.
        g->installEventFilter(this);
    }
    fxgMasterList->setCountLabel(lblJiyuu);

    cmdNew = commandBar()->insert(cmdPrint, QStringLiteral("cmdNew"), QStringLiteral("新規"), {}, [this] { cmdNew_Click(); });
    cmdModify = commandBar()->insert(cmdPrint, QStringLiteral("cmdModify"), QStringLiteral("修正"), {}, [this] { openCurrent(); });
    cmdDelete = commandBar()->insert(cmdPrint, QStringLiteral("cmdDelete"), QStringLiteral("削除"), {}, [this] { deleteCurrent(); });
    setTabOrder(fxgMasterList, fxgJiyuuShosai);
    setExcelHook([this] {
        ExcelShutsuryoku::openFor(*this);
    });

    // Connected only after the combo has been filled, since adding the first item already changes
    // the current index and would start a read from the constructor. The last call in the handler
    // refreshes the details even if row 0 was selected before and no selection signal comes.
    connect(cmbJiyuuKbn, &QComboBox::currentIndexChanged, this, [this] {
        MsubGetJiyuuList(QString::number(kind()));
        MsubSetJiyuuList({});
        selectRow(0);
        fxgJiyuu_SelChange();
    });
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { fxgJiyuu_SelChange(); });
    connect(fxgJiyuuShosai->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { setCommands(); });
    // The detail grid's commands act through the marked grid, as the buttons do.
    connect(fxgJiyuuShosai, &ListGrid::rowActivated, this, &JiyuuList::openShosai);
    connect(fxgJiyuuShosai, &ListGrid::openRequested, this, &JiyuuList::openCurrent);
    connect(fxgJiyuuShosai, &ListGrid::newRequested, this, &JiyuuList::openNew);
    connect(fxgJiyuuShosai, &ListGrid::deleteRequested, this, &JiyuuList::deleteCurrent);
}

// An empty combo has index -1, which is treated as kind 0.
int JiyuuList::kind() const { return std::max(0, cmbJiyuuKbn->currentIndex()); }

quint32 JiyuuList::selectionColour(const ListGrid *grid) const { return grid->selectionColour(); }

QStringList JiyuuList::headers() const
{
    return {QStringLiteral("事由コード"), QStringLiteral("事由名称"), QStringLiteral("事由略称"), QStringLiteral("更新可否")};
}

void JiyuuList::MsubGetJiyuuList(const QString &kind)
{
    // Without a connection the reasons read earlier stay as they are.
    if (GobjCADO)
        JiyuuData::reasons(*GobjCADO, GstrKaishaCd, kind.toInt(), m_jiyuu);
}

QList<MasterList::Row> JiyuuList::loadRows()
{
    MsubGetJiyuuList(QString::number(kind())); // shown again: what is stored now
    QList<Row> rows;
    for (const JiyuuData::Reason &r : std::as_const(m_jiyuu))
        rows.append({r.code, {r.code, r.name, r.ryaku, koushinText(r.koushin)}});
    return rows;
}

void JiyuuList::followSave(const QString &key)
{
    // The saved record may have a new code, so the reasons are read again before the grid looks
    // for the key.
    MsubGetJiyuuList(QString::number(kind()));
    MsubSetJiyuuList(key);
}

void JiyuuList::MsubSetJiyuuList(const QString &code)
{
    // A model with at most one column has not been set up yet, so headers and widths are set the
    // first time only and widths the user has changed survive later fills.
    if (model()->columnCount() <= 1) {
        model()->setHeaders(headers());
        setWidths(fxgMasterList, {1120, 1600, 1600, 1000});
    }
    reload(code);
    // Comes after the reload because the details depend on the reason row selected by then.
    fxgJiyuu_SelChange();
}

void JiyuuList::fxgJiyuu_SelChange()
{
    // The order matters: the details are read for the current reason, then shown with the first
    // one selected, and only then can the commands be judged by the row selected.
    MsubGetJiyuuShosaiList(currentKey());
    MsubSetJiyuuShosaiList(m_shosai.isEmpty() ? QString() : m_shosai.first().code);
    setCommands();
}

void JiyuuList::MsubGetJiyuuShosaiList(const QString &reasonCode)
{
    // Emptied first, so that an entry row without a code shows no details instead of those of the
    // reason selected before.
    m_shosai.clear();
    if (GobjCADO && !reasonCode.isEmpty())
        JiyuuData::details(*GobjCADO, GstrKaishaCd, reasonCode, m_shosai);
}

void JiyuuList::MsubSetJiyuuShosaiList(const QString &code)
{
    lblJiyuuShosai->setText(QString::number(m_shosai.size()));
    QList<Row> rows;
    if (detailsShown())
        for (const JiyuuData::Detail &d : std::as_const(m_shosai))
            rows.append({d.code, {d.code, d.name, d.ryaku, hlyKbnText(d.hlyKbn), koushinText(d.koushin)}});
    // Read before showRows() replaces the rows, since the position is needed afterwards as a
    // fallback.
    const int before = currentShosaiRow();
    fxgJiyuuShosai->showRows(rows);
    fxgJiyuuShosai->setCommandsEnabled(detailsShown());
    // While details are not shown rows is empty, and hiding row 0 leaves nothing in the grid to
    // select or open.
    fxgJiyuuShosai->setRowHidden(0, !detailsShown());
    setWidths(fxgJiyuuShosai, {1370, 1750, 1600, 1000, 1000});
    if (!detailsShown())
        return;
    // The row with the given code wins, then the position held before, then row 0. An empty code
    // therefore keeps the position, as deleteCurrent() wants after a deletion.
    const int found = code.isEmpty() ? -1 : fxgJiyuuShosai->rowOf(code);
    selectShosaiRow(found >= 0 ? found : std::max(before, 0));
}

bool JiyuuList::onNewReason() const
{
    const int r = currentRow();
    // No selection counts as the entry row too, so that modify and delete are off in both cases.
    return r < 0 || model()->isNewRow(r);
}

void JiyuuList::setCommands()
{
    bool onRecord = !onNewReason();
    // With the detail grid marked its own row decides; a stored reason above doesn't enable the
    // commands for the detail entry row.
    if (m_marked == Details) {
        const int r = currentShosaiRow();
        onRecord = r >= 0 && !fxgJiyuuShosai->onNewRow();
    }
    cmdModify->setEnabled(onRecord);
    cmdDelete->setEnabled(onRecord);
}

void JiyuuList::mark(Marked m)
{
    // A detail grid that isn't shown can't take the mark, so the commands stay with the grid
    // marked before.
    if (m == Details && !detailsShown())
        return;
    // Set before setCommands(), which reads it to choose the grid whose row counts.
    m_marked = m;
    fxgMasterList->setSelectionColour(m == Reasons ? kMarkedColour : kOtherColour);
    fxgJiyuuShosai->setSelectionColour(m == Details ? kMarkedColour : kOtherColour);
    setCommands();
}

void JiyuuList::MsubSetCurJiyuu(int index, QLineEdit *txtJiyuuCd, QLineEdit *txtJiyuuName, QLineEdit *txtJiyuuRyaku)
{
    // value() returns a default record for an index out of range, so a stale index blanks the
    // fields instead of reading past the list.
    showNames(m_jiyuu.value(index), txtJiyuuCd, txtJiyuuName, txtJiyuuRyaku);
}

void JiyuuList::MsubSetCurJiyuuShosai(int index, QLineEdit *txtJiyuuShosaiCd, QLineEdit *txtJiyuuShosaiName,
                                      QLineEdit *txtJiyuuShosaiRyaku, QComboBox *cmbHlyKbn)
{
    const JiyuuData::Detail d = m_shosai.value(index);
    showNames(d, txtJiyuuShosaiCd, txtJiyuuShosaiName, txtJiyuuShosaiRyaku);
    // Kind 1 is index 0 and kind 2 index 1; a detail without a kind shows nothing. Its combo also
    // stays disabled when the record itself may be updated, so no kind can be added to it.
    cmbHlyKbn->setCurrentIndex(d.hlyKbn < 1 ? -1 : d.hlyKbn - 1);
    cmbHlyKbn->setEnabled(d.hlyKbn >= 1 && d.koushin);
}

int JiyuuList::indexOfJiyuu(const QString &code) const { return indexOfCode(m_jiyuu, code); }

int JiyuuList::indexOfJiyuuShosai(const QString &code) const { return indexOfCode(m_shosai, code); }

QString JiyuuList::kubunOf(const QString &code) const
{
    const int i = indexOfJiyuu(code);
    // When the reason isn't loaded or has no kind stored, the first character of its code stands
    // in: 400 gives 4.
    return i >= 0 && !m_jiyuu.at(i).kubun.isEmpty() ? m_jiyuu.at(i).kubun : code.left(1);
}

RecordEditor *JiyuuList::createEditor() { return new JiyuuEditor(this, kind()); }

void JiyuuList::openShosai(int row)
{
    if (!detailsShown() || row < 0)
        return;
    const bool isNew = fxgJiyuuShosai->listModel()->isNewRow(row);
    // A detail needs a stored reason to belong to, so a new one is refused while the reason grid
    // is on its own entry row.
    if (isNew && onNewReason()) {
        MsgBox::warn(QStringLiteral("事由に新規コードが選択されています。"), QStringLiteral("事由不正"));
        return;
    }
    const int r = currentRow();
    // Cell 1 of the reason row is its name, in the order of headers().
    auto *editor = new JiyuuShosaiEditor(this, kind(), currentKey(), model()->rows().at(r).cells.value(1));
    QStringList keys;
    for (const Row &d : fxgJiyuuShosai->rows())
        keys << d.key;
    // Remembered for childClosed(), which returns to this row when the editor closes without a key
    // the grid can find.
    m_openedShosai = row;
    editor->setRecords(keys, isNew ? -1 : row);
    // The reason is captured by value when the editor opens, so a save refreshes the details of
    // that reason whatever row is selected by then.
    connect(editor, &RecordEditor::recordSaved, this, [this, reason = currentKey()](const QString &code) {
        MsubGetJiyuuShosaiList(reason);
        MsubSetJiyuuShosaiList(code);
    });
    openChild(editor);
}

void JiyuuList::cmdNew_Click()
{
    // The base method is named explicitly: openNew() is overridden to call this one, so a plain
    // call would never end.
    if (m_marked == Reasons)
        MasterList::openNew();
    else if (m_marked == Details && detailsShown()) {
        // The entry row for a new detail is the last row of the grid.
        const int last = fxgJiyuuShosai->model()->rowCount() - 1;
        selectShosaiRow(last);
        openShosai(last);
    }
}

void JiyuuList::openNew() { cmdNew_Click(); }

void JiyuuList::openCurrent()
{
    // Qualified for the same reason as in cmdNew_Click(): a plain call would come back to this
    // method.
    if (m_marked == Reasons)
        MasterList::openCurrent();
    else if (m_marked == Details)
        openShosai(currentShosaiRow());
}

void JiyuuList::deleteCurrent()
{
    if (m_marked == Reasons) {
        MasterList::deleteCurrent();
        return;
    }
    // With neither grid marked nothing is deleted; only GsubGetJiyu() is called.
    if (m_marked != Details) {
        GsubGetJiyu();
        return;
    }
    const int r = currentShosaiRow();
    if (r < 0 || fxgJiyuuShosai->onNewRow())
        return;
    MonthChange month;
    // The grid row serves as the index into m_shosai. That holds because MsubSetJiyuuShosaiList()
    // adds the rows in list order, so the rows must not be sorted or filtered on their own.
    const bool gone = JiyuuData::deleteDetail(currentKey(), m_shosai.value(r), &month);
    // Passed on whether or not the deletion succeeded; month is still empty if deleteDetail() has
    // not filled it.
    KinmuSessionNotice::instance().changeMonth(month);
    if (gone) {
        MsubGetJiyuuShosaiList(currentKey());
        MsubSetJiyuuShosaiList({});
        setCommands();
    }
}

bool JiyuuList::deleteRecord(const Row &row)
{
    // The key is looked up in m_jiyuu, since deleteReason() needs the whole record and the row has
    // only its texts.
    const int i = indexOfJiyuu(row.key);
    if (i < 0)
        return false;
    MonthChange month;
    const bool gone = JiyuuData::deleteReason(m_jiyuu.at(i), &month);
    KinmuSessionNotice::instance().changeMonth(month);
    if (!gone)
        return false;
    // m_jiyuu would still contain the deleted reason, and the editors look their records up there.
    MsubGetJiyuuList(QString::number(kind()));
    return true;
}

void JiyuuList::beforeFirstShow()
{
    // The base preparation runs first; then the reasons are read and shown, and the details follow
    // from the row selected.
    MasterList::beforeFirstShow();
    MsubGetJiyuuList(QString::number(kind()));
    MsubSetJiyuuList({});
    selectRow(0);
    fxgJiyuu_SelChange();
    // The reason grid comes first in the tab order: it takes the focus and the mark.
    fxgMasterList->setFocus();
    mark(Reasons);
}

void JiyuuList::childClosed(Screen *closed)
{
    if (auto *detail = qobject_cast<JiyuuShosaiEditor *>(closed)) {
        // Taken before the refill; it is the code of the record the editor showed last, which need
        // not be the one it was opened with.
        const QString key = detail->currentKey();
        MsubGetJiyuuShosaiList(currentKey()); // what is stored now, also what others stored
        MsubSetJiyuuShosaiList(key);
        const int found = key.isEmpty() ? -1 : fxgJiyuuShosai->rowOf(key);
        // Falls back to the row the editor was opened from, for instance the entry row when a new
        // detail was given up.
        selectShosaiRow(found >= 0 ? found : m_openedShosai);
        fxgJiyuuShosai->setFocus();
        return;
    }
    // Other screens, and a null pointer, which the cast passes through as null, go to the base
    // class. The details are then read again for the reason selected.
    MasterList::childClosed(closed);
    fxgJiyuu_SelChange();
}

bool JiyuuList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fxgMasterList && event->type() == QEvent::FocusIn)
        mark(Reasons);
    else if (watched == fxgJiyuuShosai && event->type() == QEvent::FocusIn)
        mark(Details);
    // The event is only observed, so the grid still handles its focus change itself.
    return MasterList::eventFilter(watched, event);
}

bool JiyuuList::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::JiyuuList,
                          [&] { MsubOutputExcelJiyuuList(LblnOutputHouhou); });
}

JiyuuListReport JiyuuList::MsubOutputExcelJiyuuList(bool LblnOutputHouhou)
{
    // The contents are collected before Excel is set up, and the same values are returned to the
    // caller.
    const JiyuuListReport r = excelReport();
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::kJiyuuListFile, LblnOutputHouhou, r.sheetName);
    excel.MsubMakeJiyuuList(LblnOutputHouhou, r.kindText, r.jiyuu, r.jiyuuRow, qint32(r.jiyuuColour), r.shosai,
                            r.shosaiRow, qint32(r.shosaiColour));
    return r;
}

JiyuuListReport JiyuuList::excelReport() const
{
    JiyuuListReport r;
    r.sheetName = ReportLogic::todaySheetName();
    r.kindText = cmbJiyuuKbn->currentText();
    r.jiyuu = tableOf(model()->rows(), 6, {0, 1, 3, 5});
    const QList<Row> &details = fxgJiyuuShosai->rows();
    // The detail table stays empty when no details are shown. Otherwise its five cells go to
    // columns 0, 1, 3, 5 and 6 of seven.
    if (detailsShown() && !details.isEmpty())
        r.shosai = tableOf(details, 7, {0, 1, 3, 5, 6});
    // Grid rows count from the header row.
    r.jiyuuRow = currentRow() + 1;
    // Row 0 of the grid becomes 1, and no selection (-1) becomes 0.
    r.shosaiRow = currentShosaiRow() + 1;
    r.jiyuuColour = selectionColour(fxgMasterList);
    r.shosaiColour = selectionColour(fxgJiyuuShosai);
    return r;
}
