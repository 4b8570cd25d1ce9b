/*
 * Drives the timesheet and its detailed sheet as real windows over a fixture database and follows
 * a month's data between them. Most tests go through openDetail, then check what the sheet shows,
 * what typing or approving changes, and which of the two windows stores the month when the sheet
 * closes. The detailed sheet shows 15 day slots at a time, so its boxes are numbered by row, which
 * is the slot less the scroll value, while the timesheet's boxes are numbered by slot. Both
 * windows work on shared global data, so cleanup closes them after each test.
 */
#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "storage/failing.h"
#include "rules/kinmu_records.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/kinmushosai.h"
#include "timesheet/kinmuoutput.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include "support/screenprobe.h"

using namespace KinmuFixture;
using namespace ScreenProbe;

namespace {

// The background is read from the palette's Window role, where the approval colours can be
// compared exactly, so no pixels have to be grabbed.
QColor back(QLabel *l) { return l->palette().color(QPalette::Window); }

// Counts the stored day rows of 000001 in one month, zero until that month has been stored. A
// stored month has one row per day: 31 for April (3/21 to 4/20), 30 for May (4/21 to 5/20).
int storedRows(CADO &db, const QString &month = kMonth)
{
    return count(db, "select count(*) from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001' and 年月度 = ?",
                 {month});
}

} // namespace

