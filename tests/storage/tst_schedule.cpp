/*
 * Tests the date check and the schedule's compare, save and load against a real database. The
 * month under edit lives in the global GtypSchedule, indexed by day slot and then by line;
 * GsubSaveSchedule writes it using day records built by periodDays, and GsubGetSchedule fills both
 * the global and a separate baseline from the table. The storage tests need an open session first
 * and leave early when open() returns false. Their checks go through two routes: raw counts and
 * columns read from the table, and GfncblnCompareSchedule on the loaded month.
 */
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include "failing.h"
#include "session_fixture.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

// The day texts of a period as the timesheet's day records carry them.
ScheduleDays periodDays(const QString &shainBng, const QString &key, int shimebi)
{
    ScheduleDays days;
    const QDate first = Period::startDate(key, shimebi);
    const QDate close = Period::shimeDate(key, shimebi);
    int week = 1;
    static const char *names[] = {"月", "火", "水", "木", "金", "土", "日"};
    for (int i = 0; i < kScheduleDays; ++i) {
        const QDate d = first.addDays(i);
        // Employee and month are set before the closing check, so slots past the closing day still
        // carry them while their week, day and weekday stay at their defaults. A 30-day period
        // leaves slot 30 in that state.
        days[i].社員番号 = shainBng;
        days[i].年月度 = key;
        if (d > close)
            continue;
        // Sunday opens a new week, but slot 0 belongs to week 1 even when it is a Sunday. With
        // closing 31, 1 April 2010 is a Thursday, so slots 0 to 2 are week 1 and slot 3, Sunday
        // the 4th, begins week 2.
        if (i > 0 && d.dayOfWeek() == 7)
            ++week;
        days[i].週 = week;
        days[i].日 = GfncstrSpace2(d.day());
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the names start at 月 and the
        // index is one less.
        days[i].曜日 = QString::fromUtf8(names[d.dayOfWeek() - 1]);
    }
    return days;
}

GtypScheduleLine line(const QString &start, const QString &end, const QString &text)
{
    // ROW_NO keeps its default here. Months built this way still compare equal to loaded ones
    // because the compare ignores that field.
    GtypScheduleLine l;
    l.開始時刻 = start;
    l.終了時刻 = end;
    l.スケジュール = text;
    return l;
}

bool allBlank(const ScheduleMonth &m)
{
    for (const auto &day : m)
        for (const auto &l : day)
            if (!l.isBlank())
                return false;
    return true;
}

int rowCount(const QString &where, const QVariantList &params)
{
    // The condition is appended as SQL text; values for its question marks, if it has some, come
    // in params. ResultTable takes the field first and the row second.
    ResultTable t;
    GobjCADO->GfnclngGetData(QStringLiteral("select count(*) from スケジュール一覧 where ") + where, params, t);
    return t.integer(0, 0);
}

} // namespace

class TstSchedule : public QObject
{
    Q_OBJECT

