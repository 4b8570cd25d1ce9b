/*
 * Checks the calculated Japanese national holidays and the data of the template company that a new
 * database is filled with. The database tests create a database, run
 * DbSetup::insertTemplateCompany and read the rows back, often by field position, so a column
 * added to or moved in such a table changes the expectations here. The template's rows are found
 * under the company code of one full-width blank. The last tests run the whole first start, once
 * broken off part-way and once to the end. Tests that need a certain day fix the clock, and
 * cleanup releases it.
 */
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/holidays_jp.h"
#include "core/schema.h"
#include "support/testdb.h"
#include <QtTest>
#include <array>

namespace {

// Writes the list as "1/1 元日, 1/13 成人の日" in the order it was given, so a holiday out of order
// fails the comparison too. An empty list gives an empty text, which the years outside the rules
// expect.
QString listText(const QList<JapaneseHoliday> &days)
{
    QStringList out;
    for (const JapaneseHoliday &h : days)
        out << QStringLiteral("%1/%2 %3").arg(h.date.month()).arg(h.date.day()).arg(h.name);
    return out.join(QStringLiteral(", "));
}

// One row of the reason table as the engine loads it: reasons joined with their details.
struct Entry
{
    // The detail fields stay empty for a reason that has no details.
    QString kind, code, shortName, detailCode, detailShort;
    int holidayKind;
};

// The outer join keeps reasons without details as one entry; a reason with three details gives
// three entries that repeat its code and short name. The sort order matters, since firstBy and the
// checks by position depend on which entry comes first.
QList<Entry> reasonTable(CADO &db)
{
    ResultTable t;
    const int n = db.GfnclngGetData(
        "select 事由一覧.事由区分, 事由一覧.事由コード, 事由一覧.事由略称, 事由詳細一覧.事由詳細コード,"
        " 事由詳細一覧.事由詳細略称, 事由詳細一覧.休日区分 from 事由一覧 left outer join 事由詳細一覧"
        " on 事由一覧.会社コード = 事由詳細一覧.会社コード and 事由一覧.事由区分 = 事由詳細一覧.事由区分"
        " and 事由一覧.事由コード = 事由詳細一覧.事由コード where 事由一覧.会社コード = ?"
        " order by 事由一覧.事由区分, 事由一覧.事由コード, 事由詳細一覧.事由詳細コード",
        {QStringLiteral("　")}, t);
    QList<Entry> out;
    for (int r = 0; r < n; ++r)
        out.push_back({t.text(0, r), t.text(1, r), t.text(2, r), t.text(3, r), t.text(4, r), t.integer(5, r)});
    return out;
}

// The first entry found by short name or by detail short name, as the timesheets look them up.
QString firstBy(const QList<Entry> &table, const QString &name, bool byDetail)
{
    // The result is code and detail code, such as "400/401". A reason without details ends in the
    // slash, as in "001/", and a name that is not found gives an empty string.
    for (const Entry &e : table)
        if ((byDetail ? e.detailShort : e.shortName) == name)
            return e.code + u'/' + e.detailCode;
    return {};
}

// Detail short names of one holiday reason as the day dialog lists them on a day of that kind.
QStringList detailsOn(const QList<Entry> &table, const QString &code, int dayKind)
{
    QStringList out;
    // Holiday kind 0 suits any day, other kinds only a day of the same kind. The order of the
    // table is kept.
    for (const Entry &e : table)
        if (e.code == code && !e.detailCode.isEmpty() && (e.holidayKind == 0 || e.holidayKind == dayKind))
            out << e.detailShort;
    return out;
}

} // namespace

