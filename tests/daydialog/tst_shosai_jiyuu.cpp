/*
 * Checks how ShosaiLogic, the logic behind the day detail dialog, handles the two reasons of a
 * day: what it offers for kind, reason and detail, and what a choice does to clock times, leave
 * balances, work pattern and the links from a leave to its workday. Most tests load the stored
 * April 2010 month, open one day, make the choices a user would make and read the day back. The
 * last two fill a single day by hand and need no database. Balances and the reason table are
 * global, so a test sets them before it opens the dialog, and cleanup runs after every test.
 */
#include "shosai_fixture.h"
#include <QtTest>

using namespace ShosaiFixture;

namespace {

// Slots count from 0 at 3/21, the first day of the April period. The eleven days 3/21 to 3/31 take
// slots 0 to 10 and 4/1 is slot 11, so 4/9 is 19 and 4/10 is 20.
constexpr int kApr9 = 19, kApr10 = 20;

// Reduces reason items to their display text, keeping the order, so that whole lists can be
// compared with the strings item() builds.
QStringList texts(const QList<ShosaiLogic::Item> &items)
{
    QStringList t;
    for (const ShosaiLogic::Item &i : items)
        t << i.text;
    return t;
}

// A reason table in another order than the template's: a weekday reason before lateness and
// early leave, the holiday-work details with early leave first, 振出 before 休日. Codes and
// names are the template's, so the stored month reads the same.
void reorderedReasons()
{
    // Builds one table row: kind, code, name and short name of the reason, the same three texts
    // for its detail, and a number. Weekday reasons have no detail and leave those columns at
    // their empty defaults.
    auto r = [](const char *kbn, const char *code, const char *name, const char *ryaku, const char *dc = "",
                const char *dn = "", const char *dr = "", int kyu = 0) {
        return QVariantList{QString::fromUtf8(kbn), QString::fromUtf8(code), QString::fromUtf8(name),
                            QString::fromUtf8(ryaku), QString::fromUtf8(dc), QString::fromUtf8(dn),
                            QString::fromUtf8(dr), kyu};
    };
    // A reason takes one row per detail, so 400 and 300 appear three times each. Their first rows
    // carry the early-leave details 403 and 305, so a lookup that stopped at the first row of a
    // code would return the wrong detail and fail the test.
    setJiyuRows({
        r("0", "003", "直行", "直行"),
        r("0", "002", "早退", "早退"),
        r("0", "001", "遅刻", "遅刻"),
        r("1", "101", "有給休暇", "有休"),
        r("1", "110", "欠勤", "欠勤"),
        r("4", "400", "振替出勤", "振出", "403", "振替出勤早退", "振早退", 0),
        r("4", "400", "振替出勤", "振出", "402", "振替出勤遅刻", "振遅刻", 0),
        r("4", "400", "振替出勤", "振出", "401", "振替出勤", "振出", 0),
        r("3", "300", "休日出勤", "休出", "305", "所定休日早退", "所早退", 1),
        r("3", "300", "休日出勤", "休出", "303", "所定休日遅刻", "所遅刻", 1),
        r("3", "300", "休日出勤", "休出", "301", "所定休日出勤", "所休出", 1),
        r("2", "200", "休日", "休日", "201", "所定休日", "所休日", 1),
    });
}

} // namespace

// Every test function makes its own ShosaiLogic and message recorder, so nothing chosen in one
// dialog reaches the next. What they share is the global month, the balances, the reason table and
// the database handle.
class TstShosaiJiyuu : public QObject
{
    Q_OBJECT

