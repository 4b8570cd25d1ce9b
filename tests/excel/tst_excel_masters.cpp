// The list and master workbooks and the reports no screen calls, filled from small arrays
// against the real spreadsheet program (headless), read back through the instance at the
// release. Expected places are the cell maps' literal cells.
#include "calcprobe.h"
#include "xlsdump.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/palette.h"
#include "excel/calc/warm.h"
#include "excel/cexcel.h"
#include "support/testdb.h"
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace Calc::Xl;

namespace {

// Each test fills a template workbook through one CExcel report method and compares cells, colours
// and borders with literal places. run() installs a process-wide release hook, builds the report
// inside a scope of its own and has the sheet read while the CExcel object is released, so the
// readings land in locals that are compared after run() returns. Some tests also save a copy or
// print a PDF and look at that result with other tools. The temporary program folder lasts for the
// whole class, while the message recorder and the print target are renewed for each data row.
constexpr qint32 kYellow = 65535, kPaleYellow = 0xC0FFFF;
// The colour index fontColour() gives for a cell whose text colour was left alone. Tests that look
// for red compare the other cells with this, so any colour set by mistake shows up, not just a
// wrong red.
constexpr int kAutomatic = Calc::kColorIndexAutomatic;
// initTestCase() puts this into GstrTimeFormat and the tests expect it back from
// numberFormatLocal(), so the hour checks do not depend on a saved setting.
const QString kTimeFormat = QStringLiteral("#,##0.0");

using Reader = std::function<void(Calc::Application &)>;
// The release hook is a lambda without captures and finds the current reader through this pointer.
// It points to a local of run() and holds only while that call is active, so one run() must not be
// started inside another.
Reader *g_read = nullptr;

// Fills every cell with a text that names its own place: the row counts from 1 and the column from
// 0, so table(2, 4, "t") ends in "t2-3". If that table starts at A9, the text must turn up in D10,
// and a shift by one row or column is seen at once. With 0 rows the loops do nothing and the table
// stays empty. The prefix passes through arg() first, so it must hold no %1 or %2 of its own.
VariantTable table(int rows, int columns, const QString &prefix)
{
    VariantTable t(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            t(r, c) = QStringLiteral("%1%2-%3").arg(prefix).arg(r + 1).arg(c);
    return t;
}

// Turns the strings into the variant list that VariantTable::column() takes. The reports get their
// vertical blocks this way, such as office, department and section, or three totals, one entry per
// row.
VariantTable column(const QStringList &values)
{
    QVariantList l;
    for (const QString &v : values)
        l << v;
    return VariantTable::column(l);
}

// Gives the cell's text, which cannot tell the number 10 from the text "10". Where that difference
// matters the tests read range().value() or the saved file instead.
QString text(Calc::Application &app, const QString &cell) { return app.range(cell).text(); }
// Whether a line shows between a cell and its right-hand neighbour (either may carry it).
bool lineBetween(Calc::Application &app, const QString &left, const QString &right)
{
    return app.range(left).borders(EdgeRight).lineStyle() != LineStyleNone
           || app.range(right).borders(EdgeLeft).lineStyle() != LineStyleNone;
}
// Gives a palette index, not a colour. Two indexes may stand for the same colour, so a comparison
// of indexes is stricter than one of colours; sagyohyoList() goes through paletteRgb() for that
// reason.
int fill(Calc::Application &app, const QString &cell) { return app.range(cell).interior().colorIndex(); }
int fontColour(Calc::Application &app, const QString &cell) { return app.range(cell).font().colorIndex(); }

// The photo the tests insert: 40 × 50 pixels, no resolution of its own (96 dpi: 10.6 × 13.2 mm).
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAACgAAAAyCAIAAACh0Q7HAAAANklEQVR4nO3NQQEAQAQAsHNpRBRRLDF4bAUWXfk2/JVVLBaLxWKxWCwWi8VisVgsFovF4iPxAPERAcw8D/jDAAAAAElFTkSuQmCC");

} // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() round every data row of every test,
// and cleanupTestCase() at the end. A slot whose name ends in _data supplies the rows for the slot
// of the same name without the ending. No test uses what another one left behind, so they can be
// run singly.
class TstExcelMasters : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_folder; // the program folder: the built templates and a photo folder
    // Made by init() and deleted by cleanup(), so its record covers one data row. An empty record
    // after run() means that the report put up no message.
    ScopedMessages *m_messages = nullptr;

    // Sets the report up on its template in show mode (the filled copy is the active sheet)
    // or print mode, runs it, and reads the sheet before the instance goes.
    bool run(const QString &file, bool show, const std::function<void(CExcel &)> &make, Reader read)
    {
        // Becomes true as soon as the hook is entered, before anything is read. A report that is
        // released without the hook makes run() return false, which the QVERIFY round each call
        // turns into a failure. An error during the reading does not change it.
        bool called = false;
        // Everything is captured by reference, this function's locals and the caller's reader
        // alike. That holds because the hook can only fire while run() is still on the stack.
        Reader wrapped = [&](Calc::Application &app) {
            called = true;
            read(app);
        };
        // The pointer is set before the hook is installed, so the hook never finds it null.
        g_read = &wrapped;
        CExcel::setReleaseHook([](Calc::Application &app, bool) {
            // The hook runs while the CExcel object is being released, a place an exception should
            // not leave. A failed reading is therefore reduced to a warning. Values not read by
            // then keep their initial ones, so look for the warning first when many comparisons of
            // one test fail together.
            try {
                (*g_read)(app);
            } catch (const Calc::Error &e) {
                qWarning("reading the report failed: %s", e.what());
            }
        });
        {
            // The block ends the object's life at its closing brace. The hook has to be in place
            // until then, which is why it is cleared only after the block.
            CExcel excel;
            // The period passed here becomes the name of the filled sheet. The tests that read a
            // saved workbook look their cells up under it, as in "2026年 4月度!B9", so a change here
            // has to be made there too.
            excel.MsubSetupExcelObject(file, show, QStringLiteral("2026年 4月度"));
            make(excel);
        }
        // Taken down in the reverse order of setting up: first the hook, then the pointer it
        // follows. The other way round there would be a moment when a hook could follow a null
        // pointer.
        CExcel::setReleaseHook({});
        g_read = nullptr;
        return called;
    }

