/*
 * Drives the day-detail dialog ShosaiSettei through its widgets and checks both what it shows and
 * what ends up in the global month or the database. Each test first opens a stored month. The
 * first test then reaches the dialog by clicking in a real KinmuHyo window, the others through
 * openDialog. Widgets are found by object name, so a renamed control breaks these tests even when
 * its behaviour is unchanged. Edits live in the dialog's logic object until it closes, which is
 * why several checks come in pairs, before and after the close.
 */
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screens.h"
#include "rules/gui/scheduletoroku.h"
#include "shosai_fixture.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include "support/screenprobe.h"

using namespace ShosaiFixture;

namespace {

using ScreenProbe::child;
// Finds one member of a control array by base name and index. The tests also write such names out,
// as in "cmbJiyuuKbn_0" for base "cmbJiyuuKbn" and index 0.
template <class T> T *item(QWidget *w, const char *base, int i)
{
    return child<T>(w, arrayName(QString::fromUtf8(base), i));
}
QString text(QWidget *w, const char *name) { return child<QLabel>(w, QString::fromUtf8(name))->text(); }
// Reads through Input::fieldText and not text(), because these boxes carry a mask.
QString field(QWidget *w, const char *name) { return Input::fieldText(child<QLineEdit>(w, QString::fromUtf8(name))); }
// Takes the colour from the label's palette, not from painted pixels, so the dialog need not be
// visible.
QColor back(QWidget *w, const char *name) { return child<QLabel>(w, QString::fromUtf8(name))->palette().color(QPalette::Window); }

// Types a time into a masked box as the user does: from the first place, digits.
void type(QLineEdit *e, const QString &digits)
{
    e->setCursorPosition(0);
    QTest::keyClicks(e, digits);
}

// Chooses the item of a combo as a click in its list does.
void choose(QComboBox *c, const QString &itemText)
{
    // An entry that is not in the list gives -1. The check then marks the test as failed and
    // leaves choose before anything is selected, but the calling test still runs on.
    const int i = c->findText(itemText);
    QVERIFY2(i >= 0, qPrintable(itemText));
    c->setCurrentIndex(i);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand. It goes out even when the entry was already the current one.
    Q_EMIT c->activated(i);
}

} // namespace

