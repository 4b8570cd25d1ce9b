/*
 * Runs the login screen in-process against a test database and tests the command-line splitter on
 * its own. A typical case calls database(), then screen(), which copies the database path into the
 * connection field, so that order matters. It then triggers cmdOK_Click() or a key and looks at
 * the recorded messages, the globals, the stored settings and the loaded forms. The globals and
 * the settings folder are shared by the whole process, so init() and cleanup() switch them around
 * the cases. A successful login destroys the screen and a failed one leaves it open, which is why
 * the cases watch it through a QPointer.
 */
#include "apptest.h"
#include "core/gui/filedialog.h"
#include "core/gui/loginscreen.h"
#include "core/gui/mainmenu.h"
#include "core/login.h"
#include "core/password.h"
#include "core/settings.h"
#include "support/testdb.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QInputMethodEvent>
#include <QtTest>

namespace {

// Stands in for the timesheet until its library registers the real one.
struct FakeTimesheet : Screen
{
    // Counts constructions in a static, so the number outlives the instance. init() sets it back
    // to 0, which lets firstScreen() expect exactly 1 when the login goes straight to the
    // timesheet and 0 when it goes to the main menu.
    FakeTimesheet() : Screen(QStringLiteral("勤務表")) { ++opened; }
    static inline int opened = 0;
};

// findChild() returns null when no line edit has this object name, and the callers use the result
// directly, so the names passed here must match those set in the login screen.
QLineEdit *edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromUtf8(name)); }

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, then init() and cleanup() around
// each data row of a test. A slot named like a test plus "_data" supplies that test's rows, so the
// two names must be changed together.
class TstLogin : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_settings;
    // The current database and its path. screen() reads the path even when no database is open;
    // databaseCannotBeOpened() relies on that.
    TestDb::Handle m_h;

    // A fresh database with company 01 (nothing when the kind is skipped).
    bool database()
    {
        // The kind comes from TestDb here; the test bodies never fetch their "kind" column
        // themselves.
        m_h = TestDb::create(TestDb::currentKind());
        // On false the caller must return at once, since there is no open database to work on and
        // no path worth typing into the screen.
        if (!m_h.db)
            return false;
        Fixture::company(*m_h.db);
        return true;
    }
    // Returns a screen without a parent and not yet shown. The caller's QPointer does not own it:
    // it just turns null once the screen is destroyed, so a screen left open by a failed login has
    // to be removed by someone else. The texts set here replace whatever the constructor filled in
    // from the settings.
    LoginScreen *screen(const QString &kaisha, const QString &shain, const QString &password)
    {
        auto *l = new LoginScreen;
        edit(l, "txtKaishaCd")->setText(kaisha);
        edit(l, "txtShainBng")->setText(shain);
        edit(l, "txtPassword")->setText(password);
        edit(l, "txtConnect")->setText(m_h.path);
        return l;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
        // Registered once for the whole run, under the same name that FakeTimesheet passes to
        // Screen. The login can then open the timesheet by that name without the real one.
        Screens::add(QStringLiteral("勤務表"), [] { return new FakeTimesheet; });
    }
    void init()
    {
        // A new, empty folder for each row keeps the values stored by an earlier login from
        // filling the next screen. failures() depends on it when it expects the stored company
        // code to be "0" still.
        m_settings = std::make_unique<QTemporaryDir>();
        Settings::setConfigFolder(m_settings->path());
        FakeTimesheet::opened = 0;
    }
    void cleanup()
    {
        // Also closes the forms a login has opened, as failedRehashKeepsTheEntry() uses it halfway
        // through. It runs while the database handle is still held; the handle is released on the
        // next line.
        AppTest::cleanup();
        m_h = {};
        // The next init() replaces m_settings and thereby deletes its folder, so the settings are
        // pointed at the longer-lived shared folder first.
        Settings::setConfigFolder(TestDb::tempDir().path());
    }

    // A field counts when a TAB closes it. "01\t000001\tpw\t/d.mde\tmore" has four TABs and so
    // gives four fields, and "more" is lost; "01\t\t\t" gives three, two of them empty; a line
    // without a TAB gives an empty list, not one field.
    void commandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addRow("four fields") << "01\t000001\tpw1\t/d/Korvani.mde\t" << QStringList{"01", "000001", "pw1", "/d/Korvani.mde"};
        QTest::addRow("text after the last TAB dropped") << "01\t000001\tpw\t/d.mde\tmore" << QStringList{"01", "000001", "pw", "/d.mde"};
        QTest::addRow("blanks kept") << " 01 \t000001 \t" << QStringList{" 01 ", "000001 "};
        QTest::addRow("empty field kept") << "01\t\t\t" << QStringList{"01", "", ""};
        QTest::addRow("no TAB") << "01 000001" << QStringList{};
        QTest::addRow("empty") << "" << QStringList{};
    }
    void commandLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(Login::splitCommandLine(line), fields);
    }

    void failures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("kaisha");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        struct Row
        {
            const char *name, *kaisha, *shain, *password, *text, *title, *focus;
        };
        // An unknown number and a number of another company share one message, and so do a retired
        // employee and one who has not joined yet. The last column is the object name of the field
        // that must get the focus, so the user can correct the input there.
        const Row rows[] = {
            {"company code empty", "", "000001", "pw1", "会社コードが未入力です。", "会社コード未入力", "txtKaishaCd"},
            {"employee number empty", "01", "", "pw1", "社員番号が未入力です。", "社員番号未入力", "txtShainBng"},
            {"unknown employee", "01", "999999", "pw1", "存在しない社員番号が入力されています。", "社員番号不正", "txtShainBng"},
            {"employee of another company", "99", "000001", "pw1", "存在しない社員番号が入力されています。", "社員番号不正", "txtShainBng"},
            {"wrong password", "01", "000001", "pw2", "パスワードが異なります。", "パスワード不正", "txtPassword"},
            {"password compared exactly", "01", "000001", "PW1", "パスワードが異なります。", "パスワード不正", "txtPassword"},
            {"no stored password and a typed one", "01", "000006", "x", "パスワードが異なります。", "パスワード不正", "txtPassword"},
            {"no stored password matches nothing", "01", "000006", "", "パスワードが異なります。", "パスワード不正", "txtPassword"},
            {"retired", "01", "000003", "pw3", "退職者の社員番号です。", "社員番号不正", "txtShainBng"},
            {"not yet joined", "01", "000004", "pw4", "退職者の社員番号です。", "社員番号不正", "txtShainBng"},
        };
        // Ten rows for two kinds make 20 cases. The values must be streamed in the order of the
        // columns above; Qt Test turns the const char pointers into QString, which is what the
        // columns are declared as.
        for (int k : {0, 1})
            for (const Row &r : rows)
                QTest::addRow("%s/%s", r.name, k ? "server" : "embedded")
                    << k << r.kaisha << r.shain << r.password << r.text << r.title << r.focus;
    }
    void failures()
    {
        QFETCH(QString, kaisha);
        QFETCH(QString, shain);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        if (!database())
            return;
        ScopedMessages m;
        QPointer<LoginScreen> l = screen(kaisha, shain, password);
        l->show();
        // QApplication::focusWidget() is null as long as no window of the program is active, so
        // the focus check below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(l));
        l->cmdOK_Click();
        // Exactly one message means that the checks stop at the first one that fails.
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), text);
        QCOMPARE(m.rec.lastTitle(), title);
        QCOMPARE(m.rec.shown.back().icon, MsgBox::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The same flush() makes the screen disappear after a good login in firstScreen(), so a
        // pointer that is still set afterwards shows that a failed login did not schedule the
        // screen for closing.
        AppTest::flush();
        QVERIFY(l && l->isVisible());
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(Settings::preKaishaCd(), QStringLiteral("0")); // stored only after every check
    }

    // The company settings cannot be read: the unexpected-error message, and no login.
    void unexpectedError_data() { TestDb::addKinds(); }
    void unexpectedError()
    {
        if (!database())
            return;
        // Just the employee's row moves to company 77. The employee and the password are therefore
        // still found, and the login gets as far as reading the company's settings before it
        // fails.
        QVERIFY(m_h.db->GfncblnExecute("update 社員一覧 set 会社コード = '77' where 社員番号 = '000001'", false));
        ScopedMessages m;
        QPointer<LoginScreen> l = screen(QStringLiteral("77"), QStringLiteral("000001"), QStringLiteral("pw1"));
        l->cmdOK_Click();
        // The text has three parts separated by carriage returns: the error number, the place
        // where it happened and the cause, which names the company code that was typed.
        QCOMPARE(m.rec.lastText(),
                 QStringLiteral("ｴﾗｰ番号 1\rログイン でｴﾗｰが発生しました。\r会社「77」の会社情報を読み込めません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(Settings::preKaishaCd(), QStringLiteral("0"));
    }

    // How the screen prepares itself for each mode the main menu can set.
    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("kaisha");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("notion");
        // With 05 and 000123 stored, a normal start shows both and goes to the password. After a
        // deletion and for a new company both are blank. A company change takes 07 from
        // GstrKaishaCd instead of the stored 05 and leaves the employee number to be typed.
        QTest::addRow("normal") << "" << "05" << "000123" << "txtPassword" << false;
        QTest::addRow("login after a company deletion") << "relogin" << "" << "" << "txtKaishaCd" << false;
        QTest::addRow("new company") << "shinki" << "" << "" << "txtKaishaCd" << true;
        QTest::addRow("company change") << "change" << "07" << "" << "txtShainBng" << false;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, kaisha);
        QFETCH(QString, shain);
        QFETCH(QString, focus);
        QFETCH(bool, notion);
        // The stored values and the mode flags must be in place before the screen is built,
        // because it prepares itself from them. With the empty mode of the "normal" row all three
        // flags become false.
        Settings::savePreLogin("05", "000123", "1", "/x/Korvani.mde");
        GblnReLogin = mode == "relogin";
        GblnKaishaShinki = mode == "shinki";
        GblnKaishaChange = mode == "change";
        GstrKaishaCd = "07"; // the company the main menu's selector chose
        QPointer<LoginScreen> l = new LoginScreen;
        l->show();
        QVERIFY(QTest::qWaitForWindowActive(l));
        // The focus may settle a little after the window becomes active, so this polls instead of
        // comparing once.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(edit(l, "txtKaishaCd")->text(), kaisha);
        QCOMPARE(edit(l, "txtShainBng")->text(), shain);
        QCOMPARE(edit(l, "txtConnect")->text(), QStringLiteral("/x/Korvani.mde"));
        // isVisible() is true only if the window itself is shown too, so these two checks have to
        // come after show().
        QCOMPARE(l->findChild<QWidget *>("lblNotion")->isVisible(), notion);
        QCOMPARE(edit(l, "txtPasswordKakunin")->isVisible(), notion);
        QVERIFY(edit(l, "txtPassword")->isEnabled());
        // The key goes to a text field, not to the button, so this also shows that Escape works
        // while the user is typing. AppTest::exits() counts the request to end the program, and
        // the test run goes on.
        QTest::keyClick(edit(l, "txtConnect"), Qt::Key_Escape); // キャンセル ends the program
        QCOMPARE(AppTest::exits(), 1);
        AppTest::flush();
        QVERIFY(!l);
    }

    // On the first-start screen the code, number and password fields take no input method: the
    // context is told so, a composition never shows nor runs on into the next field, and only
    // half-width text typed as keys reaches them.
    void codesTakeNoInputMethod()
    {
        // New-company mode, because the confirmation field txtPasswordKakunin is visible there, as
        // modes() checks.
        GblnKaishaShinki = true;
        QPointer<LoginScreen> l = new LoginScreen;
        l->show();
        QVERIFY(QTest::qWaitForWindowActive(l));
        QLineEdit *kaisha = edit(l, "txtKaishaCd"), *shain = edit(l, "txtShainBng");
        for (const char *name : {"txtKaishaCd", "txtShainBng", "txtPassword", "txtPasswordKakunin"}) {
            // The question an input context puts to the focused widget. sendEvent() delivers it
            // synchronously, so the answer can be read from the event on the next line.
            QInputMethodQueryEvent q(Qt::ImEnabled);
            QCoreApplication::sendEvent(edit(l, name), &q);
            QVERIFY2(!q.value(Qt::ImEnabled).toBool(), name);
        }
        kaisha->setFocus();
        // A composition with full-width digits and no commit string. Moving the focus while it is
        // pending must neither commit it to the company field nor carry it over to the employee
        // field, so both are expected to stay empty.
        QInputMethodEvent pre(QStringLiteral("０１"), {});
        QCoreApplication::sendEvent(kaisha, &pre);
        shain->setFocus();
        QCOMPARE(kaisha->text(), QString());
        QCOMPARE(shain->text(), QString());
        kaisha->setFocus();
        // An event with no composition, just a finished half-width text, is still accepted. A
        // field that dropped all input method events would fail here.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("01"));
        QCoreApplication::sendEvent(kaisha, &commit);
        QCOMPARE(kaisha->text(), QStringLiteral("01"));
        l->close();
        AppTest::flush();
        GblnKaishaShinki = false;
    }

    void chooseDatabaseFile()
    {
        // A screen on the stack works here because the test neither logs in nor closes it; after a
        // login the screen is destroyed from within.
        LoginScreen l;
        const QString before = edit(&l, "txtConnect")->text();
        FileDialog::setNextFile(QString()); // cancelled: nothing changes
        l.findChild<QPushButton *>("cmdRef")->click();
        QCOMPARE(edit(&l, "txtConnect")->text(), before);
        // The file has to be set before the click, since it answers the dialog that the button
        // would open. The chosen path must arrive in the field unchanged.
        FileDialog::setNextFile(QStringLiteral("/srv/korvani/Korvani.UDL"));
        l.findChild<QPushButton *>("cmdRef")->click();
        QCOMPARE(edit(&l, "txtConnect")->text(), QStringLiteral("/srv/korvani/Korvani.UDL"));
    }

    void databaseCannotBeOpened()
    {
        // Sets the path alone, without creating a database, so screen() types the name of a file
        // that does not exist.
        m_h.path = TestDb::tempDir().filePath(QStringLiteral("missing.mde"));
        ScopedMessages m;
        QPointer<LoginScreen> l = screen(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("pw1"));
        l->show();
        l->cmdOK_Click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(l && l->isVisible());
        // The failed attempt must not leave a new file behind under the mistyped name.
        QVERIFY(!QFile::exists(m_h.path));
    }

    void firstScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("sansho");
        QTest::addColumn<int>("koushin");
        for (int k : {0, 1}) {
            const char *kind = k ? "server" : "embedded";
            // The view scope decides the first screen: 0 opens the user's own timesheet directly,
            // while 2 and 4 lead to the main menu. The last two numbers are the expected view and
            // update scopes, which differ in the third row (2 and 1).
            QTest::addRow("representative: full rights/%s", kind) << k << "000001" << "pw1" << true << 4 << 4;
            QTest::addRow("view scope 0: own timesheet/%s", kind) << k << "000002" << "pw2" << false << 0 << 0;
            QTest::addRow("view scope 2: main menu/%s", kind) << k << "000005" << "pw5" << true << 2 << 1;
        }
    }
    void firstScreen()
    {
        QFETCH(QString, shain);
        QFETCH(QString, password);
        QFETCH(bool, menu);
        QFETCH(int, sansho);
        QFETCH(int, koushin);
        if (!database())
            return;
        ScopedMessages m;
        QPointer<LoginScreen> l = screen(QStringLiteral("01"), shain, password);
        l->show();
        l->cmdOK_Click();
        AppTest::flush();
        QCOMPARE(m.rec.shown.size(), size_t(0));
        QVERIFY(!l); // unloaded after the login
        QCOMPARE(GfncblnFormLoaded(QStringLiteral("メインメニュー")), menu);
        // The menu and the timesheet exclude each other, so the constructor count must be 0 with
        // the menu and 1 without it.
        QCOMPARE(FakeTimesheet::opened, menu ? 0 : 1);
        QCOMPARE(GintKojinSansho, sansho);
        QCOMPARE(GintKojinKoushin, koushin);
        // Of the three users, 000002 is the one without this right.
        QCOMPARE(GblnMasterKoushin, shain != QStringLiteral("000002"));
        QCOMPARE(GstrTitle, QStringLiteral("Korvani － "));
        QCOMPARE(GdatSysDate, Fixture::kToday);
        QCOMPARE(GstrJigyoshoCd, QStringLiteral("10"));
        if (!menu) { // the hand-over of the timesheet: the user's own month
            QCOMPARE(GstrTargetShainBng, shain);
            // The month is padded to two places with a blank, not a zero, so April 2010 reads
            // "2010 4". Code that builds or compares this value must keep the blank.
            QCOMPARE(GstrTargetNengetsudo, QStringLiteral("2010 4"));
            QCOMPARE(GintTargetShimebi, 20);
            QCOMPARE(GstrShainName, QStringLiteral("鈴木　花子"));
            QCOMPARE(GintJikanKankaku, 10);
            QCOMPARE(GstrIkkatsuShukkin, QStringLiteral("08:30"));
        }
        // The database kind sets both globals at login: "#" goes with the embedded database, an
        // apostrophe with the server.
        const bool embedded = TestDb::currentKind() == TestDb::Embedded;
        QCOMPARE(GblnAccess, embedded);
        QCOMPARE(GstrDateKugiri, embedded ? QStringLiteral("#") : QStringLiteral("'"));
    }

    // Codes that read like dates are codes: such a company, or such an employee, logs in.
    void dateLikeCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("kaisha");
        QTest::addColumn<QString>("shain");
        for (int k : {0, 1}) {
            const char *kind = k ? "server" : "embedded";
            QTest::addRow("company 2011/1/1/%s", kind) << k << "2011/1/1" << "000005";
            QTest::addRow("employee 2011/1/1/%s", kind) << k << "01" << "2011/1/1";
        }
    }
    void dateLikeCodes()
    {
        QFETCH(QString, kaisha);
        QFETCH(QString, shain);
        if (!database())
            return;
        // Renames company 01 in the four tables together, so that the company, its rights, its
        // employees and their assignments still belong to each other. The code is bound as a
        // parameter and stays text; a table name cannot be bound, so it is put in with arg().
        for (const char *table : {"会社一覧", "権限一覧", "社員一覧", "所属履歴"})
            QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("update %1 set 会社コード = ? where 会社コード = '01'").arg(table),
                                           {kaisha}, false));
        // Employee 000005 gets the new number in both tables that hold it and keeps password pw5.
        // In the company row of the data this update, and in the employee row the one above, sets
        // the value that is already there.
        for (const char *table : {"社員一覧", "所属履歴"})
            QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("update %1 set 社員番号 = ? where 社員番号 = '000005'").arg(table),
                                           {shain}, false));
        ScopedMessages m;
        QPointer<LoginScreen> l = screen(kaisha, shain, QStringLiteral("pw5"));
        l->show();
        l->cmdOK_Click();
        AppTest::flush();
        // A login without messages leaves the last text empty, and QString() compares equal to
        // that.
        QCOMPARE(m.rec.lastText(), QString());
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(GstrKaishaCd, kaisha);
        QCOMPARE(GstrShainBng, shain);
        QCOMPARE(GstrJigyoshoCd, QStringLiteral("10"));
        const QString rows = QStringLiteral("select count(*) from 排他制御 where 会社コード = ? and 使用社員番号 = ?");
        QCOMPARE(Fixture::count(*m_h.db, rows, {kaisha, shain}), 1); // the main menu's row, as text
    }

    // The settings hold what was typed, and the user's leftover rows of this company are gone.
    void settingsAndLeftoverRows_data() { TestDb::addKinds(); }
    void settingsAndLeftoverRows()
    {
        if (!database())
            return;
        Fixture::secondCompany(*m_h.db);
        Fixture::leftoverRows(*m_h.db);
        // Spells the same file in another way: /a/b/x.mde becomes /a/b/./x.mde. The database still
        // opens, but the stored PreDB matches only if the login saves the text as typed and does
        // not tidy up the path.
        const QString typed = m_h.path.section(u'/', 0, -2) + QStringLiteral("/./") + m_h.path.section(u'/', -1);
        QPointer<LoginScreen> l = screen(QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("pw1"));
        edit(l, "txtConnect")->setText(typed);
        l->show();
        // The login runs inside the key event, so the main menu can be checked right afterwards
        // without a flush().
        QTest::keyClick(edit(l, "txtPassword"), Qt::Key_Return); // Enter in any field logs in
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        const QString k = QStringLiteral("KORVANIV1"), s = QStringLiteral("PreLogin");
        // Read by their raw keys and not through helpers such as Settings::preKaishaCd(), so that
        // the stored names are checked along with the values.
        QCOMPARE(Settings::get(k, s, QStringLiteral("PreKaishaCd")).toString(), QStringLiteral("01"));
        QCOMPARE(Settings::get(k, s, QStringLiteral("PreShainBng")).toString(), QStringLiteral("000001"));
        QCOMPARE(Settings::get(k, s, QStringLiteral("PreConnect")).toString(), QStringLiteral("1"));
        QCOMPARE(Settings::get(k, s, QStringLiteral("PreDB")).toString(), typed);
        // The old marker is gone and the new one taken; other users and companies keep theirs.
        const QString rows = QStringLiteral("select count(*) from 排他制御 where 会社コード = ? and 使用社員番号 = ?");
        QCOMPARE(Fixture::count(*m_h.db, rows, {"01", "000001"}), 1);
        QCOMPARE(Fixture::count(*m_h.db, rows, {"01", "000002"}), 1);
        QCOMPARE(Fixture::count(*m_h.db, rows, {"02", "000001"}), 1);
    }

    void defaultsOnFirstStart()
    {
        // init() has switched to an empty settings folder, so the fields show their defaults. The
        // connection field is built from the program folder, which is why that folder is replaced
        // before the screen is constructed.
        QTemporaryDir program;
        Settings::setProgramFolder(program.path());
        LoginScreen l;
        QCOMPARE(edit(&l, "txtKaishaCd")->text(), QStringLiteral("0"));
        QCOMPARE(edit(&l, "txtShainBng")->text(), QStringLiteral("000001"));
        QCOMPARE(edit(&l, "txtConnect")->text(), program.filePath(QStringLiteral("Korvani.mde")));
        QCOMPARE(l.windowTitle(), QStringLiteral("Korvani － ログイン"));
        // The screen is never shown, so isVisible() would be false in any case. isHidden() tells
        // whether the field itself was hidden.
        QVERIFY(edit(&l, "txtPasswordKakunin")->isHidden());
        // The temporary folder is deleted at the end of this function, so the setting must not go
        // on naming it.
        Settings::setProgramFolder(QString());
    }

    // A command line logs in without the screen ever showing; a failing one shows it.
    // An entry stored in clear text before hashing still logs in, once, and is hashed then.
    void clearTextEntryIsHashedAtLogin_data() { TestDb::addKinds(); }
    void clearTextEntryIsHashedAtLogin()
    {
        if (!database())
            return;
        QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("update 社員一覧 set パスワード = 'old7' where 社員番号 = '000005'"), true));
        ScopedMessages m;
        // "old" is the beginning of the stored "old7", so a comparison that accepts a matching
        // start would let this login through.
        QPointer<LoginScreen> wrong = screen(QStringLiteral("01"), QStringLiteral("000005"), QStringLiteral("old"));
        wrong->cmdOK_Click();
        QCOMPARE(m.rec.lastText(), QStringLiteral("パスワードが異なります。"));
        // A failed login leaves its screen open, so it is deleted here before the second one is
        // built.
        delete wrong;
        // This login can succeed only if the wrong attempt before it left the clear entry usable.
        QPointer<LoginScreen> l = screen(QStringLiteral("01"), QStringLiteral("000005"), QStringLiteral("old7"));
        l->cmdOK_Click();
        AppTest::flush();
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        ResultTable t;
        QCOMPARE(m_h.db->GfnclngGetData(QStringLiteral("select パスワード from 社員一覧 where 社員番号 = '000005'"), t), 1);
        // Two separate facts: the entry was replaced by a hash, and that hash belongs to the
        // password just typed.
        QVERIFY(isPasswordHash(t.text(0, 0)));
        QVERIFY(checkPassword(t.text(0, 0), QStringLiteral("old7")));
    }

    // A failed hash at that login says so and keeps the clear entry, which still logs in; an
    // empty entry logs nobody in, not even with an empty password.
    void failedRehashKeepsTheEntry_data() { TestDb::addKinds(); }
    void failedRehashKeepsTheEntry()
    {
        if (!database())
            return;
        QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("update 社員一覧 set パスワード = 'old7' where 社員番号 = '000005'"), true));
        ScopedMessages m;
        // Makes the hashing at this login fail, while the comparison with the clear entry still
        // succeeds.
        PasswordHashing::setHasher([](const QString &) { return QString(QLatin1String("")); });
        QPointer<LoginScreen> l = screen(QStringLiteral("01"), QStringLiteral("000005"), QStringLiteral("old7"));
        l->cmdOK_Click();
        // Removed before the first check, because a failing QVERIFY returns from the function at
        // once and the replacement would stay active for the tests that follow.
        PasswordHashing::setHasher({});
        AppTest::flush();
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        // front() is the first message of the login, so the failed hash is reported before
        // anything else. The login goes on after it, as the loaded main menu shows.
        QCOMPARE(m.rec.shown.front().text, QStringLiteral("パスワードを設定できません。"));
        ResultTable t;
        QCOMPARE(m_h.db->GfnclngGetData(QStringLiteral("select パスワード from 社員一覧 where 社員番号 = '000005'"), t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("old7"));
        // Closes the main menu of the first login; otherwise the check below that no menu is
        // loaded would see that one. The database stays open, because m_h is untouched.
        AppTest::cleanup();

        QVERIFY(m_h.db->GfncblnExecute(QStringLiteral("update 社員一覧 set パスワード = '' where 社員番号 = '000005'"), true));
        // Drops the messages of the first login, so that lastText() speaks for the second.
        m.rec.clear();
        QPointer<LoginScreen> empty = screen(QStringLiteral("01"), QStringLiteral("000005"), QString());
        empty->cmdOK_Click();
        QCOMPARE(m.rec.lastText(), QStringLiteral("パスワードが異なります。"));
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        delete empty;
    }

    void commandLineLogin_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        for (int k : {0, 1}) {
            QTest::addRow("right password/%s", k ? "server" : "embedded") << k << "pw1" << true;
            QTest::addRow("wrong password/%s", k ? "server" : "embedded") << k << "pw9" << false;
        }
    }
    // A good command line must log in without the screen appearing, and a bad one must bring it
    // up. With pw1 the expected result is menu loaded, screen destroyed and shown false; with pw9
    // it is the reverse, with the password message.
    void commandLineLogin()
    {
        QFETCH(QString, password);
        QFETCH(bool, ok);
        if (!database())
            return;
        ScopedMessages m;
        QPointer<LoginScreen> l = new LoginScreen;
        // A TAB follows the path, so the path counts as the fourth field, and "ignored", which no
        // TAB closes, is dropped.
        l->setFields(Login::splitCommandLine(QStringLiteral("01\t000001\t") + password + u'\t' + m_h.path
                                                     + QStringLiteral("\tignored")));
        bool shown = false;
        QObject guard;
        // Samples the visibility the next time events are processed, whether that happens within
        // cmdOK_Click() or in the call after it. The pointer is tested first because the screen
        // may already be gone. The guard is the timer's context and is destroyed before the
        // captured variables, so a timer still pending then can no longer touch them.
        QTimer::singleShot(0, &guard, [&] { shown = l && l->isVisible(); });
        l->cmdOK_Click();
        QCoreApplication::processEvents();
        AppTest::flush();
        QCOMPARE(GfncblnFormLoaded(QStringLiteral("メインメニュー")), ok);
        QCOMPARE(bool(l), !ok);
        QCOMPARE(shown, !ok);
        QCOMPARE(m.rec.lastText(), ok ? QString() : QStringLiteral("パスワードが異なります。"));
    }
};

// Creates the QApplication that the widgets need before it runs the slots. As the class is
// declared in this .cpp and has Q_OBJECT, its generated moc code must be included at the end of
// the file.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"
