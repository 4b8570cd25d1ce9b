/*
 * Times two jobs on each database kind the data rows name and logs the medians in milliseconds; no
 * limit is set on them, so the checks only cover that the work was done. The first case builds one
 * month, stores it repeatedly with the work sheet's follow-up registered, then repeats this with
 * an empty follow-up, and the difference is the cost reported. The second builds a fiscal year of
 * work-sheet rows and re-prices it with a new rate on each pass.
 */
#include "core/kingaku.h"
#include "sagyohyo_year.h"
#include "support/benchtimes.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using BenchTimes::median;
using namespace KinmuFixture;

// What the work sheet adds to a timesheet month store, and the re-pricing of a fiscal year.
class TstSagyoHyoBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { SagyoHyoYear::cleanup(); }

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
        const int rows = SagyoHyoYear::workRows(*h.db, kMonth);
        int day = 0;
        while (doc.days[size_t(day)].退勤時刻 != QStringLiteral("18:00"))
            ++day;
        // One duration per store, or an empty list as soon as a store fails. The failure has to
        // travel in the result because QVERIFY leaves with a plain return, which a lambda
        // returning a list cannot do.
        const auto run = [&](int n) {
            QList<double> t;
            for (int i = 0; i < n; ++i) {
                // Even passes write 19:00 and odd ones 18:00, so within a run each store finds a
                // day that differs from the pass before.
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
        // An empty follow-up under the work sheet's name leaves the bare month store to be timed,
        // so the run with the work sheet has to come first.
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
        const int rows = SagyoHyoYear::workRows(*h.db);
        QList<double> t;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer e;
            e.start();
            // The rate goes from 1000 to 1006 over the seven passes, so no pass meets amounts
            // already priced at its own rate.
            QVERIFY(GfncblnRecalcSagyoKingaku(SagyoHyoYear::kShain, kMonth, 1000 + i));
            t << e.nsecsElapsed() / 1e6;
        }
        // The last pass used 1006 an hour, so a row of 60 minutes must now cost 1006; a row left
        // at an earlier rate would be counted here.
        QCOMPARE(count(*h.db, "select count(*) from 作業表日別 where 実績時間 = 60 and 実績金額 <> 1006"), 0);
        qInfo().noquote() << QStringLiteral("re-pricing a fiscal year (%1 rows): %2 ms").arg(rows).arg(median(t), 0, 'f', 1);
    }
};

QTEST_GUILESS_MAIN(TstSagyoHyoBench)
#include "tst_sagyohyo_bench.moc"
