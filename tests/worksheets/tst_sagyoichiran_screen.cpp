/*
 * Drives the job list screen as a user would, through its buttons, combo boxes and row selection,
 * and compares what the grid, labels and message boxes show. A test opens its case, adds jobs, and
 * only then opens the screen, which loads its range, unit, sort keys and rows at that moment.
 * Rights, the handed-over month and unit, and the connection reach the screen through globals.
 * Where the number of statements matters, an observer on the connection class counts them in two
 * file-wide counters.
 */
#include "../app/apptest.h"
#include "core/cado.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using OrgFixture::rows;

namespace {

// Written by the observer below and read by the tests; watchStatements() sets both back to zero.
int g_jobQueries = 0;
int g_settingWrites = 0;

void watchStatements()
{
    g_jobQueries = g_settingWrites = 0;
    // Statements are recognised by pieces of their SQL text. If that wording changes in the
    // program, these strings have to change with it, because the counters would otherwise stay at
    // zero.
    CADO::statementObserver() = [](const QString &sql, const QVariantList &) {
        if (sql.contains(QStringLiteral("from 作業一覧 left outer join")))
            ++g_jobQueries;
        if (sql.startsWith(QStringLiteral("update 社員一覧 set 作業一覧表示順1")))
            ++g_settingWrites;
    };
}

// Takes year, half, section and job number from the grid's cells. rows() holds the jobs alone,
// without the "＜新規＞" line, which rowCount() does include: two jobs give two entries here and a
// count of three.
QStringList shown(const SagyoIchiranScreen &s)
{
    QStringList out;
    for (const ListGrid::Row &r : s.model()->rows())
        out << r.cells.value(0) + r.cells.value(1) + u'/' + r.cells.value(4) + u'/' + r.cells.value(5);
    return out;
}

QString range(const SagyoIchiranScreen &s) { return s.nendoKiFrom() + u'-' + s.nendoKiTo(); }

// Finds the button by its object name. The check returns from this helper only, so after a missing
// button the test goes on to its next check, already marked as failed.
void click(SagyoIchiranScreen *s, const char *name)
{
    auto *b = s->findChild<QPushButton *>(QString::fromUtf8(name));
    QVERIFY2(b, name);
    b->click();
}

} // namespace

class TstSagyoIchiranScreen : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

    // Gives full rights and places the logged-in user 000001 in unit 10Aa from 2000 on, since the
    // list opens on the user's own unit.
    bool open()
    {
        if (!m_case.open())
            return false;
        GintKojinSansho = GintKojinKoushin = 4;
        SagyoFixture::threeEmployees();
        OrgFixture::rireki("000001", "10", "A", "a", "2000/01/01");
        return !QTest::currentTestFailed();
    }

    // Returns null when the screen did not open or is of another class, so callers check the
    // result first. A caller is passed where the list is to open as if from that screen; without
    // one it opens as from the main menu.
    SagyoIchiranScreen *openList(Screen *caller = nullptr)
    {
        auto *s = qobject_cast<SagyoIchiranScreen *>(Screens::open(QStringLiteral("作業一覧"), caller));
        if (s)
            static_cast<void>(QTest::qWaitForWindowExposed(s)); // offscreen windows show at once
        return s;
    }

