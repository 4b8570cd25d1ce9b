/*
 * Drives the login screen in new-company mode against a real test database, then checks the rows
 * written, the session globals and the messages shown. A typical case opens a database into the
 * shared handle, fills the template company, types into a login screen and calls its OK handler
 * directly. The new company's rows are compared with the template's rows or with literal values.
 * The mode flag, the session values and the screen registry are global, so the cleanup between
 * cases matters as much as the set-up. Database rows must stand before OK is pressed, because
 * creation copies them at that moment.
 */
#include "apptest.h"
#include "core/dbsetup.h"
#include "core/gui/loginscreen.h"
#include "core/gui/filedialog.h"
#include "core/gui/mainmenu.h"
#include "core/newcompany.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/settings.h"
#include "support/testdb.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QtTest>

namespace {

// The company code under which the template rows are stored; the tests bind it as a parameter
// wherever they write or read those rows.
const QString T = NewCompany::kTemplate;

// The masters a new company copies from the template company.
const QStringList kMasters{"勤務体系一覧", "休日パターン一覧", "会社規定休日一覧", "事由一覧",
                           "事由詳細一覧", "工程一覧",         "役職一覧",         "権限一覧"};

// A failed QVERIFY leaves just this helper: the failure is recorded, but the calling test carries
// on with its next line.
void exec(CADO &db, const char *sql, const QVariantList &p = {}) { QVERIFY(db.GfncblnExecute(sql, p, false)); }

// The delivered template plus rows in the tables the delivery leaves empty (and one export item
// chosen); the template
// employee's schedule line reads like a date and must stay text.
void templateRows(CADO &db)
{
    // The delivery has to come first, because the update at the end chooses an item among the rows
    // it inserts.
    QVERIFY(DbSetup::insertTemplateCompany(db));
    // Without this row and the next, the check that the masters were copied would compare two
    // empty lists for these tables and prove nothing.
    exec(db, "insert into 会社規定休日一覧 values (?, '0', '2010', ' 5', ' 6', '（木）', '創立記念日', 1)", {T});
    exec(db, "insert into 工程一覧 values (?, '01', '設計')", {T});
    // The template employee's number is the template code too, hence the code bound twice.
    // Creation has to replace both: the copy is later looked up under N1 and 000100.
    exec(db, "insert into スケジュール登録 values (?, ?, 1, '09:00', '10:00', ?)", {T, T, "2010/4/5"});
    exec(db, "update 検索出力項目 set 出力区分 = True where 会社コード = ? and 項目名称 = '社員番号'", {T});
}

// The name must match the object name the screen gave its field; findChild returns null for an
// unknown one, and the callers use the result at once.
QLineEdit *edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromUtf8(name)); }

// Flattens the first row of the result into a list of its fields. With no row, or a failed query
// giving a count below one, the list is empty, so comparing it with expected values fails instead
// of reading past the end.
QVariantList row(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    QVariantList out;
    // ResultTable is addressed as (field, row), and fieldUBound() is the last valid index, hence
    // the inclusive loop bound.
    if (db.GfnclngGetData(sql, params, t) > 0)
        for (int f = 0; f <= t.fieldUBound(); ++f)
            out << t(f, 0);
    return out;
}

// Every row of the table for the company, without the company code, in a fixed order.
QStringList rowsOf(CADO &db, const QString &table, const QString &kaisha)
{
    ResultTable t;
    const int n = db.GfnclngGetData("select * from " + table + " where 会社コード = ?", {kaisha}, t);
    QStringList out;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        // Field 0 is the company code. Starting at 1 makes the rows of two companies comparable:
        // the 設計 row reads "01|設計" for the template and for N1 alike.
        for (int f = 1; f <= t.fieldUBound(); ++f)
            cells << t(f, r).toString();
        out << cells.join(u'|');
    }
    // The select has no order by, so the database may return the copied rows in another order than
    // the originals; sorting keeps that from failing a comparison.
    out.sort();
    return out;
}

} // namespace

