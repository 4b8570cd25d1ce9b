// The report rules that need no spreadsheet program: sheet names, colours, the rows a short
// month deletes, addresses, typed input, the templates' descriptions against the cell maps, and
// the timesheet report built from a month in memory.
#include "core/session.h"
#include "excel/calc/address.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/process.h"
#include "excel/calc/typedinput.h"
#include "timesheet/kinmuoutput.h"
#include "excel/reportlogic.h"
#include "excel/templatedesc.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportLogic;

namespace {

// An unreadable or faulty template ends the whole run through qFatal, since no check on it would
// mean anything. The parser is not called when the file cannot be opened, so the error text is
// then empty.
TemplateDescription readTemplate(const QString &stem)
{
    QFile f(QStringLiteral(KORVANI_TEMPLATE_SOURCES "/%1.txt").arg(stem));
    TemplateDescription d;
    QString error;
    if (!f.open(QIODevice::ReadOnly) || !parseTemplate(QString::fromUtf8(f.readAll()), d, error))
        qFatal("template %s: %s", qPrintable(stem), qPrintable(error));
    return d;
}

// An Area counts from 0 and includes its last row and column, so the arguments are lowered by one.
// B11 comes in as row 11, column 2 and is tested as 10 and 1, which is the first corner of
// B11:G41.
bool inside(const Calc::Area &a, int row, int column) // 1-based
{
    return row - 1 >= a.firstRow && row - 1 <= a.lastRow && column - 1 >= a.firstColumn && column - 1 <= a.lastColumn;
}

} // namespace

class TstExcelLogic : public QObject
{
    Q_OBJECT
private slots:
    // New profiles are copied from a seed kept once per user. A seed made by another
    // installation (another version, language packs added or taken away) is made again, and
    // every profile, a copied one too, asks for the Japanese interface: a first start without
    // the Japanese pack clears that wish from the profile it leaves as the seed.
    void seedFollowsTheInstallation()
    {
        // The profiles' base folder follows TMPDIR, so pointing it at a fresh folder gives the
        // test a start without a seed and keeps the user's own seed out of it.
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        // A failed QVERIFY returns from the middle of the test, so the variable is put back by a
        // guard. A null value means that it was not set before, and it is then removed instead of
        // being set to nothing.
        auto restore = qScopeGuard([&] {
            if (oldTmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", oldTmp);
        });
        const QString seed = QDir(Calc::Process::baseFolder()).filePath(QStringLiteral("seed"));
        // Checked before anything is started or written: were the base folder elsewhere, the steps
        // below would overwrite a real seed.
        QVERIFY(seed.startsWith(tmp.path()));
        // A file that cannot be read gives empty bytes, so a missing settings file fails the check
        // for the language entry.
        auto read = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        };
        const QByteArray japanese = "<prop oor:name=\"UILocale\" oor:op=\"fuse\"><value>ja</value></prop>";
        // Starts a process on a new profile and returns its settings; with keep, its profile
        // becomes the seed (as after a start that ended well).
        auto start = [&](bool keep) {
            // The order matters. The settings are read while the profile is certainly there, the
            // process is killed before its profile is kept so that the seed is not taken from a
            // profile in use, and the profile is removed last, whether it was kept or not.
            const Calc::Instance in = Calc::Process::spawn(true);
            const QByteArray settings = read(in.profileDir + QStringLiteral("/user/registrymodifications.xcu"));
            Calc::Process::kill(in);
            if (keep)
                Calc::Process::keepAsSeed(in);
            Calc::Process::removeProfile(in);
            return settings;
        };
        QVERIFY(!Calc::Process::haveSeed());
        QVERIFY(start(true).contains(japanese));
        QVERIFY(Calc::Process::haveSeed());

        // The seed's start ran without the Japanese pack: it cleared the interface language.
        const QString settings = seed + QStringLiteral("/user/registrymodifications.xcu");
        // The entry stays in the file with an empty value, which is harder than a missing entry:
        // the next start has to replace it and not just add its own.
        QByteArray cleared = read(settings);
        cleared.replace(japanese, "<prop oor:name=\"UILocale\" oor:op=\"fuse\"><value></value></prop>");
        QVERIFY(!cleared.contains(japanese));
        QVERIFY(write(settings, cleared));
        // A new profile has no such file, so its presence later tells whether the seed is still
        // the same one.
        QVERIFY(write(seed + QStringLiteral("/user/seedmark"), "from the first start"));
        const QByteArray copied = start(false);
        // Exactly one entry may remain. Adding the Japanese one beside the emptied one would give
        // two, and which of them counts would be left to the spreadsheet program.
        QCOMPARE(copied.count("oor:name=\"UILocale\""), 1);
        QVERIFY(copied.contains(japanese));
        QVERIFY(QFile::exists(seed + QStringLiteral("/user/seedmark"))); // copied from the seed, which stays

        // The installation changed since: the seed is not copied, and the next start that
        // ends well makes it again.
        QVERIFY(write(seed + QStringLiteral("/installation"), "another installation"));
        QVERIFY(!Calc::Process::haveSeed());
        QVERIFY(start(true).contains(japanese));
        QVERIFY(Calc::Process::haveSeed());
        // The mark is gone, so the old seed was replaced as a whole and not written over file by
        // file.
        QVERIFY(!QFile::exists(seed + QStringLiteral("/user/seedmark")));
        QVERIFY(read(seed + QStringLiteral("/installation")) != "another installation");
        // Three starts have run by now, and none may leave its own profile folder behind next to
        // the seed.
        QCOMPARE(QDir(Calc::Process::baseFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("seed")});
    }

