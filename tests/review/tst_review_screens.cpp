/*
 * Drives the paid-leave, history, balance and period screens as a user would, through menus, keys,
 * buttons and combos, and compares what they display with the rows left in a test database. A test
 * opens the database under a login, seeds rows, sets the target employee, then shows a screen
 * directly or from the timesheet's menu. Modal screens block their caller, so their checks run
 * from a timer queued beforehand, and the values gathered there are compared after the dialog has
 * closed. The message recorder is shared by the tests through a member, and a message left in it
 * at the end fails the test.
 */
#include "core/cado.h"
#include "core/gui/monthcombos.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/yukyu.h"
#include "review/gui/hyojitukisuudialog.h"
#include "review/gui/kinmurirekiscreen.h"
#include "review/gui/review_screens.h"
#include "review/gui/yuukyulistscreen.h"
#include "review/gui/yuukyushutokuscreen.h"
#include "review_fixture.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;
using namespace ReviewFixture;

namespace {

// The index picks one control of an array: for cmbYear and cmbMonth, 0 is the start of the range
// and 1 its end. The default of -1 is for combos that stand alone, such as cmbName.
QComboBox *combo(QObject *s, const char *name, int index = -1)
{
    return findCombo(s, QString::fromUtf8(name), index);
}

// Year and month are joined with no separator because the month texts are two characters wide: May
// 2009 to April 2010 reads "2009 5-2010 4", and a start in November reads "200911".
QString rangeOf(QObject *s)
{
    return combo(s, "cmbYear", 0)->currentText() + combo(s, "cmbMonth", 0)->currentText() + u'-'
           + combo(s, "cmbYear", 1)->currentText() + combo(s, "cmbMonth", 1)->currentText();
}

// Blank entries are kept, so a name combo offering no employee gives a list of one empty string,
// not an empty list.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QColor fore(QLabel *l) { return l->palette().color(QPalette::WindowText); }

// With KORVANI_GRAB_DIR set, the screen's image is saved there for a look at it.
void grab(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("KORVANI_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// A second section K2 under J1/B1, and 000004 in K1 until the closing date of "2010 4", then in
// K2 (for the balance: until the end of fiscal 2010, then in K2).
void movingEmployee(CADO &db, const QString &movesOn)
{
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K2', '二課', '', '二課', '', '01', '', 0,"
                              " '2000/01/01', ?, ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    // A failing QVERIFY in this helper returns from the helper alone; the calling test is marked
    // as failed but runs on.
    QVERIFY(shain(db, "000004", "田中", "次郎", "R0"));
    const QDate next = QDate::fromString(movesOn, "yyyy/MM/dd");
    // The first membership ends the day before the move, so the two rows neither overlap nor leave
    // a gap: a move on 2010/04/21 ends it on 2010/04/20. The update selects by employee number
    // alone, so it has to run before the K2 row is inserted, or it would change that row too.
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 履歴終了日 = ?, 履歴有効日 = ? where 社員番号 = '000004'",
                              {CADO::dateParam(next.addDays(-1).toString("yyyy/MM/dd")),
                               CADO::dateParam(next.addDays(-1).toString("yyyy/MM/dd"))},
                              false));
    // The last value is a null that still carries the type QDate.
    QVERIFY(db.GfncblnExecute("insert into 所属履歴 values ('01', '000004', 'J1', 'B1', 'K2', '01', ?, ?, ?, '471212', ?)",
                              {CADO::dateParam(movesOn), CADO::dateParam(kOpen), CADO::dateParam(kOpen),
                               QVariant(QMetaType::fromType<QDate>())},
                              false));
    // And someone who stays in K2.
    QVERIFY(shain(db, "000005", "高橋", "三郎", "R0"));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K2' where 社員番号 = '000005'", false));
}

// Runs body on the modal dialog that `open` shows, then closes it.
QString onModal(const std::function<void()> &open, const std::function<void(QWidget *)> &body)
{
    // Stays empty when no modal widget came up, and body has then not run. Callers therefore
    // compare the returned name with the screen they expect.
    QString name;
    // Queued before open() is called, because open() does not return while the dialog is up; the
    // timer fires inside the dialog's own event loop. The lambda refers to locals of this
    // function, so open has to be a call that blocks in such a loop.
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        // Read before body runs, since body is free to close the dialog.
        name = d->objectName();
        body(d);
        // Without this close, open() would go on waiting whenever body leaves the dialog up.
        if (d->isVisible())
            d->close();
    });
    open();
    return name;
}

} // namespace

