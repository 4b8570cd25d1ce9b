/*
 * Drives the main menu through its widgets and checks what it shows, which globals it hands on and
 * which rows stay in the database. A test that needs the menu calls login(), which builds a
 * database, logs employee 000001 in and shows the menu; the test returns early when that gives
 * null. Some screens the menu opens are replaced by fakes that record what happened in static
 * members, so these have to be cleared between runs. The company choice and the schedule line are
 * checked on MenuData directly, without a database.
 */
#include "apptest.h"
#include "core/calendar.h"
#include "core/gui/calendarview.h"
#include "core/gui/clicklabel.h"
#include "core/gui/handover.h"
#include "core/gui/loginscreen.h"
#include "core/gui/mainmenu.h"
#include "core/login.h"
#include "core/menudata.h"
#include "storage/failing.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for a screen the menu opens. Constructing it counts as opening, and the list is static
// because the registered factory creates the object, not the test.
struct Fake : Screen
{
    explicit Fake(const QString &name) : Screen(name) { opened << name; }
    static inline QStringList opened;
};

// The schedule list as the main menu's schedule editing opens it: what it was handed, whether
// the menu was hidden while the list was asked for the day, and the days asked for. It shows
// itself from the day's dialog when showUp is set.
struct FakeScheduleList : Screen, ScheduleListHandOver, ScheduleDayDetail
{
    FakeScheduleList() : Screen(QStringLiteral("スケジュール一覧")) {}
    void MsubShowDetail(const QString &dayText) override
    {
        // The handed-over fields are copied during the call, so the test sees what the menu had
        // set before it asked for the day, even when this object is gone by then.
        days << dayText;
        handedOver = {MstrNenGetudo, QString::number(MintSimeDay), MstrShainBng};
        // Without a calling screen menuHidden keeps its earlier value, which the test sets to
        // false before it starts.
        if (MfrmCallGamen)
            menuHidden = MfrmCallGamen->isHidden();
        if (showUp)
            show();
    }
    static inline QStringList days, handedOver;
    static inline bool menuHidden = false, showUp = false;
};

// A failing QVERIFY returns from this helper only: the test is marked as failed, but the caller
// goes on with its next statement.
void exec(CADO &db, const char *sql, const QVariantList &p = {}) { QVERIFY(db.GfncblnExecute(sql, p, false)); }

// The holiday pattern P1 of the fixture's employees, a national and a company holiday of April 2010.
void holidays(CADO &db)
{
    // Three neighbouring days tell the sources apart: the 28th belongs to pattern P9, the 29th is
    // national and the 30th belongs to P1. The P1 row ends in 32768, the text colour calendar()
    // expects on the 30th.
    exec(db, "insert into 休日パターン一覧 values ('01', 'P1', '土日', 255, 0, 255, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
             " 16711680, 1, 32768)");
    // The month is padded with a blank to two characters, so April is ' 4', the form the month
    // combo shows as well.
    exec(db, "insert into 祝祭日一覧 values ('2010', ' 4', '29', '（木）', '昭和の日')");
    exec(db, "insert into 会社規定休日一覧 values ('01', 'P1', '2010', ' 4', '30', '（金）', '創立記念日', 1)");
    exec(db, "insert into 会社規定休日一覧 values ('01', 'P9', '2010', ' 4', '28', '（水）', '他のパターン', 1)");
}

QPushButton *button(QWidget *w, int i) { return arrayItem<QPushButton>(w, QStringLiteral("cmdMenu"), i); }
QString lineOf(QWidget *w, int i)
{
    return arrayItem<QLabel>(w, QStringLiteral("lblSchedule"), i)->text();
}

} // namespace

