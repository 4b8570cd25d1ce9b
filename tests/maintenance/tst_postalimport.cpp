/*
 * Checks the postal-code import at two levels. The parse rows feed CP932 bytes straight to
 * PostalImport::parse, with no database, and fix which lines are accepted and what becomes of
 * quotes, blanks and the catch-all area. The remaining tests go through open(), which seeds one
 * old row on the chosen kind of database, then call PostalImport::run and compare the table with
 * stored(). Together they hold the import to all or nothing: the new list replaces the old one, or
 * the old row stays alone.
 */
#include "core/session.h"
#include "maintenance/postalimport.h"
#include "support/testdb.h"
#include <QProcess>
#include <QStringEncoder>
#include <QtTest>

namespace {

QByteArray cp932(const QString &text)
{
    // Shift_JIS is not among the encodings Qt lists in its own enum, so it is asked for by name
    // and the Qt build must be able to supply it.
    QStringEncoder encode("Shift_JIS");
    return encode(text);
}

// A line of the national list's fifteen fields: code in 3, prefecture, city and area in 7 to 9.
QString line(const QString &code, const QString &pref, const QString &city, const QString &area)
{
    // The fields used are the third and the seventh to ninth. The four-argument arg() fills all
    // places in one pass, so a percent sign in a value is not taken for a place.
    return QStringLiteral("13101,\"100  \",\"%1\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ\",\"%2\",\"%3\",\"%4\",0,0,0,0,0,0")
        .arg(code, pref, city, area);
}

QStringList stored()
{
    // The area is the second sort key because a code may occur twice; without it, the order of
    // such rows would be open.
    return TestDb::rows(QStringLiteral("select 郵便番号, 都道府県名, 市区町村名, 町域名 from 郵便番号 order by 郵便番号, 町域名"));
}

} // namespace

