#include "core/gui/screens.h"
#include "core/haita.h"
#include "employees/gui/kakushumasterlist.h"
#include "sheet_screens.h"
#include "support/screenprobe.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "timesheet/late_unit_views.h"
#include "worksheets/gui/sagyohyo.h"
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;
using namespace ScreenProbe;

namespace {

using SheetMonth::kShain;

QList<int> daySums(const SagyoHyoSheet &s)
{
    QList<int> v;
    for (int d = 0; d < s.MintDayCount; ++d) {
        int sum = 0;
        for (int r = 0; r < s.rowCount(); ++r)
            sum += s.minutes(r, d);
        v << sum;
    }
    return v;
}

void grab(QWidget *w, const char *name)
{
    const QString path = QDir(QStringLiteral(KORVANI_TEST_GRAB_DIR)).filePath(QString::fromUtf8(name) + ".png");
    QVERIFY(w->grab().save(path));
}

} // namespace

class TstSagyoHyoScreen : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> kinmu;

    // The timesheet of 000001's "2010 4" shown with 09:00 to 18:00 typed on 4/1, not stored,
    // and its F8 pressed: the sheet it opens, or null.
    SagyoHyo *openWithF8()
    {
        target(kShain);
        kinmu = new KinmuHyo;
        kinmu->show();
        type(box(kinmu, "mskShukkin", kApr1), "0900");
        type(box(kinmu, "mskTaikin", kApr1), "1800");
        if (!child<QPushButton>(kinmu, "cmdSagyo")->isEnabled())
            return nullptr;
        QTest::keyClick(kinmu, Qt::Key_F8);
        return qobject_cast<SagyoHyo *>(Screens::find(SagyoHyo::kGamen));
    }

    SagyoHyo *openSheet()
    {
        SagyoHyo *s = SheetScreens::sheet(true);
        s->show();
        return s;
    }
    // The sheet of April, March having the jobs A01 and A02 (process K1) besides the leave row.
    SagyoHyo *openWithLastMonthsJobs(CADO &db)
    {
        if (!db.GfncblnExecute("insert into 作業表月度別 values ('01', '000001', '20091', '2010 3', 0, 'A01', '', 0, 0, 0),"
                               " ('01', '000001', '20091', '2010 3', 1, 'A02', 'K1', 0, 0, 0),"
                               " ('01', '000001', '20091', '2010 3', -1, '有休・半有休', '', 0, 0, 0)",
                               false))
            return nullptr;
        SheetMonth::inMemory();
        return openSheet();
    }