    // The stored month on the embedded kind; 4/9 worked 09:00-18:00 in memory.
    bool month()
    {
        // A failed check inside a helper only leaves that helper. The result is therefore handed
        // up as false, and each test returns at once instead of going on with a month that was not
        // loaded.
        if (!openStoredMonth(m_h))
            return false;
        // The times go straight into the timesheet's global month, so the recalculation has to
        // follow. Without it the day's worked time and the month's totals would not match the new
        // times when the dialog takes the month over.
        times(kApr9, "09:00", "18:00");
        GsubCalcKinmuHyo(GtypKinmuData, GtypKinmuGetudo);
        return !QTest::currentTestFailed();
    }
    // A member rather than a local, so that the database stays open after month() returns and
    // until cleanup resets the handle.
    TestDb::Handle m_h;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The qualification is needed: inside this slot a plain cleanup() would find the slot
        // itself and recurse without end.
        ShosaiFixture::cleanup();
        m_h = {};
    }

    // Paid leave is taken from the balance, and refused with a message when none is left.
    void paidLeave_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("balance");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addRow("whole day") << "有休" << 1 << "" << "__:__" << "__:__";
        // A refused leave leaves the day as month() prepared it, so the 09:00 and 18:00 expected
        // here are the original times.
        QTest::addRow("whole day, none left") << "有休" << 0 << "有休残日数無" << "09:00" << "18:00";
        // A half day moves only one clock time to the lunch break: morning leave starts work at
        // 13:00, afternoon leave ends it at 12:00.
        QTest::addRow("morning") << "前有" << 1 << "" << "13:00" << "18:00";
        QTest::addRow("afternoon") << "後有" << 1 << "" << "09:00" << "12:00";
        QTest::addRow("half day, none left") << "前有" << 0 << "半有休残日数無" << "09:00" << "18:00";
    }
    void paidLeave()
    {
        ScopedMessages m;
        if (!month())
            return;
        QFETCH(QString, reason);
        QFETCH(int, balance);
        QFETCH(QString, title);
        // Whole days and half days have separate balances, and the reason decides which one is set
        // here and checked below.
        const bool whole = reason == QStringLiteral("有休");
        (whole ? GintYukyuZan : GintHanYukyuZan) = balance;
        ShosaiLogic s;
        // The balance has to be set before this call, because the dialog works on its own copies,
        // MintYuukyuZan and MintHanKyuZan, from here on.
        openFromKinmuHyo(s, QStringLiteral("9"));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(reason));
        // An expected message title means the leave is refused, and then the reason must stay
        // empty.
        QCOMPARE(s.day().事由[0].事由略称, title.isEmpty() ? reason : QString());
        // A balance of 1 drops to 0 when the leave is taken. A balance of 0 stays 0 and must not
        // become -1.
        QCOMPARE(whole ? s.MintYuukyuZan : s.MintHanKyuZan, balance == 0 ? 0 : balance - 1);
        QCOMPARE(m.rec.lastTitle(), title);
        QTEST(s.day().出勤時刻, "in");
        QTEST(s.day().退勤時刻, "out");
    }

    void changingLeaveGivesBack()
    {
        ScopedMessages m;
        if (!month())
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("7"));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("有休"));
        s.chooseReason(0, item(QStringLiteral("欠勤")));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("欠勤"));
        // 4/7 is stored with one day of paid leave and the balance starts at 5. Replacing the
        // leave by an absence, which uses no balance, gives the day back and makes it 6.
        QCOMPARE(s.MintYuukyuZan, 6);
    }

    void compensatoryLeave_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The minutes are the part of the day taken off: 180 for 09:00 to 12:00 and 300 for 13:00
        // to 18:00, which add up to the 480 of a whole day.
        QTest::addRow("whole day") << "代休" << 480 << "__:__" << "__:__";
        QTest::addRow("morning: clock-in at the lunch end") << "前代" << 180 << "13:00" << "18:00";
        QTest::addRow("afternoon: clock-out at the lunch start") << "後代" << 300 << "09:00" << "12:00";
    }
    void compensatoryLeave()
    {
        ScopedMessages m;
        if (!month())
            return;
        QFETCH(QString, reason);
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("9"));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(reason));
        QCOMPARE(s.day().事由[0].事由略称, reason);
        QTEST(int(s.day().事由[0].代休時間), "minutes");
        QTEST(s.day().出勤時刻, "in");
        QTEST(s.day().退勤時刻, "out");
        // Compensatory leave can be linked to the workday it makes up for, so the link of reason 1
        // becomes available.
        QVERIFY(s.linkArmed(0));
        // Clocking in at 13:00 after morning leave is not lateness. If it were counted, an
        // automatic 遅刻 would also turn up in reason 2, which the next check excludes.
        QCOMPARE(s.day().遅刻時間, qint16(0));
        QVERIFY(s.day().事由[1].事由コード.isEmpty());
    }

    // Holiday reasons move the day between the employee's weekday (01) and holiday (02) patterns.
    void patternSwitch_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("startPattern");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("in");
        QTest::addRow("holiday work on the weekday pattern") << "10" << 0 << "休出" << "02" << "09:00";
        QTest::addRow("substitute workday on the holiday pattern") << "10" << 1 << "振出" << "01" << "09:00";
        QTest::addRow("substitute holiday on a workday") << "9" << 0 << "振休" << "02" << "__:__";
    }
    void patternSwitch()
    {
        ScopedMessages m;
        if (!month())
            return;
        QFETCH(QString, day);
        QFETCH(int, startPattern);
        QFETCH(QString, reason);
        ShosaiLogic s;
        openFromKinmuHyo(s, day);
        // Index 0 selects the weekday pattern 01 and index 1 the holiday pattern 02, so each row
        // begins on the pattern opposite to the one it expects at the end.
        s.choosePattern(startPattern);
        // The kind can be fixed by the day, and a fixed kind takes no choice, as holidayLists
        // shows. It is set only where the dialog leaves it open.
        if (!s.kindLocked(0))
            s.chooseKind(0, 2);
        s.chooseReason(0, item(reason));
        QCOMPARE(s.day().事由[0].事由略称, reason);
        QTEST(s.day().勤務体系コード, "pattern");
        // patternIsHoliday has to follow the switch made by the reason, not stay with the pattern
        // chosen before it.
        QCOMPARE(s.patternIsHoliday(), s.day().勤務体系コード == QStringLiteral("02"));
        QTEST(s.day().出勤時刻, "in");
    }

    // A whole-day reason 1 leaves no reason 2; others leave it open with a list that lacks the
    // whole-day leaves and reason 1 itself.
    void reason2()
    {
        ScopedMessages m;
        if (!month())
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("2"));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("遅刻"));
        QVERIFY(s.kindEnabled(1));
        // Reason 2 opens in two steps: its kind is available as soon as reason 1 allows it, but
        // its list stays closed until a kind is chosen.
        QVERIFY(!s.reasonEnabled(1));
        s.chooseKind(1, 1);
        QVERIFY(!texts(s.reasonItems(1)).contains(item(QStringLiteral("遅刻"))));
        QVERIFY(texts(s.reasonItems(1)).contains(item(QStringLiteral("早退"))));
        s.chooseKind(1, 2);
        const QStringList leaves = texts(s.reasonItems(1));
        // These leaves take the whole day and cannot be combined with another reason. The name
        // doubles as the failure message, so a failing run says which one was offered.
        for (const char *full : {"有休", "代休", "欠勤", "特休", "振休"})
            QVERIFY2(!leaves.contains(item(QString::fromUtf8(full))), full);
        QVERIFY(leaves.contains(item(QStringLiteral("前有"))));

        QVERIFY(s.moveToDay(QStringLiteral("9")));
        // 4/9 has no reason 1 yet, and reason 2 cannot be filled before it.
        QVERIFY(!s.kindEnabled(1));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(QStringLiteral("前有")));
        QVERIFY(s.kindEnabled(1));
        s.chooseKind(1, 2);
        s.chooseReason(1, item(QStringLiteral("後代")));
        QCOMPARE(s.day().事由[1].事由略称, QStringLiteral("後代"));
        // Replacing the half day by a whole day must also empty the 後代 in reason 2, since nothing
        // of the day is left for it.
        s.chooseReason(0, item(QStringLiteral("有休")));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("有休"));
        QVERIFY(s.day().事由[1].事由コード.isEmpty());
        QVERIFY(!s.kindEnabled(1));
        QCOMPARE(s.kindIndex(1), -1);
        // The whole-day balance goes from 5 to 4. The half-day balance went from 2 to 1 with 前有
        // and is back at 2 because that leave was replaced.
        QCOMPARE(s.MintYuukyuZan, 4);
        QCOMPARE(s.MintHanKyuZan, 2);
    }

    void holidayLists()
    {
        ScopedMessages m;
        if (!month())
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("3"));
        QCOMPARE(s.kindItems(0), QStringList({QString(), QStringLiteral("休日事由")}));
        // On this worked holiday 休日事由 is the one real kind, so it is preselected and locked. The
        // attempt below to choose the blank entry must leave the stored 休出 untouched.
        QVERIFY(s.kindLocked(0));
        QCOMPARE(s.kindIndex(0), 1);
        s.chooseKind(0, 0);
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("休出"));
        QCOMPARE(texts(s.reasonItems(0)),
                 QStringList({item(QStringLiteral("休日")), item(QStringLiteral("休出")), item(QStringLiteral("振出"))}));
        // 休出 is the second entry of the list just checked, hence index 1.
        QCOMPARE(s.reasonIndex(0), 1);
        QCOMPARE(s.detailItems(0),
                 QStringList({detail(QStringLiteral("所休出")), detail(QStringLiteral("所遅刻")), detail(QStringLiteral("所早退"))}));
        s.chooseKind(1, 1);
        // In reason 2 a holiday offers just 休出 besides the blank entry; 休日 and 振出 can stand only
        // in reason 1.
        QCOMPARE(texts(s.reasonItems(1)), QStringList({QString(), item(QStringLiteral("休出"))}));
        // A lateness detail on a day without lateness is refused; the stored detail stays.
        QVERIFY(!s.chooseDetail(0, detail(QStringLiteral("所遅刻"))));
        QCOMPARE(s.day().事由[0].事由詳細略称, QStringLiteral("所休出"));
    }

    // The automatic reasons are found by short name, whatever the order of the reason table.
    void automaticReasonsByName()
    {
        ScopedMessages m;
        if (!month())
            return;
        // The table is swapped after the month is loaded and before the dialog exists, so every
        // lookup the dialog makes meets the new order.
        reorderedReasons();
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("9"));
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:30"));
        s.enterTime(ShosaiLogic::Taikin, QStringLiteral("17:30"));
        // 直行 now comes first among the weekday reasons and 早退 stands before 遅刻, so a lookup by
        // position would put the wrong reasons here.
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("遅刻"));
        QCOMPARE(s.day().事由[1].事由略称, QStringLiteral("早退"));
        // With the lateness gone its reason goes too, and the early leave moves up from reason 2
        // to reason 1, leaving no gap.
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:00"));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("早退"));
        QVERIFY(s.day().事由[1].事由コード.isEmpty());

        // Holiday work: lateness goes into reason 2 with the holiday's own detail.
        QVERIFY(s.moveToDay(QStringLiteral("27")));
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:30"));
        QCOMPARE(s.day().事由[1].事由略称, QStringLiteral("休出"));
        QCOMPARE(s.day().事由[1].事由詳細略称, QStringLiteral("所遅刻"));
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:00"));
        QVERIFY(s.day().事由[1].事由コード.isEmpty());

        // A holiday worked becomes holiday work with the holiday's detail and pattern.
        QVERIFY(s.moveToDay(QStringLiteral("10")));
        // The weekday pattern is chosen first so that the change to 02 checked below is the work
        // of the entered times.
        s.choosePattern(0);
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:00"));
        s.enterTime(ShosaiLogic::Taikin, QStringLiteral("18:00"));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("休出"));
        QCOMPARE(s.day().事由[0].事由詳細略称, QStringLiteral("所休出"));
        QCOMPARE(s.day().勤務体系コード, QStringLiteral("02"));

        // Emptied again, it is a holiday once more, by name too.
        s.enterTime(ShosaiLogic::Taikin, kEmptyTime);
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("休日"));
        QCOMPARE(s.day().出勤時刻, kEmptyTime);
    }

    // An absence that turns out worked loses its reasons at once, and the figures shown follow.
    void workedAbsence()
    {
        ScopedMessages m;
        if (!month())
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("12"));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(QStringLiteral("欠勤")));
        // The month's totals are recalculated with each change, so the absence counts before the
        // dialog is closed and stops counting once the times are in.
        QCOMPARE(s.MtypShosaiGetudo.欠勤日数, qint16(1));
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:00"));
        s.enterTime(ShosaiLogic::Taikin, QStringLiteral("18:00"));
        QVERIFY(s.day().事由[0].事由コード.isEmpty());
        QCOMPARE(s.MtypShosaiGetudo.欠勤日数, qint16(0));
        // Nine hours from 09:00 to 18:00 less the lunch hour from 12:00 to 13:00 give 8.0.
        QCOMPARE(s.computed().kinmu, QStringLiteral("8.0"));
    }

    // Holiday work emptied again: the other times go, the first link to the day goes, the day
    // is a holiday again (on a substitute workday with the holiday pattern back).
    void holidayWorkEmptied_data()
    {
        QTest::addColumn<bool>("furide");
        QTest::addRow("holiday work") << false;
        QTest::addRow("substitute workday") << true;
    }
    void holidayWorkEmptied()
    {
        ScopedMessages m;
        if (!month())
            return;
        QFETCH(bool, furide);
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("27"));
        if (furide) {
            // Choosing 振出 moves the day to the weekday pattern 01, so this row also proves that 02
            // comes back when the times are emptied.
            s.chooseReason(0, item(QStringLiteral("振出")));
            QCOMPARE(s.day().勤務体系コード, QStringLiteral("01"));
        }
        // An outing time is added so that there is something besides the two clock times to be
        // cleared.
        s.enterTime(ShosaiLogic::Gaishutu, QStringLiteral("12:30"));
        s.enterTime(ShosaiLogic::Shukkin, kEmptyTime);
        QCOMPARE(s.day().退勤時刻, kEmptyTime);
        QCOMPARE(s.day().外出時刻, kEmptyTime);
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("休日"));
        QCOMPARE(s.day().事由[0].事由詳細略称, QStringLiteral("所休日"));
        QCOMPARE(s.day().勤務体系コード, QStringLiteral("02"));
        // 4/6 is the leave linked to 3/27. Its link must go when that day is no longer worked, but
        // its 480 minutes stay, unlike in clearLink, which sets them to 0.
        QVERIFY(s.MtypShosaiData[kApr6].事由[0].対応出勤日.isEmpty());
        QCOMPARE(s.MtypShosaiData[kApr6].事由[0].代休時間, qint16(480));
    }

    void links_data() { TestDb::addKinds(); }
    void links()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("5"));
        QVERIFY(!s.linkArmed(0));
        QVERIFY(s.moveToDay(QStringLiteral("6")));
        QVERIFY(s.linkArmed(0));
        // The answer must be set before the call that asks. Answering no keeps the link and makes
        // clearLink return false.
        m.rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!s.clearLink(0));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("クリア確認"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("対応出勤日 「2010/ 3/27(土)」をクリアします。\rよろしいですか？"));
        QCOMPARE(s.day().事由[0].対応出勤日, kMar27Link);
        m.rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(s.clearLink(0));
        QVERIFY(s.day().事由[0].対応出勤日.isEmpty());
        QCOMPARE(s.day().事由[0].代休時間, qint16(0));

        // A link set by a list is stored with the month before the list would read it.
        s.setLink(0, QStringLiteral("2010/ 4/ 3(土)"));
        QVERIFY(s.storeForList());
        // The stored 日IDX counts from the 1st of the calendar month, so the day is found by 日.
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 勤務表日別 where 会社コード = '01' and"
                                                 " 社員番号 = '000001' and 年月度 = ? and 日 = ' 6' and 対応出勤日1 = ?"),
                       {kMonth, QStringLiteral("2010/ 4/ 3(土)")}),
                 1);
        // Another reason drops the link.
        s.chooseReason(0, item(QStringLiteral("欠勤")));
        QVERIFY(s.day().事由[0].対応出勤日.isEmpty());
        QVERIFY(!s.linkArmed(0));
    }

    // The list period: the user's number of months ending with the dialog's month.
    void listRequest_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("kikan");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("yearFrom");
        QTest::addColumn<int>("monthFromIndex");
        // Three months ending in September begin in July, which is index 6 when January is 0. From
        // February the count runs back over the year's end to December 2002, index 11.
        QTest::addRow("three months in September") << "2003 9" << " 3" << "105" << "休出一覧" << "2003" << 6;
        QTest::addRow("three months in February") << "2003 2" << " 3" << "106" << "休出一覧" << "2002" << 11;
        QTest::addRow("period stored without its blank") << "2003 9" << "3" << "105" << "休出一覧" << "2003" << 6;
        // Twelve months ending in September 2003 begin in October 2002, index 9.
        QTest::addRow("substitute holiday") << "2003 9" << "12" << "109" << "振替出勤一覧" << "2002" << 9;
    }
    void listRequest()
    {
        QFETCH(QString, month);
        QFETCH(QString, kikan);
        QFETCH(QString, code);
        GstrKyushutsuIchiranKikan = kikan;
        ShosaiLogic s;
        s.MstrNenGetudo = month;
        s.MblnKngnUpdKinmu = true;
        // Closing on the 31st makes the period the calendar month, so slot 23 is the 24th.
        s.MtypShosaiGetudo.締日 = 31;
        GtypKinmuDay &d = s.MtypShosaiData[23];
        d.日 = QStringLiteral("24");
        d.曜日 = QStringLiteral("水");
        d.事由[0].事由コード = code;
        d.事由[0].事由略称 = code == u"109" ? QStringLiteral("振休") : QStringLiteral("代休");
        s.MsubShowShosai(23);
        const ShosaiLogic::TaiouRequest q = s.taiouRequest(0);
        QVERIFY(q.valid);
        QTEST(q.list, "list");
        QTEST(q.yearFrom, "yearFrom");
        QTEST(q.monthFromIndex, "monthFromIndex");
        QCOMPARE(q.yearTo, month.left(4));
        // The month key is a four-digit year followed by the month in two characters, so the end
        // month keeps its leading blank, as in " 9".
        QCOMPARE(q.monthTo, month.mid(4));
        // The first 14 characters are the date with its weekday, such as "2003年 9月24日(水)", which
        // the message shares with the dialog title.
        QCOMPARE(q.message.left(14), s.title().left(14));
        QVERIFY(q.message.endsWith(code == u"109" ? QStringLiteral("に対応する振替出勤日を選択して下さい。")
                                                  : QStringLiteral("に対応する休出日を選択して下さい。")));
        // Reason 2 is empty on this day, so there is nothing to look up a workday for.
        QVERIFY(!s.taiouRequest(1).valid);
    }

    // A substitute holiday in reason 2 takes no workday: the substitute-workday list pairs only
    // a first reason, so the dialog opens no list and says why.
    void substituteHolidayInSecondSlot()
    {
        ShosaiLogic s;
        s.MstrNenGetudo = QStringLiteral("2003 9");
        s.MblnKngnUpdKinmu = true;
        s.MtypShosaiGetudo.締日 = 31;
        GtypKinmuDay &d = s.MtypShosaiData[23];
        d.日 = QStringLiteral("24");
        d.曜日 = QStringLiteral("水");
        d.事由[1].事由コード = QStringLiteral("109");
        d.事由[1].事由略称 = QStringLiteral("振休");
        s.MsubShowShosai(23);
        // The link counts as available here, so the refusal has to come from taiouRequest, and
        // setLink must ignore a date for this slot as well.
        QVERIFY(s.linkArmed(1));
        const ShosaiLogic::TaiouRequest q = s.taiouRequest(1);
        QVERIFY(!q.valid);
        QCOMPARE(q.refused.message, QStringLiteral("振休の振替出勤日は事由１でのみ設定できます。"));
        QCOMPARE(q.refused.title, QStringLiteral("振替出勤日設定不可"));
        s.setLink(1, QStringLiteral("2003/ 9/20(土)"));
        QVERIFY(s.day().事由[1].対応出勤日.isEmpty());
    }
};

// QTEST_MAIN defines main(), so this file builds a program of its own. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstShosaiJiyuu)
#include "tst_shosai_jiyuu.moc"
