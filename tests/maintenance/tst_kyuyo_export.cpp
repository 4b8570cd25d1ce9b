/*
 * Tests the text export of monthly figures step by step: a value becomes a field text, fields
 * become a delimited line, the database gives rows, and together they become a CP932 file. The
 * formatting, naming and encoding tests need no database; the others start with open(), which
 * takes the database kind from the data row, logs in and fills in the unit that the expected rows
 * describe. Results are compared with literal texts and bytes and also read by python3 and iconv,
 * so both programs must be installed. Hour texts depend on a shared display setting, which init()
 * puts back to 1 before each row.
 */
#include "core/kyuyo_items.h"
#include "core/session.h"
#include "kyuyo_fixture.h"
#include "maintenance/kyuyo_cp932.h"
#include "maintenance/kyuyo_export.h"
#include "support/testdb.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

using namespace KyuyoFixture;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file as Python's csv module reads it in cp932, one list of fields per line.
QList<QStringList> pythonFields(const QString &path, QChar delimiter)
{
    QProcess py;
    // QUOTE_NONE makes quotation marks plain characters, as the export writes no quoting, and
    // newline='' leaves the line ends to the csv module. The fields travel as JSON because dumps
    // escapes everything outside ASCII, so the encoding of the pipe does not matter.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv,sys,json\n"
                             "with open(sys.argv[1], encoding='cp932', newline='') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], quoting=csv.QUOTE_NONE))))\n"),
              path, QString(delimiter)});
    // A failure comes back as one row holding Python's error text, so the caller's comparison
    // fails and shows the reason.
    if (!py.waitForFinished(30000) || py.exitCode() != 0)
        return {{QStringLiteral("python failed: ") + QString::fromUtf8(py.readAllStandardError())}};
    QList<QStringList> out;
    for (const QJsonValue &row : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &f : row.toArray())
            fields << f.toString();
        out << fields;
    }
    return out;
}

} // namespace

