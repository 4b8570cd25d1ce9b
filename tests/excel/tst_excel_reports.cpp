// The report class against the real spreadsheet program (headless). A shown report starts its
// own private instance, printed reports share the one kept warm, as in use; the cells are read
// back through the instance at the release, before it quits or is kept. One shared instance
// serves the checks that need no report object.
#include "calcprobe.h"
#include "xlsdump.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/palette.h"
#include "excel/calc/process.h"
#include "excel/calc/warm.h"
#include "excel/cexcel.h"
#include "timesheet/kinmuoutput.h"
#include "excel/reportlogic.h"
#include "excel/reportwriter.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace Calc::Xl;
using ReportLogic::kColorBlue;
using ReportLogic::kColorPurple;
using ReportLogic::kColorRed;

namespace {

constexpr int kAutomatic = Calc::kColorIndexAutomatic;
constexpr qint32 kBlack = 0x000000;
const QString kTimeFormat = QStringLiteral("#,##0.00");

// What the release hook saw of the instance.
struct Seen
{
    bool called = false;
    bool shown = false;
    qint64 pid = -1;
    QStringList sheets;
    QString active;
    std::function<void(Calc::Application &)> read; // the test's own reads, while the instance lives
};

Seen *g_seen = nullptr;

void installHook(Seen &seen)
{
    g_seen = &seen;
    CExcel::setReleaseHook([](Calc::Application &app, bool shown) {
        Seen &s = *g_seen;
        s.called = true;
        s.shown = shown;
        s.pid = app.processId();
        try {
            const Calc::Workbook book = app.activeWorkbook();
            s.sheets = book.sheetNames();
            s.active = book.activeSheet().name();
            if (s.read)
                s.read(app);
        } catch (const Calc::Error &e) {
            qWarning("reading the report failed: %s", e.what());
        }
    });
}

QString weekday(int i) { return QString(QStringLiteral("月火水木金土日").at(i % 7)); }

// A month of `days` days: Saturdays blue, Sundays red, the rest black; reasons of every kind.
KinmuFileReport kinmuMonth(int days)
{
    KinmuFileReport r;
    r.nenegetudo = QStringLiteral("2026年 2月度");
    const char *const units[] = {"001：本社", "010：営業部", "011：第一課", "000123：山田　太郎"};
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = QString::fromUtf8(units[i]);
    for (int i = 0; i < days; ++i) {
        r.kinmu(i, 0) = QStringLiteral("%1").arg(i + 1, 2);
        r.kinmu(i, 1) = weekday(i);
        r.kinmu(i, 2) = i % 7 == 2 ? QStringLiteral("有休") : QString();
        r.kinmu(i, 3) = QStringLiteral("08:30");
        r.kinmu(i, 4) = QStringLiteral("17:30");
        r.kinmu(i, 5) = QStringLiteral("8.00");
        r.youbi[i] = i % 7 == 6 ? kColorRed : i % 7 == 5 ? kColorBlue : kBlack;
        // red, purple, blue and one value that is none of them
        r.jiyuu[i] = i % 4 == 0 ? kColorRed : i % 4 == 1 ? kColorPurple : i % 4 == 2 ? kColorBlue : kBlack;
    }
    for (int i = 0; i < 17; ++i)
        r.nissuu(i, 0) = i + 1;
    for (int i = 0; i < 11; ++i)
        r.jikan(i, 0) = QStringLiteral("%1.50").arg(100 + i);
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstExcelReports : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    std::optional<Calc::Application> m_shared; // for checks that need no report object
    ScopedMessages *m_messages = nullptr;
    QList<int> m_sharedProcesses;

    // Every process a report started is gone again: only the shared instance's remain.
    bool onlySharedRemain() const
    {
        for (int pid : CalcProbe::ourProcesses())
            if (!m_sharedProcesses.contains(pid))
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true); // no window system here: a shown report quits at the release
        GstrTimeFormat = kTimeFormat;
        m_shared.emplace();
        m_sharedProcesses = CalcProbe::ourProcesses();
        QVERIFY(!m_sharedProcesses.isEmpty()); // the probe sees the instances this test starts
    }
    void cleanupTestCase()
    {
        if (m_shared)
            m_shared->quit();
        m_shared.reset();
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }
    void init()
    {
        m_messages = new ScopedMessages;
        Calc::setPrintToFile(QString());
    }
    void cleanup()
    {
        CExcel::endWarmInstance();
        Calc::Warm::setEnabled(true);
        Calc::Warm::setIdleLimit(10 * 60 * 1000);
        CExcel::setReleaseHook({});
        g_seen = nullptr;
        delete m_messages;
        m_messages = nullptr;
        Calc::setPrintToFile(QString());
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        for (const char *key : {"SpreadsheetTimeout", "SpreadsheetFont", "Printer"})
            Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QString::fromLatin1(key), QVariant());
    }

    // The templates the build makes: TEMPLATE(0) alone and active as the file opens.
    void templatesHoldOneActiveSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("勤務表") << QStringLiteral("テンプレート/勤務表.xls");
        QTest::newRow("勤務表詳細") << QStringLiteral("テンプレート/勤務表詳細.xls");
    }
    void templatesHoldOneActiveSheet()
    {
        QFETCH(QString, file);
        Calc::Workbook book = m_shared->open(QDir(Settings::programFolder()).filePath(file));
        QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("TEMPLATE(0)")});
        QCOMPARE(book.activeSheet().name(), QStringLiteral("TEMPLATE(0)"));
        book.close();
    }

    // With no printer, or not the one the settings name, printing must not pass for done.
    void printingWithoutThePrinterFails()
    {
        Calc::Workbook book = m_shared->addWorkbook();
        try {
            book.printOut(1, QStringLiteral("KorvaniNoSuchPrinter"));
            QFAIL("printing to a missing printer passed");
        } catch (const Calc::Error &e) {
            QCOMPARE(e.number(), int(Calc::ErrNoPrinter));
            QVERIFY(e.description().contains(QStringLiteral("KorvaniNoSuchPrinter")));
        }
        if (m_shared->printerNames().isEmpty()) {
            try {
                book.printOut(1);
                QFAIL("printing with no printer at all passed");
            } catch (const Calc::Error &e) {
                QCOMPARE(e.number(), int(Calc::ErrNoPrinter));
            }
        }
        book.close();
    }

    // A shown report on a real display (the desktop Calc under a private X server): its window
    // opens on the filled copy, not on TEMPLATE(0) in front of it; when the user closes that
    // last window, its Calc ends, and nothing of it is left.
    void shownOnItsCopyAndEndsWithItsWindow()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool.isEmpty()
            || QDir(QFileInfo(Calc::Process::programPath()).path())
                   .entryList({QStringLiteral("libvclplug_*.so")}, QDir::Files)
                   .isEmpty())
            QSKIP("no desktop Calc, Xvfb or xdotool here");
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", QByteArray(":") + server.readLine().trimmed());
        const auto restore = qScopeGuard([&] {
            CExcel::setHeadlessShow(true);
            if (oldDisplay.isEmpty())
                qunsetenv("DISPLAY");
            else
                qputenv("DISPLAY", oldDisplay);
            server.terminate();
            server.waitForFinished(5000);
        });
        auto run = [&](const QStringList &args, QString *out = nullptr) {
            QProcess p;
            p.start(xdotool, args);
            p.waitForFinished(10000);
            if (out)
                *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
            return p.exitCode() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(run({QStringLiteral("getdisplaygeometry")}), 30000);
        CExcel::setHeadlessShow(false);
        const KinmuFileReport r = kinmuMonth(31);
        Seen seen;
        QString later; // the active sheet once the window's first events are long past
        seen.read = [&](Calc::Application &app) {
            ::usleep(2000 * 1000);
            later = app.activeSheet().name();
        };
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), true, r.nenegetudo);
            excel.MsubMakeKinmuFile(true, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(seen.sheets, (QStringList{QStringLiteral("TEMPLATE(0)"), QStringLiteral("2026年 2月度")}));
        QCOMPARE(seen.active, QStringLiteral("2026年 2月度"));
        QCOMPARE(later, QStringLiteral("2026年 2月度"));
        QVERIFY(CalcProbe::running(seen.pid)); // left to the user
        // The user closes the window (Ctrl+W, as the window's own close does: the last one) and
        // answers the question whether to save with "don't save".
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("Calc")},
                                     &window),
                                 20000);
        window = window.section(u'\n', 0, 0);
        QVERIFY(run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        QVERIFY(run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+w")}));
        QString question;
        QTRY_VERIFY_WITH_TIMEOUT(run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("保存|Save")},
                                     &question),
                                 20000);
        QVERIFY(run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question.section(u'\n', 0, 0)}));
        QVERIFY(run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+n")}));
        QTRY_VERIFY_WITH_TIMEOUT(!CalcProbe::running(seen.pid), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(onlySharedRemain(), 10000);
    }

    // A spreadsheet process that ends while it is written to (killed, or ended by its user)
    // makes the calls fail with an error; this program goes on (no SIGPIPE), and what it still
    // holds of the process is let go without harm.
    void endedWhileWrittenTo()
    {
        std::optional<Calc::Application> app(std::in_place);
        Calc::Workbook book = app->addWorkbook();
        VariantTable block(400, 20);
        for (int r = 0; r < 400; ++r)
            for (int c = 0; c < 20; ++c)
                block(r, c) = QStringLiteral("行%1列%2").arg(r).arg(c);
        const qint64 pid = app->processId();
        std::thread killer([pid] {
            ::usleep(150 * 1000);
            ::kill(pid_t(-pid), SIGKILL);
        });
        bool failed = false;
        for (int i = 0; i < 200 && !failed; ++i) {
            try {
                book.activeSheet().range(1, 1, 400, 20).setValue(block);
            } catch (const Calc::Error &) {
                failed = true;
            }
        }
        killer.join();
        QVERIFY(failed);
        QVERIFY(!app->usable());
        book = Calc::Workbook();
        app.reset();
        QVERIFY(onlySharedRemain());
    }

    // Texts from the database are data, never formulas; number texts are typed as numbers.
    void textsAreNeverFormulas()
    {
        Calc::Workbook book = m_shared->addWorkbook();
        VariantTable in(1, 6);
        const QStringList texts = {QStringLiteral("=1+1"), QStringLiteral("+1-2"), QStringLiteral("-3"),
                                   QStringLiteral("@x"), QStringLiteral("=HYPERLINK(\"http://example.com\")"),
                                   QStringLiteral("12.50")};
        for (int c = 0; c < 6; ++c)
            in(0, c) = texts[c];
        Calc::Range row = book.activeSheet().range(QStringLiteral("A1:F1"));
        row.setValue(in);
        const VariantTable out = row.values();
        book.close();
        for (int c = 0; c < 5; ++c)
            QCOMPARE(out.at(0, c), c == 2 ? QVariant(-3.0) : QVariant(texts[c]));
        QCOMPARE(out.at(0, 5), QVariant(12.5));
    }

    // A block takes its cells' own number formats: text cells keep "001", the others read it
    // as typed (the number 1), whether the block has one format throughout or several.
    void blockFollowsEachCellsFormat_data()
    {
        QTest::addColumn<QString>("textCells");
        QTest::addColumn<QList<bool>>("keptAsText"); // A1, B1, A2, B2
        QTest::addRow("all text") << QStringLiteral("A1:B2") << QList<bool>{true, true, true, true};
        QTest::addRow("none text") << QString() << QList<bool>{false, false, false, false};
        QTest::addRow("a text column") << QStringLiteral("A1:A2") << QList<bool>{true, false, true, false};
        QTest::addRow("one text cell") << QStringLiteral("B2") << QList<bool>{false, false, false, true};
    }
    void blockFollowsEachCellsFormat()
    {
        QFETCH(QString, textCells);
        QFETCH(QList<bool>, keptAsText);
        Calc::Workbook book = m_shared->addWorkbook();
        Calc::Sheet sheet = book.activeSheet();
        if (!textCells.isEmpty())
            sheet.range(textCells).setNumberFormatLocal(QStringLiteral("@"));
        VariantTable in(2, 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                in(r, c) = QStringLiteral("001");
        Calc::Range block = sheet.range(QStringLiteral("A1:B2"));
        block.setValue(in);
        const VariantTable out = block.values();
        book.close();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(out.at(i / 2, i % 2), keptAsText[i] ? QVariant(QStringLiteral("001")) : QVariant(1.0));
    }

    // The writer takes the template's literal addresses: rows and columns removed anywhere in
    // the map leave every other address meaning the cell it named, and a picture anchored at a
    // cell moves with it.
    void writerKeepsLiteralAddresses()
    {
        const QString png = m_tmp.filePath(QStringLiteral("dot.png"));
        {
            QFile f(png);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="));
        }
        Calc::Workbook book = m_shared->addWorkbook();
        VariantTable grid(10, 6);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 6; ++c)
                grid(r, c) = QStringLiteral("%1%2").arg(Calc::columnName(c)).arg(r + 1);
        ReportWriter map;
        map.format(QStringLiteral("A1:F10"), QStringLiteral("@"));
        map.block(QStringLiteral("A1:F10"), grid);
        map.value(QStringLiteral("F10"), QStringLiteral("001"));
        map.colour(QStringLiteral("A9"), 3);
        map.colour(QStringLiteral("E1"), 0); // leaves the template's colour
        map.picture(QStringLiteral("B8"), png, 24, 12);
        map.removeRows(6, 6);
        map.removeRows(2, 3);
        map.removeColumns(QStringLiteral("C:D"));
        map.write(*m_shared);
        const Calc::Sheet sheet = book.activeSheet();
        const VariantTable out = sheet.range(QStringLiteral("A1:D7")).values();
        const QList<Calc::Sheet::Picture> pictures = sheet.pictures();
        const int a9 = sheet.range(QStringLiteral("A6")).font().colorIndex();
        const int e1 = sheet.range(QStringLiteral("C1")).font().colorIndex();
        const VariantTable beyond = sheet.range(QStringLiteral("A8:E8")).values();
        book.close();
        const QList<int> rows = {1, 4, 5, 7, 8, 9, 10};
        const QStringList columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("F")};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns.size(); ++c)
                QCOMPARE(out.at(r, c).toString(), r == 6 && c == 3 ? QStringLiteral("001")
                                                                   : columns[c] + QString::number(rows[r]));
        for (int c = 0; c < 5; ++c)
            QVERIFY(!beyond.at(0, c).isValid());
        QCOMPARE(a9, 3);
        QCOMPARE(e1, kAutomatic);
        QCOMPARE(int(pictures.size()), 1);
        QCOMPARE(pictures[0].anchor, QStringLiteral("B5")); // B8 moved up by the three removed rows
        QCOMPARE(pictures[0].widthMm, 24);
        QCOMPARE(pictures[0].heightMm, 12);

        Calc::Workbook other = m_shared->addWorkbook();
        try {
            other.activeSheet().insertPicture(m_tmp.filePath(QStringLiteral("無い.png")), 1, 1);
            QFAIL("a missing picture passed");
        } catch (const Calc::Error &e) {
            QCOMPARE(e.number(), int(Calc::ErrFileNotFound));
        }
        other.close();
    }

    void kinmuFile_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("show");
        QTest::newRow("28 days, shown") << 28 << true;
        QTest::newRow("30 days, shown") << 30 << true;
        QTest::newRow("31 days, printed") << 31 << false;
    }
    void kinmuFile()
    {
        QFETCH(int, days);
        QFETCH(bool, show);
        const KinmuFileReport r = kinmuMonth(days);
        const QString pdf = m_tmp.filePath(QStringLiteral("kinmu-%1.pdf").arg(days));
        Calc::setPrintToFile(pdf);
        // The labels beside the counts (I10:I26) and the totals (I28:I38), in the order of the
        // report's arrays.
        const QStringList countLabels = {
            QStringLiteral("所定出勤日数"), QStringLiteral("出勤日数"),     QStringLiteral("有休日数"),
            QStringLiteral("午前半有休日数"), QStringLiteral("午後半有休日数"), QStringLiteral("欠勤日数"),
            QStringLiteral("代休日数"),     QStringLiteral("午前半代休日数"), QStringLiteral("午後半代休日数"),
            QStringLiteral("特別休暇日数"), QStringLiteral("休出日数"),     QStringLiteral("振替休日日数"),
            QStringLiteral("振替出勤日数"), QStringLiteral("未入力日数"),   QStringLiteral("未承認日数"),
            QStringLiteral("遅刻回数"),     QStringLiteral("早退回数")};
        const QStringList totalLabels = {
            QStringLiteral("所定勤務合計"),     QStringLiteral("勤務時間合計"),     QStringLiteral("通常勤務合計"),
            QStringLiteral("残業時間合計"),     QStringLiteral("普通残業合計"),     QStringLiteral("深休残業合計"),
            QStringLiteral("平日深夜残業合計"), QStringLiteral("休出普通残業合計"), QStringLiteral("休出深夜残業合計"),
            QStringLiteral("遅刻時間合計"),     QStringLiteral("早退時間合計")};

        Seen seen;
        QString title, selection, gFormat, jFormat, gText;
        QStringList shozoku, counts, totals;
        VariantTable table, afterTable;
        QList<int> colB, colC, colD;
        int bottomLine = 0;
        bool visible = false, alerts = false;
        QString templateA1, templateB11;
        seen.read = [&](Calc::Application &app) {
            const Calc::Sheet templ = app.activeWorkbook().worksheet(QStringLiteral("TEMPLATE(0)"));
            templateA1 = templ.range(QStringLiteral("A1")).text();
            templateB11 = templ.range(QStringLiteral("B11")).text();
            title = app.range(QStringLiteral("A1")).text();
            for (int row = 3; row <= 6; ++row)
                shozoku << app.range(QStringLiteral("C%1").arg(row)).text();
            table = app.range(QStringLiteral("B11:G41")).values();
            for (int row = 10; row <= 26; ++row)
                counts << app.range(QStringLiteral("I%1").arg(row)).text() + u'=' + app.range(QStringLiteral("J%1").arg(row)).text();
            for (int row = 28; row <= 38; ++row)
                totals << app.range(QStringLiteral("I%1").arg(row)).text() + u'=' + app.range(QStringLiteral("J%1").arg(row)).text();
            for (int row = 11; row <= 41; ++row) {
                colB << app.range(QStringLiteral("B%1").arg(row)).font().colorIndex();
                colC << app.range(QStringLiteral("C%1").arg(row)).font().colorIndex();
                colD << app.range(QStringLiteral("D%1").arg(row)).font().colorIndex();
            }
            gFormat = app.range(QStringLiteral("G11")).numberFormatLocal();
            jFormat = app.range(QStringLiteral("J38")).numberFormatLocal();
            gText = app.range(QStringLiteral("G11")).text();
            // The table's bottom line sits right under the last day once the spare rows are gone.
            bottomLine = app.range(QStringLiteral("B%1").arg(11 + days)).borders(EdgeTop).weight();
            afterTable = app.range(QStringLiteral("B%1:G%1").arg(11 + days)).values();
            selection = app.activeWorkbook().selectionAddress();
            visible = app.visible();
            alerts = app.displayAlerts();
        };
        const QString templateFile = QDir(Settings::programFolder()).filePath(QStringLiteral("テンプレート/勤務表.xls"));
        const QByteArray templateBefore = readAll(templateFile);
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート\\勤務表.xls"), show, r.nenegetudo);
            excel.MsubMakeKinmuFile(show, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QVERIFY(seen.called);
        QCOMPARE(seen.shown, show);
        if (show) {
            // The filled copy after the untouched template, active, A1 selected, shown.
            QCOMPARE(seen.sheets, (QStringList{QStringLiteral("TEMPLATE(0)"), QStringLiteral("2026年 2月度")}));
            QCOMPARE(seen.active, QStringLiteral("2026年 2月度"));
            QVERIFY(templateA1.isEmpty()); // the template sheet stays unfilled in front
            QVERIFY(templateB11.isEmpty());
            QCOMPARE(selection, QStringLiteral("A1"));
            QVERIFY(visible);
            QVERIFY(alerts);
            QVERIFY(!QFile::exists(pdf));
        } else {
            // Printed: the template's own sheet filled, no copy, still hidden.
            QCOMPARE(seen.sheets, QStringList{QStringLiteral("TEMPLATE(0)")});
            QVERIFY(!visible);
            QVERIFY(CalcProbe::isPdf(pdf));
        }

        QCOMPARE(title, QStringLiteral("2026年 2月度　勤務表"));
        QCOMPARE(shozoku, (QStringList{QStringLiteral("001：本社"), QStringLiteral("010：営業部"), QStringLiteral("011：第一課"),
                                       QStringLiteral("000123：山田　太郎")}));
        for (int i = 0; i < days; ++i) {
            QCOMPARE(table.at(i, 0).toDouble(), double(i + 1)); // B: day
            QCOMPARE(table.at(i, 1).toString(), weekday(i));    // C: weekday
            QCOMPARE(table.at(i, 2).toString(), i % 7 == 2 ? QStringLiteral("有休") : QString()); // D: reason
            QCOMPARE(table.at(i, 3).toString(), QStringLiteral("08:30")); // E: clock-in, text
            QCOMPARE(table.at(i, 4).toString(), QStringLiteral("17:30")); // F: clock-out
            QCOMPARE(table.at(i, 5).toDouble(), 8.0);                     // G: hours
            // Saturdays blue (5), Sundays red (3); reasons red, purple (13), blue, other
            const int youbi = i % 7 == 6 ? 3 : i % 7 == 5 ? 5 : kAutomatic;
            const int jiyuu = i % 4 == 0 ? 3 : i % 4 == 1 ? 13 : i % 4 == 2 ? 5 : kAutomatic;
            QCOMPARE(colB.at(i), youbi);
            QCOMPARE(colC.at(i), youbi);
            QCOMPARE(colD.at(i), jiyuu);
        }
        // Short months: the spare day rows are deleted, the totals beside them stay in place.
        for (int c = 0; c < 6; ++c)
            QVERIFY(!afterTable.at(0, c).isValid());
        QCOMPARE(bottomLine, int(Medium));
        QStringList expectedCounts, expectedTotals;
        for (int i = 0; i < 17; ++i)
            expectedCounts << countLabels[i] + u'=' + QString::number(i + 1);
        for (int i = 0; i < 11; ++i)
            expectedTotals << totalLabels[i] + u'=' + QStringLiteral("%1.50").arg(100 + i);
        QCOMPARE(counts, expectedCounts);
        QCOMPARE(totals, expectedTotals);
        QCOMPARE(gFormat, kTimeFormat);
        QCOMPARE(jFormat, kTimeFormat);
        QCOMPARE(gText, QStringLiteral("8.00"));

        if (!show) { // a printed report's instance is kept for the next one until the program ends
            QCOMPARE(Calc::Warm::processId(), seen.pid);
            CExcel::endWarmInstance();
        }
        QVERIFY(!CalcProbe::exists(seen.pid));
        QVERIFY(onlySharedRemain());
        QCOMPARE(readAll(templateFile), templateBefore); // the template file itself is never written
    }

    void kinmuShosai()
    {
        const int days = 28;
        KinmuShosaiReport r;
        r.nenegetudo = QStringLiteral("2026年 2月度");
        for (int i = 0; i < 4; ++i)
            r.shozoku(i, 0) = QStringLiteral("所属%1").arg(i);
        for (int i = 0; i < days; ++i) {
            r.kinmu(i, 0) = QStringLiteral("%1").arg(i + 1, 2);
            r.kinmu(i, 1) = weekday(i);
            r.kinmu(i, 2) = i % 7 >= 5 ? QStringLiteral("休日") : QStringLiteral("通常勤務");
            r.kinmu(i, 3) = QStringLiteral("出張");
            r.kinmu(i, 4) = QStringLiteral("前有");
            r.kinmu(i, 5) = QStringLiteral("08:30");
            r.kinmu(i, 8) = QStringLiteral("17:30");
            for (int c = 9; c < 22; ++c)
                r.kinmu(i, c) = QStringLiteral("1.25");
            r.youbi[i] = i % 7 == 6 ? kColorRed : i % 7 == 5 ? kColorBlue : kBlack;
            r.shukkinKbn[i] = i % 7 >= 5 ? 1 : 0;
            r.jiyuu1[i] = i % 3 == 0 ? kColorRed : i % 3 == 1 ? kColorPurple : kBlack;
            r.jiyuu2[i] = i % 2 ? kColorBlue : kColorPurple;
        }
        for (int c = 0; c < 13; ++c)
            r.jikan(0, c) = QStringLiteral("%1.25").arg(10 + c);
        for (int i = 0; i < 4; ++i)
            r.nissuu(i, 0) = 20 + i;
        r.nissuu(4, 0) = QStringLiteral("160.00");
        // The caller's tables are larger than their ranges: only the top-left part is written.
        for (int row = 0; row < r.kmJy.rows(); ++row) {
            r.kmJy(row, 0) = QStringLiteral("勤務%1").arg(row);
            r.kmJy(row, 3) = row;
            r.kkJy(row, 0) = QStringLiteral("休暇%1").arg(row);
        }
        r.kjJy(0, 0) = QStringLiteral("休日0");
        r.kjJy(0, 4) = 7;

        const int up = 31 - days; // rows the short month removes
        Seen seen;
        VariantTable table, totals, counts, kmTop, kmEnd, kjTop;
        QString title, totalsCaption, jFormat, vFormat;
        QStringList shozoku;
        QList<int> colA, colC, colD, colE;
        seen.read = [&](Calc::Application &app) {
            title = app.range(QStringLiteral("A1")).text();
            for (int row = 2; row <= 5; ++row)
                shozoku << app.range(QStringLiteral("C%1").arg(row)).text();
            table = app.range(QStringLiteral("A8:V38")).values();
            totalsCaption = app.range(QStringLiteral("A%1").arg(39 - up)).text();
            totals = app.range(QStringLiteral("J%1:V%1").arg(39 - up)).values();
            counts = app.range(QStringLiteral("V%1:V%2").arg(41 - up).arg(45 - up)).values();
            kmTop = app.range(QStringLiteral("D%1:G%1").arg(42 - up)).values();
            kmEnd = app.range(QStringLiteral("D%1:G%2").arg(82 - up).arg(83 - up)).values();
            kjTop = app.range(QStringLiteral("N%1:R%1").arg(42 - up)).values();
            for (int row = 8; row < 8 + days; ++row) {
                colA << app.range(QStringLiteral("A%1").arg(row)).font().colorIndex();
                colC << app.range(QStringLiteral("C%1").arg(row)).font().colorIndex();
                colD << app.range(QStringLiteral("D%1").arg(row)).font().colorIndex();
                colE << app.range(QStringLiteral("E%1").arg(row)).font().colorIndex();
            }
            jFormat = app.range(QStringLiteral("J8")).numberFormatLocal();
            vFormat = app.range(QStringLiteral("V%1").arg(45 - up)).numberFormatLocal();
        };
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表詳細.xls"), true, r.nenegetudo);
            excel.MsubMakeKinmuShosai(true, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi,
                                      r.shukkinKbn, r.jiyuu1, r.jiyuu2, r.kmJy, r.kkJy, r.kjJy);
        }
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen.active, QStringLiteral("2026年 2月度"));
        QCOMPARE(title, QStringLiteral("2026年 2月度　勤務表詳細"));
        QCOMPARE(shozoku, (QStringList{QStringLiteral("所属0"), QStringLiteral("所属1"), QStringLiteral("所属2"),
                                       QStringLiteral("所属3")}));
        for (int i = 0; i < days; ++i) {
            QCOMPARE(table.at(i, 0).toDouble(), double(i + 1));
            QCOMPARE(table.at(i, 2).toString(), i % 7 >= 5 ? QStringLiteral("休日") : QStringLiteral("通常勤務")); // C
            QCOMPARE(table.at(i, 3).toString(), QStringLiteral("出張"));  // D: first reason
            QCOMPARE(table.at(i, 4).toString(), QStringLiteral("前有"));  // E: second reason
            QCOMPARE(table.at(i, 5).toString(), QStringLiteral("08:30")); // F: clock-in
            QVERIFY(!table.at(i, 6).isValid());                            // G, H: going out and back
            QCOMPARE(table.at(i, 8).toString(), QStringLiteral("17:30")); // I: clock-out
            QCOMPARE(table.at(i, 9).toDouble(), 1.25);                     // J .. V: the time columns
            QCOMPARE(table.at(i, 21).toDouble(), 1.25);
            QCOMPARE(colA.at(i), i % 7 == 6 ? 3 : i % 7 == 5 ? 5 : kAutomatic);
            QCOMPARE(colC.at(i), i % 7 >= 5 ? 3 : kAutomatic); // holiday patterns red
            QCOMPARE(colD.at(i), i % 3 == 0 ? 3 : i % 3 == 1 ? 13 : kAutomatic);
            QCOMPARE(colE.at(i), i % 2 ? 5 : 13);
        }
        // The totals row, the counts and the reason tables moved up under the last day.
        QCOMPARE(totalsCaption, QStringLiteral("合計"));
        for (int c = 0; c < 13; ++c)
            QCOMPARE(totals.at(0, c).toDouble(), 10.25 + c);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(counts.at(i, 0).toDouble(), double(20 + i));
        QCOMPARE(counts.at(4, 0).toDouble(), 160.0);
        QCOMPARE(kmTop.at(0, 0).toString(), QStringLiteral("勤務0"));
        QCOMPARE(kmTop.at(0, 3).toDouble(), 0.0);
        QCOMPARE(kmEnd.at(0, 0).toString(), QStringLiteral("勤務40"));
        QVERIFY(!kmEnd.at(1, 0).isValid()); // row 41 of the caller's table was dropped
        QCOMPARE(kjTop.at(0, 0).toString(), QStringLiteral("休日0"));
        QCOMPARE(kjTop.at(0, 4).toDouble(), 7.0);
        QCOMPARE(jFormat, kTimeFormat);
        QCOMPARE(vFormat, kTimeFormat);
        QVERIFY(!CalcProbe::exists(seen.pid));
    }

    // Printed reports from two screens in a row on the instance kept between them give exactly
    // the files that each gives on an instance of its own, and each finds no document of the
    // one before. A report to be shown still gets an instance of its own.
    void printedReportsShareOneInstance()
    {
        struct Run
        {
            QStringList files;
            QList<qint64> pids;
            QList<int> documents;
        };
        VariantTable list(3, 2);
        list(0, 0) = QStringLiteral("役職コード");
        list(0, 1) = QStringLiteral("役職名称");
        list(1, 0) = QStringLiteral("01");
        list(1, 1) = QStringLiteral("部長");
        list(2, 0) = QStringLiteral("02");
        list(2, 1) = QStringLiteral("課長");
        const KinmuFileReport shortMonth = kinmuMonth(28), longMonth = kinmuMonth(31);
        auto runAll = [&](const QString &tag) {
            Run run;
            Seen seen;
            seen.read = [&](Calc::Application &app) {
                const QString file = m_tmp.filePath(QStringLiteral("%1-%2.xls").arg(tag).arg(run.files.size()));
                app.activeWorkbook().saveCopyAs(file);
                run.files << file;
                run.documents << app.documentCount();
            };
            installHook(seen);
            auto timesheet = [&](const KinmuFileReport &r) {
                CExcel excel;
                excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
                excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
            };
            for (int i = 0; i < 3; ++i) {
                const QString pdf = m_tmp.filePath(QStringLiteral("%1-%2.pdf").arg(tag).arg(i));
                Calc::setPrintToFile(pdf);
                if (i == 0)
                    timesheet(shortMonth);
                if (i == 1) {
                    CExcel excel;
                    excel.MsubSetupExcelObject(QString(), true, QString());
                    excel.MsubMakeList(false, QStringLiteral("役職一覧"), QString(), QStringLiteral("登録件数"), 2,
                                       VariantTable(), list);
                }
                if (i == 2)
                    timesheet(longMonth);
                run.pids << seen.pid;
                if (!CalcProbe::isPdf(pdf))
                    qWarning("report %d of the %s run printed nothing", i, qPrintable(tag));
            }
            return run;
        };

        Calc::Warm::setEnabled(false);
        const Run own = runAll(QStringLiteral("own"));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(Calc::Warm::processId(), qint64(-1));
        QVERIFY(own.pids[0] != own.pids[1] && own.pids[1] != own.pids[2]);
        Calc::Warm::setEnabled(true);
        const Run kept = runAll(QStringLiteral("kept"));
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(kept.pids, (QList<qint64>{kept.pids[0], kept.pids[0], kept.pids[0]}));
        QCOMPARE(Calc::Warm::processId(), kept.pids[0]);
        QCOMPARE(kept.documents, (QList<int>{1, 1, 1})); // each report's own workbook alone
        QCOMPARE(int(own.files.size()), 3);
        QCOMPARE(int(kept.files.size()), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(CalcProbe::isPdf(m_tmp.filePath(QStringLiteral("kept-%1.pdf").arg(i))));
            QString error;
            const QJsonObject a = xlsDump(own.files[i], error);
            QVERIFY2(!a.isEmpty(), qPrintable(error));
            const QJsonObject b = xlsDump(kept.files[i], error);
            QVERIFY2(!b.isEmpty(), qPrintable(error));
            QVERIFY(a.value(QStringLiteral("cells")).toObject().size() >= 9); // the list: title, count line, 3 × 2 table
            QCOMPARE(b, a);
        }

        Seen shown;
        installHook(shown);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), true, longMonth.nenegetudo);
            excel.MsubMakeKinmuFile(true, longMonth.nenegetudo, longMonth.shozoku, longMonth.kinmu, longMonth.nissuu,
                                    longMonth.jikan, longMonth.youbi, longMonth.jiyuu);
        }
        QVERIFY(shown.shown);
        QVERIFY(shown.pid != kept.pids[0]);
        QVERIFY(!CalcProbe::exists(shown.pid));
        QVERIFY(CalcProbe::running(kept.pids[0]));
        CExcel::endWarmInstance();
        QVERIFY(!CalcProbe::exists(kept.pids[0]));
        QVERIFY(onlySharedRemain());
    }

    // A kept instance that has stopped answering is ended by the deadline when the next report
    // asks for it, and that report is made on a new one.
    void stoppedKeptInstanceIsReplaced()
    {
        const KinmuFileReport r = kinmuMonth(30);
        Seen seen;
        installHook(seen);
        auto print = [&](const QString &pdf) {
            Calc::setPrintToFile(pdf);
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        };
        print(m_tmp.filePath(QStringLiteral("before-stop.pdf"))); // under the default deadline
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        const qint64 first = Calc::Warm::processId();
        QVERIFY(first > 0);
        QCOMPARE(first, seen.pid);
        // The new instance's start and report run under this deadline too: 60 s, long enough for
        // them on a machine kept busy at three times its cores (20 s was not).
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("SpreadsheetTimeout"), 60);
        QList<int> stopped;
        for (int pid : CalcProbe::ourProcesses())
            if (!m_sharedProcesses.contains(pid) && ::kill(pid, SIGSTOP) == 0)
                stopped << pid;
        QVERIFY(!stopped.isEmpty());
        const QString pdf = m_tmp.filePath(QStringLiteral("after-stop.pdf"));
        QElapsedTimer clock;
        clock.start();
        print(pdf);
        const qint64 waited = clock.elapsed();
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        // Not before the deadline; that it ended at all shows in the new instance's report (a wait
        // without an end would leave the test to the suite's own timeout).
        QVERIFY2(waited >= 59900, qPrintable(QString::number(waited)));
        QVERIFY(CalcProbe::isPdf(pdf));
        QVERIFY(seen.pid != first);
        QCOMPARE(Calc::Warm::processId(), seen.pid);
        for (int pid : stopped)
            QTRY_VERIFY_WITH_TIMEOUT(!CalcProbe::running(pid), 5000);
    }

    // The kept instance ends by itself once it has been idle for the idle time.
    void keptInstanceEndsWhenIdle()
    {
        Calc::Warm::setIdleLimit(300);
        Seen seen;
        installHook(seen);
        Calc::setPrintToFile(m_tmp.filePath(QStringLiteral("idle.pdf")));
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QString(), true, QString());
            VariantTable list(1, 1);
            list(0, 0) = QStringLiteral("コード");
            excel.MsubMakeList(false, QStringLiteral("権限一覧"), QString(), QStringLiteral("登録件数"), 0,
                               VariantTable(), list);
        }
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QCOMPARE(Calc::Warm::processId(), seen.pid);
        QTRY_VERIFY_WITH_TIMEOUT(!CalcProbe::exists(seen.pid), 15000);
        QCOMPARE(Calc::Warm::processId(), qint64(-1));
        QVERIFY(onlySharedRemain());
    }

    // A program that ends without ending the kept instance itself still takes it along.
    void keptInstanceEndsAtExit()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVANI_TEST_PRINT_ONE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        const qint64 pid = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLongLong();
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!CalcProbe::running(pid), 5000);
    }

    // A template that already has a sheet named like the month: the copy takes "_2".
    void takenSheetNameGetsSuffix()
    {
        const QString folder = m_tmp.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/テンプレート")));
        const QString month = QStringLiteral("2026年 4月度");
        {
            Calc::Workbook book = m_shared->addWorkbook();
            Calc::Sheet first = book.activeSheet();
            first.setName(QStringLiteral("TEMPLATE(0)"));
            first.copyAfter().setName(month);
            first.select();
            book.saveCopyAs(folder + QStringLiteral("/テンプレート/taken.xls"));
            book.close();
        }
        Settings::setProgramFolder(folder);
        Seen seen;
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/taken.xls"), true, month);
        }
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen.sheets, (QStringList{QStringLiteral("TEMPLATE(0)"), month + QStringLiteral("_2"), month}));
        QCOMPARE(seen.active, month + QStringLiteral("_2"));
    }

    // A missing template: the error box once (not again from the report method), and the
    // instance that was started is gone after the release.
    void missingTemplate()
    {
        const KinmuFileReport r = kinmuMonth(31);
        Seen seen;
        installHook(seen);
        Calc::setPrintToFile(m_tmp.filePath(QStringLiteral("missing.pdf"))); // no printer to refuse the print first
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート\\無い.xls"), false, r.nenegetudo);
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        const auto &shown = m_messages->rec.shown;
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown[0].title, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(shown[0].icon, MsgBox::Warning);
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("ｴﾗｰ番号 %1\r").arg(int(Calc::ErrFileNotFound))),
                 qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(QStringLiteral(" でｴﾗｰが発生しました。\r")));
        QVERIFY(shown[0].text.contains(QStringLiteral("無い.xls")));
        QVERIFY(seen.called);
        QVERIFY(!CalcProbe::exists(seen.pid));
        QVERIFY(onlySharedRemain());
    }

    // A report to be shown where no window can open: the error box, and nothing is started.
    void showWithoutWindowSystem()
    {
        CExcel::setHeadlessShow(false);
        const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        Seen seen;
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), true, QStringLiteral("2026年 4月度"));
        }
        CExcel::setHeadlessShow(true);
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        if (!wayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", wayland);
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QVERIFY(m_messages->rec.shown[0].text.startsWith(QStringLiteral("ｴﾗｰ番号 %1\r").arg(int(Calc::ErrNoDisplay))));
        QVERIFY(!seen.called);
    }

    void plainList_data()
    {
        QTest::addColumn<int>("headerLines");
        QTest::addColumn<int>("records");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("countShown");
        QTest::newRow("no header lines") << 0 << 2 << qint64(1234) << QStringLiteral("1,234");
        QTest::newRow("two header lines, no records") << 2 << 0 << qint64(0) << QStringLiteral("0");
    }
    void plainList()
    {
        QFETCH(int, headerLines);
        QFETCH(int, records);
        QFETCH(qint64, count);
        QFETCH(QString, countShown);
        VariantTable header(headerLines, 2);
        for (int i = 0; i < headerLines; ++i)
            header(i, 0) = QStringLiteral("見出し%1").arg(i);
        VariantTable list(records + 1, 2);
        list(0, 0) = QStringLiteral("コード");
        list(0, 1) = QStringLiteral("名称");
        for (int i = 1; i <= records; ++i) {
            list(i, 0) = QStringLiteral("00%1").arg(i);
            list(i, 1) = QStringLiteral("名称%1").arg(i);
        }
        const int countRow = headerLines ? headerLines + 4 : 3;
        const int tableRow = countRow + 2;

        Seen seen;
        VariantTable top, heads, table;
        QString countText, codeText;
        double countValue = -1;
        bool titleBold = false, headingBold = false, recordBold = true;
        double width = 0, height = 0, fontSize = 0;
        QString fontName;
        double padding = 0;
        QList<int> lines;
        seen.read = [&](Calc::Application &app) {
            top = app.range(QStringLiteral("A1:B1")).values();
            titleBold = app.cell(1, 1).font().bold();
            heads = app.range(3, 1, 4, 2).values();
            countText = app.cell(countRow, 2).text();
            countValue = app.cell(countRow, 2).value().toDouble();
            table = app.range(tableRow, 1, tableRow + records, 2).values();
            headingBold = app.cell(tableRow, 1).font().bold();
            if (records)
                recordBold = app.cell(tableRow + 1, 1).font().bold();
            codeText = app.cell(tableRow + 1, 1).text();
            Calc::Range frame = app.range(tableRow, 1, tableRow + records, 2);
            for (int b : {EdgeLeft, EdgeTop, EdgeBottom, EdgeRight, InsideVertical})
                lines << frame.borders(b).weight();
            if (records)
                lines << frame.borders(InsideHorizontal).weight();
            Calc::Range untouched = app.cell(30, 6);
            width = untouched.columnWidth();
            height = untouched.rowHeight();
            fontName = untouched.font().name();
            fontSize = untouched.font().size();
            padding = untouched.padding();
        };
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QString(), true, QString());
            excel.MsubMakeList(true, QStringLiteral("元号一覧"), QString(), QStringLiteral("登録件数"), count,
                               header, list);
        }
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen.sheets.size(), 1); // the new workbook's own sheet, named by the program
        QCOMPARE(top.at(0, 0).toString(), QStringLiteral("元号一覧"));
        QVERIFY(titleBold);
        if (headerLines) {
            QCOMPARE(heads.at(0, 0).toString(), QStringLiteral("見出し0"));
            QCOMPARE(heads.at(1, 0).toString(), QStringLiteral("見出し1"));
        } else {
            QCOMPARE(heads.at(0, 0).toString(), QStringLiteral("登録件数")); // the count line moves up
        }
        QCOMPARE(countText, countShown);
        QCOMPARE(countValue, double(count)); // a number in the general format, not a text
        QCOMPARE(table.at(0, 0).toString(), QStringLiteral("コード"));
        QVERIFY(headingBold);
        if (records) {
            QVERIFY(!recordBold);
            QCOMPARE(codeText, QStringLiteral("001")); // text cells keep the leading zeros
            QCOMPARE(table.at(records, 1).toString(), QStringLiteral("名称%1").arg(records));
        }
        for (int w : lines)
            QCOMPARE(w, int(Thin));
        QCOMPARE(qRound(width), 20);
        QCOMPARE(qRound(height), 18); // room for a line of the installed Japanese font
        QCOMPARE(fontName, QStringLiteral("Noto Sans CJK JP"));
        QCOMPARE(fontSize, 10.0);
        QVERIFY(padding >= 0.5); // the text keeps off the grid lines
    }

    // A plain list's caller asks the set-up for show mode whatever the list is for: where no
    // window can open, printing still works and only showing fails. The printed page has no
    // header or footer of the program's own.
    void plainListWithoutWindowSystem_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addRow("printed") << false;
        QTest::addRow("shown") << true;
    }
    void plainListWithoutWindowSystem()
    {
        QFETCH(bool, show);
        CExcel::setHeadlessShow(false);
        const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        const QString pdf = m_tmp.filePath(QStringLiteral("list-%1.pdf").arg(show));
        Calc::setPrintToFile(pdf);
        VariantTable list(2, 2);
        list(0, 0) = QStringLiteral("役職コード");
        list(0, 1) = QStringLiteral("役職名称");
        list(1, 0) = QStringLiteral("01");
        list(1, 1) = QStringLiteral("部長");
        Seen seen;
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QString(), true, QString());
            excel.MsubMakeList(show, QStringLiteral("役職一覧"), QString(), QStringLiteral("登録件数"), 1, VariantTable(), list);
        }
        CExcel::setHeadlessShow(true);
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        if (!wayland.isEmpty())
            qputenv("WAYLAND_DISPLAY", wayland);
        CExcel::endWarmInstance(); // a printed list's instance is kept until the program ends
        QVERIFY(!CalcProbe::exists(seen.pid));
        if (show) {
            QCOMPARE(int(m_messages->rec.shown.size()), 1);
            QVERIFY(m_messages->rec.shown[0].text.startsWith(QStringLiteral("ｴﾗｰ番号 %1\r").arg(int(Calc::ErrNoDisplay))));
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(QStringLiteral("役職一覧")) && page.contains(QStringLiteral("部長")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("Sheet1")) && !page.contains(QStringLiteral("Page 1")), qPrintable(page));
    }

    // A site that has another font names it in the settings; the templates' reports take it.
    void siteFont()
    {
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("SpreadsheetFont"),
                      QStringLiteral("Noto Serif CJK JP"));
        const KinmuFileReport r = kinmuMonth(31);
        Seen seen;
        QString title, label;
        seen.read = [&](Calc::Application &app) {
            title = app.range(QStringLiteral("A1")).font().name();
            label = app.range(QStringLiteral("I10")).font().name();
        };
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), true, r.nenegetudo);
            excel.MsubMakeKinmuFile(true, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("SpreadsheetFont"), QString());
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(title, QStringLiteral("Noto Serif CJK JP"));
        QCOMPARE(label, QStringLiteral("Noto Serif CJK JP"));
    }

    // A spreadsheet program that stops answering (here: stopped) is killed when a call has
    // waited the deadline; the report ends with the error box and nothing is left running.
    void stoppedProgramIsEnded()
    {
        const KinmuFileReport r = kinmuMonth(30);
        // The instance is started under the default deadline (a start on a busy machine can take
        // long) and kept; the report below takes it with the short deadline.
        Calc::setPrintToFile(m_tmp.filePath(QStringLiteral("warm-up.pdf")));
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
        }
        QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
        QVERIFY(Calc::Warm::processId() > 0);
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("SpreadsheetTimeout"), 10);
        QList<int> stopped;
        qint64 waited = -1;
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
            QVERIFY2(m_messages->rec.shown.empty(), qPrintable(m_messages->rec.lastText()));
            for (int pid : CalcProbe::ourProcesses())
                if (!m_sharedProcesses.contains(pid) && ::kill(pid, SIGSTOP) == 0)
                    stopped << pid;
            QVERIFY(!stopped.isEmpty());
            QElapsedTimer clock;
            clock.start();
            excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
            waited = clock.elapsed();
        }
        // Not before the deadline; that the deadline ended the wait shows in the message below.
        QVERIFY2(waited >= 9900, qPrintable(QString::number(waited)));
        const auto &shown = m_messages->rec.shown;
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown[0].title, QStringLiteral("ｴﾗｰ"));
        QVERIFY2(shown[0].text.startsWith(QStringLiteral("ｴﾗｰ番号 %1\r").arg(int(Calc::ErrTimeout))), qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(QStringLiteral("10秒以内に応答しなかった")));
        QTRY_VERIFY_WITH_TIMEOUT(onlySharedRemain(), 5000);
        for (int pid : stopped)
            QVERIFY(!CalcProbe::running(pid));
    }

    // An instance whose client was killed before it could quit it is ended at the next start.
    void leftoverInstanceIsCleared()
    {
        const Calc::Instance left = Calc::Process::spawn(true);
        // The client is gone: its owner file names a process that no longer exists.
        qint64 dead = 0;
        QVERIFY(QProcess::startDetached(QStringLiteral("true"), {}, {}, &dead));
        QTRY_VERIFY(!CalcProbe::exists(dead));
        {
            QFile owner(left.profileDir + QStringLiteral("/owner"));
            QVERIFY(owner.open(QIODevice::WriteOnly | QIODevice::Truncate));
            owner.write(QByteArray::number(dead));
        }
        QVERIFY(Calc::Process::running(left));
        // Its pipes, the connection's and the program's own single-instance one, once it listens.
        QStringList sockets;
        const auto leftsOwn = [this] {
            QList<int> pids = CalcProbe::ourProcesses();
            pids.removeIf([this](int pid) { return m_sharedProcesses.contains(pid); });
            return CalcProbe::socketsOf(pids);
        };
        QTRY_VERIFY_WITH_TIMEOUT((sockets = leftsOwn()).size() >= 2, 30000);
        CExcel::clearStaleInstances();
        QVERIFY(Calc::Process::waitForExit(left, 5000)); // here the test is its parent and reaps it
        QTRY_VERIFY_WITH_TIMEOUT(onlySharedRemain(), 5000);
        // The folder of an ended instance goes too: at a later clearing, if the last of its
        // processes was still writing into it at this one (seen on a loaded machine).
        QTRY_VERIFY_WITH_TIMEOUT(
            [&left] {
                CExcel::clearStaleInstances();
                return !QFileInfo::exists(left.profileDir);
            }(),
            5000);
        // A killed program's sockets stay in /tmp unless they are removed for it.
        for (const QString &socket : sockets)
            QVERIFY2(!QFileInfo::exists(socket), qPrintable(socket));
    }

    // Another program's profile still being made has no owner file yet: clearing leaves it,
    // while one left by a program that has ended goes.
    void profileBeingMadeIsLeft()
    {
        QProcess maker;
        maker.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(maker.waitForStarted());
        qint64 dead = 0;
        QVERIFY(QProcess::startDetached(QStringLiteral("true"), {}, {}, &dead));
        QTRY_VERIFY(!CalcProbe::exists(dead));
        const QDir base(Calc::Process::baseFolder());
        const QString making = base.filePath(QStringLiteral("%1-1-0000abcd/user").arg(maker.processId()));
        const QString left = base.filePath(QStringLiteral("%1-1-0000abcd/user").arg(dead));
        QVERIFY(QDir().mkpath(making) && QDir().mkpath(left));
        CExcel::clearStaleInstances();
        QVERIFY(QFileInfo::exists(making));
        QVERIFY(!QFileInfo::exists(left));
        maker.kill();
        maker.waitForFinished();
        CExcel::clearStaleInstances();
        QVERIFY(!QFileInfo::exists(making));
    }

    // Print mode through the report object with no printer on the system, or when the settings
    // name a printer that is not there: 印刷不可, nothing sent to print, and the instance still goes
    // away. The spreadsheet program's own list is not asked: it offers a generic printer of its
    // own where the system has none.
    void printerMissing_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("templated");
        QTest::addRow("configured printer missing, plain list") << "KorvaniNoSuchPrinter" << false;
        QTest::addRow("configured printer missing, 勤務表") << "KorvaniNoSuchPrinter" << true;
        QTest::addRow("no printer, plain list") << "" << false;
        QTest::addRow("no printer, 勤務表") << "" << true;
    }
    void printerMissing()
    {
        QFETCH(QString, configured);
        QFETCH(bool, templated);
        if (configured.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this system has a printer");
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), configured);
        Seen seen;
        installHook(seen);
        int printed = 0;
        Calc::setStageClock([&](Calc::Stage stage, qint64) { printed += stage == Calc::Stage::Print; });
        {
            CExcel excel;
            if (templated) {
                const KinmuFileReport r = kinmuMonth(31);
                excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
                excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
            } else {
                excel.MsubSetupExcelObject(QString(), false, QString());
                VariantTable list(1, 1);
                list(0, 0) = QStringLiteral("コード");
                excel.MsubMakeList(false, QStringLiteral("役職一覧"), QString(), QStringLiteral("登録件数"), 0,
                                   VariantTable(), list);
            }
        }
        Calc::setStageClock({});
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QString());
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QCOMPARE(m_messages->rec.shown[0].title, QStringLiteral("印刷不可"));
        QVERIFY(m_messages->rec.shown[0].text.contains(configured.isEmpty() ? QStringLiteral("プリンタが設定されていません。")
                                                                            : QStringLiteral("KorvaniNoSuchPrinter")));
        QVERIFY(m_messages->rec.shown[0].text.endsWith(QStringLiteral("印刷できませんでした。")));
        QCOMPARE(printed, 0);
        QVERIFY(!CalcProbe::exists(seen.pid));
        QVERIFY(onlySharedRemain());
    }
};

namespace {

// The child of keptInstanceEndsAtExit: one printed report, its kept instance's process id on
// standard output, then the program's ordinary end, returning from main.
int printOneAndEnd(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    Settings::setConfigFolder(tmp.filePath(QStringLiteral("config")));
    Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
    Calc::setPrintToFile(tmp.filePath(QStringLiteral("child.pdf")));
    const KinmuFileReport r = kinmuMonth(31);
    {
        CExcel excel;
        excel.MsubSetupExcelObject(QStringLiteral("テンプレート/勤務表.xls"), false, r.nenegetudo);
        excel.MsubMakeKinmuFile(false, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
    }
    std::printf("%lld\n", static_cast<long long>(Calc::Warm::processId()));
    return CalcProbe::isPdf(tmp.filePath(QStringLiteral("child.pdf"))) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("KORVANI_TEST_PRINT_ONE"))
        return printOneAndEnd(argc, argv);
    QCoreApplication app(argc, argv);
    TstExcelReports test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_excel_reports.moc"
