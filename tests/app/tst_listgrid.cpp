#include "core/cado.h"
#include "core/gui/listgrid.h"
#include "core/gui/sortframe.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Row = ListGrid::Row;

QList<Row> employees()
{
    // number, kana, joined, hours
    return {{"03", {"03", "ｲﾄｳ", "2001/04/01", "8"}},
            {"01", {"01", "ｻﾄｳ", "1999/10/01", "10"}},
            {"04", {"04", "ｲﾄｳ", "1999/ 4/01", "9"}},
            {"02", {"02", "ｻﾄｳ", "", "7.5"}}};
}

QStringList keys(const ListGrid &g)
{
    QStringList k;
    for (const Row &r : g.rows())
        k << r.key;
    return k;
}

QString stored(const char *column)
{
    const QStringList r = TestDb::rows(QStringLiteral("select %1 from 社員一覧 where 会社コード = '01' and 社員番号 = '000001'")
                                           .arg(QString::fromUtf8(column)));
    return r.value(0);
}

} // namespace

class TstListGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { GobjCADO.reset(); }

    // Enter opens the row in both forms; Insert and Delete act only with "＜新規＞".
    // The model keeps Qt's model rules through every change a list makes: rows set and set
    // again (more, fewer, none), the new row on and off, headers, backgrounds and alignments.
    void modelRules()
    {
        ListGridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        m.setRows(employees());
        m.setNewRow(false);
        m.setRows(employees().mid(1, 2));
        m.setNewRow(true);
        m.setRows({});
        m.setAlignments({Qt::AlignLeft, Qt::AlignRight});
        m.setBackground([](int row, int) { return row == 0 ? QVariant(QColor(Qt::yellow)) : QVariant(); });
        m.setHeaderToolTips({"社員番号"});
        m.setRows(employees());
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.rowOf("04"), 2);
        QVERIFY(m.isNewRow(4));
    }

    void keysWithAndWithoutNewRow_data()
    {
        QTest::addColumn<bool>("newRow");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("signal"); // empty: nothing
        for (bool on : {true, false}) {
            const QString form = on ? QStringLiteral("with ＜新規＞") : QStringLiteral("without");
            QTest::addRow("%s: Enter", qPrintable(form)) << on << int(Qt::Key_Return) << "open";
            QTest::addRow("%s: Insert", qPrintable(form)) << on << int(Qt::Key_Insert) << (on ? "new" : "");
            QTest::addRow("%s: Delete", qPrintable(form)) << on << int(Qt::Key_Delete) << (on ? "delete" : "");
        }
    }
    void keysWithAndWithoutNewRow()
    {
        QFETCH(bool, newRow);
        QFETCH(int, key);
        QFETCH(QString, signal);
        ListGrid g(QStringLiteral("fxgTest"), nullptr, newRow);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.setRows(employees());
        QCOMPARE(g.model()->rowCount(), newRow ? 5 : 4);
        QCOMPARE(g.model()->index(4, 0).data().toString(), newRow ? QStringLiteral("＜新規＞") : QString());
        QSignalSpy open(&g, &ListGrid::openRequested), add(&g, &ListGrid::newRequested),
            del(&g, &ListGrid::deleteRequested);
        g.selectRow(1);
        QTest::keyClick(&g, Qt::Key(key));
        QCOMPARE(open.size(), signal == "open" ? 1 : 0);
        QCOMPARE(add.size(), signal == "new" ? 1 : 0);
        QCOMPARE(del.size(), signal == "delete" ? 1 : 0);
        QCOMPARE(g.currentRow(), 1);
    }

    void doubleClickCountAndColour()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        QLabel count;
        g.setCountLabel(&count);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.setRows(employees());
        QCOMPARE(count.text(), QStringLiteral("4"));
        g.setFilter([](const Row &r) { return r.cells.value(1) == QStringLiteral("ｻﾄｳ"); });
        g.setRows(employees());
        QCOMPARE(keys(g), QStringList({"01", "02"}));
        QCOMPARE(count.text(), QStringLiteral("2"));
        g.setSelectionColour(0xC0FFFF); // pale yellow, as 0x00BBGGRR
        QCOMPARE(g.palette().color(QPalette::Active, QPalette::Highlight), QColor(255, 255, 192));
        QCOMPARE(g.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(255, 255, 192));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy activated(&g, &ListGrid::rowActivated);
        const QPoint at = g.visualRect(g.model()->index(2, 0)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toInt(), 2);
    }

    // A list may word its count (here "登録件数：" and the count times 300); the "＜新規＞" row is
    // not counted.
    void countText()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        QLabel count;
        g.setCountLabel(&count, [](qsizetype n) -> QString { return QStringLiteral("登録件数：") + QString::number(n * 300); });
        g.setRows(employees());
        QCOMPARE(count.text(), QStringLiteral("登録件数：1200"));
        g.setRows({});
        QCOMPARE(count.text(), QStringLiteral("登録件数：0"));
    }

    // A width of 0 hides its column; the last column keeps the width given.
    void columnWidths()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.setColumnWidths({60, 0, 90, 40});
        g.resize(600, 200);
        g.setRows(employees());
        QVERIFY(!g.isColumnHidden(0));
        QVERIFY(g.isColumnHidden(1));
        QCOMPARE(g.columnWidth(2), 90);
        QCOMPARE(g.columnWidth(3), 40);
    }

    // Columns aligned by the list (figures to the right); columns not given keep the default.
    void columnAlignments()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.listModel()->setAlignments({Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight});
        g.setRows(employees());
        const auto align = [&g](int column) { return g.model()->index(0, column).data(Qt::TextAlignmentRole).toInt(); };
        QCOMPARE(align(0), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(align(2), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!g.model()->index(0, 3).data(Qt::TextAlignmentRole).isValid());
    }

    // Marked cells and heading tool tips; the "＜新規＞" row is never marked.
    void backgroundAndHeaderTips()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.setRows(employees());
        g.listModel()->setBackground([&g](int row, int column) {
            return g.rows().at(row).cells.value(1) == QStringLiteral("ｲﾄｳ") && column >= 2 ? QVariant(QColor(0, 255, 255))
                                                                                       : QVariant();
        });
        g.listModel()->setHeaderToolTips({"左クリック", ""});
        g.listModel()->setAlignments({Qt::AlignRight});
        const QAbstractItemModel *m = g.model();
        QCOMPARE(m->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        QVERIFY(!m->index(0, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!m->index(1, 3).data(Qt::BackgroundRole).isValid());
        QVERIFY(!m->index(4, 2).data(Qt::BackgroundRole).isValid()); // ＜新規＞
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("左クリック"));
        QVERIFY(!m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(m->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!m->index(1, 1).data(Qt::TextAlignmentRole).isValid());
    }

    // The pop-up of two grids sharing one menu acts on the grid it was shown for.
    void sharedMenu()
    {
        ListGrid a(QStringLiteral("fxgA"), nullptr), b(QStringLiteral("fxgB"), nullptr);
        b.shareMenu(&a);
        QCOMPARE(a.menuUpdate(), b.menuUpdate());
        a.setRows(employees());
        b.setRows(employees());
        b.selectRow(4);
        QSignalSpy aNew(&a, &ListGrid::newRequested), bNew(&b, &ListGrid::newRequested), bOpen(&b, &ListGrid::openRequested);
        emit b.customContextMenuRequested(QPoint(2, 2));
        const auto item = [&a](const char *name) { return a.menuUpdate()->findChild<QAction *>(QString::fromUtf8(name)); };
        QVERIFY(!item("修正")->isVisible());
        QVERIFY(!item("削除")->isVisible());
        item("新規")->trigger();
        a.menuUpdate()->hide();
        QCOMPARE(aNew.size(), 0);
        QCOMPARE(bNew.size(), 1);
        b.selectRow(0);
        emit b.customContextMenuRequested(QPoint(2, 2));
        QVERIFY(item("修正")->isVisible());
        item("修正")->trigger();
        a.menuUpdate()->hide();
        QCOMPARE(bOpen.size(), 1);
    }

    // A list without ＜新規＞ whose rows are acted on where they stand: Delete asks to delete,
    // Insert does nothing, and a right click offers its own menu on a selected row only.
    void rowMenu()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr, false);
        QMenu execute;
        execute.addAction(QStringLiteral("削除"));
        g.setRowMenu(&execute);
        g.setRows(employees());
        QSignalSpy del(&g, &ListGrid::deleteRequested), added(&g, &ListGrid::newRequested);
        emit g.customContextMenuRequested(QPoint(2, 2));
        QVERIFY(!execute.isVisible());
        g.selectRow(1);
        emit g.customContextMenuRequested(QPoint(2, 2));
        QTRY_VERIFY(execute.isVisible());
        QVERIFY(!g.menuUpdate()->isVisible());
        execute.hide();
        QTest::keyClick(&g, Qt::Key_Delete);
        QTest::keyClick(&g, Qt::Key_Insert);
        QCOMPARE(del.size(), 1);
        QCOMPARE(added.size(), 0);
    }

    // A list that may be changed only at times offers no menu then; its keys still act.
    void menuCondition()
    {
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setRows(employees());
        g.selectRow(0);
        bool editable = false;
        g.setMenuCondition([&editable] { return editable; });
        QSignalSpy del(&g, &ListGrid::deleteRequested);
        emit g.customContextMenuRequested(QPoint(2, 2));
        QVERIFY(!g.menuUpdate()->isVisible());
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(del.size(), 1);
        editable = true;
        emit g.customContextMenuRequested(QPoint(2, 2));
        QVERIFY(g.menuUpdate()->isVisible());
        g.menuUpdate()->hide();
    }

    // Two typed keys, each with its direction; the selection stays on its row.
    void typedSortKeys_data()
    {
        QTest::addColumn<int>("key1");
        QTest::addColumn<int>("dir1");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("dir2");
        QTest::addColumn<QStringList>("order");
        // keys: 0 kana (text), 1 joined (date), 2 hours (number)
        QTest::addRow("kana, then joined descending") << 0 << 0 << 1 << 1 << QStringList{"03", "04", "01", "02"};
        QTest::addRow("joined: the day, not the text; empty first") << 1 << 0 << 0 << 0
                                                                    << QStringList{"02", "04", "01", "03"};
        QTest::addRow("hours by value, descending") << 2 << 1 << 0 << 0 << QStringList{"01", "04", "03", "02"};
        QTest::addRow("kana descending, then hours") << 0 << 1 << 2 << 0 << QStringList{"02", "01", "03", "04"};
    }
    void typedSortKeys()
    {
        QFETCH(int, key1);
        QFETCH(int, dir1);
        QFETCH(int, key2);
        QFETCH(int, dir2);
        QFETCH(QStringList, order);
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setSortKeys({{ListSort::Type::Text, 1}, {ListSort::Type::Date, 2}, {ListSort::Type::Number, 3}});
        g.setRows(employees());
        QCOMPARE(keys(g), QStringList({"03", "01", "04", "02"})); // no choice yet: as given
        g.selectRow(2);
        g.setSort({{key1, dir1}, {key2, dir2}});
        QCOMPARE(keys(g), order);
        QCOMPARE(g.currentKey(), QStringLiteral("04"));
        g.selectRow(4);
        g.setSort({{key2, dir2}, {key1, dir1}});
        QVERIFY(g.onNewRow());
    }

    // Rows that name their entries instead of holding texts: no text is made when they are set,
    // each shown cell is made from its entry, and the sort keys, filter, keys, selection and count
    // act on them as on rows with their own cells.
    void cellsMadeWhenShown()
    {
        const QList<Row> source = employees();
        int made = 0;
        ListGrid g(QStringLiteral("fxgTest"), nullptr, false);
        g.setHeaders({"番号", "ｶﾅ", "入社", "時間"});
        g.listModel()->setCellText([&](int entry, int column) {
            ++made;
            return source.at(entry).cells.value(column);
        });
        QLabel count;
        g.setCountLabel(&count);
        g.setSortKeys({{ListSort::Type::Text, 1}, {ListSort::Type::Number, 3}});
        g.setFilter([](const Row &r) { return r.key != QStringLiteral("02"); });
        made = 0;
        QList<Row> rows;
        for (int i = 0; i < source.size(); ++i)
            rows.append({source.at(i).key, {}, i});
        g.setRows(rows);
        QCOMPARE(made, 0); // nothing to sort on yet, nothing shown
        QCOMPARE(keys(g), QStringList({"03", "01", "04"}));
        QCOMPARE(count.text(), QStringLiteral("3"));
        QCOMPARE(g.model()->index(1, 1).data().toString(), QStringLiteral("ｻﾄｳ"));
        QCOMPARE(g.model()->index(2, 2).data().toString(), QStringLiteral("1999/ 4/01"));
        QCOMPARE(g.model()->index(2, 3).data().toString(), QStringLiteral("9"));
        g.selectRow(0);
        g.setSort({{0, 0}, {1, 1}}); // kana, then hours descending
        QCOMPARE(keys(g), QStringList({"04", "03", "01"}));
        QCOMPARE(g.currentKey(), QStringLiteral("03"));
        QCOMPARE(g.rowOf("01"), 2);
        QCOMPARE(g.model()->index(0, 3).data().toString(), QStringLiteral("9"));
    }

    // The slots come from the user's 社員一覧 columns and go back only when they changed.
    void sortStoredOnlyWhenChanged_data() { TestDb::addKinds(); }
    void sortStoredOnlyWhenChanged()
    {
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::currentKind()))
            return;
        CADO &db = *h.db;
        QVERIFY(TestDb::insertSortRow(db, {2, 1, 0, 0}));
        ListGrid g(QStringLiteral("fxgTest"), nullptr);
        g.setSortKeys({{ListSort::Type::Text, 1}, {ListSort::Type::Date, 2}, {ListSort::Type::Number, 3}});
        g.setSortColumns({SortKeys::columnsOf(QStringLiteral("社員一覧"), 1), SortKeys::columnsOf(QStringLiteral("社員一覧"), 2)});
        g.loadSort(db, QStringLiteral("01"), QStringLiteral("000001"));
        QCOMPARE(g.sort().size(), 2);
        QCOMPARE(g.sort().at(0).key, 2);
        QCOMPARE(g.sort().at(0).direction, 1);
        g.setRows(employees());
        QCOMPARE(keys(g), QStringList({"01", "04", "03", "02"}));

        // Another hand writes the columns meanwhile: an unchanged choice writes nothing.
        QVERIFY(db.GfncblnExecute(QStringLiteral("update 社員一覧 set 社員一覧表示順1 = 5, 社員一覧表示順2 = 5"
                                                 " where 社員番号 = '000001'"),
                                  {}, false));
        QVERIFY(g.storeSort(db, QStringLiteral("01"), QStringLiteral("000001")));
        QCOMPARE(stored("社員一覧表示順1"), QStringLiteral("5"));
        QCOMPARE(stored("社員一覧表示順2"), QStringLiteral("5"));

        // Only the slot that changed is written.
        g.setSort({{2, 1}, {1, 1}});
        QVERIFY(g.storeSort(db, QStringLiteral("01"), QStringLiteral("000001")));
        QCOMPARE(stored("社員一覧表示順1"), QStringLiteral("5"));
        QCOMPARE(stored("社員一覧表示順2"), QStringLiteral("1"));
        QCOMPARE(stored("社員一覧昇降区分2"), QStringLiteral("1"));
    }
    // The 表示順 frame: numbered slots of a key and a direction; a stored key it does not offer
    // takes the slot's default; a choice made goes into the grid's slots, written on the store.
    void sortFrame_data() { TestDb::addKinds(); }
    void sortFrame()
    {
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::currentKind()))
            return;
        CADO &db = *h.db;
        QVERIFY(TestDb::insertSortRow(db, {9, 1, 2, 1}));
        QWidget w;
        ListGrid g(QStringLiteral("fxgTest"), &w);
        SortFrame f = SortFrame::build(&w, {"番号", "ｶﾅ", "入社"}, {120, 80, true, QStringLiteral("lblNo")});
        QCOMPARE(f.frame->title(), QStringLiteral("表示順"));
        QCOMPARE(f.frame->objectName(), QStringLiteral("fraSort"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblNo_1"))->text(), QStringLiteral("2"));
        QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("cmbSortUpDown_1")), f.direction[1]);
        QCOMPARE(f.direction[1]->itemText(1), QStringLiteral("降順"));
        int changes = 0;
        f.bind(&g, QStringLiteral("社員一覧"), &w, [&changes] { ++changes; });
        f.load(&g, {{0, 0}, {1, 0}}, &db, QStringLiteral("01"), QStringLiteral("000001"));
        QCOMPARE(changes, 0);
        QCOMPARE(f.key[0]->currentIndex(), 0); // 9 is no key of the frame: the default
        QCOMPARE(f.key[1]->currentText(), QStringLiteral("入社"));
        QCOMPARE(f.direction[1]->currentText(), QStringLiteral("降順"));
        QCOMPARE(f.texts().at(1), QStringList({"入社", "降順"}));
        f.direction[1]->setCurrentIndex(0);
        QCOMPARE(changes, 1);
        QCOMPARE(g.sort().at(1).direction, 0);
        QVERIFY(g.storeSort(db, QStringLiteral("01"), QStringLiteral("000001")));
        QCOMPARE(stored("社員一覧昇降区分2"), QStringLiteral("0"));
        QCOMPARE(stored("社員一覧表示順2"), QStringLiteral("2"));
        // Without a database the defaults; a frame that starts empty shows none chosen.
        ListGrid other(QStringLiteral("fxgOther"), &w);
        SortFrame e = SortFrame::build(&w, {"番号", "ｶﾅ"}, {0, 0, false, {}, true});
        QCOMPARE(e.choice().at(0).key, -1);
        QCOMPARE(e.choice().at(1).direction, -1);
        e.load(&other, {{1, 1}, {0, 0}}, nullptr, {}, {});
        QCOMPARE(e.key[0]->currentIndex(), 1);
        QCOMPARE(e.direction[0]->currentIndex(), 1);
    }
};

QTEST_MAIN(TstListGrid)
#include "tst_listgrid.moc"
