// Every workbook keeps what the program hands it as text as text: names, codes and short
// names such as "-3", "007" or "1/2" are read back as texts by a reader of Excel files that is
// not LibreOffice, in whichever column they stand, while the hours and amounts of the columns
// the templates format for figures are numbers. Each report gets the three texts in every cell
// of its first table row and in every single text, a figure text in every cell of the second
// row, and is printed (to a PDF) and saved for the outside reader.
#include "calcprobe.h"
#include "xlsdump.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/cexcel.h"
#include "support/testdb.h"
#include <QDate>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// A cell that takes its input as typed would turn each of these into something else: "-3" into the
// number -3, "007" into 7 and "1/2" into a date. textsStayTexts looks for just those conversions,
// so a text added here needs its own check there.
const QStringList kTexts = {QStringLiteral("-3"), QStringLiteral("007"), QStringLiteral("1/2")};
// Stored as a number this is 12.5, which binary floating point holds exactly, so textsStayTexts
// may compare with ==. It also differs from the counts 0, 1 and 2 that the test lets through.
const QString kFigure = QStringLiteral("12.50");

// rows × columns, row 0 the three texts in turn (each table starting on the next), row 1 the
// figure text, the rest empty.
VariantTable mixed(int rows, int columns)
{
    // The counter lives on across calls and reports, so one table after another begins on a
    // different text: the first call starts at 1 and puts "007" in column 0, the second puts "1/2"
    // there. What a cell gets depends on the calls before it, so no test may expect a given text
    // in a given cell.
    static int start = 0;
    ++start;
    VariantTable t(rows, columns);
    for (int c = 0; c < columns; ++c) {
        t(0, c) = kTexts[(start + c) % 3];
        // A table of one row, such as the totals line mixed(1, 13), carries the texts and no
        // figure.
        if (rows > 1)
            t(1, c) = kFigure;
    }
    return t;
}

// The i-th single text.
QString s(int i) { return kTexts[i % 3]; }

// One entry for each of the 31 days that the day tables have room for.
QList<qint32> colours() { return QList<qint32>(31, 0); }

using Make = std::function<void(CExcel &)>;

