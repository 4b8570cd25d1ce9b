/*
 * Works the timesheet as a user does, with typed times, popups, combos, keys and the ways to close
 * it, and compares what the widgets show with the global day array and the database. Slot i of a
 * row widget and element i of GtypKinmuData are the same day; the month runs from the 21st to the
 * 20th, so in "2010 4" slot 0 is 3/21 and slot 11 is 4/1. Leaving a changed month, by month,
 * employee or close, stores it, and the lock in 排他制御 follows the month shown. Cleanup closes the
 * sheet before it resets the shared state.
 */
#include "core/gui/combos.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/yukyu.h"
#include "timesheet/kinmuoutput.h"
#include "kinmuhyo_fixture.h"
#include "late_unit_views.h"
#include "rules/gui/kyujitsuichiran.h"
#include "rules/kinmu_records.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/rowwidgets.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include "support/screenprobe.h"

using namespace KinmuFixture;
using namespace ScreenProbe;

namespace {

// The labels tell the kind of a day by their text colour, which the palette holds under
// WindowText.
QColor fore(QLabel *l) { return l->palette().color(QPalette::WindowText); }

// Picks an item of an open popup as the user does, with a click on it: the popup closes and
// gives the focus back before the item acts.
void choose(QMenu *menu, const QString &item)
{
    // The check macros return from this helper only: after a failure here the test is marked as
    // failed, but its caller goes on with the next line.
    QTRY_VERIFY(menu->isVisible());
    QAction *a = menu->findChild<QAction *>(item);
    QVERIFY(a && a->isVisible() && a->isEnabled());
    // A real click at the item's place, since trigger() would run the action without closing the
    // popup first.
    const QPoint at = menu->actionGeometry(a).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    QTRY_VERIFY(!menu->isVisible());
}

// Counts the stored days of employee 000001. A stored month has one row for each day: 31 for "2010
// 4", from 3/21 to 4/20. Months are written with a blank before a single digit.
int storedRows(CADO &db, const QString &month = kMonth)
{
    return count(db, "select count(*) from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001' and 年月度 = ?",
                 {month});
}

} // namespace

