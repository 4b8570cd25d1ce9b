/*
 * Checks how the timesheet logic takes one day's clock times and reasons from a whereabouts board
 * kept in the table Pelorin. No widgets are involved: a test creates the table and its rows where
 * it needs them, loads the month of employee 000001 with show(), calls the reading step for one
 * slot and looks at the result through day(). Loading has to come first, since the step changes
 * the global day array that loading fills. The step may add, keep or drop a reason, so what a day
 * ends up with can differ from what the board sent.
 */
#include "core/yukyu.h"
#include "kinmuhyo_fixture.h"
#include "rules/kinmu_tables.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QtTest>

using namespace KinmuFixture;

namespace {

// The board's table as this system reads it: the named columns and, by position, 10 the first
// reason's short name, 12 the second one's (or "　"), 14 the fall-back of the second.
bool createBoard(CADO &db)
{
    // The positions count from 0: 日 is 4, the four times are 5 to 8, the short names 10, 12 and
    // 14. A column moved here changes what is read, even if its name stays.
    return db.GfncblnExecute("create table Pelorin (会社コード varchar(2), 社員番号 varchar(6), 年 varchar(4), 月 varchar(2),"
                             " 日 varchar(2), 出勤時刻 varchar(5), 外出時刻 varchar(5), 再入時刻 varchar(5), 退勤時刻 varchar(5),"
                             " 事由コード1 varchar(3), 事由略称1 varchar(10), 事由コード2 varchar(3), 事由略称2 varchar(10),"
                             " 事由コード3 varchar(3), 事由略称3 varchar(10))",
                             false);
}

bool board(CADO &db, const QString &day, const QStringList &times, const QString &r1, const QString &r2,
           const QString &r3 = QString())
{
    // The insert names no columns and so depends on their order in createBoard. Month and day are
    // padded with a blank to two places, " 4" and " 5". A times list that is too short gives empty
    // strings, and the first reason's code is "000" without a reason and "999" with one.
    return db.GfncblnExecute("insert into Pelorin values ('01', '000001', '2010', ' 4', ?, ?, ?, ?, ?, ?, ?, '', ?, '', ?)",
                             {day, times.value(0), times.value(1), times.value(2), times.value(3),
                              r1.isEmpty() ? QStringLiteral("000") : QStringLiteral("999"), r1, r2, r3},
                             false);
}

void show(KinmuHyoLogic &l)
{
    // With no screen to do it, the target and the employee's data are set by hand before the month
    // is loaded; the rights are decided for the month then in memory.
    target(QStringLiteral("000001"));
    l.shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
    l.loadShownMonth();
    l.decideRights(QStringLiteral("000001"), kMonth);
}

// A reference into the global array, not a copy: later changes to the slot show through it.
const GtypKinmuDay &day(int i) { return GtypKinmuData[size_t(i)]; }

} // namespace

