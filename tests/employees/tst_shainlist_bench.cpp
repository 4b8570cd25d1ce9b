/*
 * Times reading, filtering and sorting the whole employee list, on each backend in turn. The rows
 * are written and committed before the measured block, so inserting them is not timed, and the
 * result of the last measured run is then checked for its size and its two ends.
 */
#include "core/schema.h"
#include "core/transaction.h"
#include "employees/shainlist.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QtTest>

// Loading, filtering and sorting the employee list of 1,000 employees on both backends.
class TstShainListBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }

    void loadFilterSort_data() { TestDb::addKinds(); }
    void loadFilterSort()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = TestDb::create(kind);
        if (!h.db)
            return;
        ShainFixture::company(*h.db);
        {
            Transaction tx(*h.db);
            const char *const offices[] = {"10", "", "11"};
            for (int i = 0; i < 1000; ++i) {
                const QString bng = QStringLiteral("1%1").arg(i, 5, 10, QLatin1Char('0'));
                // 997 shares no factor with 1000, so 997 * i % 1000 takes each value from 0 to 999
                // once: i = 1 gives 997, i = 2 gives 994. The sort by reading therefore gets
                // unordered input.
                ShainFixture::employee(*h.db, bng, "名", "前", QStringLiteral("ｶﾅ%1").arg(997 * i % 1000), "ｶﾅ", i % 2,
                                       "2000/04/01");
                const QString o = QString::fromLatin1(offices[i % 3]);
                ShainFixture::affiliation(*h.db, bng, o, o == "10" ? "20" : "", o == "10" ? "30" : "", "2000/04/01");
            }
            QVERIFY(tx.commit());
        }
        QList<GtypShainRec> shown;
        QBENCHMARK {
            const QList<GtypShainRec> all = ShainList::read(*h.db, "01", "2010/ 4/20", "", "", "");
            shown = ShainList::filter(all, ShainList::Everyone, ShainList::BothSexes);
            ShainList::sort(shown, {ShainList::Shozoku, 0, ShainList::Kana, 1}, 0);
        }
        // The 1,000 added employees and the five of the fixture.
        QCOMPARE(shown.size(), 1005);
        QCOMPARE(shown.first().事業所コード, QString());
        QCOMPARE(shown.last().事業所コード, QStringLiteral("　"));
    }
};

QTEST_GUILESS_MAIN(TstShainListBench)
#include "tst_shainlist_bench.moc"