class TstKinmuHyoScreen : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;
    // Calls of the exit handler since the last cleanup; 1 means the program would have ended.
    int exits = 0;

    // Activates the window so that its boxes can take the focus. It hides KinmuFixture::open, so
    // the tests name the database call in full.
    KinmuHyo *open(const QString &shainBng = QStringLiteral("000001"))
    {
        target(shainBng);
        sheet = new KinmuHyo;
        sheet->show();
        QApplication::setActiveWindow(sheet);
        return sheet;
    }

    // The manager's own sheet with 4/1 typed, on a database where every store of a month fails.
    KinmuHyo *openFailing(CADO &db)
    {
        open(QStringLiteral("000002"));
        // Dropped after the sheet is open: the month loads as usual and only storing it fails. The
        // times typed next make the month a changed one, without which leaving would have nothing
        // to store.
        if (!db.GfncblnExecute("drop table 勤務表月度別", false))
            return nullptr;
        type(box(sheet, "mskShukkin", kApr1), "0900");
        type(box(sheet, "mskTaikin", kApr1), "1800");
        return sheet;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([this] { ++exits; });
    }
    void cleanup()
    {
        // Null when the test ended before a sheet was opened, or when the sheet is already gone.
        if (sheet) {
            GblnSystemEnd = true; // also a sheet whose store failed goes
            sheet->close();
        }
        delete sheet;
        KinmuFixture::cleanup();
        // Reset last, because the close above may itself count an exit.
        exits = 0;
    }

    void opensTheEmployeesMonth()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        QCOMPARE(s->windowTitle(), productTitle() + QStringLiteral("勤務表"));
        QCOMPARE(child<QComboBox>(s, "cmbYear")->currentText(), QStringLiteral("2010"));
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 4"));
        QCOMPARE(child<QComboBox>(s, "cmbName")->currentText(), QStringLiteral("000001：山田　太郎"));
        QVERIFY(!child<QComboBox>(s, "cmbName")->isEnabled()); // own data only: the filters are locked
        QCOMPARE(label(s, "lblDay", 0)->text(), QStringLiteral("21"));
        QCOMPARE(label(s, "lblJiyuu", kApr3)->text(), QStringLiteral("休日"));
        QCOMPARE(fore(label(s, "lblJiyuu", kApr3)), QColor(255, 0, 0));
        QCOMPARE(fore(label(s, "lblDay", kApr4)), QColor(255, 0, 0)); // the holiday pattern's Sunday colour
        // The range for bulk input starts as the whole month, first day 21, last day 20.
        QCOMPARE(child<QComboBox>(s, "cmbIkkatuDay_0")->currentText(), QStringLiteral("21"));
        QCOMPARE(child<QComboBox>(s, "cmbIkkatuDay_1")->currentText(), QStringLiteral("20"));
        // 3/21 plus 25 days is 4/15.
        QCOMPARE(GintSelDayIdx, 25); // today, 4/15
        QCOMPARE(label(s, "lblDay", 25)->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(text(s, "lblShotei"), QStringLiteral("21"));
        // 21 prescribed days of 8.0 hours make 168.0.
        QCOMPARE(text(s, "lblSumShoteiKinmu"), QStringLiteral("168.0"));
        QVERIFY(box(s, "mskShukkin", kApr1)->isEnabled());
        // The property marks a day label that can be used to approve.
        QVERIFY(!label(s, "lblDay", kApr1)->property("pointer").toBool()); // scope 0 never approves
        QVERIFY(!child<QPushButton>(s, "cmdSagyo")->isEnabled()); // no work sheet to open yet
        QVERIFY(child<QPushButton>(s, "cmdIkkatuSet")->isEnabled());
    }

    void typedTimesFollowTotals()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // The digits are typed without the colon, which the box puts in itself.
        type(box(s, "mskShukkin", kApr1), "0900");
        type(box(s, "mskTaikin", kApr1), "2000");
        QCOMPARE(GtypKinmuData[kApr1].退勤時刻, QStringLiteral("20:00"));
        // 09:00 to 20:00 is eleven hours on the clock, of which 10.0 count as work: 8.0 ordinary
        // and 2.0 overtime.
        QCOMPARE(label(s, "lblKinmuTime", kApr1)->text(), QStringLiteral("10.0"));
        QCOMPARE(text(s, "lblSumKinmuTime"), QStringLiteral("10.0"));
        QCOMPARE(text(s, "lblSumTujyoKinmu"), QStringLiteral("8.0"));
        QCOMPARE(text(s, "lblSumZangyoKinmu"), QStringLiteral("2.0"));
        QCOMPARE(text(s, "lblSumFutuZangyoKinmu"), QStringLiteral("2.0"));
        QCOMPARE(text(s, "lblShukkin"), QStringLiteral("1"));

        // A late clock-in sets the lateness reason, in blue; on time again it goes.
        type(box(s, "mskShukkin", kApr1), "1000");
        // 10:00 instead of 09:00 is one hour late, so the count shows 1 and the time 1.0.
        QCOMPARE(label(s, "lblJiyuu", kApr1)->text(), QStringLiteral("遅刻"));
        QCOMPARE(fore(label(s, "lblJiyuu", kApr1)), QColor(0, 0, 255));
        QCOMPARE(text(s, "lblTikoku"), QStringLiteral("1"));
        QCOMPARE(text(s, "lblTikokuTime"), QStringLiteral("1.0"));
        type(box(s, "mskShukkin", kApr1), "0900");
        QCOMPARE(label(s, "lblJiyuu", kApr1)->text(), QString());
        QCOMPARE(text(s, "lblTikoku"), QStringLiteral("0"));
    }

    // The Excel report takes the month as shown, stored or not, and the dialog finds its procedure.
    void excelReportIsTheShownMonth()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        type(box(s, "mskShukkin", kApr1), "0900");
        type(box(s, "mskTaikin", kApr1), "2000");
        const KinmuFileReport r = s->reportData();
        // The month combo keeps its leading blank, so the heading reads "2010年 4月度".
        QCOMPARE(r.nenegetudo, child<QComboBox>(s, "cmbYear")->currentText() + QStringLiteral("年")
                                   + child<QComboBox>(s, "cmbMonth")->currentText() + QStringLiteral("月度"));
        QCOMPARE(r.shozoku(3, 0).toString(), child<QComboBox>(s, "cmbName")->currentText());
        // The row of the report is the slot of the day; column 3 has the clock-in and column 5 the
        // worked time, both as text.
        QCOMPARE(r.kinmu(kApr1, 3).toString(), QStringLiteral("09:00"));
        QCOMPARE(r.kinmu(kApr1, 5).toString(), QStringLiteral("10.0"));
        QCOMPARE(r.jikan(1, 0).toString(), text(s, "lblSumKinmuTime"));
        QCOMPARE(s->excelKinds(), (ExcelDispatch::Preparation{true, 0})); // the dialog offers 勤務表, ticked
    }

    // A partly typed time is completed when the box is left, and the day takes the completed time.
    void leavingCompletesTheTime_data()
    {
        // The place in the box where typing starts: 0 is the tens digit of the hour, 1 the units
        // digit.
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("completed");
        QTest::addRow("hours only") << 0 << "12" << "12:00";
        QTest::addRow("one hour digit in the second place") << 1 << "9" << "09:00";
        // 25:30 is brought back into the day by taking off 24 hours, which gives 01:30. In the
        // same way 24 becomes 00:00 in the next row.
        QTest::addRow("past midnight") << 0 << "2530" << "01:30";
        QTest::addRow("hours 24") << 0 << "24" << "00:00";
        QTest::addRow("a lone first digit is no time") << 0 << "9" << "__:__";
        QTest::addRow("a complete time stays") << 0 << "0900" << "09:00";
    }
    void leavingCompletesTheTime()
    {
        QFETCH(int, cursor);
        QFETCH(QString, digits);
        QFETCH(QString, completed);
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        QLineEdit *in = box(s, "mskShukkin", kApr1);
        // Focus and cursor are set by hand, because the place of the first digit decides the
        // result: 9 in the second place is 09:00, in the first place it is no time.
        in->setFocus();
        in->setCursorPosition(cursor);
        QTest::keyClicks(in, digits);
        // Typing the clock-out takes the focus from the clock-in box, and leaving that box is what
        // completes its time. It also gives the day an end, so that a worked time can be shown.
        type(box(s, "mskTaikin", kApr1), "1800");
        QCOMPARE(in->displayText(), completed);
        QCOMPARE(GtypKinmuData[kApr1].出勤時刻, completed);
        // The worked time is blank exactly in the row whose clock-in stayed empty.
        QCOMPARE(label(s, "lblKinmuTime", kApr1)->text().isEmpty(), completed == QStringLiteral("__:__"));
    }

    void holidayWithTimesIsHolidayWork()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // 4/3 opens as 休日. Typing both times is enough to turn it into 休出; no menu is used.
        type(box(s, "mskShukkin", kApr3), "0900");
        type(box(s, "mskTaikin", kApr3), "1500");
        QCOMPARE(label(s, "lblJiyuu", kApr3)->text(), QStringLiteral("休出"));
        QCOMPARE(fore(label(s, "lblJiyuu", kApr3)), QColor(192, 0, 192));
        QCOMPARE(text(s, "lblKyushutu"), QStringLiteral("1"));
    }

    void paidLeaveFromThePopup_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The object name of the total that has to show 1 after the leave is set.
        QTest::addColumn<QString>("count");
        // A full day of leave clears both times. The morning half moves the clock-in to 13:00, the
        // afternoon half moves the clock-out to 12:00, and the other time stays as typed.
        QTest::addRow("有休") << "有休" << "有休" << "__:__" << "__:__" << "lblYuukyu";
        QTest::addRow("午前半有休") << "午前半有休" << "前有" << "13:00" << "18:00" << "lblYuukyuGozen";
        QTest::addRow("午後半有休") << "午後半有休" << "後有" << "09:00" << "12:00" << "lblYuukyuGogo";
    }
    void paidLeaveFromThePopup()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, count);
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        type(box(s, "mskShukkin", kApr1), "0900");
        type(box(s, "mskTaikin", kApr1), "1800");
        // The balances are taken before the leave is set, for the comparison at the end.
        const int zan = GintYukyuZan, hanZan = GintHanYukyuZan;
        QTest::mouseClick(label(s, "lblJiyuu", kApr1), Qt::RightButton);
        auto *menu = child<QMenu>(s, "MenuKyukaSet");
        QTRY_VERIFY(menu->isVisible());
        QAction *a = menu->findChild<QAction *>(item);
        QVERIFY(a && a->isVisible());
        // 4/1 is a workday, so the popup does not offer work on a holiday.
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("休日出勤"))->isVisible());
        a->trigger();
        // trigger() runs the action but leaves the popup open, so it is hidden by hand.
        menu->hide();
        QCOMPARE(label(s, "lblJiyuu", kApr1)->text(), caption);
        QCOMPARE(fore(label(s, "lblJiyuu", kApr1)), QColor(255, 0, 0));
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), in);
        QCOMPARE(box(s, "mskTaikin", kApr1)->displayText(), out);
        QCOMPARE(text(s, count.toUtf8().constData()), QStringLiteral("1"));
        // The two balances are added up, so the check holds whichever of them the leave was taken
        // from.
        QCOMPARE(GintYukyuZan + GintHanYukyuZan, zan + hanZan - 1);
    }

    // The focus is in one day while the user right-clicks another: every item acts on the day
    // clicked, also when the focus comes back to the other day as the popup closes.
    void popupActsOnTheClickedDay_data()
    {
        // The first three columns say what is clicked, the rest what the clicked day must show
        // afterwards.
        QTest::addColumn<QString>("clickedLabel");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("approved");
        // Absence clears both times, while approval in the next rows leaves 09:00 to 18:00 and
        // sets the flag.
        QTest::addRow("欠勤 on the reason label") << "lblJiyuu" << "MenuKyukaSet" << "欠勤" << "__:__" << "__:__"
                                                 << "欠勤" << 0;
        QTest::addRow("承認 on the day label") << "lblDay" << "MenuShonin" << "承認" << "09:00" << "18:00" << "" << 1;
        QTest::addRow("承認 on the weekday label") << "lblYoubi" << "MenuShonin" << "承認" << "09:00" << "18:00" << ""
                                                  << 1;
        QTest::addRow("クリア on the worked-time label") << "lblKinmuTime" << "MenuTimeSet" << "クリア" << "__:__"
                                                        << "__:__" << "" << 0;
        // The whereabouts board holds 10:00 to 18:00 for the day: an hour late.
        QTest::addRow("時間読込 on the worked-time label") << "lblKinmuTime" << "MenuTimeSet" << "時間読込" << "10:00"
                                                        << "18:00" << "遅刻" << 0;
    }
    void popupActsOnTheClickedDay()
    {
        QFETCH(QString, clickedLabel);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, reason);
        QFETCH(int, approved);
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002")); // may approve
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("create table Pelorin (会社コード varchar(2), 社員番号 varchar(6), 年 varchar(4),"
                                     " 月 varchar(2), 日 varchar(2), 出勤時刻 varchar(5), 外出時刻 varchar(5),"
                                     " 再入時刻 varchar(5), 退勤時刻 varchar(5), 事由コード1 varchar(3), 事由略称1 varchar(10),"
                                     " 事由コード2 varchar(3), 事由略称2 varchar(10), 事由コード3 varchar(3),"
                                     " 事由略称3 varchar(10))", false));
        // The row is for 4/15 of the user shown; the other items never read it, but the table is
        // there in each row of the test.
        QVERIFY(h.db->GfncblnExecute("insert into Pelorin values ('01', '000002', '2010', ' 4', '15', '10:00', '', '',"
                                     " '18:00', '000', '', '', '　', '', '')", false));
        KinmuHyo *s = open(QStringLiteral("000002"));
        // Waits until the window is really active; otherwise the focus would not come back to the
        // box of 4/1 as the popup closes, and that return is what the test is about.
        QVERIFY(QTest::qWaitForWindowActive(s));
        const int clicked = kApr5 + 10; // 4/15, a Thursday
        // Both days get the same times, so an item that acts on the wrong day shows as a change on
        // 4/1.
        for (int i : {clicked, kApr1}) {
            type(box(s, "mskShukkin", i), "0900");
            type(box(s, "mskTaikin", i), "1800");
        }
        box(s, "mskShukkin", kApr1)->setFocus();
        QCOMPARE(GintSelDayIdx, kApr1);

        QTest::mouseClick(child<QLabel>(s, arrayName(clickedLabel, clicked)), Qt::RightButton);
        // The right click itself has to move the selected day, before an item is chosen.
        QCOMPARE(GintSelDayIdx, clicked);
        choose(child<QMenu>(s, menu), item);
        // Still the clicked day, although the focus has gone back to the box of 4/1.
        QCOMPARE(GintSelDayIdx, clicked);
        QCOMPARE(box(s, "mskShukkin", clicked)->displayText(), in);
        QCOMPARE(box(s, "mskTaikin", clicked)->displayText(), out);
        QCOMPARE(label(s, "lblJiyuu", clicked)->text(), reason);
        QCOMPARE(GtypKinmuData[clicked].承認未承認フラグ, approved);
        // The day that had the focus is as it was.
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("09:00"));
        QCOMPARE(box(s, "mskTaikin", kApr1)->displayText(), QStringLiteral("18:00"));
        QCOMPARE(label(s, "lblJiyuu", kApr1)->text(), QString());
        QCOMPARE(GtypKinmuData[kApr1].承認未承認フラグ, 0);
        QCOMPARE(GtypKinmuData[kApr1].出勤時刻, QStringLiteral("09:00"));
        QCOMPARE(GtypKinmuData[kApr1].退勤時刻, QStringLiteral("18:00"));
        QCOMPARE(GtypKinmuData[kApr1].事由[0].事由コード, QString());
    }

    void approvedRangeLocksItsRows()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyo *s = open();
        QVERIFY(label(s, "lblDay", 0)->property("pointer").toBool());
        bool done = false;
        // Queued before the call that opens the modal dialog, and run by the dialog's event loop.
        // A failed check returns from the lambda only, so done proves that its last line was
        // reached.
        QTimer::singleShot(0, this, [&done] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), productTitle() + QStringLiteral("承認日付指定"));
            QCOMPARE(child<QComboBox>(d, "cmbIkkatuDay_0")->currentText(), QStringLiteral("21"));
            // 25 to 5 is a valid range because the month begins on the 21st: 25 is slot 25 - 21 =
            // 4, and 5 is slot 11 + 4 = 15.
            child<QComboBox>(d, "cmbIkkatuDay_0")->setEditText(QStringLiteral("25"));
            child<QComboBox>(d, "cmbIkkatuDay_1")->setEditText(QStringLiteral("5"));
            child<QPushButton>(d, "cmdOK")->click();
            done = true;
        });
        s->日付指定_Click();
        QTRY_VERIFY(done);
        // 3/25..3/31 and 4/1..4/5: slots 4 to 15.
        for (int i = 0; i <= 30; ++i) {
            const bool approved = i >= 4 && i <= 15;
            QCOMPARE(GtypKinmuData[static_cast<size_t>(i)].承認未承認フラグ == 1, approved);
            // An approved day can no longer be typed into, while its neighbours 3 and 16 stay
            // open.
            QCOMPARE(box(s, "mskShukkin", i)->isEnabled(), !approved);
        }
        QCOMPARE(label(s, "lblKinmuTime", 4)->palette().color(QPalette::Window), QColor(0, 255, 255));
        // 12 of the 31 days are approved, which leaves 19; taking one back makes 20.
        QCOMPARE(text(s, "lblMishonin"), QStringLiteral("19"));

        // A double click on an approved day takes its approval back.
        QTest::mouseDClick(label(s, "lblDay", 4), Qt::LeftButton);
        QVERIFY(box(s, "mskShukkin", 4)->isEnabled());
        QCOMPARE(text(s, "lblMishonin"), QStringLiteral("20"));
    }

    void bulkInputChecksItsRange()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // An empty first day is refused with a message, and the total of 0 shows that no day was
        // filled.
        child<QComboBox>(s, "cmbIkkatuDay_0")->setEditText(QString());
        s->cmdIkkatuSet_Click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("日付（自）未入力"));
        QCOMPARE(GtypKinmuGetudo.勤務時間合計, 0);
        // Days 1 and 2 are the slots 11 and 12. Both get 09:00 to 18:00, which counts as 8.0 hours
        // each and 16.0 together.
        child<QComboBox>(s, "cmbIkkatuDay_0")->setEditText(QStringLiteral("1"));
        child<QComboBox>(s, "cmbIkkatuDay_1")->setEditText(QStringLiteral("2"));
        s->cmdIkkatuSet_Click();
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("09:00"));
        QCOMPARE(box(s, "mskTaikin", kApr1 + 1)->displayText(), QStringLiteral("18:00"));
        QCOMPARE(text(s, "lblSumKinmuTime"), QStringLiteral("16.0"));
    }

    // Leaving the month stores it; coming back shows it as typed.
    void monthChangeStoresAndReloads_data() { TestDb::addKinds(); }
    void monthChangeStoresAndReloads()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::currentKind());
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // These are not the times bulk input would set, so what comes back later can only be what
        // was typed.
        type(box(s, "mskShukkin", kApr1), "0930");
        type(box(s, "mskTaikin", kApr1), "1900");
        // A copy of the month as edited, needed because showing another month refills the global
        // array.
        const KinmuDays edited = GtypKinmuData;
        // Typing alone writes nothing; the rows appear when the month is left.
        QCOMPARE(storedRows(*h.db), 0);
        QTest::keyClick(s, Qt::Key_PageUp);
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 5"));
        QCOMPARE(storedRows(*h.db), 31);
        // In "2010 5" slot 11 is 5/2, a day without times, so nothing of April may still be on it.
        QCOMPARE(label(s, "lblKinmuTime", kApr1)->text(), QString());
        child<QPushButton>(s, "cmdPreMth")->click();
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("09:30"));
        // The function returns true when the two months differ, hence the negation.
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, edited));
        QCOMPARE(storedRows(*h.db, QStringLiteral("2010 5")), 0); // viewing a month stores nothing
        QVERIFY(m.rec.shown.empty());
    }

    // Section K3 is set up on 2010/04/01. At "2010 3" the section manager of K3 keeps K3 in the
    // locked combo and sees no employee of another section, nor anyone in the sheet; the own-data
    // user of K3 keeps his own sheet. Back in "2010 4" K3 is shown with its name again.
    void lockedUnitNeverWidens_data() { addLateUnitViews(); }
    void lockedUnitNeverWidens()
    {
        QFETCH(QString, user);
        QFETCH(QList<MonthView>, views);
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::currentKind(), user, true);
        if (!h.db)
            return;
        target(user);
        // Set after target() and before the sheet is built, so that the sheet starts on section
        // K3.
        GstrTargetBukaCd = QStringLiteral("K3");
        sheet = new KinmuHyo;
        sheet->show();
        QCOMPARE(walkAroundTheLateUnit(sheet), views);
        // The sheet shown is the chosen employee's: at the end the own-data user's, in March too.
        QCOMPARE(GstrTargetShainBng, GfncstrGetCode(views.last().name));
        QCOMPARE(box(sheet, "mskShukkin", 0)->isEnabled(), !views.last().name.isEmpty());
        // One month back from the end of the walk must show what the walk saw at its second view.
        child<QPushButton>(sheet, "cmdPreMth")->click();
        QCOMPARE(GstrTargetShainBng, GfncstrGetCode(views.at(1).name));
        QCOMPARE(box(sheet, "mskShukkin", 0)->isEnabled(), !views.at(1).name.isEmpty());
        QVERIFY(m.rec.shown.empty());
    }

    // The sheet on a month of 30 days, its rows laid out anew (here further apart), then the
    // month of 31 days before it: the last row, hidden through the new layout, stands at once in
    // its place below the row above it.
    void longerMonthLaysOutItsLastRow()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        target(QStringLiteral("000001"), QStringLiteral("2010 5"));
        sheet = new KinmuHyo;
        sheet->show();
        // "2010 5" runs from 4/21 to 5/20, which is 30 days, so slot 30 has no day to show.
        QVERIFY(!label(sheet, "lblDay", 30)->isVisible());
        QLayout *rows = label(sheet, "lblDay", 0)->parentWidget()->layout();
        // The wider spacing moves the rows while the last one is hidden, so the place it had
        // before is now wrong. activate() applies the layout without waiting for the event loop.
        rows->setSpacing(rows->spacing() + 30);
        rows->activate();
        child<QPushButton>(sheet, "cmdPreMth")->click();
        QCOMPARE(label(sheet, "lblDay", 30)->text(), QStringLiteral("20"));
        // No events are processed after the click, so the last row must already be laid out: in
        // the same column and size as the row above, and wholly below it.
        for (const char *name : {"lblDay", "lblJiyuu", "mskShukkin", "mskTaikin", "lblKinmuTime"}) {
            auto *last = child<QWidget>(sheet, arrayName(QString::fromUtf8(name), 30));
            auto *above = child<QWidget>(sheet, arrayName(QString::fromUtf8(name), 29));
            QVERIFY(last && above);
            QVERIFY2(last->isVisible(), name);
            QCOMPARE(last->x(), above->x());
            QCOMPARE(last->size(), above->size());
            QVERIFY2(last->y() > above->geometry().bottom(), name);
        }
    }

    // The test's own connection stands for the second copy of the program holding the month.
    void heldMonthIsReadOnly_data() { TestDb::addKinds(); }
    void heldMonthIsReadOnly()
    {
        auto h = KinmuFixture::open(TestDb::currentKind());
        if (!h.db)
            return;
        // The lock must be there before the sheet opens. Its key is made from employee and month,
        // so it holds April of 000001 and no other month.
        QVERIFY(h.db->GfncblnExecute("insert into 排他制御 values ('01', '勤務表', ?, '000002', '鈴木　花子')",
                                     {KinmuHyoLogic::haitaKey("000001", kMonth)}, false));
        KinmuHyo *s = open();
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("　「000002：鈴木　花子」使用中")));
        QVERIFY(!box(s, "mskShukkin", kApr1)->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdIkkatuSet")->isEnabled());
        QVERIFY(!s->MblnKngnUpdKinmu());
        QTest::mouseClick(label(s, "lblJiyuu", kApr1), Qt::RightButton);
        QVERIFY(!child<QMenu>(s, "MenuKyukaSet")->isVisible());
        // The next month is free: it is editable, and the month held stays unwritten.
        GtypKinmuData[kApr1].出勤時刻 = QStringLiteral("09:00");
        child<QPushButton>(s, "cmdNxtMth")->click();
        QVERIFY(s->MblnKngnUpdKinmu());
        QCOMPARE(storedRows(*h.db), 0);
    }

    // A store that fails keeps the user on his month with what he typed.
    void failedStoreKeepsTheEdits()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // Dropped once the sheet is open, so the month loads and its store fails.
        QVERIFY(h.db->GfncblnExecute("drop table 勤務表月度別", false));
        type(box(s, "mskShukkin", kApr1), "0900");
        type(box(s, "mskTaikin", kApr1), "1800");
        child<QPushButton>(s, "cmdNxtMth")->click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 4"));
        QCOMPARE(box(s, "mskTaikin", kApr1)->displayText(), QStringLiteral("18:00"));
        // The target month must not move on either, or the sheet and the shared state would name
        // different months.
        QCOMPARE(GstrTargetNengetsudo, kMonth);
        // Closing would lose the month: the user is asked, and No keeps him on it.
        m.rec.clear();
        // Answers the next question in place of the user; it has to be set before close(), which
        // asks it.
        m.rec.setNextAnswer(MsgBox::AnsNo);
        s->close();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("終了確認"));
        QVERIFY(s->isVisible());
        // Closing this user's sheet would end the program, so 0 shows that No stopped the exit as
        // well.
        QCOMPARE(exits, 0);
    }

    // A store that fails as the sheet closes is reported once and keeps the edits on screen;
    // closing again asks whether to give them up: No stays, Yes closes without storing.
    void failedStoreCanBeLeft_data()
    {
        // Names the way out. The last two values are also the object names of the actions in the
        // closing menu.
        QTest::addColumn<QString>("how");
        QTest::addRow("the close box") << "box";
        QTest::addRow("cmdClose") << "cmdClose";
        QTest::addRow("F12") << "F12";
        QTest::addRow("閉じる") << "閉じる";
        QTest::addRow("終了") << "終了";
    }
    void failedStoreCanBeLeft()
    {
        QFETCH(QString, how);
        ScopedMessages m;
        // For this user the main menu stays when the sheet closes, so an exit can come only from
        // 終了.
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Closing may delete the sheet, and the guarded pointer then turns null; the checks below
        // therefore test it before they use it.
        const QPointer<KinmuHyo> s = openFailing(*h.db);
        QVERIFY(s);
        const auto leave = [&] {
            if (how == QStringLiteral("box"))
                s->windowHandle()->close();
            else if (how == QStringLiteral("cmdClose"))
                child<QPushButton>(s, "cmdClose")->click();
            else if (how == QStringLiteral("F12"))
                QTest::keyClick(s, Qt::Key_F12);
            else
                s->menuClose()->findChild<QAction *>(how)->trigger();
        };
        const auto titles = [&m] {
            QStringList t;
            for (const MsgBox::Request &r : m.rec.shown)
                t << r.title;
            return t;
        };

        leave();
        // Counted over the titles of all messages: a second attempt within the same close would
        // report the failure twice.
        QCOMPARE(titles().count(QStringLiteral("格納失敗")), 1);
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QVERIFY(s && s->isVisible());
        QCOMPARE(box(s, "mskTaikin", kApr1)->displayText(), QStringLiteral("18:00"));
        QCOMPARE(exits, 0);

        // Leaves the same way once more, now answering the question with No: the typed times must
        // stay.
        QVERIFY(leaveAsked(m.rec, leave, MsgBox::AnsNo));
        QVERIFY(s && s->isVisible());
        QCOMPARE(box(s, "mskTaikin", kApr1)->displayText(), QStringLiteral("18:00"));
        QCOMPARE(exits, 0);

        QVERIFY(leaveAsked(m.rec, leave, MsgBox::AnsYes));
        // The sheet may be hidden or deleted a little later, so this waits for either.
        QTRY_VERIFY(!s || !s->isVisible());
        QCOMPARE(exits, how == QStringLiteral("終了") ? 1 : 0);
        // The lock goes with the sheet although nothing was stored; otherwise the month would stay
        // held.
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
    }

    // Once the fault is mended, leaving the month stores the edits kept on screen, and the sheet
    // then closes without a question.
    void failedStoreIsRetried()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        const QPointer<KinmuHyo> s = openFailing(*h.db);
        QVERIFY(s);
        s->close();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QVERIFY(s && s->isVisible());
        // Builds the dropped table again from the program's own schema, so that the next store can
        // succeed.
        QVERIFY(h.db->GfncblnExecute(Schema::ddl(*Schema::find(QStringLiteral("勤務表月度別")), false).first(), false));
        // Drops the reports of the failed store, so that the last check covers the retry alone.
        m.rec.clear();
        child<QPushButton>(s, "cmdNxtMth")->click();
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 5"));
        // The new month in the combo shows that leaving worked; the one row with 09:00 shows that
        // the kept edit was really written, and to April.
        QCOMPARE(count(*h.db, "select count(*) from 勤務表日別 where 社員番号 = '000002' and 年月度 = ? and 出勤時刻 = '09:00'",
                       {kMonth}),
                 1);
        s->close();
        QTRY_VERIFY(!s || !s->isVisible());
        QVERIFY(m.rec.shown.empty());
    }

    // A holiday pattern stored while the timesheet is open: the sheet's month is built again
    // from it, its four Saturdays now workdays.
    void holidayPatternStoreRebuildsTheMonth_data() { TestDb::addKinds(); }
    void holidayPatternStoreRebuildsTheMonth()
    {
        auto h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyo *s = open();
        QCOMPARE(text(s, "lblShotei"), QStringLiteral("21"));
        QCOMPARE(label(s, "lblJiyuu", kApr3)->text(), QStringLiteral("休日"));
        // Set before the holiday screen is built and its update called.
        GblnMasterKoushin = true;
        const std::unique_ptr<KyujitsuIchiran> holidays(new KyujitsuIchiran);
        holidays->MintMode = 2;
        holidays->MstrSelKyujituPtnCd = QStringLiteral("0");
        holidays->show();
        // The combo for Saturday; index 0 makes it a workday.
        child<QComboBox>(holidays.get(), "cmbKyujituKbn_7")->setCurrentIndex(0); // Saturday: 平日
        holidays->cmdUpdate_Click();
        // 3/27, 4/3, 4/10 and 4/17 are the Saturdays of this month, so 21 prescribed days become
        // 25. The sheet was not reopened: the store itself has to bring it up to date.
        QCOMPARE(text(s, "lblShotei"), QStringLiteral("25"));
        QCOMPARE(label(s, "lblJiyuu", kApr3)->text(), QString());
    }

    // Showing a stored day changes nothing in it, so leaving it unchanged stores nothing.
    void showingNeverChangesTheDay()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        {
            // A first pass without the sheet stores a month with 代休 on 4/1. The block ends before
            // the sheet opens, so the sheet has to read the month from the database.
            KinmuHyoLogic l(kinmuHyoDocument());
            target(QStringLiteral("000001"));
            l.shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
            l.loadShownMonth();
            l.decideRights("000001", kMonth);
            l.applyKyuka(kApr1, KinmuHyoLogic::Kyuka::Daikyu);
            QVERIFY(l.MsubSaveKinmuData());
            // Gives up the lock under the timesheet's screen name, so the sheet opened below finds
            // the month free.
            GsubDeleteHaita(KinmuHyoLogic::kGamen);
        }
        // Written past the program: a value the sheet must show as stored, so that a recalculation
        // on loading would be noticed.
        QVERIFY(h.db->GfncblnExecute("update 勤務表日別 set 代休時間1 = 100 where 事由コード1 = '105'", false));
        // A marker in place of the time of the last change. It survives only if leaving the month
        // writes no new one.
        QVERIFY(h.db->GfncblnExecute("update 勤務表月度別 set 最終更新日時 = 'kept'", false));
        KinmuHyo *s = open();
        QCOMPARE(label(s, "lblJiyuu", kApr1)->text(), QStringLiteral("代休"));
        QCOMPARE(int(GtypKinmuData[kApr1].事由[0].代休時間), 100);
        child<QPushButton>(s, "cmdNxtMth")->click();
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select 最終更新日時 from 勤務表月度別", t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("kept"));
    }

    void timeStepAndSpinBars()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        // The step of the spin bars in minutes.
        child<QComboBox>(s, "cmbTimeInterval")->setEditText(QStringLiteral("5"));
        QCOMPARE(GintJikanKankaku, 5);
        auto *bar = child<SpinBar>(s, "vsbShukkin_11");
        // The bar belongs to slot 11, which is 4/1. The box goes from empty to 09:00, then 09:05,
        // and two steps down pass 09:00 again to 08:55.
        bar->stepUp(); // an empty box first takes the bulk clock-in time
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("09:00"));
        bar->stepUp();
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("09:05"));
        bar->stepDown();
        bar->stepDown();
        QCOMPARE(GtypKinmuData[kApr1].出勤時刻, QStringLiteral("08:55"));
        s->close();
        // The query returns the stored step itself and not a number of rows: closing the sheet has
        // saved the 5 for this employee.
        QCOMPARE(count(*h.db, "select 時間間隔 from 社員一覧 where 社員番号 = '000001'"), 5);
        QCOMPARE(exits, 1); // the own-data user's main screen ends the program
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
    }

    // A manager moves from his own month to an employee's: each month he leaves is stored, the
    // lock follows the month shown, and the blank employee item leaves an empty, locked sheet.
    void choosingAnotherEmployee()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // With a work sheet to open, its button follows the employee shown.
        KinmuHyo::setAction(QStringLiteral("cmdSagyo"), [](KinmuHyo *) {});
        const auto noWorkSheet = qScopeGuard([] { KinmuHyo::setAction(QStringLiteral("cmdSagyo"), nullptr); });
        target(QStringLiteral("000002"));
        sheet = new KinmuHyo;
        sheet->show();
        KinmuHyo *s = sheet;
        auto *name = child<QComboBox>(s, "cmbName");
        QVERIFY(name->isEnabled());
        QVERIFY(child<QPushButton>(s, "cmdSagyo")->isEnabled());
        QCOMPARE(name->currentText(), QStringLiteral("000002：鈴木　花子"));
        type(box(s, "mskShukkin", kApr1), "0900");
        type(box(s, "mskTaikin", kApr1), "1800");

        // Choosing another employee is leaving the month: all 31 days of 000002 are stored before
        // the sheet of 000001 appears.
        name->setCurrentIndex(GfncintGetComboIndex(name, QStringLiteral("000001")));
        const QString monthRows = "select count(*) from 勤務表日別 where 社員番号 = ?";
        QCOMPARE(count(*h.db, monthRows, {QStringLiteral("000002")}), 31);
        QCOMPARE(GstrTargetShainBng, QStringLiteral("000001"));
        QCOMPARE(box(s, "mskShukkin", kApr1)->displayText(), QStringLiteral("__:__"));
        ResultTable t;
        // One lock row in all, now for 000001: the lock on the month left has been given up.
        QCOMPARE(h.db->GfnclngGetData("select キーコード from 排他制御 where 画面 = '勤務表'", t), 1);
        QCOMPARE(t.text(0, 0), KinmuHyoLogic::haitaKey("000001", kMonth));
        QVERIFY(label(s, "lblDay", kApr1)->property("pointer").toBool()); // scope 4 approves
        type(box(s, "mskShukkin", kApr1), "0800");
        type(box(s, "mskTaikin", kApr1), "1700");

        // Item 0 is the blank one. The month of 000001 is stored first, then the target becomes
        // empty.
        name->setCurrentIndex(0);
        QCOMPARE(count(*h.db, monthRows, {QStringLiteral("000001")}), 31);
        QCOMPARE(GstrTargetShainBng, QString());
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '勤務表'"), 0); // nobody's month
        QCOMPARE(label(s, "lblDay", 0)->text(), QStringLiteral("21")); // the calendar stays
        QVERIFY(!box(s, "mskShukkin", kApr1)->isEnabled());
        QVERIFY(!label(s, "lblJiyuu", kApr1)->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdSagyo")->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdIkkatuSet")->isEnabled());
        QCOMPARE(text(s, "lblSumKinmuTime"), QStringLiteral("0.0"));

        s->close();
        QCOMPARE(exits, 0); // the main menu is this user's main screen
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
        // One month each for 000002 and 000001; the sheet without an employee stored none.
        QCOMPARE(count(*h.db, "select count(*) from 勤務表月度別"), 2);
        QVERIFY(m.rec.shown.empty());
    }

    // The screens that read the month from the database open after the month has been stored;
    // the detailed sheet takes it from memory and opens without a store.
    void menusStoreBeforeOtherScreens()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // The handlers count the rows at the moment the other screen would open. A count after the
        // click could not tell whether the store came before or after it.
        QHash<QString, int> rowsSeen;
        for (const char *n : {"MenuKinmuList", "lblName"})
            KinmuHyo::setAction(QString::fromUtf8(n), [&rowsSeen, &h, n](KinmuHyo *) {
                rowsSeen.insert(QString::fromUtf8(n), count(*h.db, "select count(*) from 勤務表日別"));
            });
        target(QStringLiteral("000002"));
        sheet = new KinmuHyo;
        sheet->show();
        KinmuHyo *s = sheet;
        // One clock-in is enough to make the month a changed one.
        type(box(s, "mskShukkin", kApr1), "0900");
        child<QPushButton>(s, "cmdKinmuShosai")->click();
        Screen *detail = Screens::find(QStringLiteral("勤務表詳細"));
        QVERIFY(detail);
        // The detailed sheet has opened and there is still no row in the database.
        QCOMPARE(count(*h.db, "select count(*) from 勤務表日別"), 0);
        detail->close();
        QVERIFY(s->isVisible());
        QAction *list = s->findChild<QAction *>(QStringLiteral("MenuKinmuList"));
        QVERIFY(list && list->isEnabled());
        list->trigger();
        // -1 would mean that the handler never ran, which differs from 0, a handler that ran
        // before the store.
        QCOMPARE(rowsSeen.value(QStringLiteral("MenuKinmuList"), -1), 31);
        // The employee's record opens from his name label, after the month was stored.
        QVERIFY(h.db->GfncblnExecute("delete from 勤務表日別", false));
        // Another day is changed after the rows were deleted. An unchanged month would not be
        // stored again, and the handler would then see no rows.
        type(box(s, "mskShukkin", kApr1 + 1), "0900");
        QTest::mouseClick(child<QLabel>(s, "lblName"), Qt::LeftButton);
        QCOMPARE(rowsSeen.value(QStringLiteral("lblName"), -1), 31);
        // Takes the shared handlers out again; they hold references to variables of this test.
        for (const char *n : {"MenuKinmuList", "lblName"})
            KinmuHyo::setAction(QString::fromUtf8(n), nullptr);
    }

    // The whole sheet fits the smallest screen the program supports. With KORVANI_SCREENSHOT_DIR
    // set the sheet is also written there as kinmuhyo.png, to look at its texts.
    void fitsTheSmallestScreen()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuHyo *s = open();
        type(box(s, "mskShukkin", kApr1), "1000");
        type(box(s, "mskTaikin", kApr1), "2000");
        // The larger of the layout's minimum and the minimum set on the window, in each direction.
        const QSize need = s->minimumSizeHint().expandedTo(s->minimumSize());
        QVERIFY2(need.width() <= 1024 && need.height() <= 768 - 40, // the frame's title bar and borders
                 qPrintable(QStringLiteral("%1x%2").arg(need.width()).arg(need.height())));
        s->resize(s->sizeHint().boundedTo(QSize(1024, 728)));
        const QString dir = qEnvironmentVariable("KORVANI_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(s->grab().save(QDir(dir).filePath(QStringLiteral("kinmuhyo.png"))));
    }

    void enterMovesDown()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        KinmuHyo *s = open();
        box(s, "mskShukkin", kApr1)->setFocus();
        // Enter goes from clock-in to clock-out, then on to the clock-in of the next day.
        QTest::keyClick(box(s, "mskShukkin", kApr1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box(s, "mskTaikin", kApr1));
        QTest::keyClick(box(s, "mskTaikin", kApr1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box(s, "mskShukkin", kApr1 + 1));
        // After the clock-out of the last slot there is no further day, and Enter goes to the
        // close button.
        box(s, "mskTaikin", 30)->setFocus();
        QTest::keyClick(box(s, "mskTaikin", 30), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(s, "cmdClose"));
    }
};

// Widgets, popups and focus need the QApplication this macro creates.
QTEST_MAIN(TstKinmuHyoScreen)
#include "tst_kinmuhyo_screen.moc"
