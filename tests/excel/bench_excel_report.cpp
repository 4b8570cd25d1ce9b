// What a printed timesheet report costs, end to end (from the report object's creation to its
// release, the PDF written), against the least any report could cost: a bare start of the
// program with the template loaded and saved again (its quit timed apart). Beside the bare run,
// the PDF of that bare sheet: the share of the page itself, which a save does not make. The
// first report of a run starts the instance that printed reports share; the second finds it
// kept. Each is broken down into the stages the bare run has too (start and connect, load, the
// save or the PDF, the end) and the report's own (the rest of the set-up, the fill).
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
#include <QHash>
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

// The stages of one run, in ms.
struct Stages
{
    double start = 0, open = 0, setupRest = 0, fill = 0, output = 0, end = 0;
    double total() const { return start + open + setupRest + fill + output + end; }
};

// Medians stage by stage (each its own median, so they need not add up to the total's).
struct Column
{
    QList<double> start, open, setupRest, fill, output, end, total;
    void add(const Stages &s)
    {
        start << s.start, open << s.open, setupRest << s.setupRest, fill << s.fill, output << s.output,
            end << s.end, total << s.total();
    }
};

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

    QHash<Calc::Stage, double> told;
    Calc::setStageClock([&](Calc::Stage s, qint64 ns) { told[s] += ns / 1e6; });
    Column bare, first, second;
    QList<double> barePdf, bareRun; // bareRun: start, load and save, timed whole
    auto printReport = [&] {
        QFile::remove(pdf);
        told.clear();
        QElapsedTimer t;
        t.start();
        Stages s;
        {
            CExcel excel;
            excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, false, r.nenegetudo);
            s.setupRest = t.nsecsElapsed() / 1e6;
            t.restart();
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
            s.fill = t.nsecsElapsed() / 1e6;
            t.restart();
        }
        s.end = t.nsecsElapsed() / 1e6;
        if (!CalcProbe::isPdf(pdf))
            throw Calc::Error(Calc::ErrPrintFailed, QStringLiteral("the report wrote no PDF"));
        s.start = told.value(Calc::Stage::Start);
        s.open = told.value(Calc::Stage::Open);
        s.output = told.value(Calc::Stage::Print);
        s.setupRest -= s.start + s.open;
        s.fill -= s.output;
        return s;
    };
    try {
        { // the first start of a machine builds the shared seed profile; not measured
            Calc::Application warm;
            warm.quit();
        }
        for (int i = 0; i < runs; ++i) {
            told.clear();
            Stages b;
            {
                QElapsedTimer whole, t;
                whole.start();
                Calc::Application app;
                Calc::Workbook book = app.open(templ);
                t.start();
                book.saveCopyAs(tmp.filePath(QStringLiteral("copy.xls")));
                b.output = t.nsecsElapsed() / 1e6;
                bareRun << whole.nsecsElapsed() / 1e6;
                t.restart();
                book.exportPdf(tmp.filePath(QStringLiteral("copy.pdf")));
                barePdf << t.nsecsElapsed() / 1e6;
                t.restart();
                app.quit();
                b.end = t.nsecsElapsed() / 1e6;
            }
            b.start = told.value(Calc::Stage::Start);
            b.open = told.value(Calc::Stage::Open);
            bare.add(b);
            Calc::Warm::end(); // the first report starts the instance
            first.add(printReport());
            second.add(printReport());
            Calc::Warm::end();
        }
    } catch (const Calc::Error &e) {
        std::fprintf(stderr, "%s (%d)\n", e.what(), e.number());
        return 1;
    }
    Calc::setStageClock({});
    auto lowest = [](const QList<double> &v) { return *std::min_element(v.begin(), v.end()); };
    auto row = [](const char *what, const QList<double> &b, const QList<double> &f, const QList<double> &s) {
        auto cell = [](const QList<double> &v) { return v.isEmpty() ? QByteArray("-") : QByteArray::number(median(v), 'f', 0); };
        std::printf("  %-34s %8s %8s %8s\n", what, cell(b).constData(), cell(f).constData(), cell(s).constData());
    };
    std::printf("runs %d; medians in ms:         bare    first   second\n", runs);
    row("start + connect", bare.start, first.start, {});
    row("template load", bare.open, first.open, second.open);
    row("rest of the set-up", {}, first.setupRest, second.setupRest);
    row("fill", {}, first.fill, second.fill);
    row("save (bare) / PDF (reports)", bare.output, first.output, second.output);
    row("bare: its PDF after the save", barePdf, {}, {});
    row("quit (bare) / release (reports)", bare.end, first.end, second.end);
    const double b = median(bareRun), q = median(bare.end), p = median(barePdf);
    const double f = median(first.total), s2 = median(second.total);
    std::printf("bare start + load + save:          median %.0f ms (min %.0f); its quit %.0f ms, its PDF %.0f ms\n"
                "first printed report (starts):    median %.0f ms (min %.0f): %.2f x bare, %.2f x bare + PDF, "
                "%.2f x bare + quit\n"
                "second printed report (kept):     median %.0f ms (min %.0f): %.2f x bare\n",
                b, lowest(bareRun), q, p, f, lowest(first.total), f / b, f / (b + p), f / (b + q), s2,
                lowest(second.total), s2 / b);
    return CalcProbe::ourProcesses().isEmpty() ? 0 : 1;
}