// Runs each test against its own database and message recorder. Screens are created with new and
// not deleted by the tests: cleanup() deletes whatever is still loaded, so a test may return early
// at any point. The handle in m_h is for tests that open the database through managerHistory();
// the others hold theirs in a local variable.
class TstReviewScreens : public QObject
{
    Q_OBJECT
    ScopedMessages *m_msgs = nullptr;

    // The history for the employee's month as its openers hand it over.
    KinmuRirekiScreen *history(const QString &shain, const QString &to, int shimebi = 20)
    {
        // The three fields are filled before show(), the order in which the tests here prepare
        // every history they open themselves.
        auto *s = new KinmuRirekiScreen;
        s->MstrShainBng = shain;
        s->MintSimeDay = shimebi;
        s->MstrNenGetudoTo = to;
        s->show();
        return s;
    }
    // A manager's history of 000001 over six months ending with the month; null after a skip.
    TestDb::Handle m_h;
    KinmuRirekiScreen *managerHistory(const QString &to)
    {
        // Kept in the member, not in a local, so that the database stays open after this helper
        // returns and the test works on the screen. The login is 000002, while the employee shown
        // is 000001.
        m_h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!m_h.db)
            return nullptr;
        target("000001");
        GstrKinmuRirekiKikan = " 6";
        return history("000001", to);
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        // An empty handler replaces the exit action, so that a screen asking to exit does not end
        // the test run.
        Screens::setExitHandler([] {});
        // Has to come before the tests that build their screen by name through Screens::create().
        Review::registerScreens();
    }
    void init() { m_msgs = new ScopedMessages; }
    void cleanup()
    {
        // A test that expects a message must clear the recorder itself, as balanceReadFails()
        // does. When the test has already failed, the check passes, so the first failure is the
        // one reported.
        QVERIFY2(m_msgs->rec.shown.empty() || QTest::currentTestFailed(), qPrintable(m_msgs->rec.lastText()));
        delete m_msgs;
        // The screens go before the fixture is cleaned up and the handle released, so none of them
        // outlives the database it was working on.
        for (Screen *s : Screens::loaded())
            delete s;
        KinmuFixture::cleanup();
        m_h = {};
    }

    // From the timesheet's menu: the history ends at its month and holds the user's period,
    // showing the newest six months; the periods dialog is offered too.
    void historyFromTimesheet()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!h.db)
            return;
        QVERIFY(month(*h.db, "000001", "2010 4", 20, 9600, 1));
        // Twelve months ending in "2010 4" begin in "2009 5". With six columns on screen the
        // scroll bar runs from 0 to 12 - 6 = 6, and at 6 the first column is six months after May
        // 2009, which is 2009/11.
        GstrKinmuRirekiKikan = "12";
        target("000001");
        auto *sheet = new KinmuHyo;
        sheet->show();
        QApplication::setActiveWindow(sheet);
        QAction *item = sheet->findChild<QAction *>("MenuKinmuRireki");
        QVERIFY(item && item->isEnabled());
        QVERIFY(sheet->findChild<QAction *>("MenuHyojiTukisuu")->isEnabled());
        QVERIFY(sheet->findChild<QAction *>("MenuYuukyuList")->isEnabled());
        QVERIFY(sheet->findChild<QAction *>("MenuYuukyuuShutoku")->isEnabled());
        QString range, last, first, name;
        // Starting at -1 makes the comparisons below fail if the dialog never opened or the lambda
        // returned early.
        int hsb = -1, hsbMax = -1;
        // The lambda gathers values and the test compares them afterwards, because a failing check
        // inside the lambda would leave the lambda and not the test.
        const QString opened = onModal([&] { item->trigger(); }, [&](QWidget *d) {
            range = rangeOf(d);
            auto *s = qobject_cast<KinmuRirekiScreen *>(d);
            // Polled, not compared once, because the bar may reach its end only after further
            // events have been handled.
            QTRY_COMPARE(s->hsbScroll->value(), s->hsbScroll->maximum());
            hsb = s->hsbScroll->value();
            hsbMax = s->hsbScroll->maximum();
            first = s->lblNenGetudo[0]->text();
            last = s->lblNenGetudo[5]->text();
            name = combo(d, "cmbName")->currentText();
        });
        QCOMPARE(opened, QStringLiteral("勤務表履歴"));
        QCOMPARE(range, QStringLiteral("2009 5-2010 4"));
        QCOMPARE(hsbMax, 6);
        QCOMPARE(hsb, 6);
        QCOMPARE(first, QStringLiteral("2009/11"));
        QCOMPARE(last, QStringLiteral("2010/ 4"));
        QCOMPARE(name, QStringLiteral("000001：山田　太郎"));
    }

    // The timesheet's other menu items open the list over the fiscal year of its month with every
    // kind ticked, the balance of that year, and the periods on the session's values.
    void menusFromTimesheet()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        QVERIFY(day(*h.db, "000001", "2010 4", 4, " 5", "月", "101", ""));
        GstrKinmuRirekiKikan = " 6";
        GstrKyushutsuIchiranKikan = " 2";
        GstrSagyoRirekiKikan = "12";
        target("000001");
        auto *sheet = new KinmuHyo;
        sheet->show();
        QApplication::setActiveWindow(sheet);
        const auto item = [sheet](const char *n) { return sheet->findChild<QAction *>(QString::fromUtf8(n)); };
        QString range, ticks, first;
        QCOMPARE(onModal([&] { item("MenuYuukyuList")->trigger(); }, [&](QWidget *d) {
                     range = rangeOf(d);
                     // One digit per tick box in the order of the kinds, so "111" means that whole
                     // days, morning halves and afternoon halves are ticked.
                     for (QCheckBox *c : static_cast<YuukyuListScreen *>(d)->chkHyojiKind)
                         ticks += c->isChecked() ? u'1' : u'0';
                     first = d->findChild<QLabel *>("lblDate_0")->text();
                 }),
                 QStringLiteral("有休一覧"));
        // The timesheet's month "2010 4" is the first month of fiscal 2010, which runs to March
        // 2011.
        QCOMPARE(range, QStringLiteral("2010 4-2011 3"));
        QCOMPARE(ticks, QStringLiteral("111"));
        QCOMPARE(first, QStringLiteral("2010年 4月 5日(月)"));
        QString year, carry, name;
        QCOMPARE(onModal([&] { item("MenuYuukyuuShutoku")->trigger(); }, [&](QWidget *d) {
                     year = static_cast<YuukyuShutokuScreen *>(d)->cmbYear()->currentText();
                     carry = d->findChild<QLineEdit *>("txtYuuKurikosi")->text();
                     name = combo(d, "cmbName")->currentText();
                 }),
                 QStringLiteral("有休取得数"));
        QCOMPARE(year, QStringLiteral("2010"));
        QCOMPARE(carry, QStringLiteral("3"));
        QCOMPARE(name, QStringLiteral("000001：山田　太郎"));
        QString periods;
        QCOMPARE(onModal([&] { item("MenuHyojiTukisuu")->trigger(); }, [&](QWidget *d) {
                     for (QComboBox *c : static_cast<HyojiTukisuuDialog *>(d)->cmbMonth)
                         periods += c->currentText();
                 }),
                 QStringLiteral("表示月数設定"));
        // The three two-character texts run together: " 6" for the history, " 2" for the second
        // period and "12" for the third.
        QCOMPARE(periods, QStringLiteral(" 6 212"));
    }

    // The login's month blinks in its column: dark blue and white by turns.
    void blink()
    {
        KinmuRirekiScreen *s = managerHistory("2010 4");
        if (!s)
            return;
        // Six months ending in "2010 4" begin in November 2009 and fill the six columns exactly,
        // so there is nothing to scroll and the bar is hidden.
        QCOMPARE(rangeOf(s), QStringLiteral("200911-2010 4"));
        QVERIFY(s->hsbScroll->isHidden());
        QCOMPARE(s->tmrKinmuRireki->interval(), 500);
        QLabel *now = s->lblNenGetudo[5];
        QCOMPARE(now->text(), QStringLiteral("2010/ 4"));
        const QColor blue(0, 0, 0x80), white(0xFF, 0xFF, 0xFF);
        // The column starts out blue; the first change to white comes with a timer tick.
        QCOMPARE(fore(now), blue);
        // The limit of 1500 ms is three timer intervals, which leaves room for a late tick.
        QTRY_COMPARE_WITH_TIMEOUT(fore(now), white, 1500);
        QTRY_COMPARE_WITH_TIMEOUT(fore(now), blue, 1500);
        QCOMPARE(fore(s->lblNenGetudo[4]), blue);
        grab(s, QStringLiteral("kinmurireki"));
        // Out of the range, nothing blinks.
        combo(s, "cmbMonth", 1)->setCurrentText(" 3");
        QTest::qWait(1200);
        for (QLabel *l : s->lblNenGetudo)
            QCOMPARE(fore(l), blue);
    }

    // Page Up and Page Down do not step the months, wherever the focus is.
    void pageKeys()
    {
        KinmuRirekiScreen *s = managerHistory("2010 4");
        if (!s)
            return;
        // Keyboard focus takes effect only in an active window, so the key presses below depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(s));
        // A plain QComboBox moves its own selection on these keys, so the second round would
        // change the end month if the screen let them through to the combo.
        for (QWidget *focus : {static_cast<QWidget *>(s), static_cast<QWidget *>(combo(s, "cmbMonth", 1))}) {
            focus->setFocus();
            // The key goes to whichever widget really has the focus, or to the screen when none
            // has, as keyClick needs a widget to send to.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_PageUp);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_PageDown);
            QCOMPARE(rangeOf(s), QStringLiteral("200911-2010 4"));
        }
        // The month buttons do step, and the new month is read once.
        s->findChild<QPushButton *>("cmdNxtMth_1")->click();
        // The button with index 1 moves the end of the range by a month and leaves the start where
        // it was, so the range grows to seven months.
        QCOMPARE(rangeOf(s), QStringLiteral("200911-2010 5"));
    }

    // 表示月数設定 stores the chosen periods; the next history opens with them.
    void periods()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!h.db)
            return;
        target("000001", "2011 3");
        GstrKinmuRirekiKikan = " 6";
        GstrKyushutsuIchiranKikan = " 2";
        GstrSagyoRirekiKikan = " 6";
        {
            HyojiTukisuuDialog d;
            QString shown;
            // Queued before exec(), which blocks until the dialog is closed.
            QTimer::singleShot(0, [&] {
                shown = d.cmbMonth[0]->currentText() + d.cmbMonth[1]->currentText() + d.cmbMonth[2]->currentText();
                grab(&d, QStringLiteral("hyojitukisuu"));
                // The text needs its leading blank: setCurrentText on a combo that is not editable
                // does nothing when no entry matches.
                d.cmbMonth[0]->setCurrentText(" 9");
                d.cmbMonth[2]->setCurrentText("12");
                QTest::keyClick(&d, Qt::Key_Return);
            });
            QCOMPARE(d.exec(), int(QDialog::Accepted));
            QCOMPARE(shown, QStringLiteral(" 6 2 6"));
        }
        // The row is that of the login 000002, not of the target employee 000001. The middle
        // period was not touched and keeps " 2".
        QCOMPARE(TestDb::rows("select 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間 from 社員一覧 where 社員番号 = '000002'"),
                 QStringList{" 9| 2|12"});
        KinmuRirekiScreen *s = history("000001", "2011 3");
        // Nine months ending in March 2011 begin in July 2010, which shows that the history took
        // the period just stored and not the earlier six.
        QCOMPARE(rangeOf(s), QStringLiteral("2010 7-2011 3"));
        // キャンセル (Esc) stores nothing.
        HyojiTukisuuDialog d;
        QTimer::singleShot(0, [&] {
            d.cmbMonth[0]->setCurrentText(" 1");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        d.exec();
        QCOMPARE(GstrKinmuRirekiKikan, QStringLiteral(" 9"));
    }

    // A user who sees his own section only: a range change keeps office, department and section
    // at his own, and lists only their employees, also when the employee shown has moved on.
    void scopeOne_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("history") << "勤務表履歴";
        QTest::newRow("paid-leave list") << "有休一覧";
        QTest::newRow("balance") << "有休取得数";
    }
    void scopeOne()
    {
        QFETCH(QString, screen);
        auto h = KinmuFixture::open(TestDb::Embedded, "000003");
        if (!h.db)
            return;
        const bool balance = screen == u"有休取得数";
        // The move falls on the first day after the period each screen opens on: 2011/04/01
        // follows fiscal 2010, and 2010/04/21 follows the month "2010 4" with closing day 20. One
        // step forward is then enough to reach K2.
        movingEmployee(*h.db, balance ? "2011/04/01" : "2010/04/21");
        QCOMPARE(GintKojinSansho, 1);
        target("000004");
        GstrKinmuRirekiKikan = " 6";
        Screen *s = Screens::create(screen);
        // The casts give null for any other screen type, so the chain finds out which screen the
        // name produced and fills it in the way that screen is opened.
        if (auto *r = qobject_cast<KinmuRirekiScreen *>(s)) {
            r->MstrShainBng = "000004";
            r->MintSimeDay = 20;
            r->MstrNenGetudoTo = "2010 4";
            s->show();
        } else if (qobject_cast<YuukyuListScreen *>(s)) {
            // The list takes its range through its combos, a month and a number of months, where
            // the history takes fields.
            GsubSetRirekiNengetsu(s, "2010 4", " 3");
            s->show();
        } else {
            auto *b = qobject_cast<YuukyuShutokuScreen *>(s);
            b->MstrShainBng = "000004";
            b->MintSimeDay = 20;
            b->cmbYear()->setCurrentText("2010");
            s->show();
        }
        // Confirms the starting point: before the step the employee is still listed in K1 and the
        // section combo is locked.
        QCOMPARE(GfncstrGetCode(combo(s, "cmbName")->currentText()), QStringLiteral("000004"));
        QVERIFY(!combo(s, "cmbBuka")->isEnabled());
        // On to the date on which he is in K2.
        if (balance)
            s->findChild<QPushButton *>("cmdNxtYear")->click();
        else
            s->findChild<QPushButton *>("cmdNxtMth_1")->click();
        QCOMPARE(GfncstrGetCode(combo(s, "cmbJigyosho")->currentText()), QStringLiteral("J1"));
        QCOMPARE(GfncstrGetCode(combo(s, "cmbBumon")->currentText()), QStringLiteral("B1"));
        QCOMPARE(GfncstrGetCode(combo(s, "cmbBuka")->currentText()), QStringLiteral("K1"));
        const QStringList names = items(combo(s, "cmbName"));
        // Neither may appear: 000004 has just moved to K2, and 000005 belonged there from the
        // start. Either name would mean the list had followed the employee into the other section.
        QVERIFY2(!names.join(',').contains("000004") && !names.join(',').contains("000005"), qPrintable(names.join(',')));
        QVERIFY(names.join(',').contains("000003"));
        // With the shown employee no longer in the list, the selection falls back to the blank
        // entry.
        QCOMPARE(combo(s, "cmbName")->currentText(), QString());
    }

    // Section K3 is set up on 2010/04/01: its manager's lists ending in "2010 3" keep K3 in the
    // locked combo and offer no employee of another section; ending in "2010 4" K3 is shown by
    // its name with its two members.
    void lockedUnitNeverWidens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("history") << "勤務表履歴";
        QTest::newRow("paid-leave list") << "有休一覧";
    }
    void lockedUnitNeverWidens()
    {
        QFETCH(QString, screen);
        auto h = KinmuFixture::open(TestDb::Embedded, "000004", true);
        if (!h.db)
            return;
        target("000004", "2010 3");
        // The target section is set to K3 on top of what target() sets, before the screen is
        // created.
        GstrTargetBukaCd = "K3";
        GstrKinmuRirekiKikan = " 3";
        Screen *s = Screens::create(screen);
        if (auto *r = qobject_cast<KinmuRirekiScreen *>(s)) {
            r->MstrShainBng = "000004";
            r->MintSimeDay = 20;
            r->MstrNenGetudoTo = "2010 3";
        } else {
            GsubSetRirekiNengetsu(s, "2010 3", " 3");
        }
        s->show();
        QVERIFY(!combo(s, "cmbBuka")->isEnabled());
        // For "2010 3" the combo holds the bare code, with no name after it, because K3 begins
        // only on 2010/04/01. The name list then has just its blank entry.
        QCOMPARE(combo(s, "cmbBuka")->currentText(), QStringLiteral("K3"));
        QCOMPARE(items(combo(s, "cmbName")), QStringList{""});
        s->findChild<QPushButton *>("cmdNxtMth_1")->click();
        QCOMPARE(combo(s, "cmbBuka")->currentText(), QStringLiteral("K3：三課"));
        QCOMPARE(items(combo(s, "cmbName")), (QStringList{"", "000004：小林　四郎", "000005：加藤　五郎"}));
    }

    // The list shows the days and counts; the kinds filter the lines, not the counts; its balance
    // button opens the year of the timesheet's month.
    void yuukyuList()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!h.db)
            return;
        // Eleven whole days, with a morning half in the second slot of the first day, make twelve
        // lines. Every row is given the weekday text 月, and that stored text is what the date
        // label shows below.
        for (int i = 0; i < 11; ++i)
            QVERIFY(day(*h.db, "000001", "2010 5", i, GfncstrSpace2(i + 1), "月", "101", i == 0 ? "102" : ""));
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        target("000001");
        GintTargetNendo = 2010;
        auto *s = new YuukyuListScreen;
        // As the timesheet's menu sets it: fiscal 2011's range this time.
        combo(s, "cmbYear", 1)->setCurrentText("2012");
        combo(s, "cmbMonth", 0)->setCurrentText(" 4");
        combo(s, "cmbYear", 0)->setCurrentText("2010");
        // The range now runs from April 2010 to March 2012 and so takes in the rows of "2010 5".
        combo(s, "cmbMonth", 1)->setCurrentText(" 3");
        for (QCheckBox *c : s->chkHyojiKind)
            c->setChecked(true);
        s->show();
        QCOMPARE(s->list().counts, (std::array<int, 3>{11, 1, 0}));
        QCOMPARE(s->findChild<QLabel *>("lblYuukyu")->text(), QStringLiteral("11"));
        QVERIFY(!s->vsbYuukyu->isHidden());
        // Twelve lines with a largest scroll position of 2 means that ten are visible at once.
        QCOMPARE(s->vsbYuukyu->maximum(), 2);
        QCOMPARE(s->findChild<QLabel *>("lblShubetu_1")->text(), QStringLiteral("午前半有休"));
        grab(s, QStringLiteral("yuukyulist"));
        s->chkHyojiKind[0]->setChecked(false);
        QCOMPARE(s->findChild<QLabel *>("lblYuukyu")->text(), QStringLiteral("11"));
        // Without the whole days a single line is left, the morning half of May 1st, so the bar
        // goes away while the count stays at 11.
        QVERIFY(s->vsbYuukyu->isHidden());
        QCOMPARE(s->findChild<QLabel *>("lblDate_0")->text(), QStringLiteral("2010年 5月 1日(月)"));
        QCOMPARE(s->findChild<QLabel *>("lblDate_1")->text(), QString());
        s->chkHyojiKind[1]->setChecked(false);
        // The kind still ticked has no entries, so there is nothing to export. The balance button
        // stays enabled because it depends on the employee, not on the lines.
        QVERIFY(!s->findChild<QPushButton *>("cmdExcel")->isEnabled());
        QVERIFY(s->cmdYuukyuShutoku->isEnabled());
        // The balance opens on fiscal 2010, the timesheet's, not on the list's range.
        QString year, shown;
        onModal([&] { s->cmdYuukyuShutoku->click(); }, [&](QWidget *d) {
            year = static_cast<YuukyuShutokuScreen *>(d)->cmbYear()->currentText();
            shown = d->findChild<QLineEdit *>("txtYuuKurikosi")->text();
        });
        QCOMPARE(year, QStringLiteral("2010"));
        QCOMPARE(shown, QStringLiteral("3"));
        // The blank employee shows nothing, whatever is ticked.
        combo(s, "cmbName")->setCurrentIndex(0);
        s->chkHyojiKind[0]->setChecked(true);
        QCOMPARE(s->findChild<QLabel *>("lblDate_0")->text(), QString());
        QCOMPARE(s->findChild<QLabel *>("lblYuukyu")->text(), QString());
        QVERIFY(!s->cmdYuukyuShutoku->isEnabled());
    }

    // Leaving the year stores the shown year's carry-over and grant and the next year's carry,
    // nothing else; the timesheet's counters follow the stored year it shows.
    void balanceStore_data() { TestDb::addKinds(); }
    // The balance texts read carried, granted, taken for whole days, then the same three for half
    // days.
    void balanceStore()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind), "000001");
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        QVERIFY(balance(*h.db, "000001", "2011", 9, 20, 2, 9, 10, 3));
        QVERIFY(balance(*h.db, "000001", "2012", 1, 20, 0, 1, 10, 0));
        target("000001");
        // Zeroed so that the values checked later can only have come from the store.
        GintYukyuHoyu = GintYukyuZan = 0;
        auto *s = new YuukyuShutokuScreen;
        s->MstrShainBng = "000001";
        s->MintSimeDay = 20;
        s->cmbYear()->setCurrentText("2010");
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(s->txtYuuFuyo->isEnabled());
        // Available is 3 carried + 20 granted = 23, and 4 taken leaves 19.
        QCOMPARE(s->lblYuuKanou->text(), QStringLiteral("23"));
        QCOMPARE(s->lblYuuZanNissuu->text(), QStringLiteral("19"));
        grab(s, QStringLiteral("yuukyushutoku"));
        s->txtYuuFuyo->setFocus();
        // Selecting the old text first lets the typed 25 replace it instead of being added to it.
        s->txtYuuFuyo->selectAll();
        QTest::keyClicks(s->txtYuuFuyo, "25");
        QTest::keyClick(s->txtYuuFuyo, Qt::Key_Return);
        QCOMPARE(s->lblYuuKanou->text(), QStringLiteral("28"));
        QCOMPARE(QApplication::focusWidget(), s->txtHanKurikosi);
        // Page Up moves to the next year here, and leaving 2010 is what stores it.
        QTest::keyClick(s, Qt::Key_PageUp);
        QCOMPARE(s->MstrNendo, QStringLiteral("2011"));
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("3|25|4|0|10|1"));
        // 2010 leaves 3 + 25 - 4 = 24 days, but 20 are carried: the limit is not the 25 just typed
        // but the 20 granted in the 2011 row. The half days carry 0 + 10 - 1 = 9, which is within
        // the limit.
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("20|20|2|9|10|3"));
        // The carry goes one year ahead and no further, so 2012 is unchanged until 2011 itself is
        // stored.
        QCOMPARE(balanceRow("000001", "2012"), QStringLiteral("1|20|0|1|10|0"));
        // The timesheet stands in fiscal 2010, so its counters take that year's available 28 and
        // remaining 24.
        QCOMPARE(GintYukyuHoyu, 28);
        QCOMPARE(GintYukyuZan, 24);
        QCOMPARE(s->txtYuuKurikosi->text(), QStringLiteral("20"));
        // A year of another than the timesheet's leaves its counters alone; closing stores.
        s->txtHanFuyo->setText("7");
        s->close();
        QCOMPARE(balanceRow("000001", "2011"), QStringLiteral("20|20|2|9|7|3"));
        // Whole days leave 20 + 20 - 2 = 38 and carry 20. Half days leave 9 + 7 - 3 = 13 and carry
        // 10, the grant in the 2012 row, although 2011 now grants 7.
        QCOMPARE(balanceRow("000001", "2012"), QStringLiteral("20|20|0|10|10|0"));
        QCOMPARE(GintYukyuHoyu, 28);
        // No lock on the balance screen is left behind, neither for the year that was left nor for
        // the one closed.
        QCOMPARE(TestDb::rows("select count(*) from 排他制御 where 画面 = '有休取得数'"), QStringList{"0"});
    }

    // A second user opening the same year sees it in use until the first has stored and let go.
    void balanceInUse_data() { TestDb::addKinds(); }
    void balanceInUse()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind), "000002");
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        target("000001");
        // A second connection to the same database plays the other user.
        auto second = TestDb::openAgain(h);
        const Haita::Holder other{"01", "000003", "佐藤　一郎"};
        const QString key = YuukyuShutoku::lockKey("000001", "2010");
        QCOMPARE(key, QStringLiteral("0000012010"));
        auto *s = new YuukyuShutokuScreen;
        s->MstrShainBng = "000001";
        s->MintSimeDay = 20;
        s->cmbYear()->setCurrentText("2010");
        s->show();
        QVERIFY(s->txtYuuFuyo->isEnabled());
        // take() answers with the present holder's code and name when the year is in use, and with
        // an empty text when the lock was granted.
        QCOMPARE(Haita::take(*second, other, "有休取得数", key), QStringLiteral("000002：鈴木　花子"));
        s->txtYuuFuyo->setText("22");
        // The starting text cannot be a holder's name, so a close that stores nothing fails the
        // comparison below.
        QString heldWhileStoring = QStringLiteral("not stored");
        CADO::statementObserver() = [&](const QString &sql, const QVariantList &) {
            // Tries the lock at the first update of the balance, while the store is under way: the
            // screen must still hold the year at that moment.
            if (sql.startsWith("update 有休取得一覧") && heldWhileStoring == u"not stored")
                heldWhileStoring = Haita::take(*second, other, "有休取得数", key);
        };
        s->close();
        // The observer refers to this test's locals and stays set until replaced, so it is cleared
        // before the test goes on.
        CADO::statementObserver() = {};
        QCOMPARE(heldWhileStoring, QStringLiteral("000002：鈴木　花子"));
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("3|22|4|0|10|1"));
        QCOMPARE(Haita::take(*second, other, "有休取得数", key), QString());
    }

    // The other user's screen is read-only while the first holds the year.
    void balanceReadOnly()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000002");
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        target("000001");
        auto second = TestDb::openAgain(h);
        // The empty answer confirms that the other user got the lock before the screen is opened.
        QCOMPARE(Haita::take(*second, {"01", "000003", "佐藤　一郎"}, "有休取得数", "0000012010"), QString());
        auto *s = new YuukyuShutokuScreen;
        s->MstrShainBng = "000001";
        s->MintSimeDay = 20;
        s->cmbYear()->setCurrentText("2010");
        s->show();
        QVERIFY(!s->txtYuuFuyo->isEnabled());
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("　「000003：佐藤　一郎」使用中")));
        // A year without a row: zeros, nothing editable, nothing inserted.
        s->findChild<QPushButton *>("cmdPreYear")->click();
        // Zeros stand for a year that was read and has no row; a read that failed leaves the
        // fields empty instead, as balanceReadFails() checks.
        QCOMPARE(s->txtYuuKurikosi->text(), QStringLiteral("0"));
        QCOMPARE(s->lblYuuZanNissuu->text(), QStringLiteral("0"));
        QVERIFY(!s->txtYuuKurikosi->isEnabled());
        QVERIFY(s->findChild<QPushButton *>("cmdExcel")->isEnabled());
        QCOMPARE(balanceRow("000001", "2009"), QString());
    }

    // A failed read shows nothing, leaves the screen usable and stores nothing.
    void balanceReadFails()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, "000001");
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        target("000001");
        // With the table renamed, the screen's own query fails in the database, so its real error
        // path runs.
        QVERIFY(h.db->GfncblnExecute("alter table 有休取得一覧 rename to 有休退避", false));
        auto *s = new YuukyuShutokuScreen;
        s->MstrShainBng = "000001";
        s->MintSimeDay = 20;
        s->cmbYear()->setCurrentText("2010");
        s->show();
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        // The message was expected, and cleanup() would fail the test if it were left in the
        // recorder.
        m_msgs->rec.clear();
        QCOMPARE(s->txtYuuKurikosi->text(), QString());
        QVERIFY(!s->txtYuuKurikosi->isEnabled());
        QVERIFY(!s->findChild<QPushButton *>("cmdExcel")->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(s));
        // The table is back before the year is left, so an attempt to store would reach it and be
        // seen by the observer and in the row compared at the end.
        QVERIFY(h.db->GfncblnExecute("alter table 有休退避 rename to 有休取得一覧", false));
        bool stored = false;
        CADO::statementObserver() = [&](const QString &sql, const QVariantList &) {
            // Once true it stays true, so an update during either the year step or the close is
            // noticed.
            stored = stored || sql.startsWith("update 有休取得一覧");
        };
        s->findChild<QPushButton *>("cmdNxtYear")->click();
        s->close();
        CADO::statementObserver() = {};
        QVERIFY(!stored);
        QCOMPARE(balanceRow("000001", "2010"), QStringLiteral("3|20|4|0|10|1"));
    }
};

// Widgets need a full QApplication, which this macro creates; the logic tests get by with the
// guiless one.
QTEST_MAIN(TstReviewScreens)
#include "tst_review_screens.moc"