private slots:
    void initTestCase() { SheetScreens::initTestCase(); }
    void cleanup() { SheetScreens::cleanup(); }

    // As the timesheet: around section K3, set up on 2010/04/01, the locked section never widens
    // and no employee of another section is offered; the own-data user keeps his own sheet.
    void lockedUnitNeverWidens_data() { addLateUnitViews(); }
    void lockedUnitNeverWidens()
    {
        QFETCH(QString, user);
        QFETCH(QList<MonthView>, views);
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), user, true);
        if (!h.db)
            return;
        SagyoHyo *s = SheetScreens::sheet(false);
        s->MstrBukaCd = QStringLiteral("K3");
        s->MstrShainBng = user;
        s->show();
        QCOMPARE(walkAroundTheLateUnit(s), views);
        QVERIFY(m.rec.shown.empty());
    }

    // F8 of the timesheet opens the sheet on its month, with the edits the timesheet holds; the
    // sheet's closing stores it, and the timesheet's next store re-stores it, balanced.
    void f8OpensTheSheet_data() { TestDb::addKinds(); }
    void f8OpensTheSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        SagyoHyo *s = openWithF8();
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QVERIFY(!kinmu->isVisible());
        QCOMPARE(child<QComboBox>(s, "cmbName")->currentText(), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(child<QComboBox>(s, "cmbYear")->currentText(), QStringLiteral("2010"));
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 4"));
        QCOMPARE(s->sheet().minutes(0, kApr1), 480); // not yet stored by the timesheet
        QVERIFY(s->holdsSheet());
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("作業表")));
        // Today (4/15, slot 25) is the rightmost column.
        QCOMPARE(s->hsb()->value(), 25 - 7);
        QCOMPARE(label(s, "lblDay", 7)->text(), QStringLiteral("15"));
        s->hsb()->setValue(kApr1 - 2);
        QCOMPARE(s->txtTime(2)->text(), QStringLiteral("8.0"));
        QVERIFY(s->txtTime(2)->isEnabled());
        QVERIFY(!s->txtTime(3)->isEnabled()); // 4/2: nothing typed
        grab(s, "sagyohyo");
        child<QPushButton>(s, "cmdClose")->click();
        QTRY_VERIFY(kinmu->isVisible());
        QCOMPARE(TestDb::rows("select 日, 作業IDX, 実績時間 from 作業表日別"), QStringList{" 1|0|480"});
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '作業表'"), 0);

        // A longer day, then another month: the timesheet stores, and the sheet follows.
        type(box(kinmu, "mskTaikin", kApr1), "2000");
        child<QPushButton>(kinmu, "cmdNxtMth")->click();
        QCOMPARE(TestDb::rows("select 日, 作業IDX, 実績時間 from 作業表日別 where 年月度 = ?", {kMonth}),
                 QStringList{" 1|0|600"});
        QVERIFY(m.rec.shown.empty());
    }

    // Opened with F8 from the timesheet and closed with F12 while a time cell has the focus, the
    // sheet leaves no exclusive-use row.
    void f12FromTheTimesheetLeavesNoRow_data() { TestDb::addKinds(); }
    void f12FromTheTimesheetLeavesNoRow()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        SagyoHyo *s = openWithF8();
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '作業表'"), 1);
        s->hsb()->setValue(kApr1 - 2);
        s->activateWindow();
        s->txtTime(2)->setFocus();
        QTRY_VERIFY(s->txtTime(2)->hasFocus());
        QTest::keyClick(s->txtTime(2), Qt::Key_F12);
        QTRY_VERIFY(kinmu->isVisible());
        QCOMPARE(TestDb::rows("select 画面, キーコード from 排他制御 where 画面 = '作業表'"), QStringList{});
        QVERIFY(m.rec.shown.empty());
    }

    // Another user holds the employee-month: the sheet is read-only, and closing it writes nothing.
    void heldElsewhereIsReadOnly_data() { TestDb::addKinds(); }
    void heldElsewhereIsReadOnly()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        SheetMonth::inMemory();
        const Haita::Holder other{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};
        QCOMPARE(Haita::take(*h.db, other, SagyoHyo::kGamen, kShain + kMonth), QString());
        SagyoHyo *s = openSheet();
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("　「000002：鈴木　花子」使用中")));
        QVERIFY(!s->holdsSheet());
        QVERIFY(!s->MblnEnableData());
        QVERIFY(s->sheet().MfncblnChangedSagyoData()); // the load balanced it, yet it is not the user's to store
        for (int i = 0; i < 80; ++i) // txtTime(0) … txtTime(79)
            QVERIFY(!s->txtTime(i)->isEnabled());
        QVERIFY(!s->cmbSagyo(0)->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdPreMonthCopy")->isEnabled());
        grab(s, "sagyohyo_held");
        s->close();
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '作業表' and 使用社員番号 = '000002'"), 1);
    }

    // A user who may see the employee-month but not update it: the sheet is read-only, takes no
    // exclusive-use row, and neither leaving the month nor closing writes anything.
    void withoutTheRightIsReadOnly_data() { TestDb::addKinds(); }
    void withoutTheRightIsReadOnly()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("insert into 権限一覧 values ('01', 'R5', '閲覧', 0, 4, False, True)", false));
        QVERIFY(shain(*h.db, "000004", "田中", "次郎", "R5"));
        login(TestDb::openAgain(h), QStringLiteral("000004"));
        SheetMonth::inMemory();
        SagyoHyo *s = openSheet();
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("作業表　（読み取り専用）")));
        QVERIFY(!s->holdsSheet());
        QVERIFY(!s->MblnEnableData());
        QVERIFY(s->sheet().MfncblnChangedSagyoData()); // balanced by the load, yet not this user's to store
        QCOMPARE(s->sheet().MlngSumSagyoTime[0], 9600);
        for (int i = 0; i < 80; ++i) // txtTime(0) … txtTime(79)
            QVERIFY(!s->txtTime(i)->isEnabled());
        QVERIFY(!s->cmbSagyo(0)->isEnabled());
        QVERIFY(!s->txtKoutei(0)->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdKoutei_0")->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdPreMonthCopy")->isEnabled());
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);

        child<QPushButton>(s, "cmdNxtMth")->click();
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 5"));
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("作業表　（読み取り専用）")));
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
        child<QPushButton>(s, "cmdPreMth")->click();
        QCOMPARE(s->sheet().MlngSumSagyoTime[0], 9600);
        s->close();
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表週別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 作業表月度別"), 0);
        QCOMPARE(count(*h.db, "select count(*) from 排他制御"), 0);
        QVERIFY(m.rec.shown.empty());
    }

    // A row's process button opens 各種マスタ一覧 as the picker of the company's processes: the
    // process picked lands in the row and is stored with it; キャンセル keeps the row's process.
    void processPicker_data() { TestDb::addKinds(); }
    void processPicker()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("insert into 工程一覧 values ('01', 'P1', '設計'), ('01', 'P2', '製造'),"
                                     " ('02', 'P3', '他社')",
                                     false));
        SheetMonth::inMemory();
        SagyoHyo *s = openSheet();
        QVERIFY(s->holdsSheet());
        QPushButton *pick = child<QPushButton>(s, "cmdKoutei_0");
        QVERIFY(pick->isEnabled());
        const auto answer = [this](const QString &code, bool ok, QStringList *offered) {
            QTimer::singleShot(0, this, [code, ok, offered] {
                auto *l = qobject_cast<KakushuMasterList *>(QApplication::activeModalWidget());
                if (!l)
                    return;
                *offered = {l->isPicker() ? QStringLiteral("picker") : QStringLiteral("list")};
                for (const ListGridModel::Row &r : l->model()->rows())
                    *offered << r.key;
                l->selectRow(l->model()->rowOf(code));
                (ok ? l->cmdOK : l->cmdCancel)->click();
            });
        };
        QStringList offered;
        answer(QStringLiteral("P2"), true, &offered);
        pick->click();
        QCOMPARE(offered, (QStringList{"picker", "P1", "P2"}));
        QCOMPARE(s->txtKoutei(0)->text(), QStringLiteral("P2"));
        QCOMPARE(s->sheet().MstrKouteiCd[0], QStringLiteral("P2"));

        offered.clear();
        answer(QStringLiteral("P1"), false, &offered);
        pick->click();
        QCOMPARE(offered.value(0), QStringLiteral("picker"));
        QCOMPARE(s->txtKoutei(0)->text(), QStringLiteral("P2"));
        QCOMPARE(s->sheet().MstrKouteiCd[0], QStringLiteral("P2"));
        s->close();
        QCOMPARE(TestDb::rows("select 作業IDX, 工程コード, 実績時間合計 from 作業表月度別 where 年月度 = ? order by 作業IDX",
                              {kMonth}),
                 (QStringList{"-1||0", "0|P2|9600"}));
        QCOMPARE(TestDb::rows("select distinct 工程コード from 作業表日別 where 作業IDX = 0"), QStringList{"P2"});
        QVERIFY(m.rec.shown.empty());
    }

    // A redraw keeps the row the sheet holds: no other user can slip in between.
    void redrawKeepsTheRow()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        SheetMonth::inMemory();
        SagyoHyo *s = openSheet();
        QVERIFY(s->holdsSheet());
        int deletes = 0;
        CADO::statementObserver() = [&deletes](const QString &sql, const QVariantList &) {
            if (sql.contains(QStringLiteral("排他制御")) && sql.startsWith(QStringLiteral("delete")))
                ++deletes;
        };
        s->MsubSetSagyoGamen(0);
        s->hsb()->setValue(3);
        CADO::statementObserver() = {};
        QCOMPARE(deletes, 0);
        QCOMPARE(count(*h.db, "select count(*) from 排他制御 where 画面 = '作業表' and 使用社員番号 = '000001'"), 1);
    }

    // The previous month's jobs come over and a row is deleted: every day keeps its sum.
    void copyAndDeleteKeepDaySums()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        SagyoHyo *s = openWithLastMonthsJobs(*h.db);
        QVERIFY(s);
        const QList<int> sums = daySums(s->sheet());
        QVERIFY(child<QPushButton>(s, "cmdPreMonthCopy")->isEnabled());
        m.rec.setNextAnswer(MsgBox::AnsYes);
        child<QPushButton>(s, "cmdPreMonthCopy")->click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("前月作業コピー確認"));
        QCOMPARE(s->sheet().MstrSagyo[0], QStringLiteral("A01："));
        QCOMPARE(s->sheet().MstrSagyo[1], QStringLiteral("A02："));
        QCOMPARE(s->txtKoutei(1)->text(), QStringLiteral("K1"));
        QCOMPARE(daySums(s->sheet()), sums);
        QCOMPARE(s->sheet().MlngSumSagyoTime[0], 9600);

        // Two hours on row 1 of a shown day, typed and left with Enter.
        s->hsb()->setValue(kApr1 - 2);
        QLineEdit *cell = s->txtTime(SagyoHyo::kCols + 2);
        QVERIFY(cell->isEnabled());
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("2"));
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(s->sheet().minutes(1, kApr1), 120);
        QCOMPARE(s->sheet().minutes(0, kApr1), 360);
        QCOMPARE(s->txtTime(2)->text(), QStringLiteral("6.0"));
        QCOMPARE(daySums(s->sheet()), sums);

        m.rec.setNextAnswer(MsgBox::AnsYes);
        s->setDelRow(0);
        s->削除_Click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("削除確認"));
        QCOMPARE(m.rec.lastText(), QStringLiteral("作業「A01：」、工程「」のデータを削除して宜しいですか？"));
        QCOMPARE(s->sheet().MstrSagyo[0], QStringLiteral("A02："));
        QCOMPARE(s->sheet().minutes(0, kApr1), 480);
        QCOMPARE(s->sheet().MlngSumSagyoTime[0], 9600);
        QVERIFY(s->sheet().MstrSagyo[1].isEmpty());
        QCOMPARE(daySums(s->sheet()), sums);
        // The only row left in use cannot go.
        s->削除_Click();
        QCOMPARE(m.rec.lastText(), QStringLiteral("作業データが無くなるため、削除できません。"));
        s->close();
        QCOMPARE(TestDb::rows("select 作業IDX, 作業番号, 工程コード, 実績時間合計 from 作業表月度別 where 年月度 = ? order by 作業IDX",
                              {kMonth}),
                 (QStringList{"-1|有休・半有休||0", "0|A02|K1|9600"}));
    }

    // Hours typed into a cell and stored while the focus stays there (the next month by Page Up,
    // closing by F12) are stored as typed, as when the cell is left first.
    void focusedCellIsStored_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Page Up") << int(Qt::Key_PageUp);
        QTest::addRow("F12") << int(Qt::Key_F12);
    }
    void focusedCellIsStored()
    {
        QFETCH(int, key);
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        SagyoHyo *s = openWithLastMonthsJobs(*h.db);
        QVERIFY(s);
        m.rec.setNextAnswer(MsgBox::AnsYes);
        child<QPushButton>(s, "cmdPreMonthCopy")->click();
        s->hsb()->setValue(kApr1 - 2);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QLineEdit *cell = s->txtTime(SagyoHyo::kCols + 2);
        QVERIFY(cell->isEnabled());
        cell->setFocus();
        QCOMPARE(QApplication::focusWidget(), cell);
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("2"));
        QTest::keyClick(cell, Qt::Key(key));
        QCOMPARE(TestDb::rows("select 日, 作業IDX, 実績時間 from 作業表日別 where 年月度 = ? and 日 = ' 1' order by 作業IDX",
                              {kMonth}),
                 (QStringList{" 1|0|360", " 1|1|120"}));
    }

    // Leaving the month when the store fails keeps the sheet and the month shown.
    void failedStoreKeepsTheMonth()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        SheetMonth::inMemory();
        SagyoHyo *s = openSheet();
        QVERIFY(s->sheet().MfncblnChangedSagyoData());
        QVERIFY(h.db->GfncblnExecute("drop table 作業表月度別", false));
        child<QPushButton>(s, "cmdNxtMth")->click();
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("格納失敗"));
        QCOMPARE(child<QComboBox>(s, "cmbMonth")->currentText(), QStringLiteral(" 4"));
        QCOMPARE(s->sheet().MstrNenGetudo, kMonth);
        QVERIFY(s->sheet().MfncblnChangedSagyoData());
        QCOMPARE(s->sheet().MlngSumSagyoTime[0], 9600);
    }
};

QTEST_MAIN(TstSagyoHyoScreen)
#include "tst_sagyohyo_screen.moc"
