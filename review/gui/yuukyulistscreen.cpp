/*
 * Shows an employee's leave days through a fixed set of label rows that a scroll bar moves over
 * the list. employeeChosen reads m_list; MsubSetSelYuukyuList filters it by the ticked kinds into
 * m_shown and fits the scroll bar, and MsubSetYuukyuList paints the visible part. The filter step
 * does not paint, so it has to be followed by the paint step. Scrolling alone repaints without
 * filtering. The same screen feeds the Excel output and opens the leave count screen for its
 * employee.
 */
#include "review/gui/yuukyulistscreen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/layout.h"
#include "core/period.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "review/gui/yuukyushutokuscreen.h"
#include "review/review_output.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QLabel *boxed(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    return Layout::cell(parent, name, text, align, Layout::Frame::Box, {0, 20});
}

} // namespace

YuukyuListScreen::YuukyuListScreen() : ReviewSheet(QStringLiteral("有休一覧"))
{
    QVBoxLayout *v = buildListHead(QStringLiteral("有休一覧"), {.width = 240, .perLine = 1, .stretch = false});

    auto *mid = new QHBoxLayout;
    auto *fraHyoji = new QGroupBox(QStringLiteral("表示種別"), this);
    fraHyoji->setObjectName(QStringLiteral("fraHyoji"));
    auto *kinds = new QVBoxLayout(fraHyoji);
    const char *kindNames[] = {"有休", "午前半有休", "午後半有休"};
    for (int k = 0; k < 3; ++k) {
        chkHyojiKind[k] = new QCheckBox(QString::fromUtf8(kindNames[k]), fraHyoji);
        chkHyojiKind[k]->setObjectName(arrayName(QStringLiteral("chkHyojiKind"), k));
        kinds->addWidget(chkHyojiKind[k]);
        connect(chkHyojiKind[k], &QCheckBox::toggled, this, [this] {
            // A changed filter starts again at the top, since the old position may lie beyond the
            // end of a shorter list. The list is then filtered and painted; nothing is read again.
            vsbYuukyu->setValue(0);
            MsubSetSelYuukyuList();
            MsubSetYuukyuList();
        });
    }
    mid->addWidget(fraHyoji);
    mid->addWidget(buildCounts());
    mid->addStretch(1);
    v->addLayout(mid);
    v->addWidget(buildLines());

    buildCommandBar(this, [this] { ExcelShutsuryoku::openFor(*this); });
    cmdYuukyuShutoku = commandBar()->insert(printCommand(), QStringLiteral("cmdYuukyuShutoku"), QStringLiteral("有休取得数"),
                                            {Qt::Key_F9}, [this] { cmdYuukyuShutoku_Click(); });
    v->addWidget(commandBar());
    setEnterButton(closeCommand());
    addMenuClose();
    // The labels, scroll bar and commands must exist by now, because a choice in the filter paints
    // into them.
    attachUnits(&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng);
    // What it reads, over the range the opener hands over, is the timesheet's employee in his
    // unit.
    startOnTimesheetTarget();
    MsubClearYuukyuGamen();
}

void YuukyuListScreen::beforeFirstShow()
{
    ReviewSheet::beforeFirstShow();
    // Ticking a box fires its toggled handler, so the list is filtered and painted as the boxes
    // change and needs no further call here.
    if (allKinds)
        for (QCheckBox *c : chkHyojiKind)
            c->setChecked(true);
}

