/*
 * Lets the user pick a date from a month calendar, with years counted in the western calendar or
 * in a Japanese era. MvntSelDate carries the start date in and the result out; it is invalid after
 * a cancel. beforeFirstShow() loads the eras and calls cmbKoyomi_Click(), which refills the years
 * and hands over to showMonth(). That method turns the combos into MintYear and MintMonth, which a
 * click on a day then relies on. The timer blinks today's cell through the index and colour left
 * by the last painting.
 */
#include "core/gui/datedialog.h"
#include "core/clock.h"
#include "core/gui/calendarview.h"
#include "core/gui/clicklabel.h"
#include "core/gui/inputfilter.h"
#include "core/gui/monthcombos.h"
#include "core/gui/monthsheet.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kFormat = QStringLiteral("yyyy/MM/dd");
constexpr int kLastYear = 2060;
} // namespace

DateDialog::DateDialog(QWidget *parent) : SmallDialog(QStringLiteral("日付指定ダイアログ"), parent)
{
    auto *v = new QVBoxLayout(this);
    MonthRow::Captions captions;
    captions.yearLabel = QStringLiteral("lblYear");
    captions.fill = false; // the years follow the calendar chosen
    const MonthRow nav = MonthRow::build(this, this, captions);
    cmbKoyomi = new QComboBox(this);
    cmbKoyomi->setObjectName(QStringLiteral("cmbKoyomi"));
    nav.layout->insertWidget(1, cmbKoyomi);
    cmbYear = nav.cmbYear;
    Input::installKeyFilter(cmbYear, 1);
    cmbMonth = nav.cmbMonth;
    fillMonthCombos(nullptr, cmbMonth);
    // Set before the signals are connected below, so no month is drawn while the dialog is still
    // being built.
    cmbMonth->setCurrentIndex(0);
    v->addLayout(nav.layout);
    lblSeireki = new QLabel(this);
    lblSeireki->setObjectName(QStringLiteral("lblSeireki"));
    lblSeireki->hide();
    v->addWidget(lblSeireki);

    picCalendar = new QFrame(this);
    picCalendar->setObjectName(QStringLiteral("picCalendar"));
    picCalendar->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(picCalendar);
    grid->setSpacing(1);
    // Headings 1000 … 1006 are 月 … 日, placed 日 月 火 水 木 金 土.
    static const char *const heads[] = {"月", "火", "水", "木", "金", "土", "日"};
    for (int i = 0; i < 7; ++i) {
        auto *h = new QLabel(QString::fromUtf8(heads[i]), picCalendar);
        h->setObjectName(arrayName(QStringLiteral("lblDay"), 1000 + i));
        h->setAlignment(Qt::AlignCenter);
        // Column 0 is Sunday: 月 (i = 0) goes to column 1, and 日 (i = 6) to (6 + 1) % 7 = 0.
        grid->addWidget(h, 0, (i + 1) % 7);
    }
    buildCalendarGrid(picCalendar, grid, 1);
    for (int k = 0; k < 42; ++k) {
        ClickLabel *l = calendarDayLabel(picCalendar, k);
        connect(l, &ClickLabel::clicked, this, [this, k] { lblDay_Click(k); });
        connect(l, &ClickLabel::doubleClicked, this, [this, k] {
            // lblDay_Click() ignores an empty cell by itself, but the OK after it would still
            // close the dialog with the earlier date.
            if (calendarDayLabel(picCalendar, k)->text().isEmpty())
                return;
            lblDay_Click(k);
            cmdOK_Click();
        });
    }
    v->addWidget(picCalendar);

    QPushButton *ok = nullptr, *cancel = nullptr;
    v->addLayout(okCancelRow(ok, cancel, [this] { cmdOK_Click(); }));
    setEnterButton(ok);

    connect(cmbKoyomi, &QComboBox::currentIndexChanged, this, &DateDialog::cmbKoyomi_Click);
    connect(cmbYear, &QComboBox::currentIndexChanged, this, &DateDialog::showMonth);
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, &DateDialog::showMonth);

    tmrDate = new QTimer(this);
    tmrDate->setObjectName(QStringLiteral("tmrDate"));
    tmrDate->setInterval(500);
    connect(tmrDate, &QTimer::timeout, this, &DateDialog::blink);
}

void DateDialog::beforeFirstShow()
{
    MblnOK = false;
    // Without a start date the session's system date is used, and failing that the clock's.
    if (!MvntSelDate.isValid())
        MvntSelDate = GdatSysDate.isValid() ? GdatSysDate : Clock::today();
    MtypGengou.clear();
    if (GobjCADO) {
        ResultTable t;
        const int n =
            GobjCADO->GfnclngGetData(QStringLiteral("select * from 元号一覧 order by 元号開始日 desc"), t);
        // Each era is kept as name, start and end, newest first. If the query gives no rows, only
        // the western calendar is offered.
        for (int r = 0; r < n; ++r)
            MtypGengou.push_back({t.text(1, r), t(2, r).toDate(), t(3, r).toDate()});
    }
    const QSignalBlocker block(cmbKoyomi);
    cmbKoyomi->clear();
    cmbKoyomi->addItem(QStringLiteral("西暦"));
    // The eras follow 西暦 in list order, so combo item i stands for MtypGengou[i - 1]; the other
    // methods count on this.
    for (const Era &e : MtypGengou)
        cmbKoyomi->addItem(e.name);
    cmbKoyomi->setCurrentIndex(0);
    // The combo's signals are blocked, so the years and the first month are built by this one
    // call.
    cmbKoyomi_Click();
    tmrDate->start();
}

