/*
 * Tests the checks on holiday patterns and single holidays, their saving, renaming and copying,
 * and the looks and lists of the year calendar. Tests that need tables call open() first for an
 * embedded or a server database; from then on they work through the global GobjCADO and read
 * results back with SQL. The calendar is driven in a fixed order: layout() places the days of a
 * year, then paint() takes rows directly or load() reads them from the database. cleanup() ends
 * the message recorder and the session after each data row.
 */
#include "core/resulttable.h"
#include "core/session.h"
#include "rules/db/holiday_year.h"
#include "rules/db/holidays.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "storage/failing.h"
#include "storage/kinmu_fixture.h"
#include "support/testdb.h"

using namespace Holidays;

namespace {

int count(const QString &sql, const QVariantList &params = {}) { return KinmuFixture::count(sql, params); }

// QVERIFY leaves only the function it stands in, so a failed statement marks the test as failed
// while the caller still goes on to its next line.
void exec(const QString &sql, const QVariantList &params = {}) { QVERIFY(GobjCADO->GfncblnExecute(sql, params, false)); }

QString text(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    GobjCADO->GfnclngGetData(sql, params, t);
    return t.rowCount() > 0 ? t.text(0, 0) : QStringLiteral("<none>");
}

// Builds the pattern in memory and stores nothing itself. Tests lean on the defaults it keeps:
// Sunday has kind 2, Saturday kind 1 and the other weekdays 0.
Pattern storedPattern(const QString &code, const QString &name)
{
    Pattern p = newPattern();
    p.code = code;
    p.name = name;
    return p;
}

} // namespace

