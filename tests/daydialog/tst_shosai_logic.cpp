/*
 * Checks the rest of ShosaiLogic: moving between days, clock times and the figures computed from
 * them, approval and rights, schedule lines, and what goes back to the opener when the dialog
 * closes. A typical test loads a stored month, opens a day, edits it and calls unload, then
 * compares the dialog's copy, the opener's month and the database. unload reports changed day data
 * through its result and changed schedule lines through unloadChangedSchedule. Tests with a row
 * per database kind cover the paths that read or write stored data.
 */
#include "shosai_fixture.h"
#include <QtTest>

using namespace ShosaiFixture;

namespace {

// Counts the stored schedule lines of employee 000001. The extra condition is appended to the
// statement as it stands, so it has to begin with " and".
int scheduleRows(const QString &where = QString())
{
    return count(*GobjCADO, QStringLiteral("select count(*) from スケジュール一覧 where 会社コード = '01' and 社員番号 = '000001'")
                                + where);
}

} // namespace

class TstShosaiLogic : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // Qualified because the plain name would call this slot again and never end.
        ShosaiFixture::cleanup();
        m_h = {};
    }

    // Showing days, whatever they hold, changes nothing: not even a day of holiday work
    // without clock times shown after a day with them.
    void walkingTheMonthChangesNothing_data() { TestDb::addKinds(); }
    void walkingTheMonthChangesNothing()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        // A copy of the timesheet's month before the dialog opens, compared later with both the
        // dialog's month and the timesheet's.
        const KinmuDays before = GtypKinmuData;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("5"));
        QCOMPARE(s.MintCurDayIdx, kApr5);
        QCOMPARE(s.title(), QStringLiteral("2010年 4月 5日(月) 詳細設定"));
        // The walk goes by the day texts the buttons would use and must reach both ends of the
        // 31-day period, slots 30 and 0.
        while (s.canNext())
            QVERIFY(s.moveToDay(s.nextDayText()));
        QCOMPARE(s.MintCurDayIdx, 30);
        while (s.canPrev())
            QVERIFY(s.moveToDay(s.prevDayText()));
        QCOMPARE(s.MintCurDayIdx, 0);
        QVERIFY(s.moveToDay(QStringLiteral("5")));
        // The comparison returns true for a difference, so the negated form asserts that nothing
        // changed.
        QVERIFY(!GfncblnCompareKinmuData(s.MtypShosaiData, before));
        // Spot checks on the days that are easiest to disturb by showing them: holiday work, a
        // leave linked to its workday, and an approved day.
        QCOMPARE(s.MtypShosaiData[kApr3].事由[0].事由略称, QStringLiteral("休出"));
        QCOMPARE(s.MtypShosaiData[kApr6].事由[0].対応出勤日, kMar27Link);
        QCOMPARE(s.MtypShosaiData[kApr8].承認未承認フラグ, qint16(1));

        QVERIFY(!s.unload());
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, before));
        // The day shown last is handed to the timesheet as its selection even when no data has
        // changed.
        QCOMPARE(GintSelDayIdx, kApr5);
        QCOMPARE(scheduleRows(), 1);
        QVERIFY(m.rec.shown.empty());
    }

    void captionSuffix_data()
    {
        QTest::addColumn<bool>("upd");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("suffix");
        QTest::addRow("editable") << true << QString() << QString();
        QTest::addRow("no update right") << false << QString() << QStringLiteral("　（読み取り専用）");
        // A month held by another user is also read-only, but the holder's name takes the place of
        // the general read-only note.
        QTest::addRow("held by another user") << false << QStringLiteral("000002：鈴木　花子")
                                              << QStringLiteral("　「000002：鈴木　花子」使用中");
    }
    void captionSuffix()
    {
        QFETCH(bool, upd);
        QFETCH(QString, holder);
        ShosaiLogic s;
        s.MblnKngnUpdKinmu = upd;
        s.MstrUserName = holder;
        QTEST(s.captionSuffix(), "suffix");
    }

    // Day numbers of a 28-day period: 2/21 … 3/20.
    void dayNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addRow("first day") << QStringLiteral("21") << 0;
        // 2/21 to 2/28 fill slots 0 to 7, so 3/1 is slot 8 and 3/20 is slot 27.
        QTest::addRow("calendar month change") << QStringLiteral("1") << 8;
        QTest::addRow("last day") << QStringLiteral("20") << 27;
        QTest::addRow("no 31st in the period") << QStringLiteral("31") << -1;
        QTest::addRow("not a number") << QStringLiteral("x") << -1;
        QTest::addRow("empty") << QString() << -1;
    }
    void dayNumbers()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        target(QStringLiteral("000001"), QStringLiteral("2010 3"));
        // The month is read directly with closing day 20, because this test needs a short period
        // that begins in February.
        GfnclngGetKinmuHyo(QStringLiteral("000001"), QStringLiteral("2010 3"), 20, QStringLiteral("0"), GtypKinmuData,
                           GtypKinmuGetudo, GintShainKyujituKbn, QStringLiteral("01"), QStringLiteral("02"));
        ShosaiLogic s;
        s.callerScreen = ShosaiLogic::kKinmuHyo;
        s.MstrNenGetudo = QStringLiteral("2010 3");
        s.loadFrom(kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        QFETCH(QString, text);
        QTEST(s.dayIndex(text), "slot");
        // A text that names no day of the period gives -1, and moveToDay must refuse it. There is
        // no new position to check after that.
        if (s.dayIndex(text) < 0) {
            QVERIFY(!s.moveToDay(text));
            return;
        }
        QVERIFY(s.moveToDay(text));
        QCOMPARE(s.canPrev(), s.MintCurDayIdx != 0);
        QCOMPARE(s.canNext(), s.MintCurDayIdx != 27);
    }

    // Opened from the schedule list, the buttons follow the list's calendar cells.
    void scheduleListNavigation_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::addRow("first day after blank cells") << QStringLiteral("21") << false << true;
        QTest::addRow("inside") << QStringLiteral("5") << true << true;
        QTest::addRow("last day before blank cells") << QStringLiteral("20") << true << false;
    }
    void scheduleListNavigation()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // The document and the two balances are declared before the dialog, so they outlive it.
        // The dialog keeps using what loadFrom is given, as handBack shows when the caller's own
        // balance changes.
        KinmuDocument list = kinmuHyoDocument();
        int zan = 0, hanZan = 0;
        ShosaiLogic s;
        s.callerScreen = ShosaiLogic::kScheduleList;
        s.MstrNenGetudo = kMonth;
        s.MstrShainBng = QStringLiteral("000001");
        s.MintFirstIdx = 3; // 3/21 in the fourth cell
        // The list has 42 cells. The 31 days go into cells 3 to 33, which leaves cells 0 to 2 and
        // 34 to 41 blank.
        s.listDays = QStringList(42, QString());
        for (int i = 0; i < 31; ++i)
            s.listDays[i + 3] = list.day(i).日;
        s.loadFrom(list, zan, hanZan);
        QFETCH(QString, day);
        QVERIFY(s.moveToDay(day));
        // The 21st sits in cell 3 and has a blank before it, so there is no previous day. The 20th
        // sits in cell 33 and has a blank after it, so there is no next day.
        QTEST(s.canPrev(), "prev");
        QTEST(s.canNext(), "next");
    }

    // The computed times follow a time at once, with the reasons they imply.
    void timesAndComputedTimes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("kinmu");
        QTest::addColumn<QString>("zangyo");
        QTest::addColumn<QString>("tikoku");
        QTest::addColumn<QString>("soutai");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addRow("on time") << "09:00" << "18:00" << "8.0" << "" << "" << "" << "" << "";
        // 09:00 to 20:00 is eleven hours, less one for lunch: 10.0 worked, of which 2.0 beyond the
        // regular 8.0 are overtime.
        QTest::addRow("overtime") << "09:00" << "20:00" << "10.0" << "2.0" << "" << "" << "" << "";
        QTest::addRow("late") << "09:30" << "18:00" << "7.5" << "" << "0.5" << "" << "遅刻" << "";
        QTest::addRow("early leave") << "09:00" << "17:30" << "7.5" << "" << "" << "0.5" << "早退" << "";
        // With both present the lateness takes reason 1 and the early leave reason 2. Alone,
        // either one stands in reason 1.
        QTest::addRow("late and early") << "09:30" << "17:30" << "7.0" << "" << "0.5" << "0.5" << "遅刻" << "早退";
    }
    void timesAndComputedTimes()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("9")); // 4/9, a Friday without entries
        QFETCH(QString, in);
        QFETCH(QString, out);
        s.enterTime(ShosaiLogic::Shukkin, in);
        s.enterTime(ShosaiLogic::Taikin, out);
        const ShosaiLogic::Computed c = s.computed();
        QTEST(c.kinmu, "kinmu");
        QTEST(c.zangyo, "zangyo");
        QTEST(c.tikoku, "tikoku");
        QTEST(c.soutai, "soutai");
        QCOMPARE(c.futuTitle, QStringLiteral("普通残業"));
        QTEST(s.day().事由[0].事由略称, "r1");
        QTEST(s.day().事由[1].事由略称, "r2");
        // The month's totals are those of the days as they are now.
        QCOMPARE(s.MtypShosaiGetudo.遅刻回数, qint16(1 + (s.day().遅刻時間 > 0 ? 1 : 0)));
    }

    // Lateness that goes takes its reason; a leave the user put into reason 2 moves up.
    void latenessGoneKeepsReason2()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("2"));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("遅刻"));
        s.chooseKind(1, 2); // 平日休暇
        s.chooseReason(1, item(QStringLiteral("後有")));
        QCOMPARE(s.day().事由[1].事由略称, QStringLiteral("後有"));
        // The half-day balance starts at 2, and the afternoon leave takes one.
        QCOMPARE(s.MintHanKyuZan, 1);
        // Clocking in on time removes the lateness and with it reason 1, which triggers the move
        // checked below.
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("09:00"));
        QCOMPARE(s.day().遅刻時間, qint16(0));
        QCOMPARE(s.day().事由[0].事由略称, QStringLiteral("後有"));
        QVERIFY(s.day().事由[1].事由コード.isEmpty());
        // Moving the leave from reason 2 to reason 1 must neither give the half day back nor take
        // it a second time.
        QCOMPARE(s.MintHanKyuZan, 1);
    }

    void holidayTitles_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("futu");
        QTest::addColumn<QString>("sinya");
        // 4/3 is a Saturday and 4/4 a Sunday. Each kind of holiday has its own overtime titles,
        // and they come from the day shown, not from entered times.
        QTest::addRow("prescribed holiday") << QStringLiteral("3") << QStringLiteral("所出普通") << QStringLiteral("所出深夜");
        QTest::addRow("statutory holiday") << QStringLiteral("4") << QStringLiteral("法出普通") << QStringLiteral("法出深夜");
        QTest::addRow("workday") << QStringLiteral("5") << QStringLiteral("普通残業") << QStringLiteral("深夜残業");
    }
    void holidayTitles()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiLogic s;
        QFETCH(QString, day);
        openFromKinmuHyo(s, day);
        QTEST(s.computed().futuTitle, "futu");
        QTEST(s.computed().sinyaTitle, "sinya");
    }

    void approveAndRelease_data() { TestDb::addKinds(); }
    void approveAndRelease()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("5"));
        // Taken before approving, so that the check below holds whatever number of open days the
        // stored month has.
        const int mishonin = s.MtypShosaiGetudo.未承認日数;
        QVERIFY(s.editable());
        QCOMPARE(s.backColor(), 0xC0FFFF);
        s.MsubSetShonin(1);
        QVERIFY(s.approved());
        QVERIFY(!s.editable());
        QCOMPARE(s.backColor(), 0x00FFFF);
        QCOMPARE(s.MtypShosaiGetudo.未承認日数, qint16(mishonin - 1));
        // Approval closes the reason fields and the link as well as the times.
        QVERIFY(!s.kindEnabled(0) && !s.reasonEnabled(0) && !s.linkArmed(0));
        // Both calls must be ignored on an approved day, so the stored 09:00 survives an attempt
        // to change it and one to clear it.
        s.enterTime(ShosaiLogic::Shukkin, QStringLiteral("10:00"));
        s.clearTime();
        QCOMPARE(s.day().出勤時刻, QStringLiteral("09:00"));
        // The approval alone is a change that goes back to the timesheet.
        QVERIFY(s.unload());
        QCOMPARE(kd(kApr5).承認未承認フラグ, qint16(1));

        // A second dialog starts from the month the first one handed back, so it finds 4/5
        // approved and can test the release. Afterwards the same time entry that was refused
        // before goes through.
        ShosaiLogic again;
        openFromKinmuHyo(again, QStringLiteral("5"));
        again.MsubSetShonin(0);
        QVERIFY(again.editable());
        QVERIFY(again.kindEnabled(0));
        again.enterTime(ShosaiLogic::Shukkin, QStringLiteral("10:00"));
        QCOMPARE(again.day().出勤時刻, QStringLiteral("10:00"));
    }

    // Approval needs both rights; the schedule lines follow the update right only.
    void rights_data()
    {
        QTest::addColumn<bool>("upd");
        QTest::addColumn<bool>("shonin");
        QTest::addRow("update without approval") << true << false;
        QTest::addRow("approval without update") << false << true;
    }
    void rights()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        QFETCH(bool, upd);
        QFETCH(bool, shonin);
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("5"), upd, shonin);
        QVERIFY(!s.shoninEnabled());
        // The call itself has to refuse, not just the button's state, so it is made although
        // approval is not available.
        s.MsubSetShonin(1);
        QVERIFY(!s.approved());
        QCOMPARE(s.scheduleEnabled(), upd);
    }

    // Without the right to change the month every edit is refused and closing hands back and
    // stores nothing.
    void readOnlyChangesNothing_data() { TestDb::addKinds(); }
    void readOnlyChangesNothing()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        const KinmuDays before = GtypKinmuData;
        ShosaiLogic s;
        // The approval right is granted on purpose: without the update right it must not open a
        // way to change the day.
        openFromKinmuHyo(s, QStringLiteral("5"), false, true, QStringLiteral("000002：鈴木　花子"));
        s.enterTime(ShosaiLogic::Taikin, QStringLiteral("21:00"));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(QStringLiteral("有休")));
        s.choosePattern(1);
        s.MsubSetShonin(1);
        s.timeIkkatsu();
        s.setLine(1, QStringLiteral("13:00"), QStringLiteral("14:00"), QStringLiteral("来客"));
        QVERIFY(!s.clearLine(0));
        // 4/6 is the day with a stored link, so clearLink has something it could remove here and
        // still must refuse.
        QVERIFY(s.moveToDay(QStringLiteral("6")));
        QVERIFY(!s.clearLink(0));
        QVERIFY(!s.unload());
        QVERIFY(!s.unloadChangedSchedule);
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, before));
        // The leave chosen above was refused, so the timesheet's balance is still at its starting
        // value of 5.
        QCOMPARE(GintYukyuZan, 5);
        QCOMPARE(scheduleRows(), 1);
        // The refusals are silent. Neither clearLine nor clearLink may ask its question when the
        // answer could have no effect.
        QVERIFY(m.rec.shown.empty());
    }

    // Lines typed on one day are kept while moving on and stored when the dialog closes.
    void scheduleLines_data() { TestDb::addKinds(); }
    void scheduleLines()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("5"));
        QCOMPARE(s.shownLines[0].スケジュール, QStringLiteral("会議"));
        // Line numbers count from 0 here, while the stored ROW_NO counts from 1, so this line is
        // looked up as ROW_NO 2 at the end.
        s.setLine(1, QStringLiteral("13:00"), QStringLiteral("14:00"), QStringLiteral("来客"));
        QVERIFY(s.moveToDay(QStringLiteral("6")));
        // The next day must show its own lines, not the one just typed for the 5th.
        QVERIFY(s.shownLines[1].isBlank());
        QVERIFY(s.moveToDay(QStringLiteral("5")));
        QCOMPARE(s.shownLines[1].スケジュール, QStringLiteral("来客"));

        m.rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!s.clearLine(0));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("クリア確認"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("スケジュールデータ 「会議」 ををクリアします。\rよろしいですか？"));
        m.rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(s.clearLine(0));
        QVERIFY(s.shownLines[0].isBlank());
        const size_t asked = m.rec.shown.size();
        QVERIFY(!s.clearLine(2)); // a blank line is left alone without a question
        QCOMPARE(m.rec.shown.size(), asked);

        QVERIFY(!s.unload()); // the day data did not change
        QVERIFY(s.unloadChangedSchedule);
        // One line was cleared and one added, so the total is 1 as at the start. The next check
        // makes sure it is the new line, stored under slot 15 for 4/5.
        QCOMPARE(scheduleRows(), 1);
        QCOMPARE(scheduleRows(QStringLiteral(" and 日IDX = 15 and ROW_NO = 2 and スケジュール = '来客'")), 1);
    }

    void registeredLines_data() { TestDb::addKinds(); }
    void registeredLines()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        // The rows go in with number 2 before number 1 and with one for another employee, so the
        // expected list proves both the sorting and the restriction to 000001.
        QVERIFY(GobjCADO->GfncblnExecute(
            QStringLiteral("insert into スケジュール登録 values ('01', '000001', 2, '13:00', '14:00', '定例'),"
                           " ('01', '000001', 1, '09:00', '10:00', '朝礼'), ('01', '000002', 1, '08:00', '09:00', '他人')"),
            false));
        ShosaiLogic s;
        s.MstrShainBng = QStringLiteral("000001");
        s.loadRegistered();
        QCOMPARE(s.registeredItems,
                 QStringList({QStringLiteral("09:00-10:00  朝礼"), QStringLiteral("13:00-14:00  定例")}));
        // The item text is taken apart again into its times and its description, so the layout
        // "09:00-10:00  朝礼" with two blanks must match in both directions.
        const GtypScheduleLine l = ShosaiLogic::registeredLine(s.registeredItems.first());
        QCOMPARE(l.開始時刻, QStringLiteral("09:00"));
        QCOMPARE(l.終了時刻, QStringLiteral("10:00"));
        QCOMPARE(l.スケジュール, QStringLiteral("朝礼"));
        // A text that ends after the times gives an empty description.
        QVERIFY(ShosaiLogic::registeredLine(QStringLiteral("09:00-10:00")).スケジュール.isEmpty());
    }

    void scheduleLabelText_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("label");
        QTest::addRow("both times") << "09:00" << "10:00" << "09:00-10:00 会議";
        // An empty end time keeps the hyphen after the start. With both times empty the hyphen
        // goes too and just the description is left.
        QTest::addRow("start only") << "09:00" << "__:__" << "09:00- 会議";
        QTest::addRow("no times") << "__:__" << "__:__" << "会議";
    }
    void scheduleLabelText()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        GtypScheduleLine l;
        l.開始時刻 = start;
        l.終了時刻 = end;
        l.スケジュール = QStringLiteral("会議");
        QTEST(ShosaiLogic::scheduleLabelText(l), "label");
    }

    // A change goes back to the opener's month with the balances: the timesheet's, or another
    // opener's own month, and then the timesheet's month stays as it was.
    void handBack_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addRow("timesheet") << ShosaiLogic::kKinmuHyo;
        QTest::addRow("detailed sheet") << ShosaiLogic::kKinmuShosai;
    }
    void handBack()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        QFETCH(QString, opener);
        const bool timesheet = opener == ShosaiLogic::kKinmuHyo;
        const KinmuDays before = GtypKinmuData;
        // Stands for the month of another opener. It must be separate from the timesheet's global
        // month, or the last check could not tell which of the two was written.
        KinmuDocument own = kinmuHyoDocument();
        int ownZan = 5, ownHanZan = 2;
        ShosaiLogic s;
        fromKinmuHyo(s);
        // Replaces the opener set by fromKinmuHyo, since the opener decides where unload writes.
        s.callerScreen = opener;
        if (timesheet)
            s.loadFrom(kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        else
            s.loadFrom(own, ownZan, ownHanZan);
        QVERIFY(s.moveToDay(QStringLiteral("9")));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(QStringLiteral("有休")));
        QCOMPARE(s.MintYuukyuZan, 4);
        // Leaving the 9th before closing shows that the change is kept for a day no longer on
        // screen, and makes the 10th, slot 20, the selection to hand back.
        QVERIFY(s.moveToDay(QStringLiteral("10")));
        QVERIFY(s.unload());
        const KinmuDays &target = timesheet ? GtypKinmuData : own.days;
        QCOMPARE(target[19].事由[0].事由略称, QStringLiteral("有休"));
        // Only the balance of the opener drops from 5 to 4; the other one stays at 5.
        QCOMPARE(GintYukyuZan, timesheet ? 4 : 5);
        QCOMPARE(ownZan, timesheet ? 5 : 4);
        // The selected day belongs to the timesheet, so another opener leaves it at -1.
        QCOMPARE(GintSelDayIdx, timesheet ? 20 : -1);
        if (!timesheet)
            QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, before));
    }

    // A reason set and taken away again is no change, and the balance is where it was.
    void setAndRemovedIsNoChange()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("9"));
        s.chooseKind(0, 2);
        s.chooseReason(0, item(QStringLiteral("有休")));
        // An empty text takes the reason away and returns the day of leave, so the balance goes
        // from 5 to 4 and back to 5.
        s.chooseReason(0, QString());
        QVERIFY(!s.unload());
        QCOMPARE(s.MintYuukyuZan, 5);
        QCOMPARE(GintYukyuZan, 5);
    }

    // The time menu: a leave goes before the bulk or scheduled times are set.
    void timeMenu_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::addRow("bulk times") << true;
        QTest::addRow("scheduled times") << false;
    }
    void timeMenu()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // The bulk times differ from the scheduled 09:00 and 18:00, so the checks can tell which
        // of the two menu entries was applied.
        GstrIkkatsuShukkin = QStringLiteral("08:30");
        GstrIkkatsuTaikin = QStringLiteral("17:30");
        ShosaiLogic s;
        openFromKinmuHyo(s, QStringLiteral("7"));
        QFETCH(bool, bulk);
        bulk ? s.timeIkkatsu() : s.timeShotei();
        // 4/7 holds one day of paid leave, which is returned before the times are set: 5 becomes
        // 6.
        QCOMPARE(s.MintYuukyuZan, 6);
        // Only the leave is ruled out, since a bulk clock-out of 17:30 lies before the scheduled
        // 18:00 and may bring in a reason of its own.
        QVERIFY(s.day().事由[0].事由略称 != QStringLiteral("有休"));
        QCOMPARE(s.day().出勤時刻, bulk ? QStringLiteral("08:30") : QStringLiteral("09:00"));
        QCOMPARE(s.day().退勤時刻, bulk ? QStringLiteral("17:30") : QStringLiteral("18:00"));
        QVERIFY(s.day().勤務時間 > 0);

        s.clearTime();
        QCOMPARE(s.day().出勤時刻, kEmptyTime);
        QCOMPARE(s.day().退勤時刻, kEmptyTime);
        QVERIFY(s.day().事由[0].事由コード.isEmpty());
    }

    void spinDefaults()
    {
        GstrIkkatsuShukkin = QStringLiteral("08:30");
        GstrIkkatsuTaikin = QStringLiteral("17:30");
        // No month is loaded, as the defaults depend only on the two bulk times. Clock-out starts
        // from the bulk clock-out time, and the other three fields start from the bulk clock-in
        // time.
        ShosaiLogic s;
        QCOMPARE(s.spinDefault(ShosaiLogic::Shukkin), QStringLiteral("08:30"));
        QCOMPARE(s.spinDefault(ShosaiLogic::Gaishutu), QStringLiteral("08:30"));
        QCOMPARE(s.spinDefault(ShosaiLogic::Sainyuu), QStringLiteral("08:30"));
        QCOMPARE(s.spinDefault(ShosaiLogic::Taikin), QStringLiteral("17:30"));
    }
};

// Defines main() for this file's own test program, so it cannot be linked together with another
// file that uses QTEST_MAIN.
QTEST_MAIN(TstShosaiLogic)
#include "tst_shosai_logic.moc"