class TstKyuyoExport : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // The calling test must have an int column named kind. unit() runs only after a successful
    // login, since it needs GobjCADO; on false the caller returns at once.
    bool open()
    {
        QFETCH(int, kind);
        GintKojinSansho = 4; // the list shows him the whole company
        return TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)) && unit(*GobjCADO);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        setJikanHyoji(1);
    }
    // Also runs after each data row. The connection is released before the handle of the database
    // it was opened on.
    void cleanup()
    {
        GobjCADO.reset();
        m_h = {};
        m_msg.reset();
    }

    void hourFields_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("colon");
        QTest::addColumn<QString>("text");
        // Display 0 gives decimal hours with one place, display 1 with two, display 2 hours and
        // minutes. So 90 minutes, 90 / 60 = 1.5, read 1.5 or 1.50, but 1.30 as 1 hour 30.
        QTest::addRow("90 min, display 0") << 0 << 90 << false << "1.5";
        QTest::addRow("90 min, display 1") << 1 << 90 << false << "1.50";
        QTest::addRow("90 min, display 2") << 2 << 90 << false << "1.30";
        QTest::addRow("zero, display 0") << 0 << 0 << false << "0.0";
        QTest::addRow("zero, display 1") << 1 << 0 << false << "0.00";
        QTest::addRow("zero, display 2") << 2 << 0 << false << "0.00";
        // 10110 / 60 = 168.5, while 60000 / 60 = 1000 brings in the thousands separator, which can
        // later split an hour field in a comma-delimited line.
        QTest::addRow("10110 min, display 1") << 1 << 10110 << false << "168.50";
        QTest::addRow("1,000 hours carry the separator") << 1 << 60000 << false << "1,000.00";
        // The size is split first and the sign put in front: 90 is 1 hour 30, hence -1.30.
        // Rounding the hours down would give -2 hours and 30 minutes.
        QTest::addRow("negative keeps the sign") << 2 << -90 << false << "-1.30";
        // The colon replaces the point only where minutes follow it; with displays 0 and 1 a
        // decimal fraction follows, and the point stays.
        QTest::addRow("colon, display 2") << 2 << 90 << true << "1:30";
        QTest::addRow("colon, display 2, 8 hours") << 2 << 480 << true << "8:00";
        QTest::addRow("colon, display 2, zero") << 2 << 0 << true << "0:00";
        QTest::addRow("colon has no effect on display 1") << 1 << 90 << true << "1.50";
        QTest::addRow("colon has no effect on display 0") << 0 << 90 << true << "1.5";
    }
    void hourFields()
    {
        QFETCH(int, display);
        QFETCH(int, minutes);
        QFETCH(bool, colon);
        QFETCH(QString, text);
        setJikanHyoji(display);
        QCOMPARE(KyuyoExport::fieldText(QStringLiteral("勤務時間合計"), minutes, colon), text);
        // A derived total is hours too.
        QCOMPARE(KyuyoExport::fieldText(QStringLiteral("遅刻早退時間合計"), minutes, colon), text);
    }

    void otherFields_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Counts get no thousands separator, unlike hours, where 1000 becomes 1,000.00.
        QTest::addRow("count as digits") << "出勤日数" << QVariant(1234) << "1234";
        QTest::addRow("count zero") << "欠勤日数" << QVariant(0) << "0";
        QTest::addRow("text as stored") << "社員番号" << QVariant("00123") << "00123";
        QTest::addRow("month key keeps its blank") << "年月度" << QVariant("2010 4") << "2010 4";
        // Null is kept apart from zero: the same hour item gives an empty field for null but 0.00
        // for zero minutes.
        QTest::addRow("null is empty") << "勤務時間合計" << QVariant() << "";
        QTest::addRow("half day") << "（半）有休日数" << QVariant(2.5) << "2.5";
    }
    void otherFields()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(KyuyoExport::fieldText(item, value, false), text);
    }

    void lines_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<QString>("line");
        // Choice 0 is the comma, 1 the blank and 2 the tab; delimiterOf() turns the choice into
        // the character.
        QTest::addRow("comma") << QStringList{"00123", "168.50", "2.5"} << 0 << "00123,168.50,2.5\r\n";
        QTest::addRow("blank") << QStringList{"00123", "168.50", "2.5"} << 1 << "00123 168.50 2.5\r\n";
        QTest::addRow("tab") << QStringList{"00123", "168.50", "2.5"} << 2 << "00123\t168.50\t2.5\r\n";
        // Empty fields keep their delimiters, three fields giving two commas, so the columns stay
        // in place for a member without a month row.
        QTest::addRow("three empty fields") << QStringList{"", "", ""} << 0 << ",,\r\n";
        QTest::addRow("no quoting of the delimiter") << QStringList{"1,000.00", "x"} << 0 << "1,000.00,x\r\n";
        QTest::addRow("one field") << QStringList{"00123"} << 0 << "00123\r\n";
    }
    void lines()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, delimiter);
        QFETCH(QString, line);
        QCOMPARE(KyuyoExport::line(fields, KyuyoExport::delimiterOf(delimiter)), line);
    }

    // The unit's members on the closing date in number order, each with the values of his month
    // row or with empty fields without one.
    void population_data() { TestDb::addKinds(); }
    void population()
    {
        if (!open())
            return;
        QList<QStringList> rows;
        QVERIFY(KyuyoExport::rows(*GobjCADO, items({"社員番号", "勤務時間合計", "（半）有休日数"}), target(), false, rows));
        // The third member has no month row, so even his number is empty, yet he keeps his line.
        // 00124 does have a row, and his zero minutes show as 0.00 instead of an empty field.
        const QList<QStringList> expected{{"00123", "168.50", "2.5"},
                                          {"00124", "0.00", "3"},
                                          {"", "", ""},
                                          {"00127", "1,000.00", "0"}};
        QCOMPARE(rows, expected);
        QCOMPARE(KyuyoExport::line(rows.at(0), u','), QStringLiteral("00123,168.50,2.5\r\n"));
        QCOMPARE(KyuyoExport::line(rows.at(2), u','), QStringLiteral(",,\r\n"));
        QVERIFY(m_msg->rec.shown.empty());
    }

    // Each derived item from its columns; a month-row column named by the declaration.
    void derivedItems_data() { TestDb::addKinds(); }
    void derivedItems()
    {
        if (!open())
            return;
        QList<QStringList> rows;
        QVERIFY(KyuyoExport::rows(*GobjCADO, items({"遅刻早退時間合計", "遅刻早退回数", "振替代休日数", "年月度", "最終更新日時"}),
                                  target(), false, rows));
        QCOMPARE(rows.size(), 4);
        // Index 3 is 00127, since the member without a month row takes index 2. His 1.25 hours are
        // 75 minutes at display 1. The month key and the time stamp pass unchanged, inner blanks
        // included.
        QCOMPARE(rows.at(3), (QStringList{"1.25", "0", "0", "2010 4", "2010/04/20  12:00:00"}));
        QCOMPARE(rows.at(2), (QStringList{"", "", "", "", ""}));
    }

    // Empty codes widen the unit: the office alone lists the members of all its sections.
    void unitLevels_data() { TestDb::addKinds(); }
    void unitLevels()
    {
        if (!open())
            return;
        QList<QStringList> rows;
        // One code is passed empty and two more are cleared, which leaves only the office to
        // select by.
        KyuyoExport::Target whole = target(QString());
        whole.jigyoshoCd.clear();
        whole.bumonCd.clear();
        QVERIFY(KyuyoExport::rows(*GobjCADO, items({"社員番号"}), whole, false, rows));
        // 00128 joins here, though he is absent from the narrower unit of population(). The order
        // by number holds across sections, and {""} is a line with one empty field, not a missing
        // line.
        QCOMPARE(rows, (QList<QStringList>{{"00123"}, {"00124"}, {""}, {"00127"}, {"00128"}}));
        // rows still holds the five entries from above, so finding it empty shows that rows()
        // replaces its output and does not append.
        QVERIFY(KyuyoExport::rows(*GobjCADO, items({"社員番号"}), target(QStringLiteral("K9")), false, rows));
        QVERIFY(rows.isEmpty());
    }

    // A unit without members gives the header alone, or nothing.
    void emptyUnit_data() { TestDb::addKinds(); }
    void emptyUnit()
    {
        if (!open())
            return;
        const QString path = TestDb::tempDir().filePath(QStringLiteral("empty.txt"));
        const QList<KyuyoItem> list = items({"社員番号", "（半）有休日数"});
        KyuyoExport::Options o;
        o.header = true;
        auto r = KyuyoExport::write(*GobjCADO, path, list, target(QStringLiteral("K9")), o);
        QCOMPARE(r.outcome, KyuyoExport::Outcome::Written);
        QCOMPARE(readAll(path), Cp932::encode(QStringLiteral("社員番号,（半）有休日数\r\n")));
        // The second write goes over the file that holds the header, so reading zero bytes shows
        // that it was replaced, not left alone.
        o.header = false;
        r = KyuyoExport::write(*GobjCADO, path, list, target(QStringLiteral("K9")), o);
        QCOMPARE(r.outcome, KyuyoExport::Outcome::Written);
        QVERIFY(QFile::exists(path));
        QCOMPARE(readAll(path), QByteArray());
    }

    // A name that is no item of the month row never reaches the statement.
    void unknownItem_data() { TestDb::addKinds(); }
    void unknownItem()
    {
        if (!open())
            return;
        const QString path = TestDb::tempDir().filePath(QStringLiteral("unknown.txt"));
        QFile::remove(path);
        QStringList seen;
        // Records the statements passed to the observer. The lambda refers to the local seen, so
        // the observer must be taken off before seen goes out of scope.
        CADO::statementObserver() = [&seen](const QString &sql, const QVariantList &) { seen << sql; };
        const auto r = KyuyoExport::write(*GobjCADO, path, items({"社員番号", "1 from 社員一覧; drop table 社員一覧; --"}),
                                          target(), {});
        CADO::statementObserver() = {};
        QCOMPARE(r.outcome, KyuyoExport::Outcome::UnknownItem);
        QCOMPARE(KyuyoExport::failureText(r), QStringLiteral("出力項目「1 from 社員一覧; drop table 社員一覧; --」が不正です。"));
        // Not even the valid 社員番号 was queried: the whole list is checked before the first
        // statement goes out.
        QVERIFY(seen.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // The file read by programs of the outside: iconv takes it as CP932, Python's csv module in
    // cp932 finds the same fields, Japanese names included; no byte-order mark, CR LF after
    // every line.
    void outsideReaders_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("delimiter");
        for (int kind : {int(TestDb::Embedded), int(TestDb::Server)})
            for (int d : {0, 1, 2})
                QTest::addRow("%s, delimiter %d", kind == TestDb::Embedded ? "embedded" : "server", d) << kind << d;
    }
    void outsideReaders()
    {
        if (!open())
            return;
        QFETCH(int, delimiter);
        const QString path = TestDb::tempDir().filePath(QStringLiteral("kyuyo%1.txt").arg(delimiter));
        const QStringList names{"社員番号", "勤務時間合計", "（半）有休日数", "遅刻早退時間合計", "振替代休日数", "出勤日数"};
        KyuyoExport::Options o;
        o.delimiter = delimiter;
        const auto r = KyuyoExport::write(*GobjCADO, path, items(names), target(), o);
        QCOMPARE(r.outcome, KyuyoExport::Outcome::Written);
        // Counts the member lines only. The file has five lines, because the header option is left
        // at its default, which writes the names.
        QCOMPARE(r.lines, 4);

        const QByteArray bytes = readAll(path);
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        // Five pairs, five LF and five CR together mean that no CR or LF stands alone.
        QCOMPARE(bytes.count("\r\n"), 5);
        QCOMPARE(bytes.count('\n'), 5);
        QCOMPARE(bytes.count('\r'), 5);

        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP932"), QStringLiteral("-t"),
                                              QStringLiteral("UTF-8"), path});
        QVERIFY(iconv.waitForFinished(30000));
        // iconv ends with a nonzero code on bytes that are invalid in the source encoding, so zero
        // means that the whole file reads as CP932.
        QCOMPARE(iconv.exitCode(), 0);

        // A blank delimiter splits the 1,000 hours of 00127 nowhere, a comma does.
        QList<QStringList> expected{names,
                                    {"00123", "168.50", "2.5", "0.00", "0", "0"},
                                    {"00124", "0.00", "3", "0.00", "0", "0"},
                                    {"", "", "", "", "", ""},
                                    {"00127", "1,000.00", "0", "1.25", "0", "0"}};
        // Index 4 is 00127, as index 0 is the header. Without quoting, 1,000.00 reads as 1 and
        // 000.00, so his line has seven fields where the others have six.
        if (delimiter == 0)
            expected[4] = QStringList{"00127", "1", "000.00", "0", "1.25", "0", "0"};
        QCOMPARE(pythonFields(path, KyuyoExport::delimiterOf(delimiter)), expected);
    }

    // A failing query leaves the old file as it was, and so does a list without a month.
    void failuresKeepTheFile_data() { TestDb::addKinds(); }
    void failuresKeepTheFile()
    {
        if (!open())
            return;
        const QString path = TestDb::tempDir().filePath(QStringLiteral("keep.txt"));
        writeFile(path, "old contents\r\n");
        // Without this table the query for the month rows cannot succeed. The failure must come
        // before the target is opened for writing, which would truncate the old contents.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 勤務表月度別"), false));
        auto r = KyuyoExport::write(*GobjCADO, path, items({"社員番号"}), target(), {});
        QCOMPARE(r.outcome, KyuyoExport::Outcome::QueryFailed);
        QCOMPARE(readAll(path), QByteArray("old contents\r\n"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        // The database error has already been shown as a message, so the text is empty and the
        // caller has nothing to show a second time.
        QCOMPARE(KyuyoExport::failureText(r), QString());

        // The table is still missing, yet the outcome is NoMonth and not QueryFailed: the month is
        // checked before the query runs.
        r = KyuyoExport::write(*GobjCADO, path, items({"社員番号"}), {QString(), {}, {}, {}, QString()}, {});
        QCOMPARE(r.outcome, KyuyoExport::Outcome::NoMonth);
        QCOMPARE(readAll(path), QByteArray("old contents\r\n"));
    }

    // A value the code page cannot hold stops the export before anything is written.
    void notEncodable_data() { TestDb::addKinds(); }
    void notEncodable()
    {
        if (!open())
            return;
        // The yen sign U+00A5 has no code of its own in this code page; the export must refuse it
        // and not put a similar character in its place.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("update 勤務表月度別 set 最終更新日時 = ? where 社員番号 = '00124'"),
                                         {QStringLiteral("2010/04/20 ¥")}, false));
        const QString path = TestDb::tempDir().filePath(QStringLiteral("yen.txt"));
        QFile::remove(path);
        const auto r = KyuyoExport::write(*GobjCADO, path, items({"社員番号", "最終更新日時"}), target(), {});
        QCOMPARE(r.outcome, KyuyoExport::Outcome::NotEncodable);
        // The message quotes the whole line without its CR LF, after a single CR as separator, so
        // the user can find the member concerned.
        QCOMPARE(KyuyoExport::failureText(r),
                 QStringLiteral("テキストファイルに出力できない文字が含まれています。\r00124,2010/04/20 ¥"));
        QVERIFY(!QFile::exists(path));
    }

    void missingFolder_data() { TestDb::addKinds(); }
    void missingFolder()
    {
        if (!open())
            return;
        const QString path = TestDb::tempDir().filePath(QStringLiteral("no such folder/k.txt"));
        const auto r = KyuyoExport::write(*GobjCADO, path, items({"社員番号"}), target(), {});
        QCOMPARE(r.outcome, KyuyoExport::Outcome::WriteFailed);
        QVERIFY(KyuyoExport::failureText(r).startsWith(QStringLiteral("出力ファイルに書き込めませんでした。")));
        QCOMPARE(KyuyoExport::failureTitle(r), QStringLiteral("テキスト出力失敗"));
        QVERIFY(!QFile::exists(path));
    }

    // The characters where code pages of the name differ, against Python's cp932.
    void encoderBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The wave dash and the full-width tilde below both become 81 60, so the bytes alone no
        // longer tell which of the two was written.
        QTest::addRow("wave dash") << "〜" << QByteArray("\x81\x60");
        QTest::addRow("minus sign") << "−" << QByteArray("\x81\x7C");
        QTest::addRow("ladder taka") << "髙" << QByteArray("\xEE\xE0");
        QTest::addRow("circled one") << "①" << QByteArray("\x87\x40");
        QTest::addRow("kabushiki") << "㈱" << QByteArray("\x87\x8A");
        QTest::addRow("full-width tilde") << "～" << QByteArray("\x81\x60");
        QTest::addRow("not sign stays in JIS") << "￢" << QByteArray("\x81\xCA");
        QTest::addRow("half-width kana") << "ｱ" << QByteArray("\xB1");
        QTest::addRow("mixed line") << "00123,（半）有休日数\r\n" << QByteArray("00123,\x81\x69\x94\xBC\x81\x6A\x97\x4C\x8B\x78\x93\xFA\x90\x94\r\n");
    }
    void encoderBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool ok = false;
        QCOMPARE(Cp932::encode(text, &ok), bytes);
        QVERIFY(ok);
    }

    // Every character of the basic plane: the same bytes as Python's cp932, and refused where
    // Python refuses it.
    void encoderAgreesWithPython()
    {
        QProcess py;
        // Each output line holds a code point in hex, then its bytes in hex or a dash for a
        // refusal. Surrogates are left out, as they are no characters by themselves, and ASCII
        // below 80 hex is not compared.
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\n"
                                 "for cp in range(0x80, 0x10000):\n"
                                 "    if 0xD800 <= cp < 0xE000: continue\n"
                                 "    try: print('%x %s' % (cp, chr(cp).encode('cp932').hex()))\n"
                                 "    except UnicodeEncodeError: print('%x -' % cp)\n")});
        // If Python had not run, there would be no lines to compare and wrong would stay empty, so
        // its end and exit code are checked first.
        QVERIFY(py.waitForFinished(60000));
        QCOMPARE(py.exitCode(), 0);
        QStringList wrong;
        for (const QByteArray &l : py.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> p = l.split(' ');
            // Skips the empty piece that split() leaves after the last line feed.
            if (p.size() != 2)
                continue;
            const QChar c(char16_t(p.at(0).toUInt(nullptr, 16)));
            bool ok = false;
            const QByteArray b = Cp932::encode(QString(c), &ok);
            // A dash demands a refusal; otherwise the encoder must accept the character and give
            // the same hex digits, lower case on both sides.
            const bool agrees = p.at(1) == "-" ? !ok : ok && b.toHex() == p.at(1);
            if (!agrees)
                wrong << QString::fromLatin1(p.at(0) + " python " + p.at(1) + " here " + (ok ? b.toHex() : "-"));
        }
        QCOMPARE(wrong.mid(0, 10), QStringList());
    }

    void completeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("completed");
        QTest::addRow("no point") << "abc" << "abc.txt";
        // A closing point is not doubled, so abc. becomes abc.txt. A point inside already counts
        // as the start of a suffix, so a.b stays.
        QTest::addRow("ends in a point") << "abc." << "abc.txt";
        QTest::addRow("point inside") << "a.b" << "a.b";
        QTest::addRow("other suffix") << "abc.csv" << "abc.csv";
        QTest::addRow("blanks around") << " abc " << "abc.txt";
        // Blanks alone come back untouched: with a suffix added they would become a usable name,
        // whereas checkName() answers Empty for them.
        QTest::addRow("blanks only stay") << "   " << "   ";
        QTest::addRow("empty stays") << "" << "";
    }
    void completeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, completed);
        QCOMPARE(KyuyoExport::completeName(name), completed);
    }

    void checkName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("trimmed");
        QTest::addRow("plain") << "給与.txt" << int(KyuyoExport::NameCheck::Ok) << "給与.txt";
        QTest::addRow("blanks removed") << "  a.txt " << int(KyuyoExport::NameCheck::Ok) << "a.txt";
        QTest::addRow("blanks only") << "   " << int(KyuyoExport::NameCheck::Empty) << "";
        QTest::addRow("empty") << "" << int(KyuyoExport::NameCheck::Empty) << "";
        // Eleven characters, one row each. The comma and the semicolon are refused along with
        // those that Windows forbids in file names.
        const QString bad = QStringLiteral("\\/:,;*?\"<>|");
        for (QChar c : bad)
            QTest::addRow("refuses %s", qPrintable(QString(c))) << QStringLiteral("a%1b.txt").arg(c)
                                                                << int(KyuyoExport::NameCheck::Invalid)
                                                                << QStringLiteral("a%1b.txt").arg(c);
    }
    void checkName()
    {
        QFETCH(QString, name);
        QFETCH(int, check);
        QFETCH(QString, trimmed);
        // checkName() trims the name it is given in place, so it must run before name is compared.
        // Blanks only are trimmed to an empty name and reported as Empty.
        QCOMPARE(int(KyuyoExport::checkName(name)), check);
        QCOMPARE(name, trimmed);
    }

    // The two choices in the user's 社員一覧 row, read back as stored.
    void kugiri_data() { TestDb::addKinds(); }
    void kugiri()
    {
        if (!open())
            return;
        // Starting at -1 shows that the zeros expected below were really set by loadKugiri().
        int item = -1, time = -1;
        QVERIFY(KyuyoExport::loadKugiri(*GobjCADO, "01", "00123", item, time));
        QCOMPARE(item, 0);
        QCOMPARE(time, 0);
        // Two different values, so a mix-up of the two choices on the way in or out would show.
        QVERIFY(KyuyoExport::storeKugiri(*GobjCADO, "01", "00123", 2, 1));
        QVERIFY(KyuyoExport::loadKugiri(*GobjCADO, "01", "00123", item, time));
        QCOMPARE(item, 2);
        QCOMPARE(time, 1);
        // A number without a row gives false, not a pair of default choices.
        QVERIFY(!KyuyoExport::loadKugiri(*GobjCADO, "01", "99999", item, time));
    }
};

// A QCoreApplication is enough, as these tests create no widgets, so they run without a display.
QTEST_GUILESS_MAIN(TstKyuyoExport)
#include "tst_kyuyo_export.moc"