    // The wanted name is kept when it is free; otherwise the lowest free suffix from _2 on is
    // added. With the name and its _3 taken, the answer is _2, not _4.
    void freeSheetName_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        const QString m = QStringLiteral("2026年 4月度");
        QTest::newRow("free") << QStringList{QStringLiteral("TEMPLATE(0)")} << m;
        QTest::newRow("taken") << QStringList{QStringLiteral("TEMPLATE(0)"), m} << m + QStringLiteral("_2");
        QTest::newRow("_2 taken too") << QStringList{m + QStringLiteral("_2"), m} << m + QStringLiteral("_3");
        QTest::newRow("a gap is used") << QStringList{m, m + QStringLiteral("_3")} << m + QStringLiteral("_2");
        // Names that differ in case alone count as the same, so "abc" blocks "ABC", yet the result
        // keeps the case that was asked for.
        QTest::newRow("case does not matter") << QStringList{QStringLiteral("abc")} << QStringLiteral("ABC_2");
    }
    void freeSheetName()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        // The wanted name is not a column of its own: an expected result beginning with A means
        // "ABC", anything else the month. A new data row has to fit one of the two.
        const QString wanted = expected.startsWith(u'A') ? QStringLiteral("ABC") : QStringLiteral("2026年 4月度");
        QCOMPARE(uniqueSheetName(wanted, taken), expected);
    }

    void validSheetName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("month") << QStringLiteral("2026年12月度_10") << true;
        QTest::newRow("empty") << QString() << false;
        // The limit of 31 is in characters, not bytes: this kana takes three bytes in UTF-8, and
        // 31 of them still pass.
        QTest::newRow("31 characters") << QString(31, u'あ') << true;
        QTest::newRow("32 characters") << QString(32, u'あ') << false;
        QTest::newRow("slash") << QStringLiteral("2026/04") << false;
        QTest::newRow("bracket") << QStringLiteral("a[1]") << false;
        QTest::newRow("leading apostrophe") << QStringLiteral("'a") << false;
    }
    void validSheetName()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(isValidSheetName(name), valid);
    }

    // The colour has to match exactly, and 0 is the answer for one that has no index here. The
    // flag decides whether purple is known: with it purple gives 13, without it 0, as for black.
    void colorIndex_data()
    {
        QTest::addColumn<qint32>("colour");
        QTest::addColumn<bool>("withPurple");
        QTest::addColumn<int>("index");
        QTest::newRow("red") << kColorRed << true << 3;
        QTest::newRow("blue") << kColorBlue << false << 5;
        QTest::newRow("purple") << kColorPurple << true << 13;
        QTest::newRow("purple, dates") << kColorPurple << false << 0;
        QTest::newRow("black") << qint32(0) << true << 0;
        // One step off in the red byte is already no match; there is no search for the nearest
        // colour.
        QTest::newRow("nearly red") << qint32(0x0000FE) << true << 0;
        QTest::newRow("red as RGB") << qint32(0xFF0000 & 0x00FF00) << true << 0;
    }
    void colorIndex()
    {
        QFETCH(qint32, colour);
        QFETCH(bool, withPurple);
        QFETCH(int, index);
        QCOMPARE(excelColorIndex(colour, withPurple), index);
    }

    // The first row to delete is the first day row plus the days of the month, the last is the
    // 31st day's row. For 28 days from row 11 that is 11 + 28 = 39 to 11 + 30 = 41. A pair of
    // zeros stands for no rows to delete, as in a month of 31 days.
    void deleteRows_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("timesheet, 28") << 11 << 28 << 39 << 41;
        QTest::newRow("timesheet, 30") << 11 << 30 << 41 << 41;
        QTest::newRow("timesheet, 31") << 11 << 31 << 0 << 0;
        QTest::newRow("detailed, 28") << 8 << 28 << 36 << 38;
        QTest::newRow("detailed, 29") << 8 << 29 << 37 << 38;
    }
    void deleteRows()
    {
        QFETCH(int, firstRow);
        QFETCH(int, days);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto span = rowsToDelete(firstRow, 31, days);
        if (first == 0)
            QVERIFY(!span);
        else
            QCOMPARE(*span, (RowSpan{first, last}));
    }

    // Days are counted from the top down to the first blank number. The steps build on one table:
    // when row 28 is blanked, row 29 still holds a number but no longer counts, so the result is
    // 28 and not 29.
    void dayCount()
    {
        VariantTable t(31, 6);
        // Numbers below ten are padded to two places, so " 1" begins with a blank and must still
        // count as a day.
        for (int i = 0; i < 30; ++i)
            t(i, 0) = QStringLiteral("%1").arg(i + 1, 2);
        QCOMPARE(countDays(t), 30);
        t(28, 0) = QStringLiteral("  "); // a blank day number ends the month too
        QCOMPARE(countDays(t), 28);
        t(0, 0) = QVariant();
        QCOMPARE(countDays(t), 0);
    }

    // Addresses come back in one plain form: corners in order, dollar signs dropped, areas parted
    // by commas. Whole rows run to column AMJ, the 1024th (676 + 13 × 26 + 10), and whole columns
    // to row 1048576.
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("areas"); // areaText of each, or "error"
        QTest::newRow("block") << QStringLiteral("B11:G41") << QStringLiteral("B11:G41");
        QTest::newRow("reversed corners") << QStringLiteral("G41:B11") << QStringLiteral("B11:G41");
        QTest::newRow("two areas") << QStringLiteral("G11:G41,J28:J38") << QStringLiteral("G11:G41,J28:J38");
        QTest::newRow("absolute") << QStringLiteral("$A$1") << QStringLiteral("A1");
        QTest::newRow("rows") << QStringLiteral("39:41") << QStringLiteral("A39:AMJ41");
        QTest::newRow("columns") << QStringLiteral("AG:AI") << QStringLiteral("AG1:AI1048576");
        QTest::newRow("row zero") << QStringLiteral("A0") << QStringLiteral("error");
        // A cell on one side and a bare row number on the other is refused; the missing column is
        // not filled in.
        QTest::newRow("mixed") << QStringLiteral("A1:3") << QStringLiteral("error");
        QTest::newRow("junk") << QStringLiteral("A1;B2") << QStringLiteral("error");
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, areas);
        // Both ways of failing are caught: a throw where areas were expected compares "error" with
        // them, and a missing throw compares the areas with "error". The thrown error must also
        // carry the number for a bad address.
        try {
            QStringList got;
            for (const Calc::Area &a : Calc::parseAddress(text))
                got << Calc::areaText(a);
            QCOMPARE(got.join(u','), areas);
        } catch (const Calc::Error &e) {
            QCOMPARE(QStringLiteral("error"), areas);
            QCOMPARE(e.number(), int(Calc::ErrBadAddress));
        }
    }

    // Text that reads as a number, time or date brings the cell format that typing it would give;
    // other text has none. The decimals count: "1,234" gets #,##0, while "1,234.50" gets #,##0.00.
    void typedInput_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("format");
        QTest::newRow("count") << QVariant(QStringLiteral("1,234")) << QStringLiteral("1,234") << QStringLiteral("#,##0");
        QTest::newRow("hours") << QVariant(QStringLiteral("1,234.50")) << QStringLiteral("1,234.50") << QStringLiteral("#,##0.00");
        QTest::newRow("clock") << QVariant(QStringLiteral("08:30")) << QStringLiteral("08:30") << QStringLiteral("h:mm");
        // The report pads day and month with blanks, so the text is rewritten as an unambiguous
        // ISO date, and the format alone decides how the cell shows it.
        QTest::newRow("date") << QVariant(QStringLiteral("2010/ 4/ 5")) << QStringLiteral("2010-04-05") << QStringLiteral("yyyy/m/d");
        // 30 February does not exist, so the text passes through unchanged, blanks included, and
        // gets no format.
        QTest::newRow("not a date") << QVariant(QStringLiteral("2010/ 2/30")) << QStringLiteral("2010/ 2/30") << QString();
        QTest::newRow("plain text") << QVariant(QStringLiteral("有休")) << QStringLiteral("有休") << QString();
        // A value that is already numeric gets no format, unlike text that looks like a number.
        QTest::newRow("number") << QVariant(2.5) << QStringLiteral("2.5") << QString();
        QTest::newRow("empty") << QVariant() << QString() << QString();
    }
    void typedInput()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, input);
        QFETCH(QString, format);
        const Calc::TypedInput t = Calc::typedInput(value);
        QCOMPARE(t.input, input);
        QCOMPARE(t.autoFormat, format);
    }

    // A block of columns cut and inserted further left: the moved columns first, the ones they
    // pass shifted right behind them, the rest in place. The work-sheet list's job-first order
    // ends as line number, job (three columns), process, employee (three), time, amount.
    void columnsInsertedAt_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("moved");
        const QStringList sagyo{"No.", "社員", "", "", "作業", "", "", "工程", "時間", "金額"};
        // Counted from 0, columns 4 to 7 (the job's three and the process) go to 1 to 4, the
        // employee's three move from 1 to 3 up to 5 to 7, and time and amount stay at 8 and 9.
        QTest::newRow("job first") << sagyo << 4 << 4 << 1
                                   << QStringList{"No.", "作業", "", "", "工程", "社員", "", "", "時間", "金額"};
        QTest::newRow("one column to the front") << QStringList{"a", "b", "c", "d"} << 2 << 1 << 0
                                                 << QStringList{"c", "a", "b", "d"};
        // Inserting a block where it already stands must change nothing.
        QTest::newRow("onto its own place") << QStringList{"a", "b", "c"} << 1 << 2 << 1 << QStringList{"a", "b", "c"};
    }
    void columnsInsertedAt()
    {
        QFETCH(QStringList, row);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, at);
        QFETCH(QStringList, moved);
        // The second row holds the same texts with a 2 added, so a move that left out a row or
        // mixed the two would show.
        VariantTable t(2, int(row.size()));
        for (int c = 0; c < row.size(); ++c)
            t(0, c) = row[c], t(1, c) = QString(row[c] + u'2');
        const VariantTable out = ReportLogic::columnsInsertedAt(t, first, count, at);
        QCOMPARE(out.rows(), 2);
        QCOMPARE(out.columns(), int(row.size()));
        for (int c = 0; c < moved.size(); ++c) {
            QCOMPARE(out.at(0, c).toString(), moved[c]);
            QCOMPARE(out.at(1, c).toString(), QString(moved[c] + u'2'));
        }
    }

    // The templates leave the report's cells to the report, and the rows a short month deletes
    // hold nothing but day rows.
    void templatesFitTheCellMaps_data()
    {
        // The deleted rows are those of a 28-day month, the most a month can lose: 11 + 28 = 39 to
        // 41 for the timesheet and 8 + 28 = 36 to 38 for the detailed sheet. The written column
        // lists the cells that the report fills, and has to follow any change to its cell map.
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("firstDeleted");
        QTest::addColumn<int>("lastDeleted");
        QTest::addColumn<QString>("dayColumns"); // the day table's columns
        QTest::newRow("勤務表") << QStringLiteral("勤務表") << QStringLiteral("A1,C3:C6,B11:G41,J10:J26,J28:J38") << 39
                             << 41 << QStringLiteral("B:G");
        QTest::newRow("勤務表詳細") << QStringLiteral("勤務表詳細")
                                << QStringLiteral("A1,C2:C5,A8:V38,J39:V39,V41:V45,D42:G82,I42:L82,N42:R82") << 36 << 38
                                << QStringLiteral("A:V");
    }
    void templatesFitTheCellMaps()
    {
        QFETCH(QString, stem);
        QFETCH(QString, written);
        QFETCH(int, firstDeleted);
        QFETCH(int, lastDeleted);
        QFETCH(QString, dayColumns);
        const TemplateDescription d = readTemplate(stem);
        QCOMPARE(d.sheetName, QStringLiteral("TEMPLATE(0)"));
        const QList<Calc::Area> cells = Calc::parseAddress(written);
        // Given as whole columns, such as B:G, so its column bounds alone are of use below.
        const Calc::Area days = Calc::parseAddress(dayColumns).first();
        const QMap<QString, QString> texts = d.texts();
        // A fixed text inside a cell that the report fills would be overwritten by it, or show
        // through where the report leaves the cell blank. Each text's cell is raised by one in row
        // and column, because inside() takes positions from 1.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const Calc::Area at = Calc::parseAddress(it.key()).first();
            for (const Calc::Area &w : cells)
                QVERIFY2(!inside(w, at.firstRow + 1, at.firstColumn + 1), qPrintable(it.key() + u' ' + it.value()));
        }
        // Whatever touches the deleted rows lies within the day table's columns.
        for (const Calc::Area &a : d.touchedAreas()) {
            // Areas wholly above or below the deleted rows are left out, as are whole rows and
            // columns. With rows 39 to 41, an area ending in row 38 is skipped, while B11:G41
            // reaches into them and has its columns checked.
            if (a.wholeRows || a.wholeColumns || a.lastRow + 1 < firstDeleted || a.firstRow + 1 > lastDeleted)
                continue;
            // Deleting a sheet row takes the full width with it, so anything beside the day table
            // in these rows would be lost in a short month.
            QVERIFY2(a.firstColumn >= days.firstColumn && a.lastColumn <= days.lastColumn, qPrintable(Calc::areaText(a)));
        }
    }

    // Lines are counted from 1 and named in the message, except when the sheet statement is
    // missing, which belongs to no line. A bad range passes on the address error's own text, so
    // the message mixes both languages.
    void templateDescriptionFaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no sheet") << QStringLiteral("text A1 x") << QStringLiteral("no sheet statement");
        QTest::newRow("unknown") << QStringLiteral("sheet S\nshade A1") << QStringLiteral("line 2: unknown statement \"shade\"");
        QTest::newRow("bad range") << QStringLiteral("sheet S\nbold A0") << QStringLiteral("line 2: セル範囲「A0」が不正です。");
        QTest::newRow("bad weight") << QStringLiteral("sheet S\nbox A1:B2 heavy") << QStringLiteral("line 2: bad arguments for box");
    }
    void templateDescriptionFaults()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        TemplateDescription d;
        QString got;
        QVERIFY(!parseTemplate(text, d, got));
        QCOMPARE(got, error);
    }

    // Quotes keep the blanks at both ends of a text. Blanks within it are kept without quotes too,
    // so the rest of the line is one text and is not split into words.
    void templateTextKeepsBlanks()
    {
        TemplateDescription d;
        QString error;
        QVERIFY(parseTemplate(QStringLiteral("sheet S\ntext B3 \" 所定 勤務 \"\ntext B4 事業所 本社"), d, error));
        QCOMPARE(d.texts().value(QStringLiteral("B3")), QStringLiteral(" 所定 勤務 "));
        QCOMPARE(d.texts().value(QStringLiteral("B4")), QStringLiteral("事業所 本社"));
    }

    // The timesheet's month in memory as the report's arrays.
    void kinmuReportFromMonth()
    {
        // These two globals decide how hours are written. Under them minutes come out as decimal
        // hours with two places, on which the expected texts below rest.
        GintJikanHyoji = 1;
        GstrTimeFormat = QStringLiteral("#,##0.00");
        KinmuDays days;
        GtypKinmuMonth month;
        // Clears all the day slots and the totals first, so that what the loop does not fill, such
        // as the slots after day 28, is known to be empty.
        GsubClearKinmuData(days, month);
        const char *const youbi = "日月火水木金土";
        // Four full weeks starting on a Sunday: i % 7 + 1 gives colour index 1 for each Sunday and
        // 7 for each Saturday.
        for (int i = 0; i < 28; ++i) {
            GtypKinmuDay &d = days[size_t(i)];
            d.日 = QStringLiteral("%1").arg(i + 1, 2);
            d.曜日 = QString(QString::fromUtf8(youbi).at(i % 7));
            d.曜日色インデックス = qint16(i % 7 + 1);
            d.出勤時刻 = QStringLiteral("08:30");
            d.退勤時刻 = kEmptyTime;
            // In minutes, and different for each day so that a shifted row shows. The second day
            // has zero, the case that must come out blank.
            d.勤務時間 = qint16(i == 1 ? 0 : 480 + i);
        }
        // Four days cover the reason kinds 1, 2, 3 and 0, and the other days have none. The first
        // alone has a short name, which the report puts in its third column.
        days[3].事由[0].事由区分 = QStringLiteral("1");
        days[3].事由[0].事由略称 = QStringLiteral("有休");
        days[4].事由[0].事由区分 = QStringLiteral("2");
        days[5].事由[0].事由区分 = QStringLiteral("3");
        days[6].事由[0].事由区分 = QStringLiteral("0");
        // The counts differ from one another, so a total that landed in another's row would be
        // noticed.
        month.所定出勤日数 = 20;
        month.未入力日数 = 3;
        month.早退回数 = 2;
        month.所定勤務合計 = 9600;
        month.早退時間合計 = 0;
        // Indexed by the day's colour index, from 1 for Sunday to 7 for Saturday. The weekdays
        // between keep 0, which is what Monday is checked for below.
        std::array<qint32, 9> colours{};
        colours[1] = kColorRed;  // Sunday
        colours[7] = kColorBlue; // Saturday

        const KinmuFileReport r = kinmuFileReport(QStringLiteral("2026年 2月度"),
                                                      {QStringLiteral("001：本社"), QStringLiteral("010：営業"),
                                                       QString(), QStringLiteral("000123：山田　太郎")},
                                                      days, month, colours);
        QCOMPARE(r.nenegetudo, QStringLiteral("2026年 2月度"));
        QCOMPARE(r.shozoku.at(3, 0).toString(), QStringLiteral("000123：山田　太郎"));
        QCOMPARE(r.kinmu.at(0, 0).toString(), QStringLiteral(" 1"));
        QCOMPARE(r.kinmu.at(0, 1).toString(), QStringLiteral("日"));
        QCOMPARE(r.kinmu.at(3, 2).toString(), QStringLiteral("有休"));
        QCOMPARE(r.kinmu.at(0, 3).toString(), QStringLiteral("08:30"));
        QCOMPARE(r.kinmu.at(0, 4).toString(), QString()); // not entered
        // The first day's 480 minutes divided by 60, in the two-place format set above.
        QCOMPARE(r.kinmu.at(0, 5).toString(), QStringLiteral("8.00"));
        QCOMPARE(r.kinmu.at(1, 5).toString(), QString()); // zero hours shown blank
        QVERIFY(!r.kinmu.at(28, 0).isValid());            // slots after the month stay empty
        QCOMPARE(r.youbi[0], kColorRed);
        QCOMPARE(r.youbi[6], kColorBlue);
        QCOMPARE(r.youbi[1], 0);
        // Kinds 1 and 2 are red and kind 3 is purple; kind 0 is blue, just like a day without a
        // reason.
        QCOMPARE(r.jiyuu[3], kColorRed);
        QCOMPARE(r.jiyuu[4], kColorRed);
        QCOMPARE(r.jiyuu[5], kColorPurple);
        QCOMPARE(r.jiyuu[6], kColorBlue);
        QCOMPARE(r.jiyuu[0], kColorBlue); // no reason
        QCOMPARE(r.nissuu.at(0, 0).toInt(), 20);
        QCOMPARE(r.nissuu.at(13, 0).toInt(), 3); // 未入力日数 before the lateness counts
        QCOMPARE(r.nissuu.at(16, 0).toInt(), 2);
        // 9600 minutes are 160 hours. Unlike a day's hours, a total of zero is written out, as the
        // lateness total two lines down in the report's column shows.
        QCOMPARE(r.jikan.at(0, 0).toString(), QStringLiteral("160.00"));
        QCOMPARE(r.jikan.at(10, 0).toString(), QStringLiteral("0.00")); // zero totals shown as zero
        // The first four characters are the year and the next two the month, whose blank is kept,
        // so one-digit and two-digit months give captions of equal length.
        QCOMPARE(kinmuCaption(QStringLiteral("2026 2")), QStringLiteral("2026年 2月度"));
        QCOMPARE(kinmuCaption(QStringLiteral("202612")), QStringLiteral("2026年12月度"));
    }
};

// No widget is made in these tests, so an application object without a GUI is enough and no window
// system is needed.
QTEST_GUILESS_MAIN(TstExcelLogic)
#include "tst_excel_logic.moc"