class TstKinmuHyoPelorin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    // Without the board's table the step only recalculates, and says so.
    void noBoard()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        GtypKinmuData[kApr5].出勤時刻 = QStringLiteral("10:00");
        GtypKinmuData[kApr5].退勤時刻 = QStringLiteral("18:00");
        // False tells that nothing was read. The 遅刻 checked next can then come only from the
        // recalculation, as the test typed times but no reason.
        QVERIFY(!l.readPelorin(kApr5));
        QCOMPARE(day(kApr5).事由[0].事由略称, QStringLiteral("遅刻")); // recalculated
        QVERIFY(m.rec.shown.empty());
    }

    void readDay_data()
    {
        // The times are in the order clock-in, going out, coming back, clock-out.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("dayText");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("r3");
        QTest::addColumn<int>("yukyuZan");
        QTest::addColumn<QStringList>("expectTimes");
        QTest::addColumn<QString>("expect1");
        QTest::addColumn<QString>("expect2");
        // The board stores a time not given as an empty string, while the day holds it as "__:__";
        // the expected lists use the second form.
        const QStringList none{"", "", "", ""};
        const QStringList empty{"__:__", "__:__", "__:__", "__:__"};
        // 10:00 alone brings no lateness, but with the clock-out of 18:00 in the next row the same
        // clock-in gives 遅刻.
        QTest::addRow("clock-in only") << kApr5 << " 5" << QStringList{"10:00", "", "", ""} << "" << "　" << "" << 5
                                       << QStringList{"10:00", "__:__", "__:__", "__:__"} << "" << "";
        QTest::addRow("late clock-in, then lateness") << kApr5 << " 5" << QStringList{"10:00", "", "", "18:00"} << ""
                                                      << "　" << "" << 5
                                                      << QStringList{"10:00", "__:__", "__:__", "18:00"} << "遅刻" << "";
        // With 0 days left the 有休 sent by the board is dropped; with 3 left, in the next row, it
        // stays.
        QTest::addRow("paid leave without days left") << kApr5 << " 5" << none << "有休" << "　" << "" << 0 << empty << ""
                                                      << "";
        QTest::addRow("paid leave with days left") << kApr5 << " 5" << none << "有休" << "　" << "" << 3 << empty << "有休"
                                                   << "";
        QTest::addRow("late and early on a plain day") << kApr5 << " 5" << QStringList{"10:00", "", "", "17:00"} << "遅刻"
                                                       << "早退" << "" << 5
                                                       << QStringList{"10:00", "__:__", "__:__", "17:00"} << "遅刻" << "早退";
        // Position 12 holds the wide blank, so 早退 is taken from position 14.
        QTest::addRow("second reason from position 14") << kApr5 << " 5" << QStringList{"10:00", "", "", "17:00"} << "遅刻"
                                                        << "　" << "早退" << 5
                                                        << QStringList{"10:00", "__:__", "__:__", "17:00"} << "遅刻"
                                                        << "早退";
    }
    void readDay()
    {
        QFETCH(int, slot);
        QFETCH(QString, dayText);
        QFETCH(QStringList, times);
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QString, r3);
        QFETCH(int, yukyuZan);
        QFETCH(QStringList, expectTimes);
        QFETCH(QString, expect1);
        QFETCH(QString, expect2);
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        QVERIFY(createBoard(*h.db));
        QVERIFY(board(*h.db, dayText, times, r1, r2, r3));
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Set after show(), so that the step meets the row's number and not one left by loading
        // the month.
        GintYukyuZan = yukyuZan;
        QVERIFY(l.readPelorin(slot));
        const GtypKinmuDay &d = day(slot);
        QCOMPARE((QStringList{d.出勤時刻, d.外出時刻, d.再入時刻, d.退勤時刻}), expectTimes);
        QCOMPARE(d.事由[0].事由略称, expect1);
        QCOMPARE(d.事由[1].事由略称, expect2);
        // Dropping the paid leave is silent as well; the user gets no message.
        QVERIFY(m.rec.shown.empty());
    }

    // On each kind of database the day's own row is read by its columns' positions: rows of
    // another employee or day, and an empty row of the day, are passed over.
    void boardRowOnEachKind_data() { TestDb::addKinds(); }
    void boardRowOnEachKind()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(createBoard(*h.db));
        // This row is inserted first and has times and a reason of its own, so a read that ignored
        // the employee would show 08:00, 20:00 and 欠勤.
        QVERIFY(h.db->GfncblnExecute("insert into Pelorin values ('01', '000003', '2010', ' 4', ' 5', '08:00', '', '', '20:00',"
                                     " '999', '欠勤', '', '　', '', '')", false));
        QVERIFY(board(*h.db, " 6", {"08:30", "", "", "19:00"}, "", "　"));
        // The empty row of the day stands before the filled one: a read that stopped at the first
        // match would leave the day without times.
        QVERIFY(board(*h.db, " 5", {"", "", "", ""}, "", "　"));
        QVERIFY(board(*h.db, " 5", {"10:00", "12:30", "13:00", "17:00"}, "遅刻", "　", "早退"));
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        QVERIFY(l.readPelorin(kApr5));
        const GtypKinmuDay &d = day(kApr5);
        QCOMPARE((QStringList{d.出勤時刻, d.外出時刻, d.再入時刻, d.退勤時刻}),
                 (QStringList{"10:00", "12:30", "13:00", "17:00"}));
        QCOMPARE(d.事由[0].事由略称, QStringLiteral("遅刻"));
        QCOMPARE(d.事由[1].事由略称, QStringLiteral("早退"));
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
    }

    // The reasons as the board sends them, before any recalculation: 遅刻 into slot 1, 早退
    // into slot 2 of a day without reasons.
    void reasonsIntoTheSlots()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Called directly, so no board table is needed. Slots 1 and 2 are the indexes 0 and 1 of
        // 事由.
        l.MsubSetReadJiyuu({QStringLiteral("遅刻"), QStringLiteral("早退")}, kApr5);
        QCOMPARE(day(kApr5).事由[0].事由略称, QStringLiteral("遅刻"));
        QCOMPARE(day(kApr5).事由[1].事由略称, QStringLiteral("早退"));
    }

    // On a prescribed holiday a board's 遅刻 takes the holiday's own lateness detail.
    void latenessOnAPrescribedHoliday()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyoLogic l(kinmuHyoDocument());
        show(l);
        // Makes sure 4/3 really is the kind of holiday this case is about before the reason is
        // set.
        QCOMPARE(day(kApr3).休日区分, 1);
        l.MsubSetReadJiyuu({QStringLiteral("遅刻"), QString()}, kApr3);
        // The lateness is found at index 1 here, while on the day without reasons above it went to
        // index 0.
        QCOMPARE(day(kApr3).事由[1].事由詳細略称, QStringLiteral("所遅刻"));
    }
};

// Creates a QCoreApplication without a GUI, so no widget may be built in these tests.
QTEST_GUILESS_MAIN(TstKinmuHyoPelorin)
#include "tst_kinmuhyo_pelorin.moc"