    // What python3-openpyxl finds of the pictures of a workbook saved as .xlsx: "sheet,column,row"
    // of each anchor, counted from 0.
    QStringList xlsxPictures(const QString &path)
    {
        // The path travels as an argument of its own and reaches the script as sys.argv[1], so
        // spaces, brackets or Japanese letters in it need no quoting.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, openpyxl\n"
                                "for ws in openpyxl.load_workbook(sys.argv[1]).worksheets:\n"
                                "    for i in ws._images:\n"
                                "        print('%s,%d,%d' % (ws.title, i.anchor._from.col, i.anchor._from.row))\n"),
                 path});
        // A script that does not start, takes longer than a minute or ends with an error gives the
        // single entry "failed". That equals neither an anchor nor the empty list, so a broken
        // helper cannot pass for a workbook without pictures.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning("openpyxl: %s", p.readAllStandardError().constData());
            return {QStringLiteral("failed")};
        }
        // print() ends every line with a line feed, and the split would leave an empty last part;
        // skipping empty parts removes it. No output at all gives an empty list, the result for a
        // workbook without pictures.
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    // Builds a program folder of its own in the temporary directory. The order counts: the
    // directory must be valid before paths are made from it, and the folders must exist before the
    // link and the photos are put into them. A QVERIFY that fails here stops the whole class, so
    // no test runs on half a folder.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Points the settings at a folder under the temporary directory, so that the tests neither
        // read nor change the configuration of the user who runs them.
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        m_folder = m_tmp.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/社員写真")));
        // The templates are linked, not copied, so the tests run on the built ones. The reports
        // are given paths such as "テンプレート/作業一覧.xls" and find them below the program folder.
        QVERIFY(QFile::link(QStringLiteral(KORVANI_TEST_PROGRAM_DIR) + QStringLiteral("/テンプレート"),
                            m_folder + QStringLiteral("/テンプレート")));
        // Compares the number of bytes written with the size asked for, so a short write counts as
        // a failure. The file is closed when the QFile goes out of scope, before any report opens
        // it.
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        // Three files for shainKihon(): a good photo in the photo folder, the same bytes one
        // folder higher, and a .png that holds plain text. As the second is a perfectly good
        // picture, its place can be the only reason for leaving it out.
        QVERIFY(write(m_folder + QStringLiteral("/社員写真/000123.png"), kPng));
        QVERIFY(write(m_folder + QStringLiteral("/outside.png"), kPng));
        QVERIFY(write(m_folder + QStringLiteral("/社員写真/broken.png"), "no picture at all"));
        Settings::setProgramFolder(m_folder);
        // Most tests ask for show mode. This lets them do so on a machine without a screen.
        CExcel::setHeadlessShow(true);
        GstrTimeFormat = kTimeFormat;
    }
    void cleanupTestCase()
    {
        // An instance may be kept running between reports to be used again. It has to be ended
        // before the processes are counted, or it would be taken for one left behind.
        CExcel::endWarmInstance();
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }
    void init()
    {
        // The recorder must be in place before the report runs, because the tests read from it
        // afterwards whether a message came up.
        m_messages = new ScopedMessages;
        // Tests that run in print mode write to this file instead of reaching a printer. It is set
        // for every test, also for those that only show, and largestFiguresPrintWhole() replaces
        // it by a file of its own.
        Calc::setPrintToFile(m_tmp.filePath(QStringLiteral("printed.pdf")));
    }
    void cleanup()
    {
        // run() clears the hook itself when it returns. Clearing it once more does no harm and
        // keeps a reader of this test from being called in the next one.
        CExcel::setReleaseHook({});
        delete m_messages;
        m_messages = nullptr;
        Calc::setPrintToFile(QString());
    }

    void templatesHoldOneActiveSheet_data()
    {
        QTest::addColumn<QString>("name");
        // The names are plain UTF-8 literals: newRow() takes the bytes as they are for the row's
        // tag, and fromUtf8() makes the file name from them.
        for (const char *n : {"作業表一覧", "作業一覧", "作業情報", "単価一覧", "所属コード一覧", "社員一覧", "社員基本情報",
                              "社員連絡先", "会社基本情報設定", "会社勤務環境設定", "事由一覧", "社員職歴公的資格", "社員家族情報",
                              "工程一覧", "資格趣味一覧", "Pelorin", "出退勤時刻一覧", "伝言一覧"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }
    void templatesHoldOneActiveSheet()
    {
        QFETCH(QString, name);
        const QString file = m_folder + QStringLiteral("/テンプレート/") + name + QStringLiteral(".xls");
        QString error;
        // An empty object stands for a file that could not be read, with the reason in error. It
        // is checked first, because every value looked up in an empty object would only show as a
        // puzzling 0 or an empty list.
        const QJsonObject dump = xlsDump(file, error);
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        QCOMPARE(dump.value(QStringLiteral("biff")).toInt(), 80); // a real Excel 97-2003 file
        // Comparing the whole array checks the number of sheets and their names in one step; a
        // forgotten second sheet fails as surely as a renamed one.
        QCOMPARE(dump.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("TEMPLATE(0)")});
    }

    // The work-sheet list: the unit and sort blocks, the rows and the total row; a job-first
    // order moves the job and process columns before the employee, values and headings intact.
    void sagyohyoList_data()
    {
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<bool>("jobFirst");
        QTest::newRow("社員番号") << QStringLiteral("社員番号") << false;
        // 作業金額 begins with the same two characters as the two job keys below but keeps the
        // employee in front. A report that decided by the beginning of the key would fail in this
        // row.
        QTest::newRow("作業金額") << QStringLiteral("作業金額") << false;
        QTest::newRow("作業番号") << QStringLiteral("作業番号") << true;
        QTest::newRow("作業名称ｶﾅ") << QStringLiteral("作業名称ｶﾅ") << true;
    }
    void sagyohyoList()
    {
        QFETCH(QString, firstKey);
        QFETCH(bool, jobFirst);
        const int rows = 3;
        // The sort block goes to F4:H5: the key in column 0, the direction in column 2. Column 1
        // stays empty, so G4 must be empty as well.
        VariantTable hyoji(2, 3);
        hyoji(0, 0) = firstKey;
        hyoji(0, 2) = QStringLiteral("昇順");
        hyoji(1, 0) = QStringLiteral("工程");
        hyoji(1, 2) = QStringLiteral("降順");
        VariantTable sagyo(rows, 10);
        for (int r = 0; r < rows; ++r) {
            sagyo(r, 0) = QString::number(r + 1);
            // arg() replaces both places marked %1, so row 0 reads "000120：社員0". Every row has its
            // own employee and job, which lets the test see that whole rows are moved and not
            // mixed.
            sagyo(r, 1) = QStringLiteral("00012%1：社員%1").arg(r);
            sagyo(r, 4) = QStringLiteral("A-0%1：作業%1").arg(r);
            sagyo(r, 7) = QStringLiteral("工程%1").arg(r);
            sagyo(r, 8) = QStringLiteral("1.5");
            sagyo(r, 9) = QStringLiteral("1,200");
        }
        sagyo(2, 8) = QStringLiteral("=1+1"); // data, not a formula: stays text in the hour format
        // Caption, hours and amount of the total. With three list rows in 9 to 11 they belong in
        // H12:J12, a row the change of column order must leave alone.
        VariantTable total(1, 3);
        total(0, 0) = QStringLiteral("合　計");
        total(0, 1) = QStringLiteral("4.5");
        total(0, 2) = QStringLiteral("3,600");
        QMap<QString, QString> seen;
        int captionFill = 0, captionFont = 0, totalFill = 0;
        QMap<QString, QString> formats;
        QString columnLines; // "|" where a line stands between two columns of a list row
        int rowLine = 0;
        // The bool turns into 0 or 1, so data rows with the same column order write the same file
        // one after the other.
        QString xls = m_tmp.filePath(QStringLiteral("sagyohyo-%1.xls").arg(jobFirst));
        QVERIFY(run(QStringLiteral("テンプレート/作業表一覧.xls"), true, [&](CExcel &x) {
            x.MsubMakeSagyohyoList(true, QStringLiteral("2026年 4月度　作業表一覧"),
                                   column({QStringLiteral("001：本社"), QStringLiteral("010：営業部"), QStringLiteral("011：一課")}),
                                   hyoji, sagyo, total);
        }, [&](Calc::Application &app) {
            for (const char *c : {"A1", "B3", "B5", "F3", "F4", "G4", "H4", "F5", "G5", "H5", "A8", "B8", "E8", "F8", "H8",
                                  "A9", "B9", "E9", "F9", "H9", "I9", "J9", "B11", "F11", "I11", "H12", "I12", "J12"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            captionFill = fill(app, QStringLiteral("H12"));
            captionFont = fontColour(app, QStringLiteral("H12"));
            totalFill = fill(app, QStringLiteral("J12"));
            for (const char *c : {"I9", "I11", "I12", "J9", "J12"})
                formats[QString::fromLatin1(c)] = app.range(QString::fromLatin1(c)).numberFormatLocal();
            // Walks along row 10, the middle one of the three list rows, so that the borders of
            // the heading and of the total row play no part. The result is a picture of the
            // ruling: "A|BCD|EFG|H|I|J" has lines after A, D, G, H and I. J has no neighbour in
            // the list, so the test of c + 1 leaves it out.
            const QString columns = QStringLiteral("ABCDEFGHIJ");
            for (int c = 0; c < columns.size(); ++c) {
                columnLines += columns[c];
                if (c + 1 < columns.size() && lineBetween(app, columns[c] + QStringLiteral("10"), columns[c + 1] + QStringLiteral("10")))
                    columnLines += u'|';
            }
            // The top edge of C10 lies between the first and the second list row, and shows
            // whether the rows are ruled off from each other.
            rowLine = app.range(QStringLiteral("C10")).borders(EdgeTop).weight();
            // The copy has to be saved inside the reader, while the workbook is still open. It is
            // examined after run() has returned.
            app.activeWorkbook().saveCopyAs(xls, QStringLiteral("xls"));
        }));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(seen["A1"], QStringLiteral("2026年 4月度　作業表一覧"));
        QCOMPARE(seen["B3"], QStringLiteral("001：本社"));
        QCOMPARE(seen["B5"], QStringLiteral("011：一課"));
        QCOMPARE(seen["F3"], QStringLiteral("3"));
        QCOMPARE(seen["F4"], firstKey);
        QCOMPARE(seen["G4"], QString()); // the block's empty column
        QCOMPARE(seen["H4"], QStringLiteral("昇順"));
        QCOMPARE(seen["F5"], QStringLiteral("工程"));
        QCOMPARE(seen["H5"], QStringLiteral("降順"));
        QCOMPARE(seen["A9"], QStringLiteral("1"));
        const QString employee = QStringLiteral("000120：社員0"), job = QStringLiteral("A-00：作業0");
        if (jobFirst) {
            QCOMPARE(seen["B8"], QStringLiteral("作業"));
            QCOMPARE(seen["E8"], QStringLiteral("工程"));
            QCOMPARE(seen["F8"], QStringLiteral("社員"));
            QCOMPARE(seen["B9"], job);
            QCOMPARE(seen["E9"], QStringLiteral("工程0"));
            QCOMPARE(seen["F9"], employee);
            QCOMPARE(seen["F11"], QStringLiteral("000122：社員2"));
        } else {
            QCOMPARE(seen["B8"], QStringLiteral("社員"));
            QCOMPARE(seen["E8"], QStringLiteral("作業"));
            QCOMPARE(seen["H8"], QStringLiteral("工程"));
            QCOMPARE(seen["B9"], employee);
            QCOMPARE(seen["E9"], job);
            QCOMPARE(seen["H9"], QStringLiteral("工程0"));
            QCOMPARE(seen["B11"], QStringLiteral("000122：社員2"));
        }
        QCOMPARE(seen["A8"], QStringLiteral("No."));
        QCOMPARE(seen["I9"], QStringLiteral("1.5"));
        QCOMPARE(seen["J9"], QStringLiteral("1,200"));
        // The total row stays where it was written.
        QCOMPARE(seen["H12"], QStringLiteral("合　計"));
        QCOMPARE(seen["I12"], QStringLiteral("4.5"));
        QCOMPARE(seen["J12"], QStringLiteral("3,600"));
        QCOMPARE(seen["I11"], QStringLiteral("=1+1"));
        // Ruled row by row; boxes round the line numbers, the jobs, and process, time and
        // amount, which keep the column lines between them; none inside employee or job.
        QCOMPARE(columnLines, jobFirst ? QStringLiteral("A|BCD|E|FGH|I|J") : QStringLiteral("A|BCD|EFG|H|I|J"));
        QCOMPARE(rowLine, int(Thin));
        // The time column, total included, in the hour format; the amounts as typed.
        QCOMPARE(formats["I9"], kTimeFormat);
        QCOMPARE(formats["I11"], kTimeFormat);
        QCOMPARE(formats["I12"], kTimeFormat);
        QCOMPARE(formats["J9"], QStringLiteral("#,##0"));
        QCOMPARE(formats["J12"], QStringLiteral("#,##0"));
        // By colour: the palette holds some colours twice.
        QCOMPARE(Calc::paletteRgb(captionFill), Calc::paletteRgb(34));
        QCOMPARE(Calc::paletteRgb(captionFont), Calc::paletteRgb(11));
        QCOMPARE(Calc::paletteRgb(totalFill), Calc::paletteRgb(36));

        // Read from outside by another reader of .xls files.
        QString error;
        // The keys of this object are sheet name, exclamation mark and cell, such as "2026年
        // 4月度!B9". If the file could not be read the object is empty, and the next line gives the
        // reason.
        const QJsonObject cells = xlsDump(xls, error).value(QStringLiteral("cells")).toObject();
        QVERIFY2(!cells.isEmpty(), qPrintable(error));
        const QString sheet = QStringLiteral("2026年 4月度!");
        QCOMPARE(cells.value(sheet + (jobFirst ? u"B9" : u"E9")).toString(), job);
        QCOMPARE(cells.value(sheet + (jobFirst ? u"F9" : u"B9")).toString(), employee);
        // The table held the text "3,600". Read as a double from the file it shows that the report
        // stored a number; the text in the sheet would look the same either way.
        QCOMPARE(cells.value(sheet + u"J12").toDouble(), 3600.0);
    }

    // The job list: 30 rows to A9:N38, hours formatted, a frame with an inner grid but no line
    // between G and H over the rows.
    void sagyoList()
    {
        // Row r goes to sheet row 9 + r, so the last of the 30 rows stands in 38 and its column 13
        // is N: "s30-13" in N38. A39 must stay empty.
        const VariantTable sagyo = table(30, 14, QStringLiteral("s"));
        QMap<QString, QString> seen;
        QString hourFormat, totalFormat;
        int frameLeft = 0, gRight = 0, hLeft = 0, innerLine = 0;
        QVERIFY(run(QStringLiteral("テンプレート/作業一覧.xls"), true, [&](CExcel &x) {
            x.MsubMakeSagyoList(true, QStringLiteral("2026年度上期　作業一覧"),
                                column({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課")}),
                                table(2, 2, QStringLiteral("h")), column({"1.0", "2.0", "-1.0"}),
                                column({"1,000", "2,000", "-1,000"}), sagyo);
        }, [&](Calc::Application &app) {
            for (const char *c : {"A1", "B4", "F3", "F4", "G5", "J5", "M3", "A9", "N38", "A39"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            // Taken from the last row on purpose: a format applied to fewer rows than were written
            // would be missed in row 9 but not here. J3 stands for the hour totals above the list.
            hourFormat = app.range(QStringLiteral("K38")).numberFormatLocal();
            totalFormat = app.range(QStringLiteral("J3")).numberFormatLocal();
            frameLeft = app.range(QStringLiteral("A38")).borders(EdgeLeft).weight();
            // Both sides of the edge between G and H are read, since a line may be stored with
            // either cell. C20 serves as the counterpart inside the grid, where a line is wanted.
            gRight = app.range(QStringLiteral("G20")).borders(EdgeRight).lineStyle();
            hLeft = app.range(QStringLiteral("H20")).borders(EdgeLeft).lineStyle();
            innerLine = app.range(QStringLiteral("C20")).borders(EdgeRight).weight();
        }));
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen["A1"], QStringLiteral("2026年度上期　作業一覧"));
        QCOMPARE(seen["B4"], QStringLiteral("営業部"));
        QCOMPARE(seen["F3"], QStringLiteral("30"));
        QCOMPARE(seen["F4"], QStringLiteral("h1-0"));
        QCOMPARE(seen["G5"], QStringLiteral("h2-1"));
        QCOMPARE(seen["J5"], QStringLiteral("-1.0"));
        QCOMPARE(seen["M3"], QStringLiteral("1,000"));
        QCOMPARE(seen["A9"], QStringLiteral("s1-0"));
        QCOMPARE(seen["N38"], QStringLiteral("s30-13"));
        QCOMPARE(seen["A39"], QString());
        QCOMPARE(hourFormat, kTimeFormat);
        QCOMPARE(totalFormat, kTimeFormat);
        QCOMPARE(frameLeft, int(Thin));
        QCOMPARE(innerLine, int(Thin));
        QCOMPARE(gRight, int(LineStyleNone));
        QCOMPARE(hLeft, int(LineStyleNone));
    }

    // One job: the entry-mode marks, and red only on the negative differences and profits.
    void sagyoJoho_data()
    {
        QTest::addColumn<bool>("kousuu");
        QTest::newRow("person-months") << true;
        QTest::newRow("hours") << false;
    }
    void sagyoJoho()
    {
        QFETCH(bool, kousuu);
        // Laid out like the block B22:H28: row 0 holds the headings, rows 1 to 3 the hours and
        // rows 4 to 6 the amounts; columns 0 to 5 are the months April to September and column 6
        // the total. Entry (r, c) stands c columns right of B in row 22 + r.
        VariantTable half(7, 7);
        for (int c = 0; c < 7; ++c) {
            half(0, c) = c < 6 ? QStringLiteral("%1月").arg(c + 4) : QStringLiteral("合計");
            for (int r = 1; r <= 3; ++r)
                half(r, c) = QStringLiteral("0.0");
            for (int r = 4; r <= 6; ++r)
                half(r, c) = QStringLiteral("0");
        }
        // Row 3 is the difference in hours and row 6 the profit. The first negative figure comes
        // out in D25, in a month's column, the second in H28, in the total column, so both rows
        // and both kinds of column are tried.
        half(3, 2) = QStringLiteral("-12.5");
        half(6, 6) = QStringLiteral("-1,200");
        half(6, 1) = QString(); // an empty figure is no negative one
        QMap<QString, QString> seen;
        QMap<QString, int> colour;
        QString hourFormat;
        QVERIFY(run(QStringLiteral("テンプレート/作業情報.xls"), false, [&](CExcel &x) {
            x.MsubMakeSagyoJoho(false, QStringLiteral("2026年度上期"), QStringLiteral("本社"), QStringLiteral("営業部"),
                                QStringLiteral("一課"), QStringLiteral("A-001"), QStringLiteral("開発"), QStringLiteral("ｶｲﾊﾂ"),
                                QStringLiteral("山田"), QStringLiteral("顧客"), QStringLiteral("1,000,000"),
                                QStringLiteral("標準単価：5,000円"), kousuu, QStringLiteral("2.0"), QStringLiteral("320.0"),
                                QStringLiteral("2026/04/01"), QStringLiteral("2026/09/30"), QString(), half);
        }, [&](Calc::Application &app) {
            for (const char *c : {"B5", "B19", "F5", "F9", "E11", "E13", "F11", "F13", "F15", "B22", "H22", "D25", "H28"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            // Columns count from 0 in columnName(), so c + 1 starts at B. Rows 25 and 28 are the
            // ones that may turn red; 24 and 27 just above them are read to show that the
            // colouring does not spill over. That makes 28 cells, the empty C28 among them.
            for (int c = 0; c < 7; ++c)
                for (int r : {24, 25, 27, 28}) {
                    const QString cell = Calc::columnName(c + 1) + QString::number(r);
                    colour[cell] = fontColour(app, cell);
                }
            hourFormat = app.range(QStringLiteral("F13")).numberFormatLocal();
        }));
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen["B5"], QStringLiteral("2026年度上期"));
        QCOMPARE(seen["B19"], QStringLiteral("山田"));
        QCOMPARE(seen["F5"], QStringLiteral("顧客"));
        QCOMPARE(seen["F9"], QStringLiteral("5,000円")); // the price beside its caption 標準単価
        // Both lines are written in either mode and only the mark moves. The line that does not
        // apply has a full-width space where the other has its circle.
        QCOMPARE(seen["E11"], kousuu ? QStringLiteral("○　人月で入力") : QStringLiteral("　　人月で入力"));
        QCOMPARE(seen["E13"], kousuu ? QStringLiteral("　　時間で入力") : QStringLiteral("○　時間で入力"));
        QCOMPARE(seen["F13"], QStringLiteral("320.0"));
        QCOMPARE(seen["F15"], QStringLiteral("2026/04/01"));
        QCOMPARE(seen["B22"], QStringLiteral("4月"));
        QCOMPARE(seen["H22"], QStringLiteral("合計"));
        QCOMPARE(seen["D25"], QStringLiteral("-12.5"));
        QCOMPARE(seen["H28"], QStringLiteral("-1,200"));
        QCOMPARE(hourFormat, kTimeFormat);
        // Index 3 is the red. Going through the whole map makes sure of the cells without a
        // negative figure as well as of the two with one.
        for (auto it = colour.cbegin(); it != colour.cend(); ++it)
            QCOMPARE(it.value(), it.key() == u"D25" || it.key() == u"H28" ? 3 : kAutomatic);
    }

    // Two rows of four columns fill A9:D10. The count in E4 comes from the number of rows, and A11
    // shows that nothing was written below them.
    void tankaList()
    {
        QMap<QString, QString> seen;
        int cRight = 0;
        QVERIFY(run(QStringLiteral("テンプレート/単価一覧.xls"), true, [&](CExcel &x) {
            x.MsubMakeTankaList(true, QStringLiteral("2026年 4月度　単価一覧"),
                                column({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課")}),
                                QStringLiteral("社員番号"), QStringLiteral("降順"), table(2, 4, QStringLiteral("t")));
        }, [&](Calc::Application &app) {
            for (const char *c : {"A1", "B5", "E3", "G3", "E4", "A9", "D10", "A11"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            // The heading 時間単価 stands over C and D together while the price itself is in D, so no
            // line may run between the two.
            cRight = app.range(QStringLiteral("C9")).borders(EdgeRight).lineStyle();
        }));
        QCOMPARE(seen["A1"], QStringLiteral("2026年 4月度　単価一覧"));
        QCOMPARE(seen["B5"], QStringLiteral("一課"));
        QCOMPARE(seen["E3"], QStringLiteral("社員番号"));
        QCOMPARE(seen["G3"], QStringLiteral("降順"));
        QCOMPARE(seen["E4"], QStringLiteral("2"));
        QCOMPARE(seen["A9"], QStringLiteral("t1-0"));
        QCOMPARE(seen["D10"], QStringLiteral("t2-3"));
        QCOMPARE(seen["A11"], QString());
        QCOMPARE(cRight, int(LineStyleNone));
    }

    // The organisation lists: counts, blocks from row 11, each list's selected entry filled by
    // its own colour (6 for the focused list, 36 else); an empty office list counts "0" and
    // leaves the other two lists alone.
    void shozokuList_data()
    {
        QTest::addColumn<int>("offices");
        QTest::addColumn<qint32>("officeColour");
        QTest::addColumn<QString>("officeCount");
        // Twelve entries in this row end in row 22 and leave A23 empty. The 1,234 of the next row
        // go on past it and also bring the thousands separator into the count.
        QTest::newRow("offices focused") << 12 << kYellow << QStringLiteral("12");
        QTest::newRow("departments focused") << 1234 << kPaleYellow << QStringLiteral("1,234");
        QTest::newRow("no offices") << 0 << kPaleYellow << QStringLiteral("0");
    }
    void shozokuList()
    {
        QFETCH(int, offices);
        QFETCH(qint32, officeColour);
        QFETCH(QString, officeCount);
        // Of the office and department lists one has the focus colour and the other the pale one;
        // the third list is pale in every row. So the two colours change places between the first
        // data row and the others.
        const qint32 bumonColour = officeColour == kYellow ? kPaleYellow : kYellow;
        QMap<QString, QString> seen;
        int officeFill = 0, bumonFill = 0, bukaFill = 0, otherFill = 0;
        QVERIFY(run(QStringLiteral("テンプレート/所属コード一覧.xls"), true, [&](CExcel &x) {
            // After each table come the number of the selected entry and its fill colour. The
            // number counts from 1 and the lists start in row 11, so office 3 is row 13,
            // department 2 row 12 and section 1 row 11. The cells read for the fills lie at
            // different columns of their lists, which shows that the fill covers more than the
            // first column.
            x.MsubMakeShozokuList(true, QStringLiteral("所属コード一覧"), QStringLiteral("コード順"), QStringLiteral("昇順"),
                                  table(offices, 3, QStringLiteral("j")), 3, officeColour,
                                  table(4, 3, QStringLiteral("b")), 2, bumonColour, table(2, 3, QStringLiteral("k")), 1,
                                  kPaleYellow);
        }, [&](Calc::Application &app) {
            for (const char *c : {"A1", "B3", "D3", "B8", "F8", "J8", "A10", "A11", "C22", "A23", "E11", "G14", "I11", "K12"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            officeFill = fill(app, QStringLiteral("C13"));
            bumonFill = fill(app, QStringLiteral("E12"));
            bukaFill = fill(app, QStringLiteral("K11"));
            // An office row that is not selected. It must have neither of the two fill colours.
            otherFill = fill(app, QStringLiteral("A12"));
        }));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(seen["A1"], QStringLiteral("所属コード一覧"));
        QCOMPARE(seen["B3"], QStringLiteral("コード順"));
        QCOMPARE(seen["D3"], QStringLiteral("昇順"));
        QCOMPARE(seen["B8"], officeCount);
        QCOMPARE(seen["F8"], QStringLiteral("4"));
        QCOMPARE(seen["J8"], QStringLiteral("2"));
        QCOMPARE(seen["A10"], QStringLiteral("コード")); // the heading is never overwritten
        QCOMPARE(seen["A11"], offices ? QStringLiteral("j1-0") : QString());
        // Entry 12 stands in row 11 + 11 = 22, so a list of 12 ends exactly here and the next line
        // expects text only from a longer one.
        QCOMPARE(seen["C22"], offices >= 12 ? QStringLiteral("j12-2") : QString());
        QCOMPARE(seen["A23"], offices > 12 ? QStringLiteral("j13-0") : QString());
        QCOMPARE(seen["E11"], QStringLiteral("b1-0"));
        QCOMPARE(seen["G14"], QStringLiteral("b4-2"));
        QCOMPARE(seen["I11"], QStringLiteral("k1-0"));
        QCOMPARE(seen["K12"], QStringLiteral("k2-2"));
        // Without offices the selection 3 points to no entry, and the fill of C13 says nothing.
        // The other two lists are compared all the same, since the empty one must not disturb
        // them.
        if (offices)
            QCOMPARE(officeFill, officeColour == kYellow ? 6 : 36);
        QCOMPARE(bumonFill, bumonColour == kYellow ? 6 : 36);
        QCOMPARE(bukaFill, 36);
        QVERIFY(otherFill != 6 && otherFill != 36);
    }

    // A list long enough for the thousands separator in the count and for many printed pages. With
    // the first of 1,234 rows in row 11 the last one is row 1244, and A1245 must be empty.
    void shainList()
    {
        QMap<QString, QString> seen;
        int aLeft = 0, bLeft = 0, cRight = 0, bBottom = 0;
        QVERIFY(run(QStringLiteral("テンプレート/社員一覧.xls"), false, [&](CExcel &x) {
            x.MsubMakeShainList(false, QStringLiteral("社員一覧"),
                                column({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課")}),
                                QStringLiteral("在籍者"), QStringLiteral("全て"), table(2, 2, QStringLiteral("h")),
                                table(1234, 11, QStringLiteral("e")));
        }, [&](Calc::Application &app) {
            for (const char *c : {"A1", "B3", "G3", "G4", "G5", "G6", "H7", "A11", "K1244", "A1245"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            aLeft = app.range(QStringLiteral("A11")).borders(EdgeLeft).weight();
            // Office and department take two columns each, A:B and C:D. The left edge of B and the
            // right edge of C lie inside these pairs and must have no line, while the outer edge
            // of A and the line below the row must be there.
            bLeft = app.range(QStringLiteral("B12")).borders(EdgeLeft).lineStyle();
            cRight = app.range(QStringLiteral("C12")).borders(EdgeRight).lineStyle();
            bBottom = app.range(QStringLiteral("B12")).borders(EdgeBottom).weight();
        }));
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen["A1"], QStringLiteral("社員一覧"));
        QCOMPARE(seen["B3"], QStringLiteral("本社"));
        QCOMPARE(seen["G3"], QStringLiteral("在籍者"));
        QCOMPARE(seen["G4"], QStringLiteral("全て"));
        QCOMPARE(seen["G5"], QStringLiteral("1,234"));
        QCOMPARE(seen["G6"], QStringLiteral("h1-0"));
        QCOMPARE(seen["H7"], QStringLiteral("h2-1"));
        QCOMPARE(seen["A11"], QStringLiteral("e1-0"));
        QCOMPARE(seen["K1244"], QStringLiteral("e1234-10"));
        QCOMPARE(seen["A1245"], QString());
        QCOMPARE(aLeft, int(Thin));
        QCOMPARE(bLeft, int(LineStyleNone));
        QCOMPARE(cRight, int(LineStyleNone));
        QCOMPARE(bBottom, int(Thin));
    }

    // The largest figures the fields and lists produce, printed: every one whole in the page's
    // text, none cut to "###".
    void largestFiguresPrintWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("figures");
        // The totals follow from the largest month: 6 × 999,999.9 = 5,999,999.4 hours and 6 ×
        // 999,999,999 = 5,999,999,994 for the amounts. The negative one is the widest, as its sign
        // needs room too.
        QTest::addRow("作業情報") << QStringLiteral("作業情報")
                              << QStringList{"999,999.9", "5,999,999.4", "999,999,999", "5,999,999,994", "-5,999,999,994"};
        // Two jobs with equal figures, so each total in the head is twice the column: 2 ×
        // 999,999.9 = 1,999,999.8 and 2 × 5,999,999,994 = 11,999,999,988.
        QTest::addRow("作業一覧") << QStringLiteral("作業一覧")
                              << QStringList{"1,999,999.8", "-999,999.9", "5,999,999,994", "11,999,999,988",
                                             "-11,999,999,988"};
        // An amount at the upper limit of a signed 32-bit number, on six lines: 6 × 2,147,483,647
        // = 12,884,901,882. The hours add up likewise, 6 × 1,240,000.0 = 7,440,000.0. The totals
        // are given to the report as texts, so they must be kept in step with the lines by hand.
        QTest::addRow("作業表一覧") << QStringLiteral("作業表一覧")
                                << QStringList{"2,147,483,647", "12,884,901,882", "7,440,000.0"};
    }
    void largestFiguresPrintWhole()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, figures);
        const QString pdf = m_tmp.filePath(QStringLiteral("largest-%1.pdf").arg(report));
        // Replaces the target that init() set. It must happen before run(), and the report's name
        // in the file keeps one data row from reading the page of another.
        Calc::setPrintToFile(pdf);
        const auto shozoku = column({QStringLiteral("001：東京本社"), QStringLiteral("010：営業部"), QStringLiteral("011：一課")});
        std::function<void(CExcel &)> make;
        if (report == u"作業情報") {
            VariantTable half(7, 7);
            for (int c = 0; c < 7; ++c) {
                const bool total = c == 6;
                half(0, c) = total ? QStringLiteral("合計") : QStringLiteral("%1月").arg(c + 4);
                half(1, c) = half(2, c) = total ? QStringLiteral("5,999,999.4") : QStringLiteral("999,999.9");
                // The difference is zero because planned and actual hours are equal. The widest
                // negative figure of this report is the profit total in row 6.
                half(3, c) = QStringLiteral("0.00");
                half(4, c) = half(5, c) = total ? QStringLiteral("5,999,999,994") : QStringLiteral("999,999,999");
                half(6, c) = total ? QStringLiteral("-5,999,999,994") : QStringLiteral("-999,999,999");
            }
            // The tables are captured by value: half is a local of this branch and is gone when
            // run() calls make further down. A capture by reference would be left dangling.
            make = [half, shozoku](CExcel &x) {
                x.MsubMakeSagyoJoho(false, QStringLiteral("2026年度上期"), QStringLiteral("001：東京本社"),
                                    QStringLiteral("010：営業部"), QStringLiteral("011：一課"), QStringLiteral("A-001"),
                                    QStringLiteral("開発"), QStringLiteral("ｶｲﾊﾂ"), QStringLiteral("000123：佐藤　花子"),
                                    QStringLiteral("顧客"), QStringLiteral("999,999,999,999"), QStringLiteral("9,999,999"), false,
                                    QStringLiteral("99,999.9"), QStringLiteral("999,999.9"), QStringLiteral("2026/04/01"),
                                    QStringLiteral("2026/09/30"), QString(), half);
            };
        } else if (report == u"作業一覧") {
            VariantTable jobs(2, 14);
            for (int r = 0; r < 2; ++r) {
                // One value for each of the 14 columns, in the order of the list. The empty eighth
                // one is the second column under the job name, which stays blank.
                const QStringList v = {"2026", "上期", "001：東京本社", "010：営業部", "011：一課", QStringLiteral("A-00%1").arg(r),
                                       "作業", "", "999,999.9", "1,999,999.8", "-999,999.9", "5,999,999,994",
                                       "11,999,999,988", "-5,999,999,994"};
                for (int c = 0; c < 14; ++c)
                    jobs(r, c) = v[c];
            }
            make = [jobs, shozoku](CExcel &x) {
                x.MsubMakeSagyoList(false, QStringLiteral("2026年度上期～2026年度上期　作業一覧"), shozoku,
                                    table(2, 2, QStringLiteral("h")), column({"1,999,999.8", "3,999,999.6", "-1,999,999.8"}),
                                    column({"11,999,999,988", "23,999,999,976", "-11,999,999,988"}), jobs);
            };
        } else {
            VariantTable lines(6, 10);
            for (int r = 0; r < 6; ++r) {
                lines(r, 0) = QString::number(r + 1);
                lines(r, 1) = QStringLiteral("000123：佐藤　花子");
                lines(r, 4) = QStringLiteral("A-001：作業");
                lines(r, 7) = QStringLiteral("工程");
                lines(r, 8) = QStringLiteral("1,240,000.0");
                lines(r, 9) = QStringLiteral("2,147,483,647");
            }
            VariantTable total(1, 3);
            total(0, 0) = QStringLiteral("合　計");
            total(0, 1) = QStringLiteral("7,440,000.0");
            total(0, 2) = QStringLiteral("12,884,901,882");
            VariantTable hyoji(2, 3);
            hyoji(0, 0) = QStringLiteral("社員番号");
            hyoji(0, 2) = QStringLiteral("昇順");
            make = [lines, total, hyoji, shozoku](CExcel &x) {
                x.MsubMakeSagyohyoList(false, QStringLiteral("2026年 4月度　作業表一覧"), shozoku, hyoji, lines, total);
            };
        }
        // Print mode, so the report writes the PDF. Nothing is read from the sheet, but a reader
        // is still passed, because run() returns true only when the release hook was reached.
        QVERIFY(run(QStringLiteral("テンプレート/%1.xls").arg(report), false, make, [](Calc::Application &) {}));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        // Checked before the text is taken out, so a file that is absent or no PDF fails here and
        // not as a page that lacks every figure.
        QVERIFY(CalcProbe::isPdf(pdf));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(!page.contains(QStringLiteral("###")), qPrintable(page));
        // The page text is added to the message, so a failure shows what was printed in place of
        // the figure.
        for (const QString &f : figures)
            QVERIFY2(page.contains(f), qPrintable(f + u'\n' + page));
    }

    // Each list's values stand under the headings of its columns, as another reader finds the
    // saved workbook: "A=事業所=0" means the heading 事業所 in column A of the heading row and
    // the table's column 0 in that column (merged headings span the value). The texts the
    // program holds stay texts ("-3", "007"); hours and amounts are numbers.
    void valuesUnderHeadings_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("headingRow");
        QTest::addColumn<QStringList>("columns");
        // Each entry has three parts joined by equals signs: the column of the heading, its text,
        // and the table column of the value. The loop at the end of valuesUnderHeadings() takes
        // them apart, so no heading may itself contain that sign.
        QTest::addRow("社員一覧") << QStringLiteral("社員一覧") << 10
                              << QStringList{"A=事業所=0", "C=部門=2", "E=部課=4", "F=社員番号=5", "G=氏名=6",
                                             "H=氏名ｶﾅ=7", "I=入社日=8", "J=退職日=9", "K=性別=10"};
        QTest::addRow("作業一覧") << QStringLiteral("作業一覧") << 8
                              << QStringList{"A=年度=0", "B=期=1", "C=事業所=2", "D=部門=3", "E=部課=4",
                                             "F=作業番号=5", "G=作業名称=6", "I=予定時間=8", "J=実績時間=9",
                                             "K=工数差=10", "L=予算金額=11", "M=実績金額=12", "N=利益=13"};
        QTest::addRow("単価一覧") << QStringLiteral("単価一覧") << 8
                              << QStringList{"A=No.=0", "B=社員=1", "C=時間単価=3"};
    }
    void valuesUnderHeadings()
    {
        QFETCH(QString, report);
        QFETCH(int, headingRow);
        QFETCH(QStringList, columns);
        const QString xls = m_tmp.filePath(QStringLiteral("headings-%1.xls").arg(report));
        VariantTable rows;
        // Holds a string where a text is expected and a double where a number is. Columns without
        // an entry have only their heading checked.
        QMap<int, QVariant> expected; // table column → the value the reader finds
        const auto shozoku = column({QStringLiteral("01：札幌"), QStringLiteral("10：営業"), QStringLiteral("100：営一")});
        std::function<void(CExcel &)> make;
        if (report == u"社員一覧") {
            rows = VariantTable(1, 11);
            const QStringList v = {"01：札幌", "", "10：営業", "", "100：営一", "007", "山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ",
                                   "2010/04/01", "", "男性"};
            for (int c = 0; c < 11; ++c)
                rows(0, c) = v[c];
            // The entry dates in column 8 are written but not compared, and the empty columns are
            // left out. "007" in column 5 is the one that would lose its zeros if it were stored
            // as a number.
            for (int c : {0, 2, 4, 5, 6, 7, 10})
                expected[c] = v[c];
            // A capture by reference will do here, unlike in largestFiguresPrintWhole(): rows and
            // shozoku belong to the whole function and still exist when run() calls make. The list
            // v belongs to the branch only and is not used inside.
            make = [&](CExcel &x) {
                x.MsubMakeShainList(true, QStringLiteral("社員一覧"), shozoku, QStringLiteral("在籍者"), QStringLiteral("全て"),
                                    table(2, 2, QStringLiteral("h")), rows);
            };
        } else if (report == u"作業一覧") {
            rows = VariantTable(1, 14);
            const QStringList v = {"2026", "上期", "01：札幌", "10：営業", "100：営一", "007", "-3", "",
                                   "1.5", "2.0", "-0.5", "1,000", "2,000", "-1,000"};
            for (int c = 0; c < 14; ++c)
                rows(0, c) = v[c];
            for (int c : {1, 2, 3, 4, 5, 6})
                expected[c] = v[c];
            // The year looks like a number but is expected as text, as are the job number "007"
            // and the job name "-3". The figures below are expected as numbers although the table
            // holds them as texts such as "1,000", so the report has to tell the columns apart and
            // cannot go by the look of a value.
            expected[0] = QStringLiteral("2026");
            expected[8] = 1.5;
            expected[10] = -0.5;
            expected[11] = 1000.0;
            expected[13] = -1000.0;
            make = [&](CExcel &x) {
                x.MsubMakeSagyoList(true, QStringLiteral("2026年度上期～2026年度上期　作業一覧"), shozoku,
                                    table(2, 2, QStringLiteral("h")), column({"1.5", "2.0", "-0.5"}),
                                    column({"1,000", "2,000", "-1,000"}), rows);
            };
        } else {
            rows = VariantTable(1, 4);
            const QStringList v = {"1", "000123：佐藤　花子", "", "4,000"};
            for (int c = 0; c < 4; ++c)
                rows(0, c) = v[c];
            // Column 2 is left empty in the table and the price is in column 3. Its heading stands
            // one column further left, in C, which is the case the loop below allows for.
            expected[1] = v[1];
            expected[3] = 4000.0;
            make = [&](CExcel &x) {
                x.MsubMakeTankaList(true, QStringLiteral("2026年 4月度　単価一覧"), shozoku, QStringLiteral("社員番号"),
                                    QStringLiteral("昇順"), rows);
            };
        }
        QVERIFY(run(QStringLiteral("テンプレート/%1.xls").arg(report), true, make,
                    [&](Calc::Application &app) { app.activeWorkbook().saveCopyAs(xls, QStringLiteral("xls")); }));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QString error;
        const QJsonObject cells = xlsDump(xls, error).value(QStringLiteral("cells")).toObject();
        QVERIFY2(!cells.isEmpty(), qPrintable(error));
        const QString sheet = QStringLiteral("2026年 4月度!");
        for (const QString &entry : columns) {
            const QStringList part = entry.split(u'=');
            const int c = part[2].toInt();
            // The table's column 0 is A in all three lists, so the table column gives the letter
            // directly. The reports write their first row just below the headings.
            const QString valueCell = sheet + Calc::columnName(c) + QString::number(headingRow + 1);
            QCOMPARE(cells.value(sheet + part[0] + QString::number(headingRow)).toString(), part[1]);
            // Checks the data row itself: the heading must stand in the value's column or in the
            // one to its left. For "C=時間単価=3" the value is in D and the heading in C, which passes
            // by the second condition. The test c > 0 keeps columnName() from being asked for
            // column -1.
            QVERIFY2(part[0] == Calc::columnName(c) || (c > 0 && part[0] == Calc::columnName(c - 1)), qPrintable(entry));
            if (expected.contains(c))
                QCOMPARE(cells.value(valueCell).toVariant(), expected[c]);
        }
    }

    // The basic sheet with the photo at B11 at its own size, as another reader of .xlsx finds
    // it; no picture without a photo, for a name that leaves the photo folder, or for a file
    // that is no picture, and the sheet complete each time without a message.
    void shainKihon_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("photo") << QStringLiteral("社員写真/000123.png") << true;
        // A path that ends with the folder's name: the employee has no photo on record.
        QTest::newRow("no photo") << QStringLiteral("社員写真/") << false;
        QTest::newRow("name leaving the folder") << QStringLiteral("社員写真/../outside.png") << false;
        QTest::newRow("missing file") << QStringLiteral("社員写真/none.png") << false;
        QTest::newRow("no picture (the picture step fails)") << QStringLiteral("社員写真/broken.png") << false;
    }
    void shainKihon()
    {
        QFETCH(QString, photo);
        QFETCH(bool, inserted);
        const QString xlsx = m_tmp.filePath(QStringLiteral("kihon-%1.xlsx").arg(QTest::currentDataTag()));
        // The two halves of the sheet, 23 rows from row 5 to row 27: five columns from B to F and
        // four from K to N. So "l23-4" belongs in F27 and "r23-3" in N27.
        VariantTable left = table(23, 5, QStringLiteral("l")), right = table(23, 4, QStringLiteral("r"));
        left(6, 0) = QVariant(); // B11, the photo's cell, left empty by the editor
        QMap<QString, QString> seen;
        QList<Calc::Sheet::Picture> pictures;
        QVERIFY(run(QStringLiteral("テンプレート/社員基本情報.xls"), true, [&](CExcel &x) {
            x.MsubMakeShainKihon(true, left, right, m_folder + u'/' + photo);
        }, [&](Calc::Application &app) {
            for (const char *c : {"A5", "B5", "F27", "B11", "K5", "N27", "A1"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            // The size comes from the open workbook, while the place is checked from outside by
            // xlsxPictures(). The copy is saved as .xlsx because openpyxl does not read the older
            // format.
            pictures = app.activeSheet().pictures();
            app.activeWorkbook().saveCopyAs(xlsx, QStringLiteral("xlsx"));
        }));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(seen["A1"], QStringLiteral("社員基本情報"));
        QCOMPARE(seen["A5"], QStringLiteral("社員番号"));
        QCOMPARE(seen["B5"], QStringLiteral("l1-0"));
        QCOMPARE(seen["F27"], QStringLiteral("l23-4"));
        QCOMPARE(seen["B11"], QString());
        QCOMPARE(seen["K5"], QStringLiteral("r1-0"));
        QCOMPARE(seen["N27"], QStringLiteral("r23-3"));
        // The anchor counts from 0, so B11 appears as column 1 and row 10. An empty list is
        // expected in the other cases, and the "failed" of a broken script would not match that
        // either.
        QCOMPARE(xlsxPictures(xlsx), inserted ? QStringList{QStringLiteral("2026年 4月度,1,10")} : QStringList());
        if (inserted) { // at its own size
            // The number is compared first, and a failed comparison leaves the function, so
            // pictures[0] is never read from an empty list. The 40 × 50 pixels at 96 dpi are 10.58
            // × 13.23 mm, in whole millimetres 11 × 13.
            QCOMPARE(int(pictures.size()), 1);
            QCOMPARE(pictures[0].widthMm, 11);
            QCOMPARE(pictures[0].heightMm, 13);
        }
    }

    // The editor's 22 rows, the guarantor's phone last, all in the saved workbook as another
    // reader finds them; codes such as "0120" keep their zeros.
    void shainRenraku()
    {
        // 22 rows and 10 columns cover B5:K26. Row 21 of the table is sheet row 26, the last one,
        // and column 9 is K.
        VariantTable contacts = table(22, 10, QStringLiteral("c"));
        contacts(21, 0) = QStringLiteral("0120-000-111");
        contacts(0, 0) = QStringLiteral("000123");
        const QString xls = m_tmp.filePath(QStringLiteral("renraku.xls"));
        QVERIFY(run(QStringLiteral("テンプレート/社員連絡先.xls"), true,
                    [&](CExcel &x) { x.MsubMakeShainRenraku(true, contacts); },
                    [&](Calc::Application &app) { app.activeWorkbook().saveCopyAs(xls, QStringLiteral("xls")); }));
        QString error;
        const QJsonObject cells = xlsDump(xls, error).value(QStringLiteral("cells")).toObject();
        QVERIFY2(!cells.isEmpty(), qPrintable(error));
        const QString sheet = QStringLiteral("2026年 4月度!");
        QCOMPARE(cells.value(sheet + QStringLiteral("B5")).toString(), QStringLiteral("000123"));
        QCOMPARE(cells.value(sheet + QStringLiteral("K5")).toString(), QStringLiteral("c1-9"));
        QCOMPARE(cells.value(sheet + QStringLiteral("K25")).toString(), QStringLiteral("c21-9"));
        QCOMPARE(cells.value(sheet + QStringLiteral("B26")).toString(), QStringLiteral("0120-000-111"));
        QCOMPARE(cells.value(sheet + QStringLiteral("K26")).toString(), QStringLiteral("c22-9"));
        // Asks whether the cell is in the file at all. A text comparison would also accept an
        // entry that is present but empty.
        QVERIFY(!cells.contains(sheet + QStringLiteral("B27")));
    }

    // The company's two pages: their counts are numbers.
    void kaishaKihon()
    {
        // Nine columns for B to J from row 16 on; only the first column of each block is filled.
        // Columns 0, 2, 5 and 7 are code, name, reading and short name and come out in B, D, G and
        // I.
        VariantTable honsha(3, 9);
        for (int r = 0; r < 3; ++r) {
            honsha(r, 0) = QStringLiteral("00%1").arg(r);
            honsha(r, 2) = QStringLiteral("支店%1").arg(r);
            honsha(r, 5) = QStringLiteral("ｼﾃﾝ%1").arg(r);
            honsha(r, 7) = QStringLiteral("店%1").arg(r);
        }
        QMap<QString, QString> seen;
        QVariant count;
        int gLeft = 0, cRight = 0, eRight = 0, jRight = 0, rowLine = 0;
        QVERIFY(run(QStringLiteral("テンプレート/会社基本情報設定.xls"), true, [&](CExcel &x) {
            x.MsubMakeKaishaKihon(true, QStringLiteral("01"), QStringLiteral("会社"), QStringLiteral("ｶｲｼｬ"),
                                  QStringLiteral("000001：代表"), QStringLiteral("2"), QStringLiteral("15"),
                                  QStringLiteral("コード順"), QStringLiteral("昇順"), honsha);
        }, [&](Calc::Application &app) {
            for (const char *c : {"B3", "B5", "B7", "I3", "I5", "I7", "C12", "E12", "B16", "D17", "G18", "I18", "B19"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            // Read as a value and compared with 3.0, the number of rows in the table, so a count
            // written as text is found out.
            count = app.range(QStringLiteral("C13")).value();
            // Row 17 is the middle one of the three. The edges of C, G and J are borders between
            // or round the blocks, and the right edge of E lies inside the name block D:F, where
            // no line is wanted.
            cRight = app.range(QStringLiteral("C17")).borders(EdgeRight).weight();
            gLeft = app.range(QStringLiteral("G17")).borders(EdgeLeft).weight();
            eRight = app.range(QStringLiteral("E17")).borders(EdgeRight).lineStyle();
            jRight = app.range(QStringLiteral("J17")).borders(EdgeRight).weight();
            rowLine = app.range(QStringLiteral("E17")).borders(EdgeBottom).weight();
        }));
        QCOMPARE(seen["B3"], QStringLiteral("01"));
        QCOMPARE(seen["B5"], QStringLiteral("会社"));
        QCOMPARE(seen["B7"], QStringLiteral("ｶｲｼｬ"));
        QCOMPARE(seen["I3"], QStringLiteral("000001：代表"));
        QCOMPARE(seen["I5"], QStringLiteral("2"));
        QCOMPARE(seen["I7"], QStringLiteral("15"));
        QCOMPARE(seen["C12"], QStringLiteral("コード順"));
        QCOMPARE(seen["E12"], QStringLiteral("昇順"));
        QCOMPARE(count, QVariant(3.0));
        QCOMPARE(seen["B16"], QStringLiteral("000")); // the code keeps its zeros
        QCOMPARE(seen["D17"], QStringLiteral("支店1"));
        QCOMPARE(seen["G18"], QStringLiteral("ｼﾃﾝ2"));
        QCOMPARE(seen["I18"], QStringLiteral("店2"));
        QCOMPARE(seen["B19"], QString());
        QCOMPARE(cRight, int(Thin));
        QCOMPARE(gLeft, int(Thin));
        QCOMPARE(eRight, int(LineStyleNone));
        QCOMPARE(jRight, int(Thin));
        QCOMPARE(rowLine, int(Thin));
    }

    // The single settings stand in the left part of the sheet and the table of ten rows and four
    // columns in G6:J15. Its last text, "k10-3", therefore belongs in J15, and G16 must be empty.
    void kaishaKankyou()
    {
        QMap<QString, QString> seen;
        QVariant count;
        QVERIFY(run(QStringLiteral("テンプレート/会社勤務環境設定.xls"), true, [&](CExcel &x) {
            x.MsubMakeKaishaKankyou(true, QStringLiteral("3"), QStringLiteral("末日"), QStringLiteral("10"),
                                    QStringLiteral("する"), QStringLiteral("20"), QStringLiteral("50"),
                                    QStringLiteral("1の位"), QStringLiteral("切り捨て"), QStringLiteral("10進数"),
                                    table(10, 4, QStringLiteral("k")));
        }, [&](Calc::Application &app) {
            for (const char *c : {"B3", "B5", "B13", "B15", "D15", "B17", "G6", "J15", "G16"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            count = app.range(QStringLiteral("J3")).value();
        }));
        QCOMPARE(seen["B3"], QStringLiteral("3"));
        QCOMPARE(seen["B5"], QStringLiteral("末日"));
        QCOMPARE(seen["B13"], QStringLiteral("50"));
        QCOMPARE(seen["B15"], QStringLiteral("1の位"));
        QCOMPARE(seen["D15"], QStringLiteral("切り捨て"));
        QCOMPARE(seen["B17"], QStringLiteral("10進数"));
        QCOMPARE(count, QVariant(10.0)); // the number 10, not the text
        QCOMPARE(seen["G6"], QStringLiteral("k1-0"));
        QCOMPARE(seen["J15"], QStringLiteral("k10-3"));
        QCOMPARE(seen["G16"], QString());
    }

    // The reasons and the details side by side; no details for the weekday kinds.
    void jiyuuList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reasons");
        QTest::addColumn<int>("details");
        QTest::newRow("平日休暇") << QStringLiteral("平日休暇") << 8 << 0;
        QTest::newRow("休日事由") << QStringLiteral("休日事由") << 3 << 2;
    }
    void jiyuuList()
    {
        QFETCH(QString, kind);
        QFETCH(int, reasons);
        QFETCH(int, details);
        QMap<QString, QString> seen;
        QVariant reasonCount, detailCount;
        int reasonFill = 0, detailFill = 0, h10Left = 0;
        QVERIFY(run(QStringLiteral("テンプレート/事由一覧.xls"), true, [&](CExcel &x) {
            // Both lists start in row 10 and the selections count from 1, so reason 2 is row 11
            // and detail 1 is row 10. The selection for the details is also passed when there are
            // none.
            x.MsubMakeJiyuuList(true, kind, table(reasons, 6, QStringLiteral("r")), 2, kYellow,
                                table(details, 7, QStringLiteral("d")), 1, kPaleYellow);
        }, [&](Calc::Application &app) {
            for (const char *c : {"G3", "A10", "F17", "F12", "A13", "H10", "N11", "H12"})
                seen[QString::fromLatin1(c)] = text(app, QString::fromLatin1(c));
            reasonCount = app.range(QStringLiteral("B7")).value();
            detailCount = app.range(QStringLiteral("I7")).value();
            reasonFill = fill(app, QStringLiteral("F11"));
            detailFill = fill(app, QStringLiteral("N10"));
            h10Left = app.range(QStringLiteral("H10")).borders(EdgeLeft).lineStyle();
        }));
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen["G3"], kind);
        QCOMPARE(reasonCount, QVariant(double(reasons)));
        QCOMPARE(detailCount, QVariant(double(details)));
        QCOMPARE(seen["A10"], QStringLiteral("r1-0"));
        // The last reason stands in row 10 + 8 - 1 = 17 or 10 + 3 - 1 = 12, so each data row picks
        // its own cell. Column 5 is F, the last one of the reasons.
        QCOMPARE(seen[reasons == 8 ? "F17" : "F12"], QStringLiteral("r%1-5").arg(reasons));
        QCOMPARE(reasonFill, 6);
        // Without details the area must look untouched: no text, no fill for the selection that
        // points to nothing, and no frame.
        if (details) {
            QCOMPARE(seen["H10"], QStringLiteral("d1-0"));
            QCOMPARE(seen["N11"], QStringLiteral("d2-6"));
            QCOMPARE(seen["H12"], QString());
            QCOMPARE(detailFill, 36);
            QCOMPARE(h10Left, int(Continuous));
        } else {
            QCOMPARE(seen["H10"], QString());
            QVERIFY(detailFill != 6 && detailFill != 36);
            QCOMPARE(h10Left, int(LineStyleNone));
        }
    }

    // The reports no screen calls, one row each.
    void uncalled_data()
    {
        // The row's name decides which branch of uncalled() runs, and parts of it are evaluated
        // there. A name added here needs its branch there as well.
        QTest::addColumn<QString>("report");
        for (const char *r : {"family, empty", "family, two", "career stacked", "clock times, 30 days",
                              "clock times, 28 days", "clock times, 31 days", "whereabouts", "processes",
                              "qualifications", "messages"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void uncalled()
    {
        QFETCH(QString, report);
        QMap<QString, QString> seen;
        QMap<QString, int> fills, fonts, lefts;
        // Takes text, fill, text colour and left border of every cell in the list, so each branch
        // has only to name its cells. A cell that is not named reads as an empty text or 0 later,
        // so a comparison needs its cell in the list.
        const auto readCells = [&](Calc::Application &app, const QStringList &cells) {
            for (const QString &c : cells) {
                seen[c] = text(app, c);
                fills[c] = fill(app, c);
                fonts[c] = fontColour(app, c);
                lefts[c] = app.range(c).borders(EdgeLeft).lineStyle();
            }
        };
        // No rows but the full width of eight columns, like an employee without family entries.
        const VariantTable none(0, 8);
        if (report.startsWith(u"family")) {
            const bool empty = report.endsWith(u"empty");
            QVERIFY(run(QStringLiteral("テンプレート/社員家族情報.xls"), true, [&](CExcel &x) {
                x.MsubMakeShainKazoku(true, QStringLiteral("000123"), QStringLiteral("山田"),
                                      empty ? none : table(2, 8, QStringLiteral("f")));
            }, [&](Calc::Application &app) { readCells(app, {"B4", "B5", "B8", "A10", "A11", "H12", "A13"}); }));
            QCOMPARE(seen["B4"], QStringLiteral("000123"));
            QCOMPARE(seen["B5"], QStringLiteral("山田"));
            QCOMPARE(seen["B8"], empty ? QStringLiteral("0") : QStringLiteral("2"));
            QCOMPARE(seen["A10"], QStringLiteral("続柄"));
            QCOMPARE(seen["A11"], empty ? QString() : QStringLiteral("f1-0"));
            QCOMPARE(seen["H12"], empty ? QString() : QStringLiteral("f2-7"));
            QCOMPARE(seen["A13"], QString());
            QCOMPARE(lefts["A11"], empty ? int(LineStyleNone) : int(Continuous));
        } else if (report == u"career stacked") {
            // The template holds the three blocks side by side and the report puts them below each
            // other. The two career rows fill 11 and 12, so the qualification block begins in 15
            // and has its one row in 18; the hobby block begins in 21 with its rows in 24 and 25.
            // Each block begins three rows below the last row of the one before, so these places
            // move with the number of rows passed.
            QVERIFY(run(QStringLiteral("テンプレート/社員職歴公的資格.xls"), true, [&](CExcel &x) {
                x.MsubMakeShainShokureki(true, QStringLiteral("000123"), QStringLiteral("山田"),
                                         table(2, 6, QStringLiteral("c")), table(1, 7, QStringLiteral("q")),
                                         table(2, 6, QStringLiteral("h")));
            }, [&](Calc::Application &app) {
                readCells(app, {"E8", "A11", "F12", "A15", "D15", "A17", "A18", "G18", "A21", "D21", "A24", "F25", "H8",
                                "H18", "P8", "P11"});
            }));
            QCOMPARE(seen["E8"], QStringLiteral("2"));
            QCOMPARE(seen["A11"], QStringLiteral("c1-0"));
            QCOMPARE(seen["F12"], QStringLiteral("c2-5"));
            QCOMPARE(seen["A15"], QStringLiteral("公的資格")); // the qualification block's first heading
            QCOMPARE(seen["D15"], QStringLiteral("件数"));
            QCOMPARE(seen["A17"], QStringLiteral("取得日"));
            QCOMPARE(seen["A18"], QStringLiteral("q1-0"));
            QCOMPARE(seen["G18"], QStringLiteral("q1-6"));
            QCOMPARE(seen["A21"], QStringLiteral("趣味・特技")); // the hobby block's
            QCOMPARE(seen["D21"], QStringLiteral("件数"));
            QCOMPARE(seen["A24"], QStringLiteral("h1-0"));
            QCOMPARE(seen["F25"], QStringLiteral("h2-5"));
            QCOMPARE(seen["H8"], QString()); // moved, not copied
            QCOMPARE(seen["H18"], QString());
            QCOMPARE(seen["P8"], QString());
            QCOMPARE(seen["P11"], QString());
        } else if (report.startsWith(u"clock times")) {
            // The text before the number is 13 characters long, so the two digits after it are the
            // number of days.
            const int days = report.mid(13, 2).toInt();
            // The table has 31 rows whatever the month; the rows after its last day stay empty.
            // The colour lists have 31 entries as well, starting at 0.
            VariantTable kinmu(31, 11);
            QList<qint32> youbi(31), red(31), other(31);
            for (int i = 0; i < days; ++i) {
                kinmu(i, 0) = QString::number(i + 1);
                kinmu(i, 7) = QStringLiteral("09:00");
                // The colours keep red in the lowest byte: 255 is red and 16711680, or 0xFF0000,
                // is blue. In each week the sixth day is blue and the seventh red, so i = 5 gives
                // day 6 in row 15 and i = 6 day 7 in row 16.
                youbi[i] = i % 7 == 6 ? 255 : i % 7 == 5 ? 16711680 : 0;
                red[i] = i == 0 ? 255 : 0xC000C0;
            }
            QVERIFY(run(QStringLiteral("テンプレート/出退勤時刻一覧.xls"), true, [&](CExcel &x) {
                // The first colour list is for the day and weekday cells, the five after it for
                // the reasons in C to G. Only the first and the last of these hold the red, so a
                // list applied to the wrong column shows in D10.
                x.MsubMakeShuttaiJikoku(true, QStringLiteral("2026年 4月度"),
                                        column({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課"),
                                                QStringLiteral("山田")}),
                                        kinmu, youbi, red, other, other, other, red);
            }, [&](Calc::Application &app) {
                readCells(app, {"A1", "C6", "A10", "B10", "C10", "D10", "G10", "C11", "A15", "A16", "B16", "H10", "A37",
                                "A38", "A39", "A40"});
            }));
            QCOMPARE(seen["A1"], QStringLiteral("2026年 4月度　出退勤時刻一覧"));
            QCOMPARE(seen["C6"], QStringLiteral("山田"));
            QCOMPARE(seen["A10"], QStringLiteral("1"));
            QCOMPARE(seen["H10"], QStringLiteral("09:00"));
            QCOMPARE(fonts["C10"], 3); // reasons 1 and 5 red on the first day, 2 to 4 not
            QCOMPARE(fonts["G10"], 3);
            QCOMPARE(fonts["D10"], kAutomatic);
            QCOMPARE(fonts["C11"], kAutomatic); // purple is no red here
            QCOMPARE(fonts["A15"], 5);          // day 6 blue
            QCOMPARE(fonts["A16"], 3);          // day 7 red, both cells
            QCOMPARE(fonts["B16"], 3);
            // The day rows after the last day are gone, nothing before them.
            for (int row = 37; row <= 40; ++row) {
                const QString c = QStringLiteral("A%1").arg(row);
                // Day d stands in row 9 + d: row 37 is day 28 and row 40 day 31. With 28 days rows
                // 38 to 40 must have lost text and border, with 31 none of them.
                const bool day = row - 9 <= days;
                QCOMPARE(seen[c], day ? QString::number(row - 9) : QString());
                QCOMPARE(lefts[c], day ? int(Continuous) : int(LineStyleNone));
            }
        } else if (report == u"whereabouts") {
            VariantTable list(4, 12);
            // The four texts go to columns C to F of a list row. Between them the rows cover each
            // way the report decides whether somebody is in.
            const char *const rows[4][4] = {{"", "x", "x", ""},   // C empty: away
                                            {"9:00", "", "x", ""}, // C and E, no F: in
                                            {"9:00", "x", "", ""}, // out, not back: away
                                            {"9:00", "", "", "x"}}; // left: away
            for (int r = 0; r < 4; ++r) {
                list(r, 0) = QStringLiteral("00%1").arg(r);
                for (int c = 0; c < 4; ++c)
                    list(r, 2 + c) = QString::fromLatin1(rows[r][c]);
                list(r, 6) = QStringLiteral("事由");
            }
            // The own row begins in column C, so entry 4 is the reason in G10.
            VariantTable own(1, 10);
            own(0, 4) = QStringLiteral("休暇");
            QVERIFY(run(QStringLiteral("テンプレート/Pelorin.xls"), true, [&](CExcel &x) {
                x.MsubMakePelorin(true, QStringLiteral("2026/04/01 09:00"),
                                  column({QStringLiteral("本社"), QStringLiteral("営業部"), QStringLiteral("一課")}),
                                  QStringLiteral("山田"), own, QStringLiteral("1"), list,
                                  {QStringLiteral("0"), QStringLiteral("1"), QString(), QString()});
            }, [&](Calc::Application &app) {
                readCells(app, {"A1", "B5", "C7", "G10", "B13", "A17", "F17", "A18", "F18", "A19", "A20", "G17", "G18",
                                "A10"});
            }));
            QCOMPARE(seen["A1"], QStringLiteral("2026/04/01 09:00"));
            QCOMPARE(seen["C7"], QStringLiteral("山田"));
            QCOMPARE(seen["G10"], QStringLiteral("休暇"));
            QCOMPARE(fonts["G10"], 3);
            QVERIFY(fills["A10"] != 38 && fills["A10"] != 36); // the own row gets no fill
            QCOMPARE(seen["B13"], QStringLiteral("4"));
            // A17 and F17 are both read to see that the fill runs across the row. Index 38 marks
            // the rows of those who are away and 36 of those who are in.
            QCOMPARE(fills["A17"], 38);
            QCOMPARE(fills["F17"], 38);
            QCOMPARE(fills["A18"], 36);
            QCOMPARE(fills["F18"], 36);
            QCOMPARE(fills["A19"], 38);
            QCOMPARE(fills["A20"], 38);
            // The reason cell is not part of that fill and has a colour of its own, also in a row
            // of somebody who is away.
            QCOMPARE(fills["G17"], 35);
            QCOMPARE(fonts["G17"], kAutomatic);
            // The list of texts passed last has one entry per row: "0" leaves the reason in the
            // automatic colour and "1" makes it red. So rows 17 and 18 differ in this although the
            // same reason was given.
            QCOMPARE(fonts["G18"], 3);
        } else if (report == u"processes") {
            QVERIFY(run(QStringLiteral("テンプレート/工程一覧.xls"), true, [&](CExcel &x) {
                // Three lists side by side, from A, F and K, all beginning in row 8. The middle
                // one is empty but still gets the selection 1; the report must count it as "0" and
                // write nothing into F8.
                x.MsubMakeKouteiList(true, table(3, 2, QStringLiteral("s")), 2, kPaleYellow,
                                     table(0, 2, QStringLiteral("n")), 1, kPaleYellow, table(2, 2, QStringLiteral("k")),
                                     1, kYellow);
            }, [&](Calc::Application &app) {
                readCells(app, {"B5", "G5", "L5", "A8", "B10", "A9", "D9", "F8", "K8", "L9", "N8", "K9"});
            }));
            QCOMPARE(seen["B5"], QStringLiteral("3"));
            QCOMPARE(seen["G5"], QStringLiteral("0"));
            QCOMPARE(seen["L5"], QStringLiteral("2"));
            QCOMPARE(seen["A8"], QStringLiteral("s1-0"));
            QCOMPARE(seen["B10"], QStringLiteral("s3-1"));
            QCOMPARE(seen["F8"], QString());
            QCOMPARE(seen["L9"], QStringLiteral("k2-1"));
            // Selection 2 is row 9 and the fill reaches from A to D, beyond the two columns of the
            // table. In the third list selection 1 is row 8, and K9 below it must not have the
            // colour.
            QCOMPARE(fills["A9"], 36);
            QCOMPARE(fills["D9"], 36);
            QCOMPARE(fills["K8"], 6);
            QCOMPARE(fills["N8"], 6);
            QVERIFY(fills["K9"] != 6);
        } else if (report == u"qualifications") {
            QVERIFY(run(QStringLiteral("テンプレート/資格趣味一覧.xls"), true, [&](CExcel &x) {
                x.MsubMakeSikakuShumiList(true, QStringLiteral("資格"), table(2, 2, QStringLiteral("s")), 1, kYellow,
                                          table(3, 2, QStringLiteral("e")), 3, kPaleYellow);
            }, [&](Calc::Application &app) {
                readCells(app, {"A1", "A3", "H3", "B5", "I5", "A8", "F8", "H10", "N10", "I10"});
            }));
            QCOMPARE(seen["A1"], QStringLiteral("資格一覧"));
            // The one word 資格 passed to the report is used three times: with 一覧 as the title, with
            // 種別 over the left list, and alone over the right one.
            QCOMPARE(seen["A3"], QStringLiteral("資格種別"));
            QCOMPARE(seen["H3"], QStringLiteral("資格"));
            QCOMPARE(seen["B5"], QStringLiteral("2"));
            QCOMPARE(seen["I5"], QStringLiteral("3"));
            QCOMPARE(seen["A8"], QStringLiteral("s1-0"));
            QCOMPARE(seen["I10"], QStringLiteral("e3-1"));
            QCOMPARE(fills["F8"], 6);
            QCOMPARE(fills["H10"], 36);
            QCOMPARE(fills["N10"], 36);
        } else if (report == u"messages") {
            // Two messages in rows 10 and 11. The count in B5 is taken from the table, while the
            // three texts beside it are those passed in.
            QVERIFY(run(QStringLiteral("テンプレート/伝言一覧.xls"), true, [&](CExcel &x) {
                x.MsubMakeMsgList(true, QStringLiteral("2026/04/01"), QStringLiteral("受信"), QStringLiteral("未読"),
                                  table(2, 4, QStringLiteral("m")));
            }, [&](Calc::Application &app) { readCells(app, {"B3", "B4", "B5", "B6", "A10", "D11", "A12"}); }));
            QCOMPARE(seen["B3"], QStringLiteral("2026/04/01"));
            QCOMPARE(seen["B4"], QStringLiteral("受信"));
            QCOMPARE(seen["B5"], QStringLiteral("2"));
            QCOMPARE(seen["B6"], QStringLiteral("未読"));
            QCOMPARE(seen["A10"], QStringLiteral("m1-0"));
            QCOMPARE(seen["D11"], QStringLiteral("m2-3"));
            QCOMPARE(seen["A12"], QString());
            QCOMPARE(lefts["A10"], int(Continuous));
        }
        // Shared by all branches and placed last, so the comparison of cells speaks first when a
        // report went wrong.
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
    }
};

// Runs the tests with a core application only, so no display is needed; processes and timers work
// with it all the same. The .moc file below has to be included because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstExcelMasters)
#include "tst_excel_masters.moc"
