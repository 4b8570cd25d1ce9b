// The work sheet's workbook printed through the spreadsheet program (headless), from the work
// sheet's own Excel button and as the timesheet's 作業表 kind while no work sheet is open (built
// from the timesheet's month in memory, no screen loaded for it). No spreadsheet process stays.
#include "../excel/calcprobe.h"
#include "core/gui/screens.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "support/screenprobe.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;
using namespace ScreenProbe;

namespace {

const QString kShain = QStringLiteral("000001");

QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    QString page = QString::fromUtf8(text.readAllStandardOutput());
    page.remove(QRegularExpression(QStringLiteral("[ \\t　]+")));
    return page;
}

// Presses F11 on the screen and, in the output dialog, ticks the kinds given (-1: as prepared),
// chooses print and executes.
void printThroughDialog(QWidget *screen, const QList<int> &kinds, bool *kindsVisible)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<ExcelShutsuryoku *>(QApplication::activeModalWidget());
        QVERIFY(d);
        seen = true;
        *kindsVisible = d->fraOutputSbt->isVisibleTo(d);
        if (!kinds.isEmpty())
            for (int k = 0; k < 3; ++k)
                d->chkOutputSbt[k]->setChecked(kinds.contains(k));
        d->optOutputHouhou[1]->setChecked(true);
        d->cmdExecute->click();
        d->cmdClose->click();
    });
    QTest::keyClick(screen, Qt::Key_F11);
    QVERIFY(seen);
}

} // namespace

class TstSagyoHyoExcel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        TestDb::tempDir();
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        Worksheets::registerScreens();
    }
    void cleanupTestCase()
    {
        CExcel::endWarmInstance();
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        Calc::setPrintToFile(QString());
        KinmuFixture::cleanup();
    }

    void fromTheWorkSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        target(kShain);
        auto *s = new SagyoHyo;
        s->MstrShainBng = kShain;
        s->MstrNenGetudo = kMonth;
        s->MintSimeDay = 20;
        s->MstrJigyoshoCd = QStringLiteral("J1");
        s->MstrBumonCd = QStringLiteral("B1");
        s->MstrBukaCd = QStringLiteral("K1");
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QVERIFY(child<QPushButton>(s, "cmdExcel")->isEnabled());
        const QString pdf = m_tmp.filePath(QStringLiteral("sagyo.pdf"));
        Calc::setPrintToFile(pdf);
        bool kindsVisible = true;
        printThroughDialog(s, {}, &kindsVisible);
        QVERIFY(!kindsVisible); // its own kind, ticked behind the hidden frame
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = pdfText(pdf);
        QVERIFY2(page.contains(QStringLiteral("2010年4月度作業表")), qPrintable(page.left(400)));
        QVERIFY(page.contains(QStringLiteral("000001：山田太郎")));
        CExcel::endWarmInstance();
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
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
        bool kindsVisible = false;
        printThroughDialog(kinmu, {2}, &kindsVisible);
        QVERIFY(kindsVisible);
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(!Screens::find(SagyoHyo::kGamen)); // no work sheet was loaded for it
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = pdfText(pdf);
        QVERIFY2(page.contains(QStringLiteral("2010年4月度作業表")), qPrintable(page.left(400)));
        QVERIFY(page.contains(QStringLiteral("000001：山田太郎")));
        // The day typed on the timesheet and not yet stored is the sheet's: 8 hours on 4/1.
        QVERIFY2(page.contains(QStringLiteral("8.0")), qPrintable(page.left(800)));
        CExcel::endWarmInstance();
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
    }
};

QTEST_MAIN(TstSagyoHyoExcel)
#include "tst_sagyohyo_excel.moc"
