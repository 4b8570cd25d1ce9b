/*
 * Gives simple master lists a shared frame: a title with a record count on top, three record
 * buttons placed by the print button, and an Excel copy of the rows on screen. The constructor
 * builds and connects the widgets, while column widths and the first button state wait for the
 * first show. After that the selection drives the buttons, and reloadList renews rows and buttons
 * together. Excel output runs from buildExcelReport through MsubOutputExcel to plainListTable,
 * which turns the model's rows into one table.
 */
#include "employees/gui/plainlist.h"
#include "excel/cexcel.h"
#include "core/gui/commandbar.h"
#include "excel/gui/excelshutsuryoku.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>

VariantTable plainListTable(const QStringList &headers, const QList<MasterList::Row> &rows)
{
    // One row more than the records, for the headings: 3 records under 4 headings give a table of
    // 4 x 4.
    VariantTable t(int(rows.size()) + 1, int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        t(0, c) = headers.at(c);
    // The headings set the width: a record with fewer cells is filled up with default values, and
    // cells past the last heading are left out.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            t(r + 1, c) = rows.at(r).cells.value(c);
    return t;
}

PlainMasterList::PlainMasterList(const QString &name, const QString &gridName, const QList<Column> &columns)
    : MasterList(name), m_columns(columns)
{
    fxgMasterList->setObjectName(gridName);
    cmbSortUpDown->hide();
    auto *top = new QHBoxLayout;
    lblTitle = titleLabel(name);
    top->addWidget(lblTitle);
    top->addStretch();
    auto *ttl = new QLabel(QStringLiteral("登録件数"), this);
    ttl->setObjectName(QStringLiteral("lblTtlTouroku"));
    lblTouroku = new QLabel(QStringLiteral("0"), this);
    lblTouroku->setObjectName(QStringLiteral("lblTouroku"));
    lblTouroku->setFrameShape(QFrame::Panel);
    lblTouroku->setMinimumWidth(50);
    lblTouroku->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(ttl);
    top->addWidget(lblTouroku);
    body()->addLayout(top);
    fxgMasterList->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(200, 255, 200); color: rgb(64, 0, 128); }"));
    cmdListNew = commandBar()->insert(cmdPrint, QStringLiteral("cmdListNew"), QStringLiteral("新規"), {}, [this] { openNew(); });
    cmdListModify = commandBar()->insert(cmdPrint, QStringLiteral("cmdListModify"), QStringLiteral("修正"), {},
                                         [this] { openCurrent(); });
    cmdListDelete = commandBar()->insert(cmdPrint, QStringLiteral("cmdListDelete"), QStringLiteral("削除"), {},
                                         [this] { deleteCurrent(); });
    // Qt makes a new selection model whenever a view gets another model, so this connection lasts
    // as long as the grid keeps its present one.
    connect(fxgMasterList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlainMasterList::setListCommands);
    setExcelHook([this] {
        ExcelShutsuryoku::openFor(*this);
    });
}

QStringList PlainMasterList::headers() const
{
    QStringList h;
    for (const Column &c : m_columns)
        h << c.heading;
    return h;
}

void PlainMasterList::beforeFirstShow()
{
    MasterList::beforeFirstShow();
    QList<int> twips;
    for (const Column &c : m_columns)
        twips << c.twips;
    setColumnTwips(twips);
    setListCommands();
}

void PlainMasterList::reloadList(const QString &key)
{
    reload(key);
    // Qt emits no selectionChanged when a model reset clears the selection, so the buttons are set
    // here and do not rely on the signal.
    setListCommands();
}

void PlainMasterList::setCount(int n) { lblTouroku->setText(QString::number(n)); }

void PlainMasterList::setColumnTwips(const QList<int> &twips)
{
    // Integer division drops the rest: 1500 and 1510 twips both give 100 pixels. Columns beyond
    // the given widths keep theirs.
    for (int c = 0; c < twips.size(); ++c)
        grid()->setColumnWidth(c, twips.at(c) / 15);
}

void PlainMasterList::setListCommands()
{
    const bool onRecord = !currentKey().isEmpty();
    cmdListModify->setEnabled(onRecord);
    cmdListDelete->setEnabled(onRecord);
}

void PlainMasterList::MsubOutputExcel(bool LblnOutputHouhou)
{
    WaitPointer wait;
    CExcel x;
    x.MsubSetupExcelObject(QString(), LblnOutputHouhou, QString());
    const QList<Row> &rows = model()->rows();
    x.MsubMakeList(LblnOutputHouhou, listTitle(), QString(), QStringLiteral("登録件数"), rows.size(), VariantTable(),
                   plainListTable(headers(), rows));
}

bool PlainMasterList::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // False tells the caller that nothing was written for this kind of report.
    if (report != ExcelDispatch::Report::List)
        return false;
    MsubOutputExcel(LblnOutputHouhou);
    return true;
}
