/*
 * Takes one month of the detailed timesheet from the database to a printed page without a screen:
 * the logic loads the month, two typed times change it, kinmuShosaiReport turns it into report
 * data, and outputExcelKinmuShosai prints that to a PDF in a temporary folder. The PDF is checked
 * for its signature and size, not for its contents.
 */
#include "core/settings.h"
#include "excel/calc/application.h"
#include "kinmuhyo_fixture.h"
#include "timesheet/kinmuoutput.h"
#include "timesheet/kinmushosai_logic.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace KinmuFixture;

// The detailed sheet's workbook of a month in memory, printed (here: to PDF) end to end by the
// spreadsheet program.
class TstKinmuShosaiPdf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        QVERIFY(m_tmp.isValid());
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
    }
    void cleanup() { KinmuFixture::cleanup(); }

    void printsTheMonth()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000003"));
        KinmuShosaiLogic s;
        s.takeHandOver();
        // The hand-over was taken with 000003 as the target; the employee is replaced by 000001
        // here, before the month is loaded, to match the caption given to the report.
        s.edit().shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        s.chooseMonth(kMonth);
        s.MsubGetKinmuData();
        s.decideRights();
        s.edit().enterTime(kApr5, KinmuHyoLogic::Shukkin, QStringLiteral("10:00"));
        s.edit().enterTime(kApr5, KinmuHyoLogic::Taikin, QStringLiteral("19:00"));
        const KinmuShosaiReport r =
            kinmuShosaiReport(kinmuCaption(kMonth), {QStringLiteral("J1：東京事業所"), {}, {}, QStringLiteral("000001：山田　太郎")},
                                  s.doc.days, s.doc.month, s.MlngYoubiColor);
        const QString pdf = m_tmp.filePath(QStringLiteral("shosai.pdf"));
        // Set just around the output and cleared before the checks, since a failed check returns
        // at once and would leave it set.
        Calc::setPrintToFile(pdf);
        outputExcelKinmuShosai(false, r);
        Calc::setPrintToFile(QString());
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        // A bare header would pass the check above; the size rules out a nearly empty file.
        QVERIFY(f.size() > 1000);
    }
};

QTEST_GUILESS_MAIN(TstKinmuShosaiPdf)
#include "tst_kinmushosai_pdf.moc"
