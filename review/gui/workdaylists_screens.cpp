/*
 * Supplies the two concrete workday lists on top of WorkdayListScreen, which drives them. Each
 * constructor passes its titles, columns and report kind to the base, then builds its figure
 * labels. From then on the base calls back: readList fills m_list for the employee and range,
 * shownRows and showFigures turn it into cells and label texts, and openDialog edits the link of
 * one row. m_list holds all the days read; the display option is applied anew at each use.
 */
#include "review/gui/workdaylists_screens.h"
#include "core/gui/layout.h"
#include "core/gui/listgrid.h"
#include "core/input.h"
#include "core/session.h"
#include "review/gui/leavelinkdialogs.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace {

QLabel *boxed(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align)
{
    return Layout::cell(parent, name, text, align, Layout::Frame::Box, {90, 0});
}

const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;

// The fixed English locale groups digits the same way on every system, so 1234 gives "1,234".
QString countText(qsizetype n) { return QLocale(QLocale::English).toString(qlonglong(n)); }

} // namespace

// Opens the dialog modally on one shown day and reports whether the caller has to read the list
// again. A row outside the list, or no open timesheet, opens nothing and counts as unchanged.
template <class Logic, class Dialog, class Day>
bool WorkdayListScreen::openLinkDialog(const QList<Day> &shown, int row)
{
    if (row < 0 || row >= shown.size() || !timesheetLogic())
        return false;
    // The logic works on the timesheet's month, not on the range of months this list shows.
    Logic logic(*timesheetLogic(), shown.at(row), GstrTargetNengetsudo, MintSimeDay);
    Dialog dlg(logic);
    openModal(&dlg);
    return dlg.outcome() != LeaveLinks::Outcome::Unchanged;
}

// Headers, widths and alignments are matched by position, so a new column needs an entry in all
// three.
KyushutuListScreen::KyushutuListScreen()
    : WorkdayListScreen(QStringLiteral("休出一覧"),
                        {QStringLiteral("休出一覧"),
                         QStringLiteral("fxgKyushutu"),
                         {QStringLiteral("すべて"), QStringLiteral("未消化時間 > 0 のみ")},
                         QStringLiteral("cmdDaikyu"),
                         QStringLiteral("代休設定"),
                         WorkdayLists::kyushutuHeaders(),
                         {120, 67, 67, 67, 157, 157, 87},
                         {C, C, C, R, C, C, R},
                         ExcelDispatch::Report::Kyushutu})
{
    // The figure labels must exist before finishSetup, because that clears the screen and so calls
    // clearFigures on them.
    buildFigures();
    finishSetup();
}

void KyushutuListScreen::buildFigures()
{
    QWidget *w = figuresBox();
    auto *g = new QGridLayout(w);
    g->setSpacing(0);
    const char *titles[] = {"休出日数", "休出時間計", "未消化時間計"};
    // The three arrays run in parallel: entry i is the title, the member to fill and the object
    // name of grid column i.
    QLabel **values[] = {&lblKyushutu, &lblKinmuTotal, &lblMishokaTotal};
    const char *names[] = {"lblKyushutu", "lblKinmuTotal", "lblMishokaTotal"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(boxed(w, arrayName(QStringLiteral("lblTitle"), i), QString::fromUtf8(titles[i]), Qt::AlignHCenter), 0, i);
        *values[i] = boxed(w, QString::fromUtf8(names[i]), {}, Qt::AlignRight);
        g->addWidget(*values[i], 1, i);
    }
}

void KyushutuListScreen::readList() { MsubGetKyushutu(MstrShainBng, m_from, m_to); }

void KyushutuListScreen::MsubGetKyushutu(const QString &shainBng, const QString &from, const QString &to)
{
    m_list = WorkdayLists::readKyushutu(shainBng, from, to, MintSimeDay);
}

void KyushutuListScreen::MsubOutputExcelKyushutu(bool LblnOutputHouhou)
{
    buildExcelReport(ExcelDispatch::Report::Kyushutu, LblnOutputHouhou);
}

QList<QStringList> KyushutuListScreen::shownRows(bool onlyOption) const
{
    return cellRows(m_list.shown(onlyOption), &WorkdayLists::kyushutuCells);
}