// The handle m_h belongs to the running case and is emptied after it. Cases return early when no
// database could be opened, since everything after that point dereferences m_h.db.
class TstNewCompany : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

    LoginScreen *newCompanyScreen(const QString &kaisha, const QString &shain, const QString &pw, const QString &pw2)
    {
        // The mode is switched on before the constructor runs, so the screen finds it set from the
        // start. The screen is returned unshown; a test that checks visibility or focus has to
        // show it itself.
        GblnKaishaShinki = true;
        auto *l = new LoginScreen;
        edit(l, "txtKaishaCd")->setText(kaisha);
        edit(l, "txtShainBng")->setText(shain);
        edit(l, "txtPassword")->setText(pw);
        edit(l, "txtPasswordKakunin")->setText(pw2);
        edit(l, "txtConnect")->setText(m_h.path);
        return l;
    }
    // Adds up the company's rows over several tables. One total is enough to compare before with
    // after, or to show that a single known row is left.
    int companyRows(const QString &kaisha)
    {
        int n = 0;
        for (const char *t : {"会社一覧", "事業所一覧", "部門一覧", "部課一覧", "本社支店一覧", "社員一覧", "所属履歴",
                              "勤務体系一覧", "事由一覧", "スケジュール登録", "検索出力項目"})
            n += Fixture::count(*m_h.db, QStringLiteral("select count(*) from %1 where 会社コード = ?").arg(t), {kaisha});
        return n;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    // Runs after each data row, also when the case failed or returned early. The settings screen
    // must leave the registry, because its presence keeps new-company mode on after a login and
    // would change the outcome of later cases. The handle is emptied last, so it is still valid
    // during the steps before.
    void cleanup()
    {
        AppTest::cleanup();
        Screens::remove(QStringLiteral("会社情報設定"));
        m_h = {};
    }

    void createdAndLoggedIn_data() { TestDb::addKinds(); }
    void createdAndLoggedIn()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        templateRows(*m_h.db);
        // Taken before the login, so that a creation which altered the template while copying it
        // would show up at the end.
        const QStringList before = rowsOf(*m_h.db, QStringLiteral("勤務体系一覧"), T);
        ScopedMessages m;
        // QPointer turns null when the widget is destroyed, which is how the test sees that the
        // login screen has really gone and is not merely hidden.
        QPointer<LoginScreen> l = newCompanyScreen("N1", "000100", "s3cret", "s3cret");
        l->show();
        l->cmdOK_Click();
        AppTest::flush();
        QCOMPARE(m.rec.shown.size(), size_t(0));
        QVERIFY(!l);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QVERIFY(!GblnKaishaShinki); // no company settings screen ends the mode later
        // These are the rights of 権限コード 00, the code in the representative's own row: the copied
        // 権限一覧 row checked further down holds the same 4 and 4.
        QCOMPARE(GintKojinSansho, 4);
        QCOMPARE(GintKojinKoushin, 4);
        QVERIFY(GblnMasterKoushin);
        QCOMPARE(GstrShainName, QStringLiteral(" "));
        QCOMPARE(GstrKyujitsuPatternCd, QStringLiteral("0"));
        QCOMPARE(GintJikanKankaku, 15);
        // The month takes two places with a leading blank, so April 2010 is "2010 4" and not
        // "201004".
        QCOMPARE(GstrNengetsudo, QStringLiteral("2010 4"));

        CADO &db = *m_h.db;
        QCOMPARE(row(db, "select * from 会社一覧 where 会社コード = ?", {"N1"}),
                 QVariantList({"N1", "", "", "000100", 3, 31, 20, 10, 22, 30, 1, 0, 2, 0, "18:00"}));
        // The session starts with the settings the row holds.
        QCOMPARE(QList<int>({GintNendoMatsu, GintKaishaShimebi, GintYukyuFuyo, GintHanYukyuFuyo, GintNinGetsuNissu,
                             GintSagyoMax, GintKingakuKeta, GintKingakuHoho, GintJikanHyoji}),
                 QList<int>({3, 31, 20, 10, 22, 30, 1, 0, 2}));
        QCOMPARE(GstrDaihyosha, QStringLiteral("000100"));
        // The far date fills end dates that are not known yet, such as the new representative's
        // 退職年月日.
        const QDate open(4712, 12, 31), early(1900, 1, 1);
        QCOMPARE(row(db, "select * from 事業所一覧 where 会社コード = ?", {"N1"}),
                 QVariantList({"N1", "", "", "", "", "", early, open, open}));
        QCOMPARE(row(db, "select * from 部課一覧 where 会社コード = ?", {"N1"}),
                 QVariantList({"N1", "", "", "", "", "", "", "", "01", "", 0, early, open, open}));
        QCOMPARE(row(db, "select * from 本社支店一覧 where 会社コード = ?", {"N1"}),
                 QVariantList({"N1", "01", "本社", "ﾎﾝｼｬ", "本", "000100", "___-____", "", "", Fixture::kToday, open, open}));
        QCOMPARE(Fixture::count(db, "select count(*) from 部門一覧 where 会社コード = ? and 部門コード = ''", {"N1"}), 1);
        for (const QString &t : kMasters)
            QCOMPARE(rowsOf(db, t, "N1"), rowsOf(db, t, T));
        QCOMPARE(rowsOf(db, QStringLiteral("勤務体系一覧"), T), before); // the template itself is untouched

        // The password is selected last, at index 17, so that the 17 fields before it can be
        // compared as one list. It is checked separately because it is not stored as typed.
        const QVariantList rep = row(db,
            "select 名字, 名前, 入社年月日, 退職年月日, 締日, 休日パターンコード, 平日勤務体系コード, 休日勤務体系コード,"
            " 役職コード, 権限コード, 時間間隔, 一括出勤時刻, 一括退勤時刻, 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間,"
            " 社員一覧表示順2, パスワード from 社員一覧 where 会社コード = ? and 社員番号 = ?", {"N1", "000100"});
        // No blank stands in his name, to be typed after when his record is first edited.
        QCOMPARE(rep.mid(0, 17), QVariantList({"", "", Fixture::kToday, open, 31, "0", "01", "02", "00", "00", 15,
                                               "09:00", "18:00", " 6", " 2", " 6", 1}));
        // His right and post are the company's own, copied from the delivered template.
        QCOMPARE(row(db, "select 権限名称, 個人データ更新, 個人データ参照 from 権限一覧 where 会社コード = ? and 権限コード = '00'",
                     {"N1"}),
                 QVariantList({"管理者", 4, 4}));
        QCOMPARE(row(db, "select 役職名称, 対応権限コード from 役職一覧 where 会社コード = ? and 役職コード = '00'", {"N1"}),
                 QVariantList({"代表者", "00"}));
        QVERIFY(rep.at(17).toString() != QStringLiteral("s3cret"));
        // The stored value can't be compared with a literal, so the check goes through the
        // function that matches a typed password against it.
        QVERIFY(checkPassword(rep.at(17).toString(), QStringLiteral("s3cret")));
        QCOMPARE(row(db, "select * from 所属履歴 where 会社コード = ?", {"N1"}),
                 QVariantList({"N1", "000100", "", "", "", "01", Fixture::kToday, open, open, "471212", open}));
        // Had the copy treated the text as a date, it could have come back in another form, such
        // as 2010/04/05.
        QCOMPARE(row(db, "select スケジュール from スケジュール登録 where 会社コード = ? and 社員番号 = ?", {"N1", "000100"}),
                 QVariantList({"2010/4/5"}));
        // Every delivered export item, the chosen one chosen.
        QCOMPARE(Fixture::count(db, "select count(*) from 検索出力項目 where 会社コード = ?", {"N1"}), 42);
        // This select has no count(*): the helper hands back the first value of the result, so 2
        // is the item's 表示順. The item was set to True in the template and is found here as -1.
        QCOMPARE(Fixture::count(db, "select 表示順 from 検索出力項目 where 会社コード = ? and 出力区分 = -1", {"N1"}), 2);

        // A later employee gets the template employee's rows the same way.
        QVERIFY(NewCompany::GsubInsertShainShoki(QStringLiteral("000200")));
        // The call above passes just the employee number, yet the row lands under N1, so it
        // depends on the session that this login opened.
        QCOMPARE(Fixture::count(db, "select count(*) from スケジュール登録 where 会社コード = ? and 社員番号 = ?",
                                {"N1", "000200"}), 1);
    }

    // The next login of the representative needs the password chosen at creation.
    void representativeLogsInAgain_data() { TestDb::addKinds(); }
    // Creation and both later logins share one database. The second and third screens are built
    // directly, because newCompanyScreen would switch the creation mode on again.
    void representativeLogsInAgain()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        templateRows(*m_h.db);
        newCompanyScreen("N1", "000100", "s3cret", "s3cret")->cmdOK_Click();
        AppTest::cleanup();
        // Recording starts after the creation, so the count below covers the two logins: the empty
        // password gives one message, the right one none.
        ScopedMessages m;
        for (const char *pw : {"", "s3cret"}) {
            auto *l = new LoginScreen;
            edit(l, "txtKaishaCd")->setText("N1");
            edit(l, "txtShainBng")->setText("000100");
            edit(l, "txtPassword")->setText(pw);
            edit(l, "txtConnect")->setText(m_h.path);
            l->cmdOK_Click();
        }
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("パスワードが異なります。"));
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
    }

    // After the new company's first login the next one is an ordinary login again, from
    // 再ログイン or through the company list, into a company that exists. With the company
    // settings screen in the program the mode lasts until that screen ends it, or a new login.
    void nextLoginIsOrdinary_data()
    {
        QTest::addColumn<bool>("relogin");
        QTest::addColumn<bool>("settingsScreen");
        QTest::addRow("re-login") << true << false;
        QTest::addRow("company change") << false << false;
        QTest::addRow("re-login, company settings screen present") << true << true;
        QTest::addRow("company change, company settings screen present") << false << true;
    }
    void nextLoginIsOrdinary()
    {
        QFETCH(bool, relogin);
        QFETCH(bool, settingsScreen);
        // The data rows vary the way back to the login and the presence of the settings screen, so
        // the backend is fixed here.
        m_h = TestDb::create(TestDb::Embedded);
        if (!m_h.db)
            return;
        templateRows(*m_h.db);
        Fixture::company(*m_h.db);
        const QString settings = QStringLiteral("会社情報設定");
        // The screen has to be registered before the login, since its presence decides whether the
        // mode outlasts it. The name is captured by value because the factory may run after this
        // block has ended.
        if (settingsScreen)
            Screens::add(settings, [settings] { return new Screen(settings); });
        ScopedMessages m;
        newCompanyScreen("N1", "000100", "pw", "pw")->cmdOK_Click();
        AppTest::flush();
        QCOMPARE(GblnKaishaShinki, settingsScreen);
        QPointer<MainMenu> menu = qobject_cast<MainMenu *>(Screens::find(QStringLiteral("メインメニュー")));
        QVERIFY(menu);
        if (relogin) {
            menu->findChild<QAction *>(QStringLiteral("再ログイン"))->trigger();
        } else {
            auto *combo = menu->findChild<QComboBox *>(QStringLiteral("cmbKaisha"));
            const int i = combo->findText(QStringLiteral("01："), Qt::MatchStartsWith);
            QVERIFY(i >= 0);
            combo->setCurrentIndex(i);
            // Setting the index from code does not emit activated(), which Qt keeps for a choice
            // made by the user, so the test emits it itself.
            Q_EMIT combo->activated(i);
        }
        QPointer<LoginScreen> l = qobject_cast<LoginScreen *>(Screens::find(QStringLiteral("ログイン")));
        QVERIFY(l);
        // The menu may go later than the login screen appears; QTRY_VERIFY keeps the event loop
        // running until it has gone or the time runs out.
        QTRY_VERIFY(!menu);
        QVERIFY(!GblnKaishaShinki);
        QVERIFY(l->findChild<QWidget *>(QStringLiteral("lblNotion"))->isHidden());
        edit(l, "txtKaishaCd")->setText("01");
        edit(l, "txtShainBng")->setText("000001");
        edit(l, "txtPassword")->setText("pw1");
        edit(l, "txtConnect")->setText(m_h.path);
        l->cmdOK_Click();
        AppTest::flush();
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(!l);
        QCOMPARE(GstrKaishaCd, QStringLiteral("01"));
        QCOMPARE(GstrShainName, QStringLiteral("山田　太郎"));
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        // Two companies besides the template, N1 and 01: the second login went into the existing
        // one and created nothing.
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 会社一覧 where 会社コード <> ?", {T}), 2);
    }

    void passwordRequired_data()
    {
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addRow("no password") << "" << "" << "パスワードが未入力です。" << "パスワード未入力" << "txtPassword";
        QTest::addRow("typed differently") << "abc" << "abd" << "確認用パスワードが異なります。" << "パスワード不正"
                                           << "txtPasswordKakunin";
    }
    void passwordRequired()
    {
        QFETCH(QString, pw);
        QFETCH(QString, pw2);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        // The handle gets a path but no database, since newCompanyScreen copies the path into the
        // connection field.
        m_h.path = TestDb::tempDir().filePath(QStringLiteral("never-opened.mde"));
        ScopedMessages m;
        QPointer<LoginScreen> l = newCompanyScreen("N1", "000100", pw, pw2);
        l->show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(l));
        l->cmdOK_Click();
        QCOMPARE(m.rec.shown.size(), size_t(1)); // refused before the database is opened
        QCOMPARE(m.rec.lastText(), text);
        QCOMPARE(m.rec.lastTitle(), title);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(l->findChild<QWidget *>(QStringLiteral("lblNotion"))->isVisible());
    }

    void duplicateCode_data() { TestDb::addKinds(); }
    void duplicateCode()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        templateRows(*m_h.db);
        Fixture::company(*m_h.db);
        // Counted before the attempt, so the test need not know how many rows the fixture company
        // has.
        const int rows = companyRows("01");
        ScopedMessages m;
        QPointer<LoginScreen> l = newCompanyScreen("01", "000100", "pw", "pw");
        l->show();
        l->cmdOK_Click();
        QCOMPARE(m.rec.lastText(), QStringLiteral("既に同じデータが存在しているため、更新できません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(companyRows("01"), rows);
        // The screen stays open and still in new-company mode, so the user can type another code
        // and press OK again.
        QVERIFY(l && l->isVisible() && GblnKaishaShinki);
        QVERIFY(l->findChild<QWidget *>(QStringLiteral("lblNowMaking"))->isHidden());
    }

    // A failure after the company row leaves nothing behind, so the same code works again.
    void failureLeavesNoHalfCompany_data() { TestDb::addKinds(); }
    void failureLeavesNoHalfCompany()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        templateRows(*m_h.db);
        // This row takes the place of the representative's own 所属履歴 entry. Creation therefore runs
        // into a duplicate when it reaches that table, after other rows have been written, and
        // those must be taken back.
        const char *blocker = "insert into 所属履歴 values ('N1', '000100', 'x', 'x', 'x', '01', ?, ?, ?, '471212', ?)";
        const QDate open(4712, 12, 31);
        exec(*m_h.db, blocker, {Fixture::kToday, open, open, open});
        ScopedMessages m;
        QPointer<LoginScreen> l = newCompanyScreen("N1", "000100", "pw", "pw");
        l->cmdOK_Click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
        QCOMPARE(companyRows("N1"), 1); // the blocking row alone
        // companyRows counts just some of the masters, so they are all checked by name here.
        for (const QString &t : kMasters)
            QCOMPARE(rowsOf(*m_h.db, t, "N1"), QStringList());

        exec(*m_h.db, "delete from 所属履歴 where 会社コード = 'N1'");
        // The recorder still holds the duplicate message; without clearing it the zero expected
        // below could not be reached. The same screen is used again with its fields as they were.
        m.rec.clear();
        l->cmdOK_Click();
        AppTest::flush();
        QCOMPARE(m.rec.shown.size(), size_t(0));
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 会社一覧 where 会社コード = 'N1'"), 1);
    }

    // A database without a company (a server database set up from the login screen, or an
    // embedded one that holds none): the login enters new-company mode, keeping what was typed,
    // instead of refusing the number; the next OK gives the database its first company.
    void firstCompanyFromTheLogin_data() { TestDb::addKinds(); }
    void firstCompanyFromTheLogin()
    {
        const bool server = TestDb::currentKind() == TestDb::Server;
        // For the server the second argument is false, and the login then asks whether to set the
        // database up. The embedded database gets true and brings no question, hence one message
        // against none below.
        m_h = TestDb::create(TestDb::currentKind(), !server);
        if (!m_h.db)
            return;
        ScopedMessages m;
        GblnKaishaShinki = false;
        QPointer<LoginScreen> l = new LoginScreen;
        edit(l, "txtKaishaCd")->setText("N1");
        edit(l, "txtShainBng")->setText("000100");
        edit(l, "txtConnect")->setText(m_h.path);
        l->show();
        // The answer has to be waiting before OK is pressed, because the question comes up inside
        // that call.
        if (server)
            m.rec.setNextAnswer(MsgBox::AnsYes); // データベースが空です。初期設定しますか？
        l->cmdOK_Click();
        QCOMPARE(m.rec.shown.size(), size_t(server ? 1 : 0));
        QVERIFY(GblnKaishaShinki);
        QVERIFY(l->findChild<QLabel *>(QStringLiteral("lblNotion"))->isVisible());
        QVERIFY(edit(l, "txtPasswordKakunin")->isVisible());
        QCOMPARE(edit(l, "txtKaishaCd")->text(), QStringLiteral("N1"));
        QCOMPARE(edit(l, "txtShainBng")->text(), QStringLiteral("000100"));
        // The passwords are typed just now: the first OK had none and switched the mode, while the
        // second one creates the company.
        edit(l, "txtPassword")->setText("pw");
        edit(l, "txtPasswordKakunin")->setText("pw");
        l->cmdOK_Click();
        AppTest::flush();
        QVERIFY(!l);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(Fixture::count(*m_h.db, "select count(*) from 会社一覧 where 会社コード = 'N1'"), 1);
    }

    // After 参照 the chosen path is in its field and Enter logs in rather than choosing again.
    void enterAfterChoosingTheDatabase()
    {
        ScopedMessages m;
        auto *l = new LoginScreen;
        l->show();
        QApplication::setActiveWindow(l);
        // Queues the file the dialog will return, so the click on 参照 finishes without a user.
        FileDialog::setNextFile(TestDb::tempDir().filePath(QStringLiteral("other.mde")));
        l->findChild<QPushButton *>(QStringLiteral("cmdRef"))->click();
        QVERIFY(edit(l, "txtConnect")->text().endsWith(QStringLiteral("other.mde")));
        QCOMPARE(l->focusWidget(), static_cast<QWidget *>(edit(l, "txtConnect")));
        edit(l, "txtKaishaCd")->clear(); // Enter runs the login: its first check answers
        QTest::keyClick(l->focusWidget(), Qt::Key_Return);
        QCOMPARE(m.rec.lastText(), QStringLiteral("会社コードが未入力です。"));
        delete l;
    }

    // Without template rows the company is made all the same, with empty pattern codes.
    void emptyTemplate_data() { TestDb::addKinds(); }
    // templateRows is deliberately not called. Where the filled template gave the pattern code
    // "0", the session and the employee row now hold empty strings, and the login still reaches
    // the main menu without a message.
    void emptyTemplate()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        ScopedMessages m;
        newCompanyScreen("N1", "000100", "pw", "pw")->cmdOK_Click();
        QCOMPARE(m.rec.shown.size(), size_t(0));
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(GstrKyujitsuPatternCd, QString());
        QCOMPARE(row(*m_h.db, "select 平日勤務体系コード, 一括出勤時刻, 休日パターンコード from 社員一覧 where 会社コード = 'N1'", {}),
                 QVariantList({"", "", ""}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstNewCompany)
#include "tst_newcompany.moc"