class TstKinmuShosaiScreen : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;
    // The windows are members so that cleanup can still close them when a failed check has left a
    // test early. They are guarded pointers because a window may be deleted on closing, and
    // cleanup must then find null.
    QPointer<KinmuShosai> detail;

    // The manager's timesheet on 000001's month with 4/1's clock-in typed, the day slot given
    // selected, and the detailed sheet opened by its F9 command.
    KinmuShosai *openDetail(int selected)
    {
        // The target is set before the timesheet exists, so that the window comes up on this
        // employee's month.
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        type(box(sheet, "mskShukkin", kApr1), "1000");
        // Set after the typing and right before the click, so that the slot given is the one in
        // force when the detailed sheet opens.
        GintSelDayIdx = selected;
        child<QPushButton>(sheet, "cmdKinmuShosai")->click();
        // Null when no such screen is open or it has another type; the tests check the result
        // before they use it.
        detail = qobject_cast<KinmuShosai *>(Screens::find(QStringLiteral("勤務表詳細")));
        return detail;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        // The handler does nothing, so closing the screens cannot end the test program.
        Screens::setExitHandler([] {});
    }
    void cleanup()
    {
        // The flag is raised just while the windows close and is put back before the fixture's own
        // cleanup, so the next test starts with it false. The detailed sheet goes first because
        // closing it normally brings the timesheet back.
        GblnSystemEnd = true;
        if (detail)
            detail->close();
        if (sheet)
            sheet->close();
        // If the close has already deleted the window the pointer is null, and deleting null does
        // nothing.
        delete sheet;
        GblnSystemEnd = false;
        KinmuFixture::cleanup();
    }

    // Opened from the timesheet with slot 20 selected: the window starts at slot 6, the
    // timesheet's unsaved clock-in shows, the timesheet hides meanwhile.
    void opensOnTheTimesheetsMonth()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(20);
        QVERIFY(s);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(s->windowTitle(), productTitle() + QStringLiteral("勤務表詳細"));
        // Slot 20 lands in the last of the 15 rows, so the window starts at 20 - 14 = 6. The month
        // has 31 slots, so the scroll bar ends at 31 - 15 = 16.
        QCOMPARE(s->scrollValue(), 6);
        QCOMPARE(child<QScrollBar>(s, "vsbScroll")->maximum(), 16);
        QCOMPARE(label(s, "lblDay", 0)->text(), QStringLiteral("27")); // slot 6 is 3/27
        QCOMPARE(label(s, "lblDay", 14)->text(), QStringLiteral("10")); // slot 20 is 4/10
        // Slot 0 is 3/21, which makes 4/1 slot 11, so its box stands in row 11 - 6 = 5.
        QCOMPARE(box(s, "mskShukkin", kApr1 - 6)->text(), QStringLiteral("10:00"));
        QCOMPARE(label(s, "lblJiyuu1", kApr3 - 6)->text(), QStringLiteral("所休日"));
        QCOMPARE(child<QComboBox>(s, "cmbName")->currentText(), QStringLiteral("000001：山田　太郎"));
        QVERIFY(child<QPushButton>(s, "cmdExcel")->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdKinmuList")->isEnabled()); // the history is not there yet
        QVERIFY(child<QPushButton>(s, "cmdJojun")->isEnabled());
        QVERIFY(child<QPushButton>(s, "cmdGejun")->isEnabled());
        // Moves the window to its end at slot 16, so row 14 shows slot 30, which is 4/20. The
        // button then goes off because there is nowhere further to go; cmdJojun_Click does the
        // same at the top, with slot 0 in row 0.
        s->cmdGejun_Click();
        QCOMPARE(label(s, "lblDay", 14)->text(), QStringLiteral("20"));
        QVERIFY(!child<QPushButton>(s, "cmdGejun")->isEnabled());
        s->cmdJojun_Click();
        QCOMPARE(label(s, "lblDay", 0)->text(), QStringLiteral("21"));
        QVERIFY(!child<QPushButton>(s, "cmdJojun")->isEnabled());
    }

    // A time typed on slot 20 (a Saturday) moves its minute columns, the totals and the grids.
    void typedTimeMovesColumnsTotalsAndGrids()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(20);
        QVERIFY(s);
        // 4/1 already has its clock-in here, yet the total is 0.0: a day without a clock-out adds
        // nothing.
        QCOMPARE(text(s, "lblSumKinmuTime"), QStringLiteral("0.0"));
        type(box(s, "mskShukkin", 14), "0900");
        type(box(s, "mskTaikin", 14), "1800");
        // 9:00 to 18:00 is nine hours on the clock but counts as 8.0. The day is a day off, so
        // working on it also changes its reason to 所休出.
        QCOMPARE(label(s, "lblKinmuTime", 14)->text(), QStringLiteral("8.0"));
        QCOMPARE(label(s, "lblJiyuu1", 14)->text(), QStringLiteral("所休出"));
        QCOMPARE(text(s, "lblSumKinmuTime"), QStringLiteral("8.0"));
        QCOMPARE(label(s, "lblTikokuTime", 14)->text(), QString()); // zero shows blank
        QCOMPARE(text(s, "lblSumTikokuTime"), QStringLiteral("0.0"));
        auto *kbn = child<QComboBox>(s, "cmbJiyuuKbn");
        kbn->setCurrentIndex(2);
        auto *grid = child<QTableWidget>(s, "fxgJiyuu");
        // The row is found by its text, not by a fixed place; -1 stays when the text is missing
        // and fails the check below.
        int row = -1;
        for (int i = 0; i < grid->rowCount(); ++i)
            if (grid->item(i, 0)->text() == QStringLiteral("300：休出"))
                row = i;
        QVERIFY(row >= 0);
        QCOMPARE(grid->item(row, 1)->text(), QStringLiteral("1"));
        // Selecting a reason fills the second grid with its breakdown: the one day counted under
        // 300 appears there under 301.
        grid->selectRow(row);
        auto *details = child<QTableWidget>(s, "fxgJiyuuShosai");
        QCOMPARE(details->item(0, 0)->text(), QStringLiteral("301：所休出"));
        QCOMPARE(details->item(0, 1)->text(), QStringLiteral("1"));
        // The band at 10 shows the last three columns where the first three stood.
        const QPoint first = child<QLabel>(s, "lblTtlKinmuTime")->mapTo(child<QFrame>(s, "fraKinmu"), QPoint());
        child<QScrollBar>(s, "hsbScroll")->setValue(10);
        // Both positions are taken relative to fraKinmu, so they can be compared although the
        // scrolling has moved the labels.
        QCOMPARE(child<QLabel>(s, "lblTtlTikokuTime")->mapTo(child<QFrame>(s, "fraKinmu"), QPoint()), first);
    }

    // Double-clicking the date approves the day, a second double-click takes it back.
    void approvalToggle()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(0);
        QVERIFY(s);
        // Later counts are compared with this one, so the test does not depend on how many days
        // the fixture leaves unapproved.
        const int open = text(s, "lblMishonin").toInt();
        QTest::mouseDClick(label(s, "lblDay", 2), Qt::LeftButton);
        QCOMPARE(back(label(s, "lblKinmuTime", 2)), QColor(0, 255, 255));
        // Approval locks the day's inputs, the time box and the combo, while lblJiyuu1 stays
        // enabled.
        QVERIFY(!box(s, "mskShukkin", 2)->isEnabled());
        QVERIFY(!child<QComboBox>(s, "cmbKinmuTaikei_2")->isEnabled());
        QVERIFY(label(s, "lblJiyuu1", 2)->isEnabled());
        QCOMPARE(text(s, "lblMishonin").toInt(), open - 1);
        // The weekday label toggles the approval just as the date label does. Qt gives a disabled
        // widget no mouse events, so this label has to stay enabled on an approved day or the
        // approval could not be taken back here.
        QTest::mouseDClick(label(s, "lblYoubi", 2), Qt::LeftButton);
        QCOMPARE(back(label(s, "lblKinmuTime", 2)), QColor(192, 255, 255));
        QVERIFY(box(s, "mskShukkin", 2)->isEnabled());
        QCOMPARE(text(s, "lblMishonin").toInt(), open);
    }

    // Closing on the handed-over month stores nothing: the timesheet shows the edits and stores
    // them when it leaves the month.
    void closeHandsTheMonthBack()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(20);
        QVERIFY(s);
        // Typed in row 5 of the detailed sheet and read back below from the timesheet's box for
        // slot 11, the same day.
        type(box(s, "mskTaikin", kApr1 - 6), "1800");
        s->close();
        QVERIFY(sheet->isVisible());
        QCOMPARE(storedRows(*h.db), 0);
        QCOMPARE(box(sheet, "mskTaikin", kApr1)->text(), QStringLiteral("18:00"));
        QCOMPARE(box(sheet, "mskShukkin", kApr1)->text(), QStringLiteral("10:00"));
        // Leaving April is what stores it, and it stores all 31 days, not just the edited one.
        QVERIFY(sheet->MsubChangeNenGetudo(QStringLiteral("2010 5")));
        QCOMPARE(storedRows(*h.db), 31);
    }

    // Closing on another month stores it; the timesheet then reads its own month again.
    void closeOnAnotherMonth()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(0);
        QVERIFY(s);
        child<QPushButton>(s, "cmdNxtMth")->click(); // stores April with the timesheet's clock-in
        QCOMPARE(storedRows(*h.db), 31);
        QCOMPARE(label(s, "lblDay", 0)->text(), QStringLiteral("21"));
        // Row 3 of May is 4/24. The edit gives the close something to store in a month that the
        // timesheet is not showing.
        type(box(s, "mskShukkin", 3), "0900");
        s->close();
        QCOMPARE(storedRows(*h.db, QStringLiteral("2010 5")), 30);
        QVERIFY(sheet->isVisible());
        QCOMPARE(box(sheet, "mskShukkin", kApr1)->text(), QStringLiteral("10:00"));
        // An unchanged document means that the 10:00 above is the stored value read again, no
        // longer an unsaved edit.
        QVERIFY(!kinmuHyoDocument().changed());
        // The closed sheet must leave none of its rows in the lock table.
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '勤務表詳細'"), 0);
    }

    // A store that fails as the sheet closes on its own month is reported once and keeps the
    // edits; closing again asks whether to give them up: No stays, Yes closes storing nothing.
    void failedStoreCanBeLeft_data()
    {
        QTest::addColumn<QString>("how");
        // Three ways to close times two kinds of database give six rows. The column carries just
        // the way to close; the kind stands in the row's tag, and the test asks
        // TestDb::currentKind() for it.
        for (const char *how : {"box", "cmdClose", "F12"}) {
            QTest::addRow("%s/embedded", how) << QString::fromUtf8(how);
            QTest::addRow("%s/server", how) << QString::fromUtf8(how);
        }
    }
    void failedStoreCanBeLeft()
    {
        QFETCH(QString, how);
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        // The check constraint makes the database itself refuse May in this table while April
        // still goes through, so the failure arises inside a real store.
        QVERIFY(Failing::recreateWith(*h.db, QStringLiteral("勤務表月度別"), QStringLiteral("check (年月度 <> '2010 5')")));
        // Guarded because the confirmed close may delete the sheet while the test still asks about
        // it.
        const QPointer<KinmuShosai> s = openDetail(0);
        QVERIFY(s);
        child<QPushButton>(s, "cmdNxtMth")->click(); // April stores; May will not
        QCOMPARE(storedRows(*h.db), 31);
        type(box(s, "mskShukkin", 3), "0900");
        // The window's own close, the button and the key must all lead to the same store, the same
        // report and the same question.
        const auto leave = [&] {
            if (how == QStringLiteral("box"))
                s->windowHandle()->close();
            else if (how == QStringLiteral("cmdClose"))
                child<QPushButton>(s, "cmdClose")->click();
            else
                QTest::keyClick(s, Qt::Key_F12);
        };
        // Cleared so that the count below covers this one attempt to leave.
        m.rec.clear();
        leave();
        // The reports are counted, not just looked for: a close that ran the store twice would
        // show the message twice.
        QCOMPARE(int(std::count_if(m.rec.shown.begin(), m.rec.shown.end(),
                                   [](const MsgBox::Request &r) { return r.title == QStringLiteral("格納失敗"); })),
                 1);
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。"));
        QVERIFY(s && s->isVisible());
        QCOMPARE(box(s, "mskShukkin", 3)->text(), QStringLiteral("09:00"));

        // The second attempt asks instead of reporting again. After No, both the window and the
        // typed time must still be there.
        QVERIFY(leaveAsked(m.rec, leave, MsgBox::AnsNo));
        QVERIFY(s && s->isVisible());
        QCOMPARE(box(s, "mskShukkin", 3)->text(), QStringLiteral("09:00"));

        QVERIFY(leaveAsked(m.rec, leave, MsgBox::AnsYes));
        // The close may finish a little later in the event loop, so this waits; a deleted sheet
        // and a hidden one both count as closed.
        QTRY_VERIFY(!s || !s->isVisible());
        // The constraint sits on another table than the one counted here, so zero shows that the
        // failed store left no day rows of May behind either.
        QCOMPARE(storedRows(*h.db, QStringLiteral("2010 5")), 0);
        QVERIFY(sheet->isVisible());
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '勤務表詳細'"), 0);
    }

    // The workbook asked for from the timesheet while the sheet is closed: the sheet loads the
    // timesheet's month hidden, with its unsaved edits, and closing it stores nothing.
    void workbookWhileClosed()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Makes the detailed sheet known by name, which Screens::create needs below.
        Timesheet::registerScreens();
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        type(box(sheet, "mskShukkin", kApr1), "1000");
        QPointer<KinmuShosai> d = qobject_cast<KinmuShosai *>(Screens::create(QStringLiteral("勤務表詳細")));
        QVERIFY(d);
        // Loads the month while the window stays hidden; it has to come before reportData, which
        // reports what was loaded.
        d->ensureLoaded();
        const KinmuShosaiReport r = d->reportData();
        QCOMPARE(r.kinmu.at(kApr1, 5).toString(), QStringLiteral("10:00"));
        QCOMPARE(r.shozoku.at(3, 0).toString(), QStringLiteral("000001：山田　太郎"));
        QVERIFY(!d->isVisible());
        d->close();
        QCOMPARE(storedRows(*h.db), 0);
        // The unsaved time is still in the shared month data and the document still counts as
        // changed, so the timesheet can store it later.
        QCOMPARE(GtypKinmuData[kApr1].出勤時刻, QStringLiteral("10:00"));
        QVERIFY(kinmuHyoDocument().changed());
    }

    // The screen as a user sees it; with KORVANI_SCREENSHOT_DIR set it is written there.
    void looksRight()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(25);
        QVERIFY(s);
        // A minimum size set on the window can exceed what its layout asks for, so the larger
        // width and the larger height of the two are checked. The window has to fit into 1024 by
        // 728.
        const QSize need = s->minimumSizeHint().expandedTo(s->minimumSize());
        QVERIFY2(need.width() <= 1024 && need.height() <= 728, qPrintable(QStringLiteral("%1x%2").arg(need.width()).arg(need.height())));
        const QString dir = qEnvironmentVariable("KORVANI_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(s->grab().save(QDir(dir).filePath(QStringLiteral("kinmushosai.png"))));
    }

    // Opening on a stored month and scrolling it through, top to bottom. Prints its figures.
    void benchmark_data() { TestDb::addKinds(); }
    void benchmark()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        KinmuShosai *s = openDetail(0);
        QVERIFY(s);
        child<QPushButton>(s, "cmdNxtMth")->click();
        child<QPushButton>(s, "cmdPreMth")->click(); // April is stored now; the sheet shows it
        QCOMPARE(storedRows(*h.db), 31);
        constexpr int n = 20;
        QElapsedTimer t;
        t.start();
        // Even turns go to May and odd ones to April, so each turn really changes the month, and
        // the last one, 19, leaves April shown for the scrolling.
        for (int i = 0; i < n; ++i)
            QVERIFY(s->MsubChangeNenGetudo(i % 2 == 0 ? QStringLiteral("2010 5") : kMonth));
        const qint64 open = t.nsecsElapsed();
        auto *bar = child<QScrollBar>(s, "vsbScroll");
        int steps = 0;
        t.restart();
        // With the bar ending at 16, a round makes 16 steps down and one jump back to the top, so
        // five rounds give 85 steps to divide the time by.
        for (int round = 0; round < 5; ++round) {
            for (int v = 1; v <= bar->maximum(); ++v, ++steps)
                bar->setValue(v);
            bar->setValue(0);
            ++steps;
        }
        const qint64 scroll = t.nsecsElapsed();
        qInfo().noquote() << "stored month opened (load, totals, window, grids):"
                          << QString::number(double(open) / n / 1e6, 'f', 2) << "ms | one scroll step:"
                          << QString::number(double(scroll) / steps / 1e6, 'f', 2) << "ms";
        // A message shown on the way would mean that the figures did not measure an ordinary run.
        QVERIFY(m.rec.shown.empty());
    }
};

QTEST_MAIN(TstKinmuShosaiScreen)
#include "tst_kinmushosai_screen.moc"