class TstPostalImport : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // Takes the database kind from the data row, so each test calling it needs an int column named
    // kind. On false the caller returns at once, before touching the session.
    bool open()
    {
        QFETCH(int, kind);
        if (!TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)))
            return false;
        // The list the import replaces.
        return GobjCADO->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('0600000', '北海道', '札幌市', '旧')"), false);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // Runs after every data row, also when a test returned early, so no session is carried
        // into the next one.
        GobjCADO.reset();
        m_h = {};
        m_msg.reset();
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // empty list with ok false: refused
        QTest::addColumn<bool>("ok");
        const QString nine = QStringLiteral("a,b,1000001,d,e,f,東京都,千代田区,千代田");
        QTest::addRow("nine fields") << nine << QStringList{"1000001|東京都|千代田区|千代田"} << true;
        // One short line refuses the whole file, although the line before it is good.
        QTest::addRow("eight fields refuse the file")
            << nine + QStringLiteral("\r\na,b,1000002,d,e,f,東京都,千代田区") << QStringList{} << false;
        QTest::addRow("fifteen fields use 3, 7, 8, 9")
            << line("1000003", "東京都", "千代田区", "大手町") << QStringList{"1000003|東京都|千代田区|大手町"} << true;
        QTest::addRow("catch-all area is empty")
            << line("1000000", "東京都", "千代田区", "以下に掲載がない場合") << QStringList{"1000000|東京都|千代田区|"} << true;
        // The phrase is cut out wherever it stands: 丸の内以下に掲載がない場合（除く） leaves 丸の内（除く）.
        QTest::addRow("catch-all inside a longer area")
            << QStringLiteral("a,b,1000004,d,e,f,東京都,千代田区,丸の内以下に掲載がない場合（除く）")
            << QStringList{"1000004|東京都|千代田区|丸の内（除く）"} << true;
        QTest::addRow("quotes anywhere go, blanks stay")
            << QStringLiteral("a,b,\"1000005\",d,e,f,\"東京\"都\",\" 千代田区\",\"x\"y\"")
            << QStringList{"1000005|東京都| 千代田区|xy"} << true;
        // Quotes do not protect a comma, so 千代田区 is field 8 and 麹町 field 9; 番町 moves to field 10
        // and is not used.
        QTest::addRow("comma inside quotes splits")
            << QStringLiteral("a,b,1000006,d,e,f,東京都,\"千代田区,麹町\",番町,j")
            << QStringList{"1000006|東京都|千代田区|麹町"} << true;
        QTest::addRow("one break after the last line") << nine + QStringLiteral("\r\n")
                                                       << QStringList{"1000001|東京都|千代田区|千代田"} << true;
        QTest::addRow("CR alone ends lines") << nine + u'\r' + nine
                                             << QStringList{"1000001|東京都|千代田区|千代田", "1000001|東京都|千代田区|千代田"}
                                             << true;
        // An empty line counts as a line with too few fields. A single final break ends the last
        // line and adds none, but a second one does.
        QTest::addRow("empty line inside") << nine + QStringLiteral("\r\n\r\n") + nine << QStringList{} << false;
        QTest::addRow("empty line at the end") << nine + QStringLiteral("\r\n\r\n") << QStringList{} << false;
        // An empty file is accepted with no rows, which is not the same as a refusal.
        QTest::addRow("empty file") << QString() << QStringList{} << true;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(bool, ok);
        const auto parsed = PostalImport::parse(cp932(text));
        QCOMPARE(parsed.has_value(), ok);
        // A refused file has no value, so the rows may be read only past this point.
        if (!ok)
            return;
        QStringList got;
        for (const QVariantList &r : *parsed)
            got << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|');
        QCOMPARE(got, rows);
    }

    void replacesTheList_data() { TestDb::addKinds(); }
    void replacesTheList()
    {
        if (!open())
            return;
        const QString text = line("1000001", "東京都", "千代田区", "千代田") + QStringLiteral("\r\n")
                             + line("1000001", "東京都", "千代田区", "丸の内") + QStringLiteral("\r\n")
                             + line("0640941", "北海道", "札幌市中央区", "旭ケ丘") + QStringLiteral("\r\n");
        QCOMPARE(PostalImport::run(*GobjCADO, cp932(text)), PostalImport::Result::Done);
        // The same code twice gives two rows; the old list is gone.
        QCOMPARE(stored(), (QStringList{"0640941|北海道|札幌市中央区|旭ケ丘", "1000001|東京都|千代田区|丸の内",
                                        "1000001|東京都|千代田区|千代田"}));
    }

    void emptyFileEmptiesTheTable_data() { TestDb::addKinds(); }
    // No lines means a valid, empty list: the seeded row goes as well, and the result is Done.
    void emptyFileEmptiesTheTable()
    {
        if (!open())
            return;
        QCOMPARE(PostalImport::run(*GobjCADO, QByteArray()), PostalImport::Result::Done);
        QVERIFY(stored().isEmpty());
    }

    void refusedOrFailedKeepsTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("forceFailure");
        QTest::addRow("bad file/embedded") << int(TestDb::Embedded) << false;
        QTest::addRow("bad file/server") << int(TestDb::Server) << false;
        QTest::addRow("failed insert/embedded") << int(TestDb::Embedded) << true;
        QTest::addRow("failed insert/server") << int(TestDb::Server) << true;
    }
    // Both cases begin with a good line, so keeping the old list also means that this line's row
    // is not left behind.
    void refusedOrFailedKeepsTheList()
    {
        QFETCH(bool, forceFailure);
        if (!open())
            return;
        QString text = line("1000001", "東京都", "千代田区", "千代田") + QStringLiteral("\r\n");
        if (forceFailure) {
            // The database itself is made to reject the code 9999999, by a check on the server and
            // by a trigger on the embedded kind. The seeded 0600000 satisfies the check, so the
            // check can be added.
            const bool server = !GobjCADO->isEmbedded();
            QVERIFY(GobjCADO->GfncblnExecute(
                server ? QStringLiteral("alter table 郵便番号 add constraint 取込拒否 check (郵便番号 <> '9999999')")
                       : QStringLiteral("create trigger 取込拒否 before insert on 郵便番号 when new.郵便番号 = '9999999' "
                                        "begin select raise(abort, '拒否'); end"),
                false));
            // Well formed with fifteen fields, so it passes parsing and fails only at the insert,
            // giving Failed and not BadFile.
            text += line("9999999", "東京都", "千代田区", "x");
        } else {
            text += QStringLiteral("a,b,1000002,d,e,f,東京都,千代田区");
        }
        const PostalImport::Result r = PostalImport::run(*GobjCADO, cp932(text));
        QCOMPARE(r, forceFailure ? PostalImport::Result::Failed : PostalImport::Result::BadFile);
        QCOMPARE(stored(), QStringList{"0600000|北海道|札幌市|旧"});
    }

    // The national layout read by Python's own csv module in CP932 gives the rows stored.
    void outsideReadingAgrees_data() { TestDb::addKinds(); }
    void outsideReadingAgrees()
    {
        if (!open())
            return;
        QString text;
        const QStringList areas{"千代田", "以下に掲載がない場合", "丸の内（次のビルを除く）", "大手町"};
        // The number is padded to two digits, giving the seven-digit codes 1000000 to 1000003.
        for (int i = 0; i < areas.size(); ++i)
            text += line(QStringLiteral("10000%1").arg(i, 2, 10, QLatin1Char('0')), "東京都", "千代田区", areas[i])
                    + QStringLiteral("\r\n");
        const QByteArray bytes = cp932(text);
        const QString file = TestDb::tempDir().filePath(QStringLiteral("ken_all.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out the buffered bytes before the other process opens the file.
        f.close();
        QCOMPARE(PostalImport::run(*GobjCADO, bytes), PostalImport::Result::Done);
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "for r in csv.reader(open(sys.argv[1], encoding='cp932', newline='')):\n"
                                 "    print('|'.join([r[2], r[6], r[7], r[8].replace('以下に掲載がない場合', '')]))\n"),
                  file});
        // Also false when python3 cannot be started, so the test needs it on the path.
        QVERIFY(py.waitForFinished(30000));
        QCOMPARE(py.exitCode(), 0);
        QStringList expected = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Every code is different and seven digits long, so sorting the joined lines gives the
        // same order as the query's sort by code.
        expected.sort();
        QCOMPARE(stored(), expected);
    }
};

// Runs on a QCoreApplication, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TstPostalImport)
#include "tst_postalimport.moc"
