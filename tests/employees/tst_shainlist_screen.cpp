/*
 * Drives the employee list screen through its own widgets and compares what the grid, the combos
 * and the message recorder then hold. Each database test first calls setUp(), which fills a fresh
 * database over one connection and gives the screen a second one through GobjCADO, and then
 * open(), which stands in for the opening screen. The employee numbers in column 3 serve as the
 * fingerprint of a list's content and order. The session lives in globals, so cleanup() has to
 * undo it after each test.
 */
#include "core/gui/screens.h"
#include "core/session.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/shainlistscreen.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace {

// Display texts of one column from top to bottom. The grid ends with a row for a new employee,
// which has no number, so two listed employees give three entries in column 3, the last one empty.
QStringList column(ShainListScreen *l, int c)
{
    QStringList out;
    QAbstractItemModel *m = l->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// findChild() gives null for a name the screen does not have, and the callers use the result at
// once, so a renamed combo has to be renamed here too.
QComboBox *combo(ShainListScreen *l, const char *name) { return l->findChild<QComboBox *>(QString::fromUtf8(name)); }

} // namespace

class TstShainListScreen : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Made anew for each test, so that neither a recorded message nor a prepared answer carries
    // over to the next one.
    std::unique_ptr<ScopedMessages> m_msg;

    // False means that the test has to return at once: either there is no database for this row,
    // or a check inside a helper failed. A failed QVERIFY only leaves the function it stands in,
    // which is why currentTestFailed() is asked at the end.
    bool setUp()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return false;
        ShainFixture::company(*m_h.db);
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        return !QTest::currentTestFailed();
    }
    ShainListScreen *open(Screen *caller, const QVariantMap &handOver)
    {
        // Caller and hand-over are filled in before show(), so they are in place when the screen
        // appears. The pointer stays usable after the test's end of scope because cleanup()
        // deletes the loaded screens.
        auto *l = new ShainListScreen;
        l->MfrmCallGamen = caller;
        // The opener's values by their names, into the list's typed hand-over.
        const QHash<QString, QString ShainListHandOver::*> members{
            {"MstrNenGetudo", &ShainListHandOver::MstrNenGetudo},
            {"MstrShainBng", &ShainListHandOver::MstrShainBng},
            {"MstrSimeDateFrom", &ShainListHandOver::MstrSimeDateFrom},
            {"MstrJigyoshoFrom", &ShainListHandOver::MstrJigyoshoFrom},
            {"MstrBumonFrom", &ShainListHandOver::MstrBumonFrom},
            {"MstrBukaFrom", &ShainListHandOver::MstrBukaFrom}};
        // A misspelt name stops the whole program instead of leaving a member empty and the test
        // checking the wrong case.
        for (auto it = handOver.begin(); it != handOver.end(); ++it) {
            if (!members.contains(it.key()))
                qFatal("no hand-over member %s", qPrintable(it.key()));
            // The screen inherits the hand-over struct, so it is cast to that base before the
            // member pointer is applied.
            static_cast<ShainListHandOver &>(*l).*members.value(it.key()) = it.value().toString();
        }
        l->show();
        return l;
    }
    static QVariantMap menuHandOver(const QString &bng = QStringLiteral("000001"))
    {
        return {{"MstrNenGetudo", "2010 4"}, {"MstrShainBng", bng}};
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Employees::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The screens go first: closing one can still store its sort choice, which needs the
        // connection and the session cleared below.
        for (Screen *s : Screens::loaded())
            delete s;
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    void registered() { QVERIFY(Screens::available(QStringLiteral("社員一覧"))); }

    void fromTheMenuShowsTheUsersUnit_data() { TestDb::addKinds(); }
    void fromTheMenuShowsTheUsersUnit()
    {
        if (!setUp())
            return;
        ShainListScreen *l = open(nullptr, menuHandOver());
        // The month "2010 4" has become a day, the 20th, with the month padded by a blank instead
        // of a zero.
        QCOMPARE(l->listDate(), QStringLiteral("2010/ 4/20"));
        QCOMPARE(combo(l, "cmbBuka")->currentText(), QStringLiteral("30：一課"));
        QCOMPARE(column(l, 3), QStringList({"000001", "000002", ""}));
        QCOMPARE(column(l, 0).last(), QStringLiteral("＜新規＞"));
        // The label and GtypShain count employees, so the row for a new one is left out: three
        // grid rows, but 2 here.
        QCOMPARE(l->lblShainNum->text(), QStringLiteral("2"));
        QCOMPARE(GtypShain.size(), 2);
        QCOMPARE(l->grid()->objectName(), QStringLiteral("fxgShainList"));
        // 全員 on all offices: the joining after the list date is still left out.
        combo(l, "cmbJigyosho")->setCurrentIndex(0);
        l->optTaisho[2]->click();
        // The third choice adds those who have left, 000003 and 000006. They stand at rows 3 and
        // 4, the two rows whose first column carries the mark for them.
        QCOMPARE(column(l, 3), QStringList({"000005", "000001", "000002", "000003", "000006", ""}));
        QCOMPARE(column(l, 0).at(3), QStringLiteral("（退職者）"));
        QCOMPARE(column(l, 0).at(4), QStringLiteral("（退職者）"));
        l->optSex[2]->click();
        QCOMPARE(column(l, 3), QStringList({"000002", ""}));
    }

    void fromTheTimesheetTakesItsEmployee_data() { TestDb::addKinds(); }
    void fromTheTimesheetTakesItsEmployee()
    {
        if (!setUp())
            return;
        // The four numbers are first key, its direction, second key, its direction. {1, 1, 0, 0}
        // thus comes back as the employee number, descending, and puts 000002 above 000001.
        QVERIFY(ShainList::storeSort(*GobjCADO, "01", "000002", {1, 1, 0, 0}));
        GstrTargetJigyoshoCd = QStringLiteral("10");
        GstrTargetBumonCd = QStringLiteral("20");
        GstrTargetBukaCd = QStringLiteral("30");
        Screen timesheet(QStringLiteral("勤務表"));
        ShainListScreen *l = open(&timesheet, menuHandOver("000002"));
        QCOMPARE(combo(l, "cmbBuka")->currentText(), QStringLiteral("30：一課"));
        QCOMPARE(combo(l, "cmbSort_0")->currentText(), QStringLiteral("社員番号"));
        QCOMPARE(combo(l, "cmbSortUpDown_0")->currentText(), QStringLiteral("降順"));
        QCOMPARE(column(l, 3), QStringList({"000002", "000001", ""}));
        // Closing stores the changed choice for the timesheet's employee, not the user.
        combo(l, "cmbSortUpDown_0")->setCurrentIndex(0);
        QCOMPARE(column(l, 3), QStringList({"000001", "000002", ""}));
        l->close();
        QCOMPARE(ShainList::loadSort(*GobjCADO, "01", "000002"), (ShainList::SortChoice{1, 0, 0, 0}));
        // The login user's own choice is untouched by the close.
        QCOMPARE(ShainList::loadSort(*GobjCADO, "01", "000001"), (ShainList::SortChoice{0, 0, 1, 0}));
    }

    void unchangedSortIsNotWritten_data() { TestDb::addKinds(); }
    void unchangedSortIsNotWritten()
    {
        if (!setUp())
            return;
        ShainListScreen *l = open(nullptr, menuHandOver());
        // Another user's screen writes the row meanwhile; an unchanged choice leaves it.
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // Written after the screen has loaded its choice. A close that always wrote would put the
        // older values back over {5, 1, 4, 1}.
        QVERIFY(ShainList::storeSort(*other, "01", "000001", {5, 1, 4, 1}));
        l->close();
        QCOMPARE(ShainList::loadSort(*GobjCADO, "01", "000001"), (ShainList::SortChoice{5, 1, 4, 1}));
    }

    void fromASectionEditorShowsThatSection_data() { TestDb::addKinds(); }
    void fromASectionEditorShowsThatSection()
    {
        if (!setUp())
            return;
        Screen editor(QStringLiteral("部課情報"));
        QVariantMap h = menuHandOver();
        h.insert({{"MstrSimeDateFrom", "2010/04/20"}, {"MstrJigyoshoFrom", "10"}, {"MstrBumonFrom", "20"},
                  {"MstrBukaFrom", "30"}});
        GstrJigyoshoCd.clear(); // the user's own unit plays no part
        ShainListScreen *l = open(&editor, h);
        QCOMPARE(combo(l, "cmbJigyosho")->currentText(), QStringLiteral("10：本社"));
        QCOMPARE(combo(l, "cmbBumon")->currentText(), QStringLiteral("20：営業部"));
        QCOMPARE(combo(l, "cmbBuka")->currentText(), QStringLiteral("30：一課"));
        QCOMPARE(column(l, 3), QStringList({"000001", "000002", ""}));

        // A company-settings opener leaves every level open: all offices.
        Screen settings(QStringLiteral("会社情報設定"));
        ShainListScreen *all = open(&settings, {{"MstrNenGetudo", "2010 4"}, {"MstrShainBng", "000001"},
                                                {"MstrSimeDateFrom", "2010/04/20"}});
        // Index 0 is the entry for all offices. The list gains 000005, who belongs to none of the
        // units chosen above.
        QCOMPARE(combo(all, "cmbJigyosho")->currentIndex(), 0);
        QCOMPARE(column(all, 3), QStringList({"000005", "000001", "000002", ""}));
    }

    void sortKeepsTheSelectedEmployee_data() { TestDb::addKinds(); }
    void sortKeepsTheSelectedEmployee()
    {
        if (!setUp())
            return;
        ShainListScreen *l = open(nullptr, menuHandOver());
        combo(l, "cmbJigyosho")->setCurrentIndex(0);
        QCOMPARE(column(l, 3), QStringList({"000005", "000001", "000002", ""}));
        l->selectRow(2);
        // Only the second key turns round, so 000005 keeps its place through the first key while
        // 000001 and 000002 swap. The selection goes with the employee, from row 2 to row 1, and
        // does not stay on the row number.
        combo(l, "cmbSortUpDown_1")->setCurrentIndex(1);
        QCOMPARE(column(l, 3), QStringList({"000005", "000002", "000001", ""}));
        QCOMPARE(l->currentRow(), 1);
        QCOMPARE(l->currentKey(), QStringLiteral("000002"));
        // With one employee listed a change of key does nothing.
        l->optSex[2]->click();
        QCOMPARE(column(l, 3), QStringList({"000002", ""}));
        // With one employee listed, row 1 is the row for a new one. It stays selected, and there
        // is nothing to delete on it.
        l->selectRow(1);
        combo(l, "cmbSort_0")->setCurrentIndex(2);
        QCOMPARE(column(l, 3), QStringList({"000002", ""}));
        QCOMPARE(l->currentRow(), 1);
        QVERIFY(!l->cmdDelete->isEnabled());
    }

    void deletingTheLastRowSelectsNew_data() { TestDb::addKinds(); }
    void deletingTheLastRowSelectsNew()
    {
        if (!setUp())
            return;
        ShainListScreen *l = open(nullptr, menuHandOver());
        l->selectRow(1);
        QVERIFY(l->cmdDelete->isEnabled());
        // The answer must be ready before the click, because the confirmation is asked while
        // click() is still running.
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        l->cmdDelete->click();
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("データ削除確認"));
        QCOMPARE(column(l, 3), QStringList({"000001", ""}));
        // 000002 was the last employee, so row 1 now holds the row for a new one, where neither
        // deleting nor modifying applies.
        QCOMPARE(l->currentRow(), 1);
        QVERIFY(!l->cmdDelete->isEnabled());
        QVERIFY(!l->cmdModify->isEnabled());
        QCOMPARE(l->lblShainNum->text(), QStringLiteral("1"));
    }

    void openingRights_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("viewScope");
        QTest::addColumn<int>("updateScope");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("refusal");
        // The row numbers refer to the list on all offices: 0 is 000005, 1 is 000001, 2 is 000002
        // and 3 is the row for a new employee. Another employee in the fixture's lists shifts
        // them.
        for (auto k : {TestDb::Embedded, TestDb::Server}) {
            const char *s = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("new on all offices, office scope/%s", s) << int(k) << 4 << 3 << 3 << "新規作成権限がありません。";
            QTest::addRow("section scope, employee without office/%s", s) << int(k) << 1 << 4 << 0 << "参照権限がありません。";
            QTest::addRow("own data, another employee/%s", s) << int(k) << 0 << 4 << 2 << "参照権限がありません。";
        }
    }
    void openingRights()
    {
        QFETCH(int, viewScope);
        QFETCH(int, updateScope);
        QFETCH(int, row);
        QFETCH(QString, refusal);
        if (!setUp())
            return;
        // These replace the rights of the fixture's session and are set before the screen is
        // opened.
        GintKojinSansho = viewScope;
        GintKojinKoushin = updateScope;
        ShainListScreen *l = open(nullptr, menuHandOver());
        combo(l, "cmbJigyosho")->setCurrentIndex(0);
        l->selectRow(row);
        l->openCurrent();
        QCOMPARE(m_msg->rec.lastText(), refusal);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("権限不足"));
        // A refusal leaves the list open.
        QVERIFY(l->isVisible());
    }

    void look()
    {
        // Has no data rows and names the embedded backend itself. Besides checking that the full
        // list comes up, it saves a picture when the environment variable names a file.
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        m_h = std::move(h);
        ShainFixture::company(*m_h.db);
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        ShainListScreen *l = open(nullptr, menuHandOver());
        combo(l, "cmbJigyosho")->setCurrentIndex(0);
        l->optTaisho[2]->click();
        if (!qEnvironmentVariableIsEmpty("KORVANI_GRAB"))
            l->grab().save(qEnvironmentVariable("KORVANI_GRAB"));
        QVERIFY(l->isVisible());
    }
};

// The screen consists of widgets, so this test needs a full QApplication.
QTEST_MAIN(TstShainListScreen)
#include "tst_shainlist_screen.moc"
