#include "core/haita.h"
#include "core/yukyu.h"
#include "kinmuhyo_fixture.h"
#include "rules/kinmu_tables.h"
#include "timesheet/kinmuoutput.h"
#include "timesheet/kinmushosai_logic.h"
#include <QtTest>

using namespace KinmuFixture;

namespace {

const QString kMay = QStringLiteral("2010 5");

KinmuHyoLogic::Shain yamada() { return {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")}; }

// The timesheet showing 000001's month, taken for editing by the logged-in user.
void showTimesheet(KinmuHyoLogic &t)
{
    target(QStringLiteral("000001"));
    t.shain = yamada();
    t.loadShownMonth();
    t.decideRights(QStringLiteral("000001"), kMonth);
}

// The detailed sheet opened from that timesheet, on the month key given.
void showSheet(KinmuShosaiLogic &s, const QString &month = kMonth)
{
    s.takeHandOver();
    s.edit().shain = yamada();
    s.chooseMonth(month);
    s.MsubGetKinmuData();
    s.decideRights();
}

// The sheet on 000001's month while the timesheet shows another employee: the sheet reads the
// month itself and edits it on its own counters.
void showOwn(KinmuShosaiLogic &s)
{
    target(QStringLiteral("000003"));
    showSheet(s);
}

int stored(CADO &db, const QString &month)
{
    return count(db, "select count(*) from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001' and 年月度 = ?", {month});
}

QString text(const KinmuShosaiLogic &s, int slot, int reason)
{
    return KinmuShosaiView::reasonText(s.doc.day(slot).事由[size_t(reason)]);
}

} // namespace

class TstKinmuShosaiLogic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    // Opened on the timesheet's employee and month, the sheet edits a copy of the timesheet's
    // unsaved month with the timesheet's balances and stored copy.
    void takesTheTimesheetsMonth()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic t(kinmuHyoDocument());
        showTimesheet(t);
        t.enterTime(kApr1, KinmuHyoLogic::Shukkin, QStringLiteral("10:00"));
        GintYukyuZan = 7;
        GintSelDayIdx = 20;
        KinmuShosaiLogic s;
        showSheet(s);
        QVERIFY(s.handedOver());
        QCOMPARE(s.doc.day(kApr1).出勤時刻, QStringLiteral("10:00"));
        QVERIFY(s.doc.changed());
        QCOMPARE(s.MintYukyuZan, 7);
        QCOMPARE(s.MintDayIdx, 20);
        QCOMPARE(s.scrollMax, 16); // 31 days: 3/21 to 4/20
        QVERIFY(s.edit().MblnKngnUpdKinmu); // the user's own timesheet row does not keep him out
    }

