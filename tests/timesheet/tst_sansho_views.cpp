#include "kinmuhyo_fixture.h"
#include "timesheet/sansho_views.h"
#include <QtTest>

using namespace KinmuFixture;

// The look-ups of the timesheet's reference views on the closing date 2010/04/20.
class TstSanshoViews : public QObject
{
    Q_OBJECT
    const QString date = QStringLiteral("2010/04/20");

    // Office J2 ended 2005 with its department B2 still open; department B3 of J1 ended 2005
    // with its section K3 still open; section K4 of J1/B1 from 2011; section K5 of J2/B2 open.
    static void units(CADO &db)
    {
        const QVariant open = CADO::dateParam(kOpen), ended = CADO::dateParam(QStringLiteral("2005/12/31"));
        QVERIFY(db.GfncblnExecute("insert into 事業所一覧 values ('01', 'J2', '大阪事業所', '', '大阪', '', '2000/01/01', ?, ?)",
                                  {ended, ended}, false));
        QVERIFY(db.GfncblnExecute("insert into 部門一覧 values ('01', 'J2', 'B2', '大阪営業部', '', '大営', '', '2000/01/01', ?, ?)",
                                  {open, open}, false));
        QVERIFY(db.GfncblnExecute("insert into 部門一覧 values ('01', 'J1', 'B3', '旧部', '', '旧', '', '2000/01/01', ?, ?)",
                                  {ended, ended}, false));
        QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B3', 'K3', '旧課', '', '旧課', '', '01', '', 0,"
                                  " '2000/01/01', ?, ?)", {open, open}, false));
        QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K4', '新課', '', '新課', '', '01', '', 1500,"
                                  " '2011/01/01', ?, ?)", {open, open}, false));
        QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J2', 'B2', 'K5', '大阪課', '', '大課', '', '01', '', 0,"
                                  " '2000/01/01', ?, ?)", {open, open}, false));
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { KinmuFixture::cleanup(); }

    void validity_data()
    {
        TestDb::addKinds();
    }
    void validity()
    {
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        units(*h.db);
        const QVariantList j = SanshoViews::jigyosho(date, QStringLiteral("J1"));
        QCOMPARE(j.value(2).toString(), QStringLiteral("東京事業所"));
        QCOMPARE(SanshoViews::endDate(j.value(7)), QString()); // the open end shows empty
        QVERIFY(SanshoViews::jigyosho(date, QStringLiteral("J2")).isEmpty());
        QCOMPARE(SanshoViews::jigyosho(QStringLiteral("2005/06/30"), QStringLiteral("J2")).value(4).toString(),
                 QStringLiteral("大阪"));

        const QVariantList b = SanshoViews::bumon(date, QStringLiteral("J1"), QStringLiteral("B1"));
        QCOMPARE(b.value(3).toString(), QStringLiteral("営業部"));
        QCOMPARE(b.value(10).toString(), QStringLiteral("東京")); // the office's short name
        // The department is valid, its office is not.
        QVERIFY(SanshoViews::bumon(date, QStringLiteral("J2"), QStringLiteral("B2")).isEmpty());

        const QVariantList k = SanshoViews::buka(date, QStringLiteral("J1"), QStringLiteral("B1"), QStringLiteral("K1"));
        QCOMPARE(k.value(4).toString(), QStringLiteral("一課"));
        QCOMPARE(k.value(14).toString(), QStringLiteral("東京"));
        QCOMPARE(k.value(15).toString(), QStringLiteral("営業"));
        // The section is valid, its department is not; a section not begun yet.
        QVERIFY(SanshoViews::buka(date, QStringLiteral("J1"), QStringLiteral("B3"), QStringLiteral("K3")).isEmpty());
        // The section and its department are valid, their office is not.
        QVERIFY(SanshoViews::buka(date, QStringLiteral("J2"), QStringLiteral("B2"), QStringLiteral("K5")).isEmpty());
        QCOMPARE(SanshoViews::buka(QStringLiteral("2005/06/30"), QStringLiteral("J2"), QStringLiteral("B2"),
                                   QStringLiteral("K5")).value(6).toString(),
                 QStringLiteral("大課"));
        QVERIFY(SanshoViews::buka(date, QStringLiteral("J1"), QStringLiteral("B1"), QStringLiteral("K4")).isEmpty());
        // An empty code of the level looks nothing up.
        QVERIFY(SanshoViews::jigyosho(date, QString()).isEmpty());
    }

    void affiliation()
    {
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        QVERIFY(SanshoViews::hasShozoku(QStringLiteral("000001")));
        QVERIFY(h.db->GfncblnExecute("delete from 所属履歴 where 社員番号 = '000003'", false));
        QVERIFY(!SanshoViews::hasShozoku(QStringLiteral("000003")));
    }

    void endDates_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addRow("open end") << QVariant(QDate(4712, 12, 31)) << "";
        QTest::addRow("a date") << QVariant(QDate(2005, 12, 31)) << "2005/12/31";
        QTest::addRow("text") << QVariant(QStringLiteral("2005/03/01")) << "2005/03/01";
    }
    void endDates()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(SanshoViews::endDate(value), shown);
    }
};

QTEST_GUILESS_MAIN(TstSanshoViews)
#include "tst_sansho_views.moc"