// Row k belongs to the same kind as checkbox k and m_list.counts[k], so the order of the three
// kinds must agree in all of these places.
QWidget *YuukyuListScreen::buildCounts()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setSpacing(0);
    g->addWidget(boxed(w, QStringLiteral("lblYuukyuShubetu"), QStringLiteral("種別"), Qt::AlignHCenter), 0, 0);
    g->addWidget(boxed(w, QStringLiteral("lblShutokuNum"), QStringLiteral("取得数"), Qt::AlignHCenter), 0, 1);
    const char *rows[][3] = {{"lblTtlYuukyuShutoku", " 有休", "lblYuukyu"},
                             {"lblTtlGozenShutoku", " 午前半有休", "lblYuuGozen"},
                             {"lblTtlGogoShutoku", " 午後半有休", "lblYuuGogo"}};
    for (int k = 0; k < 3; ++k) {
        g->addWidget(boxed(w, QString::fromUtf8(rows[k][0]), QString::fromUtf8(rows[k][1])), k + 1, 0);
        m_counts[k] = boxed(w, QString::fromUtf8(rows[k][2]), {}, Qt::AlignRight);
        m_counts[k]->setMinimumWidth(70);
        g->addWidget(m_counts[k], k + 1, 1);
    }
    return w;
}

QWidget *YuukyuListScreen::buildLines()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setSpacing(0);
    g->addWidget(boxed(w, QStringLiteral("lblTtlNo"), QStringLiteral("No."), Qt::AlignHCenter), 0, 0);
    g->addWidget(boxed(w, QStringLiteral("lblTtlDate"), QStringLiteral("日付"), Qt::AlignHCenter), 0, 1);
    g->addWidget(boxed(w, QStringLiteral("lblTtlShubetu"), QStringLiteral("種別"), Qt::AlignHCenter), 0, 2);
    // Grid row 0 holds the titles, so line i sits in grid row i + 1.
    for (int i = 0; i < YuukyuList::kLines; ++i) {
        lblNo[i] = boxed(w, arrayName(QStringLiteral("lblNo"), i), {}, Qt::AlignRight);
        lblDate[i] = boxed(w, arrayName(QStringLiteral("lblDate"), i), {});
        lblShubetu[i] = boxed(w, arrayName(QStringLiteral("lblShubetu"), i), {});
        lblNo[i]->setMinimumWidth(50);
        lblDate[i]->setMinimumWidth(180);
        lblShubetu[i]->setMinimumWidth(120);
        g->addWidget(lblNo[i], i + 1, 0);
        g->addWidget(lblDate[i], i + 1, 1);
        g->addWidget(lblShubetu[i], i + 1, 2);
    }
    vsbYuukyu = new QScrollBar(Qt::Vertical, w);
    vsbYuukyu->setObjectName(QStringLiteral("vsbYuukyu"));
    // A page step moves by one full set of lines.
    vsbYuukyu->setPageStep(YuukyuList::kLines);
    connect(vsbYuukyu, &QScrollBar::valueChanged, this, &YuukyuListScreen::MsubSetYuukyuList);
    // The bar spans the label rows beside them, below the titles. The empty column 4 takes the
    // spare width, so the labels do not spread.
    g->addWidget(vsbYuukyu, 1, 3, YuukyuList::kLines, 1);
    g->setColumnStretch(4, 1);
    return w;
}

std::array<bool, 3> YuukyuListScreen::ticked() const
{
    return {chkHyojiKind[0]->isChecked(), chkHyojiKind[1]->isChecked(), chkHyojiKind[2]->isChecked()};
}

// The closing day comes first because the read depends on it.
void YuukyuListScreen::employeeChosen()
{
    MintSimeDay = chosenShimebi();
    m_list = YuukyuList::read(MstrShainBng, m_from, m_to, MintSimeDay);
    {
        // m_shown still holds the former employee's days here. Without the blocker, moving the bar
        // would paint them beside the new employee's counts.
        const QSignalBlocker block(vsbYuukyu);
        vsbYuukyu->setValue(0);
    }
    MsubSetSelYuukyuList();
    MsubSetYuukyuList();
}

void YuukyuListScreen::noEmployee() { MsubClearYuukyuGamen(); }

