/*
 * Tests the registered schedule lines and the schedule list against a database made afresh by
 * open, except for the line check, which works on memory alone. The database tests follow one
 * path: open installs the connection and the user in globals, the test fills a logic object and
 * runs it, and the outcome is read back through tables, recorded messages or the shared timesheet
 * document. Because that state is global, cleanup resets it after each test, and a test must call
 * open before touching GobjCADO. Failure cases arm a commit error first and then check what stayed
 * stored.
 */
#include "core/haita.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "rules/db/schedule_list.h"
#include "rules/db/schedule_toroku.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "storage/failing.h"
#include "storage/kinmu_fixture.h"
#include "support/testdb.h"

namespace {

int count(const QString &sql, const QVariantList &params = {}) { return KinmuFixture::count(sql, params); }

// ROW_NO is not set here, so assigning the result over a loaded line also replaces the number that
// line had. The save test relies on this: the stored numbers cannot come from the lines it fills
// in.
GtypScheduleLine line(const char *start, const char *end, const char *text)
{
    GtypScheduleLine l;
    l.開始時刻 = QString::fromUtf8(start);
    l.終了時刻 = QString::fromUtf8(end);
    l.スケジュール = QString::fromUtf8(text);
    return l;
}

} // namespace

// The registered schedule lines and the schedule list's month.
class TstSchedules : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;
    // Kept so that a test can open a second connection to the same database and act as another
    // user.
    QString m_path;

    // Returns false when there is no database or the user's row cannot be inserted; callers then
    // return at once. The path and the insert come before the move, since h.db is empty once
    // GobjCADO owns the connection.
    bool open(int kind)
    {
        auto h = TestDb::create(TestDb::Kind(kind));
        if (!h.db)
            return false;
        m_path = h.path;
        // The user's master row: his months are stored only while the company has him.
        if (!Schema::Row("社員一覧")("会社コード", "01")("社員番号", "000001").insert(*h.db))
            return false;
        GobjCADO = std::move(h.db);
        // These globals are the identity under which locks are taken: the lock test expects the
        // holder to be reported as 000001：山田.
        GstrKaishaCd = QStringLiteral("01");
        GstrShainBng = QStringLiteral("000001");
        GstrShainName = QStringLiteral("山田");
        Fixture::loadAll();
        Fixture::loadReasons();
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

    // The schedule list on employee 000001's May 2010, pattern P1.
    void setUp(ScheduleListLogic &l, bool fromTimesheet)
    {
        l.fromTimesheet = fromTimesheet;
        l.MstrNenGetudo = QStringLiteral("2010 5");
        // With closing day 31 the period is 1 to 31 May, so a day's index is its date less one:
        // days[5] is the 6th.
        l.MintSimeDay = 31;
        l.MstrShainBng = QStringLiteral("000001");
        l.kyujitsuPtnCd = QStringLiteral("P1");
        l.heijitsuTaikeiCd = QStringLiteral("A");
        l.kyujitsuTaikeiCd = QStringLiteral("N");
        l.MintKyujituKbn = KinmuFixture::kinds();
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        m_msgs.reset();
        // The timesheet document outlives a test, so a month left in it would be seen by the next
        // one.
        kinmuHyoDocument().clear();
        GstrTargetShainBng.clear();
        GstrTargetNengetsudo.clear();
        clearSession();
    }

    void torokuCheck_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addRow("end only") << "__:__" << "10:00" << "会議" << 1 << "開始時刻が未入力です。" << "開始時刻未入力";
        QTest::addRow("start only") << "09:00" << "__:__" << "会議" << 2 << "終了時刻が未入力です。" << "終了時刻未入力";
        QTest::addRow("no text") << "09:00" << "10:00" << "" << 3 << "スケジュールが未入力です。" << "スケジュール未入力";
        QTest::addRow("text without times") << "__:__" << "__:__" << "会議" << 0 << "" << "";
    }
    void torokuCheck()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, text);
        ScheduleToroku t;
        for (int i = 0; i < ScheduleToroku::kLines; ++i)
            t.lines[size_t(i)].ROW_NO = i + 1;
        // Index 36 lies well inside the list, so the check has to pass over blank lines to reach
        // it.
        t.lines[36].開始時刻 = start;
        t.lines[36].終了時刻 = end;
        t.lines[36].スケジュール = text;
        // A later offending line is not the one reported.
        t.lines[40] = line("09:00", "__:__", "");
        const ScheduleToroku::Failure f = t.check();
        QFETCH(QString, message);
        QCOMPARE(f.line, message.isEmpty() ? 40 : 36);
        if (message.isEmpty())
            return;
        QTEST(f.column, "column");
        QCOMPARE(f.message, message);
        QTEST(f.title, "title");
    }

    void torokuRenumbers_data() { TestDb::addKinds(); }
    void torokuRenumbers()
    {
        if (!open(TestDb::currentKind()))
            return;
        ScheduleToroku t;
        t.load(*GobjCADO, "01", "000001");
        // Loading from an empty table still numbers all the lines, up to 100 at index 99.
        QCOMPARE(t.lines[99].ROW_NO, 100);
        QVERIFY(t.lines[0].isBlank());
        // Indexes 1 and 4 are filled with gaps around them, yet they must be stored as rows 1 and
        // 2. The apostrophe in the second text must survive both the save and the reload.
        t.lines[1] = line("09:00", "10:00", "朝礼");
        t.lines[4] = line("__:__", "__:__", "O'Neil 来社");
        QVERIFY(t.save(*GobjCADO, "01", "000001"));
        ResultTable r;
        QCOMPARE(GobjCADO->GfnclngGetData("select ROW_NO, 開始時刻, 終了時刻, スケジュール from スケジュール登録 order by ROW_NO", r), 2);
        // The result is addressed by column first, then row: (0, 1) is ROW_NO of the second
        // record.
        QCOMPARE(r.integer(0, 0), 1);
        QCOMPARE(r.text(3, 0), QStringLiteral("朝礼"));
        QCOMPARE(r.integer(0, 1), 2);
        QCOMPARE(r.text(1, 1), QStringLiteral("__:__"));
        QCOMPARE(r.text(3, 1), QStringLiteral("O'Neil 来社"));
        ScheduleToroku again;
        again.load(*GobjCADO, "01", "000001");
        // After the reload the text sits at index 1, the place of row number 2, and its former
        // index 4 is blank.
        QCOMPARE(again.lines[1].スケジュール, QStringLiteral("O'Neil 来社"));
        QVERIFY(again.lines[4].isBlank());
    }

    void torokuCommitFailure_data() { TestDb::addKinds(); }
    void torokuCommitFailure()
    {
        if (!open(TestDb::currentKind()))
            return;
        // Commits fail once the table holds a スケジュール other than 朝礼. The first save therefore
        // succeeds, and adding 会議 makes the second one fail.
        QVERIFY(Failing::atCommitUnless(*GobjCADO, "スケジュール登録", "スケジュール", {"朝礼"}));
        ScheduleToroku t;
        t.load(*GobjCADO, "01", "000001");
        t.lines[0] = line("09:00", "10:00", "朝礼");
        QVERIFY(t.save(*GobjCADO, "01", "000001"));
        t.lines[1] = line("__:__", "__:__", "会議");
        QVERIFY(!t.save(*GobjCADO, "01", "000001"));
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("スケジュール登録の格納に失敗しました。変更は無効になります。"));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("格納失敗"));
        // One row means the failed save was undone as a whole: 会議 would make it two, and a lost
        // earlier row would make it none.
        QCOMPARE(count("select count(*) from スケジュール登録"), 1);
    }

    void listShowsTimesheetMonth_data() { TestDb::addKinds(); }
    void listShowsTimesheetMonth()
    {
        if (!open(TestDb::currentKind()))
            return;
        // The timesheet holds May with an unsaved clock-in on the 6th.
        KinmuDocument &sheet = kinmuHyoDocument();
        GfnclngGetKinmuHyo("000001", "2010 5", 31, "P1", sheet.days, sheet.month, KinmuFixture::kinds(), "A", "N");
        // Marking comes before the edit, so that the clock-in counts as a change not yet stored.
        sheet.markStored();
        sheet.days[5].出勤時刻 = QStringLiteral("09:00");
        GstrTargetShainBng = QStringLiteral("000001");
        GstrTargetNengetsudo = QStringLiteral("2010 5");
        ScheduleListLogic l;
        setUp(l, true);
        l.loadMonth();
        QCOMPARE(l.MintFirstIdx, 6); // 1 May 2010 is a Saturday
        QCOMPARE(l.doc.days[5].出勤時刻, QStringLiteral("09:00"));
        QVERIFY(l.doc.changed());
        // Closing over the timesheet's own month hands it back unstored.
        l.doc.days[6].出勤時刻 = QStringLiteral("08:30");
        // The edit on the 7th reaches the sheet through the notice alone; the empty day table
        // below shows that nothing was written on the way.
        KinmuSessionNotice::instance().changeMonth(l.handBack());
        QCOMPARE(sheet.days[6].出勤時刻, QStringLiteral("08:30"));
        QCOMPARE(count("select count(*) from 勤務表日別"), 0);
    }

    void listStoresBeforeAnotherMonth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fail");
        // Two database kinds by two outcomes give four rows; open casts the number to
        // TestDb::Kind.
        for (int k : {0, 1}) {
            const char *kn = k ? "server" : "embedded";
            QTest::addRow("%s/stored", kn) << k << false;
            QTest::addRow("%s/failed", kn) << k << true;
        }
    }
    void listStoresBeforeAnotherMonth()
    {
        QFETCH(int, kind);
        QFETCH(bool, fail);
        if (!open(kind))
            return;
        // Only month 2010 4 may be committed, so storing 2010 5 fails at the commit, after the
        // rows have been written.
        if (fail)
            QVERIFY(Failing::atCommitUnless(*GobjCADO, "勤務表月度別", "年月度", {"2010 4"}));
        ScheduleListLogic l;
        setUp(l, false);
        l.loadMonth();
        QVERIFY(!l.doc.changed());
        QVERIFY(l.storeMonth()); // nothing changed: nothing to store
        QCOMPARE(count("select count(*) from 勤務表月度別"), 0);
        // What the day dialog handed back.
        l.doc.days[5].出勤時刻 = QStringLiteral("09:00");
        l.doc.days[5].退勤時刻 = QStringLiteral("18:00");
        QCOMPARE(l.storeMonth(), !fail);
        // The month row and the day row stand or fall together: one of each after success, none of
        // either after a failure.
        QCOMPARE(count("select count(*) from 勤務表月度別 where 年月度 = '2010 5'"), fail ? 0 : 1);
        QCOMPARE(count("select count(*) from 勤務表日別 where 出勤時刻 = '09:00'"), fail ? 0 : 1);
        // A failed store keeps the month changed: the next attempt stores it again.
        QCOMPARE(l.doc.changed(), fail);
        if (fail)
            QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("格納失敗"));
    }

    void listHolidaysOfOwnPattern_data() { TestDb::addKinds(); }
    void listHolidaysOfOwnPattern()
    {
        if (!open(TestDb::currentKind()))
            return;
        KinmuFixture::national(2010, 4, 29, "昭和の日");
        KinmuFixture::national(2010, 5, 3, "憲法記念日");
        KinmuFixture::national(2010, 5, 21, "期間外");
        // Month and day are padded with a blank to two characters, as in the month key 2010 5.
        QVERIFY(Schema::Row("会社規定休日一覧")("会社コード", "01")("休日パターンコード", "P1")("年", "2010")("月", " 5")(
                    "日", " 3")("曜日", "")("休日名称", "創立記念日")("休日区分", 1)
                    .insert(*GobjCADO));
        QVERIFY(Schema::Row("会社規定休日一覧")("会社コード", "01")("休日パターンコード", "P9")("年", "2010")("月", " 5")(
                    "日", " 6")("曜日", "")("休日名称", "他のパターン")("休日区分", 1)
                    .insert(*GobjCADO));
        KinmuFixture::company("P1", 2010, 5, 7, 0);
        ScheduleListLogic l;
        setUp(l, false);
        l.MstrNenGetudo = QStringLiteral("2010 5");
        // Indexes now count from 21 April: 29 April is 8, 30 April is 9 and 3 May is 12. The
        // period has 30 days, so 20 May is index 29 and index 30 is already past its end.
        l.MintSimeDay = 20; // 21 April to 20 May
        const auto h = l.holidays();
        QCOMPARE(h[8].name, QStringLiteral("昭和の日")); // 29 April
        QCOMPARE(h[8].colourClass, 0);
        QCOMPARE(h[12].name, QStringLiteral("創立記念日")); // 3 May: the company holiday wins
        QCOMPARE(h[12].colourClass, 8);
        QCOMPARE(h[15].colourClass, -1); // 6 May: another pattern's day
        QCOMPARE(h[16].colourClass, -1); // 7 May: a day worked
        QCOMPARE(h[30].colourClass, -1); // 21 May lies outside the period
    }

    void dayDialogLeavesTimesheetLock_data() { TestDb::addKinds(); }
    void dayDialogLeavesTimesheetLock()
    {
        if (!open(TestDb::currentKind()))
            return;
        // The lock key is the employee number followed directly by the month.
        const QString key = QStringLiteral("0000012010 5");
        // The user's timesheet underneath holds the month.
        QCOMPARE(GfncstrSetHaita("勤務表", key), QString());
        ScheduleListLogic l;
        setUp(l, true);
        QCOMPARE(l.takeDayRow(), QString());
        // The handle carries only the path, which is enough to open a separate connection for the
        // second user.
        TestDb::Handle h{m_path, nullptr};
        auto second = TestDb::openAgain(h);
        QVERIFY(second->GfncblnConnection());
        const Haita::Holder other{"01", "000002", "鈴木"};
        QCOMPARE(Haita::take(*second, other, "勤務表", key), QStringLiteral("000001：山田"));
        ScheduleListLogic::releaseDayRow();
        // The timesheet's row is still there for the other user to meet.
        QCOMPARE(Haita::take(*second, other, "勤務表", key), QStringLiteral("000001：山田"));
        // The day dialog's own lock row must be gone, while the timesheet's row, checked just
        // above, stays.
        QCOMPARE(count("select count(*) from 排他制御 where 画面 = '詳細設定'"), 0);
        // Another user's timesheet makes the day dialog read-only.
        GsubDeleteHaita("勤務表");
        QCOMPARE(Haita::take(*second, other, "勤務表", key), QString());
        QCOMPARE(l.takeDayRow(), QStringLiteral("000002：鈴木"));
    }
};

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstSchedules)
#include "tst_schedules.moc"
