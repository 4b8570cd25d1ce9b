// What the two largest of the new workbooks cost printed, end to end (from the report object's
// creation to its release, the PDF written): the work sheet of 99 jobs over 31 days and the
// timesheet list of 1,500 employees; against the least such a report could cost, a bare start of
// the program with the same template loaded, the same cells written in one block and the file
// saved again (its quit timed apart). The first report of a run starts the instance that printed
// reports share; the second finds it kept.
//   bench_excel_workbooks [RUNS]      (default 5; prints the medians, in ms)
#include "../support/benchtimes.h"
#include "calcprobe.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/warm.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using BenchTimes::median;

namespace {

struct Case
{
    const char *name;
    QString file;
    QString blockAddress; // the bare run's one block write
    VariantTable block;
    std::function<void(CExcel &)> make;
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
    const QString pdf = tmp.filePath(QStringLiteral("report.pdf"));
    Calc::setPrintToFile(pdf);

    // The work sheet: 99 jobs, 31 days, every cell of the time block filled.
    VariantTable shozoku(4, 1), name(100, 4), time(103, 31), total(102, 1);
    for (int i = 0; i < 4; ++i)
        shozoku(i, 0) = QStringLiteral("所属%1").arg(i);
    for (int j = 0; j < 99; ++j) {
        name(j, 0) = QStringLiteral("J%1：作業%1").arg(j, 3, 10, QChar(u'0'));
        name(j, 2) = QStringLiteral("K%1").arg(j);
        total(j, 0) = QStringLiteral("12.50");
    }
    QList<qint32> youbi(31), jiyuu(31);
    for (int d = 0; d < 31; ++d) {
        time(0, d) = QStringLiteral("%1 月").arg(d + 1, 2);
        for (int j = 0; j < 101; ++j)
            time(1 + j, d) = QStringLiteral("0.50");
        youbi[d] = d % 7 == 0 ? 0x0000FF : 0xFF0000;
        jiyuu[d] = 0xC000C0;
    }
    // The timesheet list: 1,500 employees.
    VariantTable list(1500, 16), totals(1, 13);
    for (int i = 0; i < 1500; ++i) {
        list(i, 0) = QString::number(i + 1);
        list(i, 1) = QStringLiteral("%1：社員%1").arg(i, 6, 10, QChar(u'0'));
        list(i, 2) = QStringLiteral("済");
        list(i, 3) = QStringLiteral("2010/05/01  10:00:00");
        for (int c = 4; c < 16; ++c)
            list(i, c) = QStringLiteral("160.50");
    }
    totals(0, 0) = QStringLiteral("合　計");
    for (int c = 1; c < 13; ++c)
        totals(0, c) = QStringLiteral("1,234");
    VariantTable listBlock(1501, 16);
    for (int r = 0; r < 1500; ++r)
        for (int c = 0; c < 16; ++c)
            listBlock(r, c) = list(r, c);

    const QList<Case> cases = {
        {"work sheet, 99 jobs over 31 days", CellMap::Sagyo::kFile, CellMap::Sagyo::kSagyoTime, time,
         [&](CExcel &x) {
             x.MsubMakeSagyoFile(false, QStringLiteral("2026年 3月度"), 99, shozoku, name, time, total, youbi, jiyuu);
         }},
        {"timesheet list, 1,500 employees", CellMap::KinmuList::kFile, QStringLiteral("A10:P1510"), listBlock,
         [&](CExcel &x) {
             x.MsubMakeKinmuList(false, QStringLiteral("2026年 3月度　勤務表一覧"), shozoku, QStringLiteral("社員番号"),
                                 QStringLiteral("昇順"), list, totals);
         }},
    };
    try {
        { // the first start of a machine builds the shared seed profile; not measured
            Calc::Application warm;
            warm.quit();
        }
        for (const Case &c : cases) {
            QList<double> bare, quit, first, second;
            auto printReport = [&] {
                QFile::remove(pdf);
                QElapsedTimer t;
                t.start();
                {
                    CExcel excel;
                    excel.MsubSetupExcelObject(c.file, false, QString());
                    c.make(excel);
                }
                const double ms = t.nsecsElapsed() / 1e6;
                if (!CalcProbe::isPdf(pdf))
                    throw Calc::Error(Calc::ErrPrintFailed, QStringLiteral("the report wrote no PDF"));
                return ms;
            };
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                {
                    Calc::Application app;
                    Calc::Workbook book = app.open(QDir(Settings::programFolder()).filePath(c.file));
                    app.range(c.blockAddress).setValue(c.block);
                    book.saveCopyAs(tmp.filePath(QStringLiteral("copy.xls")));
                    bare << t.nsecsElapsed() / 1e6;
                    t.restart();
                    app.quit();
                    quit << t.nsecsElapsed() / 1e6;
                }
                Calc::Warm::end();
                first << printReport();
                second << printReport();
                Calc::Warm::end();
            }
            const double b = median(bare), q = median(quit), f = median(first), s2 = median(second);
            std::printf("%s (runs %d)\n"
                        "  bare start + load + block + save: median %.0f ms; its quit %.0f ms\n"
                        "  first printed report (starts):    median %.0f ms: %.2f x bare, %.2f x bare + quit\n"
                        "  second printed report (kept):     median %.0f ms: %.2f x bare\n",
                        c.name, runs, b, q, f, f / b, f / (b + q), s2, s2 / b);
        }
    } catch (const Calc::Error &e) {
        std::fprintf(stderr, "%s (%d)\n", e.what(), e.number());
        return 1;
    }
    return CalcProbe::ourProcesses().isEmpty() ? 0 : 1;
}
