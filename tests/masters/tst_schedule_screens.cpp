/*
 * Works the schedule list ScheduleIchiran and the registration screen ScheduleTorokuScreen against
 * a database and counts the rows they leave behind. open() prepares the database and the message
 * recorder, and list() then opens the list under a caller whose name decides whether it shares the
 * timesheet's document. Tests change that document directly and trigger a store by closing,
 * changing the month or choosing another employee. The registration tests pair the screen with
 * FakeDayDialog through openFrom(). cleanup() deletes the loaded screens before the database
 * handle is released.
 */
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/yukyu.h"
#include "rules/gui/kyujitsuichiran.h"
#include "rules/gui/rules_screens.h"
#include "rules/gui/scheduleichiran.h"
#include "rules/gui/scheduletoroku.h"
#include "rules/storage/kinmu_storage.h"
#include "storage/failing.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The day dialog as seen from the registration screen: its employee, rights and holder, and
// the refill it is asked for after a store.
class FakeDayDialog : public Screen
{
    Q_OBJECT
public:
    // Carries the screen name of the day dialog, while the fields are the values that openFrom()
    // hands on. Tests set them before that call, since they are copied there.
    FakeDayDialog() : Screen(QStringLiteral("詳細設定")) {}
    QString shain;
    bool mayUpdate = true;
    QString holder;
    int refills = 0;
    void MsubSetScheduleCombo() { ++refills; }
};

// The label has to exist, because the result of the search is used at once. Names end in the index
// of the cell or line.
QString label(QWidget *w, const QString &name) { return w->findChild<QLabel *>(name)->text(); }

// The registration screen opened from the dialog, handed its employee, rights and holder; the
// dialog follows its stores.
void openFrom(FakeDayDialog &day, ScheduleTorokuScreen &t)
{
    // The values have to be in place before the screen is shown. The dialog must be declared
    // before the registration screen, so that it outlives the pointer kept here.
    t.MfrmCallGamen = &day;
    t.MstrShainBng = day.shain;
    t.MblnKngnUpdKinmu = day.mayUpdate;
    t.MstrUserName = day.holder;
    QObject::connect(&t, &ScheduleTorokuScreen::linesStored, &day, &FakeDayDialog::MsubSetScheduleCombo);
}

} // namespace

using namespace KinmuFixture;