// Rebuilds m_shown and the range of the bar. If everything fits, the bar is hidden at 0. Otherwise
// its highest value is the number of entries minus the number of lines: three entries too many
// give positions 0 to 3, and at 3 the last line shows the last entry.
void YuukyuListScreen::MsubSetSelYuukyuList()
{
    m_shown = MstrShainBng.isEmpty() ? QList<YuukyuList::Entry>() : m_list.shown(ticked());
    // A new range can change the bar's value; blocking its signals leaves the painting to the
    // caller.
    const QSignalBlocker block(vsbYuukyu);
    if (m_shown.size() <= YuukyuList::kLines) {
        vsbYuukyu->setValue(0);
        vsbYuukyu->hide();
    } else {
        vsbYuukyu->setRange(0, int(m_shown.size()) - YuukyuList::kLines);
        vsbYuukyu->show();
    }
}

void YuukyuListScreen::MsubClearYuukyuList()
{
    for (QLabel *l : m_counts)
        l->clear();
    for (int i = 0; i < YuukyuList::kLines; ++i) {
        lblNo[i]->clear();
        lblDate[i]->clear();
        lblShubetu[i]->clear();
    }
}

void YuukyuListScreen::MsubSetYuukyuList()
{
    WaitPointer wait;
    MsubClearYuukyuList();
    if (MstrShainBng.isEmpty())
        return; // the no-employee state shows nothing, whatever is ticked
    const QLocale en(QLocale::English);
    // The counts come from the whole list, so unticking a kind hides its days but not its number.
    for (int k = 0; k < 3; ++k)
        m_counts[k]->setText(en.toString(m_list.counts[k]));
    // isHidden tells whether the bar was switched off. isVisible would also be false while the
    // window itself has not been shown yet.
    const int first = vsbYuukyu->isHidden() ? 0 : vsbYuukyu->value();
    for (int i = 0; i < YuukyuList::kLines; ++i) {
        const int p = first + i;
        // The lines after the last entry were blanked above and stay so.
        if (p >= m_shown.size())
            break;
        lblNo[i]->setText(QString::number(p + 1));
        lblDate[i]->setText(m_shown.at(p).date);
        lblShubetu[i]->setText(m_shown.at(p).kind);
    }
    // The leave count needs just an employee, so it is on even without rows; the Excel output
    // needs at least one.
    cmdYuukyuShutoku->setEnabled(true);
    excelCommand()->setEnabled(!m_shown.isEmpty());
}

// The bar keeps its old value while hidden, which does no harm because painting takes a hidden bar
// as position 0.
void YuukyuListScreen::MsubClearYuukyuGamen()
{
    m_list = {};
    m_shown.clear();
    MsubClearYuukyuList();
    vsbYuukyu->hide();
    cmdYuukyuShutoku->setEnabled(false);
    excelCommand()->setEnabled(false);
}

void YuukyuListScreen::cmdYuukyuShutoku_Click()
{
    // QPointer becomes null if the screen is deleted while or after it is open, so the variable
    // never dangles. The caller, employee and year are set before it opens.
    QPointer<YuukyuShutokuScreen> s = new YuukyuShutokuScreen;
    s->MfrmCallGamen = this;
    s->takeEmployeeOf(*this);
    // The timesheet's month, not this list's range, names the year.
    s->shownYear = QString::number(GfncintGetNendo(GstrTargetNengetsudo));
    openModal(s);
}

// Passes on the whole filtered list, not just the lines visible at the scroll position. The counts
// are taken as shown in the labels.
YuukyuList::Source YuukyuListScreen::excelSource() const
{
    const MonthRow &r = monthRow();
    QStringList counts;
    for (QLabel *l : m_counts)
        counts << l->text();
    return YuukyuList::source(m_shown, r.pairs[0].year->currentText(), r.pairs[0].part->currentText(),
                              r.pairs[1].year->currentText(), r.pairs[1].part->currentText(), unitTexts(), counts,
                              ticked());
}

bool YuukyuListScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The writing is passed as a callback, together with the report asked for and the one this
    // screen can write.
    return writeOwnReport(report, ExcelDispatch::Report::YuukyuList,
                          [&] { MsubOutputExcelYuukyuList(LblnOutputHouhou); });
}

void YuukyuListScreen::MsubOutputExcelYuukyuList(bool LblnOutputHouhou)
{
    outputExcelYuukyuList(LblnOutputHouhou, excelSource());
}