private slots:
    void initTestCase() { Worksheets::registerScreens(); }
    void init()
    {
        AppTest::init();
        m_case.init();
    }
    // The observer is global to the process and would go on counting in the next test, so it is
    // taken off before the screens and the database are cleared away.
    void cleanup()
    {
        CADO::statementObserver() = nullptr;
        AppTest::cleanup();
        m_case.cleanup();
    }

    // From the main menu: the login month's half and the user's own unit on its last closing
    // date, the jobs with their totals, "＜新規＞" last; the user sees the list (grab saved).
    void openFromTheMenu_data() { TestDb::addKinds(); }
    void openFromTheMenu()
    {
        if (!open())
            return;
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        QCOMPARE(range(*s), QStringLiteral("20100-20100"));
        QCOMPARE(s->cmbJigyosho->currentText(), QStringLiteral("10：本社"));
        QCOMPARE(s->cmbBumon->currentText(), QStringLiteral("A：営業部"));
        QCOMPARE(s->cmbBuka->currentText(), QStringLiteral("a：a"));
        // Two jobs are listed, while the row count below is three because of the "＜新規＞" line; the
        // label for the number of jobs counts the jobs alone.
        QCOMPARE(shown(*s), QStringList({"2010上期/a：a/", "2010上期/a：a/J1"}));
        QCOMPARE(s->model()->rowCount(), 3);
        QCOMPARE(s->lblSagyoNum->text(), QStringLiteral("2"));
        QCOMPARE(s->lblTotalYoteiTime->text(), QStringLiteral("10.0"));
        // The no-job row's 13,000 and J1's 2,750 make 15,750; against the budget of 10,000 that
        // leaves -5,750, which is why that label is red and the plan's is not.
        QCOMPARE(s->lblTotalJsskKng->text(), QStringLiteral("15,750"));
        QCOMPARE(s->lblTotalRieki->text(), QStringLiteral("-5,750"));
        QVERIFY(s->lblTotalRieki->styleSheet().contains(QStringLiteral("255, 0, 0")));
        QVERIFY(!s->lblTotalYoteiTime->styleSheet().contains(QStringLiteral("255, 0, 0")));
        QCOMPARE(s->MlngSagyoSelIdx, 0);
        QVERIFY(s->cmdDelete->isEnabled());
        QVERIFY(s->cmdNew->isEnabled());
        QVERIFY(s->cmdModify->isEnabled());
        if (TestDb::currentKind() == TestDb::Embedded)
            s->grab().save(TestDb::tempDir().filePath(QStringLiteral("sagyoichiran.png")));

        // The workbook's source: the range, units, keys and totals as shown, a row of 14 per job.
        const SagyoIchiran::Report r = s->excelReport();
        QCOMPARE(r.title, QStringLiteral("2010年度上期～2010年度上期　作業一覧"));
        QCOMPARE(r.shozoku, QStringList({"10：本社", "A：営業部", "a：a"}));
        QCOMPARE(r.hyoji, QStringList({"所属", "作業番号", "昇順", "昇順"}));
        QCOMPARE(r.totalMoney, QStringList({"10,000", "15,750", "-5,750"}));
        QCOMPARE(r.sagyo.size(), 2);
        // These are the thirteen cells of the list with an empty one added after the job name, so
        // the columns from the hours on stand one place further right than in the grid.
        QCOMPARE(r.sagyo.at(1), QStringList({"2010", "上期", "10：本社", "A：営業部", "a：a", "J1", "設計", "", "10.0",
                                             "2.8", "7.3", "10,000", "2,750", "7,250"}));
        QCOMPARE(r.sheetName, QStringLiteral("20100-20100"));

        // The timesheet's opener hands over its month and unit through its globals.
        s->close();
        AppTest::flush();
        // A bare screen with the timesheet's name is enough as caller. The globals must be set
        // before opening: 201011 lies in the second half of 2010, hence 20101, and the cleared
        // section leaves that combo box empty, so the whole department is listed.
        Screen timesheet(QStringLiteral("勤務表"));
        GstrTargetNengetsudo = QStringLiteral("201011");
        GstrTargetJigyoshoCd = QStringLiteral("10");
        GstrTargetBumonCd = QStringLiteral("A");
        GstrTargetBukaCd.clear();
        s = openList(&timesheet);
        QVERIFY(s);
        QCOMPARE(range(*s), QStringLiteral("20101-20101"));
        QCOMPARE(s->cmbBuka->currentText(), QString());
        QCOMPARE(shown(*s), QStringList({"2010下期/a：a/", "2010下期/a：a/J1"}));
    }

    // 36 more jobs at the largest plan the editor takes (999,999.99 hours a half) and the largest
    // monthly budget: the totals whole, past 32 bits of minutes and ten digits of yen.
    void largestTotals_data() { TestDb::addKinds(); }
    void largestTotals()
    {
        if (!open())
            return;
        // 36 is the smallest number of such jobs that passes 32 bits: 36 x 59,999,999 + 600 =
        // 2,160,000,564 minutes, above 2,147,483,647, and 36,000,009.4 hours. The budgets give 36
        // x 999,999,999 + 10,000 = 36,000,009,964.
        for (int i = 0; i < 36; ++i)
            SagyoFixture::job(QStringLiteral("20100"), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("a"),
                              QStringLiteral("L%1").arg(i), QStringLiteral("大"), 59'999'999, 999'999'999);
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        QCOMPARE(s->lblSagyoNum->text(), QStringLiteral("38"));
        QCOMPARE(s->lblTotalYoteiTime->text(), QStringLiteral("36,000,009.4"));
        QCOMPARE(s->lblTotalYosanKng->text(), QStringLiteral("36,000,009,964"));
        // A total that wrapped round to a negative number would be painted red, so the colour is
        // checked as well as the text.
        QVERIFY(!s->lblTotalYoteiTime->styleSheet().contains(QStringLiteral("255, 0, 0")));
        // Shown whole at the size the list opens at: no leading digit cut off.
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // Compares the width of each text in the label's own font with the room inside the label.
        // This is meaningful only once the window has been laid out, hence the wait before it.
        for (QLabel *l : {s->lblSagyoNum, s->lblTotalYoteiTime, s->lblTotalJsskTime, s->lblTotalKousuuSa,
                          s->lblTotalYosanKng, s->lblTotalJsskKng, s->lblTotalRieki})
            QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()),
                     qPrintable(l->objectName() + u' ' + l->text()));
    }

    // Stepping the end: 上 to 下 reloads once, 下 to the next year's 上 twice, nothing after
    // 2030 下; a start after the end lists nothing.
    void periodSteps_data() { TestDb::addKinds(); }
    void periodSteps()
    {
        if (!open())
            return;
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        watchStatements();
        click(s, "cmdNxtKi_1");
        QCOMPARE(range(*s), QStringLiteral("20100-20101"));
        QCOMPARE(g_jobQueries, 1);
        QCOMPARE(shown(*s).size(), 4);
        click(s, "cmdNxtKi_1");
        QCOMPARE(range(*s), QStringLiteral("20100-20110"));
        // The counter runs on from the first click: one query before, two for this step, three
        // together.
        QCOMPARE(g_jobQueries, 3);
        s->period.show(MonthRow::Range::halves(QStringLiteral("20100"), QStringLiteral("20301")));
        // Setting the range may itself load the list, so the counter starts again just before the
        // click that must do nothing.
        g_jobQueries = 0;
        click(s, "cmdNxtKi_1");
        QCOMPARE(g_jobQueries, 0);

        click(s, "cmdPreKi_1");
        s->period.pairs[0].year->setCurrentText(QStringLiteral("2011"));
        QCOMPARE(range(*s), QStringLiteral("20110-20300"));
        // Changes the year of the end and leaves its half alone, so 20300 becomes 20100 and the
        // end now lies before the start. Only the "＜新規＞" line remains in the grid.
        s->period.pairs[1].year->setCurrentText(QStringLiteral("2010"));
        QCOMPARE(range(*s), QStringLiteral("20110-20100"));
        QCOMPARE(s->model()->rowCount(), 1);
        QCOMPARE(s->lblSagyoNum->text(), QStringLiteral("0"));
        QCOMPARE(s->lblTotalYoteiTime->text(), QStringLiteral("0.0"));
        QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("cmdExcel"))->isEnabled());
        QVERIFY(!s->cmdDelete->isEnabled());
    }

    // The stored keys are applied at opening; changed keys are written on closing and read at
    // the next opening; keys changed and changed back are not written. A re-sort keeps the
    // selected job, and "＜新規＞" when it is selected.
    void sortSettings_data() { TestDb::addKinds(); }
    void sortSettings()
    {
        if (!open())
            return;
        SagyoFixture::job("20100", "10", "A", "a", "J0", "見積", 600);
        SagyoFixture::job("20100", "10", "A", "a", "J3", "試験", 900);
        // Stored before the list opens, since the keys are read at opening. Key 3 descending puts
        // J3 with 900 minutes first and the no-job row with none last; J0 and J1 tie at 600 and
        // fall to key 2, the number, ascending.
        OrgFixture::exec(QStringLiteral("update 社員一覧 set 作業一覧表示順1 = 3, 作業一覧昇降区分1 = 1, 作業一覧表示順2 = 2,"
                                        " 作業一覧昇降区分2 = 0 where 社員番号 = '000001'"));
        watchStatements();
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        QCOMPARE(shown(*s), QStringList({"2010上期/a：a/J3", "2010上期/a：a/J0", "2010上期/a：a/J1", "2010上期/a：a/"}));
        QCOMPARE(s->cmbSort[0]->currentText(), QStringLiteral("予定時間合計"));
        QCOMPARE(s->cmbSortDirection[0]->currentText(), QStringLiteral("降順"));

        // Index 2 is the stored value, so the two changes cancel out and closing has nothing to
        // write.
        s->cmbSort[1]->setCurrentIndex(0);
        s->cmbSort[1]->setCurrentIndex(2);
        s->close();
        AppTest::flush();
        QCOMPARE(g_settingWrites, 0);

        s = openList();
        QVERIFY(s);
        s->selectRow(2); // J1
        s->cmbSortDirection[1]->setCurrentIndex(1);
        QCOMPARE(shown(*s), QStringList({"2010上期/a：a/J3", "2010上期/a：a/J1", "2010上期/a：a/J0", "2010上期/a：a/"}));
        QCOMPARE(s->currentRow(), 1);
        QCOMPARE(s->MlngSagyoSelIdx, 1);
        // With four jobs in rows 0 to 3, row 4 is the "＜新規＞" line. It stays last whatever the sort
        // does, so the selection must still be 4 although the jobs change places.
        s->selectRow(4);
        s->cmbSortDirection[0]->setCurrentIndex(0);
        QCOMPARE(shown(*s).first(), QStringLiteral("2010上期/a：a/"));
        QCOMPARE(s->currentRow(), 4);
        QCOMPARE(s->MlngSagyoSelIdx, 4);
        s->close();
        AppTest::flush();
        // The counter was not reset since the first closing, so one write in total means that the
        // first closing wrote nothing and the second wrote all four settings in one statement.
        QCOMPARE(g_settingWrites, 1);
        QCOMPARE(rows("select 作業一覧表示順1, 作業一覧昇降区分1, 作業一覧表示順2, 作業一覧昇降区分2 from 社員一覧"
                      " where 社員番号 = '000001'"),
                 QStringList({"3|0|2|1"}));
        s = openList();
        QVERIFY(s);
        QCOMPARE(s->cmbSortDirection[1]->currentText(), QStringLiteral("降順"));
    }

    // A new job needs the right for the unit shown, and a unit in the last half shown.
    void newJobRefusals_data() { TestDb::addKinds(); }
    void newJobRefusals()
    {
        if (!open())
            return;
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        s->period.show(MonthRow::Range::halves(QStringLiteral("19960"), QStringLiteral("19960")));
        s->cmdNew_Click();
        QCOMPARE(m_case.msg->rec.lastText(), QStringLiteral("事業所、部門、部課を最低１つ登録して下さい。"));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("所属未設定"));
        // That no editor is registered as open shows the refusal came before it was created.
        QVERIFY(!Screens::find(QStringLiteral("作業情報")));
        QVERIFY(s->isVisible());

        GintKojinKoushin = 1;
        GstrJigyoshoCd = QStringLiteral("10"), GstrBumonCd = QStringLiteral("B"), GstrBukaCd = QStringLiteral("b");
        // The range is still the half without a unit, yet the message is now the one about rights:
        // the right is checked before the unit.
        s->cmdNew_Click();
        QCOMPARE(m_case.msg->rec.lastText(), QStringLiteral("新規作成権限がありません。"));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("権限不足"));
        QVERIFY(!Screens::find(QStringLiteral("作業情報")));
    }

    // A deletion from the grid: the list read again, the row that followed selected, the
    // work sheet's job choices refilled while it is open.
    void deleteFromTheGrid_data() { TestDb::addKinds(); }
    void deleteFromTheGrid()
    {
        if (!open())
            return;
        SagyoFixture::job("20100", "10", "A", "a", "J4", "中止");
        SagyoFixture::job("20100", "10", "A", "a", "J5", "延期");
        int refills = 0;
        // The function is static to the screen class and refers to the local counter, so it is
        // replaced by an empty one at the end of the test.
        SagyoIchiranScreen::setJobChoiceRefresh([&refills] { ++refills; });
        // Stands in for an open work sheet, found by its name; it has to exist before the deletion
        // for the refresh to be called.
        Screen sheet(QStringLiteral("作業表"));
        SagyoIchiranScreen *s = openList();
        QVERIFY(s);
        QCOMPARE(shown(*s).size(), 4);
        s->selectRow(2); // J4
        m_case.msg->rec.setNextAnswer(MsgBox::AnsYes);
        click(s, "cmdDelete");
        QCOMPARE(m_case.msg->rec.lastText(), QStringLiteral("「J4：中止」のデータを削除します。よろしいですか？"));
        QCOMPARE(shown(*s), QStringList({"2010上期/a：a/", "2010上期/a：a/J1", "2010上期/a：a/J5"}));
        // J4 was in row 2 and J5 has moved up into its place. After J5 is deleted too, row 2 is
        // the "＜新規＞" line, which cannot be deleted, so the button goes grey.
        QCOMPARE(s->currentRow(), 2);
        QCOMPARE(refills, 1);
        m_case.msg->rec.setNextAnswer(MsgBox::AnsYes);
        click(s, "cmdDelete");
        QCOMPARE(s->currentRow(), 2);
        QVERIFY(s->model()->isNewRow(2));
        QVERIFY(!s->cmdDelete->isEnabled());
        SagyoIchiranScreen::setJobChoiceRefresh({});
    }
};

// Real widgets are created here, so this program needs the main function with a full GUI
// application.
QTEST_MAIN(TstSagyoIchiranScreen)
#include "tst_sagyoichiran_screen.moc"