// Holiday patterns, the holiday tables and the year calendar of the holiday screen.
class TstHolidays : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;

    // The recorder is installed once the fixture is open, so m_msgs stays null when this returns
    // false. Callers must then return at once, as they go on to use GobjCADO and m_msgs without a
    // test.
    bool open(int kind)
    {
        if (!KinmuFixture::open(kind))
            return false;
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        m_msgs.reset();
        clearSession();
    }

    void newPatternDefaults()
    {
        const Pattern p = newPattern();
        // national, Sunday..Saturday, company holidays
        const std::array<int, 9> colours{255, 255, 0, 0, 0, 0, 0, 16711680, 255};
        // One entry shorter than the colours: company holidays have no kind here, since each of
        // their rows carries its own 休日区分. Index 1 is Sunday with 2 (法定休日), index 7 Saturday with
        // 1 (所定休日).
        const std::array<int, 8> kinds{1, 2, 0, 0, 0, 0, 0, 1};
        QCOMPARE(p.colours, colours);
        QCOMPARE(p.kinds, kinds);
        QCOMPARE(classCaptions().join(u','), QStringLiteral("祝祭日,日曜日,月曜日,火曜日,水曜日,木曜日,金曜日,土曜日,会社規定休日"));
    }

    void patternCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addRow("no code") << "" << "週休二日" << "休日パターンコードが未入力です。" << "休日パターンコード未入力";
        QTest::addRow("no name") << "P1" << "" << "休日パターン名称が未入力です。" << "休日パターン名称未入力";
        // Length counts in bytes: 20 hiragana at two bytes each give 40, which still passes, and
        // one ASCII letter more gives 41. Empty message and title mean accepted.
        QTest::addRow("40 bytes") << "P1" << QString(20, QChar(0x3042)) << "" << "";
        QTest::addRow("41 bytes") << "P1" << QString(20, QChar(0x3042)) + "a" << "休日パターン名称が40バイトを超えています。"
                                  << "休日パターン名称不正";
    }
    void patternCheck()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        const Failure f = checkPattern(storedPattern(code, name));
        QTEST(f.message, "message");
        QTEST(f.title, "title");
    }

    // sbt 0 is a national holiday, 1 a company holiday; it decides the wording of the name and
    // duplicate messages. Each case runs on both database kinds because the duplicate check reads
    // tables.
    void holidayCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sbt");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString full20(20, QChar(0x795D)), full21(21, QChar(0x795D));
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/no month", kn) << k << 0 << "2010" << "" << "3" << "祭" << "月が未入力です。" << "月未入力";
            QTest::addRow("%s/no day", kn) << k << 0 << "2010" << "5" << "" << "祭" << "日が未入力です。" << "日未入力";
            QTest::addRow("%s/29 February of 2010", kn)
                << k << 0 << "2010" << "2" << "29" << "祭" << "日付が不正です。" << "日付不正";
            QTest::addRow("%s/29 February of 2012", kn) << k << 0 << "2012" << "2" << "29" << "祭" << "" << "";
            // A real calendar date, yet refused because 2060 is past the system's range;
            // yearLayoutEdges() shows the same limit in the calendar.
            QTest::addRow("%s/2060", kn) << k << 1 << "2060" << "1" << "1" << "祭" << "日付が不正です。" << "日付不正";
            QTest::addRow("%s/national without name", kn)
                << k << 0 << "2010" << "5" << "4" << "" << "祝祭日名称が未入力です。" << "祝祭日名称不正";
            QTest::addRow("%s/company without name", kn)
                << k << 1 << "2010" << "5" << "4" << "" << "会社規定休日名称が未入力です。" << "会社規定休日名称不正";
            QTest::addRow("%s/20 full-width", kn) << k << 1 << "2010" << "5" << "4" << full20 << "" << "";
            QTest::addRow("%s/21 full-width national", kn)
                << k << 0 << "2010" << "5" << "4" << full21 << "祝祭日名称が40バイトを超えています。" << "祝祭日名称不正";
            QTest::addRow("%s/21 full-width company", kn) << k << 1 << "2010" << "5" << "4" << full21
                                                          << "会社規定休日名称が40バイトを超えています。" << "会社規定休日名称不正";
            // 6 May is a company holiday of another pattern; 8 May a day worked (休日区分 0).
            QTest::addRow("%s/national on a company holiday", kn)
                << k << 0 << "2010" << "05" << "6" << "祭" << "入力された日付は、会社規定休日として既に登録されています"
                << "祝祭日不正";
            QTest::addRow("%s/national on a day worked", kn) << k << 0 << "2010" << "5" << "8" << "祭" << "" << "";
            QTest::addRow("%s/company on a national holiday", kn)
                << k << 1 << "2010" << "5" << "3" << "祭" << "入力された日付は、祝祭日として既に登録されています"
                << "会社規定休日不正";
        }
    }
    void holidayCheck()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        KinmuFixture::national(2010, 5, 3, "憲法記念日");
        KinmuFixture::company("P9", 2010, 5, 6, 1);
        KinmuFixture::company("P1", 2010, 5, 8, 0);
        HolidayEdit e;
        QFETCH(int, sbt);
        e.sbt = sbt;
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, name);
        e.year = year;
        e.month = month;
        e.day = day;
        e.name = name;
        const Failure f = checkHoliday(*GobjCADO, QStringLiteral("01"), e);
        QTEST(f.message, "message");
        QTEST(f.title, "title");
    }

    void holidayStore_data() { TestDb::addKinds(); }
    void holidayStore()
    {
        if (!open(TestDb::currentKind()))
            return;
        HolidayEdit e;
        e.sbt = 0;
        e.year = QStringLiteral("2010");
        e.month = QStringLiteral("05");
        e.day = QStringLiteral("3");
        e.name = QStringLiteral("憲法記念日");
        QVERIFY(storeHoliday(*GobjCADO, "01", {}, e));
        // Month 05 and day 3 are both stored padded with a blank to two characters. The weekday is
        // worked out from the date, as none is set in e.
        QCOMPARE(text("select 月 || '/' || 日 || 曜日 from 祝祭日一覧 where 年 = '2010'"), QStringLiteral(" 5/ 3（月）"));
        // Modifying moves the row and rewrites the weekday.
        e.mode = 2;
        // The original month and day find the row to change and are given in the stored,
        // blank-padded form; e.day holds the new value.
        e.origMonth = QStringLiteral(" 5");
        e.origDay = QStringLiteral(" 3");
        e.day = QStringLiteral("4");
        QVERIFY(storeHoliday(*GobjCADO, "01", {}, e));
        QCOMPARE(text("select 月 || '/' || 日 || 曜日 from 祝祭日一覧 where 年 = '2010'"), QStringLiteral(" 5/ 4（火）"));
        QCOMPARE(count("select count(*) from 祝祭日一覧"), 1);

        // A company holiday on a date that has a row of the pattern already is refused.
        KinmuFixture::company("P1", 2010, 5, 8, 0);
        HolidayEdit c;
        c.sbt = 1;
        c.year = QStringLiteral("2010");
        c.month = QStringLiteral("5");
        c.day = QStringLiteral("8");
        c.name = QStringLiteral("創立記念日");
        c.kubun = 2;
        // The seeded row is a day worked (休日区分 0), yet it blocks this insert: here the date alone
        // counts, unlike in checkHoliday(), where such a row does not stop a national holiday.
        QVERIFY(!storeHoliday(*GobjCADO, "01", "P1", c));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("データ重複"));
        c.day = QStringLiteral("10");
        QVERIFY(storeHoliday(*GobjCADO, "01", "P1", c));
        QCOMPARE(text("select 曜日 || 休日名称 || 休日区分 from 会社規定休日一覧 where 日 = '10'"), QStringLiteral("（月）創立記念日2"));
        // No pattern yet: nothing is written under the empty code.
        c.day = QStringLiteral("11");
        QVERIFY(!storeHoliday(*GobjCADO, "01", "", c));
        QVERIFY(!setWorkday(*GobjCADO, "01", "", 2010, 5, 9));
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = ''"), 0);
    }

    void workdayOnSunday_data() { TestDb::addKinds(); }
    void workdayOnSunday()
    {
        if (!open(TestDb::currentKind()))
            return;
        // 9 May 2010 is a Sunday; the pattern makes Sundays 法定休日.
        QVERIFY(setWorkday(*GobjCADO, "01", "P1", 2010, 5, 9));
        // A day worked is stored with 休日区分 0 and no weekday or name. Year, month and day join to
        // 2010 5 9, and the two empty fields leave three bars in a row.
        QCOMPARE(text("select 年 || 月 || 日 || '|' || 曜日 || '|' || 休日名称 || '|' || 休日区分 from 会社規定休日一覧"),
                 QStringLiteral("2010 5 9|||0"));
        KinmuDays days{};
        GtypKinmuMonth month{};
        GfnclngGetKinmuHyo("000001", "2010 5", 31, "P1", days, month, KinmuFixture::kinds(), "A", "N");
        // days[] counts from 0, so 9 May is days[8] and the next Sunday, 16 May, is days[15]. The
        // stored row overrides the pattern's Sunday kind for its own date only.
        QCOMPARE(days[8].日, QStringLiteral(" 9"));
        QCOMPARE(int(days[8].休日区分), 0);
        QCOMPARE(int(days[15].休日区分), 2); // the next Sunday stays a holiday

        // The year calendar shows it white in the Sunday colour, and lists nothing.
        HolidayYear y;
        y.layout(2010);
        Pattern p = storedPattern("P1", "x");
        y.load(*GobjCADO, "01", p);
        const int cell = HolidayYear::cellIndex(2010, 5, 9);
        QCOMPARE(y.cell(cell).back, 16777215);
        QCOMPARE(y.cell(cell).fore, 255);
        QVERIFY(y.company().isEmpty());

        // 休日設定 deletes the row again: light yellow.
        QVERIFY(setHolidayDay(*GobjCADO, "01", "P1", 2010, 5, 9));
        // The calendar keeps its own cells, so it must be loaded again to see the deletion; the
        // white of the former load has to give way to the pattern's look.
        y.load(*GobjCADO, "01", p);
        QCOMPARE(y.cell(cell).back, 12648447);
        QCOMPARE(count("select count(*) from 会社規定休日一覧"), 0);
    }

    // Each month takes 42 cells, six weeks of seven days from Sunday. 1 May 2010 is in column 6,
    // so its cell is 4 * 42 + 6 = 174. 31 May is 30 further on, and 36 / 7 = 5 puts it in the
    // sixth row.
    void yearCells_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("cell");
        QTest::addRow("1 May 2010, a Saturday") << 2010 << 5 << 1 << 4 * 42 + 6;
        QTest::addRow("31 May 2010, sixth row") << 2010 << 5 << 31 << 4 * 42 + 36;
        QTest::addRow("1 January 2010, a Friday") << 2010 << 1 << 1 << 5;
        // 1 December 2010 is a Wednesday, column 3, so the 31st has cell 462 + 3 + 30 = 495.
        QTest::addRow("31 December 2010") << 2010 << 12 << 31 << 11 * 42 + 3 + 30;
    }
    void yearCells()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, cell);
        QCOMPARE(HolidayYear::cellIndex(year, month, day), cell);
        HolidayYear y;
        y.layout(year);
        QCOMPARE(y.cell(cell).caption, GfncstrSpace2(day));
        QCOMPARE(HolidayYear::monthOf(cell), month);
    }

    void yearLayoutEdges()
    {
        // One object is laid out for three years in turn, so layout() must also clear what the
        // former year left. 1 February 2010 is a Monday, column 1: the 28th is at 42 + 1 + 27 =
        // 70, and 71 is where a 29th would be.
        HolidayYear y;
        y.layout(2010);
        // 1 March 2010 is a Monday: the cell after 28 February stays empty in 2010, 2012 has 29.
        QVERIFY(y.cell(42 + 1 + 28).caption.isEmpty());
        y.layout(2012);
        QCOMPARE(y.cell(HolidayYear::cellIndex(2012, 2, 29)).caption, QStringLiteral("29"));
        // 2060 lies beyond the system's dates: no cell holds a day.
        y.layout(2060);
        for (int i = 0; i < HolidayYear::kCells; ++i)
            QVERIFY(y.cell(i).caption.isEmpty());
    }

    void yearLooks()
    {
        HolidayYear y;
        y.layout(2010);
        Pattern p = storedPattern("P1", "x");
        p.colours[0] = 255;
        // National and company holidays both default to 255; a different company colour lets the
        // checks below tell which of the two was used.
        p.colours[8] = 8421504;
        const QList<HolidayYear::Row> national{{" 5", " 3", "（月）", "憲法記念日"},
                                               {" 5", " 4", "（火）", "みどりの日"},
                                               {" 5", " 9", "（日）", "日曜の祝日"}};
        // 4 May is in both lists to show which one wins. The last value is the 休日区分; the 0 on 22
        // May makes that row a day worked, without weekday or name just as setWorkday() stores it.
        const QList<HolidayYear::Row> company{{" 5", " 4", "（火）", "創立記念日", 1},
                                              {" 5", "20", "（木）", "棚卸", 2},
                                              {" 5", "22", "", "", 0}};
        y.paint(p, national, company);
        // Reads the cell anew at each call, so the checks after hover() see the changed looks.
        const auto cell = [&](int m, int d) { return y.cell(HolidayYear::cellIndex(2010, m, d)); };
        // The first national holiday is the selected one, later ones light orange.
        QCOMPARE(cell(5, 3).back, 33023);
        QCOMPARE(cell(5, 3).fore, 16777215);
        QCOMPARE(cell(5, 3).tip, QStringLiteral("憲法記念日"));
        // A Sunday that is a national holiday shows the national look.
        QCOMPARE(cell(5, 9).back, 12640511);
        QCOMPARE(cell(5, 9).fore, 255);
        // A company holiday on a national holiday shows the company look.
        QCOMPARE(cell(5, 4).back, 12583104);
        // The company name replaces みどりの日. As the first company row this cell has the selected
        // look 12583104, while 20 May, a later row, has 16761087.
        QCOMPARE(cell(5, 4).tip, QStringLiteral("創立記念日"));
        QCOMPARE(cell(5, 20).back, 16761087);
        QCOMPARE(cell(5, 20).fore, 8421504);
        QCOMPARE(cell(5, 20).tip, QStringLiteral("棚卸"));
        // A day worked on a Saturday of a 所定休日 pattern: white in the Saturday colour, not listed.
        QCOMPARE(cell(5, 22).back, 16777215);
        QCOMPARE(cell(5, 22).fore, 16711680);
        QCOMPARE(cell(5, 15).back, 12648447);
        QCOMPARE(y.company().size(), 2);
        QCOMPARE(y.company().at(0).kubunText(), QStringLiteral("所休"));
        QCOMPARE(y.company().at(1).kubunText(), QStringLiteral("法休"));
        QCOMPARE(y.company().at(0).date(), QStringLiteral(" 5/ 4（火）"));
        // A workday of the pattern is white in its weekday colour.
        QCOMPARE(cell(5, 6).back, 16777215);
        QCOMPARE(cell(5, 6).fore, 0);

        // Pointing at a light-orange cell selects it and its row; the former one goes back.
        int nrow = 0;
        QVERIFY(y.hover(HolidayYear::cellIndex(2010, 5, 9), &nrow, nullptr));
        // Rows count from 1, so 9 May as the third national holiday gives 3. Both row pointers may
        // be null, as in the calls below.
        QCOMPARE(nrow, 3);
        QCOMPARE(cell(5, 9).back, 33023);
        QCOMPARE(cell(5, 3).back, 12640511);
        // A pattern holiday under the mouse goes yellow, and back when the mouse moves on.
        y.hover(HolidayYear::cellIndex(2010, 5, 15), nullptr, nullptr);
        QCOMPARE(cell(5, 15).back, 65535);
        y.hover(HolidayYear::cellIndex(2010, 5, 6), nullptr, nullptr);
        QCOMPARE(cell(5, 15).back, 12648447);
    }

    void yearSelectedRow_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("row");
        QTest::addRow("3 May") << " 5" << " 3" << 2;
        QTest::addRow("none given") << "" << "" << 1;
    }
    void yearSelectedRow()
    {
        HolidayYear y;
        y.layout(2010);
        QFETCH(QString, month);
        QFETCH(QString, day);
        // The date to select is given in the stored form with a leading blank. Rows count from 1,
        // so 3 May, the second entry, gives 2; with month and day empty the first row is selected.
        y.paint(newPattern(), {{" 5", " 1", "（土）", "a"}, {" 5", " 3", "（月）", "b"}}, {}, month, day);
        QTEST(y.nationalRow(), "row");
    }

    void today()
    {
        // The calendar finds today through this global, so it is set before painting and emptied
        // at the end for the tests that follow.
        GdatSysDate = QDate(2010, 5, 1); // a Saturday, blue
        HolidayYear y;
        y.layout(2010);
        y.paint(newPattern(), {}, {});
        QCOMPARE(y.todayCell(), HolidayYear::cellIndex(2010, 5, 1));
        QCOMPARE(y.todayColour(), 16711680);
        // A selected (white text) cell blinks against red.
        y.paint(newPattern(), {{" 5", " 1", "（土）", "a"}}, {});
        QCOMPARE(y.todayColour(), 255);
        y.layout(2011);
        y.paint(newPattern(), {}, {});
        QCOMPARE(y.todayCell(), -1);
        GdatSysDate = {};
    }

    void saturdayWorkday_data() { TestDb::addKinds(); }
    void saturdayWorkday()
    {
        if (!open(TestDb::currentKind()))
            return;
        Pattern p = storedPattern("P1", "土日休み");
        QVERIFY(storePattern(*GobjCADO, "01", p, {}));
        p.kinds[7] = 0;
        QVERIFY(storePattern(*GobjCADO, "01", p, "P1"));
        // Read back after the second save, so the month below is built from what was stored and
        // not from p.
        GsubGetKyujitsuPatternList();
        std::array<qint32, 9> colours{};
        std::array<qint16, 8> kinds{};
        GsubGetKyujitsuPattern("P1", colours, kinds);
        KinmuDays days{};
        GtypKinmuMonth month{};
        GfnclngGetKinmuHyo("000001", "2010 5", 31, "P1", days, month, kinds, "A", "N");
        // Colour and kind are separate: 1 May keeps the Saturday colour index 7 although its kind
        // is now 0.
        QCOMPARE(days[0].曜日色インデックス, qint16(7));
        QCOMPARE(int(days[0].休日区分), 0);
        QCOMPARE(int(days[7].休日区分), 0);
    }

    void rename_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fail");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/renamed", kn) << k << false;
            QTest::addRow("%s/forced failure", kn) << k << true;
        }
    }
    void rename()
    {
        QFETCH(int, kind);
        QFETCH(bool, fail);
        if (!open(kind))
            return;
        QVERIFY(storePattern(*GobjCADO, "01", storedPattern("P1", "本社"), {}));
        QVERIFY(storePattern(*GobjCADO, "02", storedPattern("P1", "他社"), {}));
        // The check lets the P1 rows below in but refuses P2, so the rename breaks at the
        // employees' table.
        if (fail)
            QVERIFY(Failing::recreateWith(*GobjCADO, "社員一覧", "check (休日パターンコード <> 'P2')"));
        exec("insert into 社員一覧 (会社コード, 社員番号, 休日パターンコード) values ('01', '000001', 'P1'), "
             "('02', '000001', 'P1')");
        KinmuFixture::company("P1", 2010, 5, 6, 1);
        KinmuFixture::company("P1", 2010, 5, 6, 1, "02");
        Pattern p = storedPattern("P2", "本社");
        QCOMPARE(storePattern(*GobjCADO, "01", p, "P1"), !fail);
        // The three tables must agree: P2 in each after a success, P1 in each after a failure. A
        // rename is done whole or not at all.
        const QString now = fail ? "P1" : "P2";
        QCOMPARE(text("select 休日パターンコード from 休日パターン一覧 where 会社コード = '01'"), now);
        QCOMPARE(text("select 休日パターンコード from 社員一覧 where 会社コード = '01'"), now);
        QCOMPARE(text("select 休日パターンコード from 会社規定休日一覧 where 会社コード = '01'"), now);
        // Another company's pattern of the same code stays.
        QCOMPARE(text("select 休日パターンコード from 社員一覧 where 会社コード = '02'"), QStringLiteral("P1"));
        QCOMPARE(text("select 休日パターンコード from 会社規定休日一覧 where 会社コード = '02'"), QStringLiteral("P1"));
    }

    void copy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fail");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/copied", kn) << k << false;
            QTest::addRow("%s/forced failure", kn) << k << true;
        }
    }
    void copy()
    {
        QFETCH(int, kind);
        QFETCH(bool, fail);
        if (!open(kind))
            return;
        // Refuses only a P2 row for day 20. The pattern itself and day 6 would be accepted, so
        // this shows that a half-made copy is not kept.
        if (fail)
            QVERIFY(Failing::recreateWith(*GobjCADO, "会社規定休日一覧", "check (休日パターンコード <> 'P2' or 日 <> '20')"));
        QVERIFY(storePattern(*GobjCADO, "01", storedPattern("P1", "本社"), {}));
        KinmuFixture::company("P1", 2010, 5, 6, 1);
        KinmuFixture::company("P1", 2011, 5, 20, 2);
        QCOMPARE(storeCopy(*GobjCADO, "01", storedPattern("P2", "写し"), "P1"), !fail);
        QCOMPARE(count("select count(*) from 休日パターン一覧 where 休日パターンコード = 'P2'"), fail ? 0 : 1);
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P2'"), fail ? 0 : 2);
        QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P1'"), 2);
        // The same code again is refused by the table's key.
        if (!fail) {
            // The refusal must add no holidays either: writing them a second time would raise the
            // count from 2 to 4.
            QVERIFY(!storeCopy(*GobjCADO, "01", storedPattern("P2", "写し"), "P1"));
            QCOMPARE(count("select count(*) from 会社規定休日一覧 where 休日パターンコード = 'P2'"), 2);
        }
    }
};

// Runs with a QCoreApplication, so no GUI is needed. The .moc include must follow because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstHolidays)
#include "tst_holidays.moc"
