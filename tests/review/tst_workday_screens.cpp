/*
 * Drives the screens that link leave to holiday work and substitute workdays, from the day dialog,
 * the timesheet menu and the list itself, and checks labels, the month in memory and, in some
 * tests, stored rows. Modal windows block their caller, so a test first queues a lambda with a
 * zero timer; it runs inside the window's event loop, operates the window and sets done, which the
 * test then checks. The tests share the global month reached through kd() and the session
 * settings, so each one loads the month before it sets up its days. Expected values rest on 4/9
 * being the leave day, kd(19), and 4/10 being kd(20).
 */
#include "core/gui/listgrid.h"
#include "core/gui/screens.h"
#include "daydialog/shosai_fixture.h"
#include "review/gui/leavelinkdialogs.h"
#include "review/gui/review_screens.h"
#include "review/gui/workdaylists_screens.h"
#include "support/screenprobe.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace ShosaiFixture;
using ScreenProbe::child;

namespace {

// Finds the i-th control of a control array by its object name. ShosaiFixture::item, written with
// its namespace below, is another function that supplies combo box texts.
template <class T> T *item(QWidget *w, const char *base, int i) { return child<T>(w, arrayName(QString::fromUtf8(base), i)); }

// Picks an entry as a user would. setCurrentIndex alone does not emit activated, so the signal is
// sent by hand for handlers that listen to it. A text that is not found fails the test, but
// QVERIFY2 returns from this helper only and the caller runs on.
void choose(QComboBox *c, const QString &itemText)
{
    const int i = c->findText(itemText);
    QVERIFY2(i >= 0, qPrintable(itemText));
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// Index 0 is the start of the range and index 1 its end. Months under ten carry a leading space,
// as in " 3"; on a combo box that is not editable, a text without an exact match leaves the old
// choice standing.
void setRange(QWidget *s, const QString &fromYear, const QString &fromMonth, const QString &toYear, const QString &toMonth)
{
    item<QComboBox>(s, "cmbYear", 0)->setCurrentText(fromYear);
    item<QComboBox>(s, "cmbMonth", 0)->setCurrentText(fromMonth);
    item<QComboBox>(s, "cmbYear", 1)->setCurrentText(toYear);
    item<QComboBox>(s, "cmbMonth", 1)->setCurrentText(toMonth);
}

// A row without cells yields an empty string, so the result keeps one entry per row and a length
// mismatch shows up in the comparison.
QStringList firstColumn(ListGrid *g)
{
    QStringList t;
    for (const ListGrid::Row &r : g->rows())
        t << r.cells.value(0);
    return t;
}

// The stored month with two more holiday-work days in memory: 4/3 worked 09:00-17:00 and 4/10,
// a Saturday, 09:00-18:00. 3/27 is made up for in full by 4/6.
void moreHolidayWork()
{
    // These eight hours count in full: linking 4/3 to a leave day later gives 480 minutes.
    times(kApr3, "09:00", "17:00");
    GsubSetJiyuCode(kd(20), 0, QStringLiteral("所休出"), true);
    kd(20).勤務体系コード = QStringLiteral("02");
    times(20, "09:00", "18:00");
}

} // namespace

// Test functions run in order of declaration, with cleanup after each function and data row, also
// after a failed one. m_h keeps the test database open for as long as a test uses it.
class TstWorkdayScreens : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Review::registerScreens();
    }
    void cleanup()
    {
        // The fixture is cleaned up while the handle is still held; only then is the handle
        // dropped, so the next test starts without this one's database.
        ShosaiFixture::cleanup();
        m_h = {};
    }

    // From the day dialog, a compensatory slot's button stores the month and opens 休出一覧 in
    // selection mode; a later holiday-work day is refused, an earlier one fills the link, and
    // the link is stored with the month.
    void fromTheDayDialog_data() { TestDb::addKinds(); }
    void fromTheDayDialog()
    {
        // Messages shown during the test are recorded in m.rec, where their title and text can be
        // compared.
        ScopedMessages m;
        if (!openStoredMonth(m_h, TestDb::currentKind()))
            return;
        moreHolidayWork();
        GstrKyushutsuIchiranKikan = QStringLiteral(" 2");
        ShosaiSettei d;
        fromKinmuHyo(d.logic());
        d.openFor(nullptr, QStringLiteral("9"), kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        // The kind is chosen before the name, because choose() searches only the entries present
        // at that moment.
        choose(item<QComboBox>(&d, "cmbJiyuuKbn", 0), QStringLiteral("平日休暇"));
        choose(item<QComboBox>(&d, "cmbJiyuuName", 0), ShosaiFixture::item(QStringLiteral("代休")));
        QPushButton *set = item<QPushButton>(&d, "cmdTaiouSet", 0);
        QVERIFY(set->isEnabled());
        bool done = false;
        // Queued before the click, since set->click() does not return until the list is closed.
        QTimer::singleShot(0, this, [&] {
            auto *l = qobject_cast<KyushutuListScreen *>(QApplication::activeModalWidget());
            QVERIFY(l);
            QVERIFY(l->selection);
            QCOMPARE(child<QLabel>(l, "lblMessage")->text(),
                     QStringLiteral("2010年 4月 9日(金)に対応する休出日を選択して下さい。"));
            // In selection mode the filter is fixed to the second option and the employee cannot
            // be changed.
            QVERIFY(l->optTaisho[1]->isChecked());
            QVERIFY(!l->optTaisho[0]->isEnabled());
            QVERIFY(!child<QComboBox>(l, "cmbName")->isEnabled());
            // Only days with time left: 3/27 is made up for already.
            QCOMPARE(firstColumn(l->grid()), (QStringList{"2010/ 4/ 3(土)", "2010/ 4/10(土)"}));
            // No function key acts here.
            QTest::keyClick(l, Qt::Key_F12);
            // F12 closes this screen in list mode, so being visible still is the proof that the
            // key was ignored here.
            QVERIFY(l->isVisible());
            // Row 1 is 4/10, one day after the leave day 4/9, so it is refused. The list has to
            // stay open for the second attempt with row 0, 4/3.
            l->grid()->selectRow(1);
            l->cmdOK->click();
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("休出日不正"));
            QCOMPARE(m.rec.lastText(), QStringLiteral("2010/ 4/ 9(金)以前の日付を指定して下さい。"));
            QVERIFY(l->isVisible());
            l->grid()->selectRow(0);
            // Enter on a selected row accepts it as cmdOK does, and closing the list lets
            // set->click() return.
            QTest::keyClick(l, Qt::Key_Return);
            done = true;
        });
        set->click();
        QTRY_VERIFY(done);
        QCOMPARE(item<QLabel>(&d, "lblTaitouDate", 0)->text(), QStringLiteral("2010/ 4/ 3(土)"));
        // The button stored the dialog's month first: the list read the reasons shown.
        QCOMPARE(KinmuFixture::count(*GobjCADO, "select count(*) from 勤務表日別 where 日IDX = 8 and 事由コード1 = '105'"), 1);
        child<QPushButton>(&d, "cmdClose")->click();
        QCOMPARE(kd(19).事由[0].対応出勤日, QStringLiteral("2010/ 4/ 3(土)"));
        KinmuDays stored;
        // Storing and loading again makes the next comparison read the link from the database and
        // not from what the dialog left in memory.
        QVERIFY(storeKinmuMonth(GtypKinmuData, GtypKinmuGetudo, stored, {}));
        loadMonth();
        QCOMPARE(kd(19).事由[0].対応出勤日, QStringLiteral("2010/ 4/ 3(土)"));
        // The count helper returns the number a query selects, here minutes: 09:00 to 17:00 is 8
        // hours, 8 x 60 = 480.
        QCOMPARE(KinmuFixture::count(*GobjCADO, "select 代休時間1 from 勤務表日別 where 日IDX = 8"), 480);
    }

    // A substitute holiday's button opens 振替出勤一覧, whose answer goes into slot 1's label.
    void furikyuFromTheDayDialog()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // 4/10 lies after the leave day 4/9. A compensatory day would be refused for that, but a
        // substitute holiday may precede its workday, so no message is expected below.
        GsubSetJiyuCode(kd(20), 0, QStringLiteral("振出"), false);
        times(20, "09:00", "18:00");
        GstrKyushutsuIchiranKikan = QStringLiteral(" 2");
        ShosaiSettei d;
        fromKinmuHyo(d.logic());
        d.openFor(nullptr, QStringLiteral("9"), kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        choose(item<QComboBox>(&d, "cmbJiyuuKbn", 0), QStringLiteral("平日休暇"));
        choose(item<QComboBox>(&d, "cmbJiyuuName", 0), ShosaiFixture::item(QStringLiteral("振休")));
        bool done = false;
        QTimer::singleShot(0, this, [&] {
            auto *l = qobject_cast<FurishutuListScreen *>(QApplication::activeModalWidget());
            QVERIFY(l);
            QCOMPARE(firstColumn(l->grid()), QStringList{"2010/ 4/10(土)"});
            // No row is selected first: OK takes the row the list starts on.
            l->cmdOK->click();
            done = true;
        });
        item<QPushButton>(&d, "cmdTaiouSet", 0)->click();
        QTRY_VERIFY(done);
        QCOMPARE(item<QLabel>(&d, "lblTaitouDate", 0)->text(), QStringLiteral("2010/ 4/10(土)"));
        QVERIFY(m.rec.shown.empty());

        // A double-click on the link label opens the list as well; キャンセル keeps the link.
        done = false;
        QTimer::singleShot(0, this, [&] {
            auto *l = qobject_cast<FurishutuListScreen *>(QApplication::activeModalWidget());
            QVERIFY(l);
            QVERIFY(l->grid()->rows().isEmpty()); // 4/10 has its holiday now
            QVERIFY(!l->cmdOK->isEnabled());
            QTest::keyClick(l, Qt::Key_Return); // キャンセル is the default then
            done = true;
        });
        QTest::mouseDClick(item<QLabel>(&d, "lblTaitouDate", 0), Qt::LeftButton);
        QTRY_VERIFY(done);
        QCOMPARE(item<QLabel>(&d, "lblTaitouDate", 0)->text(), QStringLiteral("2010/ 4/10(土)"));
    }

    // The timesheet's menu item opens the list in list mode over the user's period, for its
    // employee, with 代休設定 on.
    void fromTheTimesheetMenu()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // A period of 2 ends with the timesheet's month and reaches one month back: for month 4
        // the range runs from 3 to 4, as checked below.
        GstrKyushutsuIchiranKikan = QStringLiteral(" 2");
        // The pointer turns null if closing the sheet deletes it, which makes the later delete
        // harmless in either case.
        QPointer<KinmuHyo> sheet = new KinmuHyo;
        sheet->show();
        auto *menu = sheet->findChild<QAction *>(QStringLiteral("MenuKyushutu"));
        QVERIFY(menu->isEnabled());
        QVERIFY(sheet->findChild<QAction *>(QStringLiteral("MenuFurishutu"))->isEnabled());
        bool done = false;
        QTimer::singleShot(0, this, [&] {
            auto *l = qobject_cast<KyushutuListScreen *>(QApplication::activeModalWidget());
            QVERIFY(l);
            QVERIFY(!l->selection);
            QCOMPARE(item<QComboBox>(l, "cmbMonth", 0)->currentText(), QStringLiteral(" 3"));
            QCOMPARE(item<QComboBox>(l, "cmbMonth", 1)->currentText(), QStringLiteral(" 4"));
            // List mode also shows 3/27, which is made up for already. 4/10 is absent because this
            // test does not call moreHolidayWork().
            QCOMPARE(firstColumn(l->grid()), (QStringList{"2010/ 3/27(土)", "2010/ 4/ 3(土)"}));
            QVERIFY(child<QPushButton>(l, "cmdDaikyu")->isEnabled());
            QVERIFY(!child<QLabel>(l, "lblMessage")->isVisible());
            // Closes the list, which lets menu->trigger() return.
            QTest::keyClick(l, Qt::Key_F12);
            done = true;
        });
        menu->trigger();
        QTRY_VERIFY(done);
        // The flag is global, so it is set only around the closing of the sheet and put back for
        // the tests that follow.
        GblnSystemEnd = true;
        sheet->close();
        delete sheet;
        GblnSystemEnd = false;
    }

    // 振替休日設定 takes Enter and Escape and no function key.
    void furikyuDialogKeys()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        KinmuHyoLogic logic(kinmuHyoDocument());
        logic.shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        logic.MblnKngnUpdKinmu = true;
        // The row is built by hand. The label's 8.0 hours come from its 480 minutes, not from the
        // nine hours between the two times.
        const WorkdayLists::Furishutu row{"2010/ 3/28(日)", "09:00", "18:00", 480, ""};
        // Escape has to go first: it expects an empty link on kd(19), and the pass with Enter
        // leaves one there.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            LeaveLinks::FurikyuSettei f(logic, row, kMonth, 20);
            FurikyuSetteiDialog dlg(f);
            QCOMPARE(dlg.lblKinmu->text(), QStringLiteral("09:00～18:00 (8.0Ｈ）"));
            bool done = false;
            QTimer::singleShot(0, this, [&] {
                QTest::keyClick(&dlg, Qt::Key_F11);
                QTest::keyClick(&dlg, Qt::Key_F12);
                QVERIFY(dlg.isVisible());
                // The date is chosen in both passes, so Escape has a real change to discard. The
                // entry's leading space is part of the text to match.
                dlg.cmbFurikyuDate->setCurrentText(QStringLiteral(" 2010/ 4/ 9(金)"));
                QTest::keyClick(&dlg, key);
                done = true;
            });
            dlg.exec();
            QTRY_VERIFY(done);
            const bool ok = key == Qt::Key_Return;
            QCOMPARE(dlg.outcome(), ok ? LeaveLinks::Outcome::Stored : LeaveLinks::Outcome::Unchanged);
            QCOMPARE(kd(19).事由[0].対応出勤日, ok ? QStringLiteral("2010/ 3/28(日)") : QString());
        }
    }

    // A substitute holiday in the second slot beside a linked leave in the first: its button says
    // that only a first reason takes a workday, opens no list and leaves both links as they are.
    void furikyuInTheSecondSlot()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        // 4/10 is set up as a substitute workday that could be linked, so an empty list cannot be
        // the reason why none opens.
        GsubSetJiyuCode(kd(20), 0, QStringLiteral("振出"), false);
        times(20, "09:00", "18:00");
        GsubSetJiyuCode(kd(19), 0, QStringLiteral("前代"), false);
        kd(19).事由[0].対応出勤日 = kMar27Link;
        kd(19).事由[0].代休時間 = 180;
        GsubSetJiyuCode(kd(19), 1, QStringLiteral("振休"), false);
        GstrKyushutsuIchiranKikan = QStringLiteral(" 2");
        ShosaiSettei d;
        fromKinmuHyo(d.logic());
        d.openFor(nullptr, QStringLiteral("9"), kinmuHyoDocument(), GintYukyuZan, GintHanYukyuZan);
        QCOMPARE(item<QComboBox>(&d, "cmbJiyuuName", 1)->currentText(), ShosaiFixture::item(QStringLiteral("振休")));
        QPushButton *set = item<QPushButton>(&d, "cmdTaiouSet", 1);
        QVERIFY(set->isEnabled());
        set->click();
        // No timer is needed here, as the click returns without opening a modal list.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("振替出勤日設定不可"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("振休の振替出勤日は事由１でのみ設定できます。"));
        // Read from the dialog's own day, where a wrong link would appear before the dialog is
        // closed.
        QCOMPARE(d.logic().day().事由[0].対応出勤日, kMar27Link);
        QCOMPARE(item<QLabel>(&d, "lblTaitouDate", 1)->text(), QString());
        QVERIFY(d.logic().day().事由[1].対応出勤日.isEmpty());
    }

    // List mode over the open timesheet: 代休設定 for its employee with the update right only,
    // and Excel while rows are shown; the dialog takes Enter and Escape and no function key.
    void listMode()
    {
        ScopedMessages m;
        if (!openStoredMonth(m_h))
            return;
        moreHolidayWork();
        // The list works on stored days, so the days changed in memory are saved first and then
        // loaded back as the open timesheet's month.
        QVERIFY(GsubSaveKinmuHyo(GtypKinmuData, GtypKinmuGetudo));
        loadMonth();
        KinmuHyoLogic logic(kinmuHyoDocument());
        logic.shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
        logic.MblnKngnUpdKinmu = true;
        KyushutuListScreen s;
        // The list keeps a plain pointer; logic is declared before s and therefore outlives it.
        s.timesheet = &logic;
        setRange(&s, "2010", " 3", "2010", " 4");
        s.show();
        QCOMPARE(firstColumn(s.grid()), (QStringList{"2010/ 3/27(土)", "2010/ 4/ 3(土)", "2010/ 4/10(土)"}));
        QCOMPARE(s.grid()->rows()[0].cells[4], QStringLiteral("2010/ 4/ 6(火) 代休"));
        // Counts every holiday-work day of the range, so it stays at 3 when the filter below hides
        // 3/27.
        QCOMPARE(s.lblKyushutu->text(), QStringLiteral("3"));
        QPushButton *cmdDaikyu = child<QPushButton>(&s, "cmdDaikyu");
        QVERIFY(cmdDaikyu->isEnabled());
        QVERIFY(child<QPushButton>(&s, "cmdExcel")->isEnabled());
        // The option filters without reading again.
        s.optTaisho[1]->setChecked(true);
        QCOMPARE(firstColumn(s.grid()), (QStringList{"2010/ 4/ 3(土)", "2010/ 4/10(土)"}));
        QCOMPARE(s.lblKyushutu->text(), QStringLiteral("3"));

        bool done = false;
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<DaikyuSetteiDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->lblKyushutu->text(), QStringLiteral("2010/ 4/ 3(土)"));
            QTest::keyClick(dlg, Qt::Key_F11);
            QTest::keyClick(dlg, Qt::Key_F12);
            QVERIFY(dlg->isVisible());
            // The kind is blank until a date is chosen. The choice then fills in 代休 and the full
            // 480 minutes, which leaves 480 - 480 = 0.0 to make up.
            QCOMPARE(dlg->cmbDaikyuKind[0]->currentText(), QStringLiteral(" "));
            dlg->cmbDaikyuDate[0]->setCurrentText(QStringLiteral(" 2010/ 4/ 9(金)"));
            QCOMPARE(dlg->cmbDaikyuKind[0]->currentText(), QStringLiteral(" 代休"));
            QCOMPARE(dlg->lblDaikyuTime[0]->text(), QStringLiteral("480"));
            QCOMPARE(dlg->lblMishoka->text(), QStringLiteral("0.0"));
            QTest::keyClick(dlg, Qt::Key_Return);
            done = true;
        });
        // Row 0 of the filtered list is 4/3, and F9 opens the same dialog as cmdDaikyu.
        s.grid()->selectRow(0);
        QTest::keyClick(&s, Qt::Key_F9);
        QTRY_VERIFY(done);
        QCOMPARE(kd(19).事由[0].事由コード, QStringLiteral("105"));
        QCOMPARE(kd(19).事由[0].対応出勤日, QStringLiteral("2010/ 4/ 3(土)"));
        // Refreshed from what was stored: 4/3 is made up for and leaves the filtered list.
        QCOMPARE(firstColumn(s.grid()), QStringList{"2010/ 4/10(土)"});

        // Escape closes the dialog without a change.
        done = false;
        // A full copy, so that a change to any compared day would be noticed, not just one to the
        // day picked in the dialog.
        const KinmuDays before = GtypKinmuData;
        QTimer::singleShot(0, this, [&] {
            auto *dlg = qobject_cast<DaikyuSetteiDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->cmbDaikyuDate[0]->setCurrentIndex(1);
            QTest::keyClick(dlg, Qt::Key_Escape);
            done = true;
        });
        cmdDaikyu->click();
        QTRY_VERIFY(done);
        // The comparison returns true for a difference, hence the negation.
        QVERIFY(!GfncblnCompareKinmuData(before, GtypKinmuData));

        // Without the update right the command stays off, and F9 does nothing.
        logic.MblnKngnUpdKinmu = false;
        // The button takes up the changed right only when the list is shown anew.
        s.showList();
        QVERIFY(!cmdDaikyu->isEnabled());
        QTest::keyClick(&s, Qt::Key_F9);
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &s);
        s.close();
    }
};

// The class is declared in a source file, so its generated moc code has to be included below.
QTEST_MAIN(TstWorkdayScreens)
#include "tst_workday_screens.moc"