    bool open() { return SessionFixture::open(TestDb::currentKind()); }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The session and the month are globals, so both are reset after each test. Tests that
        // fill only a few lines count on the rest being blank; a leftover line would change their
        // row counts.
        clearSession();
        GtypSchedule = {};
    }

    void dateCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The accepted range includes both of its ends, 1900/01/01 and 2059/12/31; the rows just
        // outside it are one day away on each side.
        QTest::newRow("first day") << "1900/01/01" << true;
        QTest::newRow("last day") << "2059/12/31" << true;
        QTest::newRow("short form") << "2010/4/5" << true;
        // Day and month numbers padded with a blank, as GfncstrSpace2 produces them, must pass as
        // well as zero-padded and short ones.
        QTest::newRow("period text with blanks") << "2010/ 4/ 5" << true;
        QTest::newRow("leap day") << "2012/02/29" << true;
        QTest::newRow("before the range") << "1899/12/31" << false;
        QTest::newRow("after the range") << "2060/01/01" << false;
        QTest::newRow("no such day") << "2010/02/30" << false;
        QTest::newRow("no leap day") << "2011/02/29" << false;
        QTest::newRow("month 13") << "2010/13/01" << false;
        QTest::newRow("words") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing text") << "2010/04/05x" << false;
    }
    void dateCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(GfncblnDateCheck(text), valid);
    }

    void compare_data()
    {
        QTest::addColumn<int>("field"); // 0 ROW_NO, 1 start, 2 end, 3 text
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("differs");
        // The line number is the one field that may change without the month counting as edited.
        // Times and text are compared exactly, down to a trailing blank or the case of a letter.
        QTest::newRow("line number only") << 0 << "7" << false;
        QTest::newRow("start time") << 1 << "09:01" << true;
        QTest::newRow("end time") << 2 << "__:__" << true;
        QTest::newRow("trailing blank") << 3 << "Meeting " << true;
        QTest::newRow("case of a letter") << 3 << "meeting" << true;
        QTest::newRow("same text") << 3 << "Meeting" << false;
    }
    void compare()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(bool, differs);
        ScheduleMonth a;
        a[12][3] = line("__:__", "__:__", "朝礼");
        a[30][7] = line("09:00", "10:00", "Meeting"); // the last line of the last slot
        ScheduleMonth b = a;
        // Equal copies must compare as equal first; otherwise a true result below could come from
        // something other than the changed field.
        QVERIFY(!GfncblnCompareSchedule(a, b));
        GtypScheduleLine &l = b[30][7];
        switch (field) {
        case 0: l.ROW_NO = value.toInt(); break;
        case 1: l.開始時刻 = value; break;
        case 2: l.終了時刻 = value; break;
        default: l.スケジュール = value; break;
        }
        QCOMPARE(GfncblnCompareSchedule(a, b), differs);
        // Swapping the arguments must give the same answer, whichever month holds the change.
        QCOMPARE(GfncblnCompareSchedule(b, a), differs);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("day");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            // The slot counts days from the start of the period, not from the 1st. Closing 20 puts
            // the 21st in slot 0, while closing 31 puts the 5th in slot 4, with its day text
            // padded to two places.
            QTest::addRow("%s/closing 20, first day is the 21st", kn) << k << 20 << 0 << "21";
            QTest::addRow("%s/closing 31, the 5th", kn) << k << 31 << 4 << " 5";
        }
    }
    void roundTrip()
    {
        QFETCH(int, shimebi);
        QFETCH(int, slot);
        QFETCH(QString, day);
        if (!open())
            return;
        const QString key = QStringLiteral("2010 4");
        const ScheduleDays days = periodDays(QStringLiteral("000001"), key, shimebi);
        QCOMPARE(days[slot].日, day);

        ScheduleMonth edited;
        edited[slot][0] = line("09:00", "10:00", "朝礼");
        edited[slot][2] = line("__:__", "__:__", "text without times"); // line 2 left blank
        // One filled field is enough for a line to be stored, so a start time alone makes a row,
        // and so do times without a text at slot 10.
        edited[slot][7] = line("13:00", "__:__", "");                   // only a start time
        edited[10][1] = line("15:00", "16:30", "");                     // times without a text
        edited[11][0] = line("__:__", "__:__", "O'Neil の件 True False");
        edited[12][0] = line("__:__", "__:__", "2010/4/5");  // reads like a date, is a text
        edited[13][5] = line("__:__", "__:__", "末尾 ");
        GtypSchedule = edited;
        QVERIFY(GsubSaveSchedule(days));

        // Three lines in the chosen slot and one in each of slots 10 to 13 make seven rows; blank
        // lines write none.
        QCOMPARE(rowCount(QStringLiteral("1 = 1"), {}), 7);
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select * from スケジュール一覧 where 日IDX = ? order by ROW_NO"),
                                          {slot}, t),
                 3);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(t.text(0, r), QStringLiteral("01"));
            QCOMPARE(t.text(2, r), key);
            QCOMPARE(t.integer(3, r), days[slot].週);
            QCOMPARE(t.text(5, r), day);
            QCOMPARE(t.text(6, r), days[slot].曜日);
        }
        QCOMPARE(t.integer(7, 0), 1);
        QCOMPARE(t.integer(7, 1), 3);
        QCOMPARE(t.integer(7, 2), 8);
        QCOMPARE(t.text(9, 2), QStringLiteral("__:__"));

        // The month is emptied so that the comparison can succeed only with what the load brings
        // back.
        GtypSchedule = {};
        ScheduleMonth baseline;
        // A load must replace the baseline, not merge into it. When the chosen slot is 4, no row
        // exists for slot 0, so this text would survive a merge and make the last comparison fail.
        baseline[0][0] = line("00:00", "00:00", "stale");
        GsubGetSchedule(QStringLiteral("000001"), key, baseline);
        QVERIFY(!GfncblnCompareSchedule(GtypSchedule, edited));
        QVERIFY(!GfncblnCompareSchedule(baseline, edited));
        // The baseline is a copy, not a view of the month.
        GtypSchedule[slot][0].スケジュール = QStringLiteral("changed");
        QCOMPARE(baseline[slot][0].スケジュール, QStringLiteral("朝礼"));
    }

    void storeReplacesOnlyItsMonth_data() { TestDb::addKinds(); }
    void storeReplacesOnlyItsMonth()
    {
        if (!open())
            return;
        const QString key = QStringLiteral("2010 4");
        const ScheduleDays mine = periodDays(QStringLiteral("000001"), key, 31);
        const ScheduleDays nextMonth = periodDays(QStringLiteral("000001"), QStringLiteral("2010 5"), 31);
        const ScheduleDays other = periodDays(QStringLiteral("000002"), key, 31);
        GtypSchedule[3][0] = line("09:00", "10:00", "a");
        GtypSchedule[4][1] = line("09:00", "10:00", "b");
        QVERIFY(GsubSaveSchedule(mine));
        QVERIFY(GsubSaveSchedule(nextMonth));
        QVERIFY(GsubSaveSchedule(other));
        // The company code comes from the session global and not from the day records, so the same
        // records saved under 02 make a separate set of rows.
        GstrKaishaCd = QStringLiteral("02");
        QVERIFY(GsubSaveSchedule(mine));
        GstrKaishaCd = QStringLiteral("01");

        // Before this point each of the four saves has left two rows. Clearing one line and saving
        // again must bring this month down to one row, which shows that old rows are deleted and
        // not just overwritten.
        GtypSchedule[4][1].clear();
        QVERIFY(GsubSaveSchedule(mine));
        QVERIFY(GsubSaveSchedule(mine)); // twice in a row: still one set of rows
        QCOMPARE(rowCount(QStringLiteral("会社コード = '01' and 社員番号 = '000001' and 年月度 = '2010 4'"), {}), 1);

        GtypSchedule = {};
        QVERIFY(GsubSaveSchedule(mine)); // an all-blank month deletes its rows and writes none
        QCOMPARE(rowCount(QStringLiteral("会社コード = '01' and 社員番号 = '000001' and 年月度 = '2010 4'"), {}), 0);
        // The other month, the other employee and the other company differ from the saved month in
        // one key field each, and all keep their two rows.
        QCOMPARE(rowCount(QStringLiteral("年月度 = '2010 5'"), {}), 2);
        QCOMPARE(rowCount(QStringLiteral("社員番号 = '000002'"), {}), 2);
        QCOMPARE(rowCount(QStringLiteral("会社コード = '02'"), {}), 2);

        ScheduleMonth baseline;
        GsubGetSchedule(QStringLiteral("000001"), key, baseline);
        QVERIFY(allBlank(GtypSchedule));
        QVERIFY(!GfncblnCompareSchedule(GtypSchedule, baseline));
    }

    void loadSkipsRowsOutsideTheMonth_data() { TestDb::addKinds(); }
    void loadSkipsRowsOutsideTheMonth()
    {
        if (!open())
            return;
        const QString ins = QStringLiteral("insert into スケジュール一覧 values ('01', '000001', '2010 4', 1, ?, ' 1', '木', ?, "
                                           "'09:00', '10:00', 'x')");
        // The parameters are the day slot and ROW_NO. Valid slots are 0 to 30 and valid row
        // numbers 1 to 8, so the first three rows each break one bound; the load has to pass over
        // them without writing outside the month.
        QVERIFY(GobjCADO->GfncblnExecute(ins, {31, 1}, false));
        QVERIFY(GobjCADO->GfncblnExecute(ins, {0, 9}, false));
        QVERIFY(GobjCADO->GfncblnExecute(ins, {-1, 1}, false));
        QVERIFY(GobjCADO->GfncblnExecute(ins, {30, 8}, false));
        ScheduleMonth baseline;
        GsubGetSchedule(QStringLiteral("000001"), QStringLiteral("2010 4"), baseline);
        // Slot 30 with ROW_NO 8 is the last valid position and lands in line index 7. Once it is
        // cleared, a month that is blank throughout proves the other rows were not placed
        // elsewhere.
        QCOMPARE(GtypSchedule[30][7].スケジュール, QStringLiteral("x"));
        GtypSchedule[30][7].clear();
        QVERIFY(allBlank(GtypSchedule));
    }

    void failedStoreKeepsTheOldMonth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("atCommit");
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/an insert half-way", kn) << k << false;
            QTest::addRow("%s/the commit", kn) << k << true;
        }
    }
    void failedStoreKeepsTheOldMonth()
    {
        QFETCH(bool, atCommit);
        if (!open())
            return;
        // The table is prepared before the first save, so both saves run against it. The texts old
        // and new are accepted, and only FAIL makes a store go wrong.
        if (atCommit)
            QVERIFY(Failing::atCommitUnless(*GobjCADO, QStringLiteral("スケジュール一覧"), QStringLiteral("スケジュール"),
                                            {QStringLiteral("old"), QStringLiteral("new")}));
        else
            QVERIFY(Failing::recreateWith(*GobjCADO, QStringLiteral("スケジュール一覧"),
                                          QStringLiteral("check (スケジュール <> 'FAIL')")));
        const ScheduleDays days = periodDays(QStringLiteral("000001"), QStringLiteral("2010 4"), 25);
        for (int i = 0; i < 5; ++i)
            GtypSchedule[i][0] = line("09:00", "10:00", "old");
        QVERIFY(GsubSaveSchedule(days));

        // Records the message the failing save raises, so it must exist before that save runs.
        ScopedMessages m;
        for (int i = 0; i < 5; ++i)
            GtypSchedule[i][0] = line("11:00", "12:00", "new");
        // Slot 3 is neither the first nor the last of the five edited days, so other new rows
        // surround the one that is refused.
        GtypSchedule[3][0].スケジュール = QStringLiteral("FAIL");
        const ScheduleMonth edited = GtypSchedule;
        QVERIFY(!GsubSaveSchedule(days));
        QCOMPARE(m.rec.lastText(), QStringLiteral("スケジュールデータの格納に失敗しました。変更は無効になります。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        // This has to be checked before the load below, which overwrites GtypSchedule with the
        // stored rows.
        QVERIFY(!GfncblnCompareSchedule(GtypSchedule, edited)); // the edits stay in memory

        ScheduleMonth baseline;
        GsubGetSchedule(QStringLiteral("000001"), QStringLiteral("2010 4"), baseline);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(GtypSchedule[i][0].スケジュール, QStringLiteral("old"));
        // Five rows, all with the old text, mean that the delete was undone along with the
        // inserts.
        QCOMPARE(rowCount(QStringLiteral("1 = 1"), {}), 5);
    }
};

// The tests run under a QCoreApplication, so none of them may create a window or widget.
QTEST_GUILESS_MAIN(TstSchedule)
#include "tst_schedule.moc"