// Qt Test runs each private slot as a test, apart from the init and cleanup slots, and takes its
// rows from the slot of the same name ending in _data. m_h holds the database of the running test
// until cleanup() empties it.
class TstMainMenu : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

    // Logs 000001 (the representative) in to company 01 and returns the main menu.
    MainMenu *login()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return nullptr;
        // The fixture rows must be in place before tryLogin() runs, because it logs in as one of
        // these employees on the database at m_h.path.
        Fixture::company(*m_h.db);
        Fixture::secondCompany(*m_h.db);
        holidays(*m_h.db);
        if (!Login::tryLogin({"01", "000001", "pw1", m_h.path, {}}).ok)
            return nullptr;
        // The menu gets no parent here. The tests keep it in a QPointer, since in several of them
        // the program deletes it and the pointer must then read as null.
        auto *menu = new MainMenu;
        menu->show();
        return menu;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
        // Registered once for the whole run, so a name added here also changes which buttons
        // menuButtons() finds enabled. Capturing the bare pointer is enough, as it points to a
        // string literal.
        for (const char *name : {"勤務表", "各種マスタ"})
            Screens::add(QString::fromUtf8(name), [name] { return new Fake(QString::fromUtf8(name)); });
    }
    void init() { Fake::opened.clear(); }
    void cleanup()
    {
        // The database handle is dropped last, so the database still exists while
        // AppTest::cleanup() runs.
        AppTest::cleanup();
        m_h = {};
    }

    void calendar_data() { TestDb::addKinds(); }
    void calendar()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        QCOMPARE(menu->findChild<QComboBox *>("cmbYear")->currentText(), QStringLiteral("2010"));
        QCOMPARE(menu->findChild<QComboBox *>("cmbMonth")->currentText(), QStringLiteral(" 4"));
        QWidget *cal = menu->findChild<QWidget *>("picCalendar");
        QStringList captions;
        for (int k = 0; k < 42; ++k)
            captions << calendarDayLabel(cal, k)->text();
        // The 42 cells are six weeks of seven days from Sunday on. 1 April 2010 is a Thursday, so
        // day d lies in cell d + 3: day 1 in cell 4, day 30 in cell 33. The other cells stay
        // empty, and a null string compares equal to an empty one.
        QStringList expected(42);
        for (int d = 1; d <= 30; ++d)
            expected[d + 3] = QStringLiteral("%1").arg(d, 2);
        QCOMPARE(captions, expected);
        // By the same offset cell 7 is the 4th, cell 31 the 28th, cell 32 the 29th and cell 33 the
        // 30th.
        auto back = [&](int k) { return calendarDayLabel(cal, k)->property("backColor").toInt(); };
        QCOMPARE(back(7), Calendar::kLightYellow); // Sunday, statutory holiday of P1
        QCOMPARE(back(32), Calendar::kLightOrange);
        QCOMPARE(calendarDayLabel(cal, 32)->toolTip(), QStringLiteral("昭和の日"));
        QCOMPARE(back(33), Calendar::kPink);
        QCOMPARE(back(31), Calendar::kWhite); // the other pattern's holiday is not the user's
        QCOMPARE(dayForeColor(cal, 33), 32768);

        // Today blinks between its colour and white, and only while its month is shown.
        QCOMPARE(menu->MintNowIdx, 18);
        QCOMPARE(menu->MlngNowForeColor, 0);
        // QTRY_COMPARE keeps the event loop running until the value matches. Waiting for white
        // first and then for 0 proves a change in both directions, not just one starting colour.
        QTRY_COMPARE(dayForeColor(cal, 18), Calendar::kWhite);
        QTRY_COMPARE(dayForeColor(cal, 18), 0);
        menu->findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(menu->findChild<QComboBox *>("cmbMonth")->currentText(), QStringLiteral(" 5"));
        // May holds no today, so the index becomes -1, and going back to April has to find cell 18
        // again.
        QCOMPARE(menu->MintNowIdx, -1);
        QCOMPARE(calendarDayLabel(cal, 6)->text(), QStringLiteral(" 1")); // May 2010 starts on a Saturday
        menu->findChild<QPushButton *>("cmdPreMth")->click();
        QCOMPARE(menu->MintNowIdx, 18);
    }

    // Each row gives the company list, the company logged in to and the rights, then the expected
    // items and flags. With full rights a new company is offered from company 1, and from company
    // 0 only while it is the sole one; deletion needs a second company. An entry whose code is
    // blank counts as no company, so the last row expects the same result as the first.
    void kaishaChoice_data()
    {
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("rights");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("offerNew");
        QTest::addColumn<bool>("allowDelete");
        const QStringList one{"0：本社"}, two{"0：本社", "1：支社"};
        QTest::addRow("only company 0") << one << "0" << true << one << true << false;
        QTest::addRow("company 0 of two") << two << "0" << true << two << false << true;
        QTest::addRow("company 1 of two") << two << "1" << true << two << true << true;
        QTest::addRow("without full rights") << two << "1" << false << two << false << false;
        QTest::addRow("the template company is none of them") << QStringList{"0：本社", "　：雛形"} << "0" << true << one
                                                              << true << false;
    }
    void kaishaChoice()
    {
        QFETCH(QStringList, companies);
        QFETCH(QString, session);
        QFETCH(bool, rights);
        QFETCH(QStringList, items);
        QFETCH(bool, offerNew);
        QFETCH(bool, allowDelete);
        // The choice is computed from these globals alone, so no login is needed.
        // GblnMasterKoushin stays true throughout, which leaves GintKojinKoushin, 4 or 3, as the
        // difference between full and lesser rights.
        GstrKaishaList = companies;
        GstrKaishaCd = session;
        GintKojinKoushin = rights ? 4 : 3;
        GblnMasterKoushin = true;
        const MenuData::KaishaChoice c = MenuData::readKaishaChoice();
        QCOMPARE(c.items, items);
        // The texts are compared instead of the index. value() yields an empty string for an index
        // out of range, so a wrong current fails the comparison without a crash.
        QCOMPARE(c.items.value(c.current), items.value(session == "1" ? 1 : 0));
        QCOMPARE(c.offerNew, offerNew);
        QCOMPARE(c.allowDelete, allowDelete);
    }

    // "__:__" is a time left blank. The hyphen stays as long as one time is given, so a missing
    // end gives "13:00- " and a missing start "-17:00 "; with neither, the text stands alone.
    void scheduleLine_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("line");
        QTest::addRow("both times") << "09:00" << "10:30" << "09:00-10:30 打合せ";
        QTest::addRow("no end") << "13:00" << "__:__" << "13:00- 打合せ";
        QTest::addRow("no start") << "__:__" << "17:00" << "-17:00 打合せ";
        QTest::addRow("no times") << "__:__" << "__:__" << "打合せ";
    }
    void scheduleLine()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, line);
        QCOMPARE(MenuData::formatScheduleLine(start, end, QStringLiteral("打合せ")), line);
    }

    void daySchedule_data() { TestDb::addKinds(); }
    void daySchedule()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        const char *ins = "insert into スケジュール一覧 values ('01', ?, '2010 4', 3, 14, ?, '（木）', ?, ?, ?, ?)";
        exec(*m_h.db, ins, {"000001", "15", 2, "__:__", "__:__", "資料作成"});
        exec(*m_h.db, ins, {"000001", "15", 1, "09:00", "10:30", "打合せ"});
        exec(*m_h.db, ins, {"000002", "15", 1, "09:00", "10:00", "他人の予定"});
        // The menu was already up before the rows were inserted, so the day has to be read again
        // explicitly.
        menu->MsubShowSchedule(Fixture::kToday);
        QCOMPARE(lineOf(menu, 0), QStringLiteral("09:00-10:30 打合せ"));
        QCOMPARE(lineOf(menu, 1), QStringLiteral("資料作成"));
        QCOMPARE(lineOf(menu, 2), QString());
        menu->findChild<QPushButton *>("cmdNxtDay")->click(); // a day without rows
        QCOMPARE(menu->findChild<QDateEdit *>("dtpSchedule")->date(), Fixture::kToday.addDays(1));
        QCOMPARE(lineOf(menu, 0), QString());
    }

    // A button whose screen is not part of the program yet is disabled, and so is its key. The
    // timesheet opens on the user's own month; the menu hides until it closes, then refreshes.
    void menuButtons_data() { TestDb::addKinds(); }
    void menuButtons()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        // Of the eight buttons only 0, 6 and 7 may be enabled, since initTestCase() registers just
        // two screens.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(button(menu, i)->isEnabled(), i == 0 || i == 6 || i == 7);
        QTest::keyClick(menu, Qt::Key_F6);
        QVERIFY(Fake::opened.isEmpty());
        QVERIFY(menu->isVisible());

        // A value no employee has, so the later comparison proves that the menu sets the number
        // itself.
        GstrTargetShainBng = "x";
        QTest::keyClick(menu, Qt::Key_F5);
        QCOMPARE(Fake::opened, QStringList{"勤務表"});
        QVERIFY(menu->isHidden());
        QCOMPARE(GstrTargetShainBng, QStringLiteral("000001"));
        QCOMPARE(GstrTargetNengetsudo, QStringLiteral("2010 4"));
        QCOMPARE(GintTargetShimebi, 31);
        // Inserted while the menu is hidden: the line can appear only if the menu reads the day
        // again when the timesheet closes.
        exec(*m_h.db, "insert into スケジュール一覧 values ('01', '000001', '2010 4', 3, 14, '15', '（木）', 1, '__:__', '__:__', '新しい予定')");
        Screens::find(QStringLiteral("勤務表"))->close();
        QVERIFY(menu->isVisible());
        QCOMPARE(lineOf(menu, 0), QStringLiteral("新しい予定"));
    }

    // ｽｹｼﾞｭｰﾙ編集 loads the schedule list on the user's month without showing it, hides the
    // menu and has the list open the chosen day's dialog, the day as a number without padding.
    // A list still hidden afterwards goes and the menu is back; one that showed itself stays.
    void scheduleEditing_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("showUp");
        // The two kinds of database differ only in the tag after the slash, as there is no column
        // for them. The 5th is the case that would show up a padded day.
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("two-digit day/%s", kind) << Fixture::kToday << "15" << false;
            QTest::addRow("one-digit day/%s", kind) << QDate(2010, 4, 5) << "5" << false;
            QTest::addRow("list shown from the dialog/%s", kind) << Fixture::kToday << "15" << true;
        }
    }
    void scheduleEditing()
    {
        QFETCH(QDate, date);
        QFETCH(bool, showUp);
        const QString kList = QStringLiteral("スケジュール一覧");
        Screens::add(kList, [] { return new FakeScheduleList; });
        // A failing check returns from the test at once, so the guard is what unregisters the list
        // on each way out.
        const auto unregister = qScopeGuard([&kList] { Screens::remove(kList); });
        // The static members survive from one data row to the next; without this reset the size
        // check below would count earlier runs too.
        FakeScheduleList::days.clear();
        FakeScheduleList::handedOver.clear();
        FakeScheduleList::menuHidden = false;
        FakeScheduleList::showUp = showUp;
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        menu->findChild<QDateEdit *>("dtpSchedule")->setDate(date);
        menu->findChild<QPushButton *>("cmdScheduleUpd")->click();
        // QTEST compares with the "day" column of the current row. value(0) is empty if the list
        // was never asked, which fails the check without reading past the end.
        QTEST(FakeScheduleList::days.value(0), "day");
        QCOMPARE(FakeScheduleList::days.size(), 1);
        QCOMPARE(FakeScheduleList::handedOver, (QStringList{"2010 4", "31", "000001"}));
        QVERIFY(FakeScheduleList::menuHidden);
        // Whether the list stays or goes is settled by pending events, so these are worked off
        // before either screen is checked.
        AppTest::flush();
        QCOMPARE(menu->isVisible(), !showUp);
        QCOMPARE(GfncblnFormLoaded(kList), showUp);
    }

    // F12 ends the program after the marker row went and the connection closed.
    void exitKey_data() { TestDb::addKinds(); }
    void exitKey()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        // The marker row is counted through the test's own handle m_h.db and not through GobjCADO,
        // which the program closes on its way out.
        const char *marker = "select count(*) from 排他制御 where 会社コード = '01' and 画面 = 'メインメニュー'";
        QCOMPARE(Fixture::count(*m_h.db, marker), 1);
        QTest::keyClick(menu, Qt::Key_F12);
        QCOMPARE(AppTest::exits(), 1);
        QCOMPARE(Fixture::count(*m_h.db, marker), 0);
        QVERIFY(!GobjCADO->GfncblnConnection());
    }

    // 再ログイン: the login screen comes up and the session's main menu goes with its marker.
    void reLogin_data() { TestDb::addKinds(); }
    void reLogin()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        QMenu *end = menu->findChild<QMenu *>("MenuEnd");
        QAction *relogin = end->findChild<QAction *>("再ログイン");
        QVERIFY(relogin);
        relogin->trigger();
        // The menu is not deleted inside its own menu action, so the pending events have to run
        // before the QPointer can read null.
        AppTest::flush();
        QVERIFY(!menu);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("ログイン")));
        // No marker of any screen may be left, and the exit count of 0 shows that this way back to
        // the login does not end the program.
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 排他制御"), 0);
        QCOMPARE(AppTest::exits(), 0);
    }

    // Company deletion: refused while another user of the company is logged in, else the
    // company's rows go and the login comes back for another company.
    void companyDeletion_data() { TestDb::addKinds(); }
    void companyDeletion()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        auto *del = menu->findChild<QPushButton *>("cmdDelete");
        QVERIFY(del->isEnabled());
        ScopedMessages m;
        // This row makes employee 000002 count as logged in. The question still comes first, and
        // the refusal follows only after Yes, which is why front() is the question and lastText()
        // the refusal.
        exec(*m_h.db, "insert into 排他制御 values ('01', '勤務表', '0000022010 4', '000002', '鈴木　花子')");
        m.rec.setNextAnswer(MsgBox::AnsYes);
        del->click();
        QCOMPARE(m.rec.shown.front().text, QStringLiteral("会社「01：山田商事 」を削除します。\rよろしいですか？"));
        QCOMPARE(m.rec.shown.front().title, QStringLiteral("削除確認"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("社員\r000002：鈴木　花子\rがログインしているため、会社を削除できません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("会社削除不可"));
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 社員一覧 where 会社コード = '01'"), 6);
        QVERIFY(menu);

        // With the other user's marker gone the same click must succeed. The recorder is cleared
        // first, so the count of 1 below means the question alone.
        exec(*m_h.db, "delete from 排他制御 where 使用社員番号 = '000002'");
        m.rec.clear();
        m.rec.setNextAnswer(MsgBox::AnsYes);
        del->click();
        AppTest::flush();
        QCOMPARE(int(m.rec.shown.size()), 1);
        for (const char *t : {"会社一覧", "社員一覧", "所属履歴", "権限一覧"})
            QCOMPARE(Fixture::count(*m_h.db, QStringLiteral("select count(*) from %1 where 会社コード = '01'").arg(QString::fromUtf8(t))), 0);
        // Company 02 must survive, which shows that the deletion is limited to the company logged
        // in to.
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 会社一覧 where 会社コード = '02'"), 1);
        QTRY_VERIFY(!menu);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("ログイン")));
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 排他制御"), 0);
    }

    // A deletion whose commit fails: the database class's message, the company whole, and the
    // session goes on in the menu.
    void companyDeletionFailedCommit_data() { TestDb::addKinds(); }
    void companyDeletionFailedCommit()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        // The failure is set up on GobjCADO, the program's own connection, after the login, so the
        // login's own work is not affected.
        QVERIFY(Failing::atCommitIfDeleted(*GobjCADO, QStringLiteral("社員一覧")));
        ScopedMessages m;
        m.rec.setNextAnswer(MsgBox::AnsYes);
        menu->findChild<QPushButton *>("cmdDelete")->click();
        AppTest::flush();
        // Two messages are expected: the question answered with Yes, then the error.
        QCOMPARE(int(m.rec.shown.size()), 2);
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        // The table name is passed on as the failure message, so a failing run says which table
        // lost its rows.
        for (const char *t : {"会社一覧", "社員一覧", "所属履歴", "権限一覧"})
            QVERIFY2(Fixture::count(*m_h.db, QStringLiteral("select count(*) from %1 where 会社コード = '01'").arg(QString::fromUtf8(t))) > 0, t);
        QVERIFY(menu && menu->isVisible());
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("ログイン")));
        // A transaction left open would swallow later work of the session that goes on, so it must
        // have been ended by now.
        QVERIFY(!GobjCADO->inTransaction());
    }

    // Another company: the marker goes under the company left, the login asks for the new one.
    void companyChange_data() { TestDb::addKinds(); }
    void companyChange()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        auto *combo = menu->findChild<QComboBox *>("cmbKaisha");
        QCOMPARE(combo->currentText(), QStringLiteral("01：山田商事"));
        const int other = combo->findText(QStringLiteral("02：鈴木工業"));
        QVERIFY(other >= 0);
        combo->setCurrentIndex(other);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the test emits it itself.
        Q_EMIT combo->activated(other);
        QCOMPARE(GstrKaishaCd, QStringLiteral("02"));
        QVERIFY(GblnKaishaChange);
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 排他制御"), 0);
        // From here on the local name hides the member function login(), which this test has
        // already called.
        auto *login = qobject_cast<LoginScreen *>(Screens::find(QStringLiteral("ログイン")));
        QVERIFY(login);
        QTRY_VERIFY(!menu); // the login unloads the main menu as it becomes active
        QCOMPARE(login->findChild<QLineEdit *>("txtKaishaCd")->text(), QStringLiteral("02"));
        QCOMPARE(login->findChild<QLineEdit *>("txtShainBng")->text(), QString());
    }

    // The kind column only tells the rows apart; the test itself fetches just the answer.
    void newCompanyQuestion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("yes");
        for (int k : {0, 1}) {
            QTest::addRow("no/%s", k ? "server" : "embedded") << k << false;
            QTest::addRow("yes/%s", k ? "server" : "embedded") << k << true;
        }
    }
    void newCompanyQuestion()
    {
        QFETCH(bool, yes);
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        ScopedMessages m;
        m.rec.setNextAnswer(yes ? MsgBox::AnsYes : MsgBox::AnsNo);
        auto *combo = menu->findChild<QComboBox *>("cmbKaisha");
        // The entry for a new company is the last one, after the real companies.
        const int last = combo->count() - 1;
        QCOMPARE(combo->itemText(last), QStringLiteral("＜新規＞"));
        combo->setCurrentIndex(last);
        Q_EMIT combo->activated(last);
        QCOMPARE(m.rec.lastText(), QStringLiteral("会社データを新規に作成します。\rよろしいですか？"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("会社新規作成確認"));
        QCOMPARE(GblnKaishaShinki, yes);
        QCOMPARE(GfncblnFormLoaded(QStringLiteral("ログイン")), yes);
        // On Yes the login screen takes over and the menu goes a little later, hence the wait. On
        // No the combo has to jump back to the company in use, because the selection had already
        // moved to the new entry.
        if (yes) {
            QTRY_VERIFY(!menu);
        } else {
            QCOMPARE(combo->currentText(), QStringLiteral("01：山田商事"));
            QCOMPARE(GstrKaishaCd, QStringLiteral("01"));
        }
    }

    // Right after a new company's login every activation leads on to the masters.
    void newCompanyOpensMasters_data() { TestDb::addKinds(); }
    void newCompanyOpensMasters()
    {
        QPointer<MainMenu> menu = login();
        if (!menu)
            return;
        // First the opposite case: with the flag unset, activating the menu opens nothing.
        QCoreApplication::processEvents();
        QVERIFY(Fake::opened.isEmpty());
        // Hiding and showing again brings a fresh activation, now with the flag set by hand in
        // place of a new company's login.
        menu->hide();
        GblnKaishaShinki = true;
        menu->show();
        // The activation arrives through the event loop, so the opened screen has to be waited
        // for.
        QTRY_COMPARE(Fake::opened, QStringList{"各種マスタ"});
        QVERIFY(menu->isHidden());
    }
};

// Supplies main() with an application object and runs the slots. The .moc file has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMainMenu)
#include "tst_mainmenu.moc"
