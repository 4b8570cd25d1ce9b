#include "core/cado.h"
#include "core/transaction.h"
#include "sagyohyo_year.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
#include "worklists_fixture.h"
#include "worksheets/sagyohyolist.h"
#include "worksheets/tankalist.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

using BenchTimes::median;
using namespace KinmuFixture;

// The work-sheet list of a large unit and the save of one price with its re-pricing.
class TstWorkListsBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { SagyoHyoYear::cleanup(); }

    // 1,000 employees of one section with ten jobs each (10,000 lines): read, merged, filtered,
    // totalled and sorted on job number then employee.
    void listOfALargeUnit_data() { TestDb::addKinds(); }
    void listOfALargeUnit()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        {
            Transaction tx(*GobjCADO);
            for (int j = 0; j < 10; ++j)
                WorkLists::job("20100", QStringLiteral("J%1").arg(j), QStringLiteral("作業%1").arg(j), QStringLiteral("ｻｷﾞｮｳ"));
            QList<Schema::Row> month;
            for (int e = 0; e < 1000; ++e) {
                const QString bng = QStringLiteral("1%1").arg(e, 5, 10, QChar(u'0'));
                QVERIFY(KinmuFixture::shain(*GobjCADO, bng, QStringLiteral("社員"), QString::number(e), "R0"));
                for (int j = 0; j < 10; ++j) {
                    Schema::Row r(QStringLiteral("作業表月度別"));
                    r("会社コード", "01")("社員番号", bng)("年度期", "20100")("年月度", kMonth)("作業IDX", j)
                        ("作業番号", QStringLiteral("J%1").arg(j))("工程コード", QStringLiteral("P%1").arg(e % 7))
                        ("実績時間合計", 60 + (e * 7 + j) % 400)("実績金額合計", 1000)("未承認日数", 0);
                    month << r;
                }
            }
            for (qsizetype i = 0; i < month.size(); i += 500)
                QVERIFY(Schema::insertRows(*GobjCADO, month.mid(i, 500), true));
            QVERIFY(tx.commit());
        }
        GintKojinSansho = 4;
        // The statistics a server keeps of its tables, as after any autovacuum of a real one.
        QVERIFY(h.db->isEmbedded() || h.db->GfncblnExecute(QStringLiteral("analyze"), false));
        const auto load = [] { return SagyohyoList::load(*GobjCADO, kMonth, "2010/04/20", "J1", "B1", "K1"); };
        // The limit: the list's own statements run plainly, every value fetched, in turn with it.
        PlainRun plain = PlainRun::caught(*GobjCADO, load);
        QVERIFY(plain.isPrepared());
        QVERIFY2(plain.statements() < 100, qPrintable(QString::number(plain.statements()))); // not one per employee
        QList<double> t, limit;
        qsizetype lines = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer e;
            e.start();
            const QList<SagyohyoList::Record> records = load();
            const SagyohyoList::Filter f = SagyohyoList::refill({}, records, true);
            SagyohyoList::Shown s = SagyohyoList::shown(records, f);
            SagyohyoList::sort(s.lines, 5, 1, 0, 0);
            t << e.nsecsElapsed() / 1e6;
            lines = s.lines.size();
            e.start();
            QVERIFY(plain.run() >= 10000);
            limit << e.nsecsElapsed() / 1e6;
        }
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QCOMPARE(lines, 10000);
        const double ratio = BenchTimes::ratio(h.db->isEmbedded() ? "work-sheet list of 10,000 lines, embedded"
                                                                  : "work-sheet list of 10,000 lines, server",
                                               t, limit, 3);
        // A merge or a sort gone quadratic over 10,000 lines is hundreds of times the read.
        QVERIFY2(ratio < 30, qPrintable(QString::number(ratio)));
        QVERIFY(m.rec.shown.empty());
    }

    // One employee's fiscal year of work rows (ten rows in use every month): his price saved with
    // the re-pricing from the first month, in one transaction.
    void priceOfAYear_data() { TestDb::addKinds(); }
    void priceOfAYear()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        QVERIFY(SagyoHyoYear::year(10, true));
        const int rows = SagyoHyoYear::workRows(*h.db);
        const auto save = [&](int price) {
            TankaList::Row r;
            r.ShainBng = SagyoHyoYear::kShain;
            r.Tanka = price;
            r.Changed = true;
            return TankaList::save(*GobjCADO, {r}, kMonth);
        };
        // The limit: the save's own statements run plainly in turn with it (the same rows re-priced
        // again, in one transaction).
        bool saved = false;
        PlainRun plain = PlainRun::caught(*GobjCADO, [&] { saved = save(999); });
        QVERIFY(saved && plain.isPrepared());
        QVERIFY2(plain.statements() < 100, qPrintable(QString::number(plain.statements()))); // not one per row
        QList<double> t, limit;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer e;
            e.start();
            QVERIFY(save(1000 + i));
            t << e.nsecsElapsed() / 1e6;
            e.start();
            QVERIFY(plain.run() >= 0);
            limit << e.nsecsElapsed() / 1e6;
        }
        qInfo("a price with its re-pricing: %d rows, %lld statements", rows, qlonglong(plain.statements()));
        const double ratio = BenchTimes::ratio(h.db->isEmbedded() ? "a price with its re-pricing, embedded"
                                                                  : "a price with its re-pricing, server",
                                               t, limit, 1.5);
        // The save's own work beside its statements: a step gone quadratic is many times them.
        QVERIFY2(ratio < 15, qPrintable(QString::number(ratio)));
        QVERIFY(m.rec.shown.empty());
    }
};

QTEST_GUILESS_MAIN(TstWorkListsBench)
#include "tst_worklists_bench.moc"
