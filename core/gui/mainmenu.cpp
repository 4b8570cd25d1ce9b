/*
 * Builds the main menu and leads from it to the other screens. The constructor assembles the
 * company choice, calendar, function buttons, schedule and popup menus, sets the login marker and
 * fills the parts from the session; store notices and closing child screens refresh them later.
 * Buttons, function keys, popup items and double-clicks end in a few shared methods, which fill a
 * hand-over object for the screen they open. Company changes, new companies and re-logins work
 * through session flags set before a LoginScreen is constructed. unload finally releases the
 * marker and closes the connection.
 */
#include "core/gui/mainmenu.h"
#include "core/clock.h"
#include "core/companydeletion.h"
#include "core/calendar.h"
#include "core/gui/calendarview.h"
#include "core/gui/clicklabel.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/gui/loginscreen.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/monthcombos.h"
#include "core/gui/monthsheet.h"
#include "core/gui/screens.h"
#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "core/soshiki.h"
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// These texts are the names under which the screens are looked up and created, so they must match
// the registered names exactly.
const QString kHolidayCalendar = QStringLiteral("休日一覧");
const QString kScheduleList = QStringLiteral("スケジュール一覧");
} // namespace

// The position in this list is the index of the menu button. cmdMenu_Click treats 0, 3 and 4
// specially and afterShow opens 6, so a change of order must be carried through there and in the
// captions. The eighth button, 終了, has no entry.
const QStringList &MainMenu::menuTargets()
{
    static const QStringList t{QStringLiteral("勤務表"), QStringLiteral("勤務表一覧"), QStringLiteral("作業一覧"),
                               QStringLiteral("所属コード一覧"), QStringLiteral("社員一覧"), QStringLiteral("保守"),
                               QStringLiteral("各種マスタ")};
    return t;
}

MainMenu::MainMenu() : Screen(QStringLiteral("メインメニュー"))
{
    WaitPointer wait;
    auto *v = new QVBoxLayout(this);
    buildTop(v);
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildCalendar());
    middle->addWidget(buildMenuButtons(), 1);
    v->addLayout(middle);
    v->addWidget(buildSchedule());
    buildPopups();

    // The marker that the user is logged in; whoever else holds it does not matter here.
    m_marker = {GstrKaishaCd, GstrShainBng, GstrShainName};
    // unload releases the marker by m_marker and not by the session globals, because a new login
    // screen may already have rewritten those by the time this one closes.
    GfncstrSetHaita(screenName(), GstrShainBng);

    if (GdatSysDate.isValid()) {
        // The year goes first: its handler draws nothing while the month is empty, so the calendar
        // need not be drawn for a half-set date.
        cmbYear->setCurrentText(QString::number(GdatSysDate.year()));
        cmbMonth->setCurrentText(GfncstrSpace2(GdatSysDate.month()));
    }
    tmrDate = new QTimer(this);
    tmrDate->setObjectName(QStringLiteral("tmrDate"));
    // blink runs twice a second.
    tmrDate->setInterval(500);
    connect(tmrDate, &QTimer::timeout, this, &MainMenu::blink);
    tmrDate->start();

    MsubSetKaishaCombo();
    connect(&StoreNotice::instance(), &StoreNotice::companyStored, this, &MainMenu::MsubSetKaishaCombo);
    // The notice carries the screen that opened the holiday list, and only changes made from this
    // menu redraw its calendar.
    connect(&StoreNotice::instance(), &StoreNotice::holidaysStored, this, [this](const QObject *opener) {
        if (opener == this)
            MsubShowCalendar();
    });
    dtpSchedule->setDate(GdatSysDate.isValid() ? GdatSysDate : Clock::today());
    // setDate signals only when the date differs from the one the edit already holds, so this call
    // makes sure the lines are filled in any case.
    MsubShowSchedule(dtpSchedule->date());
}

