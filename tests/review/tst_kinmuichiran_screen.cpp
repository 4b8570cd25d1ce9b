/*
 * Drives the KinmuIchiran window with simulated keys, clicks and combo choices and compares what
 * its grid, combos and labels show with its list data and with the database. A test opens a
 * fixture database as one login user, creates the window on it, acts, and reads back through small
 * helpers that find the widgets by object name. The hand-off tests start from the list, the
 * timesheet or the main menu and follow which window is visible while values travel between them.
 * Login, connection, month and target employee are globals shared with the screens, so they have
 * to be set before a window is created, and cleanup() deletes the windows before it lets the
 * connection go.
 */
#include "core/gui/listgrid.h"
#include "core/gui/mainmenu.h"
#include "core/gui/screens.h"
#include "kinmulist_fixture.h"
#include "review/gui/kinmuichiran.h"
#include "review/gui/review_screens.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace KinmuListFixture;

// The timesheet list's window on both kinds: month keys, the unit cascade, the hand-offs to and
// from the timesheet and the stored sort preference.
class TstKinmuIchiranScreen : public QObject
{
    Q_OBJECT

    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // Logs in as 000002 on the database kind of the current data row. False means there is no
    // database to test on, and the callers return at once instead of failing.
    bool open()
    {
        m_h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        m_msg = std::make_unique<ScopedMessages>();
        return m_h.db != nullptr;
    }
    static QComboBox *combo(QObject *s, const char *name) { return s->findChild<QComboBox *>(QString::fromUtf8(name)); }
    static ListGrid *grid(QObject *s) { return s->findChild<ListGrid *>(QStringLiteral("fxgKinmuList")); }
    static QStringList shown(QObject *s)
    {
        QStringList out;
        for (const ListGrid::Row &r : grid(s)->rows())
            out << r.key;
        return out;
    }
    static QString cell(QObject *s, int row, int column)
    {
        return grid(s)->model()->index(row, column).data().toString();
    }
    KinmuIchiran *openList()
    {
        auto *s = new KinmuIchiran;
        s->show();
        if (!QTest::qWaitForWindowExposed(s))
            return nullptr;
        return s;
    }
    // Sends the key to the child with the focus, as a keyboard would, and to the window itself
    // when nothing in it has the focus.
    static void key(QWidget *s, int k) { QTest::keyClick(s->focusWidget() ? s->focusWidget() : s, Qt::Key(k)); }
    // Items read as code, full-width colon, name. The colon is part of the match so that K1 cannot
    // hit an item with a longer code such as K10; -1 if no item has the code.
    static int comboIndexOf(QComboBox *c, const QString &code)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(code + QStringLiteral("：")))
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Timesheet::registerScreens();
        Review::registerScreens();
    }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        m_msg.reset();
        GobjCADO.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }

    // Page Down steps back, Page Up forward; a section missing in the month falls back to its
    // department, and a chosen unit reloads the list.
    void monthKeysAndUnits_data() { TestDb::addKinds(); }
    void monthKeysAndUnits()
    {
        if (!open())
            return;
        CADO &db = *GobjCADO;
        // K2 starts on 2010/03/21, the day after the closing date of "2010 3", so the section
        // exists in "2010 4" and is missing one month earlier.
        QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K2', '二課', '', '二課', '', '01', '', 0,"
                                  " '2010/03/21', ?, ?)",
                                  {CADO::dateParam(KinmuFixture::kOpen), CADO::dateParam(KinmuFixture::kOpen)}, false));
        QVERIFY(employee(db, "000010", "高橋", "ﾀｶﾊｼ", "2000/01/01", KinmuFixture::kOpen));
        QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K2' where 社員番号 = '000010'", false));
        QPointer<KinmuIchiran> s = openList();
        QVERIFY(s);
        QCOMPARE(s->list().MstrNenGetudo, QStringLiteral("2010 4"));
        QCOMPARE(s->list().MstrBukaCd, QStringLiteral("K1"));
        QCOMPARE(shown(s), QStringList({"000001", "000002", "000003"}));
        QCOMPARE(s->findChild<QLabel *>("lblShainNum")->text(), QStringLiteral("3"));
        QComboBox *buka = combo(s, "cmbBuka");
        buka->setCurrentIndex(comboIndexOf(buka, "K2"));
        QCOMPARE(shown(s), QStringList({"000010"}));
        // With K2 gone in March the section code becomes empty and the list widens to the
        // department: the three members of K1 and 000010.
        key(s, Qt::Key_PageDown);
        QCOMPARE(combo(s, "cmbMonth")->currentText(), QStringLiteral(" 3"));
        QCOMPARE(s->list().MstrNenGetudo, QStringLiteral("2010 3"));
        QCOMPARE(s->list().MstrBukaCd, QString());
        QCOMPARE(shown(s), QStringList({"000001", "000002", "000003", "000010"}));
        key(s, Qt::Key_PageUp);
        QCOMPARE(s->list().MstrNenGetudo, QStringLiteral("2010 4"));
        QCOMPARE(combo(s, "cmbYear")->currentText(), QStringLiteral("2010"));
        combo(s, "cmbJigyosho")->setCurrentIndex(0); // the blank item: the whole company
        QCOMPARE(s->list().MstrJigyoshoCd, QString());
        QCOMPARE(shown(s).size(), 4);
        QVERIFY(s->grab().save(TestDb::tempDir().filePath(QStringLiteral("kinmuichiran-%1.png")
                                                         .arg(QString::fromLatin1(QTest::currentDataTag()).section(u'/', -1)))));
    }

    // Section K3 is set up on 2010/04/01: its manager's list keeps K3 in the locked combo in
    // "2010 3" and lists nobody there, whichever month it opens on; in "2010 4" it shows K3 by
    // its name and lists its two members.
    void lockedUnitNeverWidens_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("opensOn");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("opened on the month before/%s", kind) << k << "2010 3";
            QTest::addRow("opened on the section's month/%s", kind) << k << "2010 4";
        }
    }
    void lockedUnitNeverWidens()
    {
        QFETCH(QString, opensOn);
        m_h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000004"), true);
        if (!m_h.db)
            return;
        m_msg = std::make_unique<ScopedMessages>();
        // Set after the fixture's login and before the window is made, because the window takes
        // its opening month from this global.
        GstrNengetsudo = opensOn;
        QPointer<KinmuIchiran> s = openList();
        QVERIFY(s);
        // Three steps, so that the opening month is checked again after leaving it: March, April,
        // March or April, March, April.
        for (int step = 0; step < 3; ++step) {
            const bool march = s->list().MstrNenGetudo == QStringLiteral("2010 3");
            QVERIFY(!combo(s, "cmbBuka")->isEnabled());
            // The bare code without a name marks a section the month does not know. The empty list
            // beside it shows that a locked unit does not fall back to its department, as the free
            // K2 does in monthKeysAndUnits().
            QCOMPARE(combo(s, "cmbBuka")->currentText(), march ? QStringLiteral("K3") : QStringLiteral("K3：三課"));
            QCOMPARE(shown(s), march ? QStringList{} : QStringList({"000004", "000005"}));
            key(s, march ? Qt::Key_PageUp : Qt::Key_PageDown);
        }
        QVERIFY(m_msg->rec.shown.empty());
    }

    // A click on a row opens that employee's timesheet; closing it shows the list with the
    // totals as the timesheet stored them.
    void rowOpensTheTimesheet_data() { TestDb::addKinds(); }
    void rowOpensTheTimesheet()
    {
        if (!open())
            return;
        QPointer<KinmuIchiran> s = openList();
        QVERIFY(s);
        QCOMPARE(grid(s)->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("左クリック → 勤務表画面表示"));
        // The headings keep their leading blanks: 3 before "No.", 22 before the employee's.
        QCOMPARE(grid(s)->model()->headerData(0, Qt::Horizontal).toString(), QString(3, u' ') + "No.");
        QCOMPARE(grid(s)->model()->headerData(1, Qt::Horizontal).toString(), QString(22, u' ') + "社員番号・氏名");
        // 000001 has no stored month yet, so the hours cell is blank and not "0.0", while the
        // state already reads 未.
        QCOMPARE(cell(s, 0, 2), QStringLiteral(" 未"));
        QCOMPARE(cell(s, 0, 6), QString());
        const QRect r = grid(s)->visualRect(grid(s)->model()->index(0, 1));
        QTest::mouseClick(grid(s)->viewport(), Qt::LeftButton, {}, r.center());
        QPointer<KinmuHyo> sheet = qobject_cast<KinmuHyo *>(Screens::find("勤務表"));
        QVERIFY(sheet);
        QTRY_VERIFY(!s->isVisible());
        QCOMPARE(GstrTargetShainBng, QStringLiteral("000001"));
        sheet->logic().enterTime(KinmuFixture::kApr1, KinmuHyoLogic::Shukkin, "09:00");
        sheet->logic().enterTime(KinmuFixture::kApr1, KinmuHyoLogic::Taikin, "18:00");
        sheet->close();
        QTRY_VERIFY(s->isVisible());
        // The timesheet has stored the month by now: 31 unapproved days from 2010/03/21 to
        // 2010/04/20, 11 in March and 20 in April.
        QCOMPARE(mishonin("000001"), 31);
        QCOMPARE(cell(s, 0, 6), QStringLiteral("8.0"));
        QCOMPARE(s->findChild<QLabel *>("lblSumKinmuTime")->text(), QStringLiteral("8.0"));
        QVERIFY(!cell(s, 0, 3).isEmpty());
    }

    // Opened from a timesheet: rows open nothing, no heading tip; an approval made here is in the
    // timesheet when the list closes, and the timesheet holds its month again.
    void fromTheTimesheet_data() { TestDb::addKinds(); }
    void fromTheTimesheet()
    {
        if (!open())
            return;
        KinmuFixture::target("000001");
        QPointer<KinmuHyo> sheet = qobject_cast<KinmuHyo *>(Screens::create("勤務表"));
        QVERIFY(sheet);
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // Checked before the hand-off as well, or the same check after the return could not show
        // that the right to update came back.
        QVERIFY(sheet->MblnKngnUpdKinmu());
        QAction *menu = sheet->findChild<QAction *>("MenuKinmuList");
        QVERIFY(menu && menu->isEnabled());
        menu->trigger();
        QPointer<KinmuIchiran> s = qobject_cast<KinmuIchiran *>(Screens::find("勤務表一覧"));
        QVERIFY(s);
        QVERIFY(s->fromTimesheet());
        QTRY_VERIFY(!sheet->isVisible());
        QVERIFY(grid(s)->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        s->lblShain_Click(1);
        QCOMPARE(int(Screens::loaded().size()), 2);
        // Row 0, value 1 for 済. The hidden timesheet is on the same month under the same user, and
        // the approval has to go through all the same.
        s->cmbShonin_Click(0, 1);
        QCOMPARE(cell(s, 0, 2), QStringLiteral(" 済"));
        QCOMPARE(grid(s)->model()->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        QCOMPARE(mishonin("000001"), 0);
        s->close();
        QTRY_VERIFY(sheet->isVisible());
        // The timesheet loaded its document before the approval, so a flag of 1 and a count of 0
        // show that it took the stored values over on its return.
        QCOMPARE(int(sheet->logic().document().day(KinmuFixture::kApr1).承認未承認フラグ), 1);
        QCOMPARE(int(sheet->logic().document().month.未承認日数), 0);
        QVERIFY(sheet->MblnKngnUpdKinmu());
        // The key is the employee number followed directly by the month key. Exactly one row: the
        // month is held again, and held once.
        QCOMPARE(count(*GobjCADO, "select count(*) from 排他制御 where 使用社員番号 = '000002' and キーコード = ?",
                       QVariantList{QString(QStringLiteral("000001") + KinmuFixture::kMonth)}),
                 1);
    }

    // The main menu's F6 opens the list on the login user's own unit and month.
    void fromTheMainMenu_data() { TestDb::addKinds(); }
    void fromTheMainMenu()
    {
        if (!open())
            return;
        auto *menu = new MainMenu;
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QPushButton *f6 = arrayItem<QPushButton>(menu, QStringLiteral("cmdMenu"), 1);
        QVERIFY(f6 && f6->isEnabled());
        key(menu, Qt::Key_F6);
        QPointer<KinmuIchiran> s = qobject_cast<KinmuIchiran *>(Screens::find("勤務表一覧"));
        QVERIFY(s);
        QCOMPARE(s->MfrmCallGamen.data(), menu);
        QVERIFY(!s->fromTimesheet());
        QCOMPARE(s->list().MstrNenGetudo, QStringLiteral("2010 4"));
        QCOMPARE(combo(s, "cmbBuka")->currentText().section(u'：', 0, 0), QStringLiteral("K1"));
        QCOMPARE(shown(s), QStringList({"000001", "000002", "000003"}));
    }

    // The sort preference is written when the user changed it, and only then.
    void sortPreference_data() { TestDb::addKinds(); }
    void sortPreference()
    {
        if (!open())
            return;
        CADO &db = *GobjCADO;
        const auto setStored = [&db](int key, int dir) {
            return db.GfncblnExecute("update 社員一覧 set 勤務表一覧表示順 = ?, 勤務表一覧昇降区分 = ? where 社員番号 = '000002'",
                                     {key, dir}, false);
        };
        const auto stored = [] {
            return TestDb::rows("select 勤務表一覧表示順, 勤務表一覧昇降区分 from 社員一覧 where 社員番号 = '000002'").value(0);
        };
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20, {{"欠勤日数", 1}}));
        QVERIFY(storeMonth("000003", KinmuFixture::kMonth, 20, {{"欠勤日数", 2}}));
        QVERIFY(setStored(13, 1));
        QPointer<KinmuIchiran> s = openList();
        QVERIFY(s);
        QCOMPARE(combo(s, "cmbSort")->currentText(), QStringLiteral("欠勤日数"));
        QCOMPARE(combo(s, "cmbSortUpDown")->currentText(), QStringLiteral("降順"));
        // Descending by absences: 000003 has 2, 000001 has 1, and 000002, without a stored month,
        // counts as 0 and comes last.
        QCOMPARE(shown(s), QStringList({"000003", "000001", "000002"}));
        QCOMPARE(cell(s, 0, 0), QStringLiteral("1"));
        QVERIFY(setStored(3, 0)); // behind the list's back: closing unchanged keeps it
        s->close();
        // The window is deleted through the event loop after close(). Once the QPointer is null
        // its closing code has run, so only then does reading the preference back prove anything.
        QTRY_VERIFY(!s);
        QCOMPARE(stored(), QStringLiteral("3|0"));
        s = openList();
        QVERIFY(s);
        // The window came up with the stored 3|0, so choosing index 0, the employee number, is a
        // real change and closing has to write 0|0.
        combo(s, "cmbSort")->setCurrentIndex(0);
        QCOMPARE(shown(s), QStringList({"000001", "000002", "000003"}));
        s->close();
        QTRY_VERIFY(!s);
        QCOMPARE(stored(), QStringLiteral("0|0"));
    }
};

// Widgets need a QApplication, which this macro creates. The include after it brings in the moc
// code, because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstKinmuIchiranScreen)
#include "tst_kinmuichiran_screen.moc"
