/*
 * Builds timesheet calendars through the storage code and checks them slot by slot, on the
 * embedded database and on the server. A test opens a fresh session, inserts the holiday rows it
 * needs, then has the loader fill the shared days and month, which the checks read. Holiday rows
 * must be in place before the load, since the day kinds are settled there. One test also stores
 * the calendar to see the day and week indexes that the rows get. Two others drop the day table
 * first, to tell a calendar that never reads it from one whose read fails.
 */
#include "core/clock.h"
#include "kinmu_fixture.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "support/testdb.h"

using namespace KinmuFixture;

// Fresh calendars of a pay period: its days, weeks and day indexes, and its holidays.
class TstKinmuCalendar : public QObject
{
    Q_OBJECT

    KinmuDays days;
    GtypKinmuMonth month;

    // One test object serves all functions and data rows, so the calendar left by the row before
    // is cleared here. False means that the database kind was skipped, and the caller must return
    // at once because there is no session to use.
    bool open(int kind)
    {
        if (!KinmuFixture::open(kind))
            return false;
        days = {};
        month = {};
        return true;
    }

    // nationalKind goes into the first place of kinds(): with 1 a national holiday is a day off,
    // with 0 it is treated as a workday. Workdays get pattern "A" and days off "N", so a test can
    // tell from the pattern which way a day was decided.
    int load(const QString &key, int shimebi, qint16 nationalKind = 1)
    {
        return GfnclngGetKinmuHyo(QStringLiteral("000001"), key, shimebi, QStringLiteral("P1"), days, month,
                                  kinds(nationalKind), QStringLiteral("A"), QStringLiteral("N"));
    }

