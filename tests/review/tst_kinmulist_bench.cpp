#include "core/gui/listgrid.h"
#include "kinmulist_fixture.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
#include "support/plainwrites.h"
#include "review/gui/kinmuichiran.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace KinmuListFixture;

// The timesheet list over 1,000 employees on both kinds (KORVANI_BENCH_EMPLOYEES for another
// size): the rebuild as the user waits for it (load, totals, sort, drawing), one row's approval,
// and a bulk 済 over months never stored against the same number of plain month stores and
// against the same rows written in one transaction.
namespace {
int employees()
{
    const int n = qEnvironmentVariableIntValue("KORVANI_BENCH_EMPLOYEES");
    return n > 0 ? n : 1000;
}
} // namespace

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
        return thousand(*GobjCADO, employees(), withMonths)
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
        QCOMPARE(s.findChild<ListGrid *>("fxgKinmuList")->rows().size(), employees() + 3);
    }

    // The rebuild without its drawing (load, totals, sort by kana, the grid's rows and the bulk
    // combos filled) against its own query run plainly with every value fetched; medians of 11.
    void rebuildAgainstQuery_data() { TestDb::addKinds(); }
    void rebuildAgainstQuery()
    {
        if (!open(true))
            return;
        KinmuIchiran s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.list().sortKey = 1;
        PlainQuery plain = PlainQuery::caught(*GobjCADO, QStringLiteral("select s.社員番号"), [&s] { s.rebuild(); });
        QVERIFY(plain.isPrepared());
        QCOMPARE(s.list().MtypKinmuList.size(), employees() + 3);
        QList<double> path, limit;
        QElapsedTimer t;
        for (int round = 0; round < 11; ++round) {
            t.start();
            s.rebuild();
            path << t.nsecsElapsed() / 1e6;
            t.start();
            const int rows = plain.run();
            limit << t.nsecsElapsed() / 1e6;
            QCOMPARE(rows, employees() + 3);
        }
        const double p = BenchTimes::median(path), l = BenchTimes::median(limit);
        qInfo("%s: %d employees, the list rebuilt %.1f ms, its query %.1f ms (%.2f x)", QTest::currentDataTag(),
              employees() + 3, p, l, p / std::max(l, 1e-3));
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
        // The limit: the rows the run wrote, written again by the plainest program of the kind on a
        // connection of its own, in one transaction: the sqlite3 C API with each table's insert
        // prepared once; libpq with multi-row inserts prepared once.
        PlainWrites::Tables tables;
        qsizetype rows = 0;
        for (const char *name : {"勤務表日別", "勤務表週別", "勤務表月度別"}) {
            QSqlQuery q(GobjCADO->database());
            QVERIFY(q.exec(QStringLiteral("select * from ") + QString::fromUtf8(name)));
            PlainWrites::Rows read;
            const int fields = q.record().count();
            while (q.next()) {
                QVariantList v;
                for (int f = 0; f < fields; ++f)
                    v << q.value(f);
                read << v;
            }
            q.finish();
            rows += read.size();
            tables.append({QString::fromUtf8(name), read});
            QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(name), false));
        }
        const bool embedded = GobjCADO->isEmbedded();
        const double limit = embedded ? PlainWrites::sqliteInserts(GobjCADO->GstrDB, tables, false)
                                      : PlainWrites::libpqInserts(GobjCADO->GstrDB, tables, 100);
        QVERIFY(limit > 0);
        QCOMPARE(count(*GobjCADO, "select count(*) from 勤務表月度別 where 未承認日数 = 0"), int(all.size()));
        qInfo("%s: %d month stores %lld ms, bulk approval %lld ms (%.2f x); the same %lld rows by %s %.0f ms"
              " (bulk %.2f x, aim 1.5)",
              QTest::currentDataTag(), int(all.size()), stores, bulk, double(bulk) / double(std::max<qint64>(1, stores)),
              qint64(rows), embedded ? "the sqlite3 C API" : "libpq, 100-row inserts", limit, double(bulk) / limit);
    }
};

QTEST_MAIN(TstKinmuListBench)
#include "tst_kinmulist_bench.moc"
