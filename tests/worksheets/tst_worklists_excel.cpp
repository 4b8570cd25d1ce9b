// The unit-price list's, the work-sheet list's and the work-sheet history's Excel buttons against
// the real spreadsheet program (headless): print mode writes the screen's workbook to a PDF whose
// page carries the screen's title and its rows, and no spreadsheet process stays behind.
#include "../excel/printdialog.h"
#include "../excel/printfixture.h"
#include "excel/calc/application.h"
#include "worklists_fixture.h"
#include "worksheets/gui/sagyohyolist_screen.h"
#include "worksheets/gui/sagyorireki_screen.h"
#include "worksheets/gui/tankalist_screen.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KinmuFixture;

// One data-driven slot takes three screens through the same path: seed an embedded database, open
// the screen on month 2010 4 and unit J1/B1/K1, click its Excel button through the print dialog,
// then read the text back from the PDF. The data rows differ only in the screen's name and the
// text expected on the page, so the seeded rows have to serve all three screens.
class TstWorkListsExcel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        PrintFixture::initTestCase(m_tmp);
        Worksheets::registerScreens();
    }
    void cleanupTestCase() { PrintFixture::cleanupTestCase(); }
    void cleanup() { PrintFixture::cleanup(); }

    void printsFromTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title"); // as the page shows it, blanks left out
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("単価一覧") << "単価一覧"
                                  << "2010年4月度単価一覧" << QStringList{"000001：山田太郎", "1,200"};
        QTest::newRow("作業表一覧") << "作業表一覧"
                                    << "2010年4月度作業表一覧" << QStringList{"A1：作業一", "合計", "1,500"};
        // The title's range follows from the period " 3" set in the test: three months ending at
        // 2010 4 begin at 2010 2. The 1.5 is the seeded 90 minutes in hours.
        QTest::newRow("作業表履歴") << "作業表履歴"
                                    << "2010年2月度～2010年4月度作業表履歴"
                                    << QStringList{"A1：作業一", "月度別合計時間", "1.5"};
    }
    void printsFromTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QStringList, cells);
        ScopedMessages msgs;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        GintKojinSansho = GintKojinKoushin = 4;
        GstrSagyoRirekiKikan = QStringLiteral(" 3");
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間単価 = 1200 where 社員番号 = '000001'", false));
        WorkLists::job("20100", "A1", "作業一", "ｱ");
        // 90 minutes and an amount of 1500: the work-sheet list prints the amount as 1,500, the
        // history prints the time as 1.5.
        WorkLists::monthRow("000001", kMonth, 0, "A1", "P1", 90, 1500);

        Screen *s = nullptr;
        if (screen == u"単価一覧") {
            auto *t = new TankaListScreen;
            t->MstrNenGetudo = kMonth;
            t->MstrSimeDate = QStringLiteral("2010/04/20");
            s = t;
        } else if (screen == u"作業表一覧") {
            auto *l = new SagyohyoListScreen;
            l->MstrNenGetudo = kMonth;
            s = l;
        } else {
            // This branch takes every name not matched above, so a new data row needs a branch of
            // its own or it opens the history.
            auto *r = new SagyoRirekiScreen;
            r->MstrNenGetudoTo = kMonth;
            r->MintSimeDay = 20;
            r->MstrShainBng = QStringLiteral("000001");
            s = r;
        }
        // The unit fields are reached through MonthHandOver, a cross-cast from Screen that gives
        // null for a screen not derived from it. They are filled before show().
        auto *units = dynamic_cast<MonthHandOver *>(s);
        QVERIFY(units);
        units->MstrJigyoshoCd = QStringLiteral("J1");
        units->MstrBumonCd = QStringLiteral("B1");
        units->MstrBukaCd = QStringLiteral("K1");
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        auto *excel = s->findChild<QPushButton *>(QStringLiteral("cmdExcel"));
        QVERIFY(excel);
        // click() does nothing on a disabled button, so this fails here with a clear cause.
        QVERIFY(excel->isEnabled());

        // Named after the screen, so no data row can pass on another's PDF.
        const QString pdf = m_tmp.filePath(screen + QStringLiteral(".pdf"));
        Calc::setPrintToFile(pdf);
        QVERIFY(printThroughDialog([excel] { excel->click(); }));
        // Checked before the PDF, so that a message the screen showed is reported with its text.
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(page.contains(title), qPrintable(page.left(400)));
        for (const QString &c : cells)
            QVERIFY2(page.contains(c), qPrintable(c + u'\n' + page.left(800)));
        // A failed QVERIFY returns from the slot, so this runs only after the page checks passed.
        PrintFixture::endsItsInstance();
    }
};

// The screens are widgets and need the full application object, not the guiless main.
QTEST_MAIN(TstWorkListsExcel)
#include "tst_worklists_excel.moc"
