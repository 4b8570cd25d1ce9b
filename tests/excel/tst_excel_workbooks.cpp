// The report methods of the work sheet, the timesheet list, paid leave, holiday work, substitute
// workdays and the two histories, filled from small arrays against the real spreadsheet program
// (headless); the cells are read back at the release, the workbook saved for a reader that is
// not LibreOffice, the printed page read as text.
#include "calcprobe.h"
#include "xlsdump.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/palette.h"
#include "excel/calc/warm.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include "core/printers.h"
#include "support/privatecups.h"
#include "support/testdb.h"
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace Calc::Xl;
using ReportLogic::kColorBlue;
using ReportLogic::kColorPurple;
using ReportLogic::kColorRed;

namespace {

// The font colour index read back where a report leaves the colour alone. sagyoFile expects it for
// weekdays, whose colour is 0, and for the green that the report does not take over.
constexpr int kAutomatic = Calc::kColorIndexAutomatic;
// Handed to the reports through GstrTimeFormat and compared with the formats read back. Cells
// expected to differ from it are those that hold counts.
const QString kTimeFormat = QStringLiteral("#,##0.00");

using Reader = std::function<void(Calc::Application &)>;
// The release hook is installed once for the whole class and finds the running test's reader
// through this pointer. It owns nothing: run() points it at a local, and cleanup() clears it.
// Tests that make their CExcel without run() leave it null, and the hook then reads nothing.
Reader *g_read = nullptr;
// Works like g_read, for the path of the copy to save. An empty path means that no copy is wanted.
QString *g_saveTo = nullptr;

// Turns the texts into a table of one column, the first text in row 0, which is the shape the
// report methods take for their head block.
VariantTable column(const QStringList &texts)
{
    QVariantList v;
    for (const QString &t : texts)
        v << t;
    return VariantTable::column(v);
}

// The head block: office, department, section and employee, in this order. Where a report writes
// it from row 3 down, the first text lands in row 3 and the fourth in row 6, which is why the
// tests read B3 and B6 (C3 and C6 in 勤務表履歴); the work sheet starts at C2 and ends at C5.
VariantTable shozoku4()
{
    return column({QStringLiteral("001：本社"), QStringLiteral("010：営業部"), QStringLiteral("011：第一課"),
                   QStringLiteral("000123：山田　太郎")});
}


// Gives the text as the cell shows it, format applied: a total stored as the number 1 reads "1.00"
// here, while xlsDump gives 1.0 for the same cell.
QString at(Calc::Application &app, const QString &cell) { return app.range(cell).text(); }
// Gives the palette index as it stands; compare it through same(), since two indexes can mean one
// colour.
int fill(Calc::Application &app, const QString &cell) { return app.range(cell).interior().colorIndex(); }
// Palette indexes compare by their colour: 34 and 20 are one colour, as are 11 and 25.
bool same(int index, int expected) { return Calc::paletteRgb(index) == Calc::paletteRgb(expected); }
int fontColour(Calc::Application &app, const QString &cell) { return app.range(cell).font().colorIndex(); }
// Gives the weight of one border of a cell. A weight of 0 means that there is no line, which the
// tests use to prove that neighbouring cells look joined.
int edge(Calc::Application &app, const QString &cell, int border) { return app.range(cell).borders(border).weight(); }

// A work sheet of `days` days with `jobs` job rows in use.
struct SagyoData
{
    // The number of jobs as the report method is told it. The tables below keep their full size
    // whatever it says.
    int sagyoNum = 0;
    // The row plan of the work sheet. Time: row 0 the dates, row 1 the reasons for absence, rows 2
    // to 100 the 99 jobs, rows 101 and 102 the daily sums. Total: rows 0 to 98 the jobs, rows 99
    // to 101 the sums.
    VariantTable name{100, 4}, time{103, 31}, total{102, 1};
    // One colour per day for the date and the reason, with room for 31 days in a short month as
    // well; the days beyond the month stay 0.
    QList<qint32> youbi = QList<qint32>(31), jiyuu = QList<qint32>(31);
};
// Fills the tables from two numbers, so a test can work out what each cell must show. The sums are
// fixed texts and do not follow from the jobs: the report has to print what it is given, not add
// up for itself.
SagyoData sagyoData(int days, int jobs)
{
    SagyoData d;
    d.sagyoNum = jobs;
    // The tables have slots for 99 jobs. Beyond that a further job would run into the rows that
    // hold the sums.
    for (int j = 0; j < std::min(jobs, 99); ++j) {
        // Both places take the same number, padded to three digits: job 1 becomes "J001：作業001".
        // Column 1 stays empty, and the short code goes to column 2, which the sheet shows in D.
        d.name(j, 0) = QStringLiteral("J%1：作業%1").arg(j + 1, 3, 10, QChar(u'0'));
        d.name(j, 2) = QStringLiteral("K%1").arg(j + 1);
        d.total(j, 0) = QStringLiteral("%1.00").arg(j + 1);
    }
    // The sums stand behind the 99 job slots however few jobs there are, so with 3 jobs rows 3 to
    // 98 are empty. 160.00 of work and 8.00 of leave make the 168.00 of the last row.
    d.total(99, 0) = QStringLiteral("160.00");
    d.total(100, 0) = QStringLiteral("8.00");
    d.total(101, 0) = QStringLiteral("168.00");
    for (int i = 0; i < days; ++i) {
        // The width of 2 pads single digits with a blank, so day 1 reads " 1 月". The names of the
        // weekdays repeat every seven days and start with Monday.
        d.time(0, i) = QStringLiteral("%1 %2").arg(i + 1, 2).arg(QString(QStringLiteral("月火水木金土日").at(i % 7)));
        // The third day of each week, a Wednesday, is a day of leave; the other days get an empty
        // reason, so the first day's reason cell must come out empty.
        d.time(1, i) = i % 7 == 2 ? QStringLiteral("有休") : QString();
        for (int j = 0; j < std::min(jobs, 99); ++j)
            d.time(2 + j, i) = QStringLiteral("0.50");
        // These two rows follow the last job slot, 2 + 98 = 100. The report has to fetch them from
        // here even when few jobs are in use.
        d.time(101, i) = QStringLiteral("7.50");
        d.time(102, i) = QStringLiteral("0.50");
        // Index 6 of each week is a Sunday and red, index 5 a Saturday and blue; 0 leaves the
        // weekday in the template's colour.
        d.youbi[i] = i % 7 == 6 ? kColorRed : i % 7 == 5 ? kColorBlue : 0;
        // Red, purple and green take turns by day. Green is the case of a colour the report does
        // not carry over: the cell has to keep the template's.
        d.jiyuu[i] = i % 3 == 0 ? kColorRed : i % 3 == 1 ? kColorPurple : 0x00FF00;
    }
    return d;
}

} // namespace