void MainMenu::buildTop(QVBoxLayout *v)
{
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("メインメニュー"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("background:#1f4e9c; color:white; font-size:16pt; padding:4px 12px;"));
    top->addWidget(title);
    top->addStretch();
    top->addWidget(new ClockLabel(this));
    v->addLayout(top);

    auto *row = new QHBoxLayout;
    row->addWidget(Layout::caption(this, QStringLiteral("会 社 選 択"), QStringLiteral("lblKaisha")));
    cmbKaisha = Layout::named(new QComboBox(this), QStringLiteral("cmbKaisha"));
    cmbKaisha->setMinimumWidth(260);
    row->addWidget(cmbKaisha);
    cmdDelete = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("削除"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setAutoDefault(false);
    row->addWidget(cmdDelete);
    row->addStretch();
    v->addLayout(row);
    // activated comes only from a choice by the user. With currentIndexChanged, each refill in
    // MsubSetKaishaCombo would look like a company change.
    connect(cmbKaisha, &QComboBox::activated, this, &MainMenu::cmbKaisha_Activated);
    connect(cmdDelete, &QPushButton::clicked, this, &MainMenu::cmdDelete_Click);
}

QWidget *MainMenu::buildCalendar()
{
    auto *box = new QGroupBox(this);
    auto *v = new QVBoxLayout(box);
    const MonthRow nav = MonthRow::build(this, box);
    cmbYear = nav.cmbYear;
    cmbMonth = nav.cmbMonth;
    nav.layout->addStretch();
    v->addLayout(nav.layout);
    // Without a month there is nothing to draw yet; the month's own handler draws once it is
    // chosen.
    connect(cmbYear, &QComboBox::currentIndexChanged, this, [this] {
        if (!cmbMonth->currentText().isEmpty())
            MsubShowCalendar();
    });
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, &MainMenu::MsubShowCalendar);

    // The combos are connected before this frame exists, which holds only because nothing changes
    // them until the constructor sets the date.
    picCalendar = new QFrame(box);
    picCalendar->setObjectName(QStringLiteral("picCalendar"));
    picCalendar->setFrameShape(QFrame::StyledPanel);
    picCalendar->setCursor(Icons::doubleClickPointer());
    auto *grid = new QGridLayout(picCalendar);
    grid->setSpacing(1);
    // The weekday headings take grid row 0 and the days start at row 1.
    addWeekdayHeadings(picCalendar, grid, 0);
    buildCalendarGrid(picCalendar, grid, 1);
    v->addWidget(picCalendar);
    return box;
}

// Makes the eight buttons in two columns of four, each with the label of its function key. The
// caption at position i belongs to entry i of menuTargets, with 終了 as the last.
QWidget *MainMenu::buildMenuButtons()
{
    static const char *const captions[] = {"勤 務 表", "勤 務 表 一 覧", "作 業 一 覧", "所 属 コ ー ド 一 覧",
                                           "社 員 一 覧", "保 守", "各 種 マ ス タ", "終 了"};
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), box);
        b->setObjectName(arrayName(QStringLiteral("cmdMenu"), i));
        b->setMinimumHeight(44);
        b->setAutoDefault(false);
        // The test for 7 must come first: menuTargets ends at 6, and at(7) would be out of range.
        // A button whose screen is not available stays visible but disabled.
        b->setEnabled(i == 7 || Screens::available(menuTargets().at(i)));
        // Button 0 is F5 and button 7 is F12; the key set below follows the same count, so label
        // and key agree.
        const QString key = QStringLiteral("F") + QString::number(5 + i);
        QLabel *lbl = functionKeyLabel(key, box);
        // Each half needs two grid columns, one for the key label and one for the button: i = 5
        // gives row 1, label in column 2 and button in column 3.
        const int col = (i / 4) * 2;
        grid->addWidget(lbl, i % 4, col);
        grid->addWidget(b, i % 4, col + 1);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMenu_Click(i); });
        setKey(Qt::Key_F5 + i, b);
    }
    return box;
}

