/*
 * Checks that the loaders fill the in-memory tables of patterns, reasons and holiday patterns from
 * a real database, and that the day calculation works on what they loaded. A test opens a fresh
 * database holding the template company, sets the session's company code, calls a loader and then
 * inspects the shared tables. One test needs no database and compares the schema's column
 * positions, on which reading by position depends. Session and tables are global, so they are
 * emptied after each test.
 */
#include "core/dbsetup.h"
#include "core/schema.h"
#include "core/session.h"
#include "fixtures.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_tables.h"
#include "rules/time_calc.h"
#include "support/testdb.h"
#include <QtTest>

// The loaders read the session company's rows by column position on both database kinds.
class TstRulesDb : public QObject
{
    Q_OBJECT

    bool open()
    {
        // Without a database the helper returns false and its callers leave at once. Otherwise
        // ownership moves to the global handle that the loaders read through, and the template
        // rows are written into it.
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return false;
        GobjCADO = std::move(h.db);
        return DbSetup::insertTemplateCompany(*GobjCADO);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Runs after each test and data row, so that rows loaded from one database kind cannot satisfy
    // the checks for the next.
    void cleanup()
    {
        clearSession();
        setKinmuTaikeiRows({});
        setJiyuRows({});
        setKyujitsuPatternRows({});
    }

    // Positions count from 0, so the last of 41 columns is at 40. Inserting or moving a column
    // shifts those after it, and this table shows where.
    void storedTimesheetTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("position");
        QTest::newRow("day rows") << "勤務表日別" << 41 << "代休時間2" << 17;
        QTest::newRow("day holiday-work sum") << "勤務表日別" << 41 << "休出残業時間" << 35;
        QTest::newRow("day approval last") << "勤務表日別" << 41 << "承認未承認フラグ" << 40;
        QTest::newRow("week counts start") << "勤務表週別" << 38 << "所定出勤日数" << 21;
        QTest::newRow("week last count") << "勤務表週別" << 38 << "未承認日数" << 37;
        QTest::newRow("month totals start") << "勤務表月度別" << 38 << "所定勤務合計" << 3;
        QTest::newRow("month stamp last") << "勤務表月度別" << 38 << "最終更新日時" << 37;
        QTest::newRow("holiday pattern colour") << "休日パターン一覧" << 20 << "会社規定休日色" << 19;
    }
    void storedTimesheetTables()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QString, column);
        QFETCH(int, position);
        const Schema::Table *t = Schema::find(table);
        // An unknown table name gives a null pointer, so this has to come before the pointer is
        // used.
        QVERIFY(t);
        QCOMPARE(t->columns.size(), count);
        QCOMPARE(t->indexOf(column), position);
    }

    void loadTemplateCompany_data() { TestDb::addKinds(); }
    void loadTemplateCompany()
    {
        if (!open())
            return;
        // The loaders pick rows by this code, so it must be set before they are called.
        GstrKaishaCd = QStringLiteral("　");
        // A second pattern sorting before the template one, with a night shift across noon.
        QVariantList night = Fixture::nightShift().row();
        // The fixture row is in column order, so the first two values can be replaced with the
        // session's company and a code that sorts before "01".
        night[0] = GstrKaishaCd;
        night[1] = QStringLiteral("00");
        QVERIFY(GobjCADO->GfncblnExecute(
            QStringLiteral("insert into 勤務体系一覧 values (%1)").arg(QStringList(night.size(), "?").join(u',')),
            night, false));
        // Another company's rows are never read.
        QVariantList other = Fixture::teiji().row();
        other[0] = QStringLiteral("X1");
        QVERIFY(GobjCADO->GfncblnExecute(
            QStringLiteral("insert into 勤務体系一覧 values (%1)").arg(QStringList(other.size(), "?").join(u',')),
            other, false));

        GsubGetKinmuTaikei();
        const QList<KinmuTaikei> &patterns = KinmuTaikeiTable::all();
        // Two template patterns plus the inserted "00"; the "X1" row must be absent.
        QCOMPARE(patterns.size(), 3);
        QCOMPARE(patterns[0].勤務体系コード, QStringLiteral("00"));
        QCOMPARE(patterns[1].勤務体系コード, QStringLiteral("01"));
        QCOMPARE(patterns[2].勤務体系コード, QStringLiteral("02"));
        QCOMPARE(int(patterns[0].所定退勤時刻.minutes), 1860); // 07:00 after the noon day change
        QCOMPARE(int(patterns[1].深夜終了時刻.minutes), 1740);
        QCOMPARE(int(patterns[1].所定勤務時間), 480);
        // -1 marks a time that is not set, here the core start of a pattern without one and an
        // unused break slot.
        QCOMPARE(int(patterns[1].コアタイム開始時刻.minutes), -1);
        QCOMPARE(int(patterns[1].休憩[7].開始時刻.minutes), -1);
        QCOMPARE(int(patterns[1].残業開始時間), 480);

        GsubGetJiyu();
        QVERIFY(!GtypJiyuu.isEmpty());
        GtypKinmuDay d;
        GsubSetJiyuCode(d, 0, QStringLiteral("休日"), false);
        QCOMPARE(d.事由[0].事由詳細コード, QStringLiteral("201"));
        GsubSetJiyuCode(d, 1, QStringLiteral("有休"), false);
        QCOMPARE(d.事由[1].事由コード, QStringLiteral("101"));
        QVERIFY(d.事由[1].事由詳細コード.isEmpty()); // no details: the join's nulls become empty
        QCOMPARE(d.事由[1].事由区分, QStringLiteral("1"));

        GsubGetKyujitsuPatternList();
        QCOMPARE(GstrKyujituPtnCd, QList<QString>{"0"});
        // Both arrays start at zero, so a loader that fills nothing fails the checks below. They
        // are indexed by weekday from 1 for Sunday to 7 for Saturday.
        std::array<qint32, 9> colors{};
        std::array<qint16, 8> kinds{};
        GsubGetKyujitsuPattern(QStringLiteral("0"), colors, kinds);
        QCOMPARE(kinds[1], 2); // Sunday statutory
        QCOMPARE(kinds[7], 1); // Saturday prescribed
        QCOMPARE(colors[7], 16711680);
    }

    // Holiday work on the template's holiday pattern "02": no lateness or early leave, every
    // minute worked counted (lunch 12:00-13:00 off, 22:00 on in the night band).
    void holidayWorkPattern_data()
    {
        TestDb::addKinds();
    }
    void holidayWorkPattern()
    {
        if (!open())
            return;
        GstrKaishaCd = QStringLiteral("　");
        GsubGetKinmuTaikei();
        // The index depends on the sort order of the loaded codes, so the pattern is looked up by
        // code; -1 survives if it is missing and stops the test.
        int idx = -1;
        for (int i = 0; i < KinmuTaikeiTable::all().size(); ++i)
            if (KinmuTaikeiTable::all()[i].勤務体系コード == u"02")
                idx = i;
        QVERIFY(idx >= 0);
        DayMinutes saturday;
        GfncvarCalcKinmuJikan(1, idx, QStringLiteral("10:00"), QStringLiteral("15:00"), QStringLiteral("休出"), {}, saturday);
        QCOMPARE(saturday.遅刻, 0);
        QCOMPARE(saturday.早退, 0);
        // 10:00–15:00 is 300 minutes, less 60 for lunch.
        QCOMPARE(saturday.勤務, 240);
        DayMinutes evening;
        GfncvarCalcKinmuJikan(1, idx, QStringLiteral("13:30"), QStringLiteral("23:00"), QStringLiteral("休出"), {}, evening);
        QCOMPARE(evening.遅刻, 0);
        QCOMPARE(evening.早退, 0);
        // 13:30–23:00 is 570 minutes with no lunch inside, split at 22:00 into 510 and 60.
        QCOMPARE(evening.勤務, 570);
        QCOMPARE(evening.普通残業, 510);
        QCOMPARE(evening.深夜, 60);
    }

    void failedReadKeepsTheTable()
    {
        // Loads four patterns first; a loader that cleared the table before reading would leave
        // none.
        Fixture::loadAll();
        GsubGetKinmuTaikei(); // no database
        QCOMPARE(KinmuTaikeiTable::all().size(), 4);
    }
};

QTEST_GUILESS_MAIN(TstRulesDb)
#include "tst_rules_db.moc"
