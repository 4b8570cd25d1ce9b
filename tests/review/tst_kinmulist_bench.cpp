#include "core/gui/listgrid.h"
#include "kinmulist_fixture.h"
#include "review/gui/kinmuichiran.h"
#include <QElapsedTimer>
#include <QtTest>

using namespace KinmuListFixture;

// The timesheet list over 1,000 employees on both kinds: the rebuild as the user waits for it
// (load, totals, sort, drawing), one row's approval, and a bulk 済 over months never stored
// against the same number of plain month stores.
class TstKinmuListBench : public QObject
{
    Q_OBJECT

    TestDb::Handle m_h;

    bool open(bool withMonths)
    {
        m_h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!m_h.db)
            return false;
        // Everyone in J1/B1/K1: the unit of the login user, listed in full.
        return thousand(*GobjCADO, 1000, withMonths)
               && GobjCADO->GfncblnExecute("update 所属履歴 set 事業所コード = 'J1', 部門コード = 'B1', 部課コード = 'K1',"
                                           " 履歴開始日 = ?, 履歴有効日 = ?, 休職開始年月度 = '471212'",
                                           {CADO::dateParam("2000/01/01"), CADO::dateParam(KinmuFixture::kOpen)}, false);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        GobjCADO.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }

    void rebuildAndDraw_data() { TestDb::addKinds(); }
    void rebuildAndDraw()
    {
        if (!open(true))
            return;
        KinmuIchiran s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.list().sortKey = 1; // kana: a real reordering
        QBENCHMARK {
            s.rebuild();
            s.repaint();
        }
        QCOMPARE(s.findChild<ListGrid *>("fxgKinmuList")->rows().size(), 1003);
    }

    void oneApproval_data() { TestDb::addKinds(); }
    void oneApproval()
    {
        if (!open(true))
            return;
        KinmuList l = unitList();
        QVERIFY(storeMonth("000001", KinmuFixture::kMonth, 20));
        l.reload();
        const int row = int(numbers(l).indexOf("000001"));
        int index = 1;
        QBENCHMARK {
            QCOMPARE(l.cmbShonin_Click(row, index).outcome, KinmuList::Outcome::Written);
            index = 1 - index;
        }
    }

    void bulkAgainstStores_data() { TestDb::addKinds(); }
    void bulkAgainstStores()
    {
        if (!open(false))
            return;
        // The reference: the same months stored one by one as the timesheet stores a new month.
        const QStringList all = numbers(unitList());
        QElapsedTimer t;
        t.start();
        for (const QString &bng : all) {
            KyujitsuKinds kinds{};
            std::array<qint32, 9> colours{};
            GsubGetKyujitsuPattern(QStringLiteral("0"), colours, kinds);
            KinmuDays days, stored;
            GtypKinmuMonth month;
            GfnclngGetKinmuHyo(bng, KinmuFixture::kMonth, 20, QStringLiteral("0"), days, month, kinds, "01", "02");
            YukyuCounters none;
            none.read = false;
            QVERIFY(storeKinmuMonth(days, month, stored, none));
        }
        const qint64 stores = t.elapsed();
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表日別", false));
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表週別", false));
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表月度別", false));
        KinmuList l = unitList();
        t.restart();
        l.cmdIkkatuSet_Click(l.MtypKinmuList.first().shainBng(), l.MtypKinmuList.last().shainBng(), 1);
        const qint64 bulk = t.elapsed();
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別 where 未承認日数 = 0"), int(all.size()));
        qInfo("%s: %d month stores %lld ms, bulk approval %lld ms (%.2f x)", QTest::currentDataTag(), int(all.size()),
              stores, bulk, double(bulk) / double(std::max<qint64>(1, stores)));
    }
};

QTEST_MAIN(TstKinmuListBench)
#include "tst_kinmulist_bench.moc"
