/*
 * Checks two lists and two dialogs that depend on one link text, such as "2010/ 3/27(土)", which a
 * leave day stores to name the workday it makes up for. The list tests store day rows, read a
 * range of month keys and compare the matched leave, the minutes left and the totals. The dialog
 * tests open the 2010 4 timesheet, choose a day, call accept, then compare the document in memory
 * with the stored rows. The timesheet document and GobjCADO are shared by the tests, so each
 * dialog test opens its month first and cleanup runs after every data row.
 */
#include "core/yukyu.h"
#include "review/leavelinks.h"
#include "review/workdaylists.h"
#include "rules/kinmu_tables.h"
#include "workday_fixture.h"
#include <QProcess>
#include <QtTest>

using namespace KinmuFixture;
using namespace WorkdayFixture;
using WorkdayLists::Daikyu;

// The holiday-work and substitute-workday lists: the link texts, the linked leave and the time
// left, and the two dialogs that place the leave on the open timesheet's month.
class TstWorkdayLists : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

    // A fresh database of the running row's kind with the timesheet's month open; false after
    // a skip.
    bool openMonth(KinmuHyoLogic &logic)
    {
        m_h = KinmuFixture::open(TestDb::currentKind());
        // A skip raised inside a helper leaves only that helper, so the null db has to be passed
        // on as false for the test itself to return.
        if (!m_h.db)
            return false;
        openTimesheet(logic);
        // A failed check inside openTimesheet likewise ends only that function. Asking Qt Test for
        // the state stops the caller from working on a month that did not open.
        return !QTest::currentTestFailed();
    }
    // The holiday work of 3/27 (slot 6), 480 minutes, nothing linked.
    static WorkdayLists::Kyushutu mar27() { return {"2010/ 3/27(土)", "09:00", "18:00", 480, {}, 480}; }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The fixture's own cleanup runs while m_h still holds the handle; the member is emptied
        // afterwards. Keeping the handle in a member lets it outlive openMonth and last for the
        // whole test.
        KinmuFixture::cleanup();
        m_h = {};
    }

    // A day after the closing day belongs to the calendar month before the key's.
    void linkText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("youbi");
        QTest::addColumn<QString>("text");
        // Under closing day 20 the key 2010 4 covers 3/21 to 4/20. Day 25 is above 20 and so falls
        // in March, while day 5 below stays in April. One-digit months and days are padded with a
        // space, which is part of the text that links are matched by.
        QTest::addRow("day 25 of 2010 4 under closing day 20") << "2010 4" << 20 << "25" << "木" << "2010/ 3/25(木)";
        QTest::addRow("day 5 of 2010 4") << "2010 4" << 20 << " 5" << "月" << "2010/ 4/ 5(月)";
        // Stepping back from month 1 must also lower the year: key 2010 1 with day 25 gives
        // 2009/12.
        QTest::addRow("day 25 of 2010 1: December before") << "2010 1" << 20 << "25" << "金" << "2009/12/25(金)";
        // With closing day 31 no day number can be greater, so the step back to the month before
        // never happens.
        QTest::addRow("month end: the key's own month") << "2010 4" << 31 << "25" << "日" << "2010/ 4/25(日)";
    }
    void linkText()
    {
        QFETCH(QString, key);
        QFETCH(int, shimebi);
        QFETCH(QString, day);
        QFETCH(QString, youbi);
        QFETCH(QString, text);
        QCOMPARE(WorkdayLists::linkText(key, shimebi, day, youbi), text);
    }

    // The texts of a whole built month against Python's calendar: the weekday and the calendar
    // month of every day of the period.
    void linkTextsAgainstPython()
    {
        // One database kind is enough here, because the texts come from the document's days and
        // not from stored rows.
        auto h = KinmuFixture::open(TestDb::Embedded);
        QVERIFY(h.db);
        KinmuHyoLogic logic(kinmuHyoDocument());
        openTimesheet(logic);
        QStringList ours;
        // Spare entries of the days array hold no day of the period and are left out. The period
        // 3/21 to 4/20 leaves 31 texts to compare.
        for (const GtypKinmuDay &d : kinmuHyoDocument().days)
            if (!d.isSpare())
                ours << WorkdayLists::linkText("2010 4", 20, d.日, d.曜日);
        QProcess p;
        // The script pads with %2d to get the same spaces as linkText. Python's weekday() counts
        // from Monday as 0, which is why its string of weekday characters starts with 月.
        p.start("python3", {"-c", "import datetime as t\n"
                                  "d = t.date(2010, 3, 21)\n"
                                  "while d <= t.date(2010, 4, 20):\n"
                                  "    print('%d/%2d/%2d(%s)' % (d.year, d.month, d.day, '月火水木金土日'[d.weekday()]))\n"
                                  "    d += t.timedelta(days=1)\n"});
        // waitForFinished also returns false when the program cannot be started, so a machine
        // without python3 skips this test instead of failing it.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            QSKIP("no python3");
        QCOMPARE(ours, QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts));
    }

    // The leave linked to one holiday-work day of 480 minutes, and what is left of it.
    void remaining_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<Slot>>("slot1");
        QTest::addColumn<QList<Slot>>("slot2");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("left");
        const QString w = QStringLiteral("2010/ 3/27(土)");
        const Slot none;
        // One holiday-work day's leave: s1 and s2 hold the first and second reason slot of each
        // leave day, index by index. entries are the expected date, short name and minutes, and
        // left is what remains of the 480 minutes.
        struct Case
        {
            const char *name;
            QList<Slot> s1, s2;
            QStringList entries;
            int left;
        };
        // The minutes left stop at zero: the second case takes 180 + 480 = 660 from 480 and
        // expects 0, not -180. In the case of three halves the third one counts too, 480 - 3 * 120
        // = 120, although the grid has room for two entries.
        const Case cases[] = {
            {"no leave", {}, {}, {}, 480},
            {"a morning half next month and a whole day two months later",
             {{"106", w, 180}, {"105", w, 480}},
             {none, none},
             {"2010/ 4/26(月) 前代 180", "2010/ 5/26(水) 代休 480"},
             0},
            {"a morning half only", {{"106", w, 180}}, {none}, {"2010/ 4/26(月) 前代 180"}, 300},
            {"linked through the second slot only", {{"101", "", 0}}, {{"107", w, 300}}, {"2010/ 4/26(月) 後代 300"}, 180},
            {"a leave without minutes makes no entry", {{"105", w, 0}}, {none}, {}, 480},
            {"three halves: all of them count", {{"106", w, 120}, {"106", w, 120}, {"106", w, 120}},
             {none, none, none},
             {"2010/ 4/26(月) 前代 120", "2010/ 5/26(水) 前代 120", "2010/ 6/25(金) 前代 120"},
             120},
            {"a half linked to another day is not charged here", {{"106", w, 180}}, {{"107", "2010/ 3/28(日)", 300}},
             {"2010/ 4/26(月) 前代 180"}, 300},
        };
        // Each case becomes two rows, one per database kind, with the kind in the row's name so
        // that a failure shows which one it was.
        for (const Case &c : cases)
            for (int k : {int(TestDb::Embedded), int(TestDb::Server)})
                QTest::addRow("%s/%s", c.name, k == TestDb::Embedded ? "embedded" : "server")
                    << k << c.s1 << c.s2 << c.entries << c.left;
    }
    void remaining()
    {
        QFETCH(int, kind);
        QFETCH(QList<Slot>, slot1);
        QFETCH(QList<Slot>, slot2);
        QFETCH(QStringList, entries);
        QFETCH(int, left);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        // The row has already been marked as skipped when db is null; the test only has to leave.
        if (!h.db)
            return;
        // The day index counts from the first of the key's month as 0, so days before it are
        // negative: for key 2010 4, 3/31 is -1 and 3/27 is -5.
        QVERIFY(day(*h.db, "2010 4", -5, "27", "土", {"300"}, {}, 480, "09:00", "18:00"));
        // A second holiday-work day of 300 minutes shows that leave is charged to the day it
        // names. It is the one used up in the last case.
        QVERIFY(day(*h.db, "2010 4", -4, "28", "日", {"300"}, {}, 300, "09:00", "14:00"));
        // The leave days: 2010/4/26 (key 2010 5), 2010/5/26 (2010 6), 2010/6/25 (2010 7).
        const char *at[][4] = {{"2010 5", "-5", "26", "月"}, {"2010 6", "-6", "26", "水"}, {"2010 7", "-6", "25", "金"}};
        // The i-th leave goes to the i-th day of the table above. slot2.value(i) gives an empty
        // slot when the list is shorter, where operator[] would assert or read past the end.
        for (int i = 0; i < slot1.size(); ++i)
            QVERIFY(day(*h.db, at[i][0], QString(at[i][1]).toInt(), at[i][2], at[i][3], slot1[i], slot2.value(i), 0));
        const auto l = WorkdayLists::readKyushutu("000001", "2010 4", "2010 4", 20);
        QCOMPARE(l.days.size(), 2);
        const WorkdayLists::Kyushutu &d = l.days[0];
        QCOMPARE(d.休出日, QStringLiteral("2010/ 3/27(土)"));
        QStringList got;
        // Joined into one string per entry so that a mismatch prints the date, the short name and
        // the minutes together.
        for (const Daikyu &e : d.daikyu)
            got << e.date + u' ' + e.ryakusho + u' ' + QString::number(e.minutes);
        QCOMPARE(got, entries);
        QCOMPARE(d.未消化時間, left);
        // 480 + 300 minutes worked, whatever leave is linked.
        QCOMPARE(l.kinmuTotal, qint64(780));
        // The total adds up both days. In the last case that is 300 + 0, since the 300 minutes of
        // the other half use up 3/28.
        QCOMPARE(l.mishokaTotal, qint64(left + l.days[1].未消化時間));
        // The grid shows two entries at most, a blank for a missing one.
        const QStringList cells = WorkdayLists::kyushutuCells(d);
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells[1], QStringLiteral("09:00"));
        // Minutes are shown as hours with one decimal: 480 / 60 gives 8.0.
        QCOMPARE(cells[3], QStringLiteral("8.0"));
        // The date itself contains one space, so sections 0 to 2 are the date and the short name:
        // "2010/ 4/26(月) 前代 180" is cut to "2010/ 4/26(月) 前代". The cell does not show the minutes.
        QCOMPARE(cells[4], entries.isEmpty() ? QStringLiteral(" ") : entries[0].section(' ', 0, 2));
        QCOMPARE(cells[5], entries.size() < 2 ? QStringLiteral(" ") : entries[1].section(' ', 0, 2));
    }

    // The range, the display option and the work-day texts under closing day 20.
    void kyushutuRange_data() { TestDb::addKinds(); }
    void kyushutuRange()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        // Lies in key 2010 3, outside the first range read, and is counted only when the range is
        // widened at the end.
        QVERIFY(day(*h.db, "2010 3", 3, " 4", "木", {"300"}, {}, 240));
        QVERIFY(day(*h.db, "2010 4", -7, "25", "木", {"300"}, {}, 480));
        QVERIFY(day(*h.db, "2010 4", 2, " 3", "土", {"300"}, {}, 120));
        QVERIFY(day(*h.db, "2010 4", 3, " 4", "日", {"101"}, {"300"}, 480)); // holiday work is slot 1 only
        // A leave naming day 25 by its pay month's text, and one naming it wrongly by the key's.
        QVERIFY(day(*h.db, "2010 5", -4, "27", "火", {"105", "2010/ 3/25(木)", 480}));
        // Takes 100 of the 120 minutes of 4/3 and leaves 20. Like the other leave days it is
        // stored under key 2010 5, so links have to be found outside the range of the listed
        // workdays.
        QVERIFY(day(*h.db, "2010 5", -3, "28", "水", {"105", "2010/ 4/ 3(土)", 100}));
        QVERIFY(day(*h.db, "2010 5", -2, "29", "木", {"105", "2010/ 4/25(木)", 480}));
        const auto l = WorkdayLists::readKyushutu("000001", "2010 4", "2010 4", 20);
        QCOMPARE(l.days.size(), 2);
        QCOMPARE(l.days[0].休出日, QStringLiteral("2010/ 3/25(木)"));
        // 0 rather than a negative number also shows that the leave naming "2010/ 4/25(木)" was not
        // charged here: the match is on the whole text, not on the day number.
        QCOMPARE(l.days[0].未消化時間, 0);
        QCOMPARE(l.days[1].休出日, QStringLiteral("2010/ 4/ 3(土)"));
        QCOMPARE(l.days[1].未消化時間, 20);
        QCOMPARE(l.kinmuTotal, qint64(600));
        QCOMPARE(l.mishokaTotal, qint64(20));
        // The option filters; the totals stay those of every day read.
        const auto open = l.shown(true);
        // Passing true keeps the days that still have minutes left, so 3/25 with 0 drops out.
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].休出日, QStringLiteral("2010/ 4/ 3(土)"));
        QCOMPARE(l.shown(false).size(), 2);
        // A range whose start lies after its end gives an empty list, not an error.
        QVERIFY(WorkdayLists::readKyushutu("000001", "2010 5", "2010 4", 20).days.isEmpty());
        QCOMPARE(WorkdayLists::readKyushutu("000001", "2010 3", "2010 4", 20).days.size(), 3);
    }

    // Only 事由コード1 = "400" is a substitute workday; its holiday is the first slot-1 "109" that
    // names it, in any month; slot 2 never counts.
    void furishutu_data() { TestDb::addKinds(); }
    void furishutu()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind));
        if (!h.db)
            return;
        QVERIFY(day(*h.db, "2010 4", -7, "25", "木", {"400"}, {}, 480, "09:00", "18:00"));
        QVERIFY(day(*h.db, "2010 4", 2, " 3", "土", {"400"}, {}, 480));
        QVERIFY(day(*h.db, "2010 4", 3, " 4", "日", {""}, {"400"}, 480));
        QVERIFY(day(*h.db, "2010 4", 9, "10", "土", {"400"}, {}, 480));
        // Two holidays name 3/25, and the later one, 6/2, is stored first. The expected answer is
        // 5/6, so the month and day order decides, not the order of insertion.
        QVERIFY(day(*h.db, "2010 6", 1, " 2", "水", {"109", "2010/ 3/25(木)"}));
        QVERIFY(day(*h.db, "2010 5", 5, " 6", "木", {"109", "2010/ 3/25(木)"}));
        // Names 4/3 from the second slot, so 4/3 must still come out without a holiday.
        QVERIFY(day(*h.db, "2010 3", 1, " 2", "火", {"", ""}, {"109", "2010/ 4/ 3(土)"}));
        // A compensatory leave, code 105, that names 4/10 does not count as its substitute
        // holiday.
        QVERIFY(day(*h.db, "2010 5", 6, " 7", "金", {"105", "2010/ 4/10(土)", 480}));
        const auto l = WorkdayLists::readFurishutu("000001", "2010 4", "2010 4", 20);
        QCOMPARE(l.days.size(), 3);
        QCOMPARE(l.days[0].振替出勤日, QStringLiteral("2010/ 3/25(木)"));
        QCOMPARE(l.days[0].振替休日, QStringLiteral("2010/ 5/ 6(木)"));
        QCOMPARE(l.days[1].振替休日, QString());
        QCOMPARE(l.days[2].振替休日, QString());
        QCOMPARE(WorkdayLists::furishutuCells(l.days[0]),
                 (QStringList{"2010/ 3/25(木)", "09:00", "18:00", "8.0", "2010/ 5/ 6(木)"}));
        // Passing true keeps the workdays without a holiday, here 4/3 and 4/10.
        QCOMPARE(l.shown(true).size(), 2);
        QCOMPARE(l.shown(false).size(), 3);
    }

    // The pick of selection mode: the leave day is read from the prompt.
    void pick_data()
    {
        QTest::addColumn<QString>("workday");
        QTest::addColumn<QString>("message");
        const QString leave = QStringLiteral("2010年 4月 5日(月)に対応する休出日を選択して下さい。");
        // The leave day is 4/5. A workday before it or on the same day is accepted with an empty
        // message; a later one is refused, and the message writes the leave day in the padded form
        // of the link texts.
        QTest::addRow("earlier") << "2010/ 3/27(土)" << "";
        QTest::addRow("the same day") << "2010/ 4/ 5(月)" << "";
        QTest::addRow("later") << "2010/ 4/10(土)" << "2010/ 4/ 5(月)以前の日付を指定して下さい。";
    }
    void pick()
    {
        QFETCH(QString, workday);
        QFETCH(QString, message);
        const Failure f =
            WorkdayLists::checkKyushutuPick(workday, QStringLiteral("2010年 4月 5日(月)に対応する休出日を選択して下さい。"));
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, message.isEmpty() ? QString() : QStringLiteral("休出日不正"));
    }

    // The title joins the two months as they were passed, padding included, and each row gains an
    // empty cell after its date, so seven cells become eight. The name, total and option arguments
    // are passed but not compared.
    void source()
    {
        const auto s = WorkdayLists::source("休出一覧", "2010", "10", "2011", " 3", {"J1：東京", "", "", "000001：山田　太郎"},
                                            {"2", "16.0", "3.0"}, "すべて",
                                            {{"2010/ 3/27(土)", "09:00", "18:00", "8.0", " ", " ", "8.0"}});
        QCOMPARE(s.title, QStringLiteral("2010年10月度～2011年 3月度　休出一覧"));
        QCOMPARE(s.rows[0], (QVariantList{"2010/ 3/27(土)", "", "09:00", "18:00", "8.0", " ", " ", "8.0"}));
    }

    // ---- 代休設定 on the open timesheet's month (slot 6 is 3/27, a Saturday) ----

    void daikyuOffers_data() { TestDb::addKinds(); }
    void daikyuOffers()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        // Approved days are not offered, so 3/30 is missing between 3/29 and 3/31 in the items
        // below.
        kinmuHyoDocument().day(9).承認未承認フラグ = 1; // 3/30 approved
        WorkdayLists::Kyushutu row = mar27();
        LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
        const QStringList items = d.dateItems(0);
        QCOMPARE(items.value(0), QStringLiteral(" "));
        QCOMPARE(items.value(1), QStringLiteral(" 2010/ 3/29(月)"));
        QCOMPARE(items.value(2), QStringLiteral(" 2010/ 3/31(水)"));
        QVERIFY(!items.contains(" 2010/ 3/27(土)")); // the holiday-work day itself
        QVERIFY(!items.contains(" 2010/ 3/26(金)")); // before it
        QVERIFY(!items.contains(" 2010/ 4/ 3(土)")); // a holiday
        QCOMPARE(items.last(), QStringLiteral(" 2010/ 4/20(火)"));
        QCOMPARE(d.kindItems(0), (QStringList{" ", " 代休", " 前代", " 後代"}));
        // A new entry is a whole day of the pattern's minutes; the halves take the half-day ones.
        QVERIFY(!d.chooseDate(0, 1).failed());
        QCOMPARE(d.kindIndex(0), 1);
        QCOMPARE(d.minutes(0), 480);
        d.chooseKind(0, 3);
        QCOMPARE(d.minutes(0), 300);
        d.chooseKind(0, 2);
        QCOMPARE(d.minutes(0), 180);
        // 480 minutes less the 180 of the chosen half. Changing the kind replaces the entry's
        // minutes and does not add to them.
        QCOMPARE(d.mishoka(), 300);
        // The same day twice.
        QVERIFY(!d.chooseDate(1, 1).failed());
        // Picking the same day twice is accepted by chooseDate, because 300 minutes are still
        // left; the clash is reported by check.
        QCOMPARE(d.check().message, QStringLiteral("代休（１）と代休（２）の日付が同じです。"));
        QCOMPARE(d.check().title, QStringLiteral("代休日不正"));
        // Nothing left: a second day is refused and goes back to " ".
        d.chooseDate(1, 0);
        // A whole day uses up the 480 minutes, which sets up the refusal of a second day below.
        d.chooseKind(0, 1);
        QCOMPARE(d.mishoka(), 0);
        const Failure f = d.chooseDate(1, 2);
        QCOMPARE(f.message, QStringLiteral("未消化時間が無いため設定できません。"));
        QCOMPARE(f.title, QStringLiteral("未消化時間無"));
        // The refused choice must not stay selected, or the entry would show a day that has no
        // minutes behind it.
        QCOMPARE(d.dateIndex(1), 0);
        // Clearing a day clears its kind and gives its minutes back.
        d.chooseDate(0, 0);
        QCOMPARE(d.kindIndex(0), 0);
        QVERIFY(!d.kindEnabled(0));
        QCOMPARE(d.mishoka(), 480);
        QVERIFY(!d.check().failed());
    }

    // Placing, storing (the month store with its tail) and moving a compensatory day.
    void daikyuStore_data() { TestDb::addKinds(); }
    void daikyuStore()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        // The work sheet row starts with 0 unapproved days, so that the store has a row to update
        // and the update can be seen.
        QVERIFY(GobjCADO->GfncblnExecute("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 未承認日数)"
                                     " values ('01', '000001', '20100', '2010 4', 0, 0)", false));
        KinmuDocument &doc = kinmuHyoDocument();
        WorkdayLists::Kyushutu row = mar27();
        {
            LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
            d.chooseDate(0, 1); // 3/29
            d.chooseKind(0, 2); // 前代
            QCOMPARE(d.accept(), LeaveLinks::Outcome::Stored);
        }
        QCOMPARE(doc.day(8).事由[0].事由コード, QStringLiteral("106"));
        QCOMPARE(doc.day(8).事由[0].対応出勤日, QStringLiteral("2010/ 3/27(土)"));
        // The store succeeded, so the document has no unsaved change left.
        QVERIFY(!doc.changed());
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 年月度 = '2010 4' and 対応出勤日1 = '2010/ 3/27(土)'"
                              " and 事由コード1 = '106' and 代休時間1 = 180"),
                 1);
        // The tail ran in the same store: the month row and the work sheet's unapproved days.
        QCOMPARE(count(*GobjCADO, "select 未承認日数 from 作業表月度別 where 年月度 = '2010 4'"),
                 count(*GobjCADO, "select 未承認日数 from 勤務表月度別 where 社員番号 = '000001' and 年月度 = '2010 4'"));
        // Without this check the comparison above could pass with 0 on both sides and prove
        // nothing about the inserted row having been updated.
        QVERIFY(count(*GobjCADO, "select 未承認日数 from 勤務表月度別 where 社員番号 = '000001' and 年月度 = '2010 4'") > 0);

        // Moving the entry: the old day keeps its reason without the link.
        row.daikyu = {{"2010/ 3/29(月)", "前代", 180}};
        LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
        QCOMPARE(d.dateIndex(0), 1);
        QCOMPARE(d.kindIndex(0), 2);
        QCOMPARE(d.minutes(0), 180);
        d.chooseDate(0, 2); // 3/30
        QCOMPARE(d.accept(), LeaveLinks::Outcome::Stored);
        QCOMPARE(doc.day(8).事由[0].事由コード, QStringLiteral("106"));
        QCOMPARE(doc.day(8).事由[0].対応出勤日, QString());
        QCOMPARE(doc.day(9).事由[0].対応出勤日, QStringLiteral("2010/ 3/27(土)"));
        // Exactly one row carries the link: the new day has it and the old day's stored row has
        // lost it.
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 対応出勤日1 = '2010/ 3/27(土)'"), 1);
    }

    // A leave linked through the second slot: ＯＫ without a change keeps the morning's paid leave
    // in slot 1 and the balance; moving it clears the link of slot 2 only.
    void daikyuSecondSlot_data() { TestDb::addKinds(); }
    void daikyuSecondSlot()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        const QString link = QStringLiteral("2010/ 3/13(土)");
        QVERIFY(day(*m_h.db, "2010 3", 12, "13", "土", {"300"}, {}, 480, "09:00", "18:00"));
        KinmuDocument &doc = kinmuHyoDocument();
        logic.applyKyuka(8, KinmuHyoLogic::Kyuka::GozenYuukyu); // 3/29: 前有
        // A reference into the document, so the checks on d after accept see what the dialog
        // wrote.
        GtypKinmuDay &d = doc.day(8);
        // Slot index 1 is the second slot. The day now holds a paid morning in the first and a
        // compensatory afternoon of 300 minutes in the second.
        GsubSetJiyuCode(d, 1, QStringLiteral("後代"), false);
        d.事由[1].対応出勤日 = link;
        d.事由[1].代休時間 = 300;
        QVERIFY(logic.MsubSaveKinmuData());
        const QString balance = QStringLiteral("select 半有休本年度取得数 from 有休取得一覧 where 社員番号 = '000001'"
                                               " and 年度 = '2010'");
        QCOMPARE(count(*GobjCADO, balance), 1);
        // The remaining half days are noted before the dialog runs, to show that storing the day
        // again does not charge the paid half a second time.
        const int hanZan = GintHanYukyuZan;

        const WorkdayLists::KyushutuList l = WorkdayLists::readKyushutu("000001", "2010 3", "2010 3", 20);
        QCOMPARE(l.days.size(), 1);
        // The entry remembers which slot its link came from, counted from 0. Moving the leave
        // later has to clear that slot and leave the other alone.
        QCOMPARE(l.days[0].entry(0).slot, 1);
        const QString stored = QStringLiteral("select 事由コード1, 対応出勤日1, 事由コード2, 対応出勤日2 from 勤務表日別"
                                              " where 年月度 = '2010 4' and 日IDX = ?");
        {
            LeaveLinks::DaikyuSettei o(logic, l.days[0], "2010 4", 20);
            QCOMPARE(o.dateItems(0).value(o.dateIndex(0)), QStringLiteral(" 2010/ 3/29(月)"));
            QCOMPARE(o.kindIndex(0), 3);
            QCOMPARE(o.accept(), LeaveLinks::Outcome::Stored);
        }
        QCOMPARE(d.事由[0].事由コード, QStringLiteral("102"));
        QCOMPARE(d.事由[0].対応出勤日, QString());
        QCOMPARE(d.事由[1].事由コード, QStringLiteral("107"));
        QCOMPARE(d.事由[1].対応出勤日, link);
        // 3/29 is slot 8 of the document but day index -3 in the table, three days before 4/1. The
        // columns are joined with a bar, and an empty link shows as nothing between two bars.
        QCOMPARE(TestDb::rows(stored, {-3}), QStringList{"102||107|2010/ 3/13(土)"});
        QCOMPARE(count(*GobjCADO, balance), 1);
        QCOMPARE(GintHanYukyuZan, hanZan);

        // Moved to 3/30: 3/29 keeps both its reasons, only slot 2 loses the link.
        LeaveLinks::DaikyuSettei o(logic, l.days[0], "2010 4", 20);
        o.chooseDate(0, int(o.dateItems(0).indexOf(" 2010/ 3/30(火)")));
        QCOMPARE(o.accept(), LeaveLinks::Outcome::Stored);
        QCOMPARE(TestDb::rows(stored, {-3}), QStringList{"102||107|"});
        // On its new day the leave goes into the first slot, although it came from the second one
        // of 3/29.
        QCOMPARE(TestDb::rows(stored, {-2}), QStringList{"107|2010/ 3/13(土)||"});
        QCOMPARE(count(*GobjCADO, balance), 1);
    }

    // A day whose kind is set back to " " takes no reason and keeps its own link.
    void daikyuBlankKind_data() { TestDb::addKinds(); }
    void daikyuBlankKind()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        KinmuDocument &doc = kinmuHyoDocument();
        // The click handler takes its day from this global, so it must be set first. The day then
        // holds a substitute holiday, code 109, with a link of its own that the dialog must leave
        // alone.
        GintSelDayIdx = 8;
        logic.振替休日_Click();
        doc.day(8).事由[0].対応出勤日 = QStringLiteral("2010/ 3/14(日)");
        WorkdayLists::Kyushutu row = mar27();
        LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
        d.chooseDate(0, 1);
        // Choosing the day set the kind to a whole day, and this sets it back to blank. The entry
        // then has a date but no kind and 0 minutes.
        d.chooseKind(0, 0);
        QCOMPARE(d.minutes(0), 0);
        d.accept();
        QCOMPARE(doc.day(8).事由[0].事由コード, QStringLiteral("109"));
        QCOMPARE(doc.day(8).事由[0].対応出勤日, QStringLiteral("2010/ 3/14(日)"));
    }

    // Entries the dialog may not change: a day of another month, a leave of another short name.
    void daikyuLocked_data() { TestDb::addKinds(); }
    void daikyuLocked()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        KinmuDocument &doc = kinmuHyoDocument();
        // A copy of the days, taken before the dialog exists, to compare with after accept.
        const KinmuDays before = doc.days;
        WorkdayLists::Kyushutu row{"2010/ 3/27(土)", "09:00", "18:00", 480,
                                   {{"2010/ 5/ 6(木)", "代休", 480}, {"2010/ 3/29(月)", "特代", 180}}, 0};
        LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
        QVERIFY(d.locked(0));
        // The day of the other month is added to the items so that the locked entry can still be
        // shown; it is not among the days of the open month.
        QCOMPARE(d.dateItems(0).value(1), QStringLiteral(" 2010/ 5/ 6(木)"));
        QCOMPARE(d.dateIndex(0), 1);
        QVERIFY(d.locked(1));
        QCOMPARE(d.kindItems(1).value(d.kindIndex(1)), QStringLiteral(" 特代"));
        QCOMPARE(d.minutes(1), 180);
        QCOMPARE(d.accept(), LeaveLinks::Outcome::Unchanged);
        // The comparison is expected to answer false when the two sets of days are equal.
        QVERIFY(!GfncblnCompareKinmuData(before, doc.days));
    }

    // A failed store keeps the change only in the timesheet's memory.
    void daikyuStoreFails_data() { TestDb::addKinds(); }
    void daikyuStoreFails()
    {
        ScopedMessages msgs;
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        // Set up after the month has been opened, so that it is the dialog's own store that is
        // refused.
        QVERIFY(refuseDays(*GobjCADO));
        WorkdayLists::Kyushutu row = mar27();
        LeaveLinks::DaikyuSettei d(logic, row, "2010 4", 20);
        d.chooseDate(0, 1);
        QCOMPARE(d.accept(), LeaveLinks::Outcome::StoreFailed);
        QCOMPARE(msgs.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(kinmuHyoDocument().day(8).事由[0].対応出勤日, QStringLiteral("2010/ 3/27(土)"));
        // The document still counts as changed, so the link in memory is known to be unsaved while
        // the table below has no link at all.
        QVERIFY(kinmuHyoDocument().changed());
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 対応出勤日1 <> ''"), 0);
    }

    // ---- 振替休日設定 ----

    void furikyuStoreFails_data() { TestDb::addKinds(); }
    void furikyuStoreFails()
    {
        ScopedMessages msgs;
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        QVERIFY(refuseDays(*GobjCADO));
        LeaveLinks::FurikyuSettei f(logic, {"2010/ 3/28(日)", "09:00", "18:00", 480, ""}, "2010 4", 20);
        f.choose(int(f.items().indexOf(" 2010/ 3/30(火)")));
        QCOMPARE(f.accept(), LeaveLinks::Outcome::StoreFailed);
        QCOMPARE(msgs.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(kinmuHyoDocument().day(9).事由[0].対応出勤日, QStringLiteral("2010/ 3/28(日)"));
        QVERIFY(kinmuHyoDocument().changed());
        // The table stays empty altogether: opening the month stores no day rows, and the refused
        // store leaves none behind.
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別"), 0);
    }

    // Places a substitute holiday, moves it, then tries a holiday outside the open month. Unlike
    // compensatory leave, the holiday may lie before the workday it belongs to.
    void furikyu_data() { TestDb::addKinds(); }
    void furikyu()
    {
        KinmuHyoLogic logic(kinmuHyoDocument());
        if (!openMonth(logic))
            return;
        KinmuDocument &doc = kinmuHyoDocument();
        WorkdayLists::Furishutu row{"2010/ 3/28(日)", "09:00", "18:00", 480, ""};
        {
            LeaveLinks::FurikyuSettei f(logic, row, "2010 4", 20);
            QCOMPARE(f.index(), 0);
            QVERIFY(!f.locked());
            // 3/21 is a Sunday and 3/22 a public holiday, so 3/23 is the first working day of the
            // period.
            QCOMPARE(f.items().value(1), QStringLiteral(" 2010/ 3/23(火)")); // days before the workday too
            f.choose(int(f.items().indexOf(" 2010/ 3/30(火)")));
            QCOMPARE(f.accept(), LeaveLinks::Outcome::Stored);
        }
        QCOMPARE(doc.day(9).事由[0].事由コード, QStringLiteral("109"));
        QCOMPARE(doc.day(9).事由[0].対応出勤日, QStringLiteral("2010/ 3/28(日)"));
        // Moving it: the old day stays 振休 without a link.
        row.振替休日 = QStringLiteral("2010/ 3/30(火)");
        {
            LeaveLinks::FurikyuSettei f(logic, row, "2010 4", 20);
            QCOMPARE(f.items().value(f.index()), QStringLiteral(" 2010/ 3/30(火)"));
            f.choose(int(f.items().indexOf(" 2010/ 3/31(水)")));
            QCOMPARE(f.accept(), LeaveLinks::Outcome::Stored);
        }
        QCOMPARE(doc.day(9).事由[0].事由コード, QStringLiteral("109"));
        QCOMPARE(doc.day(9).事由[0].対応出勤日, QString());
        QCOMPARE(doc.day(10).事由[0].事由コード, QStringLiteral("109"));
        QCOMPARE(doc.day(10).事由[0].対応出勤日, QStringLiteral("2010/ 3/28(日)"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 事由コード1 = '109' and 対応出勤日1 = '2010/ 3/28(日)'"
                              " and 日IDX = -1"),
                 1);
        // What was stored, read back with the stock client: the old day stays 振休 without a link.
        QString why;
        const QStringList stock = ReviewFixture::stockQuery(
            m_h, "select 日IDX, 事由コード1, 対応出勤日1 from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001'"
                 " and 年月度 = '2010 4' and 事由コード1 = '109' order by 日IDX",
            &why);
        // An empty answer means the stock client gave no rows. The comparison is then left out
        // here and reported as a skip at the end, with the reason in why.
        if (!stock.isEmpty())
            QCOMPARE(stock, (QStringList{"-2|109|", "-1|109|2010/ 3/28(日)"}));
        // A holiday in another month locks the list, and ＯＫ changes nothing.
        row.振替休日 = QStringLiteral("2010/ 5/ 6(木)");
        const KinmuDays before = doc.days;
        LeaveLinks::FurikyuSettei f(logic, row, "2010 4", 20);
        QVERIFY(f.locked());
        QCOMPARE(f.index(), 1);
        QCOMPARE(f.items().value(1), QStringLiteral(" 2010/ 5/ 6(木)"));
        // A choice on a locked list is ignored, so accept reports Unchanged.
        f.choose(3);
        QCOMPARE(f.accept(), LeaveLinks::Outcome::Unchanged);
        QVERIFY(!GfncblnCompareKinmuData(before, doc.days));
        // Skipping this late lets the checks on the locked list run even where the stock client is
        // not available.
        if (stock.isEmpty())
            QSKIP(qPrintable(why));
    }

    // A month with every working day approved offers only the blank item.
    void furikyuAllApproved()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        QVERIFY(h.db);
        KinmuHyoLogic logic(kinmuHyoDocument());
        openTimesheet(logic);
        // Days with 休日区分 0 are the working days. Holidays are not offered anyway, so approving the
        // working days is enough to empty the lists.
        for (GtypKinmuDay &d : kinmuHyoDocument().days)
            if (d.休日区分 == 0)
                d.承認未承認フラグ = 1;
        LeaveLinks::FurikyuSettei f(logic, {"2010/ 3/28(日)", "", "", 0, ""}, "2010 4", 20);
        QCOMPARE(f.items(), QStringList{" "});
        // 3/20 is the day before the period starts, so the rule that leave must follow the holiday
        // work rules out no day here; the approval alone empties the list.
        LeaveLinks::DaikyuSettei d(logic, {"2010/ 3/20(土)", "", "", 480, {}, 480}, "2010 4", 20);
        QCOMPARE(d.dateItems(0), QStringList{" "});
    }
};

// The dialog classes are driven without windows, so no GUI application is created. The moc file
// has to be included below because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstWorkdayLists)
#include "tst_workday_lists.moc"