// The figures cover the whole list read, not the rows the option leaves. With five days of which
// two are shown, the count still reads 5.
void KyushutuListScreen::showFigures()
{
    lblKyushutu->setText(countText(m_list.days.size()));
    lblKinmuTotal->setText(GfncstrMinToHour(int(m_list.kinmuTotal), false));
    lblMishokaTotal->setText(GfncstrMinToHour(int(m_list.mishokaTotal), false));
}

QStringList KyushutuListScreen::figureTexts() const
{
    return {lblKyushutu->text(), lblKinmuTotal->text(), lblMishokaTotal->text()};
}

void KyushutuListScreen::clearFigures()
{
    lblKyushutu->clear();
    lblKinmuTotal->clear();
    lblMishokaTotal->clear();
}

// The row counts within the filtered rows, so the day is looked up under the same option that
// filled the grid. Indexing m_list.days directly would hit another day as soon as the option hides
// one.
bool KyushutuListScreen::openDialog(int row)
{
    return openLinkDialog<LeaveLinks::DaikyuSettei, DaikyuSetteiDialog>(m_list.shown(onlyOption()), row);
}

// click() does nothing on a disabled button, so this path obeys the same permission as the user's
// own click.
void KyushutuListScreen::cmdDaikyu_Click() { ownCommand()->click(); }

Failure KyushutuListScreen::checkPick(const QString &workday) const
{
    return WorkdayLists::checkKyushutuPick(workday, message);
}


// This list does not override checkPick, so in selection mode the base accepts the row picked.
FurishutuListScreen::FurishutuListScreen()
    : WorkdayListScreen(QStringLiteral("振替出勤一覧"),
                        {QStringLiteral("振替出勤一覧"),
                         QStringLiteral("fxgFurishutu"),
                         {QStringLiteral("すべて"), QStringLiteral("振替休日未設定のみ")},
                         QStringLiteral("cmdFurikyu"),
                         QStringLiteral("振替休日設定"),
                         WorkdayLists::furishutuHeaders(),
                         {140, 67, 67, 67, 140},
                         {C, C, C, R, C},
                         ExcelDispatch::Report::Furishutu})
{
    buildFigures();
    finishSetup();
}

void FurishutuListScreen::buildFigures()
{
    QWidget *w = figuresBox();
    auto *g = new QGridLayout(w);
    g->setSpacing(0);
    g->addWidget(boxed(w, QStringLiteral("lblTitle"), QStringLiteral("振替出勤日数"), Qt::AlignHCenter), 0, 0);
    lblFuriShutu = boxed(w, QStringLiteral("lblFuriShutu"), {}, Qt::AlignRight);
    g->addWidget(lblFuriShutu, 1, 0);
}

void FurishutuListScreen::readList() { MsubGetFurishutu(MstrShainBng, m_from, m_to); }

void FurishutuListScreen::MsubGetFurishutu(const QString &shainBng, const QString &from, const QString &to)
{
    m_list = WorkdayLists::readFurishutu(shainBng, from, to, MintSimeDay);
}

void FurishutuListScreen::MsubOutputExcelFurishutu(bool LblnOutputHouhou)
{
    buildExcelReport(ExcelDispatch::Report::Furishutu, LblnOutputHouhou);
}

QList<QStringList> FurishutuListScreen::shownRows(bool onlyOption) const
{
    return cellRows(m_list.shown(onlyOption), &WorkdayLists::furishutuCells);
}

void FurishutuListScreen::showFigures() { lblFuriShutu->setText(countText(m_list.days.size())); }

QStringList FurishutuListScreen::figureTexts() const { return {lblFuriShutu->text()}; }

void FurishutuListScreen::clearFigures() { lblFuriShutu->clear(); }

// As in the other list, the row is only valid for the days shown under the current option.
bool FurishutuListScreen::openDialog(int row)
{
    return openLinkDialog<LeaveLinks::FurikyuSettei, FurikyuSetteiDialog>(m_list.shown(onlyOption()), row);
}

void FurishutuListScreen::cmdFurikyu_Click() { ownCommand()->click(); }