void DateDialog::cmbKoyomi_Click()
{
    // The selected date decides the year and month shown, so changing the calendar returns to that
    // date's month, not the one browsed to.
    const int a = MvntSelDate.year(), b = MvntSelDate.month();
    const int i = cmbKoyomi->currentIndex();
    {
        // Clearing and filling would run showMonth() on half-filled combos; it is called once at
        // the end instead.
        const QSignalBlocker by(cmbYear), bm(cmbMonth);
        cmbYear->clear();
        if (i <= 0) {
            for (int y = 1900; y <= kLastYear; ++y)
                cmbYear->addItem(QString::number(y));
            cmbYear->setCurrentText(QString::number(a));
            cmbMonth->setCurrentIndex(b - 1);
        } else {
            const Era &e = MtypGengou.at(i - 1);
            const int s = e.start.year();
            // An era without an end date runs to kLastYear, and none is offered beyond it.
            const int last = std::min(e.end.isValid() ? e.end.year() : kLastYear, kLastYear);
            for (int y = 1; y <= last - s + 1; ++y)
                cmbYear->addItem(QString::number(y));
            if (a >= s && a <= last) {
                // Item 0 is year 1: for an era starting in 1989, the year 2010 selects item 21,
                // which reads "22".
                cmbYear->setCurrentIndex(a - s);
                cmbMonth->setCurrentIndex(b - 1);
            } else {
                // The selected date lies outside the era's years, so its last year and January are
                // shown. The selection itself does not change.
                cmbYear->setCurrentIndex(cmbYear->count() - 1);
                cmbMonth->setCurrentIndex(0);
            }
        }
    }
    lblSeireki->setVisible(i > 0);
    showMonth();
}

void DateDialog::showMonth()
{
    if (cmbMonth->currentIndex() < 0 || cmbYear->currentIndex() < 0)
        return;
    const int i = cmbKoyomi->currentIndex();
    const int y = cmbYear->currentText().toInt();
    // Era years count from 1: year 22 of an era starting in 1989 is 1989 + 22 - 1 = 2010.
    MintYear = i <= 0 ? y : MtypGengou.at(i - 1).start.year() + y - 1;
    MintMonth = cmbMonth->currentIndex() + 1;
    const QString year = QString::number(MintYear);
    const QString month = GfncstrSpace2(MintMonth);
    GsubSetCalendar(picCalendar, year, month);
    GsubSetCalendarHoliday(picCalendar, year, month, MintTodayIdx, MlngTodayColor, MvntSelDate);
    lblSeireki->setText(QStringLiteral("西暦：") + year + QStringLiteral("年") + month + QStringLiteral("月"));
}

void DateDialog::lblDay_Click(int index)
{
    ClickLabel *l = calendarDayLabel(picCalendar, index);
    if (!l || l->text().isEmpty())
        return;
    // The label holds only the day number; year and month are those showMonth() last drew.
    MvntSelDate = QDate(MintYear, MintMonth, l->text().trimmed().toInt());
    const QString year = QString::number(MintYear);
    const QString month = GfncstrSpace2(MintMonth);
    // The whole month is painted again so that the previously chosen day loses its marking.
    GsubSetCalendar(picCalendar, year, month);
    GsubSetCalendarHoliday(picCalendar, year, month, MintTodayIdx, MlngTodayColor, MvntSelDate);
}

void DateDialog::cmdOK_Click()
{
    // Must be set before close(), because unload() drops the date when the flag is down.
    MblnOK = true;
    close();
}

void DateDialog::unload()
{
    tmrDate->stop();
    if (!MblnOK)
        MvntSelDate = QDate();
}

void DateDialog::blink()
{
    // The index is -1 when today is not in the month shown, and then nothing blinks.
    if (MintTodayIdx >= 0)
        blinkDay(picCalendar, MintTodayIdx, MlngTodayColor);
}

void GsubShowDateDialog(QLineEdit *box)
{
    if (!box)
        return;
    QDate start = GdatSysDate;
    if (GfncblnDateCheck(box->text())) {
        start = Input::parseDate(box->text());
        // The box's valid date is rewritten as yyyy/MM/dd before the dialog opens, so this form
        // stays even after a cancel.
        box->setText(start.toString(kFormat));
    }
    DateDialog dlg(box->window());
    dlg.MvntSelDate = start;
    dlg.exec();
    // A cancelled dialog leaves an invalid date, and the box keeps its text.
    if (dlg.MvntSelDate.isValid())
        box->setText(dlg.MvntSelDate.toString(kFormat));
}