// The schedule list and the registration of schedule lines as a user works them.
class TstScheduleScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;
    // The database of one test; cleanup() releases it after the screens that read from it are
    // deleted.
    TestDb::Handle m_h;

    // The default user 000002 works on the data of employee 000001, so holder texts name 000002.
    // False means that the database could not be opened, and the test then returns.
    bool open(int kind, const QString &user = QStringLiteral("000002"))
    {
        m_h = KinmuFixture::open(TestDb::Kind(kind), user);
        if (!m_h.db)
            return false;
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

    // The timesheet showing 000001's April as stored.
    static KinmuDocument &timesheetMonth()
    {
        // The target is set before the month is read. The document is the shared one of the
        // timesheet, so what a test writes into the returned reference is what a list opened from
        // "勤務表" shows.
        target("000001");
        KinmuDocument &sheet = kinmuHyoDocument();
        GfnclngGetKinmuHyo("000001", kMonth, 20, "0", sheet.days, sheet.month, {1, 2, 0, 0, 0, 0, 0, 1}, "01", "02");
        // Marks the month just read as the stored state, so that a later edit counts as a change.
        sheet.markStored();
        return sheet;
    }

    // The list over a caller named after the opener, on 000001's April.
    ScheduleIchiran *list(Screen *caller)
    {
        // The month, closing day and employee are set before openChild(), which shows the list
        // with them. With closing day 20 the April month runs from 21 March to 20 April, cells 0
        // to 30.
        auto *s = new ScheduleIchiran;
        s->MstrNenGetudo = kMonth;
        s->MintSimeDay = 20;
        s->MstrShainBng = QStringLiteral("000001");
        caller->openChild(s);
        return s;
    }

    // The holiday calendar as the list opens it on its employee's pattern, the user holding the
    // master right.
    static KyujitsuIchiran *holidayCalendar(ScheduleIchiran *s)
    {
        // The screens are registered and the right is set before the click, because the list opens
        // the calendar through them. The result is null if no calendar has come up.
        Rules::registerScreens();
        GblnMasterKoushin = true;
        s->cmdKyujitu_Click();
        return qobject_cast<KyujitsuIchiran *>(Screens::find(QStringLiteral("休日一覧")));
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // The callback refers to local variables of the test that set it, so it is dropped before
        // anything else can call it.
        ScheduleIchiran::setDayDialog({});
        // The loop runs over a copy of the list, so a screen that leaves the loaded ones while it
        // is deleted does not disturb it.
        const QList<Screen *> all = Screens::loaded();
        for (Screen *s : all)
            delete s;
        m_msgs.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }

    void showsTheTimesheetsUnsavedMonth_data() { TestDb::addKinds(); }
    void showsTheTimesheetsUnsavedMonth()
    {
        if (!open(TestDb::currentKind()))
            return;
        // The shared month is loaded and then edited before the list opens; the edit is there in
        // memory and not in the database.
        KinmuDocument &sheet = timesheetMonth();
        sheet.days[kApr5].出勤時刻 = QStringLiteral("09:10");
        // The name "勤務表" makes the list take over the timesheet's document with its unsaved
        // change, instead of reading the month from the database.
        Screen timesheet(QStringLiteral("勤務表"));
        ScheduleIchiran *s = list(&timesheet);
        QCOMPARE(s->logic().doc.days[kApr5].出勤時刻, QStringLiteral("09:10"));
        QVERIFY(s->logic().doc.changed());
        // 21 March 2010 is a Sunday and a national holiday: the first cell.
        QCOMPARE(label(s, "lblDay_0"), QStringLiteral("21"));
        QCOMPARE(label(s, "lblShukujitu_0"), QStringLiteral("春分の日"));
        QCOMPARE(label(s, "lblDay_30"), QStringLiteral("20"));
        QCOMPARE(s->findChild<QComboBox *>("cmbName")->currentText().startsWith(u"000001"), true);
        // Closing over the timesheet's own month stores nothing.
        s->close();
        // Storing is left to the timesheet, which still holds the change after the list has
        // closed.
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別"), 0);
        QCOMPARE(sheet.days[kApr5].出勤時刻, QStringLiteral("09:10"));
    }

    void dayDialogEditStoredOnMonthChange_data() { TestDb::addKinds(); }
    void dayDialogEditStoredOnMonthChange()
    {
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        // The timesheet of the same month is open underneath, in this user's name.
        QCOMPARE(GfncstrSetHaita("勤務表", "0000012010 4"), QString());
        auto second = TestDb::openAgain(m_h);
        const Haita::Holder other{"01", "000003", "佐藤　一郎"};
        bool opened = false;
        // The callback stands for the day dialog and runs within MsubShowDetail(), as the check
        // right after that call shows. It changes the document through the list that comes with
        // the request.
        ScheduleIchiran::setDayDialog([&](ScheduleIchiran::DayRequest &r) {
            opened = true;
            QCOMPARE(r.dayText, QStringLiteral("5"));
            QVERIFY(r.mayUpdate);
            QCOMPARE(r.holder, QString());
            // Another user meets the month held, by the timesheet and by the dialog.
            QCOMPARE(Haita::take(*second, other, "勤務表", "0000012010 4"), QStringLiteral("000002：鈴木　花子"));
            r.list->logic().doc.days[kApr5].出勤時刻 = QStringLiteral("09:00");
            r.list->logic().doc.days[kApr5].退勤時刻 = QStringLiteral("18:00");
        });
        s->MsubShowDetail(QStringLiteral("5"));
        QVERIFY(opened);
        // The dialog's own entry is gone after it ends, but the hold on the timesheet remains,
        // since the timesheet of the same month is still open. Releasing both would let the other
        // user in.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御 where 画面 = '詳細設定'"), 0);
        QCOMPARE(Haita::take(*second, other, "勤務表", "0000012010 4"), QStringLiteral("000002：鈴木　花子"));
        // The dialog's edit is in the document alone until the list leaves the month.
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別"), 0);
        s->findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(s->MstrNenGetudo, QStringLiteral("2010 5"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 年月度 = '2010 4' and 出勤時刻 = '09:00'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別 where 年月度 = '2010 4'"), 1);
    }

    // A month whose store fails on closing is not lost: the list stays with it, and only a
    // second close offers to give it up.
    void failedStoreKeepsTheList_data() { TestDb::addKinds(); }
    void failedStoreKeepsTheList()
    {
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("メインメニュー"));
        const QPointer<ScheduleIchiran> s = list(&menu);
        s->show();
        // Months other than "2010 5" fail at the commit, so April gets through the whole store and
        // is refused at its end.
        QVERIFY(Failing::atCommitUnless(*GobjCADO, "勤務表月度別", "年月度", {"2010 5"}));
        s->logic().doc.days[kApr5].出勤時刻 = QStringLiteral("09:00");
        s->logic().doc.days[kApr5].退勤時刻 = QStringLiteral("18:00");

        // The first close tries to store, reports the failure and stays open with the edit still
        // in the document.
        s->close();
        QVERIFY(s && s->isVisible());
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(s->logic().doc.days[kApr5].出勤時刻, QStringLiteral("09:00"));

        // The recorder is emptied so that the title checked next belongs to the second close. This
        // one asks before giving the data up, and No keeps the list open.
        m_msgs->rec.clear();
        m_msgs->rec.setNextAnswer(MsgBox::AnsNo);
        s->close();
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("終了確認"));
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("勤務データが格納されていません。変更を破棄して閉じますか？"));
        QVERIFY(s && s->isVisible());

        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        // The closed list may be deleted at once or later, so both a null pointer and a hidden
        // window are accepted. The edit was discarded and no row was written.
        QVERIFY(!s || !s->isVisible());
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別"), 0);
    }

    // Choosing another employee stores the shown month first; when that store fails the list
    // stays on the month with its change, the name combo showing its employee again.
    void employeeChangeStoresFirst_data()
    {
        QTest::addColumn<bool>("fails");
        // The kind of database has no column of its own; it stands in the row name, and each case
        // gets one row for each kind.
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("stored/%s", kind) << false;
            QTest::addRow("store fails/%s", kind) << true;
        }
    }
    void employeeChangeStoresFirst()
    {
        QFETCH(bool, fails);
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("メインメニュー"));
        const QPointer<ScheduleIchiran> s = list(&menu);
        s->show();
        // April is refused at the commit here too, so the change of employee meets a failed store.
        if (fails)
            QVERIFY(Failing::atCommitUnless(*GobjCADO, "勤務表月度別", "年月度", {"2010 5"}));
        s->logic().doc.days[kApr5].出勤時刻 = QStringLiteral("09:00");
        s->logic().doc.days[kApr5].退勤時刻 = QStringLiteral("18:00");
        auto *name = s->findChild<QComboBox *>("cmbName");
        // Choosing the entry sets off the store of the shown month and then the change to 000003.
        // The query below looks for the edit under the previous employee, 000001.
        name->setCurrentIndex(GfncintGetComboIndex(name, QStringLiteral("000003")));
        const QString stored = "select count(*) from 勤務表日別 where 社員番号 = '000001' and 出勤時刻 = '09:00'";
        if (fails) {
            QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("格納失敗"));
            QCOMPARE(count(*GobjCADO, stored), 0);
            // The combo has already moved to the new name when the store fails, so it has to be
            // set back. Otherwise it would name 000003 above the month of 000001.
            QCOMPARE(s->MstrShainBng, QStringLiteral("000001"));
            QVERIFY(name->currentText().startsWith(u"000001"));
            QCOMPARE(s->logic().doc.days[kApr5].出勤時刻, QStringLiteral("09:00"));
            QVERIFY(s->logic().doc.changed());
        } else {
            QCOMPARE(count(*GobjCADO, stored), 1);
            QCOMPARE(s->MstrShainBng, QStringLiteral("000003"));
            QVERIFY(name->currentText().startsWith(u"000003"));
            QVERIFY(!s->logic().doc.changed());
        }
    }

    // The holiday calendar reloads the list after storing a pattern (cmbName_Click): what was
    // changed on the shown month is stored first and shown again, not read away.
    void reloadStoresFirst_data()
    {
        QTest::addColumn<bool>("fromCalendar");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("reload/%s", kind) << false;
            QTest::addRow("pattern stored in the calendar opened here/%s", kind) << true;
        }
    }
    void reloadStoresFirst()
    {
        QFETCH(bool, fromCalendar);
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        // The edits are made in the list's own document, since it was opened from the menu; a
        // plain reload would replace them with the empty stored days.
        s->logic().doc.days[kApr5].出勤時刻 = QStringLiteral("09:00");
        s->logic().doc.days[kApr5].退勤時刻 = QStringLiteral("18:00");
        if (fromCalendar) {
            KyujitsuIchiran *h = holidayCalendar(s);
            QVERIFY(h);
            // Storing a new name in the calendar makes the list reload by itself; the other case
            // calls the same reload directly. The results expected below are the same for both.
            h->findChild<QLineEdit *>("txtKyujituPtnName")->setText(QStringLiteral("新しい名前"));
            QVERIFY(h->saveRecord());
        } else {
            s->cmbName_Click();
        }
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表日別 where 社員番号 = '000001' and 年月度 = '2010 4'"
                                  " and 出勤時刻 = '09:00' and 退勤時刻 = '18:00'"), 1);
        QCOMPARE(s->logic().doc.days[kApr5].出勤時刻, QStringLiteral("09:00"));
        // The month was read again after the store, so the times now come from the database and
        // nothing is left to save.
        QVERIFY(!s->logic().doc.changed());
        QCOMPARE(s->MstrShainBng, QStringLiteral("000001"));
    }

    // Opened from the timesheet and closed on another month, the list has the timesheet's
    // paid-leave counters read again (its stores may have taken days); closed on the timesheet's
    // own month, the counters it handed back stay.
    void closingRereadsTheCounters_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("zan");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("closed on another month/%s", kind) << true << 20;
            QTest::addRow("closed on the timesheet's month/%s", kind) << false << 10;
        }
    }
    void closingRereadsTheCounters()
    {
        QFETCH(bool, moved);
        if (!open(TestDb::currentKind()))
            return;
        timesheetMonth();
        // The database holds 20 days left (the year's grant); the timesheet still shows 10.
        int hoyu = 0, zan = 0, hanHoyu = 0, hanZan = 0;
        QVERIFY(GsubGetYukyuZan("000001", GintTargetNendo, hoyu, zan, hanHoyu, hanZan));
        QCOMPARE(zan, 20);
        // The counter is set to 10 on purpose, against 20 in the database. The value after closing
        // then tells whether it was read again.
        GintYukyuHoyu = 20;
        GintYukyuZan = 10;
        Screen timesheet(QStringLiteral("勤務表"));
        ScheduleIchiran *s = list(&timesheet);
        if (moved) {
            s->findChild<QPushButton *>("cmdNxtMth")->click();
            QCOMPARE(s->MstrNenGetudo, QStringLiteral("2010 5"));
        }
        s->close();
        // QTEST compares with the column "zan" of the data row, not with the local variable of
        // that name: 20 after moving to May, 10 if the list stayed on April.
        QTEST(GintYukyuZan, "zan");
        QCOMPARE(GintYukyuHoyu, 20);
    }

    // Closing, the list has the timesheet that opened it show its month again, unless the
    // program is ending; the list opened elsewhere asks nothing of the timesheet.
    void closingRedrawsTheTimesheet_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("ending");
        QTest::addColumn<int>("redraws");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("from the timesheet/%s", kind) << "勤務表" << false << 1;
            QTest::addRow("from the timesheet, the program ending/%s", kind) << "勤務表" << true << 0;
            QTest::addRow("from the main menu/%s", kind) << "メインメニュー" << false << 0;
        }
    }
    void closingRedrawsTheTimesheet()
    {
        QFETCH(QString, opener);
        QFETCH(bool, ending);
        if (!open(TestDb::currentKind()))
            return;
        timesheetMonth();
        Screen caller(opener);
        ScheduleIchiran *s = list(&caller);
        int redraws = 0;
        // Connected after the list is open, so the count covers the closing. The caller is the
        // context object, and the connection ends with it.
        connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthRecomputed, &caller, [&redraws] { ++redraws; });
        GblnSystemEnd = ending;
        s->close();
        // The flag is lowered before the comparison, because a failed comparison returns from the
        // test and would leave it set for the next one.
        GblnSystemEnd = false;
        QTEST(redraws, "redraws");
    }

    // With no employee chosen, another month keeps the chosen office, department and section.
    void monthChangeKeepsTheUnits_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("buka");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("no employee/%s", kind) << "cmbName" << "K1：一課";
            QTest::addRow("no section/%s", kind) << "cmbBuka" << "";
        }
    }
    void monthChangeKeepsTheUnits()
    {
        QFETCH(QString, blank);
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        // Entry 0 is the blank one. Emptying the section leaves no employee either, so both rows
        // start with an empty number.
        s->findChild<QComboBox *>(blank)->setCurrentIndex(0);
        QCOMPARE(s->MstrShainBng, QString());
        s->findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(s->MstrNenGetudo, QStringLiteral("2010 5"));
        QCOMPARE(s->findChild<QComboBox *>("cmbJigyosho")->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(s->findChild<QComboBox *>("cmbBumon")->currentText(), QStringLiteral("B1：営業"));
        // With just the name blank the section "K1：一課" stays chosen; with the section blank it
        // stays blank, and office and department are kept in both cases.
        QTEST(s->findChild<QComboBox *>("cmbBuka")->currentText(), "buka");
        QCOMPARE(s->findChild<QComboBox *>("cmbName")->currentText(), QString());
        QCOMPARE(s->MstrShainBng, QString());
        QCOMPARE(label(s, "lblSchedule_0"), QString());
    }

    // The holiday calendar opened from the list renames the employee's holiday pattern: the
    // list's own copies of the code follow, so the month it reads again keeps its holidays.
    void holidayPatternRenameFollowed_data() { TestDb::addKinds(); }
    void holidayPatternRenameFollowed()
    {
        if (!open(TestDb::currentKind()))
            return;
        // Month and day are stored with a leading blank, ' 4' and ' 6'. The holiday belongs to
        // pattern 0, the one that the employee has at this point.
        QVERIFY(GobjCADO->GfncblnExecute("insert into 会社規定休日一覧 values ('01', '0', '2010', ' 4', ' 6', '（火）', '創立記念日', 1)",
                                         false));
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        QCOMPARE(s->logic().kyujitsuPtnCd, QStringLiteral("0"));
        KyujitsuIchiran *h = holidayCalendar(s);
        QVERIFY(h);
        // A changed code in the calendar renames the pattern. The employee's row has to follow,
        // and so do the copies that the open list holds, or its next read would look for pattern
        // 0.
        h->findChild<QLineEdit *>("txtKyujituPtnCd")->setText("X0");
        QVERIFY(h->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 休日パターンコード = 'X0'"), 1);
        QCOMPARE(s->logic().kyujitsuPtnCd, QStringLiteral("X0"));
        // The filter holds a list of codes, and contains() compares whole entries: "X0" is no
        // match for "0".
        QVERIFY(!s->filter()->kyujitsuPtnCd.contains(QStringLiteral("0")));
        QCOMPARE(label(s, "lblShukujitu_16"), QStringLiteral("創立記念日")); // 6 April, read under the new code
        h->close();
    }

    void onlyTheEmployeesPattern_data() { TestDb::addKinds(); }
    void onlyTheEmployeesPattern()
    {
        if (!open(TestDb::currentKind()))
            return;
        // Two company holidays on neighbouring days, the second under pattern 9, which this
        // employee does not have. Its cell has to stay empty.
        QVERIFY(GobjCADO->GfncblnExecute("insert into 会社規定休日一覧 values ('01', '0', '2010', ' 4', ' 6', '（火）', '創立記念日', 1),"
                                         " ('01', '9', '2010', ' 4', ' 7', '（水）', '他の休日', 1)",
                                         false));
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        QCOMPARE(label(s, "lblShukujitu_16"), QStringLiteral("創立記念日")); // 6 April
        QCOMPARE(label(s, "lblShukujitu_17"), QString());                // 7 April
    }

    // A line of two times and four kanji shows whole in its cell; its tool tip holds the line.
    void lineFitsItsCell()
    {
        if (!open(0))
            return;
        QVERIFY(GobjCADO->GfncblnExecute("insert into スケジュール一覧 values ('01', '000001', '2010 4', 3, 15, ' 5', '（月）', 1, "
                                         "'09:00', '10:00', '顧客訪問')",
                                         false));
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        // The width of the label is that of the real layout only after the window is exposed, so
        // the test waits before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // Each cell shows four lines, so the first line of 5 April, cell 15, has the index 15 × 4
        // = 60.
        auto *line = s->findChild<QLabel *>("lblSchedule_60");
        QCOMPARE(line->text(), QStringLiteral("09:00-10:00 顧客訪問"));
        QVERIFY(line->contentsRect().width() >= line->fontMetrics().horizontalAdvance(line->text()));
        QCOMPARE(line->toolTip(), line->text());
    }

    void linesFiveToEight_data() { TestDb::addKinds(); }
    void linesFiveToEight()
    {
        if (!open(TestDb::currentKind()))
            return;
        // '__:__' is the stored form of an empty time. A line with a start alone shows as "09:00-
        // 朝礼", and a line without times shows its text alone.
        QVERIFY(GobjCADO->GfncblnExecute("insert into スケジュール一覧 values ('01', '000001', '2010 4', 3, 15, ' 5', '（月）', 1, "
                                         "'09:00', '__:__', '朝礼'), ('01', '000001', '2010 4', 3, 15, ' 5', '（月）', 5, "
                                         "'__:__', '__:__', '五行目')",
                                         false));
        Screen menu(QStringLiteral("メインメニュー"));
        ScheduleIchiran *s = list(&menu);
        QCOMPARE(label(s, "lblSchedule_60"), QStringLiteral("09:00- 朝礼"));
        s->toggleLines(15);
        QCOMPARE(label(s, "lblSchedule_60"), QStringLiteral("五行目"));
        s->toggleLines(15);
        QCOMPARE(label(s, "lblSchedule_60"), QStringLiteral("09:00- 朝礼"));
    }

    void registrationRenumbers_data() { TestDb::addKinds(); }
    void registrationRenumbers()
    {
        if (!open(TestDb::currentKind()))
            return;
        // The global target is set to another employee on purpose. The rows have to go to 000001,
        // the employee handed over by the dialog, and none to 000002.
        GstrTargetShainBng = QStringLiteral("000002");
        FakeDayDialog day;
        day.shain = QStringLiteral("000001"); // the dialog shows another employee than the timesheet
        ScheduleTorokuScreen t;
        openFrom(day, t);
        t.show();
        QCOMPARE(label(&t, "lblNo_0"), QStringLiteral("1"));
        QVERIFY(!t.cmdUpdate->isEnabled());
        // Lines count from 0 here, so the second and the fifth are filled and the rest stay empty.
        t.mskStart(1)->setTime("09:00");
        t.mskEnd(1)->setTime("09:30");
        t.txtSchedule(1)->setText("朝礼");
        t.txtSchedule(4)->setText("掃除");
        QVERIFY(t.cmdUpdate->isEnabled());
        // Storing closes the gaps: the filled lines become ROW_NO 1 and 2 in their order. The
        // signal reaches the dialog once, and the button goes off until the next change.
        t.cmdUpdate_Click();
        QVERIFY(!t.cmdUpdate->isEnabled());
        QCOMPARE(day.refills, 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from スケジュール登録 where 社員番号 = '000001' and ROW_NO = 1 "
                                  "and 開始時刻 = '09:00' and スケジュール = '朝礼'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from スケジュール登録 where 社員番号 = '000001' and ROW_NO = 2 "
                                  "and 開始時刻 = '__:__' and スケジュール = '掃除'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from スケジュール登録 where 社員番号 = '000002'"), 0);
    }

    void registrationShowsTheOffendingLine_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("scroll");
        // Ten lines are visible, and the screen scrolls no further than needed. Index 36 becomes
        // the last visible one at 36 - 9 = 27, index 2 becomes the first at 2, and index 14 lies
        // within 10 to 19, so nothing moves.
        QTest::addRow("line 37 below lines 1 to 10") << 0 << 36 << 27;
        QTest::addRow("line 3 above lines 11 to 20") << 10 << 2 << 2;
        QTest::addRow("line 15 among lines 11 to 20") << 10 << 14 << 10;
    }
    void registrationShowsTheOffendingLine()
    {
        if (!open(0))
            return;
        QFETCH(int, shown);
        QFETCH(int, line);
        FakeDayDialog day;
        day.shain = QStringLiteral("000001");
        ScheduleTorokuScreen t;
        openFrom(day, t);
        t.show();
        // A start time without an end time is what the save refuses. It is put straight into the
        // data, so the line need not be visible when it is filled.
        t.data.lines[size_t(line)].開始時刻 = QStringLiteral("10:00");
        t.setScroll(shown);
        t.data.lines[size_t(line)].スケジュール = QStringLiteral("x");
        // The check stops the save before anything is written, reports the missing end time and
        // brings the line into view.
        QVERIFY(!t.MfncblnSaveData());
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("終了時刻が未入力です。"));
        QTEST(t.scroll(), "scroll");
        QCOMPARE(count(*GobjCADO, "select count(*) from スケジュール登録"), 0);
    }

    void registrationReadOnly()
    {
        if (!open(0))
            return;
        FakeDayDialog day;
        day.shain = QStringLiteral("000001");
        day.mayUpdate = false;
        day.holder = QStringLiteral("000003：佐藤　一郎");
        ScheduleTorokuScreen t;
        openFrom(day, t);
        t.show();
        // The holder's text appears in the title in brackets, and the line fields are disabled, so
        // the dialog's state carries over to this screen.
        QVERIFY(t.windowTitle().endsWith(QStringLiteral("スケジュール登録　「000003：佐藤　一郎」使用中")));
        QVERIFY(!t.txtSchedule(0)->isEnabled());
    }

    // Scrolling keeps the focus on the line it was in: the text of line 4 moves up a row.
    void registrationScrollKeepsTheLine()
    {
        if (!open(0))
            return;
        FakeDayDialog day;
        day.shain = QStringLiteral("000001");
        ScheduleTorokuScreen t;
        openFrom(day, t);
        t.show();
        QApplication::setActiveWindow(&t);
        t.txtSchedule(3)->setFocus();
        // The focus arrives with the activation of the window, which may take a turn of the event
        // loop, hence the wait before scrolling.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.txtSchedule(3)));
        t.setScroll(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.txtSchedule(2)));
    }

    void registrationList_data()
    {
        QTest::addColumn<bool>("firstEmpty");
        QTest::addColumn<int>("count");
        QTest::addRow("three leading lines") << false << 3;
        QTest::addRow("first line without text") << true << 0;
    }
    void registrationList()
    {
        QFETCH(bool, firstEmpty);
        ScheduleToroku data;
        // Just the row numbers are filled at first, counting from 1; the lines without further
        // values stand for empty ones.
        for (int i = 0; i < ScheduleToroku::kLines; ++i)
            data.lines[size_t(i)].ROW_NO = i + 1;
        data.lines[0].スケジュール = firstEmpty ? QString() : QStringLiteral("朝礼");
        data.lines[0].開始時刻 = QStringLiteral("09:00");
        data.lines[0].終了時刻 = QStringLiteral("09:15");
        data.lines[1].スケジュール = QStringLiteral("会議");
        data.lines[2].スケジュール = QStringLiteral("報告");
        data.lines[4].スケジュール = QStringLiteral("五行目");
        // Starts at -1, a value that no case expects, so a count that was not set would show.
        int n = -1;
        const VariantTable t = ScheduleTorokuScreen::listTable(data, &n);
        QTEST(n, "count");
        // The table has one row more than the count, because row 0 holds the headings.
        QCOMPARE(t.rows(), n + 1);
        QCOMPARE(t(0, 0).toString(), QStringLiteral("No."));
        QCOMPARE(t(0, 3).toString(), QStringLiteral("スケジュール"));
        if (n == 3) {
            QCOMPARE(t(1, 1).toString(), QStringLiteral("09:00"));
            QCOMPARE(t(2, 1).toString(), QString()); // "__:__" is listed empty
            QCOMPARE(t(3, 0).toInt(), 3);
        }
    }
};

// As the classes with Q_OBJECT are defined in this source file, their generated code is included
// at its end.
QTEST_MAIN(TstScheduleScreens)
#include "tst_schedule_screens.moc"