QWidget *MainMenu::buildSchedule()
{
    auto *box = new QGroupBox(this);
    auto *v = new QVBoxLayout(box);
    auto *nav = new QHBoxLayout;
    auto *pre = new QPushButton(QStringLiteral("◀"), box);
    pre->setObjectName(QStringLiteral("cmdPreDay"));
    auto *next = new QPushButton(QStringLiteral("▶"), box);
    next->setObjectName(QStringLiteral("cmdNxtDay"));
    dtpSchedule = new QDateEdit(box);
    dtpSchedule->setObjectName(QStringLiteral("dtpSchedule"));
    dtpSchedule->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    dtpSchedule->setCalendarPopup(true);
    // stepDay reads its limits back from the edit, so this is the one place that sets the range.
    dtpSchedule->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    cmdScheduleUpd = new QPushButton(QStringLiteral("ｽｹｼﾞｭｰﾙ編集"), box);
    cmdScheduleUpd->setObjectName(QStringLiteral("cmdScheduleUpd"));
    cmdScheduleList = new QPushButton(QStringLiteral("ｽｹｼﾞｭｰﾙ一覧"), box);
    cmdScheduleList->setObjectName(QStringLiteral("cmdScheduleList"));
    for (QPushButton *b : {pre, next, cmdScheduleUpd, cmdScheduleList})
        b->setAutoDefault(false);
    // The state of cmdScheduleUpd also decides in eventFilter whether a double-click on the
    // schedule opens anything.
    const bool list = Screens::available(kScheduleList);
    cmdScheduleUpd->setEnabled(list);
    cmdScheduleList->setEnabled(list);
    nav->addWidget(pre);
    nav->addWidget(dtpSchedule);
    nav->addWidget(next);
    nav->addStretch();
    nav->addWidget(cmdScheduleUpd);
    nav->addWidget(cmdScheduleList);
    v->addLayout(nav);
    connect(pre, &QPushButton::clicked, this, [this] { stepDay(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepDay(1); });
    connect(dtpSchedule, &QDateEdit::dateChanged, this, &MainMenu::MsubShowSchedule);
    connect(cmdScheduleUpd, &QPushButton::clicked, this, [this] { openScheduleList(true); });
    connect(cmdScheduleList, &QPushButton::clicked, this, [this] { openScheduleList(false); });

    picSchedule = new QFrame(box);
    picSchedule->setObjectName(QStringLiteral("picSchedule"));
    picSchedule->setFrameShape(QFrame::StyledPanel);
    picSchedule->setCursor(Icons::doubleClickPointer());
    // The selector names the frame itself, because a QLabel is a QFrame too and a plain QFrame
    // rule would also reach the lines inside.
    picSchedule->setStyleSheet(QStringLiteral("QFrame#picSchedule { background: white; }"));
    auto *lines = new QVBoxLayout(picSchedule);
    lines->setSpacing(0);
    // MsubShowSchedule finds these lines by name and counts to eight as well; the two loops must
    // agree.
    for (int i = 0; i < 8; ++i) {
        auto *l = new ClickLabel(picSchedule);
        l->setObjectName(arrayName(QStringLiteral("lblSchedule"), i));
        l->setMinimumHeight(18);
        lines->addWidget(l);
    }
    v->addWidget(picSchedule);
    return box;
}

void MainMenu::buildPopups()
{
    MenuEnd = Layout::named(new QMenu(this), QStringLiteral("MenuEnd"));
    QAction *end = Layout::menuItem(MenuEnd, QStringLiteral("終了"));
    MenuEnd->addSeparator()->setObjectName(QStringLiteral("kugirisen"));
    QAction *relogin = Layout::menuItem(MenuEnd, QStringLiteral("再ログイン"));
    // Goes through the same path as the 終了 button and F12, so the program ends in one way only.
    connect(end, &QAction::triggered, this, [this] { cmdMenu_Click(7); });
    connect(relogin, &QAction::triggered, this, &MainMenu::reLogin);

    MenuHlyList = Layout::named(new QMenu(this), QStringLiteral("MenuHlyList"));
    QAction *hly = Layout::menuItem(MenuHlyList, QStringLiteral("休日一覧表示"));
    hly->setEnabled(Screens::available(kHolidayCalendar));
    connect(hly, &QAction::triggered, this, &MainMenu::openHolidayCalendar);

    MenuSchedule = Layout::named(new QMenu(this), QStringLiteral("MenuSchedule"));
    QAction *upd = Layout::menuItem(MenuSchedule, QStringLiteral("M_スケジュール編集"), QStringLiteral("スケジュール編集"));
    QAction *list = Layout::menuItem(MenuSchedule, QStringLiteral("M_スケジュール一覧"), QStringLiteral("スケジュール一覧"));
    for (QAction *a : {upd, list})
        a->setEnabled(Screens::available(kScheduleList));
    connect(upd, &QAction::triggered, this, [this] { openScheduleList(true); });
    connect(list, &QAction::triggered, this, [this] { openScheduleList(false); });
}

// Chooses the popup by what lies under the pointer: the calendar, the schedule, or anything else,
// which gets the 終了 and 再ログイン menu.
void MainMenu::contextMenuEvent(QContextMenuEvent *e)
{
    // childAt returns the innermost widget, usually a day cell or a line and not the frame, which
    // is why the ancestors are checked too. It is null over bare background, and that falls
    // through to MenuEnd.
    QWidget *at = childAt(mapFromGlobal(e->globalPos()));
    if (at && (at == picCalendar || picCalendar->isAncestorOf(at)))
        MenuHlyList->popup(e->globalPos());
    else if (at && (at == picSchedule || picSchedule->isAncestorOf(at)))
        MenuSchedule->popup(e->globalPos());
    else
        MenuEnd->popup(e->globalPos());
    e->accept();
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click anywhere on the calendar or the schedule, day cells and lines included.
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w == picCalendar || picCalendar->isAncestorOf(w)) {
            openHolidayCalendar();
            return true;
        }
        // The double-click is consumed even when the list is not available, so it goes no further.
        if (w == picSchedule || picSchedule->isAncestorOf(w)) {
            if (cmdScheduleUpd->isEnabled())
                openScheduleList(true);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void MainMenu::MsubShowCalendar()
{
    // GblnComboSet holds back the drawing while it is set, and an index below 0 means a combo has
    // no choice yet.
    if (GblnComboSet || cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0)
        return;
    GsubSetCalendar(picCalendar, cmbYear->currentText(), cmbMonth->currentText());
    // Comes after the days are laid out. MintNowIdx and MlngNowForeColor, passed here, are the
    // values blink works with.
    GsubSetCalendarHoliday(picCalendar, cmbYear->currentText(), cmbMonth->currentText(), MintNowIdx,
                           MlngNowForeColor);
}

void MainMenu::blink()
{
    // A negative index means there is no day to blink.
    if (MintNowIdx >= 0)
        blinkDay(picCalendar, MintNowIdx, MlngNowForeColor);
}

void MainMenu::MsubShowSchedule(const QDate &date)
{
    const QStringList lines = MenuData::scheduleOfDay(date);
    for (int i = 0; i < 8; ++i)
        if (auto *l = arrayItem<QLabel>(picSchedule, QStringLiteral("lblSchedule"), i))
            l->setText(i < lines.size() ? lines.at(i) : QString());
}

QDate MainMenu::scheduleDate() const { return dtpSchedule->date(); }

// A step beyond the range of the edit is ignored: one day after 9999/12/31 leaves the date as it
// is.
void MainMenu::stepDay(int days)
{
    const QDate d = dtpSchedule->date().addDays(days);
    if (d >= dtpSchedule->minimumDate() && d <= dtpSchedule->maximumDate())
        dtpSchedule->setDate(d); // its change shows the day's schedule
}

// Reads the choice afresh and rebuilds the combo. It also serves to undo a choice the user took
// back, because it selects the current company again.
void MainMenu::MsubSetKaishaCombo()
{
    const MenuData::KaishaChoice c = MenuData::readKaishaChoice();
    cmbKaisha->clear();
    cmbKaisha->addItems(c.items);
    m_offerNew = c.offerNew;
    // The new-company item is added behind the companies, so c.current still points at the right
    // one, and cmbKaisha_Activated recognises it by being last.
    if (c.offerNew)
        cmbKaisha->addItem(MenuData::kShinki);
    cmbKaisha->setCurrentIndex(c.current);
    cmdDelete->setEnabled(c.allowDelete);
}

// Starts a company change or a new company. Either way the flags are set before the login screen
// is constructed, since its constructor reads them.
void MainMenu::cmbKaisha_Activated(int index)
{
    const QString item = cmbKaisha->itemText(index);
    if (m_offerNew && index == cmbKaisha->count() - 1) {
        if (!MsgBox::askYesNo(QStringLiteral("会社データを新規に作成します。\rよろしいですか？"),
                              QStringLiteral("会社新規作成確認"))) {
            // The combo already shows the new-company item, so the refill puts it back on the
            // current company.
            MsubSetKaishaCombo();
            return;
        }
        GblnKaishaShinki = true;
    } else {
        const QString code = GfncstrGetCode(item);
        // Choosing the company already in use does nothing; the session and its marker stay.
        if (code == GstrKaishaCd)
            return;
        // The marker goes under the company being left, before the session names another one.
        GsubDeleteHaita(screenName());
        GblnKaishaChange = true;
        GblnKaishaShinki = false; // a company change ends the new company's first session
        GstrKaishaCd = code;
    }
    (new LoginScreen)->show(); // on activation it unloads this screen
}

// Opens the screen of a menu button. The buttons, the popup item 終了 and afterShow all come through
// here.
void MainMenu::cmdMenu_Click(int index)
{
    // Handled before the range check, which would otherwise reject 7, as 終了 has no target.
    if (index == 7) {
        close();
        Screens::exitProgram();
        return;
    }
    if (index < 0 || index >= menuTargets().size())
        return;
    WaitPointer wait;
    // 勤務表 opens on the logged-in user and his current period, whatever the target globals held
    // before.
    if (index == 0) {
        GstrTargetNengetsudo = GstrNengetsudo;
        GintTargetShimebi = GintShimebi;
        GstrTargetShainBng = GstrShainBng;
    }
    // The hand-over is filled for two targets only: 所属コード一覧 (3) gets the period, and 社員一覧 (4) the
    // period and the user's number. The others take it unfilled.
    Screens::open<MonthHandOver>(menuTargets().at(index), this, [index](MonthHandOver &h) {
        if (index == 3 || index == 4)
            h.MstrNenGetudo = GstrNengetsudo;
        if (index == 4)
            h.MstrShainBng = GstrShainBng;
    });
}

void MainMenu::openHolidayCalendar()
{
    Screen *s = Screens::create<HolidayCalendarHandOver>(kHolidayCalendar, [](HolidayCalendarHandOver &h) {
        h.MintMode = 2;
        h.MstrSelKyujituPtnCd = GstrKyujitsuPatternCd;
        // The year comes from the system date and not from the year chosen in the calendar. An
        // invalid date gives 0.
        h.shownYear = GdatSysDate.year();
        h.calendarOnly = true;
        h.codeFixed = true;
    });
    openChild(s);
}

// Opens the schedule list for the day chosen in dtpSchedule. With `detail` the list stays hidden
// and serves only to run its day dialog; otherwise the list itself is shown.
void MainMenu::openScheduleList(bool detail)
{
    const QDate d = dtpSchedule->date();
    Screen *s = Screens::create<ScheduleListHandOver>(kScheduleList, [&d](ScheduleListHandOver &h) {
        // The period is worked out from the chosen day, which may lie in another one than today.
        h.MstrNenGetudo = GfncvarGetNengetsudo(GintShimebi, d.year(), d.month(), d.day());
        h.MintSimeDay = GintShimebi;
        h.MstrShainBng = GstrShainBng;
    });
    if (!s)
        return;
    if (!detail) {
        openChild(s);
        return;
    }
    // Loaded without being shown: the list opens the day dialog of the day at once.
    openChild(s, false);
    // The day is passed as a plain number without a leading zero: the 7th is "7".
    if (auto *list = dynamic_cast<ScheduleDayDetail *>(s))
        list->MsubShowDetail(QString::number(d.day()));
    // A list still hidden at this point has no window the user could close, so it is closed here,
    // after the menu is shown again. If it has become visible, it stays open.
    if (!s->isVisible()) {
        show();
        s->close();
    }
}

// Deletes the current company after a confirmation and a check that no other user is named as
// logged in. Without a connection, or after a refusal or a failed deletion, the menu stays as it
// was.
void MainMenu::cmdDelete_Click()
{
    if (!GobjCADO || !MsgBox::askYesNo(CompanyDeletion::question(cmbKaisha->currentText()), QStringLiteral("削除確認")))
        return;
    const QString others = GfncstrGetHaitaShain();
    if (!others.isEmpty()) {
        MsgBox::warn(CompanyDeletion::refusal(others), QStringLiteral("会社削除不可"));
        return;
    }
    bool deleted = false;
    {
        WaitPointer wait;
        deleted = CompanyDeletion::run(*GobjCADO, GstrKaishaCd);
    }
    if (!deleted)
        return;
    // Tells the login screen to start with empty codes. It has to be set before reLogin shows that
    // screen.
    GblnReLogin = true;
    reLogin();
}

void MainMenu::reLogin()
{
    GblnKaishaShinki = false; // the next login is an ordinary one
    (new LoginScreen)->show();
    // The login screen is already open at this point: Qt by default ends the application when its
    // last window closes.
    close();
}

void MainMenu::afterShow()
{
    // The first session of a new company goes straight on to 各種マスタ, entry 6 of menuTargets.
    if (GblnKaishaShinki)
        cmdMenu_Click(6);
}

// A child screen may have changed the schedule, so the shown day is read again whichever screen
// closed.
void MainMenu::childClosed(Screen *) { MsubShowSchedule(dtpSchedule->date()); }

void MainMenu::unload()
{
    tmrDate->stop();
    if (GobjCADO) {
        // The marker is a record in the database, so it must go while the connection is still
        // open. Without a connection there is nothing to release or close.
        Haita::release(*GobjCADO, m_marker, screenName());
        GobjCADO->GfncblnConnection(false);
    }
}
