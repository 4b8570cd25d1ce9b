// What a printed timesheet report costs, end to end (from the report object's creation to its
// release, the PDF written), against the least any report could cost: a bare start of the
// program with the template loaded and saved again (its quit timed apart). The first report of
// a run starts the instance that printed reports share; the second finds it kept.
//   bench_excel_report [RUNS]      (default 5; prints the median of each, in ms)
#include "../support/benchtimes.h"
#include "calcprobe.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/warm.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "timesheet/kinmuoutput.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using BenchTimes::median;

namespace {

KinmuFileReport month31()
{
    KinmuFileReport r;
    r.nenegetudo = QStringLiteral("2026年 3月度");
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = QStringLiteral("所属%1").arg(i);
    for (int i = 0; i < 31; ++i) {
        r.kinmu(i, 0) = QStringLiteral("%1").arg(i + 1, 2);
        r.kinmu(i, 1) = QString(QStringLiteral("日月火水木金土").at(i % 7));
        r.kinmu(i, 3) = QStringLiteral("08:30");
        r.kinmu(i, 4) = QStringLiteral("17:30");
        r.kinmu(i, 5) = QStringLiteral("8.00");
        r.youbi[i] = i % 7 == 0 ? 0x0000FF : i % 7 == 6 ? 0xFF0000 : 0;
        r.jiyuu[i] = 0xFF0000;
    }
    for (int i = 0; i < 17; ++i)
        r.nissuu(i, 0) = i;
    for (int i = 0; i < 11; ++i)
        r.jikan(i, 0) = QStringLiteral("12.50");
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const int runs = qapp.arguments().size() > 1 ? qapp.arguments().at(1).toInt() : 5;
    QTemporaryDir tmp;
    Settings::setConfigFolder(tmp.filePath(QStringLiteral("config")));
    Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
    GstrTimeFormat = QStringLiteral("#,##0.00");
    const QString templ = QDir(Settings::programFolder()).filePath(CellMap::Kinmu::kFile);
    const QString pdf = tmp.filePath(QStringLiteral("report.pdf"));
    Calc::setPrintToFile(pdf);
    const KinmuFileReport r = month31();

    QList<double> bare, quit, first, second;
    auto printReport = [&] {
        QFile::remove(pdf);
        QElapsedTimer t;
        t.start();
        {
            CExcel excel;
            excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, false, r.nenegetudo);
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (!CalcProbe::isPdf(pdf))
            throw Calc::Error(Calc::ErrPrintFailed, QStringLiteral("the report wrote no PDF"));
        return ms;
    };
    try {
        { // the first start of a machine builds the shared seed profile; not measured
            Calc::Application warm;
            warm.quit();
        }
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            {
                Calc::Application app;
                Calc::Workbook book = app.open(templ);
                book.saveCopyAs(tmp.filePath(QStringLiteral("copy.xls")));
                bare << t.nsecsElapsed() / 1e6;
                t.restart();
                app.quit();
                quit << t.nsecsElapsed() / 1e6;
            }
            Calc::Warm::end(); // the first report starts the instance
            first << printReport();
            second << printReport();
            Calc::Warm::end();
        }
    } catch (const Calc::Error &e) {
        std::fprintf(stderr, "%s (%d)\n", e.what(), e.number());
        return 1;
    }
    const double b = median(bare), q = median(quit), f = median(first), s2 = median(second);
    auto lowest = [](const QList<double> &v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("runs %d\n"
                "bare start + load + save:          median %.0f ms (min %.0f); its quit %.0f ms\n"
                "first printed report (starts):    median %.0f ms (min %.0f): %.2f x bare, %.2f x bare + quit\n"
                "second printed report (kept):     median %.0f ms (min %.0f): %.2f x bare\n",
                runs, b, lowest(bare), q, f, lowest(first), f / b, f / (b + q), s2, lowest(second), s2 / b);
    return CalcProbe::ourProcesses().isEmpty() ? 0 : 1;
}