class TstTemplate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Runs after a failed check as well, so a fixed clock cannot leak into the next test.
    void cleanup() { Clock::setFixed({}); }

    void holidays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        // A holiday on a Sunday is made up for on the next day that is not itself a holiday. In
        // 2020, 2/23 moves to 2/24, but 5/3 has to pass over 5/4 and 5/5 and lands on 5/6.
        QTest::newRow("2020 games moved three holidays")
            << 2020
            << "1/1 元日, 1/13 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 2/24 振替休日, 3/20 春分の日, "
               "4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 5/6 振替休日, 7/23 海の日, "
               "7/24 スポーツの日, 8/10 山の日, 9/21 敬老の日, 9/22 秋分の日, 11/3 文化の日, 11/23 勤労感謝の日";
        // 山の日 was moved to 8/8, a Sunday, so the substitute has to follow the moved date: 8/9, not
        // a day after the usual 8/11.
        QTest::newRow("2021 moved holiday on a Sunday")
            << 2021
            << "1/1 元日, 1/11 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 3/20 春分の日, 4/29 昭和の日, "
               "5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 7/22 海の日, 7/23 スポーツの日, 8/8 山の日, "
               "8/9 振替休日, 9/20 敬老の日, 9/23 秋分の日, 11/3 文化の日, 11/23 勤労感謝の日";
        QTest::newRow("2024 five substitute days")
            << 2024
            << "1/1 元日, 1/8 成人の日, 2/11 建国記念の日, 2/12 振替休日, 2/23 天皇誕生日, 3/20 春分の日, "
               "4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 5/6 振替休日, 7/15 海の日, "
               "8/11 山の日, 8/12 振替休日, 9/16 敬老の日, 9/22 秋分の日, 9/23 振替休日, 10/14 スポーツの日, "
               "11/3 文化の日, 11/4 振替休日, 11/23 勤労感謝の日";
        // Here the Sunday is 5/4, in the middle of the three days, and the substitute is again
        // 5/6.
        QTest::newRow("2025 Sunday inside golden week")
            << 2025
            << "1/1 元日, 1/13 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 2/24 振替休日, 3/20 春分の日, "
               "4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 5/6 振替休日, 7/21 海の日, "
               "8/11 山の日, 9/15 敬老の日, 9/23 秋分の日, 10/13 スポーツの日, 11/3 文化の日, "
               "11/23 勤労感謝の日, 11/24 振替休日";
        // 9/21 and 9/23 are holidays, so the single day between them becomes one as well. It is a
        // Tuesday and has nothing to do with a Sunday.
        QTest::newRow("2026 citizens' holiday in September")
            << 2026
            << "1/1 元日, 1/12 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 3/20 春分の日, 4/29 昭和の日, "
               "5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 5/6 振替休日, 7/20 海の日, 8/11 山の日, "
               "9/21 敬老の日, 9/22 国民の休日, 9/23 秋分の日, 10/12 スポーツの日, 11/3 文化の日, "
               "11/23 勤労感謝の日";
        QTest::newRow("2027 equinox on a Sunday")
            << 2027
            << "1/1 元日, 1/11 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 3/21 春分の日, 3/22 振替休日, "
               "4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 7/19 海の日, 8/11 山の日, "
               "9/20 敬老の日, 9/23 秋分の日, 10/11 スポーツの日, 11/3 文化の日, 11/23 勤労感謝の日";
        // Years outside 2020 to 2099 give an empty list instead of a guess; this row and the next
        // stand just beyond the two ends.
        QTest::newRow("2019 before the present law") << 2019 << "";
        QTest::newRow("2100 beyond the equinox formula") << 2100 << "";
    }
    void holidays()
    {
        QFETCH(int, year);
        QFETCH(QString, expected);
        QCOMPARE(listText(japaneseHolidays(year)), expected);
    }

    // The template company's row: its names, no representative, the settings a company starts with.
    void companyRow_data() { TestDb::addKinds(); }
    void companyRow()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select * from 会社一覧", t), 1);
        QVariantList row;
        // fieldUBound is the last index, not the number of fields, hence the <=. The whole row is
        // compared, so an extra or missing column is noticed as well.
        for (int f = 0; f <= t.fieldUBound(); ++f)
            row << t(f, 0);
        QCOMPARE(row, QVariantList({"　", "雛形会社", "ﾋﾅｶﾞﾀｶﾞｲｼｬ", "", 3, 31, 20, 10, 22, 30, 1, 0, 2, 0, "18:00"}));
    }

    // The right "00" of a new company's representative (all data to see and change, the master
    // right, delivered) and the post "00" that names it.
    void representativeRight_data() { TestDb::addKinds(); }
    void representativeRight()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select 権限コード, 個人データ更新, 個人データ参照, 各種マスタ更新, 更新可否 from 権限一覧"
                                      " where 会社コード = ?", {QStringLiteral("　")}, t),
                 1);
        // Field numbers follow the select list: 1 and 2 are the rights to change and to see
        // personal data, 3 the right to change master data, 4 the mark 更新可否, which is off for
        // delivered rows.
        QCOMPARE(t.text(0, 0), QStringLiteral("00"));
        QCOMPARE(t.integer(1, 0), 4);
        QCOMPARE(t.integer(2, 0), 4);
        QVERIFY(t(3, 0).toBool());
        QVERIFY(!t(4, 0).toBool());
        QCOMPARE(h.db->GfnclngGetData("select 役職コード, 対応権限コード from 役職一覧 where 会社コード = ?",
                                      {QStringLiteral("　")}, t),
                 1);
        // Both codes are "00": the post's own and that of the right it refers to.
        QCOMPARE(t.text(0, 0) + t.text(1, 0), QStringLiteral("0000"));
        QVERIFY(DbSetup::insertTemplateCompany(*h.db)); // an upgrade doubles nothing
        // This count has no company condition, so a second copy under any company code would show.
        QCOMPARE(h.db->GfnclngGetData("select 権限コード from 権限一覧", t), 1);
    }

    void reasons_data() { TestDb::addKinds(); }
    void reasons()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));

        // Every reason the engine and the other screens name by code or short name, fixed.
        const QList<std::array<const char *, 3>> fixed = {
            {"001", "遅刻", "0"}, {"002", "早退", "0"}, {"101", "有休", "1"}, {"102", "前有", "1"},
            {"103", "後有", "1"}, {"105", "代休", "1"}, {"106", "前代", "1"}, {"107", "後代", "1"},
            {"109", "振休", "1"}, {"200", "休日", "2"}, {"300", "休出", "3"}, {"400", "振出", "4"}};
        ResultTable t;
        // The code goes into the failure message, since the loop would otherwise not tell which
        // reason was wrong.
        for (const auto &[code, shortName, kind] : fixed) {
            QCOMPARE(h.db->GfnclngGetData("select 事由略称, 事由区分, 更新可否 from 事由一覧 where 会社コード = ? and 事由コード = ?",
                                          {QStringLiteral("　"), code}, t), 1);
            QCOMPARE(t.text(0, 0), QString::fromUtf8(shortName));
            QCOMPARE(t.text(1, 0), QString::fromUtf8(kind));
            QVERIFY2(t.integer(2, 0) == 0, code);
        }
        // A count query returns one row whatever it counts, so the 1 only says that the query
        // worked; the count itself is checked on the next line.
        QCOMPARE(h.db->GfnclngGetData("select count(*) from 事由一覧 where 更新可否 <> 0", t), 1);
        QCOMPARE(t.integer(0, 0), 0);
        QCOMPARE(h.db->GfnclngGetData("select count(*) from 事由詳細一覧 where 更新可否 <> 0", t), 1);
        QCOMPARE(t.integer(0, 0), 0);

        const QList<Entry> table = reasonTable(*h.db);
        // Every short name the engine matches is delivered; absence and special leave are leave.
        for (const char *s : {"有休", "前有", "後有", "代休", "前代", "後代", "休出", "休日", "振休", "欠勤", "特休", "振出"})
            QVERIFY2(!firstBy(table, QString::fromUtf8(s), false).isEmpty(), s);
        // Leave reasons have codes that begin with 1, as 101 to 109 in the list above do, so the
        // first digit is enough and the exact code stays free.
        QCOMPARE(firstBy(table, "欠勤", false).left(1), QStringLiteral("1"));
        QCOMPARE(firstBy(table, "特休", false).left(1), QStringLiteral("1"));

        // The calendar builder's holiday details and the timesheets' lookups by detail.
        QCOMPARE(firstBy(table, "所休日", true), QStringLiteral("200/201"));
        // Details of kind 1 (所) and kind 2 (法) share a reason code and differ in the detail code,
        // so both parts are compared.
        QCOMPARE(firstBy(table, "法休日", true), QStringLiteral("200/202"));
        QCOMPARE(firstBy(table, "所休出", true), QStringLiteral("300/301"));
        QCOMPARE(firstBy(table, "法休出", true), QStringLiteral("300/302"));
        for (const char *s : {"所遅刻", "法遅刻", "振遅刻", "所早退", "法早退", "振早退"})
            QVERIFY2(!firstBy(table, QString::fromUtf8(s), true).isEmpty(), s);
        // Setting 振出 by short name must land on the plain substitute workday.
        QCOMPARE(firstBy(table, "振出", false), QStringLiteral("400/401"));
        // Lateness on an ordinary workday has no detail, so nothing follows the slash.
        QCOMPARE(firstBy(table, "遅刻", false), QStringLiteral("001/"));

        // The day dialog picks lateness and early leave by position.
        QStringList weekdayWork;
        // Collected in table order. A detail added to 遅刻 would list it twice and push 早退 out of
        // second place.
        for (const Entry &e : table)
            if (e.kind == "0")
                weekdayWork << e.shortName;
        QCOMPARE(weekdayWork.mid(0, 2), QStringList({"遅刻", "早退"}));
        // On a day of kind 1 the dialog must offer the 所 details and none of the 法 ones, with
        // plain holiday work first; on a day of kind 2 it is the other way round.
        QCOMPARE(detailsOn(table, "300", 1), QStringList({"所休出", "所遅刻", "所早退"}));
        QCOMPARE(detailsOn(table, "300", 2), QStringList({"法休出", "法遅刻", "法早退"}));
        // The same three details as in the lookup above: 振出 has to come first here because its
        // detail code is the lowest.
        QCOMPARE(detailsOn(table, "400", 1), QStringList({"振出", "振遅刻", "振早退"}));
        QCOMPARE(detailsOn(table, "200", 1), QStringList({"所休日"}));
        QCOMPARE(detailsOn(table, "200", 2), QStringList({"法休日"}));
    }

    void patterns_data() { TestDb::addKinds(); }
    void patterns()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));
        ResultTable t;

        // A new company's representative takes the first workday pattern's code and times.
        QCOMPARE(h.db->GfnclngGetData("select * from 勤務体系一覧 where 会社コード = ? order by 勤務体系コード",
                                      {QStringLiteral("　")}, t), 2);
        // The rows are sorted by code, so row 0 is the first workday pattern and row 1 the
        // holiday-work pattern. "__:__" is the stored form of a time that is not set, not an empty
        // string.
        const QStringList times = {t.text(5, 0), t.text(6, 0), t.text(8, 0), t.text(10, 0), t.text(11, 0),
                                   t.text(12, 0), t.text(22, 0), t.text(23, 0), t.text(25, 0), t.text(47, 0)};
        QCOMPARE(times, QStringList({"09:00", "18:00", "__:__", "22:00", "05:00", "05:00", "12:00", "13:00",
                                     "__:__", "__:__"}));
        // These fields are numbers, read by position in the table; the expected list below follows
        // the same order.
        QList<int> numbers;
        for (int f : {3, 4, 7, 13, 14, 15, 16, 17, 18, 19, 20, 21, 48})
            numbers << t.integer(f, 0);
        QCOMPARE(numbers, QList<int>({0, 0, 480, 180, 300, 15, 15, 15, 0, 60, 0, 60, 480}));
        QVERIFY(!t.text(1, 0).isEmpty());
        QVERIFY(!t.text(2, 0).isEmpty());

        // The holiday-work pattern: counted by hours, a holiday pattern, no lateness or early leave,
        // the default night band and day change; the editor's stored clock-out and zero minutes.
        QCOMPARE(QStringList({t.text(1, 1), t.text(2, 1)}), QStringList({"02", "休日出勤"}));
        QCOMPARE(QStringList({t.text(5, 1), t.text(6, 1), t.text(10, 1), t.text(11, 1), t.text(12, 1), t.text(22, 1), t.text(23, 1)}),
                 QStringList({"05:00", "14:00", "22:00", "05:00", "05:00", "12:00", "13:00"}));
        numbers.clear();
        // A selection of the same fields, now from row 1. The list has fewer positions than the
        // one above, so the two expected lists do not line up.
        for (int f : {3, 4, 7, 15, 16, 17, 18, 48})
            numbers << t.integer(f, 1);
        QCOMPARE(numbers, QList<int>({2, 1, 0, 15, 15, 15, 1, 480}));

        // Holiday pattern "0": national holidays and Saturdays prescribed, Sundays statutory.
        QCOMPARE(h.db->GfnclngGetData("select * from 休日パターン一覧 where 会社コード = ?", {QStringLiteral("　")}, t), 1);
        QCOMPARE(t.text(1, 0), QStringLiteral("0"));
        QList<int> kinds, colours;
        // From field 3 on, colour and kind alternate for eight day types: type 0 uses fields 3 and
        // 4, type 7 uses 17 and 18. The first type is the national holiday, then come Sunday to
        // Saturday.
        for (int day = 0; day < 8; ++day) {
            colours << t.integer(3 + 2 * day, 0);
            kinds << t.integer(4 + 2 * day, 0);
        }
        // Field 19 is a ninth colour without a kind, so the list of colours is one longer than the
        // list of kinds.
        colours << t.integer(19, 0);
        QCOMPARE(kinds, QList<int>({1, 2, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(colours, QList<int>({255, 255, 0, 0, 0, 0, 0, 16711680, 255}));
    }

    // Every year the holiday rules cover is seeded, whatever the year of the first start.
    void nationalHolidays_data() { TestDb::addKinds(); }
    void nationalHolidays()
    {
        // One hour before the year ends, so seeding that began at the current year would leave out
        // 2020 to 2025.
        Clock::setFixed(QDateTime(QDate(2026, 12, 31), QTime(23, 0)));
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));
        ResultTable t;
        // One row per year: 2020 to 2099 makes 80, and the first and last are checked by name
        // below.
        QCOMPARE(h.db->GfnclngGetData("select 年, count(*) from 祝祭日一覧 group by 年 order by 年", t), 80);
        QCOMPARE(t.text(0, 0), QStringLiteral("2020"));
        QCOMPARE(t.text(0, 79), QStringLiteral("2099"));
        // The table must hold as many days per year as the calculation gives, so row 0 is compared
        // with 2020 and row 79 with 2099.
        for (int r = 0; r < 80; ++r)
            QCOMPARE(t.integer(1, r), int(japaneseHolidays(2020 + r).size()));
        // Stored forms: blank-padded month and day, the weekday in full-width brackets.
        const QList<QStringList> rows = {{"2026", " 9", "22", "（火）", "国民の休日"},
                                         {"2026", " 5", " 6", "（水）", "振替休日"},
                                         {"2027", " 3", "22", "（月）", "振替休日"},
                                         {"2028", " 1", " 1", "（土）", "元日"},
                                         {"2028", "11", "23", "（木）", "勤労感謝の日"},
                                         {"2050", " 3", "21", "（月）", "振替休日"}};
        // Month and day are bound as text with their padding; "9" instead of " 9" would find
        // nothing. The first three entries of a row are the key, the rest the expected weekday and
        // name.
        for (const QStringList &row : rows) {
            QCOMPARE(h.db->GfnclngGetData("select 曜日, 祝祭日名称 from 祝祭日一覧 where 年 = ? and 月 = ? and 日 = ?",
                                          {row[0], row[1], row[2]}, t), 1);
            QCOMPARE(QStringList({t.text(0, 0), t.text(1, 0)}), row.mid(3));
        }
    }

    // Two years far from the first start, against the published calendar of national holidays.
    void publishedYears_data()
    {
        // The year is text because the table stores it so. There is no column for the kind: this
        // test runs on the embedded database alone.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2030") << "2030"
                              << "1/1 元日, 1/14 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 3/20 春分の日, "
                                 "4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, 5/6 振替休日, "
                                 "7/15 海の日, 8/11 山の日, 8/12 振替休日, 9/16 敬老の日, 9/23 秋分の日, "
                                 "10/14 スポーツの日, 11/3 文化の日, 11/4 振替休日, 11/23 勤労感謝の日";
        QTest::newRow("2050") << "2050"
                              << "1/1 元日, 1/10 成人の日, 2/11 建国記念の日, 2/23 天皇誕生日, 3/20 春分の日, "
                                 "3/21 振替休日, 4/29 昭和の日, 5/3 憲法記念日, 5/4 みどりの日, 5/5 こどもの日, "
                                 "7/18 海の日, 8/11 山の日, 9/19 敬老の日, 9/23 秋分の日, 10/10 スポーツの日, "
                                 "11/3 文化の日, 11/23 勤労感謝の日";
    }
    void publishedYears()
    {
        QFETCH(QString, year);
        QFETCH(QString, expected);
        auto h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db);
        QVERIFY(DbSetup::insertTemplateCompany(*h.db));
        ResultTable t;
        // Sorting text by month and day gives calendar order thanks to the blank padding, as " 9"
        // comes before "10".
        const int n = h.db->GfnclngGetData("select 月, 日, 祝祭日名称 from 祝祭日一覧 where 年 = ? order by 月, 日", {year}, t);
        QStringList got;
        // toInt ignores the leading blank, so " 5" and " 6" come out as "5/6", the form the
        // expected list uses.
        for (int r = 0; r < n; ++r)
            got << QStringLiteral("%1/%2 %3").arg(t.text(0, r).toInt()).arg(t.text(1, r).toInt()).arg(t.text(2, r));
        QCOMPARE(got.join(QStringLiteral(", ")), expected);
    }

    // A start that fails part-way, in the template company after the tables, leaves nothing behind.
    void failedStartWritesNothing_data() { TestDb::addKinds(); }
    void failedStartWritesNothing()
    {
        Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        int statements = 0;
        // The hook is asked per statement and stops the start by returning false. With 30 tables,
        // for example, 34 statements would pass and the 35th be refused.
        DbSetup::statementHook() = [&](CADO &) { return ++statements < int(Schema::tables().size()) + 5; };
        const bool ok = DbSetup::initialise(*h.db);
        // The hook refers to the local counter, so it must be removed before this function ends,
        // and before any check that could return early.
        DbSetup::statementHook() = {};
        QVERIFY(!ok);
        // Shows that the start got beyond as many statements as there are tables; a start that
        // failed at once would pass the next check without proving anything.
        QVERIFY(statements > int(Schema::tables().size()));
        // The tables created before the failure must be gone too, not just the rows.
        QCOMPARE(h.db->database().tables(), QStringList());
    }

    // The first start of a new installation gives a database the engine can work with.
    void newInstallation()
    {
        const QString path = TestDb::tempDir().filePath("install/Korvani.mde");
        // The folder is made first, since the path lies in a subfolder of the temporary directory.
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(DbSetup::ensureEmbedded(path));
        CADO db;
        db.GstrDB = path;
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        ResultTable t;
        // One match shows that the template's reasons were written, and written once.
        QCOMPARE(db.GfnclngGetData("select count(*) from 事由詳細一覧 where 事由詳細略称 = ?", {QStringLiteral("所休出")}, t), 1);
        QCOMPARE(t.integer(0, 0), 1);
        // The clock is not fixed here, so this looks for the holidays of the real current year and
        // holds as long as that year is within the seeded range.
        QVERIFY(db.GfnclngGetData("select * from 祝祭日一覧 where 年 = ?", {QString::number(Clock::today().year())}, t) > 0);
    }
};

// The moc output follows because the test class is defined in this source file.
QTEST_GUILESS_MAIN(TstTemplate)
#include "tst_template.moc"
