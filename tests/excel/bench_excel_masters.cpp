// What three large list and master reports cost when printed, end to end (from the report
// object's creation to its release, the PDF written), against the least such a report could
// cost: a bare start of the program with the same template loaded, the same cells written in one
// block and the file saved again. Beside it, the PDF of that bare sheet, which tells the share
// of the pages in the printed figure. The reports: the employee basic sheet with its photo, the work-sheet
// list of 10,000 lines (1,000 employees × 10 jobs) in a job-first order (its columns moved),
// and the employee list of 1,000 rows. Each report starts the shared instance afresh.
//   bench_excel_masters [RUNS [show]]   (default 3 runs, printed; medians in ms)
#include "../support/benchtimes.h"
#include "calcprobe.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/warm.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using BenchTimes::median;

namespace {

VariantTable filled(int rows, int columns)
{
    VariantTable t(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            t(r, c) = QStringLiteral("値%1-%2").arg(r).arg(c);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const int runs = qapp.arguments().size() > 1 ? qapp.arguments().at(1).toInt() : 3;
    // "show": the reports filled but not printed (the instance quits at the release), which
    // tells the filling from the printing.
    const bool show = qapp.arguments().size() > 2 && qapp.arguments().at(2) == u"show";
    QTemporaryDir tmp;
    Settings::setConfigFolder(tmp.filePath(QStringLiteral("config")));
    const QString folder = tmp.filePath(QStringLiteral("program"));
    QDir().mkpath(folder + QStringLiteral("/社員写真"));
    QFile::link(QStringLiteral(KORVANI_TEST_PROGRAM_DIR) + QStringLiteral("/テンプレート"), folder + QStringLiteral("/テンプレート"));
    {
        // A 40 × 50 photo.
        QFile f(folder + QStringLiteral("/社員写真/000001.png"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAACgAAAAyCAIAAACh0Q7HAAAANklEQVR4nO3NQQEAQAQAsHNpRBRRLDF4bAUWXfk2/"
                                       "JVVLBaLxWKxWCwWi8VisVgsFovF4iPxAPERAcw8D/jDAAAAAElFTkSuQmCC"));
    }
    Settings::setProgramFolder(folder);
    CExcel::setHeadlessShow(true);
    GstrTimeFormat = QStringLiteral("#,##0.0");
    const QString pdf = tmp.filePath(QStringLiteral("report.pdf"));
    Calc::setPrintToFile(pdf);

    VariantTable sagyo(10000, 10);
    for (int r = 0; r < sagyo.rows(); ++r) {
        sagyo(r, 0) = QString::number(r + 1);
        sagyo(r, 1) = QStringLiteral("%1：社員%1").arg(r / 10, 6, 10, QLatin1Char('0'));
        sagyo(r, 4) = QStringLiteral("A-%1：作業%1").arg(r % 10, 3, 10, QLatin1Char('0'));
        sagyo(r, 7) = QStringLiteral("工程");
        sagyo(r, 8) = QStringLiteral("12.5");
        sagyo(r, 9) = QStringLiteral("25,000");
    }
    VariantTable hyoji(2, 3), total(1, 3), shozoku(3, 1);
    hyoji(0, 0) = QStringLiteral("作業番号");
    hyoji(0, 2) = QStringLiteral("昇順");
    total(0, 0) = QStringLiteral("合　計");
    const VariantTable shain = filled(1000, 11), left = filled(23, 5), right = filled(23, 4);

    struct Case
    {
        const char *name;
        QString file;
        QList<std::pair<QString, const VariantTable *>> blocks; // the bare run's block writes
        std::function<void(CExcel &)> make;
    };
    const QList<Case> cases = {
        {"employee basic sheet with photo", CellMap::kShainKihonFile,
         {{QStringLiteral("B5:F27"), &left}, {QStringLiteral("K5:N27"), &right}},
         [&](CExcel &x) { x.MsubMakeShainKihon(show, left, right, folder + QStringLiteral("/社員写真/000001.png")); }},
        {"work-sheet list, 10,000 lines, job first", CellMap::kSagyohyoListFile,
         {{QStringLiteral("A9:J10008"), &sagyo}},
         [&](CExcel &x) { x.MsubMakeSagyohyoList(show, QStringLiteral("作業表一覧"), shozoku, hyoji, sagyo, total); }},
        {"employee list, 1,000 rows", CellMap::kShainListFile,
         {{QStringLiteral("A11:K1010"), &shain}},
         [&](CExcel &x) {
             x.MsubMakeShainList(show, QStringLiteral("社員一覧"), shozoku, QString(), QString(), filled(2, 2), shain);
         }},
    };
    try {
        { // the first start of a machine builds the shared seed profile; not measured
            Calc::Application warm;
            warm.quit();
        }
        for (const Case &c : cases) {
            QList<double> bare, barePdf, report;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                {
                    Calc::Application app;
                    Calc::Workbook book = app.open(QDir(folder).filePath(c.file));
                    for (const auto &[address, block] : c.blocks)
                        app.range(address).setValue(*block);
                    book.saveCopyAs(tmp.filePath(QStringLiteral("copy.xls")));
                    bare << t.nsecsElapsed() / 1e6;
                    t.restart();
                    book.exportPdf(tmp.filePath(QStringLiteral("copy.pdf")));
                    barePdf << t.nsecsElapsed() / 1e6;
                    app.quit();
                }
                Calc::Warm::end();
                QFile::remove(pdf);
                t.restart();
                {
                    CExcel excel;
                    excel.MsubSetupExcelObject(c.file, show, QStringLiteral("bench"));
                    c.make(excel);
                }
                report << t.nsecsElapsed() / 1e6;
                if (!show && !CalcProbe::isPdf(pdf))
                    throw Calc::Error(Calc::ErrPrintFailed, QStringLiteral("the report wrote no PDF"));
                Calc::Warm::end();
            }
            const double b = median(bare), p = median(barePdf), r = median(report);
            std::printf("%-44s bare start + load + block + save %6.0f ms (its PDF %5.0f ms), report %6.0f ms: %.2f x "
                        "(%.2f x bare + PDF)\n",
                        c.name, b, p, r, r / b, r / (b + p));
            std::fflush(stdout);
        }
    } catch (const Calc::Error &e) {
        std::fprintf(stderr, "%s (%d)\n", e.what(), e.number());
        return 1;
    }
    return CalcProbe::ourProcesses().isEmpty() ? 0 : 1;
}