// Every report method with its template.
const QList<std::pair<QString, Make>> &reports()
{
    // Built once and kept for the whole run, so an index or a reference into it stays good from
    // the data function to the test. The lambdas call mixed() when a report is made, so building
    // the list does not move its counter. The name serves as the template's file stem, the row's
    // tag and the stem of the output files.
    static const QList<std::pair<QString, Make>> all = {
        {QStringLiteral("勤務表"), [](CExcel &x) {
             // The leading false goes with the false that textsStayTexts hands to
             // MsubSetupExcelObject: the report is printed, not shown.
             x.MsubMakeKinmuFile(false, s(0), mixed(4, 1), mixed(31, 6), mixed(17, 1), mixed(11, 1), colours(), colours());
         }},
        {QStringLiteral("勤務表詳細"), [](CExcel &x) {
             x.MsubMakeKinmuShosai(false, s(0), mixed(4, 1), mixed(31, 22), mixed(5, 1), mixed(1, 13), colours(),
                                   QList<int>(31, 0), colours(), colours(), mixed(41, 4), mixed(41, 4), mixed(41, 5));
         }},
        {QStringLiteral("作業表"), [](CExcel &x) {
             // The job count of 2 goes with the two rows mixed() fills in the name and total
             // tables; their other job rows stay empty.
             x.MsubMakeSagyoFile(false, s(0), 2, mixed(4, 1), mixed(100, 4), mixed(103, 31), mixed(102, 1), colours(),
                                 colours());
         }},
        {QStringLiteral("勤務表一覧"), [](CExcel &x) {
             x.MsubMakeKinmuList(false, s(0), mixed(3, 1), s(1), s(2), mixed(2, 16), mixed(1, 13));
         }},
        {QStringLiteral("有休一覧"), [](CExcel &x) {
             x.MsubMakeYuukyuList(false, s(0), mixed(4, 1), s(1), s(2), s(0), 1, 1, 1, mixed(2, 8));
         }},
        {QStringLiteral("有休取得数"), [](CExcel &x) { x.MsubMakeYuukyuShutoku(false, s(0), mixed(4, 1), mixed(2, 5)); }},
        {QStringLiteral("休出一覧"), [](CExcel &x) {
             x.MsubMakeKyushutuList(false, s(0), mixed(4, 1), s(1), s(2), s(0), s(1), mixed(2, 8));
         }},
        {QStringLiteral("振替出勤一覧"), [](CExcel &x) {
             x.MsubMakeFurishutuList(false, s(0), mixed(4, 1), s(1), s(2), mixed(2, 6));
         }},
        {QStringLiteral("勤務表履歴"), [](CExcel &x) { x.MsubMakeKinmuRireki(false, s(0), mixed(4, 1), mixed(29, 2), mixed(29, 1)); }},
        {QStringLiteral("作業表履歴"), [](CExcel &x) {
             x.MsubMakeSagyoRireki(false, s(0), mixed(4, 1), s(1), s(2), mixed(2, 5), mixed(2, 2), mixed(3, 2), mixed(2, 1));
         }},
        {QStringLiteral("作業表一覧"), [](CExcel &x) {
             x.MsubMakeSagyohyoList(false, s(0), mixed(3, 1), mixed(2, 3), mixed(2, 10), mixed(1, 3));
         }},
        {QStringLiteral("単価一覧"), [](CExcel &x) { x.MsubMakeTankaList(false, s(0), mixed(3, 1), s(1), s(2), mixed(2, 4)); }},
        {QStringLiteral("作業一覧"), [](CExcel &x) {
             x.MsubMakeSagyoList(false, s(0), mixed(3, 1), mixed(2, 2), mixed(3, 1), mixed(3, 1), mixed(2, 14));
         }},
        {QStringLiteral("作業情報"), [](CExcel &x) {
             // These two single values, the amount and the unit price, take the figure text; the
             // single texts around them take s(i) in turn.
             x.MsubMakeSagyoJoho(false, s(0), s(1), s(2), s(0), s(1), s(2), s(0), s(1), s(2), kFigure, kFigure, true, s(1),
                                 s(2), s(0), s(1), s(2), mixed(7, 7));
         }},
        {QStringLiteral("所属コード一覧"), [](CExcel &x) {
             x.MsubMakeShozokuList(false, s(0), s(1), s(2), mixed(2, 3), 1, 0, mixed(2, 3), 1, 0, mixed(2, 3), 1, 0);
         }},
        {QStringLiteral("社員一覧"), [](CExcel &x) {
             x.MsubMakeShainList(false, s(0), mixed(3, 1), s(1), s(2), mixed(2, 2), mixed(2, 11));
         }},
        {QStringLiteral("社員基本情報"), [](CExcel &x) { x.MsubMakeShainKihon(false, mixed(23, 5), mixed(23, 4), QString()); }},
        {QStringLiteral("社員連絡先"), [](CExcel &x) { x.MsubMakeShainRenraku(false, mixed(22, 10)); }},
        {QStringLiteral("会社基本情報設定"), [](CExcel &x) {
             x.MsubMakeKaishaKihon(false, s(0), s(1), s(2), s(0), s(1), s(2), s(0), s(1), mixed(2, 9));
         }},
        {QStringLiteral("会社勤務環境設定"), [](CExcel &x) {
             x.MsubMakeKaishaKankyou(false, s(0), s(1), s(2), s(0), s(1), s(2), s(0), s(1), s(2), mixed(2, 4));
         }},
        {QStringLiteral("事由一覧"), [](CExcel &x) { x.MsubMakeJiyuuList(false, s(0), mixed(2, 6), 1, 0, mixed(2, 7), 1, 0); }},
        {QStringLiteral("社員職歴公的資格"), [](CExcel &x) {
             x.MsubMakeShainShokureki(false, s(0), s(1), mixed(2, 6), mixed(2, 7), mixed(2, 6));
         }},
        {QStringLiteral("社員家族情報"), [](CExcel &x) { x.MsubMakeShainKazoku(false, s(0), s(1), mixed(2, 8)); }},
        {QStringLiteral("工程一覧"), [](CExcel &x) {
             x.MsubMakeKouteiList(false, mixed(2, 2), 1, 0, mixed(2, 2), 1, 0, mixed(2, 2), 1, 0);
         }},
        {QStringLiteral("資格趣味一覧"), [](CExcel &x) { x.MsubMakeSikakuShumiList(false, s(0), mixed(2, 2), 1, 0, mixed(2, 2), 1, 0); }},
        {QStringLiteral("Pelorin"), [](CExcel &x) {
             x.MsubMakePelorin(false, s(0), mixed(3, 1), s(1), mixed(1, 10), s(2), mixed(2, 12), {s(0), s(1)});
         }},
        {QStringLiteral("出退勤時刻一覧"), [](CExcel &x) {
             x.MsubMakeShuttaiJikoku(false, s(0), mixed(4, 1), mixed(31, 11), colours(), colours(), colours(), colours(),
                                     colours(), colours());
         }},
        {QStringLiteral("伝言一覧"), [](CExcel &x) { x.MsubMakeMsgList(false, s(0), s(1), s(2), mixed(2, 4)); }},
    };
    return all;
}

