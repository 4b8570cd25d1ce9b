/*
 * Opens other screens from the timesheet and checks that they come up on the same unit or
 * employee. A click on a unit caption leads to a RecordEditor, looked up by its screen name; the
 * tests cover when it opens, who may change the unit, and how a saved change comes back to the
 * timesheet's combos. The two list screens are opened through menu actions and must have the
 * matching row selected. Each test opens the database first and then its own timesheet, and
 * cleanup closes the screens in the reverse order of their opening.
 */
#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "organisation/gui/organisation_screens.h"
#include "employees/gui/employees_screens.h"
#include <QAbstractItemView>
#include "core/gui/recordeditor.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QTableWidget>
#include <QtTest>

using namespace KinmuFixture;

// The timesheet's office caption opens the office as a reference view.
class TstSanshoViewsScreen : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;

    // The timesheet of 000001's month, shown.
    void showSheet()
    {
        // The target goes first, since the window takes its employee from it when it comes up.
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
    }
    // The editor a click on the timesheet's caption opened, null when none.
    RecordEditor *clickCaption(const QString &caption, const QString &screen)
    {
        // The click is handled before mouseClick returns, so a null result afterwards means that
        // no such editor opened.
        QTest::mouseClick(sheet->findChild<QLabel *>(caption), Qt::LeftButton);
        return qobject_cast<RecordEditor *>(Screens::find(screen));
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
        // The editors are opened and found by name, so both modules have to be registered before
        // the first click.
        Organisation::registerScreens();
        Employees::registerScreens();
    }
    void cleanup()
    {
        // Raised while the screens close and put back before the fixture's cleanup, so the next
        // test starts with it false.
        GblnSystemEnd = true;
        // The timesheet is passed over here and closed last, because a screen opened from it shows
        // it again on closing.
        for (Screen *s : Screens::loaded())
            if (s->screenName() != QStringLiteral("勤務表"))
                s->close();
        if (sheet)
            sheet->close();
        // If the close has already deleted the timesheet the guarded pointer is null, and this
        // does nothing.
        delete sheet;
        GblnSystemEnd = false;
        KinmuFixture::cleanup();
    }

    // Each unit caption opens its unit, valid on the closing date, in its editor: the moves and
    // lists off and 更新 off until a change, which a user with the right may still save; the
    // timesheet's combo then shows the stored unit.
    void unitOpensAsReference_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QString>("combo");
        // A query for the unit's short name alone, run after the save to read back what reached
        // the database.
        QTest::addColumn<QString>("stored");
        // These five are off in every row; each row adds the list buttons of its own level, such
        // as cmdBukaList and cmdShainList for the department.
        const QStringList moves{"cmdDataMove_0", "cmdDataMove_1", "cmdDataMove_2", "cmdDataMove_3", "cmdUpdate"};
        QTest::addRow("office") << "lblJigyosho" << "左クリック  →  事業所情報表示" << "事業所情報" << "Jigyosho" << "J1"
                                << "東京事業所" << moves + QStringList{"cmdBumonList", "cmdShainList"} << "cmbJigyosho"
                                << "select 事業所略称 from 事業所一覧 where 会社コード = '01' and 事業所コード = 'J1'";
        QTest::addRow("department") << "lblBumon" << "左クリック  →  部門情報表示" << "部門情報" << "Bumon" << "B1"
                                    << "営業部" << moves + QStringList{"cmdBukaList", "cmdShainList"} << "cmbBumon"
                                    << "select 部門略称 from 部門一覧 where 会社コード = '01' and 部門コード = 'B1'";
        QTest::addRow("section") << "lblBuka" << "左クリック  →  部課情報表示" << "部課情報" << "Buka" << "K1" << "一課"
                                 << moves + QStringList{"cmdShainList"} << "cmbBuka"
                                 << "select 部課略称 from 部課一覧 where 会社コード = '01' and 部課コード = 'K1'";
    }
    void unitOpensAsReference()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QFETCH(QString, screen);
        QFETCH(QString, prefix);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QStringList, disabled);
        QFETCH(QString, combo);
        QFETCH(QString, stored);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        showSheet();
        QLabel *label = sheet->findChild<QLabel *>(caption);
        // The caption has to be marked as clickable and say what it opens before it is clicked.
        QVERIFY(label->property("pointer").toBool());
        QCOMPARE(label->toolTip(), tip);
        RecordEditor *view = clickCaption(caption, screen);
        QVERIFY(view);
        QVERIFY(!sheet->isVisible());
        // Builds the field's name from the row's prefix: Jigyosho with Cd gives txtJigyoshoCd,
        // with Ryaku txtJigyoshoRyaku.
        const auto field = [&](const char *kind) {
            return view->findChild<QLineEdit *>(QStringLiteral("txt") + prefix + QString::fromUtf8(kind));
        };
        QCOMPARE(field("Cd")->text(), code);
        QCOMPARE(field("Name")->text(), name);
        // The same check runs when the view opens and again after the save, when 更新 has to be off
        // once more.
        const auto offButtons = [&] {
            for (const QString &n : disabled) {
                auto *b = view->findChild<QPushButton *>(n);
                QVERIFY2(b, qPrintable(n));
                QVERIFY2(!b->isEnabled(), qPrintable(n));
            }
        };
        offButtons();
        // A failed QVERIFY2 inside the lambda returns from the lambda alone, so the test itself
        // has to stop here.
        if (QTest::currentTestFailed())
            return;

        // The administrator may change the unit: the change enables 更新, the save stores it.
        QVERIFY(view->isEditable());
        // Recording starts before the save, which must go through without a single message.
        ScopedMessages m;
        // Setting the text from code counts as a change too, and that is what turns 更新 on.
        field("Ryaku")->setText(QStringLiteral("新略"));
        auto *update = view->findChild<QPushButton *>(QStringLiteral("cmdUpdate"));
        QVERIFY(update->isEnabled());
        update->click();
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData(stored, t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("新略"));
        offButtons(); // the save's follow-up leaves the view a reference view
        if (QTest::currentTestFailed())
            return;
        // The timesheet's combo shows the stored unit; the employee stays shown.
        QCOMPARE(sheet->findChild<QComboBox *>(combo)->currentText(), code + QStringLiteral("：新略"));
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("cmbName"))->currentText(),
                 QStringLiteral("000001：山田　太郎"));
        QCOMPARE(GstrTargetShainBng, QStringLiteral("000001"));
        // The combos above were read while the timesheet was still hidden behind the view. It
        // comes back when the view closes, perhaps a turn of the event loop later, hence the
        // waiting check.
        view->close();
        QTRY_VERIFY(sheet->isVisible());
    }

    // A code changed in the view reaches the affiliations on the closing date: the timesheet
    // then shows the unit under its new code, with the same employee.
    void renamedUnitFollowed_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        // The expected texts of cmbBumon and cmbBuka, in that order. In each row one code is new
        // while the other code and both names stay.
        QTest::addColumn<QStringList>("combos");
        QTest::addRow("department") << "lblBumon" << "部門情報" << "txtBumonCd"
                                    << QStringList{"B9：営業", "K1：一課"};
        QTest::addRow("section") << "lblBuka" << "部課情報" << "txtBukaCd" << QStringList{"B1：営業", "K9：一課"};
    }
    void renamedUnitFollowed()
    {
        QFETCH(QString, caption);
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QStringList, combos);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        showSheet();
        RecordEditor *view = clickCaption(caption, screen);
        QVERIFY(view);
        ScopedMessages m;
        QLineEdit *code = view->findChild<QLineEdit *>(field);
        // Keeps the letter and replaces the rest: B1 becomes B9 and K1 becomes K9.
        code->setText(code->text().left(1) + QStringLiteral("9"));
        view->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->click();
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        // Read while the view is still open: the timesheet follows the save, not the closing of
        // the view.
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("cmbBumon"))->currentText(), combos.at(0));
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("cmbBuka"))->currentText(), combos.at(1));
        // The target globals have to follow as well. GfncstrGetCode takes B9 out of B9：営業; a
        // target left at B1 would name a code that the unit no longer has.
        QCOMPARE(GfncstrGetCode(combos.at(0)), GstrTargetBumonCd);
        QCOMPARE(GfncstrGetCode(combos.at(1)), GstrTargetBukaCd);
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("cmbName"))->currentText(),
                 QStringLiteral("000001：山田　太郎"));
    }

    // Without the right to change the unit its view is read-only.
    void referenceWithoutTheRight_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("screen");
        QTest::addRow("office") << "lblJigyosho" << "事業所情報";
        QTest::addRow("department") << "lblBumon" << "部門情報";
        QTest::addRow("section") << "lblBuka" << "部課情報";
    }
    void referenceWithoutTheRight()
    {
        QFETCH(QString, caption);
        QFETCH(QString, screen);
        // The user is 000001 here instead of 000002, which is what takes away the right to change
        // units.
        auto h = open(TestDb::Embedded, QStringLiteral("000001"));
        if (!h.db)
            return;
        showSheet();
        RecordEditor *view = clickCaption(caption, screen);
        QVERIFY(view);
        QVERIFY(!view->isEditable());
        QVERIFY(view->windowTitle().endsWith(QStringLiteral("　（読み取り専用）")));
        // 更新 being off proves little alone, as it starts off for a user with the right too;
        // isEditable and the title above tell the two cases apart.
        QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("cmdUpdate"))->isEnabled());
    }

    // The organisation list opens on the timesheet's office, department and section, the
    // section's row selected across all columns.
    void organisationListOnTheUnit()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        showSheet();
        QAction *item = sheet->findChild<QAction *>(QStringLiteral("MenuShozokuList"));
        // The action is triggered from code without opening a menu, so its enabled state is
        // checked separately to show that a user could choose it.
        QVERIFY(item && item->isEnabled());
        item->trigger();
        Screen *list = Screens::find(QStringLiteral("所属コード一覧"));
        QVERIFY(list);
        QVERIFY(!sheet->isVisible());
        auto *buka = list->findChild<QAbstractItemView *>(QStringLiteral("fxgBuka"));
        QVERIFY(buka);
        const int row = buka->currentIndex().row();
        // The row is -1 when the list has no current entry.
        QVERIFY(row >= 0);
        QCOMPARE(buka->model()->index(row, 0).data().toString(), QStringLiteral("K1"));
        // A current cell is not the same as a selected row, so each column is asked; a list that
        // marked just the first cell would fail.
        for (int c = 0; c < buka->model()->columnCount(); ++c)
            QVERIFY(buka->selectionModel()->isSelected(buka->model()->index(row, c)));
        auto *office = list->findChild<QAbstractItemView *>(QStringLiteral("fxgJigyosho"));
        // The section alone does not show that the levels above it were set, so the office list's
        // current row is checked too.
        QCOMPARE(office->model()->index(office->currentIndex().row(), 0).data().toString(), QStringLiteral("J1"));
    }

    // The employee list opens on the timesheet's employee, his row selected.
    void employeeListOnTheEmployee()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Listed employees have joined.
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 入社年月日 = ?", {CADO::dateParam(QStringLiteral("2000/04/01"))},
                                     false));
        // 000003 is used instead of showSheet's 000001, so a list that ignored the target is less
        // likely to pass by chance.
        target(QStringLiteral("000003"));
        sheet = new KinmuHyo;
        sheet->show();
        QAction *item = sheet->findChild<QAction *>(QStringLiteral("MenuShainList"));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        Screen *list = Screens::find(QStringLiteral("社員一覧"));
        QVERIFY(list);
        QVERIFY(!sheet->isVisible());
        auto *grid = list->findChild<QAbstractItemView *>(QStringLiteral("fxgShainList"));
        QVERIFY(grid);
        const QModelIndex cur = grid->currentIndex();
        QVERIFY(cur.isValid());
        // Column 3 begins with the employee's number; just the start is compared because more text
        // may follow it.
        QVERIFY(grid->model()->index(cur.row(), 3).data().toString().startsWith(QStringLiteral("000003")));
        // The empty index stands for the top level of the model, where the list's rows are.
        QVERIFY(grid->selectionModel()->isRowSelected(cur.row(), {}));
    }

    // An office no longer valid on the closing date opens nothing; the timesheet stays.
    void endedOfficeOpensNothing()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        showSheet();
        // The office ends after the timesheet is already up, so the caption is still there to
        // click and the look-up at the click has to notice the new date. 2010/03/31 lies before
        // the closing date 2010/04/20.
        QVERIFY(h.db->GfncblnExecute("update 事業所一覧 set 設置有効日 = ? where 事業所コード = 'J1'",
                                     {CADO::dateParam(QStringLiteral("2010/03/31"))}, false));
        QVERIFY(!clickCaption(QStringLiteral("lblJigyosho"), QStringLiteral("事業所情報")));
        // Opening an editor hides the timesheet, so a visible one confirms that nothing took its
        // place.
        QVERIFY(sheet->isVisible());
    }

    // The section opens only when it, its department and its office are all valid on the
    // closing date 2010/04/20.
    void sectionNeedsItsUnitsValid_data()
    {
        // Each row ends one of the three units and leaves the other two valid, so each level has
        // to refuse the section by itself.
        QTest::addColumn<QString>("ended");
        QTest::addRow("section ended") << "update 部課一覧 set 設置有効日 = ? where 部課コード = 'K1'";
        QTest::addRow("department ended") << "update 部門一覧 set 設置有効日 = ? where 部門コード = 'B1'";
        QTest::addRow("office ended") << "update 事業所一覧 set 設置有効日 = ? where 事業所コード = 'J1'";
    }
    void sectionNeedsItsUnitsValid()
    {
        QFETCH(QString, ended);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        showSheet();
        // The date is changed behind the open timesheet, so the validity has to be looked up at
        // the click.
        QVERIFY(h.db->GfncblnExecute(ended, {CADO::dateParam(QStringLiteral("2010/03/31"))}, false));
        QVERIFY(!clickCaption(QStringLiteral("lblBuka"), QStringLiteral("部課情報")));
        QVERIFY(sheet->isVisible());
    }

    // The section view's branch: the stored branch chosen with its reference button, none for a
    // missing or unknown code; its end date shown, empty for the open end.
    void sectionBranchAndEnd_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("chosen");
        // Expected to be on exactly when a branch is chosen, as the button has nothing to refer to
        // otherwise.
        QTest::addColumn<bool>("reference");
        QTest::addColumn<QString>("shownEnd");
        QTest::addRow("head office, open end") << "01" << "4712/12/31" << "01：本社" << true << "";
        // 2010/12/31 is a real end and is shown, but it lies after the closing date 2010/04/20, so
        // the section still opens. The other two rows store 4712/12/31, the open end, which is
        // shown as empty.
        QTest::addRow("no branch, an end date") << "" << "2010/12/31" << "" << false << "2010/12/31";
        QTest::addRow("unknown branch") << "99" << "4712/12/31" << "" << false << "";
    }
    void sectionBranchAndEnd()
    {
        QFETCH(QString, branch);
        QFETCH(QString, end);
        QFETCH(QString, chosen);
        QFETCH(bool, reference);
        QFETCH(QString, shownEnd);
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Written before the timesheet opens, so that the screens read the changed section from
        // the start. Both end columns get the same date, so they cannot disagree about the
        // section's end.
        QVERIFY(h.db->GfncblnExecute("update 部課一覧 set 本社支店コード = ?, 設置終了日 = ?, 設置有効日 = ? where 部課コード = 'K1'",
                                     {branch, CADO::dateParam(end), CADO::dateParam(end)}, false));
        showSheet();
        RecordEditor *view = clickCaption(QStringLiteral("lblBuka"), QStringLiteral("部課情報"));
        QVERIFY(view);
        auto *combo = view->findChild<QComboBox *>(QStringLiteral("cmbHonshaSiten"));
        // Without a choice the index is -1, which is turned into an empty text here. One
        // comparison then covers both outcomes: code 01 gives 01：本社, while 99 matches no branch
        // and gives the empty text.
        QCOMPARE(combo->currentIndex() >= 0 ? combo->currentText() : QString(), chosen);
        QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("cmdRefHonshaSiten"))->isEnabled(), reference);
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("txtEnd"))->text(), shownEnd);
    }
};

QTEST_MAIN(TstSanshoViewsScreen)
#include "tst_sansho_views_screen.moc"
