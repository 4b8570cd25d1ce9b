/*
 * Drives the holiday calendar screen and its edit dialog against a real test database, checking
 * widgets, stored rows and recorded messages together. A test first calls open(), which seeds one
 * pattern with holidays in May 2010, loads the patterns and starts recording message boxes; show()
 * then puts a screen on that data. Most tests run once per database kind through their _data twin.
 * Handlers are called directly or through clicks, with the answer to a question queued beforehand.
 * cleanup() tears down the screens, the recorder and the database in that order, so that each test
 * starts afresh.
 */
#include "core/gui/calendarview.h"
#include "core/gui/clicklabel.h"
#include "core/gui/listgrid.h"
#include "core/gui/mainmenu.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "rules/db/holiday_year.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/gui/kyujitsuhenshu.h"
#include "rules/gui/kyujitsuichiran.h"
#include "rules/gui/rules_screens.h"
#include "rules/kinmu_tables.h"
#include "support/testdb.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QTimer>
#include <QtTest>

namespace {

// Reads the text through the model, so a row that is scrolled out of view can be checked too.
QString cell(const ListGrid *g, int r, int c) { return g->model()->index(r, c).data().toString(); }

// QVERIFY leaves only this helper when the statement fails: the failure is recorded, but the
// calling test runs on.
void exec(const QString &sql, const QVariantList &params = {}) { QVERIFY(GobjCADO->GfncblnExecute(sql, params, false)); }

// Returns the first cell of the first row, whatever the query selects, so the tests also use it to
// read a single column such as 土曜日区分.
int count(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    GobjCADO->GfnclngGetData(sql, params, t);
    return t.integer(0, 0);
}

namespace AppFlush {
// Runs the pending deleteLater() deletions at once. A test function does not return to the event
// loop between its steps, so a closed screen could otherwise still exist at the next check.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace AppFlush

// A second user of the same company, used to hold a pattern before the screen opens or to probe
// whether the screen still holds it.
const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木")};

// Runs f on the next modal dialog that shows.
void onNextDialog(std::function<void(KyujitsuHenshu *)> f)
{
    // Call this before the action that opens the dialog. The zero timer cannot fire until an event
    // loop runs, which is the dialog's own modal loop; the action's call blocks until then. For
    // the same reason f must close the dialog, or the test hangs. Callers may capture locals by
    // reference, since the opening call returns only after the dialog is done.
    QTimer::singleShot(0, [f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<KyujitsuHenshu *>(w); d && d->isVisible()) {
                f(d);
                return;
            }
    });
}

// The masters list as the holiday screen sees its opener: by name, refreshed on the code of each
// store, which it follows as the lists follow their editors.
class FakeMasterList : public Screen
{
    Q_OBJECT
public:
    FakeMasterList() : Screen(QStringLiteral("各種マスタ一覧")) {}
    // The saved codes in the order they were signalled, so a missing or doubled refresh shows up
    // in a comparison.
    QStringList refreshedOn;
    void open(RecordEditor *editor)
    {
        // Connected before the child opens, so no save can come before the listener.
        connect(editor, &RecordEditor::recordSaved, this, [this](const QString &code) { refreshedOn << code; });
        openChild(editor);
    }
};

} // namespace

