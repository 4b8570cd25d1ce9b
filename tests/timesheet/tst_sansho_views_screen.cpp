#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "organisation/gui/organisation_screens.h"
#include "employees/gui/employees_screens.h"
#include <QAbstractItemView>
#include "timesheet/gui/kinmuhyo.h"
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

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
        Organisation::registerScreens();
        Employees::registerScreens();
    }
    void cleanup()
    {
        GblnSystemEnd = true;
        for (Screen *s : Screens::loaded())
            if (s->screenName() != QStringLiteral("勤務表"))
                s->close();
        if (sheet)
            sheet->close();
        delete sheet;
        GblnSystemEnd = false;
        KinmuFixture::cleanup();
    }

    void officeOpensAsReference()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QLabel *caption = sheet->findChild<QLabel *>(QStringLiteral("lblJigyosho"));
        QVERIFY(caption->property("pointer").toBool());
        QCOMPARE(caption->toolTip(), QStringLiteral("左クリック  →  事業所情報表示"));
        QTest::mouseClick(caption, Qt::LeftButton);
        Screen *view = Screens::find(QStringLiteral("事業所情報"));
        QVERIFY(view);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("txtJigyoshoCd"))->text(), QStringLiteral("J1"));
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("txtJigyoshoName"))->text(), QStringLiteral("東京事業所"));
        for (const char *n : {"cmdDataMove_0", "cmdDataMove_1", "cmdDataMove_2", "cmdDataMove_3", "cmdBumonList",
                              "cmdShainList", "cmdUpdate"})
            if (auto *b = view->findChild<QPushButton *>(QString::fromUtf8(n)))
                QVERIFY2(!b->isEnabled(), n);
        view->close();
        QTRY_VERIFY(sheet->isVisible());
    }

    // The department caption opens 部門情報 on the department valid on the closing date.
    void departmentOpensAsReference()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QTest::mouseClick(sheet->findChild<QLabel *>(QStringLiteral("lblBumon")), Qt::LeftButton);
        Screen *view = Screens::find(QStringLiteral("部門情報"));
        QVERIFY(view);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("txtBumonCd"))->text(), QStringLiteral("B1"));
        QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("txtBumonName"))->text(), QStringLiteral("営業部"));
        for (const char *n : {"cmdDataMove_0", "cmdDataMove_3", "cmdBukaList", "cmdShainList", "cmdUpdate"})
            if (auto *b = view->findChild<QPushButton *>(QString::fromUtf8(n)))
                QVERIFY2(!b->isEnabled(), n);
    }

    // The organisation list opens on the timesheet's office, department and section, the
    // section's row selected across all columns.
    void organisationListOnTheUnit()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QAction *item = sheet->findChild<QAction *>(QStringLiteral("MenuShozokuList"));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        Screen *list = Screens::find(QStringLiteral("所属コード一覧"));
        QVERIFY(list);
        QVERIFY(!sheet->isVisible());
        auto *buka = list->findChild<QTableWidget *>(QStringLiteral("fxgBuka"));
        QVERIFY(buka);
        const int row = buka->currentRow();
        QVERIFY(row >= 0);
        QCOMPARE(buka->item(row, 0)->text(), QStringLiteral("K1"));
        for (int c = 0; c < buka->columnCount(); ++c)
            QVERIFY(buka->item(row, c) == nullptr || buka->item(row, c)->isSelected());
        auto *office = list->findChild<QTableWidget *>(QStringLiteral("fxgJigyosho"));
        QCOMPARE(office->item(office->currentRow(), 0)->text(), QStringLiteral("J1"));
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
        QVERIFY(grid->model()->index(cur.row(), 3).data().toString().startsWith(QStringLiteral("000003")));
        QVERIFY(grid->selectionModel()->isRowSelected(cur.row(), {}));
    }

    // An office no longer valid on the closing date opens nothing; the timesheet stays.
    void endedOfficeOpensNothing()
    {
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QVERIFY(h.db->GfncblnExecute("update 事業所一覧 set 設置有効日 = ? where 事業所コード = 'J1'",
                                     {CADO::dateParam(QStringLiteral("2010/03/31"))}, false));
        QTest::mouseClick(sheet->findChild<QLabel *>(QStringLiteral("lblJigyosho")), Qt::LeftButton);
        QVERIFY(!Screens::find(QStringLiteral("事業所情報")));
        QVERIFY(sheet->isVisible());
    }
};

QTEST_MAIN(TstSanshoViewsScreen)
#include "tst_sansho_views_screen.moc"
