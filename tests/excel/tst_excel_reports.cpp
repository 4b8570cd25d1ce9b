// The report class against the real spreadsheet program (headless). Each report starts its own
// private instance, as in use; the cells are read back through the instance at the release,
// before it quits. One shared instance serves the checks that need no report object.
#include "calcprobe.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/palette.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "excel/kinmuoutput.h"
#include "excel/reportlogic.h"
#include "support/testdb.h"
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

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

int expectedIndex(qint32 colour, bool withPurple)
{
    const int i = ReportLogic::GfncintColorIndex(colour, withPurple);
    return i == 0 ? kAutomatic : i;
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
        CExcel::setReleaseHook({});
        g_seen = nullptr;
        delete m_messages;
        m_messages = nullptr;
        Calc::setPrintToFile(QString());
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
    }

    // The templates the build makes: TEMPLATE(0) alone and active as the file opens.
    void templatesHoldOneActiveSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("勤務表") << CellMap::Kinmu::kFile;
        QTest::newRow("勤務表詳細") << CellMap::KinmuShosai::kFile;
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
        using namespace CellMap::Kinmu;
        const KinmuFileReport r = kinmuMonth(days);
        const QString pdf = m_tmp.filePath(QStringLiteral("kinmu-%1.pdf").arg(days));
        Calc::setPrintToFile(pdf);

        Seen seen;
        QString title, selection, gFormat, jFormat, gText;
        VariantTable shozoku, table, nissuu, jikan, afterTable;
        QList<int> colB, colC, colD;
        int bottomLine = 0;
        bool visible = false, alerts = false;
        QString templateA1, templateB11;
        seen.read = [&](Calc::Application &app) {
            const Calc::Sheet templ = app.activeWorkbook().worksheet(QStringLiteral("TEMPLATE(0)"));
            templateA1 = templ.range(QStringLiteral("A1")).text();
            templateB11 = templ.range(QStringLiteral("B11")).text();
            title = app.range(kTitle).text();
            shozoku = app.range(kShozoku).values();
            table = app.range(kDays).values();
            nissuu = app.range(kNissuu).values();
            jikan = app.range(kJikan).values();
            for (int i = 0; i < kSlots; ++i) {
                colB << app.cell(kFirstDayRow + i, 2).font().colorIndex();
                colC << app.cell(kFirstDayRow + i, 3).font().colorIndex();
                colD << app.cell(kFirstDayRow + i, 4).font().colorIndex();
            }
            gFormat = app.range(QStringLiteral("G11")).numberFormatLocal();
            jFormat = app.range(QStringLiteral("J38")).numberFormatLocal();
            gText = app.range(QStringLiteral("G11")).text();
            // The table's bottom line sits right under the last day once the spare rows are gone.
            bottomLine = app.cell(kFirstDayRow + days, 2).borders(EdgeTop).weight();
            afterTable = app.range(kFirstDayRow + days, 2, kFirstDayRow + days, 7).values();
            selection = app.activeWorkbook().selectionAddress();
            visible = app.visible();
            alerts = app.displayAlerts();
        };
        const QString templateFile = QDir(Settings::programFolder()).filePath(kFile);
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
            QCOMPARE(seen.sheets, (QStringList{QStringLiteral("TEMPLATE(0)"), r.nenegetudo}));
            QCOMPARE(seen.active, r.nenegetudo);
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

        QCOMPARE(title, r.nenegetudo + QStringLiteral("　勤務表"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(shozoku.at(i, 0).toString(), r.shozoku.at(i, 0).toString());
        for (int i = 0; i < days; ++i) {
            QCOMPARE(table.at(i, 0).toDouble(), double(i + 1));
            QCOMPARE(table.at(i, 1).toString(), weekday(i));
            QCOMPARE(table.at(i, 2).toString(), r.kinmu.at(i, 2).toString());
            QCOMPARE(table.at(i, 3).toString(), QStringLiteral("08:30")); // clock columns are text
            QCOMPARE(table.at(i, 4).toString(), QStringLiteral("17:30"));
            QCOMPARE(table.at(i, 5).toDouble(), 8.0);
            QCOMPARE(colB.at(i), expectedIndex(r.youbi[i], false));
            QCOMPARE(colC.at(i), expectedIndex(r.youbi[i], false));
            QCOMPARE(colD.at(i), expectedIndex(r.jiyuu[i], true));
        }
        // Short months: the spare day rows are deleted, the totals beside them stay in place.
        for (int c = 0; c < 6; ++c)
            QVERIFY(!afterTable.at(0, c).isValid());
        QCOMPARE(bottomLine, int(Medium));
        for (int i = 0; i < 17; ++i)
            QCOMPARE(nissuu.at(i, 0).toDouble(), double(i + 1));
        for (int i = 0; i < 11; ++i)
            QCOMPARE(jikan.at(i, 0).toDouble(), 100.5 + i);
        QCOMPARE(gFormat, kTimeFormat);
        QCOMPARE(jFormat, kTimeFormat);
        QCOMPARE(gText, QStringLiteral("8.00"));

        QVERIFY(!CalcProbe::exists(seen.pid));
        QVERIFY(onlySharedRemain());
        QCOMPARE(readAll(templateFile), templateBefore); // the template file itself is never written
    }

    void kinmuShosai()
    {
        using namespace CellMap::KinmuShosai;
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

        const int up = kSlots - days; // rows the short month removes
        Seen seen;
        VariantTable table, totals, counts, kmTop, kmEnd, kjTop;
        QString totalsCaption, jFormat, vFormat;
        QList<int> colA, colC, colD, colE;
        seen.read = [&](Calc::Application &app) {
            table = app.range(kDays).values();
            totalsCaption = app.range(QStringLiteral("A%1").arg(39 - up)).text();
            totals = app.range(QStringLiteral("J%1:V%1").arg(39 - up)).values();
            counts = app.range(QStringLiteral("V%1:V%2").arg(41 - up).arg(45 - up)).values();
            kmTop = app.range(QStringLiteral("D%1:G%1").arg(42 - up)).values();
            kmEnd = app.range(QStringLiteral("D%1:G%2").arg(82 - up).arg(83 - up)).values();
            kjTop = app.range(QStringLiteral("N%1:R%1").arg(42 - up)).values();
            for (int i = 0; i < days; ++i) {
                colA << app.cell(kFirstDayRow + i, 1).font().colorIndex();
                colC << app.cell(kFirstDayRow + i, 3).font().colorIndex();
                colD << app.cell(kFirstDayRow + i, 4).font().colorIndex();
                colE << app.cell(kFirstDayRow + i, 5).font().colorIndex();
            }
            jFormat = app.range(QStringLiteral("J8")).numberFormatLocal();
            vFormat = app.range(QStringLiteral("V%1").arg(45 - up)).numberFormatLocal();
        };
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(kFile, true, r.nenegetudo);
            excel.MsubMakeKinmuShosai(true, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi,
                                      r.shukkinKbn, r.jiyuu1, r.jiyuu2, r.kmJy, r.kkJy, r.kjJy);
        }
        QVERIFY(m_messages->rec.shown.empty());
        QCOMPARE(seen.active, r.nenegetudo);
        for (int i = 0; i < days; ++i) {
            QCOMPARE(table.at(i, 0).toDouble(), double(i + 1));
            QCOMPARE(table.at(i, 2).toString(), r.kinmu.at(i, 2).toString());
            QCOMPARE(table.at(i, 8).toString(), QStringLiteral("17:30"));
            QCOMPARE(table.at(i, 21).toDouble(), 1.25);
            QCOMPARE(colA.at(i), expectedIndex(r.youbi[i], false));
            QCOMPARE(colC.at(i), r.shukkinKbn[i] == 1 ? 3 : kAutomatic);
            QCOMPARE(colD.at(i), expectedIndex(r.jiyuu1[i], true));
            QCOMPARE(colE.at(i), expectedIndex(r.jiyuu2[i], true));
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
            excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, true, QStringLiteral("2026年 4月度"));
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
        QCOMPARE(qRound(height), 12);
        QCOMPARE(fontName, QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(fontSize, 10.0);
    }

    // Print mode through the report object when the settings name a printer that is not there:
    // a clear message, and the instance still goes away.
    void printerMissing()
    {
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"),
                      QStringLiteral("KorvaniNoSuchPrinter"));
        Seen seen;
        installHook(seen);
        {
            CExcel excel;
            excel.MsubSetupExcelObject(QString(), false, QString());
            VariantTable list(1, 1);
            list(0, 0) = QStringLiteral("コード");
            excel.MsubMakeList(false, QStringLiteral("役職一覧"), QString(), QStringLiteral("登録件数"), 0,
                               VariantTable(), list);
        }
        Settings::set(QStringLiteral("KORVANIV1"), QStringLiteral("Setup"), QStringLiteral("Printer"), QString());
        QCOMPARE(int(m_messages->rec.shown.size()), 1);
        QCOMPARE(m_messages->rec.shown[0].title, QStringLiteral("印刷不可"));
        QVERIFY(m_messages->rec.shown[0].text.contains(QStringLiteral("KorvaniNoSuchPrinter")));
        QVERIFY(!CalcProbe::exists(seen.pid));
        QVERIFY(onlySharedRemain());
    }
};

QTEST_GUILESS_MAIN(TstExcelReports)
#include "tst_excel_reports.moc"
