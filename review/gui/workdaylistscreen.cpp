/*
 * Runs the life of a workday list for its concrete screens. Choosing an employee reads the closing
 * day, then reload has the subclass read its days and showList fills the grid from them. m_shown
 * keeps the cells in grid order, so a grid row number is also an index into it. showList starts
 * from clearScreen, which turns the commands off, and turns on those that fit the mode. The mode
 * is not known while the constructor runs; beforeFirstShow settles it, so the widgets of both
 * modes are built up front.
 */
#include "review/gui/workdaylistscreen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/listgrid.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "review/review_output.h"
#include "rules/kinmu_session.h"
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

WorkdayListScreen::WorkdayListScreen(const QString &name, const Layout &layout)
    : ReviewSheet(name), m_title(layout.title), m_report(layout.report)
{
    QVBoxLayout *v = buildListHead(layout.title, {});

    auto *mid = new QHBoxLayout;
    auto *fra = new QGroupBox(QStringLiteral("表示対象"), this);
    fra->setObjectName(QStringLiteral("fraTaisho"));
    auto *opts = new QVBoxLayout(fra);
    for (int i = 0; i < 2; ++i) {
        optTaisho[i] = new QRadioButton(layout.options.value(i), fra);
        optTaisho[i]->setObjectName(arrayName(QStringLiteral("optTaisho"), i));
        opts->addWidget(optTaisho[i]);
    }
    optTaisho[0]->setChecked(true);
    // The two buttons exclude each other, so any switch toggles this one exactly once. Connecting
    // both would draw the list twice.
    connect(optTaisho[1], &QRadioButton::toggled, this, [this] { showList(); });
    mid->addWidget(fra);
    m_figures = new QWidget(this);
    mid->addWidget(m_figures);
    mid->addStretch(1);
    v->addLayout(mid);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->hide();
    v->addWidget(lblMessage);

    m_grid = new ListGrid(layout.grid, this, false);
    m_grid->setHeaders(layout.headers);
    m_grid->listModel()->setAlignments(layout.alignments);
    m_grid->setCommandsEnabled(false); // no 新規/修正/削除 here
    for (int c = 0; c < layout.widths.size(); ++c)
        m_grid->setColumnWidth(c, layout.widths.at(c));
    m_grid->setMinimumHeight(260);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &WorkdayListScreen::doubleClicked);
    v->addWidget(m_grid, 1);

    // Excel (F11) is on in list mode while rows are shown (showList).
    buildCommandBar(this, [this] { ExcelShutsuryoku::openFor(*this); });
    m_command = commandBar()->insert(printCommand(), layout.command, layout.commandCaption, {Qt::Key_F9},
                                     [this] { runCommand(); });
    v->addWidget(commandBar());
    setEnterButton(closeCommand());

    m_selectionRow = new QWidget(this);
    auto *okRow = buildOkCancelRow(cmdOK, cmdCancel);
    okRow->setContentsMargins(0, 0, 0, 0);
    m_selectionRow->setLayout(okRow);
    connect(cmdOK, &QPushButton::clicked, this, &WorkdayListScreen::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    m_selectionRow->hide();
    v->addWidget(m_selectionRow);

    addMenuClose();
}

// Must be called from the subclass constructor, not from this class's own: clearScreen and the
// filter's callbacks reach pure virtual methods and labels that exist only by then. The units are
// attached first so that the starting employee has somewhere to go.
void WorkdayListScreen::finishSetup()
{
    attachUnits(&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng);
    // The first read, over the range the opener hands over, is the timesheet's employee in his
    // unit.
    startOnTimesheetTarget();
    clearScreen();
}

