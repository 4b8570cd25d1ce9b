#include "core/kingaku.h"
#include "sagyohyo_year.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using namespace KinmuFixture;

namespace {
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
int rowsOf(CADO &db)
{
    int n = 0;
    for (const char *t : {"作業表日別", "作業表週別", "作業表月度別"})
        n += count(db, QStringLiteral("select count(*) from %1 where 年月度 = ?").arg(QString::fromUtf8(t)), {kMonth});
    return n;
}
} // namespace

// What the work sheet adds to a timesheet month store, and the re-pricing of a fiscal year.
class TstSagyoHyoBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
        KinmuFixture::cleanup();
    }

    void monthStoreWithRestore_data() { TestDb::addKinds(); }
    void monthStoreWithRestore()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        registerSagyoHyoHooks();
        KinmuDocument doc;
        QVERIFY(SagyoHyoYear::month(kMonth, doc, 10));
        const int rows = rowsOf(*h.db);
        int day = 0;
        while (doc.days[size_t(day)].退勤時刻 != QStringLiteral("18:00"))
            ++day;
        const auto run = [&](int n) {
            QList<double> t;
            for (int i = 0; i < n; ++i) {
                doc.days[size_t(day)].退勤時刻 = i % 2 ? QStringLiteral("18:00") : QStringLiteral("19:00");
                QElapsedTimer e;
                e.start();
                YukyuCounters yukyu;
                yukyu.read = false;
                if (!storeKinmuMonth(doc.days, doc.month, doc.stored, yukyu))
                    return QList<double>{};
                t << e.nsecsElapsed() / 1e6;
            }
            return t;
        };
        const double with = median(run(21));
        registerMonthStoreFollowUp(QStringLiteral("作業表"), {});
        const double without = median(run(21));
        QVERIFY(with > 0 && without > 0);
        qInfo().noquote() << QStringLiteral("month store: %1 ms with the work sheet (%2 rows), %3 ms without: +%4 ms")
                                 .arg(with, 0, 'f', 1).arg(rows).arg(without, 0, 'f', 1).arg(with - without, 0, 'f', 1);
        QVERIFY(m.rec.shown.empty());
    }

    void repricingAFiscalYear_data() { TestDb::addKinds(); }
    void repricingAFiscalYear()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(SagyoHyoYear::year(10, true));
        int rows = 0;
        for (const char *t : {"作業表日別", "作業表週別", "作業表月度別"})
            rows += count(*h.db, QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(t)));
        QList<double> t;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer e;
            e.start();
            QVERIFY(GfncblnRecalcSagyoKingaku(SagyoHyoYear::kShain, kMonth, 1000 + i));
            t << e.nsecsElapsed() / 1e6;
        }
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 実績時間 = 60 and 実績金額 <> 1006"), 0);
        qInfo().noquote() << QStringLiteral("re-pricing a fiscal year (%1 rows): %2 ms").arg(rows).arg(median(t), 0, 'f', 1);
    }
};

QTEST_GUILESS_MAIN(TstSagyoHyoBench)
#include "tst_sagyohyo_bench.moc"