    void firstSlot_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("first");
        QTest::addRow("slot 20 at the bottom") << 20 << 6;
        QTest::addRow("slot 14 in the first window") << 14 << 0;
        QTest::addRow("slot 0") << 0 << 0;
        QTest::addRow("slot 15") << 15 << 1;
    }
    void firstSlot()
    {
        QFETCH(int, selected);
        QFETCH(int, first);
        QCOMPARE(KinmuShosaiLogic::firstSlotFor(selected), first);
    }

    // A month of 28 days (February's period 1/21 to 2/20 is 31; the company's closing at month
    // end gives February 2010 its 28 days).
    void scrollOfAShortMonth()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        s.takeHandOver();
        s.MintSimeDay = 31;
        s.chooseMonth(QStringLiteral("2010 2"));
        s.MsubMakeCalendar(QStringLiteral("0"), 31);
        QCOMPARE(KinmuShosaiLogic::dayCount(s.doc.days), 28);
        QCOMPARE(s.scrollMax, 13);
    }

    // The automatic reasons as the times of a day change. Steps: box (0 in, 1 out, 2 return,
    // 3 clock-out) "=" time; expected: the two reason texts as the window shows them.
    void automaticReasons_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("before"); // short name put into reason 1 first
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("reason1");
        QTest::addColumn<QString>("reason2");
        QTest::addRow("holiday worked") << kApr3 << "" << QStringList{"0=09:00", "3=18:00"} << "所休出" << "";
        QTest::addRow("holiday worked, then emptied")
            << kApr3 << "" << QStringList{"0=09:00", "2=13:00", "3=18:00", "0=__:__"} << "所休日" << "";
        QTest::addRow("late on a weekday") << kApr5 << "" << QStringList{"0=10:00", "3=18:00"} << "遅刻　" << "";
        QTest::addRow("late corrected") << kApr5 << "" << QStringList{"0=10:00", "3=18:00", "0=09:00"} << "" << "";
        QTest::addRow("late and early, late corrected: early leave stays")
            << kApr5 << "" << QStringList{"0=10:00", "3=17:00", "0=09:00"} << "早退　" << "";
        QTest::addRow("late on a worked holiday") << kApr3 << "" << QStringList{"0=09:00", "3=18:00", "0=10:00"}
                                                  << "所休出" << "所遅刻";
        QTest::addRow("compensatory leave worked") << kApr5 << "代休" << QStringList{"0=09:00", "3=18:00"} << "" << "";
    }
    void automaticReasons()
    {
        QFETCH(int, slot);
        QFETCH(QString, before);
        QFETCH(QStringList, steps);
        QFETCH(QString, reason1);
        QFETCH(QString, reason2);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        QVERIFY(!s.handedOver());
        if (!before.isEmpty())
            s.edit().MsubSetJiyuu(slot, before);
        for (const QString &step : steps)
            s.edit().enterTime(slot, KinmuHyoLogic::TimeBox(step.left(1).toInt()), step.mid(2));
        QCOMPARE(text(s, slot, 0), reason1);
        QCOMPARE(text(s, slot, 1), reason2);
        if (steps.last() == QStringLiteral("0=__:__")) {
            const GtypKinmuDay &d = s.doc.day(slot);
            QCOMPARE(d.外出時刻, kEmptyTime);
            QCOMPARE(d.再入時刻, kEmptyTime);
            QCOMPARE(d.退勤時刻, kEmptyTime);
        }
    }

    // A workday whose holiday-work reason is emptied again has no holiday to go back to: reason 1
    // is emptied, never set to the table's first reason.
    void holidayWorkOnAWorkdayEmptied()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        GtypKinmuDay &d = s.doc.day(kApr5);
        QCOMPARE(d.休日区分, 0);
        GsubSetJiyuCode(d, 0, QStringLiteral("休出"), false);
        s.edit().enterTime(kApr5, KinmuHyoLogic::Shukkin, QStringLiteral("09:00"));
        s.edit().enterTime(kApr5, KinmuHyoLogic::Shukkin, kEmptyTime);
        QCOMPARE(d.事由[0].事由コード, QString());
        QCOMPARE(text(s, kApr5, 0), QString());
    }

    // A reason held in both slots of a day counts once; a detail held in both slots twice.
    void reasonGrids()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        GtypKinmuDay &d = s.doc.day(kApr3);
        GsubSetJiyuCode(d, 0, QStringLiteral("所休出"), true);
        GsubSetJiyuCode(d, 1, QStringLiteral("所休出"), true);
        const auto reasons = KinmuShosaiView::reasonCounts(s.doc.days, 2);
        const auto row = std::find_if(reasons.begin(), reasons.end(),
                                      [](const KinmuShosaiView::Count &c) { return c.text == QStringLiteral("300：休出"); });
        QVERIFY(row != reasons.end());
        QCOMPARE(row->days, 1);
        const auto details = KinmuShosaiView::detailCounts(s.doc.days, 2, QStringLiteral("300：休出"));
        QCOMPARE(details.value(0), (KinmuShosaiView::Count{QStringLiteral("301：所休出"), 2}));
        QCOMPARE(details.value(1), (KinmuShosaiView::Count{QStringLiteral("302：法休出"), 0}));
        // Weekday reasons have no details.
        QVERIFY(KinmuShosaiView::detailCounts(s.doc.days, 0, QStringLiteral("001：遅刻")).isEmpty());
        const auto weekday = KinmuShosaiView::reasonCounts(s.doc.days, 0);
        QCOMPARE(weekday.value(0), (KinmuShosaiView::Count{QStringLiteral("001：遅刻"), 0}));
    }

    // 21..10 approves day 21 to the period's end and 1 to 10; the unapproved days move only by
    // the days that flipped.
    void rangeApproval()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        QVERIFY(s.edit().approvable());
        QVERIFY(s.edit().toggleShonin(1)); // 3/22 approved before
        const int before = s.doc.month.未承認日数;
        s.edit().setShoninRange(21, 10, false);
        QCOMPARE(s.doc.month.未承認日数, before - 20); // 21..31 and 1..10 less the day approved before
        for (int i = 0; i <= 30; ++i) {
            const int day = s.doc.day(i).日.trimmed().toInt();
            QCOMPARE(s.doc.day(i).承認未承認フラグ, qint16(day >= 21 || day <= 10 ? 1 : 0));
        }
        const int approved = s.doc.month.未承認日数;
        s.edit().setShoninRange(5, 25, true); // approved in it: 21..25 and 5..10
        QCOMPARE(s.doc.month.未承認日数, approved + 11);
    }

    // Closing on the handed-over month stores nothing; the timesheet stores the edits when it
    // leaves the month.
    void handBackStoresNothing_data() { TestDb::addKinds(); }
    void handBackStoresNothing()
    {
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic t(kinmuHyoDocument());
        showTimesheet(t);
        GintSelDayIdx = 3;
        {
            KinmuShosaiLogic s;
            showSheet(s);
            s.edit().enterTime(kApr1, KinmuHyoLogic::Gaishutu, QStringLiteral("14:00"));
            s.edit().enterTime(kApr1, KinmuHyoLogic::Sainyuu, QStringLiteral("15:00"));
            s.MintDayIdx = kApr1;
            s.handBackMonth();
        }
        QCOMPARE(stored(*h.db, kMonth), 0);
        QCOMPARE(GtypKinmuData[kApr1].外出時刻, QStringLiteral("14:00"));
        QCOMPARE(GintSelDayIdx, kApr1);
        QVERIFY(kinmuHyoDocument().changed());
        QVERIFY(t.MsubSaveKinmuData());
        QCOMPARE(stored(*h.db, kMonth), 31);
        QCOMPARE(count(*h.db, "select count(*) from 勤務表日別 where 外出時刻 = '14:00'"), 1);
    }

    // Storing the handed-over month (on leaving it) makes the timesheet hold it as stored.
    void storeOnTheHandedOverMonth()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic t(kinmuHyoDocument());
        showTimesheet(t);
        KinmuShosaiLogic s;
        showSheet(s);
        s.edit().applyKyuka(kApr1, KinmuHyoLogic::Kyuka::Yuukyu);
        const int zan = s.MintYukyuZan;
        QVERIFY(s.MsubSaveKinmuData());
        QCOMPARE(stored(*h.db, kMonth), 31);
        QCOMPARE(GtypKinmuData[kApr1].事由[0].事由略称, QStringLiteral("有休"));
        QVERIFY(!kinmuHyoDocument().changed());
        QCOMPARE(GintYukyuZan, zan);
    }

    // Closing on another month stores that month; the timesheet reads its own month again.
    void closeOnAnotherMonth_data() { TestDb::addKinds(); }
    void closeOnAnotherMonth()
    {
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic t(kinmuHyoDocument());
        showTimesheet(t);
        t.enterTime(kApr1, KinmuHyoLogic::Shukkin, QStringLiteral("10:00")); // the timesheet's own edit
        KinmuShosaiLogic s;
        showSheet(s);
        QVERIFY(s.MsubSaveKinmuData());
        s.chooseMonth(kMay);
        s.MsubGetKinmuData();
        s.decideRights();
        s.edit().enterTime(3, KinmuHyoLogic::Shukkin, QStringLiteral("09:00"));
        QVERIFY(s.MsubSaveKinmuData());
        s.reloadTimesheet(t.shain);
        QCOMPARE(stored(*h.db, kMay), 30); // 4/21 to 5/20
        QCOMPARE(stored(*h.db, kMonth), 31);
        QCOMPARE(GtypKinmuData[kApr1].出勤時刻, QStringLiteral("10:00")); // read back as stored
        QVERIFY(!kinmuHyoDocument().changed());
    }

    // A second connection holding the month makes the sheet read-only; while the sheet holds
    // it, no redisplay (scroll) gives the second connection a chance to take it.
    void lock_data() { TestDb::addKinds(); }
    void lock()
    {
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        auto other = TestDb::openAgain(h);
        const Haita::Holder sato{QStringLiteral("01"), QStringLiteral("000003"), QStringLiteral("佐藤　一郎")};
        const QString key = KinmuHyoLogic::haitaKey(QStringLiteral("000001"), kMonth);
        target(QStringLiteral("000003"));
        {
            QCOMPARE(Haita::take(*other, sato, QStringLiteral("勤務表"), key), QString());
            KinmuShosaiLogic s;
            s.takeHandOver();
            s.edit().shain = yamada();
            s.chooseMonth(kMonth);
            s.MsubGetKinmuData();
            QCOMPARE(s.decideRights(), QStringLiteral("　「000003：佐藤　一郎」使用中"));
            QVERIFY(!s.edit().MblnKngnUpdKinmu);
            QVERIFY(!s.edit().rowEditable(kApr1));
            Haita::release(*other, sato, QStringLiteral("勤務表"));
        }
        KinmuShosaiLogic s;
        showSheet(s);
        QVERIFY(s.edit().MblnKngnUpdKinmu);
        for (int scroll = 0; scroll <= s.scrollMax; ++scroll) {
            QCOMPARE(s.decideRights(), QString());
            QCOMPARE(Haita::take(*other, sato, KinmuShosaiLogic::kGamen, key), QStringLiteral("000002：鈴木　花子"));
        }
    }

    // A store that fails keeps the edits: the month stays changed, the timesheet's copies stay.
    void failedStoreKeepsEdits_data() { TestDb::addKinds(); }
    void failedStoreKeepsEdits()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyoLogic t(kinmuHyoDocument());
        showTimesheet(t);
        KinmuShosaiLogic s;
        showSheet(s);
        s.edit().enterTime(kApr1, KinmuHyoLogic::Taikin, QStringLiteral("20:00"));
        QVERIFY(h.db->GfncblnExecute("drop table 勤務表月度別", false));
        m.rec.clear();
        QVERIFY(!s.MsubSaveKinmuData());
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QVERIFY(s.doc.changed());
        QCOMPARE(s.doc.day(kApr1).退勤時刻, QStringLiteral("20:00"));
        QCOMPARE(GtypKinmuData[kApr1].退勤時刻, kEmptyTime);
        QCOMPARE(stored(*h.db, kMonth), 0);
    }

    // The holiday reason count table: a reason with two details on three days.
    void holidayCountTable()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        // Two prescribed-holiday works (Saturdays) and one statutory (a Sunday).
        GsubSetJiyuCode(s.doc.day(kApr3), 0, QStringLiteral("所休出"), true);
        GsubSetJiyuCode(s.doc.day(kApr3 + 7), 0, QStringLiteral("所休出"), true);
        GsubSetJiyuCode(s.doc.day(kApr4), 0, QStringLiteral("法休出"), true);
        const KinmuShosaiReport r = kinmuShosaiReport(QString(), {}, s.doc.days, s.doc.month, s.MlngYoubiColor);
        int at = -1;
        for (int i = 0; i < r.kjJy.rows(); ++i)
            if (r.kjJy.at(i, 0).toString() == QStringLiteral("300：休出"))
                at = i;
        QVERIFY(at >= 0);
        QCOMPARE(r.kjJy.at(at, 4).toInt(), 3);
        QCOMPARE(r.kjJy.at(at + 1, 0).toString(), QStringLiteral("　　301：所休出"));
        QCOMPARE(r.kjJy.at(at + 1, 4).toInt(), 2);
        QCOMPARE(r.kjJy.at(at + 2, 0).toString(), QStringLiteral("　　302：法休出"));
        QCOMPARE(r.kjJy.at(at + 2, 4).toInt(), 1);
        // Weekday reasons: one row each, the count in the fourth column.
        QCOMPARE(r.kmJy.at(0, 0).toString(), QStringLiteral("001：遅刻"));
        QCOMPARE(r.kmJy.at(0, 3).toInt(), 0);
        QCOMPARE(r.kkJy.at(0, 0).toString(), QStringLiteral("101：有休"));
    }

    // The day rows of the workbook: two-character reasons padded, "__:__" empty, zero minutes
    // empty, a zero month total the formatted zero, the 深休残業 total the month's own.
    void workbookRows()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosaiLogic s;
        showOwn(s);
        s.edit().enterTime(kApr5, KinmuHyoLogic::Shukkin, QStringLiteral("10:00"));
        s.edit().enterTime(kApr5, KinmuHyoLogic::Taikin, QStringLiteral("18:00"));
        s.doc.month.深休残業合計 = 30;
        const KinmuShosaiReport r = kinmuShosaiReport(QString(), {}, s.doc.days, s.doc.month, s.MlngYoubiColor);
        QCOMPARE(r.kinmu.at(kApr5, 3).toString(), QStringLiteral("遅刻　"));
        QCOMPARE(r.kinmu.at(kApr5, 5).toString(), QStringLiteral("10:00"));
        QCOMPARE(r.kinmu.at(kApr5, 6).toString(), QString()); // going-out not entered
        QCOMPARE(r.kinmu.at(kApr5, 9).toString(), QStringLiteral("7.0"));
        QCOMPARE(r.kinmu.at(kApr5, 19).toString(), QStringLiteral("1.0")); // lateness
        QCOMPARE(r.kinmu.at(kApr5, 20).toString(), QString());             // no early leave
        QCOMPARE(r.kinmu.at(kApr3, 3).toString(), QStringLiteral("所休日"));
        QCOMPARE(r.kinmu.at(kApr3, 2).toString(), QStringLiteral("02：休日勤務")); // the employee's holiday pattern
        QCOMPARE(r.shukkinKbn[kApr3], 1);
        QCOMPARE(r.shukkinKbn[kApr5], 0);
        QCOMPARE(r.jikan.at(0, 12).toString(), QStringLiteral("0.0"));
        QCOMPARE(r.jikan.at(0, 4).toString(), QStringLiteral("0.5"));
        QCOMPARE(r.jiyuu1[kApr5], 0xFF0000); // weekday-work reason: blue
        QCOMPARE(r.jiyuu1[kApr3], 0x0000FF); // holiday: red
    }
};

QTEST_GUILESS_MAIN(TstKinmuShosaiLogic)
#include "tst_kinmushosai_logic.moc"