void WorkdayListScreen::beforeFirstShow()
{
    // The opener's range reads the list; what its commands may do is known only now.
    ReviewSheet::beforeFirstShow();
    if (!selection) {
        showList();
        return;
    }
    lblMessage->setText(message);
    lblMessage->show();
    m_selectionRow->show();
    commandBar()->hide();
    m_figures->hide();
    // Hiding the bar is not relied on to silence its keys; empty handlers take their place.
    for (int k : {Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
        setKey(k, [] {});
    // Only the days still open are offered, for the employee the leave day belongs to.
    setCancelButton(cmdCancel);
    // Checking the second option before locking the first leaves the user no way back to all days.
    optTaisho[1]->setChecked(true);
    optTaisho[0]->setEnabled(false);
    for (int l = OrganisationFilter::Jigyosho; l <= OrganisationFilter::Name; ++l)
        if (QComboBox *c = organisation() ? organisation()->combo(OrganisationFilter::Level(l)) : nullptr)
            c->setEnabled(false);
    showList();
}

void WorkdayListScreen::afterShow() { setSelectionDefault(); }

// Enter confirms while a row can be picked and cancels otherwise. In list mode the close button
// set by the constructor stays the default.
void WorkdayListScreen::setSelectionDefault()
{
    if (selection)
        setEnterButton(cmdOK->isEnabled() ? cmdOK : cmdCancel);
}

void WorkdayListScreen::contextMenuEvent(QContextMenuEvent *e)
{
    if (selection) {
        // Accepting the event keeps it from travelling on to a parent widget.
        e->accept();
        return;
    }
    ReviewSheet::contextMenuEvent(e);
}

bool WorkdayListScreen::onlyOption() const { return optTaisho[1]->isChecked(); }

KinmuHyoLogic *WorkdayListScreen::timesheetLogic() { return timesheet; }

// An employee other than the timesheet's can be listed, but the command stays off for him, since
// its dialog writes through the open timesheet. The pointer is tested first because the update
// right is read from it.
bool WorkdayListScreen::commandAllowed()
{
    KinmuHyoLogic *t = timesheetLogic();
    return t && !MstrShainBng.isEmpty() && MstrShainBng == GstrTargetShainBng && t->MblnKngnUpdKinmu;
}

void WorkdayListScreen::MsubChangeKikan(const QString &from, const QString &to)
{
    // While the flag is set the new range is ignored, not kept for later.
    if (!GblnComboSet)
        changePeriod(MonthRow::Range::months(from, to));
}

// The closing day has to be set before reload, because the subclasses pass it on when they read
// their days.
void WorkdayListScreen::employeeChosen()
{
    MintSimeDay = chosenShimebi();
    reload();
}

// The list is dropped as well as the display, so no days of the former employee remain to be
// shown.
void WorkdayListScreen::noEmployee()
{
    clearList();
    clearScreen();
}

void WorkdayListScreen::reload()
{
    WaitPointer wait;
    readList();
    showList();
}

void WorkdayListScreen::clearScreen()
{
    m_shown.clear();
    clearFigures();
    m_grid->showRows({});
    m_grid->unsetCursor();
    m_command->setEnabled(false);
    excelCommand()->setEnabled(false);
    cmdOK->setEnabled(false);
}

// Redraws from what was last read, without reading again. Without an employee even the figures
// stay blank; an employee without matching rows still gets his figures, but the commands remain
// off.
void WorkdayListScreen::showList()
{
    WaitPointer wait;
    clearScreen();
    if (MstrShainBng.isEmpty())
        return;
    showFigures();
    m_shown = shownRows(onlyOption());
    if (m_shown.isEmpty()) {
        setSelectionDefault();
        return;
    }
    QList<ListGrid::Row> rows;
    // The first cell serves as the row's key and is also the workday that cmdOK_Click hands to the
    // opener.
    for (const QStringList &cells : m_shown)
        rows << ListGrid::Row{cells.value(0), cells};
    m_grid->showRows(rows);
    // Starting on the first row gives F9 or OK a row to act on without a click.
    m_grid->selectRow(0);
    if (selection) {
        cmdOK->setEnabled(true);
    } else {
        m_command->setEnabled(commandAllowed());
        excelCommand()->setEnabled(true);
    }
    // The hand pointer tells the user that a double click will do something.
    if (cmdOK->isEnabled() || m_command->isEnabled())
        m_grid->setCursor(Qt::PointingHandCursor);
    setSelectionDefault();
}

void WorkdayListScreen::runCommand()
{
    // The row is taken before the dialog because the reload afterwards selects row 0. It is
    // restored by position, not by day: if row 2 drops out of the list, the day that moved up to
    // row 2 is selected. After a cut from five rows to four, row 4 no longer exists and row 0
    // stays selected.
    const int row = m_grid->currentRow();
    if (!m_command->isEnabled() || row < 0 || row >= m_shown.size())
        return;
    if (openDialog(row)) {
        reload();
        // The timesheet shows its month as the dialog left it.
        emit KinmuSessionNotice::instance().monthRecomputed();
    }
    // The row chosen stays chosen while the list still has it; else the refresh's first row.
    if (row < m_shown.size())
        m_grid->selectRow(row);
}

// The own command wins if it is enabled; otherwise a double click stands for OK in selection mode.
void WorkdayListScreen::doubleClicked()
{
    if (m_command->isEnabled())
        runCommand();
    else if (selection && cmdOK->isEnabled())
        cmdOK_Click();
}

void WorkdayListScreen::cmdOK_Click()
{
    const int row = m_grid->currentRow();
    if (!selection || !cmdOK->isEnabled() || row < 0 || row >= m_shown.size())
        return;
    const QString workday = m_shown.at(row).value(0);
    const Failure f = checkPick(workday);
    if (f.failed()) {
        MsgBox::warn(f.message, f.title);
        return;
    }
    // The callback is optional. It runs before close, while this screen is still open.
    if (chosen)
        chosen(workday);
    close();
}

// Takes the texts from the grid, combos and labels, so the workbook shows what the screen shows,
// including the option in force. Pair 0 is the first month and pair 1 the last.
WorkdayLists::Source WorkdayListScreen::excelSource() const
{
    const MonthRow &r = monthRow();
    QList<QStringList> rows;
    for (const ListGrid::Row &row : m_grid->rows())
        rows << row.cells;
    return WorkdayLists::source(m_title, r.pairs[0].year->currentText(), r.pairs[0].part->currentText(),
                                r.pairs[1].year->currentText(), r.pairs[1].part->currentText(), unitTexts(),
                                figureTexts(), optTaisho[onlyOption() ? 1 : 0]->text(), rows);
}

bool WorkdayListScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, m_report, [&] {
        const WorkdayLists::Source src = excelSource();
        // The source holds its cells as variants, while the output functions are given plain
        // strings.
        QList<QStringList> rows;
        for (const QVariantList &row : src.rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << v.toString();
            rows << cells;
        }
        // The first report takes three figures, the second one. value() yields an empty text where
        // a figure is absent.
        if (m_report == ExcelDispatch::Report::Kyushutu)
            outputExcelKyushutu(LblnOutputHouhou, src.title, src.shozoku, src.figures.value(0), src.figures.value(1),
                                src.figures.value(2), src.taisho, rows);
        else
            outputExcelFurishutu(LblnOutputHouhou, src.title, src.shozoku, src.figures.value(0), src.taisho, rows);
    });
}
