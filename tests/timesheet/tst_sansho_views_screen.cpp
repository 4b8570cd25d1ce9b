#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "organisation/gui/organisation_screens.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
