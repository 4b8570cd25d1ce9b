// The work sheet's workbook printed through the spreadsheet program (headless), from the work
// sheet's own Excel button and as the timesheet's 作業表 kind while no work sheet is open (built
// from the timesheet's month in memory, no screen loaded for it). No spreadsheet process stays.
#include "../excel/dialogprobe.h"
#include "../excel/printfixture.h"
#include "core/gui/screens.h"
#include "excel/calc/application.h"
#include "sheet_screens.h"
#include "support/screenprobe.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/sagyorireki_excel.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KinmuFixture;
using namespace ScreenProbe;

using SheetMonth::kShain;

class TstSagyoHyoExcel : public QObject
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

    void fromTheWorkSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        target(kShain);
        SagyoHyo *s = SheetScreens::sheet(false);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QVERIFY(child<QPushButton>(s, "cmdExcel")->isEnabled());
        const QString pdf = m_tmp.filePath(QStringLiteral("sagyo.pdf"));
        Calc::setPrintToFile(pdf);
        const DialogProbe::Seen seen = DialogProbe::printWithF11(s);
        QVERIFY(seen.dialog);
        QVERIFY(!seen.kindsVisible); // its own kind, ticked behind the hidden frame
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(page.contains(QStringLiteral("2010年4月度作業表")), qPrintable(page.left(400)));
        QVERIFY(page.contains(QStringLiteral("000001：山田太郎")));
        PrintFixture::endsItsInstance();
    }

    void fromTheTimesheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        target(kShain);
        auto *kinmu = new KinmuHyo;
        kinmu->show();
        QVERIFY(QTest::qWaitForWindowExposed(kinmu));
        type(box(kinmu, "mskShukkin", kApr1), "0900");
        type(box(kinmu, "mskTaikin", kApr1), "1800");
        const QString pdf = m_tmp.filePath(QStringLiteral("kinmu-sagyo.pdf"));
        Calc::setPrintToFile(pdf);
        const DialogProbe::Seen seen = DialogProbe::printWithF11(kinmu, {2});
        QVERIFY(seen.dialog);
        QVERIFY(seen.kindsVisible);
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(!Screens::find(SagyoHyo::kGamen)); // no work sheet was loaded for it
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(page.contains(QStringLiteral("2010年4月度作業表")), qPrintable(page.left(400)));
        QVERIFY(page.contains(QStringLiteral("000001：山田太郎")));
        // The day typed on the timesheet and not yet stored is the sheet's: 8 hours on 4/1.
        QVERIFY2(page.contains(QStringLiteral("8.0")), qPrintable(page.left(800)));
        PrintFixture::endsItsInstance();
    }

    // The work-sheet history's output procedure, for its screen: one job over two months.
    void historyPrints()
    {
        ScopedMessages m;
        VariantTable name(4, 5), time(2, 2), mth(3, 2), total(5, 1);
        name(0, 0) = QStringLiteral("1");
        name(0, 1) = QStringLiteral("J001：設計");
        name(0, 4) = QStringLiteral("K1");
        name(1, 1) = QStringLiteral("月度別作業時間");
        name(2, 1) = QStringLiteral("月度別有休・半有休時間");
        name(3, 1) = QStringLiteral("月度別合計時間");
        time(0, 0) = QStringLiteral("2010/ 4");
        time(0, 1) = QStringLiteral("2010/ 5");
        time(1, 0) = QStringLiteral("12.5");
        total(0, 0) = QStringLiteral("合計時間");
        total(1, 0) = QStringLiteral("12.5");
        const QString pdf = m_tmp.filePath(QStringLiteral("rireki.pdf"));
        Calc::setPrintToFile(pdf);
        outputExcelSagyoRireki(false, QStringLiteral("2010 4-2010 5"),
                               QStringLiteral("2010年 4月度～2010年 5月度　作業表履歴"),
                               {QStringLiteral("J1：東京"), {}, {}, QStringLiteral("000001：山田　太郎")},
                               QStringLiteral("作業番号順"), QStringLiteral("昇順"), name, time, mth, total);
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(page.contains(QStringLiteral("2010年4月度～2010年5月度作業表履歴")), qPrintable(page.left(400)));
        QVERIFY(page.contains(QStringLiteral("月度別有休・半有休時間")));
        PrintFixture::endsItsInstance();
    }
};

QTEST_MAIN(TstSagyoHyoExcel)
#include "tst_sagyohyo_excel.moc"