    // The day is matched as stored text, two characters wide with a leading space (" 5", not "5").
    // A pay period is one month long at most, so a day number occurs once in it even when it spans
    // two months. The pointer goes into days, so the next load changes what it shows.
    const GtypKinmuDay *dayOf(const QString &day) const
    {
        for (const GtypKinmuDay &d : days)
            if (d.日 == day)
                return &d;
        return nullptr;
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { clearSession(); }

    void period_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("firstDay");
        // The index counts from the 1st of the named month, which is 0, so days of the month
        // before are negative. Closing on the 25th, April 2010 starts on 26 March, six days before
        // the 1st, hence -6; closing on the 20th, March starts on 21 February, hence -8.
        QTest::addColumn<int>("firstIdx");
        // Weeks run from Sunday to Saturday and a part week counts as one. May 2010 starts on a
        // Saturday, so the 1st alone is week 1 and the 30th and 31st are week 6. From 21 February
        // to 20 March 2010 there are exactly four whole weeks.
        QTest::addColumn<int>("weeks");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/month end", kn) << k << "2010 4" << 31 << 30 << " 1" << 0 << 5;
            QTest::addRow("%s/closing 25 reaches into March", kn) << k << "2010 4" << 25 << 31 << "26" << -6 << 6;
            QTest::addRow("%s/closing 20 in February", kn) << k << "2010 3" << 20 << 28 << "21" << -8 << 4;
            QTest::addRow("%s/Saturday start, six weeks", kn) << k << "2010 5" << 31 << 31 << " 1" << 0 << 6;
            QTest::addRow("%s/across the new year", kn) << k << "2011 1" << 25 << 31 << "26" << -6 << 5;
            QTest::addRow("%s/leap February", kn) << k << "2012 2" << 31 << 29 << " 1" << 0 << 5;
        }
    }
    void period()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(int, shimebi);
        QFETCH(int, length);
        QFETCH(QString, firstDay);
        QFETCH(int, firstIdx);
        QFETCH(int, weeks);
        if (!open(kind))
            return;
        QCOMPARE(load(key, shimebi), length);
        QCOMPARE(days[0].日, firstDay);
        QCOMPARE(days[0].週, qint16(1));
        QCOMPARE(days[length - 1].週, qint16(weeks));
        QVERIFY(!days[length - 1].isSpare());
        // The array has 31 slots whatever the period's length; those past the last day must be
        // marked spare, since later loops use that mark to pass over them.
        for (int i = length; i < 31; ++i)
            QVERIFY(days[i].isSpare());
        QCOMPARE(month.年月度, key);
        QCOMPARE(month.締日, qint16(shimebi));

        // The day index is checked in the stored rows. With the row count equal to length, the
        // smallest and largest index show a run without gaps: for closing day 25 in April, -6 to
        // -6 + 31 - 1 = 24, which is 25 April.
        QVERIFY(GsubSaveKinmuHyo(days, month));
        const QVariantList k{QStringLiteral("000001"), key};
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別 where 社員番号 = ? and 年月度 = ?"), k), length);
        QCOMPARE(count(QStringLiteral("select min(日IDX) from 勤務表日別 where 社員番号 = ? and 年月度 = ?"), k), firstIdx);
        QCOMPARE(count(QStringLiteral("select max(日IDX) from 勤務表日別 where 社員番号 = ? and 年月度 = ?"), k),
                 firstIdx + length - 1);
        QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別 where 社員番号 = ? and 年月度 = ?"), k), weeks);
        QCOMPARE(count(QStringLiteral("select max(週) from 勤務表週別 where 社員番号 = ? and 年月度 = ?"), k), weeks);
        // Read back in 日IDX order the rows are in date order.
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select 日 from 勤務表日別 order by 日IDX"), t), length);
        for (int r = 0; r < length; ++r)
            QCOMPARE(t.text(0, r), days[r].日);
    }

    void holidays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nationalKind");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("kubun");
        // The expected colour is 1 for Sunday up to 7 for Saturday, 0 for a national holiday and 8
        // for a company holiday. A company workday goes back to the colour of its weekday: Tuesday
        // 4 May gives 3 although it is a national holiday.
        QTest::addColumn<int>("colour");
        struct Row
        {
            const char *name;
            int national;
            const char *day;
            int kubun, colour;
        } rows[] = {
            {"national holiday in the previous month", 1, "29", 1, 0},
            {"national holiday", 1, " 5", 1, 0},
            {"substitute holiday is kept like Sunday", 1, "10", 2, 1},
            {"company workday on a national holiday", 1, " 4", 0, 3},
            {"company workday on a Sunday", 1, " 9", 0, 1},
            {"company statutory holiday", 1, "13", 2, 8},
            {"company holiday in the previous month", 1, "30", 1, 8},
            {"Sunday", 1, "25", 2, 1},
            {"Saturday", 1, " 1", 1, 7},
            {"another pattern's day", 1, "17", 0, 2},
            {"another company's day", 1, "18", 0, 3},
            {"national holiday of another month", 1, " 7", 0, 6},
            {"national holiday of a later month", 1, "14", 0, 6},
            {"national holiday of another year", 1, "12", 0, 4},
            {"without national holidays: a holiday is a workday", 0, "29", 0, 5},
            {"without national holidays: a substitute holiday too", 0, "10", 0, 2},
            {"without national holidays: company days still count", 0, "13", 2, 8},
        };
        for (int k : {0, 1})
            for (const Row &r : rows)
                QTest::addRow("%s/%s", k ? "server" : "embedded", r.name)
                    << k << r.national << QString::fromUtf8(r.day) << r.kubun << r.colour;
    }
    void holidays()
    {
        QFETCH(int, kind);
        QFETCH(int, nationalKind);
        QFETCH(QString, day);
        QFETCH(int, kubun);
        QFETCH(int, colour);
        if (!open(kind))
            return;
        national(2010, 4, 29, "昭和の日");
        national(2010, 5, 3, "憲法記念日");
        national(2010, 5, 4, "みどりの日");
        national(2010, 5, 5, "こどもの日");
        national(2010, 5, 10, "振替休日");
        // The next three rows share only the day number with a date in the period: 7 April with 7
        // May, 14 June with 14 May, 12 May 2009 with 12 May 2010. A lookup that ignored month or
        // year would turn those workdays into holidays.
        national(2010, 4, 7, "４月の祝日");
        national(2010, 6, 14, "６月の祝日");
        national(2009, 5, 12, "前年の祝日");
        company("P1", 2010, 5, 4, 0);
        company("P1", 2010, 5, 9, 0);
        company("P1", 2010, 5, 13, 2);
        company("P1", 2010, 4, 30, 1);
        // Pattern P2 and company 02 are not the ones loaded, so 17 and 18 May must stay workdays.
        company("P2", 2010, 5, 17, 1);
        company("P1", 2010, 5, 18, 1, "02");

        // 21 April to 20 May: the period touches two months.
        QCOMPARE(load(QStringLiteral("2010 5"), 20, qint16(nationalKind)), 30);
        const GtypKinmuDay *d = dayOf(day);
        QVERIFY(d);
        QCOMPARE(int(d->休日区分), kubun);
        QCOMPARE(int(d->曜日色インデックス), colour);
        const KinmuJiyu &j = d->事由[0];
        if (kubun == 0) {
            QCOMPARE(d->勤務体系コード, QStringLiteral("A"));
            QCOMPARE(int(d->patternIndex()), int(Fixture::A));
            QCOMPARE(j, KinmuJiyu());
            // A workday starts as not entered, while a day off counts as entered from the start
            // because its reason is already filled in.
            QCOMPARE(int(d->入力未入力フラグ), 0);
        } else {
            QCOMPARE(d->勤務体系コード, QStringLiteral("N"));
            QCOMPARE(int(d->patternIndex()), int(Fixture::N));
            QCOMPARE(j.事由区分, QStringLiteral("2"));
            QCOMPARE(j.事由コード, QStringLiteral("200"));
            QCOMPARE(j.事由名称, QStringLiteral("休日"));
            QCOMPARE(j.事由略称, QStringLiteral("休日"));
            QCOMPARE(j.事由詳細コード, kubun == 1 ? QStringLiteral("201") : QStringLiteral("202"));
            QCOMPARE(j.事由詳細名称, kubun == 1 ? QStringLiteral("所定休日") : QStringLiteral("法定休日"));
            QCOMPARE(j.事由詳細略称, kubun == 1 ? QStringLiteral("所休日") : QStringLiteral("法休日"));
            QCOMPARE(int(d->入力未入力フラグ), 1);
        }
        QVERIFY(d->事由[1] == KinmuJiyu());
    }

    void monthCounts_data() { TestDb::addKinds(); }
    void monthCounts()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        // June 2010: 30 days, 22 of them Monday to Friday, no national holiday.
        QCOMPARE(load(QStringLiteral("2010 6"), 31), 30);
        QCOMPARE(int(month.所定出勤日数), 22);
        // The eight weekend days count as entered, so 30 - 8 = 22 are left to enter, but approval
        // is still due for all 30.
        QCOMPARE(int(month.未入力日数), 22);
        QCOMPARE(int(month.未承認日数), 30);
        QCOMPARE(int(month.所定勤務合計), 22 * Fixture::teiji().P);
        QCOMPARE(days[0].曜日, QStringLiteral("火"));
        QCOMPARE(days[5].曜日, QStringLiteral("日"));
    }

    void emptyEmployeeGetsACalendarWithoutReadingDays_data() { TestDb::addKinds(); }
    void emptyEmployeeGetsACalendarWithoutReadingDays()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        // With the table gone, a read of stored days would fail and show a message. The full month
        // and the empty message list together show that no such read was made.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 勤務表日別"), false));
        ScopedMessages m;
        QCOMPARE(GfnclngGetKinmuHyo(QString(), QStringLiteral("2010 4"), 31, QStringLiteral("P1"), days, month, kinds(),
                                    QStringLiteral("A"), QStringLiteral("N")),
                 30);
        QVERIFY(m.rec.shown.empty());
        QCOMPARE(days[0].社員番号, QString());
        QCOMPARE(days[0].日, QStringLiteral(" 1"));
    }

    void failedDayQueryBuildsNothing_data() { TestDb::addKinds(); }
    void failedDayQueryBuildsNothing()
    {
        QFETCH(int, kind);
        if (!open(kind))
            return;
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 勤務表日別"), false));
        ScopedMessages m;
        days[3].日 = QStringLiteral(" 4"); // left over from an earlier month
        QCOMPARE(load(QStringLiteral("2010 4"), 25), 0);
        QCOMPARE(m.rec.shown.size(), size_t(1));
        // The slot filled by hand above must be cleared too, so a failed load can't show days of
        // another month. The month record still gets its employee, period and closing day.
        for (const GtypKinmuDay &d : days)
            QVERIFY(d.isSpare());
        QCOMPARE(month.社員番号, QStringLiteral("000001"));
        QCOMPARE(month.年月度, QStringLiteral("2010 4"));
        QCOMPARE(month.締日, qint16(25));
    }
};

QTEST_GUILESS_MAIN(TstKinmuCalendar)
#include "tst_kinmu_calendar.moc"