// The holiday screen 休日一覧 and its dialog 休日編集 as a user works them.
class TstHolidayScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;
    // Owns the test database. cleanup() empties it last, after the screens and the global
    // connection that use it.
    TestDb::Handle m_h;

    // Returns false when the database could not be opened; the caller must then return at once,
    // because the recorder m_msgs has not been created.
    bool open(int kind)
    {
        if (!TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)))
            return false;
        // After code and name the values run in pairs of colour and kind, with Sunday as 255 and 2
        // (法定休日), Monday to Friday as 0 and 0, Saturday as 16711680 and 1 (所定休日). The last 255 is
        // the colour of company holidays and has no kind.
        exec("insert into 休日パターン一覧 values ('01', 'P1', '土日祝', 255, 1, 255, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
             "16711680, 1, 255)");
        // Month and day are stored as two characters padded with a space, so queries must ask for
        // ' 5' and not '5'.
        exec("insert into 祝祭日一覧 values ('2010', ' 5', ' 3', '（月）', '憲法記念日')");
        exec("insert into 会社規定休日一覧 values ('01', 'P1', '2010', ' 5', '20', '（木）', '創立記念日', 1)");
        // A holiday of another pattern in the same month, to show that the screen filters by
        // pattern. It also counts in queries without a pattern code.
        exec("insert into 会社規定休日一覧 values ('01', 'P9', '2010', ' 5', '21', '（金）', '他の休日', 1)");
        // Must follow the inserts: it loads the patterns from the table, and a row added later
        // needs another call.
        GsubGetKyujitsuPatternList();
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

    // Mode 2 opens the stored pattern named by code, mode 1 starts a new one. Mode, code and year
    // are set before show(), and the year is 2010 because the seeded holidays lie there. The
    // screen is left for cleanup() to delete.
    KyujitsuIchiran *show(const QString &code = QStringLiteral("P1"), int mode = 2)
    {
        auto *s = new KyujitsuIchiran;
        s->MintMode = mode;
        s->MstrSelKyujituPtnCd = code;
        s->cmbYear->setCurrentText(QStringLiteral("2010"));
        s->show();
        return s;
    }

    // Background colour of a day of 2010, read from the label's backColor property. A plain
    // working day gives 16777215.
    static int back(KyujitsuIchiran *s, int m, int d)
    {
        return calendarDayLabel(s, HolidayYear::cellIndex(2010, m, d))->property("backColor").toInt();
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The list is held as a copy, so the loop does not depend on what the destructors do to
        // the set of loaded screens. Screens go first, while the recorder and the connection still
        // exist for their destructors.
        const QList<Screen *> all = Screens::loaded();
        for (Screen *s : all)
            delete s;
        m_msgs.reset();
        GobjCADO.reset();
        m_h = {};
        clearSession();
    }

    // The screen can be opened by name only after registerScreens() has run.
    void registered()
    {
        Rules::registerScreens();
        QVERIFY(Screens::available(QStringLiteral("休日一覧")));
    }

    // Adds one data row per database kind. open() picks the kind of the current row, so the test
    // below runs once for each.
    void showsThePatternsYear_data() { TestDb::addKinds(); }
    void showsThePatternsYear()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        QCOMPARE(s->windowTitle().endsWith(QStringLiteral("休日一覧")), true);
        QCOMPARE(s->findChild<QLineEdit *>("txtKyujituPtnName")->text(), QStringLiteral("土日祝"));
        ClickLabel *national = calendarDayLabel(s, HolidayYear::cellIndex(2010, 5, 3));
        QCOMPARE(national->text(), QStringLiteral(" 3"));
        QCOMPARE(national->toolTip(), QStringLiteral("憲法記念日"));
        QCOMPARE(national->property("backColor").toInt(), 33023);
        QCOMPARE(back(s, 5, 20), 12583104);
        QCOMPARE(back(s, 5, 21), 16777215); // another pattern's holiday
        QCOMPARE(back(s, 5, 22), 12648447); // a Saturday of the pattern
        // One holiday plus the closing ＜新規＞ row; the other list counts the same way.
        QCOMPARE(s->fxgShukusai->model()->rowCount(), 2);
        QCOMPARE(cell(s->fxgShukusai, 0, 0), QStringLiteral(" 5/ 3（月）"));
        QCOMPARE(cell(s->fxgShukusai, 1, 0), QStringLiteral("＜新規＞"));
        QCOMPARE(cell(s->fxgKyujitu, 0, 2), QStringLiteral("所休"));
        // Opened without the masters list: no moves.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("cmdDataMove_%1").arg(i))->isEnabled());
        // Nothing has been changed yet, so there is nothing to store, and the code is still the
        // pattern's own, so there is nothing to copy.
        QVERIFY(!s->findChild<QPushButton *>("cmdUpdate")->isEnabled());
        QVERIFY(!s->findChild<QPushButton *>("cmdBetumei")->isEnabled());
    }

    void saturdayToWorkdayStored_data() { TestDb::addKinds(); }
    void saturdayToWorkdayStored()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        // Item 7 is Saturday and index 0 the working day. The calendar must recolour at once,
        // before anything is stored.
        s->findChild<QComboBox *>("cmbKyujituKbn_7")->setCurrentIndex(0);
        QCOMPARE(back(s, 5, 22), 16777215);
        QVERIFY(s->findChild<QPushButton *>("cmdUpdate")->isEnabled());
        s->cmdUpdate_Click();
        QCOMPARE(count("select 土曜日区分 from 休日パターン一覧 where 休日パターンコード = 'P1'"), 0);
        // The loaded patterns follow the store.
        std::array<qint32, 9> colours{};
        std::array<qint16, 8> kinds{};
        // Reads the patterns held in memory, not the table: other screens work from these, so a
        // store has to refresh them as well.
        GsubGetKyujitsuPattern("P1", colours, kinds);
        QCOMPARE(int(kinds[7]), 0);
        QVERIFY(!s->findChild<QPushButton *>("cmdUpdate")->isEnabled());
    }

    void workdayOnSunday_data() { TestDb::addKinds(); }
    void workdayOnSunday()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        const int sunday = HolidayYear::cellIndex(2010, 5, 9);
        s->lblDay_MouseMove(sunday);
        QMenu *menu = s->MenuHolyday_For(sunday);
        // Actions are found by object name. isVisible() on an action tells whether it is offered,
        // even though the menu itself has not been popped up.
        const auto visible = [menu](const char *name) { return menu->findChild<QAction *>(QString::fromUtf8(name))->isVisible(); };
        QVERIFY(visible("平日設定"));
        QVERIFY(!visible("休日設定"));
        QVERIFY(visible("会社規定休日新規作成"));
        QVERIFY(!visible("祝祭日修正"));
        // The handler works on the selected day index. No real right click has set it here, so the
        // test does.
        s->MintSelDayIdx = sunday;
        // The answer has to be queued before the click, because the question is asked and answered
        // inside the handler.
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        s->平日設定_Click();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral(" 5月 9日を平日に設定します。\rよろしいですか？"));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("平日設定確認"));
        // A day worked against the pattern is stored as a company holiday row with kind 0, which
        // is why the list has to leave it out.
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P1' and 日 = ' 9' and 休日区分 = 0"), 1);
        QCOMPARE(back(s, 5, 9), 16777215);
        QCOMPARE(s->fxgKyujitu->model()->rowCount(), 2); // no list row for a day worked
        // Now a day set to 平日: 休日設定 is offered.
        QVERIFY(s->MenuHolyday_For(sunday)->findChild<QAction *>("休日設定")->isVisible());
    }

    // A right click on a day, through the events a platform sends (the press, then the context
    // menu event), opens the day's menu only: the screen's 閉じる/終了 menu stays shut.
    void rightClickOpensOneMenu()
    {
        // Runs on the embedded database only, as the event handling does not depend on the kind of
        // database.
        if (!open(TestDb::Embedded))
            return;
        KyujitsuIchiran *s = show();
        QWidget *day = calendarDayLabel(s, HolidayYear::cellIndex(2010, 5, 9));
        const QPoint at = day->rect().center();
        QTest::mousePress(day, Qt::RightButton, {}, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, day->mapToGlobal(at));
        QApplication::sendEvent(day, &menuEvent);
        // sendEvent() has returned with the menu still open, so the handler must pop it up without
        // blocking; a menu run with exec() would hold the test here.
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("MenuHolyday"));
        QVERIFY(!s->menuClose()->isVisible());
        popup->close();
    }

    void newCompanyHolidayByDoubleClick_data() { TestDb::addKinds(); }
    void newCompanyHolidayByDoubleClick()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        // Copied out of the dialog and compared afterwards. A failing QCOMPARE inside the callback
        // would leave the callback before cmdOK is clicked, and the dialog would stay open.
        QString month, day, kubun;
        onNextDialog([&](KyujitsuHenshu *d) {
            month = d->cmbMonth->currentText();
            day = d->cmbDay->currentText();
            kubun = d->cmbKyujituKbn->currentText();
            d->txtKyujitu->setText(QStringLiteral("棚卸"));
            d->cmdOK->click();
        });
        s->lblDay_DblClick(HolidayYear::cellIndex(2010, 5, 6)); // a working Thursday
        QCOMPARE(month, QStringLiteral("5"));
        QCOMPARE(day, QStringLiteral("6"));
        QCOMPARE(kubun, QStringLiteral("所定休日"));
        // The dialog shows the day as 6, but the row holds ' 6', and the weekday is worked out
        // from the date: 6 May 2010 is a Thursday.
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P1' and 日 = ' 6' and 曜日 = '（木）' "
                       "and 休日名称 = '棚卸' and 休日区分 = 1"),
                 1);
        // The list is in date order, so 5/6 comes before the seeded 5/20.
        QCOMPARE(s->fxgKyujitu->currentRow(), 0); // the new holiday's row is selected
        QCOMPARE(back(s, 5, 6), 12583104);
    }

    // After the store the list stays on the holiday just stored, not on the first one.
    void storedHolidayStaysSelected_data() { TestDb::addKinds(); }
    void storedHolidayStaysSelected()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        onNextDialog([](KyujitsuHenshu *d) {
            d->txtKyujitu->setText(QStringLiteral("棚卸"));
            d->cmdOK->click();
        });
        s->lblDay_DblClick(HolidayYear::cellIndex(2010, 5, 27)); // after 創立記念日 (5/20)
        // The seeded 5/20, the new 5/27 and the ＜新規＞ row make three, with the new holiday at row
        // 1.
        QCOMPARE(s->fxgKyujitu->model()->rowCount(), 3);
        QCOMPARE(s->fxgKyujitu->currentRow(), 1);
        QCOMPARE(cell(s->fxgKyujitu, 1, 1), QStringLiteral("棚卸"));
    }

    void deleteNational_data() { TestDb::addKinds(); }
    void deleteNational()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        // 削除 acts on the selected row; its argument 0 means the list of national holidays, 1 the
        // company's.
        s->fxgShukusai->selectRow(0);
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        s->削除_Click(0);
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("「日付 =  5/ 3（月）、 祝祭日名称 = 憲法記念日」のデータを削除します。よろしいですか？"));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("データ削除確認"));
        QCOMPARE(count("select count(*) from 祝祭日一覧"), 0);
        // 3 May 2010 is a Monday, so without the holiday it falls back to a working day.
        QCOMPARE(back(s, 5, 3), 16777215);
    }

    void readOnlyWhileHeld_data() { TestDb::addKinds(); }
    void readOnlyWhileHeld()
    {
        if (!open(TestDb::currentKind()))
            return;
        // take() returns an empty string when the row was obtained, otherwise the holder's number
        // and name. The other user must take it before show(), since the screen decides on opening
        // whether it may edit.
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P1"), QString());
        KyujitsuIchiran *s = show();
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("休日一覧　「000002：鈴木」使用中")));
        QVERIFY(!s->MblnUpdKyujitu());
        // Nothing edits the holidays of a pattern held elsewhere.
        s->MintSelDayIdx = HolidayYear::cellIndex(2010, 5, 9);
        s->平日設定_Click();
        // The two seeded rows, P1's and P9's, and no third one for 9 May.
        QCOMPARE(count("select count(*) from 会社規定休日一覧"), 2);
        QVERIFY(m_msgs->rec.shown.empty());
    }

    void newPatternHasNoHolidays_data() { TestDb::addKinds(); }
    void newPatternHasNoHolidays()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show(QString(), 1);
        QCOMPARE(back(s, 5, 2), 12648447); // Sunday 法定休日 by the new pattern's kinds
        // Only the ＜新規＞ row: neither P1's nor P9's holidays may appear under a pattern without a
        // code.
        QCOMPARE(s->fxgKyujitu->model()->rowCount(), 1);
        s->MintSelDayIdx = HolidayYear::cellIndex(2010, 5, 9);
        s->平日設定_Click(); // refused: no question, no row under the empty code
        s->新規_Click(1);
        QVERIFY(m_msgs->rec.shown.empty());
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = ''"), 0);
        s->findChild<QLineEdit *>("txtKyujituPtnCd")->setText("P2");
        s->findChild<QLineEdit *>("txtKyujituPtnName")->setText("新しい型");
        s->cmdUpdate_Click();
        // The insert stores the default kinds shown on screen, here 2 for Sunday.
        QCOMPARE(count("select 日曜日区分 from 休日パターン一覧 where 休日パターンコード = 'P2'"), 2);
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("休日一覧")));
    }

    // A pattern stored in the calendar the main menu opened recolours the menu's calendar: the
    // company holiday of 20 May 2010 in the colour stored.
    void storeRecoloursTheMainMenu_data() { TestDb::addKinds(); }
    void storeRecoloursTheMainMenu()
    {
        if (!open(TestDb::currentKind()))
            return;
        // Set before the menu is built, so that its calendar is drawn with this pattern.
        GstrKyujitsuPatternCd = QStringLiteral("P1");
        auto *menu = new MainMenu;
        menu->findChild<QComboBox *>("cmbYear")->setCurrentText(QStringLiteral("2010"));
        menu->findChild<QComboBox *>("cmbMonth")->setCurrentText(QStringLiteral(" 5"));
        QWidget *calendar = menu->findChild<QWidget *>("picCalendar");
        // Cells count from 0, so 1 May is cell 6 and 20 May is cell 6 + 19 = 25.
        const int may20 = 25; // May 2010 begins on a Saturday, the seventh cell
        QCOMPARE(dayForeColor(calendar, may20), 255);
        auto *s = new KyujitsuIchiran;
        s->MintMode = 2;
        s->MstrSelKyujituPtnCd = QStringLiteral("P1");
        s->cmbYear->setCurrentText(QStringLiteral("2010"));
        // Opened through the menu and not with show(), because the menu has to know the screen as
        // its child to follow its store.
        menu->openChild(s);
        // Class 8 is the company holiday. Green 128 is stored as 128 * 256 = 32768.
        s->setClassColour(8, QColor(0, 128, 0));
        s->cmdUpdate_Click();
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード = 'P1' and 会社規定休日色 = 32768"), 1);
        QCOMPARE(dayForeColor(calendar, may20), 32768);
    }

    // "Next" after a new pattern's store (opened from the masters list) starts the next new
    // pattern with the colours and kinds on screen, not the defaults.
    void nextKeepsTheColoursAndKinds_data() { TestDb::addKinds(); }
    void nextKeepsTheColoursAndKinds()
    {
        if (!open(TestDb::currentKind()))
            return;
        FakeMasterList list;
        auto *s = new KyujitsuIchiran;
        s->MintMode = 1;
        s->cmbYear->setCurrentText(QStringLiteral("2010"));
        list.open(s);
        // The pointer is used again after the move, which works because the same screen and its
        // widgets go on to the next pattern.
        auto *saturday = s->findChild<QComboBox *>(arrayName(QStringLiteral("cmbKyujituKbn"), 7));
        QCOMPARE(saturday->currentIndex(), 1); // a new pattern's Saturday: 所定休日
        saturday->setCurrentIndex(0);
        s->setClassColour(1, QColor(0, 128, 0)); // Sunday green
        s->findChild<QLineEdit *>("txtKyujituPtnCd")->setText("P2");
        s->findChild<QLineEdit *>("txtKyujituPtnName")->setText("土曜出勤");
        s->cmdUpdate_Click();
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード = 'P2' and 土曜日区分 = 0"
                       " and 日曜日色 = 32768"),
                 1);
        // Exactly one refresh, carrying the code just stored.
        QCOMPARE(list.refreshedOn, QStringList({"P2"}));
        // Item 2 is the move to the next pattern. After a new pattern it leads to another blank
        // one.
        auto *next = arrayItem<QPushButton>(s, QStringLiteral("cmdDataMove"), 2);
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(s->findChild<QLineEdit *>("txtKyujituPtnCd")->text(), QString());
        QCOMPARE(s->findChild<QLineEdit *>("txtKyujituPtnName")->text(), QString());
        QCOMPARE(saturday->currentIndex(), 0);
        // The pattern in memory is checked apart from the widgets, as this is what the next store
        // has to agree with.
        QCOMPARE(s->pattern().kinds[7], 0);
        QCOMPARE(s->pattern().colours[1], 32768);
        QCOMPARE(s->findChild<QLabel *>(arrayName(QStringLiteral("lblKyujitu"), 1))->palette().color(QPalette::WindowText),
                 QColor(0, 128, 0));
        // The next pattern is stored as a new one with them, the first one left as it was.
        s->findChild<QLineEdit *>("txtKyujituPtnCd")->setText("P3");
        s->findChild<QLineEdit *>("txtKyujituPtnName")->setText("土曜出勤二");
        s->cmdUpdate_Click();
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード in ('P2', 'P3') and 土曜日区分 = 0"
                       " and 日曜日色 = 32768"),
                 2);
    }

    // The screen's keys are F10 to F12: Home in the name moves the caret, not to pattern P0.
    void homeStaysInTheField()
    {
        if (!open(TestDb::Embedded))
            return;
        // P0 sorts before P1, so a Home key taken as a move to the first pattern would have
        // somewhere to go and would be noticed.
        exec("insert into 休日パターン一覧 values ('01', 'P0', '日曜休', 255, 1, 255, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
             "0, 0, 255)");
        GsubGetKyujitsuPatternList();
        KyujitsuIchiran *s = show();
        auto *name = s->findChild<QLineEdit *>("txtKyujituPtnName");
        QCOMPARE(name->text(), QStringLiteral("土日祝"));
        // The caret starts away from the beginning, so that Home has a visible effect.
        name->setCursorPosition(2);
        QTest::keyClick(name, Qt::Key_Home);
        QCOMPARE(name->cursorPosition(), 0);
        QCOMPARE(s->findChild<QLineEdit *>("txtKyujituPtnCd")->text(), QStringLiteral("P1"));
    }

    void copyUnderAnotherCode_data() { TestDb::addKinds(); }
    void copyUnderAnotherCode()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        auto *code = s->findChild<QLineEdit *>("txtKyujituPtnCd");
        code->setText("P3");
        // setText() does not emit textEdited, which a user's typing would, so the signal is sent
        // by hand.
        emit code->textEdited("P3");
        QVERIFY(s->findChild<QPushButton *>("cmdBetumei")->isEnabled());
        s->findChild<QPushButton *>("cmdBetumei")->click();
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード in ('P1', 'P3')"), 2);
        // The copy takes the company holidays along; P1 keeps its own.
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P3' and 日 = '20'"), 1);
        QCOMPARE(s->currentKey(), QStringLiteral("P3"));
        QCOMPARE(s->keys().size(), 2);
        // The exclusive-use row follows the copy.
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P3"), QStringLiteral("000001：山田"));
        // P1 must be free again once the screen has moved to P3.
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P1"), QString());
    }

    // A copy the database refuses leaves an unstored new pattern: the next 更新 inserts it and
    // never renames the pattern that was copied.
    void failedCopyLeavesANewPattern_data() { TestDb::addKinds(); }
    void failedCopyLeavesANewPattern()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        auto *code = s->findChild<QLineEdit *>("txtKyujituPtnCd");
        // Setting P1 straight away would change nothing and emit no signal. Going through P9 makes
        // the code count as changed while it ends on one that already exists.
        code->setText("P9");
        code->setText("P1");
        s->findChild<QPushButton *>("cmdBetumei")->click();
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("データ重複"));
        QVERIFY(!s->isStored());
        code->setText("P4");
        s->cmdUpdate_Click();
        // P4 was inserted beside P1. Had the store updated P1 to the new code, only one row would
        // match.
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード in ('P1', 'P4')"), 2);
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P1' and 日 = '20'"), 1);
    }

    void rowKeptWhileUnloadRefused_data() { TestDb::addKinds(); }
    void rowKeptWhileUnloadRefused()
    {
        if (!open(TestDb::currentKind()))
            return;
        KyujitsuIchiran *s = show();
        // An empty name is a change that cannot be stored: answering Yes to saving fails the
        // check, and the close is refused.
        s->findChild<QLineEdit *>("txtKyujituPtnName")->clear();
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("休日パターン名称が未入力です。"));
        QVERIFY(s->isVisible());
        // The pattern is still held while the screen stays open.
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P1"), QStringLiteral("000001：山田"));
        // No drops the change, so this time the screen closes.
        m_msgs->rec.setNextAnswer(MsgBox::AnsNo);
        s->close();
        // The pending deletion of the closed screen has to run before the row is probed.
        AppFlush::flush();
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P1"), QString());
    }

    void holidayDialogCheck_data() { TestDb::addKinds(); }
    void holidayDialogCheck()
    {
        if (!open(TestDb::currentKind()))
            return;
        // Never shown modally: the test calls cmdOK_Click() itself and reads from its result
        // whether the entry was accepted. The first argument 0 makes it the dialog for national
        // holidays, which have no kind to choose.
        KyujitsuHenshu d(0, "2010", "P1");
        QCOMPARE(d.windowTitle().endsWith(QStringLiteral("祝祭日編集")), true);
        QVERIFY(d.cmbKyujituKbn->isHidden());
        d.cmbMonth->setCurrentText("2");
        // 2010 is not a leap year, so 29 February has no weekday and OK must refuse it.
        d.cmbDay->setCurrentText("29");
        QCOMPARE(d.lblYoubi->text(), QString());
        d.txtKyujitu->setText("祭");
        QVERIFY(!d.cmdOK_Click());
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("日付が不正です。"));
        // The month entered as 05 has to be read as 5: the weekday is that of 4 May 2010, and the
        // row holds ' 5'.
        d.cmbMonth->setCurrentText("05");
        d.cmbDay->setCurrentText("4");
        QCOMPARE(d.lblYoubi->text(), QStringLiteral("（火）"));
        QVERIFY(d.cmdOK_Click());
        QCOMPARE(count("select count(*) from 祝祭日一覧 where 月 = ' 5' and 日 = ' 4' and 曜日 = '（火）'"), 1);
    }
};

// Supplies main() with a QApplication. The moc include below is needed because the Q_OBJECT
// classes are defined in this source and not in a header.
QTEST_MAIN(TstHolidayScreen)
#include "tst_holiday_screen.moc"