// Any code other than General and the text format @ counts as a figure format, date formats and
// "#,##0.00" among them. In such a cell textsStayTexts accepts whatever number it finds.
bool isFigureFormat(const QString &code) { return code != u"General" && code != u"@"; }

// A date of 2 January (of any year) as the serial number a cell holds.
bool isSecondOfJanuary(double serial)
{
    // Day 0 of the serials is 30 December 1899, so serial 3 is 2 January 1900 and 46024 is 2
    // January 2026. The cast drops a time of day; the floor comparison below then turns such a
    // serial down.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(serial));
    return serial == std::floor(serial) && serial > 0 && d.month() == 1 && d.day() == 2;
}

} // namespace

// Both tests make their report inside a block, so the CExcel is gone and its output complete
// before anything is read. The print target and the release hook are static state: a test that
// sets them puts them back before its checks.
class TstExcelTexts : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // A folder of its own keeps the run apart from the settings of the account it runs under.
        // The program folder set next is where the relative テンプレート paths are looked up.
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        // The format the reports give their hours. It must be neither General nor @, or
        // isFigureFormat would take the hours for plain numbers.
        GstrTimeFormat = QStringLiteral("#,##0.00");
    }
    void cleanupTestCase()
    {
        CExcel::setReleaseHook({});
        // A printed report can leave its instance running for the next one, and ourProcesses()
        // would count that as left behind. It is ended here so that the check below speaks of real
        // leftovers.
        CExcel::endWarmInstance();
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }

    // A text is written as text in every workbook; only the figure columns (formatted for
    // hours or amounts by the template or the method) hold numbers, and the counts the methods
    // write (2 rows).
    void textsStayTexts_data()
    {
        // The row carries a position in reports(), and textsStayTexts looks the template name and
        // the lambda up again by it.
        QTest::addColumn<int>("index");
        // Checked in both directions: a report named below must hold 12.5 as a number in some
        // figure cell, and a report not named must hold it in none. A template that gains its
        // first figure column has to be added to the list.
        QTest::addColumn<bool>("figures");
        // Hours, yen and dates (the employees' days of entry and leaving); the holiday-work list
        // shows its times as the screen does, as texts.
        const QStringList withFigures = {QStringLiteral("勤務表"),    QStringLiteral("勤務表詳細"), QStringLiteral("作業表"),
                                         QStringLiteral("勤務表一覧"), QStringLiteral("勤務表履歴"), QStringLiteral("作業表履歴"),
                                         QStringLiteral("作業表一覧"), QStringLiteral("作業一覧"),  QStringLiteral("作業情報"),
                                         QStringLiteral("単価一覧"),  QStringLiteral("社員一覧")};
        for (int i = 0; i < reports().size(); ++i)
            QTest::addRow("%s", qPrintable(reports()[i].first)) << i << withFigures.contains(reports()[i].first);
    }
    void textsStayTexts()
    {
        QFETCH(int, index);
        QFETCH(bool, figures);
        const auto &[stem, make] = reports()[index];
        const QString xls = m_tmp.filePath(stem + QStringLiteral(".xls"));
        ScopedMessages messages;
        // Set before the report is made, so that its print goes to this file and not to a queue.
        Calc::setPrintToFile(m_tmp.filePath(stem + QStringLiteral(".pdf")));
        // Runs at the release, while the filled workbook is still open; the copy saved here is
        // what the outside reader gets. The path is captured by value because the hook is stored
        // beyond this statement.
        CExcel::setReleaseHook([xls](Calc::Application &app, bool) {
            try {
                app.activeWorkbook().saveCopyAs(xls, QStringLiteral("xls"));
            } catch (const Calc::Error &e) {
                // Caught so that the error does not travel out of the release. With no file saved,
                // the xlsDump check further down is what fails.
                qWarning("saving the report failed: %s", e.what());
            }
        });
        {
            CExcel x;
            x.MsubSetupExcelObject(QStringLiteral("テンプレート/%1.xls").arg(stem), false, QString());
            make(x);
        }
        // Undone before the first check: a failing QVERIFY2 returns at once and would leave this
        // report's hook and PDF path to the next row.
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY2(messages.rec.shown.empty(), qPrintable(messages.rec.lastText()));
        QString error;
        const QJsonObject book = xlsDump(xls, error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        // Values and formats share their keys (sheet name, "!" and address), so a cell's format is
        // found by the key of its value.
        const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
        const QJsonObject formats = book.value(QStringLiteral("formats")).toObject();
        QSet<QString> texts;
        bool figure = false;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            // The reader gives a text cell as a JSON string and a numeric cell as a number, which
            // is the difference under test. A "-3" kept as text joins the set; a converted one
            // goes on to the checks below.
            if (it.value().isString()) {
                texts << it.value().toString();
                continue;
            }
            const double v = it.value().toDouble();
            const QString format = formats.value(it.key()).toString();
            // The first table row puts the three texts into the figure columns too, where -3 or 7
            // is a proper number. Values are therefore not judged here; 12.5 is noted as proof
            // that the figure text became a number.
            if (isFigureFormat(format)) {
                figure = figure || v == 12.5;
                continue;
            }
            // Outside the figure columns these values are what the three texts become when a cell
            // converts them.
            QVERIFY2(v != -3 && v != 7 && !isSecondOfJanuary(v),
                     qPrintable(QStringLiteral("%1 holds the number %2 (format %3)").arg(it.key()).arg(v).arg(format)));
            // What remains has to be a small count, such as 2 for the two filled rows. A 12.5 in a
            // General cell stops here as well, so outside the figure columns the figure text must
            // stay text too.
            QVERIFY2(v == 2 || v == 0 || v == 1,
                     qPrintable(QStringLiteral("%1 holds the number %2 (format %3)").arg(it.key()).arg(v).arg(format)));
        }
        // Without this, a report that wrote none of its texts could pass the loop above.
        for (const QString &t : kTexts)
            QVERIFY2(texts.contains(t), qPrintable(t));
        QCOMPARE(figure, figures);
    }

    // The largest valid figures and the longest valid names show whole on the printed page:
    // no "###" in place of a figure, no name cut at its cell's edge (the PDF's text would hold
    // it whole either way). Figures of 10,000 employees: 744 hours a month each, at the largest
    // price of 99,999 yen; the longest employee number and name the masters take.
    void largestShownWhole_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("words");
        // 10,000 employees at 744 hours give 7,440,000 hours a month and 44,640,000 in six months,
        // which at 99,999 yen cost 743,992,560,000 and 4,463,955,360,000. A budget of 999,999,999
        // a month less that cost leaves -742,992,560,001, and over six months -4,457,955,360,006.
        QTest::addRow("作業情報") << "作業情報"
                                  << QStringList{"4,463,955,360,000", "-4,457,955,360,006", "743,992,560,000",
                                                 "-742,992,560,001", "44,640,000.00", "-44,640,000.00", "99,999円"};
        // The employee's cell is looked up by two pieces of its text, the given name and the
        // number. 310,000 is 31 days for each of 10,000 employees, 7,440,000.00 their 744 hours
        // each.
        QTest::addRow("勤務表一覧") << "勤務表一覧" << QStringList{"左衛門之助太郎", "999990", "7,440,000.00", "310,000"};
    }
    void largestShownWhole()
    {
        QFETCH(QString, stem);
        QFETCH(QStringList, words);
        const QString pdf = m_tmp.filePath(stem + QStringLiteral("-largest.pdf"));
        ScopedMessages messages;
        Calc::setPrintToFile(pdf);
        {
            CExcel x;
            x.MsubSetupExcelObject(QStringLiteral("テンプレート/%1.xls").arg(stem), false, QString());
            // The half-year table has a heading row and six rows of figures; columns 0 to 5 are
            // the months April to September, column 6 their total.
            if (stem == u"作業情報") {
                VariantTable half(7, 7);
                const QStringList months = {"4月", "5月", "6月", "7月", "8月", "9月", "合計"};
                for (int c = 0; c < 7; ++c) {
                    const bool total = c == 6;
                    half(0, c) = months[c];
                    half(1, c) = half(2, c) = QString(total ? "44,640,000.00" : "7,440,000.00");
                    // The minus sign makes this figure one character longer than the hours above
                    // it, so the difference row asks for more width than the rows it is drawn
                    // from.
                    half(3, c) = QString(total ? "-44,640,000.00" : "-7,440,000.00");
                    half(4, c) = half(5, c) = QString(total ? "4,463,955,360,000" : "743,992,560,000");
                    half(6, c) = QString(total ? "-4,457,955,360,006" : "-742,992,560,001");
                }
                x.MsubMakeSagyoJoho(false, QStringLiteral("2026年度上期"), QStringLiteral("001：本社"), QStringLiteral("010：営業部"),
                                    QStringLiteral("011：第一課"), QStringLiteral("A-001"), QStringLiteral("開発"),
                                    QStringLiteral("ｶｲﾊﾂ"), QStringLiteral("000123：山田　太郎"), QStringLiteral("顧客"),
                                    QStringLiteral("999,999,999"), QStringLiteral("標準単価：99,999円"), false, QString(),
                                    QStringLiteral("44,640,000.00"), QStringLiteral("2026/04/01"),
                                    QStringLiteral("2026/09/30"), QString(), half);
            } else {
                VariantTable list(1, 16), total(1, 13);
                list(0, 0) = QStringLiteral("1");
                list(0, 1) = QStringLiteral("999990：長谷川原　左衛門之助太郎");
                list(0, 3) = QStringLiteral("2026/12/18 10:00");
                // Columns 6 to 10 hold hours, the other columns from 4 on hold days. A total in
                // column c belongs to list column c + 3, which is why the hours of the totals line
                // are columns 3 to 7.
                for (int c = 4; c < 16; ++c)
                    list(0, c) = QString(c >= 6 && c <= 10 ? "744.00" : "31");
                for (int c = 1; c < 13; ++c)
                    total(0, c) = QString(c >= 3 && c <= 7 ? "7,440,000.00" : "310,000");
                x.MsubMakeKinmuList(false, QStringLiteral("2026年12月度　勤務表一覧"),
                                    VariantTable::column({QStringLiteral("001：本社"), QStringLiteral("010：営業部"),
                                                          QStringLiteral("011：第一課")}),
                                    QStringLiteral("社員番号"), QStringLiteral("昇順"), list, total);
            }
        }
        Calc::setPrintToFile(QString());
        QVERIFY2(messages.rec.shown.empty(), qPrintable(messages.rec.lastText()));
        const QString page = CalcProbe::pageText(pdf);
        QVERIFY2(!page.contains(QStringLiteral("###")), qPrintable(page));
        for (const QString &word : words) {
            QString why;
            QVERIFY2(CalcProbe::shownWhole(pdf, word, &why), qPrintable(why));
        }
    }
};

// A core application is enough here, because ScopedMessages records the message boxes for the
// checks.
QTEST_GUILESS_MAIN(TstExcelTexts)
#include "tst_excel_texts.moc"
