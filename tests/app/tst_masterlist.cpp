/*
 * Tests the behaviour of a master list through a small list of items A, B and C that ends in a row
 * for a new record. Each test opens the list with open(), works it by key, mouse or menu, and then
 * checks the rows, the selection, the editor it opened and the stored records. Control passes from
 * the list to its editor, which hides the list, and back when the editor closes, so checks on the
 * list after an edit come only after F12.
 */
#include "apptest.h"
#include "items.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

QTableView *gridOf(QWidget *w) { return w->findChild<QTableView *>(QStringLiteral("fxgMasterList")); }
QString cell(QWidget *w, int row, int col) { return gridOf(w)->model()->index(row, col).data().toString(); }
// Gives a point in viewport coordinates, so the mouse events below have to go to the viewport and
// not to the grid.
QPoint centre(QWidget *w, int row) { return gridOf(w)->visualRect(gridOf(w)->model()->index(row, 0)).center(); }
// The column of codes from top to bottom, with the new-record row included, shows content and
// order in one comparison.
QStringList codes(QWidget *w)
{
    QStringList c;
    for (int r = 0; r < gridOf(w)->model()->rowCount(); ++r)
        c << cell(w, r, 0);
    return c;
}
// Finds an action by its object name. A wrong name gives null, and the callers use the result
// without checking it.
QAction *menuItem(MasterList *l, const char *name)
{
    return l->menuUpdate()->findChild<QAction *>(QString::fromUtf8(name));
}


} // namespace

class TstMasterList : public QObject
{
    Q_OBJECT
    Items::Case m_case;

    // Returns null when the database can't be opened, and the tests then return at once. keepSort
    // is handed to the list, which stores and reloads the sort choice only in the test that passes
    // true.
    ItemList *open(bool keepSort = false)
    {
        if (!Items::open(TestDb::currentKind(), m_case.h))
            return nullptr;
        auto *l = new ItemList(keepSort);
        l->show();
        return l;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    void rowsAndNewRow()
    {
        ItemList *l = open();
        if (!l)
            return;
        QCOMPARE(codes(l), QStringList({"A", "B", "C", "＜新規＞"}));
        QCOMPARE(cell(l, 1, 1), QStringLiteral("消しゴム"));
        QCOMPARE(gridOf(l)->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(l->currentRow(), 0);
        QStringList items;
        for (QAction *a : l->menuUpdate()->actions())
            items << a->text();
        QCOMPARE(items, QStringList({"新規", "修正", "削除"}));
    }

    // Every way of opening: the row's record, or a new record on "＜新規＞"; the list hides.
    void opening_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("key"); // empty: a new record
        QTest::addRow("Enter on B") << 1 << "enter" << "B";
        QTest::addRow("double-click on B") << 1 << "double" << "B";
        QTest::addRow("Enter on ＜新規＞") << 3 << "enter" << "";
        QTest::addRow("double-click on ＜新規＞") << 3 << "double" << "";
        QTest::addRow("Insert on B") << 1 << "insert" << "";
        QTest::addRow("menu 新規 on B") << 1 << "新規" << "";
        QTest::addRow("menu 修正 on C") << 2 << "修正" << "C";
        QTest::addRow("menu 修正 on ＜新規＞") << 3 << "修正" << "";
    }
    void opening()
    {
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(QString, key);
        ItemList *l = open();
        if (!l)
            return;
        QTableView *g = gridOf(l);
        if (how == "enter") {
            l->selectRow(row);
            QTest::keyClick(g, Qt::Key_Return);
        } else if (how == "double") {
            // This branch doesn't call selectRow(), so the click itself has to move the selection
            // to the row before the double-click opens it.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centre(l, row));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centre(l, row));
        } else if (how == "insert") {
            l->selectRow(row);
            QTest::keyClick(g, Qt::Key_Insert);
        } else {
            l->selectRow(row);
            // The menu is asked for over a row other than the selected one: row 1 when row 0 is
            // selected, otherwise row 0. That way a menu acting on the row under the mouse would
            // be noticed.
            emit g->customContextMenuRequested(centre(l, row == 0 ? 1 : 0));
            QCOMPARE(l->currentRow(), row); // the menu acts on the selected row
            menuItem(l, qPrintable(how))->trigger();
            l->menuUpdate()->hide();
        }
        QVERIFY(l->editor);
        QVERIFY(l->editor->isVisible());
        QVERIFY(l->isHidden());
        // An empty key stands for a new record, so it decides the expected mode as well as the
        // key.
        QCOMPARE(l->editor->mode(), key.isEmpty() ? RecordEditor::Mode::New : RecordEditor::Mode::Modify);
        QCOMPARE(l->editor->currentKey(), key);
        QCOMPARE(l->editor->keys(), QStringList({"A", "B", "C"}));
        QCOMPARE(l->rowWhenCreated, key.isEmpty() ? 3 : row); // a new record selects "＜新規＞" first
    }

    // Closing the editor shows the list again, read anew, on the editor's last record.
    void positionedAfterTheEditor_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        const QStringList abc{"A", "B", "C", "＜新規＞"};
        // With A, B, C in rows 0 to 2, moving on from B ends on C in row 2. A saved D takes row 3
        // and pushes the new-record row to 4, while B2 still sorts between A and C and stays in
        // row 1.
        Items::both("moved to the next record", 1, QString("next"), abc, 2);
        Items::both("a new record saved", 3, QString("new"), QStringList({"A", "B", "C", "D", "＜新規＞"}), 3);
        Items::both("a code changed", 1, QString("code"), QStringList({"A", "B2", "C", "＜新規＞"}), 1);
        Items::both("a new record left unsaved", 3, QString(), abc, 3);
    }
    void positionedAfterTheEditor()
    {
        QFETCH(int, row);
        QFETCH(QString, edit);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        ItemList *l = open();
        if (!l)
            return;
        l->selectRow(row);
        QTest::keyClick(gridOf(l), Qt::Key_Return);
        // The pointer is used only until F12 closes the editor; afterwards the test looks at the
        // list alone.
        ItemEditor *e = l->editor;
        if (edit == "next") {
            QTest::keyClick(e, Qt::Key_F7);
        } else if (edit == "new") {
            e->txtCode->setText(QStringLiteral("D"));
            e->txtName->setText(QStringLiteral("鉛筆削り"));
            QTest::keyClick(e, Qt::Key_F11);
        } else if (edit == "code") {
            e->txtCode->setText(QStringLiteral("B2"));
            QTest::keyClick(e, Qt::Key_F11);
        }
        // Reached directly when edit is empty, so the new record is left with nothing entered and
        // nothing stored.
        QTest::keyClick(e, Qt::Key_F12);
        QVERIFY(l->isVisible());
        QCOMPARE(codes(l), rows);
        QCOMPARE(l->currentRow(), selected);
    }

