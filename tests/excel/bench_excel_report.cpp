// What one timesheet report costs, end to end: from starting the private instance to the
// printed (here: PDF) workbook and the instance gone, against the least any report could cost:
// a bare start of the program, the template loaded and saved again, the program ended.
//   bench_excel_report [RUNS]      (default 5; prints the median of each, in ms)
#include "calcprobe.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "timesheet/kinmuoutput.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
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

    QList<double> bare, report;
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
                app.quit();
            }
            bare << t.nsecsElapsed() / 1e6;

            QFile::remove(pdf);
            t.restart();
            {
                CExcel excel;
                excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, false, r.nenegetudo);
                excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
            }
            report << t.nsecsElapsed() / 1e6;
            if (!CalcProbe::isPdf(pdf)) {
                std::fprintf(stderr, "the report wrote no PDF\n");
                return 1;
            }
        }
    } catch (const Calc::Error &e) {
        std::fprintf(stderr, "%s (%d)\n", e.what(), e.number());
        return 1;
    }
    const double b = median(bare), rep = median(report);
    std::printf("runs %d\nbare start + load + save + quit: median %.0f ms (min %.0f)\n"
                "timesheet report to PDF + quit:  median %.0f ms (min %.0f)\nratio %.2f\n",
                runs, b, *std::min_element(bare.begin(), bare.end()), rep,
                *std::min_element(report.begin(), report.end()), rep / b);
    return CalcProbe::ourProcesses().isEmpty() ? 0 : 1;
}
