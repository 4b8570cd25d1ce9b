#pragma once
// The frame of a test that prints screens' workbooks through the spreadsheet program: a folder
// of its own for the settings and the PDFs, the templates the build lays into the program folder
// (KORVANI_TEST_PROGRAM_DIR of the test's target), and after every case no screen, no print
// target and no session left; after the last, no spreadsheet process.
#include "calcprobe.h"
#include "core/gui/screens.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/cexcel.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QTemporaryDir>
#include <QtTest>

namespace PrintFixture {

inline void initTestCase(const QTemporaryDir &tmp)
{
    QVERIFY(tmp.isValid());
    TestDb::tempDir();
    Settings::setConfigFolder(tmp.filePath(QStringLiteral("config")));
    Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
}

inline void cleanupTestCase()
{
    CExcel::endWarmInstance();
    QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
}

inline void cleanup()
{
    for (Screen *s : Screens::loaded())
        delete s;
    Calc::setPrintToFile(QString());
    KinmuFixture::cleanup();
}

// The end of a case that printed: the warm instance ended as the program's end does, and its
// processes gone with it.
inline void endsItsInstance()
{
    CExcel::endWarmInstance();
    QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
}

} // namespace PrintFixture