// A test hands run() two callbacks, one that fills the report and one that reads it. The reader
// runs inside the release hook, while the workbook is still open, and stores what it finds in the
// test's local maps; the comparisons follow once run() has returned. init() and cleanup() set the
// shared state back around each data row.
class TstExcelWorkbooks : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    // Owned by the fixture: made in init(), deleted in cleanup(). Each data row so starts with an
    // empty record, which the checks for exactly one message depend on.
    ScopedMessages *m_messages = nullptr;

    // Runs one report object: set-up with the template and sheet name, the report method, the
    // release; `read` sees the instance before it goes.
    void run(const QString &file, bool show, const QString &sheet, const std::function<void(CExcel &)> &make,
             const Reader &read, const QString &saveAs = {})
    {
        // The copies are declared before the CExcel, so they are destroyed after it and still
        // exist when its release calls the hook. The pointers are good only while run() is on the
        // stack.
        Reader r = read;
        QString save = saveAs;
        g_read = &r;
        g_saveTo = &save;
        // Declared last, so this object goes first when run() returns. Moving it above the copies
        // would let a release in its destructor reach a reader that no longer exists.
        CExcel excel;
        excel.MsubSetupExcelObject(file, show, sheet);
        make(excel);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The printer tests write the name of a queue into the settings. A temporary folder keeps
        // that out of the settings of the account that runs the tests.
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        // Reports made with show = true also run in this suite, where there is no desktop to put a
        // window on.
        CExcel::setHeadlessShow(true);
        GstrTimeFormat = kTimeFormat;
        // One hook serves every test of the class; what it does for a given report depends on the
        // two pointers alone.
        CExcel::setReleaseHook([](Calc::Application &app, bool) {
            try {
                // Two tests are needed: the pointer is null when a test makes its CExcel without
                // run(), and the function is empty when run() is given {} for a reader, as in
                // yuukyuShutoku. Calling an empty std::function would throw.
                if (g_read && *g_read)
                    (*g_read)(app);
                // Saved after the reader has run and before the instance goes, so both look at the
                // same finished workbook.
                if (g_saveTo && !g_saveTo->isEmpty())
                    app.activeWorkbook().saveCopyAs(*g_saveTo, QStringLiteral("xls"));
            } catch (const Calc::Error &e) {
                // An error stops the reader midway, and the keys it did not reach stay unset. The
                // comparisons after run() then see empty texts, and this warning says why.
                qWarning("reading the report failed: %s", e.what());
            }
        });
    }
    void cleanupTestCase()
    {
        CExcel::setReleaseHook({});
        // Printed reports may have left an instance waiting for the next one; it has to end before
        // the processes are counted.
        CExcel::endWarmInstance();
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }
    void init()
    {
        m_messages = new ScopedMessages;
        // No file target to begin with: the printer tests must reach a real queue, and a path left
        // from an earlier row would catch their output.
        Calc::setPrintToFile(QString());
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed comparison as well, so the pointers to run()'s
        // locals do not outlast the data row.
        g_read = nullptr;
        g_saveTo = nullptr;
        delete m_messages;
        m_messages = nullptr;
        Calc::setPrintToFile(QString());
    }

    // The templates as another reader of Excel files sees them: Excel 97-2003 with TEMPLATE(0)
    // alone, the captions beside the report's cells, and the report's cells left empty.
    void templates_data()
    {
        // Each row names one cell of one template. An empty label asks for an empty cell, one that
        // the report fills later.
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("label");
        // Caption and value cell are tested as neighbours: B2 must say 事業所 and C2 beside it must
        // be empty, because sagyoFile expects the office in C2.
        QTest::addRow("作業表 B2") << "作業表" << "B2" << "事業所";
        QTest::addRow("作業表 AJ7") << "作業表" << "AJ7" << "合計";
        QTest::addRow("作業表 B108") << "作業表" << "B108" << "作業時間計";
        QTest::addRow("作業表 C2 empty") << "作業表" << "C2" << "";
        QTest::addRow("作業表 E7 empty") << "作業表" << "E7" << "";
        QTest::addRow("勤務表一覧 D3") << "勤務表一覧" << "D3" << "在籍社員数";
        QTest::addRow("勤務表一覧 G9") << "勤務表一覧" << "G9" << "勤務時間合計";
        QTest::addRow("勤務表一覧 A10 empty") << "勤務表一覧" << "A10" << "";
        QTest::addRow("有休一覧 H4") << "有休一覧" << "H4" << "有休";
        QTest::addRow("有休一覧 B8 empty") << "有休一覧" << "B8" << "";
        // The heading row of the leave list is row 11, which puts its first entry in row 12, where
        // yuukyuList looks for it.
        QTest::addRow("有休一覧 F11") << "有休一覧" << "F11" << "種別";
        QTest::addRow("有休取得数 B9") << "有休取得数" << "B9" << "前年度繰越数";
        QTest::addRow("有休取得数 A11") << "有休取得数" << "A11" << "半日有休";
        QTest::addRow("有休取得数 B10 empty") << "有休取得数" << "B10" << "";
        QTest::addRow("休出一覧 H9") << "休出一覧" << "H9" << "未消化時間";
        QTest::addRow("休出一覧 F4 empty") << "休出一覧" << "F4" << "";
        QTest::addRow("振替出勤一覧 F9") << "振替出勤一覧" << "F9" << "振替休日";
        QTest::addRow("振替出勤一覧 E4 empty") << "振替出勤一覧" << "E4" << "";
        // Rows 10, 21 and 37 are the first of the hours, the first of the counts and the last of
        // the counts. Together they pin the 28 captions to the 28 lines of values kinmuRireki
        // writes beside them.
        QTest::addRow("勤務表履歴 A10") << "勤務表履歴" << "A10" << "所定勤務合計";
        QTest::addRow("勤務表履歴 A21") << "勤務表履歴" << "A21" << "所定日数";
        QTest::addRow("勤務表履歴 A37") << "勤務表履歴" << "A37" << "未承認日数";
        QTest::addRow("勤務表履歴 E9 empty") << "勤務表履歴" << "E9" << "";
        QTest::addRow("作業表履歴 E3") << "作業表履歴" << "E3" << "作業数";
        QTest::addRow("作業表履歴 E9") << "作業表履歴" << "E9" << "工程";
        QTest::addRow("作業表履歴 F3 empty") << "作業表履歴" << "F3" << "";
    }
    void templates()
    {
        QFETCH(QString, stem);
        QFETCH(QString, cell);
        QFETCH(QString, label);
        const QString file = QDir(Settings::programFolder()).filePath(QStringLiteral("テンプレート/%1.xls").arg(stem));
        QString error;
        const QJsonObject book = xlsDump(file, error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        // 80 is the reader's number for BIFF8, the format of Excel 97-2003.
        QCOMPARE(book.value(QStringLiteral("biff")).toInt(), 80);
        QCOMPARE(book.value(QStringLiteral("sheets")).toVariant().toStringList(), QStringList{QStringLiteral("TEMPLATE(0)")});
        // A cell the reader does not list gives an empty string too, so an empty label matches
        // both an absent and a blank cell.
        QCOMPARE(book.value(QStringLiteral("cells")).toObject().value(QStringLiteral("TEMPLATE(0)!") + cell).toString(), label);
    }

    // TEMPLATE(0) is the active sheet as each template opens (a printed report fills it).
    void templatesOpenOnTheirSheet()
    {
        // One instance opens the templates one after the other, without CExcel and its release.
        // The test therefore closes each book and ends the program by itself.
        Calc::Application app;
        for (const QString stem : {"作業表", "勤務表一覧", "有休一覧", "有休取得数", "休出一覧", "振替出勤一覧", "勤務表履歴",
                                   "作業表履歴"}) {
            Calc::Workbook book =
                app.open(QDir(Settings::programFolder()).filePath(QStringLiteral("テンプレート/%1.xls").arg(stem)));
            QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("TEMPLATE(0)")});
            // The printed reports write to TEMPLATE(0) in place, so a template saved with another
            // sheet in front would lead them astray.
            QCOMPARE(book.activeSheet().name(), QStringLiteral("TEMPLATE(0)"));
            book.close();
        }
        app.quit();
    }

    // The work sheet's structure without the spreadsheet program.
    void sagyoStructure_data()
    {
        // The sheet has day columns for 31 days, E to AI, with day d in column 4 + d. A month of
        // 28 days ends in AF, so AG to AI have to go; with 31 days nothing goes.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("columns");
        QTest::newRow("28 days") << 28 << "AG:AI";
        QTest::newRow("29 days") << 29 << "AH:AI";
        QTest::newRow("30 days") << 30 << "AI:AI";
        QTest::newRow("31 days") << 31 << "";
    }
    void sagyoStructure()
    {
        QFETCH(int, days);
        QFETCH(QString, columns);
        // No value means that nothing is to be deleted; the empty text of the 31-day row stands
        // for it.
        QCOMPARE(ReportLogic::sagyoColumnsToDelete(days).value_or(QString()), columns);
    }
    void sagyoRows_data()
    {
        // Jobs start in row 9 and have 99 slots, down to row 107. At least ten rows stay, so the
        // first row to go is 9 + max(jobs, 10): 19 for 3 and for 10 jobs, 20 for 11, 107 for 98.
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("first"); // 0: nothing removed
        QTest::newRow("3 jobs") << 3 << 19;
        QTest::newRow("10 jobs") << 10 << 19;
        QTest::newRow("11 jobs") << 11 << 20;
        QTest::newRow("98 jobs") << 98 << 107;
        QTest::newRow("99 jobs") << 99 << 0;
    }
    void sagyoRows()
    {
        QFETCH(int, jobs);
        QFETCH(int, first);
        // An optional span of rows. 0 serves as the expected value for no span, since sheet rows
        // count from 1.
        const auto span = ReportLogic::sagyoRowsToDelete(jobs);
        QCOMPARE(span ? span->first : 0, first);
        if (span)
            QCOMPARE(span->last, 107);
    }

    // The work sheet in the program: the cells of the map, the colours, and the day columns and
    // job rows a month and its jobs leave out.
    void sagyoFile_data()
    {
        // The four rows take the month lengths and the job counts together: below, at and just
        // above the ten rows kept, and all 99 slots in use.
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("totalColumn"); // where AJ lands
        QTest::addColumn<int>("summaryRow");      // where row 108 lands
        // Deleting AG to AI moves the total column from AJ to AG, and deleting rows 19 to 107
        // moves row 108 up to 19. This is the one row of the four that goes through printing.
        QTest::newRow("28 days, 3 jobs, printed") << 28 << 3 << false << "AG" << 19;
        QTest::newRow("29 days, 10 jobs") << 29 << 10 << true << "AH" << 19;
        QTest::newRow("30 days, 11 jobs") << 30 << 11 << true << "AI" << 20;
        // Nothing is deleted here, so the total column and the sums stay where the template has
        // them.
        QTest::newRow("31 days, 99 jobs") << 31 << 99 << true << "AJ" << 108;
    }
    void sagyoFile()
    {
        QFETCH(int, days);
        QFETCH(int, jobs);
        QFETCH(bool, show);
        QFETCH(QString, totalColumn);
        QFETCH(int, summaryRow);
        const SagyoData d = sagyoData(days, jobs);
        // Serves as title and, for a shown report, as the name of the sheet, so its blank has to
        // survive in both.
        const QString month = QStringLiteral("2026年 2月度");
        // The number of days differs in each data row and so keeps the output files apart.
        const QString pdf = m_tmp.filePath(QStringLiteral("sagyo-%1.pdf").arg(days));
        const QString xls = m_tmp.filePath(QStringLiteral("sagyo-%1.xls").arg(days));
        Calc::setPrintToFile(pdf);
        QMap<QString, QString> cells;
        QList<int> dateColours, jiyuuColours;
        QString format, totalFormat, activeSheet;
        // The path has a backslash here, where yuukyuList and others pass a slash; both forms have
        // to reach the template.
        run(QStringLiteral("テンプレート\\作業表.xls"), show, month,
            [&](CExcel &x) {
                x.MsubMakeSagyoFile(show, month, d.sagyoNum, shozoku4(), d.name, d.time, d.total, d.youbi, d.jiyuu);
            },
            [&](Calc::Application &app) {
                activeSheet = app.activeSheet().name();
                // parseAddress counts columns from 0 and app.cell() from 1: "AG1" gives 32, and 33
                // is the column to read.
                const int t = Calc::parseAddress(totalColumn + QStringLiteral("1")).value(0).firstColumn + 1;
                auto put = [&](const QString &key, int row, int col) { cells[key] = app.cell(row, col).text(); };
                put("A1", 1, 1);
                put("C2", 2, 3);
                put("C5", 5, 3);
                put("B9", 9, 2);
                put("D9", 9, 4);
                put("E7", 7, 5);
                put("E8", 8, 5);
                put("E9", 9, 5);
                // Day 1 is in column 5, so the last day of a 28-day month is in column 32, which
                // is AF, directly before the total column.
                put("last date", 7, 4 + days);
                put("total heading", 7, t);
                put("job total", 9, t);
                put("summary caption", summaryRow, 2);
                put("day summary", summaryRow, 5);
                put("leave summary", summaryRow + 1, 5);
                // The three lines of sums keep their order below the jobs: work, leave, and both
                // together. The last one is read in the total column, the 168.00 of total row 101.
                put("sum of totals", summaryRow + 2, t);
                // This works out the row of the sums from the jobs, independently of summaryRow:
                // with 3 jobs, 9 + 10 = 19.
                put("after last job", 9 + std::max(jobs, 10), 2);
                // Colours are collected for the days of the month and no further, as the columns
                // after them have been deleted or hold the totals.
                for (int i = 0; i < days; ++i) {
                    dateColours << app.cell(7, 5 + i).font().colorIndex();
                    jiyuuColours << app.cell(8, 5 + i).font().colorIndex();
                }
                format = app.cell(9, 5).numberFormatLocal();
                totalFormat = app.cell(summaryRow + 2, t).numberFormatLocal();
            },
            xls);
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        // A shown report is put on a sheet of its own that bears the month; a printed one fills
        // TEMPLATE(0) in place.
        QCOMPARE(activeSheet, show ? month : QStringLiteral("TEMPLATE(0)"));
        QCOMPARE(cells["A1"], QStringLiteral("2026年 2月度　作業表"));
        QCOMPARE(cells["C2"], QStringLiteral("001：本社"));
        QCOMPARE(cells["C5"], QStringLiteral("000123：山田　太郎"));
        QCOMPARE(cells["B9"], QStringLiteral("J001：作業001"));
        QCOMPARE(cells["D9"], QStringLiteral("K1"));
        // The leading blank must still be there: the date is written as text, not trimmed or
        // turned into a number.
        QCOMPARE(cells["E7"], QStringLiteral(" 1 月"));
        // Day 1 has no reason, as leave falls on the third day of the week.
        QCOMPARE(cells["E8"], QString());
        QCOMPARE(cells["E9"], QStringLiteral("0.50"));
        // A month of two-digit length puts the number first in the trimmed text, so two characters
        // are enough to tell that the last column holds the last day.
        QCOMPARE(cells["last date"].trimmed().left(2), QString::number(days));
        QCOMPARE(cells["total heading"], QStringLiteral("合計")); // the total column right after the last day
        QCOMPARE(cells["job total"], QStringLiteral("1.00"));
        QCOMPARE(cells["summary caption"], QStringLiteral("作業時間計"));
        QCOMPARE(cells["day summary"], QStringLiteral("7.50"));
        QCOMPARE(cells["leave summary"], QStringLiteral("0.50"));
        QCOMPARE(cells["sum of totals"], QStringLiteral("168.00"));
        if (jobs < 10)
            QCOMPARE(cells["after last job"], QStringLiteral("作業時間計")); // ten job rows kept
        QCOMPARE(format, kTimeFormat);
        QCOMPARE(totalFormat, kTimeFormat);
        for (int i = 0; i < days; ++i) {
            // Indexes 3 and 5 are the red and the blue handed over for Sundays and Saturdays: i =
            // 5 must give 5, i = 6 must give 3.
            QCOMPARE(dateColours[i], i % 7 == 6 ? 3 : i % 7 == 5 ? 5 : kAutomatic);
            // Red gives 3 and purple 13. Days 0, 1 and 2 so read 3, 13 and automatic, and the
            // pattern repeats.
            QCOMPARE(jiyuuColours[i], i % 3 == 0 ? 3 : i % 3 == 1 ? 13 : kAutomatic); // green keeps the template's
        }
        // Outside: the saved workbook as a reader of Excel files that is not LibreOffice sees it.
        QString error;
        const QJsonObject book = xlsDump(xls, error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QJsonObject xc = book.value(QStringLiteral("cells")).toObject();
        // The outside reader puts the sheet name before each address, and that name depends on
        // whether the report was shown.
        const QString sheet = (show ? month : QStringLiteral("TEMPLATE(0)")) + u'!';
        QCOMPARE(xc.value(sheet + QStringLiteral("A1")).toString(), QStringLiteral("2026年 2月度　作業表"));
        QCOMPARE(xc.value(sheet + totalColumn + QStringLiteral("7")).toString(), QStringLiteral("合計"));
        // Read as a number on purpose: the total that the cell shows as "1.00" has to be stored as
        // 1, not as text.
        QCOMPARE(xc.value(sheet + totalColumn + QStringLiteral("9")).toDouble(), 1.0);
        if (!show) {
            QVERIFY(CalcProbe::isPdf(pdf));
            const QString page = CalcProbe::pageText(pdf);
            QVERIFY2(page.contains(QStringLiteral("2026年2月度作業表")), qPrintable(page.left(400)));
            // Ends the instance that the printed report may have left, so that the next row starts
            // from none.
            CExcel::endWarmInstance();
        }
    }

    // The list starts in row 10, so its totals line is row 10 + n: 11 for one employee, 1510 for
    // 1,500. The count takes a thousands separator, which the row of 1,500 is there to show.
    void kinmuList_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<QString>("hours"); // each time total
        QTest::newRow("one employee, shown") << 1 << true << "1" << 11 << "1,234.50";
        QTest::newRow("three employees, printed") << 3 << false << "3" << 13 << "1,234.50";
        QTest::newRow("1,500 employees, shown") << 1500 << true << "1,500" << 1510 << "1,234.50";
        // 10,000 employees at 744 hours: the totals printed whole, not as "###".
        QTest::newRow("largest totals, printed") << 3 << false << "3" << 13 << "7,440,000.00";
    }
    void kinmuList()
    {
        QFETCH(int, n);
        QFETCH(bool, show);
        QFETCH(QString, count);
        QFETCH(int, totalRow);
        QFETCH(QString, hours);
        // The 16 columns match A to P of the sheet; table column c is sheet column c + 1.
        VariantTable list(n, 16);
        for (int i = 0; i < n; ++i) {
            list(i, 0) = QString::number(i + 1);
            list(i, 1) = QStringLiteral("00000%1：社員%1").arg(i + 1);
            // The first employee is approved and the others are not, so C10 shows whether row 0
            // really came first.
            list(i, 2) = i ? QStringLiteral("未") : QStringLiteral("済");
            list(i, 3) = QStringLiteral("2010/05/01  10:00:00");
            list(i, 4) = QStringLiteral("0");
            list(i, 5) = QStringLiteral("1");
            // Columns 6 to 10 are hours and land in G to K; 11 to 15 are counts of days and land
            // in L to P. The number formats are checked on both sides of that border.
            for (int c = 6; c <= 10; ++c)
                list(i, c) = QStringLiteral("160.50");
            for (int c = 11; c <= 15; ++c)
                list(i, c) = QStringLiteral("2");
        }
        // The totals line begins in D, so total column c stands in sheet column c + 4: the label 0
        // in D, the first hours 3 in G, the last count 12 in P.
        VariantTable total(1, 13);
        total(0, 0) = QStringLiteral("合　計");
        total(0, 1) = QStringLiteral("0");
        total(0, 2) = QStringLiteral("2");
        for (int c = 3; c <= 7; ++c)
            total(0, c) = hours;
        for (int c = 8; c <= 12; ++c)
            total(0, c) = QStringLiteral("6");
        // For the largest case the counts grow as well, to 31 days for each of 10,000 employees,
        // so the narrow columns L to P are tried along with the hours.
        if (hours != u"1,234.50")
            for (int c : {1, 2, 8, 9, 10, 11, 12})
                total(0, c) = QStringLiteral("310,000");
        const QString title = QStringLiteral("2010年 4月度　勤務表一覧");
        const QString sheetName = QStringLiteral("2010年 4月度");
        const int t = totalRow; // the totals line right under the list
        // The tag goes into the file name because two rows print three employees each, and neither
        // may read the other's page.
        const QString pdf = m_tmp.filePath(QStringLiteral("kinmulist-%1.pdf").arg(QTest::currentDataTag()));
        Calc::setPrintToFile(pdf);
        QMap<QString, QString> c;
        QMap<QString, int> f;
        QString active;
        run(QStringLiteral("テンプレート\\勤務表一覧.xls"), show, sheetName,
            [&](CExcel &x) {
                x.MsubMakeKinmuList(show, title, column({QStringLiteral("J1：東京"), QStringLiteral("B1：営業"), QString()}),
                                    QStringLiteral("社員番号"), QStringLiteral("昇順"), list, total);
            },
            [&](Calc::Application &app) {
                active = app.activeSheet().name();
                // Cells at fixed addresses. Those of the totals line are read by row number below,
                // as that line moves with the length of the list.
                for (const char *a : {"A1", "B3", "B4", "E3", "E4", "G4", "A10", "B10", "C10", "G10", "P10", "A9"})
                    c[a] = at(app, QString::fromLatin1(a));
                c["label"] = app.cell(t, 4).text();
                c["D10"] = at(app, QStringLiteral("D10"));
                c["C total"] = app.cell(t, 3).text();
                c["G total"] = app.cell(t, 7).text();
                c["P total"] = app.cell(t, 16).text();
                c["G format"] = app.cell(10, 7).numberFormatLocal();
                c["K total format"] = app.cell(t, 11).numberFormatLocal();
                c["L format"] = app.cell(10, 12).numberFormatLocal();
                f["label fill"] = app.cell(t, 4).interior().colorIndex();
                f["label font"] = app.cell(t, 4).font().colorIndex();
                f["label bold"] = app.cell(t, 4).font().bold();
                f["C fill"] = app.cell(t, 3).interior().colorIndex();
                f["E fill"] = app.cell(t, 5).interior().colorIndex();
                f["P fill"] = app.cell(t, 16).interior().colorIndex();
                f["E font"] = app.cell(t, 5).font().colorIndex();
                f["list fill"] = app.cell(10, 4).interior().colorIndex();
                f["list left"] = edge(app, QStringLiteral("A10"), EdgeLeft);
                f["list right"] = app.cell(10, 16).borders(EdgeRight).weight();
                f["list inner"] = edge(app, QStringLiteral("B10"), EdgeLeft);
                f["total top"] = app.cell(t, 4).borders(EdgeTop).weight();
                f["total inner"] = app.cell(t, 5).borders(EdgeLeft).weight();
                f["below"] = app.cell(t + 1, 4).borders(EdgeTop).weight();
            });
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(active, show ? sheetName : QStringLiteral("TEMPLATE(0)"));
        QCOMPARE(c["A1"], title);
        QCOMPARE(c["B3"], QStringLiteral("J1：東京"));
        QCOMPARE(c["B4"], QStringLiteral("B1：営業"));
        // The report derives this from the rows of the list: 1500 rows must show as "1,500".
        QCOMPARE(c["E3"], count);
        QCOMPARE(c["E4"], QStringLiteral("社員番号"));
        QCOMPARE(c["G4"], QStringLiteral("昇順"));
        QCOMPARE(c["A9"], QStringLiteral("No.")); // the headings stay
        QCOMPARE(c["A10"], QStringLiteral("1"));
        QCOMPARE(c["B10"], QStringLiteral("000001：社員1"));
        QCOMPARE(c["C10"], QStringLiteral("済"));
        QCOMPARE(c["G10"], QStringLiteral("160.50"));
        QCOMPARE(c["P10"], QStringLiteral("2"));
        QCOMPARE(c["D10"], QStringLiteral("2010/05/01  10:00:00"));
        QCOMPARE(c["label"], QStringLiteral("合　計"));
        QCOMPARE(c["C total"], QString()); // A to C of the totals line stay empty
        QCOMPARE(c["G total"], hours);
        QCOMPARE(c["P total"], hours == u"1,234.50" ? QStringLiteral("6") : QStringLiteral("310,000"));
        QCOMPARE(c["G format"], kTimeFormat);
        QCOMPARE(c["K total format"], kTimeFormat);
        // Days are counts and must not get the hours format. L is the first column after the
        // hours.
        QVERIFY(c["L format"] != kTimeFormat);
        // The label cell D has its own fill and font; the figures from E to P have fill 36 and
        // keep their font colour. C, left of the label, must not be painted, and neither must the
        // list above.
        QVERIFY2(same(f["label fill"], 34), "label fill");
        QVERIFY2(same(f["label font"], 11), "label font");
        QCOMPARE(f["label bold"], 1);
        QVERIFY2(!same(f["C fill"], 34), "C fill");
        QVERIFY2(same(f["E fill"], 36), "E fill");
        QVERIFY2(same(f["P fill"], 36), "P fill");
        QVERIFY2(!same(f["E font"], 11), "E font");
        QVERIFY(!same(f["list fill"], 34) && !same(f["list fill"], 36));
        // The grid is thin inside and outside, in the list as in the totals line. The cast gives
        // QCOMPARE two ints.
        for (const char *b : {"list left", "list right", "list inner", "total top", "total inner"})
            QCOMPARE(f[b], int(Thin));
        if (!show) {
            QVERIFY(CalcProbe::isPdf(pdf));
            const QString page = CalcProbe::pageText(pdf);
            QVERIFY2(page.contains(QStringLiteral("2010年4月度勤務表一覧")), qPrintable(page.left(400)));
            QVERIFY2(!page.contains(QStringLiteral("###")), qPrintable(page));
            // A total cut or replaced on paper would still be right in the cell, so the printed
            // page is asked for it too.
            QVERIFY2(page.contains(hours), qPrintable(page));
            CExcel::endWarmInstance();
        }
    }

    void yuukyuList_data()
    {
        // The three values are check box states: 0 is off, 1 on, and 2 the greyed state. The
        // second row uses 2 to show that greyed does not count as ticked.
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("morning");
        QTest::addColumn<int>("afternoon");
        QTest::addColumn<int>("days");
        QTest::newRow("all ticked, one day") << 1 << 1 << 1 << 1;
        QTest::newRow("afternoon only, greyed morning, three days") << 0 << 2 << 1 << 3;
        QTest::newRow("none ticked") << 0 << 0 << 0 << 2;
    }
    void yuukyuList()
    {
        QFETCH(int, whole);
        QFETCH(int, morning);
        QFETCH(int, afternoon);
        QFETCH(int, days);
        // The columns match A to F of the sheet. Columns 2 to 4 stay empty, since the date in B is
        // shown across B to E.
        VariantTable list(days, 6);
        for (int i = 0; i < days; ++i) {
            list(i, 0) = QString::number(i + 1);
            list(i, 1) = QStringLiteral("2010/04/%1(月)").arg(5 + i, 2, 10, QChar(u'0'));
            // Whole and half days take turns, so the last entry tells whether the list ends on the
            // right row.
            list(i, 5) = i % 2 ? QStringLiteral("午前半有休") : QStringLiteral("有休");
        }
        const QString title = QStringLiteral("2010年 4月度～2011年 3月度　有休一覧");
        QMap<QString, QString> c;
        QMap<QString, int> b;
        run(QStringLiteral("テンプレート/有休一覧.xls"), true, QStringLiteral("2010年 4月度～2011年 3月度"),
            [&](CExcel &x) {
                x.MsubMakeYuukyuList(true, title, shozoku4(), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"),
                                     whole, morning, afternoon, list);
            },
            [&](Calc::Application &app) {
                for (const char *a : {"A1", "B3", "B6", "I4", "I5", "I6", "B8", "D8", "G8", "C8", "A12", "B12", "F12",
                                      "A11"})
                    c[a] = at(app, QString::fromLatin1(a));
                // The list starts in row 12, so three days end in row 14.
                const int last = 11 + days;
                c["last"] = app.cell(last, 6).text();
                b["A right"] = app.cell(12, 1).borders(EdgeRight).weight();
                b["B left"] = app.cell(12, 2).borders(EdgeLeft).weight();
                b["C left"] = app.cell(12, 3).borders(EdgeLeft).weight(); // inside B:E: no vertical line
                b["E right"] = app.cell(12, 5).borders(EdgeRight).weight();
                b["H right"] = app.cell(12, 8).borders(EdgeRight).weight();
                b["G left"] = app.cell(12, 7).borders(EdgeLeft).weight();
                b["bottom"] = app.cell(last, 2).borders(EdgeBottom).weight();
                // With a single day there is no line between entries, only the bottom edge. The
                // expected value is put in its place so that the common check below can stay.
                b["inner"] = days > 1 ? app.cell(12, 2).borders(EdgeBottom).weight() : int(Thin);
            });
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(c["A1"], title);
        QCOMPARE(c["B3"], QStringLiteral("001：本社"));
        QCOMPARE(c["B6"], QStringLiteral("000123：山田　太郎"));
        QCOMPARE(c["I4"], QStringLiteral("3"));
        QCOMPARE(c["I5"], QStringLiteral("1"));
        QCOMPARE(c["I6"], QStringLiteral("0"));
        // The mark appears for 1 alone. Its neighbours C8 and the like hold captions of the
        // template, which the marks must not overwrite.
        QCOMPARE(c["B8"], whole == 1 ? QStringLiteral("○") : QString());
        QCOMPARE(c["D8"], morning == 1 ? QStringLiteral("○") : QString());
        QCOMPARE(c["G8"], afternoon == 1 ? QStringLiteral("○") : QString());
        QCOMPARE(c["C8"], QStringLiteral("有休")); // the template's caption beside the mark
        QCOMPARE(c["A11"], QStringLiteral("No."));
        QCOMPARE(c["A12"], QStringLiteral("1"));
        QCOMPARE(c["B12"], QStringLiteral("2010/04/05(月)"));
        QCOMPARE(c["F12"], QStringLiteral("有休"));
        // An odd number of days ends on an even index, which holds 有休: three days end at index 2,
        // two days at index 1 with the half day.
        QCOMPARE(c["last"], days % 2 ? QStringLiteral("有休") : QStringLiteral("午前半有休"));
        for (const char *k : {"A right", "B left", "E right", "H right", "bottom", "inner"})
            QCOMPARE(b[k], int(Thin));
        // No line inside B to E and none between F and G: those cells are to look like one.
        QCOMPARE(b["C left"], 0);
        QCOMPARE(b["G left"], 0);
    }

    // Also the outside check of the sheet name and the balance, and the printed title.
    void yuukyuShutoku_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("printed") << false;
    }
    void yuukyuShutoku()
    {
        QFETCH(bool, show);
        VariantTable balance(2, 5);
        // The whole days add up: 2.0 carried over and 20.0 granted give 22.0, less 5.0 taken
        // leaves 17.0. The half days have a 3 in the fourth column, which lands in E11.
        const QStringList whole = {"2.0", "20.0", "22.0", "5.0", "17.0"}, half = {"0", "0", "0", "3", "0"};
        for (int c = 0; c < 5; ++c) {
            balance(0, c) = whole[c];
            balance(1, c) = half[c];
        }
        const QString xls = m_tmp.filePath(QStringLiteral("shutoku-%1.xls").arg(show));
        const QString pdf = m_tmp.filePath(QStringLiteral("shutoku.pdf"));
        Calc::setPrintToFile(pdf);
        // The empty reader makes the hook skip the reading; this test judges the saved file
        // instead, as the outside reader sees it.
        run(QStringLiteral("テンプレート/有休取得数.xls"), show, QStringLiteral("2010年度"),
            [&](CExcel &x) { x.MsubMakeYuukyuShutoku(show, QStringLiteral("2010年度　有休取得数"), shozoku4(), balance); }, {},
            xls);
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QString error;
        const QJsonObject book = xlsDump(xls, error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QString sheet = show ? QStringLiteral("2010年度") : QStringLiteral("TEMPLATE(0)");
        // Showing adds a named sheet and leaves TEMPLATE(0) before it; printing adds none.
        QCOMPARE(book.value(QStringLiteral("sheets")).toVariant().toStringList(),
                 show ? QStringList({QStringLiteral("TEMPLATE(0)"), sheet}) : QStringList{sheet});
        const QJsonObject c = book.value(QStringLiteral("cells")).toObject();
        QCOMPARE(c.value(sheet + QStringLiteral("!A1")).toString(), QStringLiteral("2010年度　有休取得数"));
        QCOMPARE(c.value(sheet + QStringLiteral("!B3")).toString(), QStringLiteral("001：本社"));
        QCOMPARE(c.value(sheet + QStringLiteral("!B6")).toString(), QStringLiteral("000123：山田　太郎"));
        QCOMPARE(c.value(sheet + QStringLiteral("!A10")).toString(), QStringLiteral("有休"));
        // toString() gives an empty string for a numeric cell, so this also proves that "2.0" was
        // stored as text and kept its decimal.
        QCOMPARE(c.value(sheet + QStringLiteral("!B10")).toString(), QStringLiteral("2.0"));
        QCOMPARE(c.value(sheet + QStringLiteral("!F10")).toString(), QStringLiteral("17.0"));
        QCOMPARE(c.value(sheet + QStringLiteral("!E11")).toString(), QStringLiteral("3"));
        if (!show) {
            const QString page = CalcProbe::pageText(pdf);
            QVERIFY2(page.contains(QStringLiteral("2010年度有休取得数")), qPrintable(page.left(400)));
            CExcel::endWarmInstance();
        }
    }

    // The two twin lists: their cells, a thin grid with no line between A and B.
    void dayLists_data()
    {
        // The flag picks the report. Both have the same head and the same first columns, so one
        // test can fill and check them.
        QTest::addColumn<bool>("kyushutu");
        QTest::addColumn<int>("rows");
        QTest::newRow("休出一覧, one row") << true << 1;
        QTest::newRow("休出一覧, three rows") << true << 3;
        QTest::newRow("振替出勤一覧, two rows") << false << 2;
    }
    void dayLists()
    {
        QFETCH(bool, kyushutu);
        QFETCH(int, rows);
        // The holiday-work list runs to H, the substitute workdays to F. The right edge of the
        // grid is looked for in that column.
        const int columns = kyushutu ? 8 : 6;
        VariantTable list(rows, columns);
        for (int i = 0; i < rows; ++i) {
            // One entry a week from 2 May 2010, a Sunday: rows 0, 1 and 2 are the 2nd, 9th and
            // 16th. Column 1 stays empty, because the date reaches across A and B.
            list(i, 0) = QStringLiteral("2010/05/%1(日)").arg(2 + 7 * i, 2, 10, QChar(u'0'));
            list(i, 2) = QStringLiteral("09:00");
            list(i, 3) = QStringLiteral("18:00");
            list(i, 4) = QStringLiteral("8.00");
            list(i, 5) = kyushutu ? QStringLiteral("2010/05/10") : QStringLiteral("2010/05/11");
            if (kyushutu)
                list(i, 7) = QStringLiteral("4.00");
        }
        const QString title = kyushutu ? QStringLiteral("2010年 4月度～2010年 6月度　休出一覧")
                                       : QStringLiteral("2010年 4月度～2010年 6月度　振替出勤一覧");
        QMap<QString, QString> c;
        QMap<QString, int> b;
        const QString file = kyushutu ? QStringLiteral("テンプレート/休出一覧.xls") : QStringLiteral("テンプレート/振替出勤一覧.xls");
        run(file, true, QStringLiteral("2010年 4月度～"),
            [&](CExcel &x) {
                // The methods differ in their single texts: the first takes a count, two sums of
                // hours and a filter, the second a count and a filter.
                if (kyushutu)
                    x.MsubMakeKyushutuList(true, title, shozoku4(), QString::number(rows), QStringLiteral("24.00"),
                                           QStringLiteral("12.00"), QStringLiteral("すべて"), list);
                else
                    x.MsubMakeFurishutuList(true, title, shozoku4(), QString::number(rows),
                                            QStringLiteral("振替休日未設定のみ"), list);
            },
            [&](Calc::Application &app) {
                // The cells of both reports are read in one go; those that belong to the other
                // report are simply not compared below.
                for (const char *a : {"A1", "B3", "B6", "E4", "F4", "G4", "H4", "F6", "G6", "A10", "C10", "D10", "F10",
                                      "H10", "A9"})
                    c[a] = at(app, QString::fromLatin1(a));
                // The list starts in row 10, so the last of three entries is in row 12.
                const int last = 9 + rows;
                b["A left"] = edge(app, QStringLiteral("A10"), EdgeLeft);
                b["A right"] = edge(app, QStringLiteral("A10"), EdgeRight);
                b["B left"] = edge(app, QStringLiteral("B10"), EdgeLeft);
                b["C left"] = edge(app, QStringLiteral("C10"), EdgeLeft);
                b["last right"] = app.cell(10, columns).borders(EdgeRight).weight();
                b["top"] = edge(app, QStringLiteral("B10"), EdgeTop);
                b["bottom"] = app.cell(last, 1).borders(EdgeBottom).weight();
                b["B bottom"] = app.cell(last, 2).borders(EdgeBottom).weight();
                b["A last right"] = app.cell(last, 1).borders(EdgeRight).weight();
                b["beyond"] = app.cell(10, columns + 1).borders(EdgeLeft).weight();
            });
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(c["A1"], title);
        QCOMPARE(c["B3"], QStringLiteral("001：本社"));
        QCOMPARE(c["B6"], QStringLiteral("000123：山田　太郎"));
        if (kyushutu) {
            QCOMPARE(c["F4"], QString::number(rows));
            QCOMPARE(c["G4"], QStringLiteral("24.00"));
            QCOMPARE(c["H4"], QStringLiteral("12.00"));
            QCOMPARE(c["G6"], QStringLiteral("すべて"));
            QCOMPARE(c["H10"], QStringLiteral("4.00"));
        } else {
            QCOMPARE(c["E4"], QString::number(rows));
            QCOMPARE(c["F6"], QStringLiteral("振替休日未設定のみ"));
            QCOMPARE(c["F10"], QStringLiteral("2010/05/11"));
        }
        QCOMPARE(c["A10"], QStringLiteral("2010/05/02(日)"));
        QCOMPARE(c["C10"], QStringLiteral("09:00"));
        QCOMPARE(c["D10"], QStringLiteral("18:00"));
        // The bottom line is asked for under A and under B, since the two cells are joined in
        // looks only and each has its own border.
        for (const char *k : {"A left", "C left", "last right", "top", "bottom", "B bottom"})
            QCOMPARE(b[k], int(Thin));
        // No line from either side between A and B, in the first row and in the last.
        QCOMPARE(b["A right"], 0);
        QCOMPARE(b["B left"], 0);
        QCOMPARE(b["A last right"], 0);
    }

    // A history of 1, 6 and 12 months: the total column right after the last month.
    void kinmuRireki_data()
    {
        QTest::addColumn<int>("months");
        QTest::newRow("1 month") << 1;
        QTest::newRow("6 months") << 6;
        QTest::newRow("12 months") << 12;
    }
    void kinmuRireki()
    {
        QFETCH(int, months);
        // Row 0 is the heading, rows 1 to 11 are hours and rows 12 to 28 counts. Table row r lands
        // in sheet row 9 + r.
        VariantTable kinmu(29, months), total(29, 1);
        for (int m = 0; m < months; ++m) {
            kinmu(0, m) = QStringLiteral("2010年%1月度").arg(4 + m);
            // The hours are handed over as texts and the counts below as integers, so both kinds
            // of value pass through the method; "12" read from E21 is the integer 12.
            for (int r = 1; r <= 11; ++r)
                kinmu(r, m) = QStringLiteral("%1.50").arg(r);
            for (int r = 12; r <= 28; ++r)
                kinmu(r, m) = r;
        }
        total(0, 0) = QStringLiteral("合計時間");
        // The total is no sum of the months: for six months row 1 holds 1.50 in each, yet its
        // total is given as 6.00. The report must show the total it was handed.
        for (int r = 1; r <= 11; ++r)
            total(r, 0) = QStringLiteral("%1.00").arg(r * months);
        for (int r = 12; r <= 28; ++r)
            total(r, 0) = QStringLiteral("1,%1").arg(r, 3, 10, QChar(u'0'));
        // Months start in column E, the fifth, so the total stands in column 5 + months: six
        // months take E to J, and K is the total.
        const int t = 6 + months - 1; // the total column
        const QString title = QStringLiteral("2010年 4月度～2011年 3月度　勤務表履歴");
        QMap<QString, QString> c;
        QMap<QString, int> v;
        run(QStringLiteral("テンプレート/勤務表履歴.xls"), true, QStringLiteral("2010年 4月度～"),
            [&](CExcel &x) { x.MsubMakeKinmuRireki(true, title, shozoku4(), kinmu, total); },
            [&](Calc::Application &app) {
                // Rows 9, 10, 21 and 37 are the heading, the first hours, the first count and the
                // last count, table rows 0, 1, 12 and 28.
                for (const char *a : {"A1", "C3", "C6", "E9", "E10", "E21", "E37", "A10", "A37"})
                    c[a] = at(app, QString::fromLatin1(a));
                c["total heading"] = app.cell(9, t).text();
                c["total time"] = app.cell(10, t).text();
                c["total count"] = app.cell(37, t).text();
                c["beyond"] = app.cell(9, t + 1).text();
                c["E10 format"] = app.cell(10, 5).numberFormatLocal();
                // Row 20 is the last line of hours and row 21 the first of counts, so these two
                // readings catch a format that ends one row early or late.
                c["total format"] = app.cell(20, t).numberFormatLocal();
                c["E21 format"] = app.cell(21, 5).numberFormatLocal();
                v["E9 fill"] = fill(app, QStringLiteral("E9"));
                v["E9 font"] = fontColour(app, QStringLiteral("E9"));
                v["total heading fill"] = app.cell(9, t).interior().colorIndex();
                v["total heading font"] = app.cell(9, t).font().colorIndex();
                v["total fill"] = app.cell(37, t).interior().colorIndex();
                v["E10 fill"] = fill(app, QStringLiteral("E10"));
                v["heading bottom"] = edge(app, QStringLiteral("E9"), EdgeBottom);
                v["counts top"] = edge(app, QStringLiteral("E21"), EdgeTop);
                v["inner"] = edge(app, QStringLiteral("E11"), EdgeTop);
                v["captions right"] = edge(app, QStringLiteral("D15"), EdgeRight);
                v["total left"] = app.cell(15, t).borders(EdgeLeft).weight();
                v["outer right"] = app.cell(15, t).borders(EdgeRight).weight();
                v["outer bottom"] = edge(app, QStringLiteral("E37"), EdgeBottom);
                // With one month column F is the total, and its left edge is the medium line. A
                // thin line between months exists from two months on.
                if (months > 1)
                    v["month inner"] = app.cell(15, 6).borders(EdgeLeft).weight();
            });
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(c["A1"], title);
        QCOMPARE(c["C3"], QStringLiteral("001：本社"));
        QCOMPARE(c["C6"], QStringLiteral("000123：山田　太郎"));
        QCOMPARE(c["A10"], QStringLiteral("所定勤務合計"));
        QCOMPARE(c["A37"], QStringLiteral("未承認日数"));
        QCOMPARE(c["E9"], QStringLiteral("2010年4月度"));
        QCOMPARE(c["E10"], QStringLiteral("1.50"));
        QCOMPARE(c["E21"], QStringLiteral("12"));
        QCOMPARE(c["E37"], QStringLiteral("28"));
        QCOMPARE(c["total heading"], QStringLiteral("合計時間"));
        QCOMPARE(c["total time"], QStringLiteral("%1.00").arg(months));
        QCOMPARE(c["total count"], QStringLiteral("1,028"));
        // The column right of the total must be empty: the report may not write past its own
        // width.
        QCOMPARE(c["beyond"], QString());
        QCOMPARE(c["E10 format"], kTimeFormat);
        QCOMPARE(c["total format"], kTimeFormat);
        QVERIFY(c["E21 format"] != kTimeFormat); // the counts keep the template's format
        // Three zones have their own look: the month headings fill 35, the total's heading 36, the
        // totals below it 34. The month values take neither 34 nor 35.
        QVERIFY2(same(v["E9 fill"], 35), "E9 fill");
        QVERIFY2(same(v["E9 font"], 11), "E9 font");
        QVERIFY2(same(v["total heading fill"], 36), "total heading fill");
        QVERIFY2(same(v["total heading font"], 11), "total heading font");
        QVERIFY2(same(v["total fill"], 34), "total fill");
        QVERIFY(!same(v["E10 fill"], 34) && !same(v["E10 fill"], 35));
        // Medium lines frame the table and part the heading, the counts and the total from the
        // rest. Lines between single rows and months are thin.
        for (const char *k : {"heading bottom", "counts top", "captions right", "total left", "outer right", "outer bottom"})
            QCOMPARE(v[k], int(Medium));
        QCOMPARE(v["inner"], int(Thin));
        if (months > 1)
            QCOMPARE(v["month inner"], int(Thin));
    }

    // r and m set the size of the four tables. The last row has no jobs at all, so the summary
    // lines move up to directly below the headings.
    void sagyoRireki_data()
    {
        QTest::addColumn<int>("r"); // job rows
        QTest::addColumn<int>("m"); // months
        QTest::newRow("one job, one month") << 1 << 1;
        QTest::newRow("three jobs, three months") << 3 << 3;
        QTest::newRow("months but no lines") << 0 << 2;
    }
    void sagyoRireki()
    {
        QFETCH(int, r);
        QFETCH(int, m);
        // Each table has its jobs and fixed extras: name adds the three summary captions, time a
        // heading, total a heading and three sums, while mth holds only the three monthly sums.
        // With r = 3 that makes 6, 4, 7 and 3 rows.
        VariantTable name(r + 3, 5), time(r + 1, m), mth(3, m), total(r + 4, m);
        for (int j = 0; j < r; ++j) {
            name(j, 0) = QString::number(j + 1);
            name(j, 1) = QStringLiteral("J%1：作業%1").arg(j + 1);
            name(j, 4) = QStringLiteral("工程%1").arg(j + 1);
        }
        // The captions of the summary follow the last job directly, so their place depends on r;
        // the report has to split the table there.
        name(r, 1) = QStringLiteral("月度別作業時間");
        name(r + 1, 1) = QStringLiteral("月度別有休・半有休時間");
        name(r + 2, 1) = QStringLiteral("月度別合計時間");
        for (int k = 0; k < m; ++k) {
            time(0, k) = QStringLiteral("2010年%1月度").arg(4 + k);
            // Row 0 of the time table is the heading, so job j is row j here but row j - 1 in the
            // name table.
            for (int j = 1; j <= r; ++j)
                time(j, k) = QStringLiteral("%1.25").arg(j);
            mth(0, k) = QStringLiteral("10.00");
            mth(1, k) = QStringLiteral("8.00");
            mth(2, k) = QStringLiteral("18.00");
        }
        total(0, 0) = QStringLiteral("合計時間");
        for (int j = 1; j <= r; ++j)
            total(j, 0) = QStringLiteral("%1.75").arg(j);
        // These follow the last job. They are what three months of 10.00, 8.00 and 18.00 add up
        // to, and the same texts are used for the other sizes.
        total(r + 1, 0) = QStringLiteral("30.00");
        total(r + 2, 0) = QStringLiteral("24.00");
        total(r + 3, 0) = QStringLiteral("54.00");
        const int t = 7 + m - 1;   // total column
        // Jobs start in row 10. Three jobs fill rows 10 to 12 and the summary starts in 13;
        // without jobs it starts in 10.
        const int s1 = 10 + r;     // first summary row
        const QString title = QStringLiteral("2010年 4月度～2010年 6月度　作業表履歴");
        QMap<QString, QString> c;
        QMap<QString, int> v;
        run(QStringLiteral("テンプレート/作業表履歴.xls"), true, QStringLiteral("2010年 4月度～"),
            [&](CExcel &x) {
                x.MsubMakeSagyoRireki(true, title, shozoku4(), QStringLiteral("作業時間順"), QStringLiteral("降順"), name,
                                      time, mth, total);
            },
            [&](Calc::Application &app) {
                for (const char *a : {"A1", "B3", "B6", "F3", "F4", "H4", "A9", "B9", "F9", "A10", "B10", "E10", "F10"})
                    c[a] = at(app, QString::fromLatin1(a));
                c["summary 1"] = app.cell(s1, 2).text();
                c["summary 2"] = app.cell(s1 + 1, 2).text();
                c["summary 3"] = app.cell(s1 + 2, 2).text();
                c["month summary"] = app.cell(s1 + 1, 6).text();
                c["total heading"] = app.cell(9, t).text();
                c["total last"] = app.cell(s1 + 2, t).text();
                c["F10 format"] = app.cell(10, 6).numberFormatLocal();
                // The caption of the leave line has its own font colour. Its row moves with the
                // jobs, so it is read relative to s1, and the caption above it is read to show
                // that the colour was not put one row too high.
                v["leave caption colour"] = app.cell(s1 + 1, 2).font().colorIndex();
                v["first caption colour"] = app.cell(s1, 2).font().colorIndex();
                v["A9 fill"] = fill(app, QStringLiteral("A9"));
                v["A10 fill"] = fill(app, QStringLiteral("A10"));
                v["A10 font"] = fontColour(app, QStringLiteral("A10"));
                v["summary fill"] = app.cell(s1, 1).interior().colorIndex();
                v["summary bold"] = app.cell(s1, 2).font().bold();
                v["F9 fill"] = fill(app, QStringLiteral("F9"));
                v["F9 font"] = fontColour(app, QStringLiteral("F9"));
                v["total heading fill"] = app.cell(9, t).interior().colorIndex();
                v["total heading font"] = app.cell(9, t).font().colorIndex();
                v["total fill"] = app.cell(10, t).interior().colorIndex();
                v["month summary fill"] = app.cell(s1, 6).interior().colorIndex();
                v["summary top"] = app.cell(s1, 6).borders(EdgeTop).weight();
                v["summary caption top"] = app.cell(s1, 1).borders(EdgeTop).weight();
                v["heading bottom"] = edge(app, QStringLiteral("F9"), EdgeBottom);
                v["total left"] = app.cell(s1, t).borders(EdgeLeft).weight();
                v["caption right"] = app.cell(s1, 5).borders(EdgeRight).weight();
                v["B left"] = app.cell(s1, 2).borders(EdgeLeft).weight();
                // A line between jobs needs two of them. Below a single job lies the medium line
                // of the summary instead.
                if (r > 1) {
                    v["job inner"] = app.cell(10, 6).borders(EdgeBottom).weight();
                    v["job caption inner"] = app.cell(10, 2).borders(EdgeBottom).weight();
                    v["job number right"] = app.cell(10, 1).borders(EdgeRight).weight();
                }
            });
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(c["A1"], title);
        QCOMPARE(c["B3"], QStringLiteral("001：本社"));
        QCOMPARE(c["B6"], QStringLiteral("000123：山田　太郎"));
        QCOMPARE(c["F3"], QString::number(r)); // the job rows, not the heading row
        QCOMPARE(c["F4"], QStringLiteral("作業時間順"));
        QCOMPARE(c["H4"], QStringLiteral("降順"));
        QCOMPARE(c["A9"], QStringLiteral("No."));
        QCOMPARE(c["F9"], QStringLiteral("2010年4月度"));
        // Without jobs row 10 belongs to the summary, so there is no job to compare.
        if (r) {
            QCOMPARE(c["A10"], QStringLiteral("1"));
            QCOMPARE(c["B10"], QStringLiteral("J1：作業1"));
            QCOMPARE(c["E10"], QStringLiteral("工程1"));
            QCOMPARE(c["F10"], QStringLiteral("1.25"));
        }
        QCOMPARE(c["summary 1"], QStringLiteral("月度別作業時間"));
        QCOMPARE(c["summary 2"], QStringLiteral("月度別有休・半有休時間"));
        QCOMPARE(c["summary 3"], QStringLiteral("月度別合計時間"));
        QCOMPARE(c["month summary"], QStringLiteral("8.00"));
        QCOMPARE(c["total heading"], QStringLiteral("合計時間"));
        QCOMPARE(c["total last"], QStringLiteral("54.00"));
        QCOMPARE(c["F10 format"], kTimeFormat);
        QCOMPARE(v["leave caption colour"], 3); // B12 for one job row
        QVERIFY(v["first caption colour"] != 3);
        QVERIFY(!same(v["A9 fill"], 34) && !same(v["A9 fill"], 36)); // the headings keep the template's look
        // Row 10 is the first job with fill 34, or, when there are no jobs, the first summary line
        // with fill 36.
        QVERIFY(same(v["A10 fill"], r ? 34 : 36));
        if (r)
            QVERIFY2(same(v["A10 font"], 11), "A10 font");
        QVERIFY2(same(v["summary fill"], 36), "summary fill");
        QCOMPARE(v["summary bold"], 1);
        QVERIFY2(same(v["F9 fill"], 35), "F9 fill");
        QVERIFY2(same(v["F9 font"], 11), "F9 font");
        QVERIFY2(same(v["total heading fill"], 36), "total heading fill");
        // The total's heading keeps its font colour in this report, unlike in kinmuRireki, where
        // it has colour 11.
        QVERIFY2(!same(v["total heading font"], 11), "total heading font");
        QVERIFY2(same(v["total fill"], 34), "total fill");
        QVERIFY2(same(v["month summary fill"], 34), "month summary fill");
        // Medium lines stand above the summary, below the headings, right of the captions and left
        // of the total.
        for (const char *k : {"summary top", "summary caption top", "heading bottom", "total left", "caption right"})
            QCOMPARE(v[k], int(Medium));
        // No line between A and B in the summary, where the number column has nothing to show; in
        // the job rows there is one.
        QCOMPARE(v["B left"], 0);
        if (r > 1) {
            QCOMPARE(v["job inner"], int(Thin));
            QCOMPARE(v["job caption inner"], int(Thin));
            QCOMPARE(v["job number right"], int(Thin));
        }
    }

    // The methods that go on past failures from their borders on still report a print that
    // fails: a report that was not printed must not pass for printed.
    void failedPrintIsReported_data()
    {
        // The column holds a key for the two choices in the test. The key of the last row is not
        // named there: it is what the final else stands for.
        QTest::addColumn<QString>("method");
        QTest::newRow("有休一覧") << "YuukyuList";
        QTest::newRow("休出一覧") << "Kyushutu";
        QTest::newRow("勤務表一覧") << "KinmuList";
        QTest::newRow("勤務表履歴") << "KinmuRireki";
        QTest::newRow("作業表履歴") << "SagyoRireki";
    }
    void failedPrintIsReported()
    {
        QFETCH(QString, method);
        // A queue that is there and accepting, but holds as many jobs as it may: the report is
        // made, and the print system refuses its job.
        QTemporaryDir dir;
        // A scheduler of its own in a temporary folder, so the queues of the machine are not
        // touched.
        PrivateCups cups(dir.path());
        if (!cups.isRunning())
            QSKIP("no CUPS scheduler installed");
        QVERIFY(cups.addQueue(QStringLiteral("Korvani-Full")));
        // This job takes the one place in the queue, so the report's own job is the one refused.
        // Any readable file would do for it; a result above 0 is its job number.
        QVERIFY(Printers::submit(QStringLiteral("Korvani-Full"), QStringLiteral(KORVANI_XLSDUMP), QStringLiteral("held"), 1, {}) > 0);
        // The reports take their printer from this setting. It has to name the full queue before
        // the report is set up.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"),
                      QStringLiteral("Korvani-Full"));
        // The smallest tables that suit the reports: the single row of 16 columns serves three
        // lists, and the history tables follow the sizes of sagyoRireki for one job and one month
        // (4, 2, 3 and 5 rows).
        VariantTable one(1, 16), months(29, 1), name(4, 5), time(2, 1), mth(3, 1), total(5, 1);
        one(0, 0) = QStringLiteral("1");
        {
            CExcel x;
            const QString file = method == u"YuukyuList" ? QStringLiteral("有休一覧")
                                 : method == u"Kyushutu"  ? QStringLiteral("休出一覧")
                                 : method == u"KinmuList" ? QStringLiteral("勤務表一覧")
                                 : method == u"KinmuRireki" ? QStringLiteral("勤務表履歴")
                                                            : QStringLiteral("作業表履歴");
            x.MsubSetupExcelObject(QStringLiteral("テンプレート/%1.xls").arg(file), false, QString());
            if (method == u"YuukyuList")
                x.MsubMakeYuukyuList(false, QStringLiteral("t"), shozoku4(), {}, {}, {}, 1, 1, 1, one);
            else if (method == u"Kyushutu")
                x.MsubMakeKyushutuList(false, QStringLiteral("t"), shozoku4(), {}, {}, {}, {}, one);
            else if (method == u"KinmuList")
                x.MsubMakeKinmuList(false, QStringLiteral("t"), shozoku4(), {}, {}, one, VariantTable(1, 13));
            else if (method == u"KinmuRireki")
                x.MsubMakeKinmuRireki(false, QStringLiteral("t"), shozoku4(), months, months);
            else
                x.MsubMakeSagyoRireki(false, QStringLiteral("t"), shozoku4(), {}, {}, name, time, mth, total);
        }
        // Set back before the first check, because a failing comparison returns at once and would
        // leave later tests with this queue.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QString());
        // One message and no more: the failure must be told, but not once by the print and again
        // by the method.
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QCOMPARE(m_messages->rec.shown[0].title, QStringLiteral("印刷不可"));
        // The text goes on with the reason the print system gives, in brackets, so only the part
        // before it is compared.
        QVERIFY2(m_messages->rec.shown[0].text.startsWith(QStringLiteral("プリンタ「Korvani-Full」が印刷を受け付けませんでした（")),
                 qPrintable(m_messages->rec.shown[0].text));
        // The one job is the held one from above; the report's own did not get in.
        QCOMPARE(cups.jobs(QStringLiteral("Korvani-Full")).size(), 1);
        // The process ends in its own time after the release, so the check is repeated for up to
        // five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
    }

    // A printed report goes to the print system as one job on its template's paper, whatever
    // papers the queue's driver lists beside it (cups-pdf's lists Ledger, the nearest to a
    // landscape A3): the job names the paper and its document's page has that size. The
    // configured queue is found as the print system finds queue names, without regard to case.
    // A queue that takes no jobs is refused, by its name, before the report is made.
    void printedJobs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("page"); // the page's size as pdfinfo names it, in whole points
        // A3 on its side is 420 by 297 mm, which is 1190.55 by 841.89 points and rounds to 1191 x
        // 842. A page of another format would show in the size or in the name behind it.
        QTest::newRow("作業表, A3 landscape") << "作業表" << "iso_a3_297x420mm" << "1191 x 842 (A3)";
        QTest::newRow("有休取得数, A4 portrait") << "有休取得数" << "iso_a4_210x297mm" << "595 x 842 (A4)";
    }
    void printedJobs()
    {
        QFETCH(QString, file);
        QFETCH(QString, media);
        QFETCH(QString, page);
        QTemporaryDir dir;
        PrivateCups cups(dir.path());
        if (!cups.isRunning())
            QSKIP("no CUPS scheduler installed");
        const QString queue = QStringLiteral("Korvani-PDF");
        QVERIFY(cups.addPdfQueue(queue));
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QStringLiteral("korvani-pdf"));
        // Full month and ten jobs: the sheet keeps its day columns, so the page is as wide as the
        // template makes it.
        const SagyoData d = sagyoData(31, 10);
        const VariantTable balance(2, 5);
        bool made = false;
        // Used twice, first with the queue open and then with it closed. The flag is set by the
        // reader at the release, so it tells whether a report came into being at all.
        auto print = [&] {
            made = false;
            run(QStringLiteral("テンプレート/%1.xls").arg(file), false, QString(),
                [&](CExcel &x) {
                    if (file == u"作業表")
                        x.MsubMakeSagyoFile(false, QStringLiteral("2026年12月度"), d.sagyoNum, shozoku4(), d.name, d.time,
                                            d.total, d.youbi, d.jiyuu);
                    else
                        x.MsubMakeYuukyuShutoku(false, QStringLiteral("2026年度　有休取得数"), shozoku4(), balance);
                },
                [&](Calc::Application &) { made = true; });
        };
        print();
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        const QList<int> jobs = cups.jobs(queue);
        QCOMPARE(jobs.size(), 1);
        // This is what the job asks for; the document's own page size is measured separately
        // below, as the two could differ.
        QCOMPARE(cups.jobAttribute(jobs[0], "media"), media);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {cups.jobDocument(jobs[0])});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // Takes the width, the height and the paper name in brackets from the line of pdfinfo. The
        // size is rounded to whole points before it is compared.
        const auto size = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts (\\(\\w+\\))")).match(out);
        QVERIFY2(size.hasMatch(), qPrintable(out));
        QCOMPARE(QStringLiteral("%1 x %2 %3").arg(qRound(size.captured(1).toDouble())).arg(qRound(size.captured(2).toDouble()))
                     .arg(size.captured(3)),
                 page);

        // From here on the queue still exists but takes no jobs, so the second print must end in a
        // message instead of a job.
        QVERIFY(cups.tool(QStringLiteral("cupsreject"), {queue}));
        print();
        // Set back before the checks, so that a failure here does not leave the queue to later
        // tests.
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QString());
        QVERIFY(!made); // refused before the spreadsheet program was started
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QCOMPARE(m_messages->rec.shown[0].title, QStringLiteral("印刷不可"));
        QCOMPARE(m_messages->rec.shown[0].text,
                 QStringLiteral("プリンタ「Korvani-PDF」は印刷を受け付けていません。\r印刷できませんでした。"));
        // The same job numbers as before: the refused report added none.
        QCOMPARE(cups.jobs(queue), jobs);
        CExcel::endWarmInstance();
    }

    // A report that fails before its border stage shows the error box once and ends only
    // itself: the next report is made, and no spreadsheet process stays behind.
    void failureEndsOnlyThatReport()
    {
        VariantTable beyond(29, 2000), total(29, 1); // more months than the sheet has columns
        // The report is to fail before it prints, but with a file target even a print that did
        // happen would not reach a queue.
        Calc::setPrintToFile(m_tmp.filePath(QStringLiteral("failing.pdf")));
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表履歴.xls"), false, QString());
            excel.MsubMakeKinmuRireki(false, QStringLiteral("履歴"), shozoku4(), beyond, total);
        }
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QCOMPARE(m_messages->rec.shown[0].title, QStringLiteral("ｴﾗｰ"));
        // The box names the method it comes from, which shows that the error was caught in the
        // report method and not further out.
        QVERIFY(m_messages->rec.shown[0].text.contains(QStringLiteral("CExcel.MsubMakeKinmuRireki")));
        // -1 stands for no waiting instance. One that went through a failure may be in any state,
        // so the next report has to start a new one.
        QCOMPARE(Calc::Warm::processId(), qint64(-1)); // an instance through a failure is not kept
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
        const QString pdf = m_tmp.filePath(QStringLiteral("after-failure.pdf"));
        Calc::setPrintToFile(pdf);
        VariantTable balance(2, 5);
        {
            // A new object of the same kind, with another template, must work as if nothing had
            // happened.
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/有休取得数.xls"), false, QString());
            excel.MsubMakeYuukyuShutoku(false, QStringLiteral("2010年度　有休取得数"), shozoku4(), balance);
        }
        // Still the one message of the failed report; the second added none.
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QVERIFY(CalcProbe::isPdf(pdf));
        // The second report succeeded, so its instance may have been kept and has to be ended
        // before the wait below can succeed.
        CExcel::endWarmInstance();
        QTRY_VERIFY_WITH_TIMEOUT(CalcProbe::ourProcesses().isEmpty(), 5000);
    }
};

// Starts the tests with a core application and no GUI; the reports themselves are made by the
// separate spreadsheet process.
QTEST_GUILESS_MAIN(TstExcelWorkbooks)
#include "tst_excel_workbooks.moc"