    // Delete asks the list's question; the row goes on Yes and the next row is selected.
    void deleting_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        // After B has gone from row 1, C moves up into it, so the next record is selected although
        // the row number stays 1.
        Items::both("Yes deletes", 1, int(MsgBox::AnsYes), QStringList({"A", "C", "＜新規＞"}), 1);
        Items::both("No keeps", 1, int(MsgBox::AnsNo), QStringList({"A", "B", "C", "＜新規＞"}), 1);
        Items::both("nothing on ＜新規＞", 3, 0, QStringList({"A", "B", "C", "＜新規＞"}), 3);
    }
    void deleting()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        ItemList *l = open();
        if (!l)
            return;
        l->selectRow(row);
        // An answer is prepared only when a question is expected; on the new-record row Delete
        // must not ask at all.
        if (answer)
            m_case.rec().setNextAnswer(MsgBox::Answer(answer));
        QTest::keyClick(gridOf(l), Qt::Key_Delete);
        QCOMPARE(m_case.rec().shown.size(), size_t(answer ? 1 : 0));
        QCOMPARE(codes(l), rows);
        QCOMPARE(l->currentRow(), selected);
        // Looks at the stored record and not at the grid. "(none)" is what Items::name() gives
        // once B has been deleted.
        QCOMPARE(Items::name("B"), answer == MsgBox::AnsYes ? QStringLiteral("(none)") : QStringLiteral("消しゴム"));
    }

    // In a text field of the list, Delete and Insert edit the text.
    void keysOfATextField()
    {
        ItemList *l = open();
        if (!l)
            return;
        auto *field = new QLineEdit(QStringLiteral("abc"), l);
        field->show();
        // A widget gets the keyboard focus only in an active window, so setFocus() has to wait for
        // that.
        QVERIFY(QTest::qWaitForWindowActive(l));
        field->setFocus();
        field->setCursorPosition(0);
        // With B selected, a Delete that the list took for itself would hit a stored record, and
        // an Insert would open the editor. The checks below rule out both.
        l->selectRow(1);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Insert);
        // The cursor stands before the "a", so Delete leaves "bc", and Insert changes nothing.
        QCOMPARE(field->text(), QStringLiteral("bc"));
        QVERIFY(m_case.rec().shown.empty());
        QVERIFY(!l->editor);
        QCOMPARE(Items::name("B"), QStringLiteral("消しゴム"));
    }

    // On "＜新規＞" the menu offers 新規 only; a right click leaves the selection where it is.
    void deleteOfferedOnStoredRowsOnly()
    {
        ItemList *l = open();
        if (!l)
            return;
        // One stored row and the new-record row, each with the right click on a different row: row
        // 2 while 0 is selected, row 1 while 3 is.
        for (int row : {0, 3}) {
            l->selectRow(row);
            const QPoint other = centre(l, row == 0 ? 2 : 1);
            QTest::mouseClick(gridOf(l)->viewport(), Qt::RightButton, {}, other);
            emit gridOf(l)->customContextMenuRequested(other);
            QCOMPARE(l->currentRow(), row);
            QCOMPARE(menuItem(l, "削除")->isEnabled(), row != 3);
            QCOMPARE(menuItem(l, "修正")->isVisible(), row != 3);
            QCOMPARE(menuItem(l, "削除")->isVisible(), row != 3);
            QVERIFY(menuItem(l, "新規")->isVisible());
            // Closed by hand so that the popup is not still open in the next pass.
            l->menuUpdate()->hide();
        }
    }

    // The sort choice is kept in the user's 社員一覧 columns and used when the list opens again.
    void sortKeptPerUser_data() { TestDb::addKinds(); }
    void sortKeptPerUser()
    {
        QPointer<ItemList> l = open(true);
        if (!l)
            return;
        auto *dir = l->findChild<QComboBox *>(QStringLiteral("cmbSortUpDown"));
        QCOMPARE(dir->currentText(), QStringLiteral("昇順"));
        l->selectRow(1);
        dir->setCurrentIndex(1);
        // Descending order turns the records round but leaves the new-record row at the end.
        QCOMPARE(codes(l), QStringList({"C", "B", "A", "＜新規＞"}));
        QCOMPARE(l->currentKey(), QStringLiteral("B")); // the selection stays on its record
        // Fixture::count() returns the first value of the query, here the stored direction itself:
        // 1 is descending.
        QCOMPARE(Fixture::count(*GobjCADO, "select 社員一覧昇降区分1 from 社員一覧 where 社員番号 = '000001'"), 1);
        l->setSort(1, 0); // by name: 定規, 消しゴム, 鉛筆 in character-code order
        QCOMPARE(codes(l), QStringList({"C", "B", "A", "＜新規＞"}));
        QCOMPARE(Fixture::count(*GobjCADO, "select 社員一覧表示順1 from 社員一覧 where 社員番号 = '000001'"), 1);
        // Back to the code column, descending, so that the list opened next has a choice to
        // restore that differs from the initial one.
        l->setSort(0, 1);
        // The first list is deleted before the second is created, so the order can reach the new
        // one only through what was stored.
        delete l.data();

        auto *again = new ItemList(true);
        again->show();
        QCOMPARE(again->findChild<QComboBox *>(QStringLiteral("cmbSortUpDown"))->currentText(), QStringLiteral("降順"));
        QCOMPARE(codes(again), QStringList({"C", "B", "A", "＜新規＞"}));
    }

    // A list that reads its rows in display order keeps that order whatever the sort choice.
    void ownOrderKept()
    {
        ItemList *l = open();
        if (!l)
            return;
        l->ownOrder = true;
        l->setSort(1, 1);
        QCOMPARE(codes(l), QStringList({"A", "B", "C", "＜新規＞"}));
        l->reload();
        QCOMPARE(codes(l), QStringList({"A", "B", "C", "＜新規＞"}));
    }

    void excelAndClose()
    {
        QPointer<ItemList> l = open();
        if (!l)
            return;
        QTest::keyClick(l, Qt::Key_F11);
        QCOMPARE(l->excelRuns, 1);
        QTest::keyClick(l, Qt::Key_F12);
        // The QPointer is still valid here: closing marks the list as unloading, and the object is
        // not yet deleted when the key press returns.
        QVERIFY(l->isUnloading());
    }
};

// Creates the application object and runs the slots above; the .moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstMasterList)
#include "tst_masterlist.moc"