// Qt Test runs the private slots one after another. fromTheTimesheet runs once for each data row,
// with the database kind of that row, and the others run once with the default kind of
// openStoredMonth. The tests share the handle m_h and the program's globals, so whatever a test
// changes there must be put back before the next one starts.
class TstShosaiScreen : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

    // The dialog as the timesheet opens it, without the timesheet's window.
    void openDialog(ShosaiSettei &d, const QString &day, bool upd = true, bool shonin = true,
                    const QString &holder = QString())
    {
        // The rights and the holder's name go into the logic object before openFor, so that they
        // are in place when the day is shown.
        fromKinmuHyo(d.logic(), upd, shonin, holder);
        d.openFor(nullptr, day, kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        DayDialog::registerActions();
    }
    void cleanup()
    {
        // Runs after every test and every data row, also after a failed one. The fixture cleans up
        // while the database handle is still held, and the handle is dropped last.
        ShosaiFixture::cleanup();
        m_h = {};
    }

    // A left click on a day's reason label opens the day; stepping through the month changes
    // nothing; a time typed shows its computed times at once and reaches the timesheet's row
    // only when the dialog closes.
    void fromTheTimesheet_data() { TestDb::addKinds(); }
    void fromTheTimesheet()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        // The pointer turns null if the window is deleted on closing, and the delete at the end
        // then does nothing.
        QPointer<KinmuHyo> sheet = new KinmuHyo;
        sheet->show();
        const KinmuDays before = GtypKinmuData;
        bool done = false;
        // Queued before the click, since a modal dialog runs its own event loop and holds up the
        // lines after the click. The timer fires inside that loop. The flag done is set at the
        // very end, so a check that fails in here leaves it false and the wait below notices.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<ShosaiSettei *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), productTitle() + QStringLiteral("詳細設定"));
            QCOMPARE(text(d, "lblTitle"), QStringLiteral("2010年 4月 5日(月) 詳細設定"));
            QCOMPARE(child<QComboBox>(d, "cmbDay")->currentText(), QStringLiteral("5"));
            QCOMPARE(field(d, "mskTaikin"), QStringLiteral("20:00"));
            QCOMPARE(text(d, "lblZangyoKinmu"), QStringLiteral("2.0"));
            // The steps go 5, 6, 7, 6, 5, 4, 5: both directions are used, days on either side are
            // visited, and the walk ends where it began.
            for (const char *b : {"cmdNxtDay", "cmdNxtDay", "cmdPreDay", "cmdPreDay", "cmdPreDay", "cmdNxtDay"})
                child<QPushButton>(d, QString::fromUtf8(b))->click();
            QCOMPARE(text(d, "lblTitle"), QStringLiteral("2010年 4月 5日(月) 詳細設定"));
            // The comparison returns true when two months differ, hence the negation.
            QVERIFY(!GfncblnCompareKinmuData(d->logic().MtypShosaiData, before));

            type(child<QLineEdit>(d, "mskTaikin"), QStringLiteral("2100"));
            // Leaving at 21:00 instead of 20:00 adds one hour, so overtime rises from 2.0 to 3.0.
            // No focus change is needed for the labels to follow.
            QCOMPARE(text(d, "lblKinmuTime"), QStringLiteral("11.0"));
            QCOMPARE(text(d, "lblZangyoKinmu"), QStringLiteral("3.0"));
            QCOMPARE(GtypKinmuData[kApr5].退勤時刻, QStringLiteral("20:00")); // the opener's month waits
            child<QPushButton>(d, "cmdClose")->click();
            done = true;
        });
        QTest::mouseClick(item<QLabel>(sheet, "lblJiyuu", kApr5), Qt::LeftButton);
        QTRY_VERIFY(done);
        // The closed dialog must have updated both the global month and the widgets of the open
        // sheet, so each is checked separately.
        QCOMPARE(GtypKinmuData[kApr5].退勤時刻, QStringLiteral("21:00"));
        QCOMPARE(Input::fieldText(item<QLineEdit>(sheet, "mskTaikin", kApr5)), QStringLiteral("21:00"));
        QCOMPARE(item<QLabel>(sheet, "lblKinmuTime", kApr5)->text(), QStringLiteral("11.0"));
        QCOMPARE(GintSelDayIdx, kApr5);
        // The flag is global, so it is raised only while the sheet closes and lowered again for
        // the tests that follow.
        GblnSystemEnd = true;
        sheet->close();
        delete sheet;
        GblnSystemEnd = false;
    }

    // A morning compensatory leave moves the clock-in to the lunch end and may be linked.
    void halfDayMovesTheClockIn()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // Index 19 is 4/9 because the month starts on 3/21, the day after the closing day. From
        // 09:00 to 18:00 is nine hours, and the expected 8.0 leaves out one hour of lunch.
        times(19, "09:00", "18:00"); // 4/9
        ShosaiSettei d;
        openDialog(d, QStringLiteral("9"));
        QCOMPARE(text(&d, "lblKinmuTime"), QStringLiteral("8.0"));
        choose(item<QComboBox>(&d, "cmbJiyuuKbn", 0), QStringLiteral("平日休暇"));
        QVERIFY(item<QComboBox>(&d, "cmbJiyuuName", 0)->isEnabled());
        // The qualified item is the fixture's function giving the entry's text, while the
        // unqualified one finds widgets. The kind has to be chosen first, as the name list is
        // filled from it. Afterwards 13:00 to 18:00 counts in full as 5.0, and the empty lateness
        // label shows that the moved start is not taken as late.
        choose(item<QComboBox>(&d, "cmbJiyuuName", 0), ShosaiFixture::item(QStringLiteral("前代")));
        QCOMPARE(field(&d, "mskShukkin"), QStringLiteral("13:00"));
        QCOMPARE(text(&d, "lblKinmuTime"), QStringLiteral("5.0"));
        QCOMPARE(text(&d, "lblTikokuTime"), QString());
        QVERIFY(item<QLabel>(&d, "lblTaitouDate", 0)->isEnabled());
        QVERIFY(!item<QPushButton>(&d, "cmdTaiouSet", 0)->isEnabled()); // no workday list is registered here
        QVERIFY(item<QComboBox>(&d, "cmbJiyuuKbn", 1)->isEnabled());
    }

    // Approval locks the day's editing controls and colours the computed times; release undoes it.
    void approveAndRelease()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiSettei d;
        openDialog(d, QStringLiteral("5"));
        // Button 0 stands for not approved and button 1 for approved. The colour of the computed
        // times goes from pale to full yellow and back with them.
        QVERIFY(item<QRadioButton>(&d, "optShonin", 0)->isChecked());
        QCOMPARE(back(&d, "lblKinmuTime"), QColor(255, 255, 192));
        item<QRadioButton>(&d, "optShonin", 1)->click();
        QCOMPARE(d.logic().day().承認未承認フラグ, qint16(1));
        for (const char *n : {"mskShukkin", "mskTaikin", "cmbKinmuTaikei", "cmbJiyuuKbn_0", "cmbJiyuuName_0"})
            QVERIFY2(!child<QWidget>(&d, QString::fromUtf8(n))->isEnabled(), n);
        QCOMPARE(back(&d, "lblKinmuTime"), QColor(255, 255, 0));
        QCOMPARE(back(&d, "lblTaitouDate_0"), QColor(255, 255, 0));
        QVERIFY(item<QLineEdit>(&d, "mskStart", 0)->isEnabled()); // the schedule follows the update right only
        item<QRadioButton>(&d, "optShonin", 0)->click();
        QVERIFY(child<QLineEdit>(&d, "mskShukkin")->isEnabled());
        QVERIFY(item<QComboBox>(&d, "cmbJiyuuKbn", 0)->isEnabled());
        QCOMPARE(back(&d, "lblKinmuTime"), QColor(255, 255, 192));
        QCOMPARE(child<QLabel>(&d, "lblKinmuTime")->toolTip(), QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
    }

    // Lines typed on a day stay with it while moving on, a registered line fills a line, and
    // closing stores them.
    void scheduleLines()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // Stored before the dialog opens, so that its pick lists already offer the line.
        QVERIFY(GobjCADO->GfncblnExecute(
            QStringLiteral("insert into スケジュール登録 values ('01', '000001', 1, '13:00', '14:00', '定例')"), false));
        ShosaiSettei d;
        openDialog(d, QStringLiteral("5"));
        QCOMPARE(item<QLineEdit>(&d, "txtSchedule", 0)->text(), QStringLiteral("会議"));
        choose(item<QComboBox>(&d, "cmbSchedule", 1), QStringLiteral("13:00-14:00  定例"));
        QCOMPARE(Input::fieldText(item<QLineEdit>(&d, "mskStart", 1)), QStringLiteral("13:00"));
        QCOMPARE(item<QLineEdit>(&d, "txtSchedule", 1)->text(), QStringLiteral("定例"));
        // This line gets a text but no times, and it must still be kept and stored.
        QTest::keyClicks(item<QLineEdit>(&d, "txtSchedule", 2), QStringLiteral("visit"));
        child<QPushButton>(&d, "cmdNxtDay")->click();
        // The next day has to show its own empty line, which proves that the text belongs to the
        // day and not to the widget.
        QVERIFY(item<QLineEdit>(&d, "txtSchedule", 2)->text().isEmpty());
        child<QPushButton>(&d, "cmdPreDay")->click();
        QCOMPARE(item<QLineEdit>(&d, "txtSchedule", 2)->text(), QStringLiteral("visit"));
        d.close();
        QVERIFY(!d.logic().MblnChanged);
        // The three rows are the stored 会議, the picked 定例 and the typed "visit".
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from スケジュール一覧 where 会社コード = '01'"
                                                 " and 社員番号 = '000001' and 日IDX = ?"),
                       {kApr5}),
                 3);
    }

    // A store in スケジュール登録, opened from the dialog, refills the dialog's eight pick lists at
    // once with the employee's registered lines ("start-end", two blanks, the text).
    void registrationRefillsThePicks()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        const QString kToroku = QStringLiteral("スケジュール登録");
        Screens::add(kToroku, [] { return new ScheduleTorokuScreen; });
        // The guard removes the screen even when a failed check returns early, so no later test
        // finds it registered. It holds kToroku by reference, which must therefore be declared
        // before it.
        const auto unregister = qScopeGuard([&kToroku] { Screens::remove(kToroku); });
        ShosaiSettei d;
        openDialog(d, QStringLiteral("5"));
        const QString line = QStringLiteral("09:00-09:30  朝礼");
        // The line must be absent at first, otherwise finding it later would prove nothing.
        QCOMPARE(item<QComboBox>(&d, "cmbSchedule", 0)->findText(line), -1);
        QStringList refilled;
        QTimer::singleShot(0, this, [&] {
            auto *t = qobject_cast<ScheduleTorokuScreen *>(QApplication::activeModalWidget());
            QVERIFY(t);
            t->mskStart(0)->setTime(QStringLiteral("09:00"));
            t->mskEnd(0)->setTime(QStringLiteral("09:30"));
            t->txtSchedule(0)->setText(QStringLiteral("朝礼"));
            t->cmdUpdate_Click();
            // Looks at the lists while the registration screen is still open, so a refill that
            // waits for its closing would not pass. Names are collected instead of checked here,
            // and the comparison after the click then shows which list was missed.
            for (int i = 0; i < 8; ++i)
                if (item<QComboBox>(&d, "cmbSchedule", i)->findText(line) >= 0)
                    refilled << arrayName(QStringLiteral("cmbSchedule"), i);
            t->close();
        });
        child<QPushButton>(&d, "cmdAddSchedule")->click();
        QStringList all;
        for (int i = 0; i < 8; ++i)
            all << arrayName(QStringLiteral("cmbSchedule"), i);
        QCOMPARE(refilled, all);
    }

    // Leaving a time box completes a partly typed time into the day; Enter moves along the boxes.
    void completionAndEnter()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        ShosaiSettei d;
        openDialog(d, QStringLiteral("9"));
        d.show();
        // Focus moves only within an active window, and this test depends on real focus changes.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *in = child<QLineEdit>(&d, "mskShukkin");
        in->setFocus();
        // Starting at the second place leaves the first one blank, so the key gives "_9:__". The
        // day takes over this unfinished text at once, and only leaving the box turns it into
        // "09:00".
        in->setCursorPosition(1);
        QTest::keyClicks(in, QStringLiteral("9"));
        QCOMPARE(d.logic().day().出勤時刻, QStringLiteral("_9:__"));
        QTest::keyClick(in, Qt::Key_Return);
        QTRY_VERIFY(child<QLineEdit>(&d, "mskGaishutu")->hasFocus());
        QCOMPARE(Input::fieldText(in), QStringLiteral("09:00"));
        QCOMPARE(d.logic().day().出勤時刻, QStringLiteral("09:00"));
        d.close();
    }

    // Opened read-only, nothing can be edited and closing changes nothing.
    void readOnly()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // A copy, so that the month can be compared after the close.
        const KinmuDays before = GtypKinmuData;
        ShosaiSettei d;
        openDialog(d, QStringLiteral("5"), false, true, QStringLiteral("000002：鈴木　花子"));
        QCOMPARE(d.windowTitle(), productTitle() + QStringLiteral("詳細設定　「000002：鈴木　花子」使用中"));
        // The approval frame is locked too, although the approval right is passed as true: without
        // the update right it has no effect.
        for (const char *n : {"mskShukkin", "vsbShukkin", "cmbKinmuTaikei", "cmbJiyuuKbn_0", "cmbJiyuuName_0",
                              "fraShonin", "mskStart_0", "txtSchedule_0", "cmbSchedule_0", "cmdAddSchedule"})
            QVERIFY2(!child<QWidget>(&d, QString::fromUtf8(n))->isEnabled(), n);
        QVERIFY(item<QLabel>(&d, "lblNo", 0)->toolTip().isEmpty());
        QVERIFY(child<QPushButton>(&d, "cmdNxtDay")->isEnabled());
        child<QPushButton>(&d, "cmdNxtDay")->click();
        QCOMPARE(text(&d, "lblTitle"), QStringLiteral("2010年 4月 6日(火) 詳細設定"));
        d.close();
        QVERIFY(!d.logic().MblnChanged);
        QVERIFY(!GfncblnCompareKinmuData(GtypKinmuData, before));
        QVERIFY(m.rec.shown.empty());
    }
};

QTEST_MAIN(TstShosaiScreen)
#include "tst_shosai_screen.moc"
