// The review screens' Excel button against the real spreadsheet program (headless): print mode
// writes the screen's workbook to a PDF whose page carries the screen's title, and no
// spreadsheet process stays behind.
#include "../excel/printfixture.h"
#include "../excel/dialogprobe.h"
#include "core/gui/screens.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "review/gui/kinmuichiran.h"
#include "review/gui/kinmurirekiscreen.h"
#include "review/gui/review_screens.h"
#include "review/gui/workdaylists_screens.h"
#include "review/gui/yuukyulistscreen.h"
#include "review/gui/yuukyushutokuscreen.h"
#include "review/review_output.h"
#include "workday_fixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KinmuFixture;
using namespace ReviewFixture;

namespace {

// Finds a combo by its object name. With an index it looks for the numbered form, so ("cmbYear",
// 1) finds "cmbYear_1"; a negative index takes the name as it stands. The result is null when
// there is no such combo, and the callers below use it unchecked.
QComboBox *combo(QObject *s, const char *name, int index = -1)
{
    if (index < 0)
        return s->findChild<QComboBox *>(QString::fromUtf8(name));
    return s->findChild<QComboBox *>(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(index));
}


} // namespace

class TstReviewExcel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        PrintFixture::initTestCase(m_tmp);
        // The handler does nothing, so an exit asked for through it leaves the test process
        // running for the next row.
        Screens::setExitHandler([] {});
        Review::registerScreens();
    }
    void cleanupTestCase() { PrintFixture::cleanupTestCase(); }
    void cleanup() { PrintFixture::cleanup(); }

    void printsFromTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title"); // as the page shows it, blanks left out
        QTest::addColumn<QString>("line");  // a listed day the page shows too (none: not looked for)
        QTest::newRow("勤務表一覧") << "勤務表一覧" << "2010年4月度勤務表一覧" << "";
        QTest::newRow("有休一覧") << "有休一覧" << "2010年4月度～2011年3月度有休一覧" << "";
        QTest::newRow("有休取得数") << "有休取得数" << "2010年度有休取得数" << "";
        QTest::newRow("勤務表履歴") << "勤務表履歴" << "勤務表履歴" << "";
        // The day lists in list mode (the timesheet's menu), over March and April.
        QTest::newRow("休出一覧") << "休出一覧" << "2010年3月度～2010年4月度休出一覧" << "2010/3/27(土)";
        QTest::newRow("振替出勤一覧") << "振替出勤一覧" << "2010年3月度～2010年4月度振替出勤一覧" << "2010/3/25(木)";
    }
    void printsFromTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QString, line);
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Month keys are the year and a month padded to two characters, so April is "2010 4" with
        // a blank. The combo texts " 4" and " 3" below follow the same form.
        QVERIFY(month(*h.db, "000001", "2010 4", 20, 9600, 1));
        QVERIFY(month(*h.db, "000001", "2010 3", 20, 9000, 0));
        for (int i = 0; i < 3; ++i)
            QVERIFY(day(*h.db, "000001", "2010 5", i, GfncstrSpace2(i + 1), "月", "101", ""));
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        // The globals are in place before a screen is created, whichever moment it reads them.
        target(QStringLiteral("000001"));
        GintTargetNendo = 2010;
        GstrKinmuRirekiKikan = QStringLiteral(" 6");
        ScopedMessages msgs;

        Screen *s = nullptr;
        if (screen == u"勤務表一覧") {
            s = new KinmuIchiran;
        } else if (screen == u"有休一覧") {
            auto *l = new YuukyuListScreen;
            // Index 0 is the start of the range and 1 its end: April 2010 to March 2011, the range
            // the expected title names.
            combo(l, "cmbYear", 1)->setCurrentText("2011");
            combo(l, "cmbMonth", 0)->setCurrentText(" 4");
            combo(l, "cmbYear", 0)->setCurrentText("2010");
            combo(l, "cmbMonth", 1)->setCurrentText(" 3");
            // Ticking each box keeps the result independent of the boxes' initial state.
            for (QCheckBox *c : l->chkHyojiKind)
                c->setChecked(true);
            s = l;
        } else if (screen == u"有休取得数") {
            auto *b = new YuukyuShutokuScreen;
            b->MstrShainBng = QStringLiteral("000001");
            b->MintSimeDay = 20;
            b->cmbYear()->setCurrentText("2010");
            s = b;
        } else if (screen == u"休出一覧" || screen == u"振替出勤一覧") {
            // A holiday-work day (3/27) and a substitute workday (3/25) of month "2010 4".
            QVERIFY(WorkdayFixture::day(*h.db, "2010 4", -5, "27", "土", {"300"}, {}, 480, "09:00", "18:00"));
            // The day offset counts from the 1st of the named month: -5 is 27 March and -7 is 25
            // March. Both fall in month "2010 4" because, with closing day 20, it starts on 21
            // March. Both days are stored whichever list is opened, and the page is searched for
            // the one that belongs to it.
            QVERIFY(WorkdayFixture::day(*h.db, "2010 4", -7, "25", "木", {"400"}, {}, 480, "09:00", "18:00"));
            WorkdayListScreen *l = nullptr;
            if (screen == u"休出一覧")
                l = new KyushutuListScreen;
            else
                l = new FurishutuListScreen;
            // The range has to reach month 4: the stored days carry March dates but are filed
            // under "2010 4".
            combo(l, "cmbYear", 0)->setCurrentText("2010");
            combo(l, "cmbMonth", 0)->setCurrentText(" 3");
            combo(l, "cmbYear", 1)->setCurrentText("2010");
            combo(l, "cmbMonth", 1)->setCurrentText(" 4");
            s = l;
        } else {
            // The remaining case is 勤務表履歴. A new row in the data table needs its own branch above,
            // or it would open this screen.
            auto *k = new KinmuRirekiScreen;
            k->MstrShainBng = QStringLiteral("000001");
            k->MintSimeDay = 20;
            k->MstrNenGetudoTo = QStringLiteral("2010 4");
            s = k;
        }
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        auto *excel = s->findChild<QPushButton *>(QStringLiteral("cmdExcel"));
        QVERIFY(excel);
        // The button may become enabled only after the window is shown, so this polls while events
        // run instead of testing once.
        QTRY_VERIFY(excel->isEnabled());

        // One PDF name per screen, so a row cannot pass on the file an earlier row left in the
        // shared folder.
        const QString pdf = m_tmp.filePath(screen + QStringLiteral(".pdf"));
        // The target has to be set before the key press that starts the printing.
        Calc::setPrintToFile(pdf);
        QVERIFY(DialogProbe::printWithF11(s).dialog);
        // Looked at before the PDF, so that a failed report shows the text of its message box and
        // not just a missing file.
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(page.contains(title), qPrintable(page.left(400)));
        if (!line.isEmpty())
            QVERIFY2(page.contains(line), qPrintable(page.left(400)));
        PrintFixture::endsItsInstance();
    }

    // A report that fails (here: its template is missing) shows the error box once and ends
    // only itself: the next press prints, and no spreadsheet process stays behind.
    void failedReportEndsOnlyItself()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        QVERIFY(balance(*h.db, "000001", "2010", 3, 20, 4, 0, 10, 1));
        target(QStringLiteral("000001"));
        ScopedMessages msgs;
        auto *s = new YuukyuShutokuScreen;
        s->MstrShainBng = QStringLiteral("000001");
        s->MintSimeDay = 20;
        s->cmbYear()->setCurrentText("2010");
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        const QString pdf = m_tmp.filePath(QStringLiteral("after-failure.pdf"));
        Calc::setPrintToFile(pdf);
        // The folder is never created, so the report finds no template there. The dialog check
        // below still holds, which means the failure comes after the dialog has been answered.
        Settings::setProgramFolder(m_tmp.filePath(QStringLiteral("no-templates")));
        QVERIFY(DialogProbe::printWithF11(s).dialog);
        // The second press needs the real templates again.
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        QCOMPARE(int(msgs.rec.shown.size()), 1);
        QCOMPARE(msgs.rec.shown[0].title, QStringLiteral("ｴﾗｰ"));
        // The failed run must leave no file. The second press prints to the same path, so the PDF
        // found at the end can only be its work.
        QVERIFY(!QFile::exists(pdf));
        // The spreadsheet process may need a moment to end, hence up to five seconds of polling.
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
        QVERIFY(DialogProbe::printWithF11(s).dialog);
        // The record runs over both presses: still one box means the second press showed none.
        QCOMPARE(int(msgs.rec.shown.size()), 1);
        QVERIFY(CalcProbe::isPdf(pdf));
        PrintFixture::endsItsInstance();
    }

    // The holiday-work and substitute-workday lists' output procedures, for their screens.
    void listsPrint_data()
    {
        QTest::addColumn<bool>("kyushutu");
        QTest::newRow("休出一覧") << true;
        QTest::newRow("振替出勤一覧") << false;
    }
    // Calls the two output procedures directly with literal rows, so neither a database nor a
    // screen takes part and a failure points to the report itself.
    void listsPrint()
    {
        QFETCH(bool, kyushutu);
        ScopedMessages msgs;
        const QStringList shozoku = {QStringLiteral("J1：東京"), {}, {}, QStringLiteral("000001：山田　太郎")};
        // The flag becomes a digit, giving list-1.pdf and list-0.pdf, so the two rows do not share
        // a file.
        const QString pdf = m_tmp.filePath(QStringLiteral("list-%1.pdf").arg(kyushutu));
        Calc::setPrintToFile(pdf);
        // The procedures take different rows: eight cells for holiday work, six for substitute
        // workdays.
        if (kyushutu)
            outputExcelKyushutu(false, QStringLiteral("2010年 4月度～2010年 6月度　休出一覧"), shozoku, QStringLiteral("1"),
                                QStringLiteral("8.0"), QStringLiteral("4.0"), QStringLiteral("すべて"),
                                {{QStringLiteral("2010/05/02(日)"), QString(), QStringLiteral("09:00"), QStringLiteral("18:00"),
                                  QStringLiteral("8.0"), QStringLiteral("2010/05/10(月)"), QString(), QStringLiteral("4.0")}});
        else
            outputExcelFurishutu(false, QStringLiteral("2010年 4月度～2010年 6月度　振替出勤一覧"), shozoku, QStringLiteral("1"),
                                 QStringLiteral("すべて"),
                                 {{QStringLiteral("2010/05/09(日)"), QString(), QStringLiteral("09:00"), QStringLiteral("18:00"),
                                   QStringLiteral("8.0"), QStringLiteral("2010/05/11(火)")}});
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        const QString page = CalcProbe::pageText(pdf);
        // The title goes in with blanks, "2010年 4月度", and is looked for as "2010年4月度", since the
        // page text is compared with blanks left out.
        QVERIFY2(page.contains(kyushutu ? QStringLiteral("2010年4月度～2010年6月度休出一覧")
                                        : QStringLiteral("2010年4月度～2010年6月度振替出勤一覧")),
                 qPrintable(page.left(400)));
        // This date is the sixth cell of the row in both cases; finding it shows that the row
        // reached the page and not just the heading.
        QVERIFY(page.contains(kyushutu ? QStringLiteral("2010/05/10(月)") : QStringLiteral("2010/05/11(火)")));
        PrintFixture::endsItsInstance();
    }
};

// The screens are widgets, so this needs the full application object and not the guiless main.
QTEST_MAIN(TstReviewExcel)
#include "tst_review_excel.moc"
