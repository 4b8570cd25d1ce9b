// The job list of a company of 1,000 employees with ten fiscal years of work-sheet month rows
// (600,000 rows), over two halves with 50 jobs, and the deletion's check for bookings with a
// year of day rows (2.4 million rows), on both kinds. KORVANI_BENCH_EMPLOYEES sets another
// number of employees (up to 10,000; the day rows stay those of the first 1,000).
#include "core/schema.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/sagyoichiran.h"
#include "worksheets/sagyojoho.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

namespace {

int employees()
{
    const int n = qEnvironmentVariableIntValue("KORVANI_BENCH_EMPLOYEES");
    return n > 0 ? qMin(n, 10000) : 1000;
}

qint64 median(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

class BenchSagyoIchiran : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    void listAndCheck_data() { TestDb::addKinds(); }
    void listAndCheck()
    {
        if (!m_case.open())
            return;
        QElapsedTimer build;
        build.start();
        SagyoFixture::thousandEmployees(employees());
        qInfo("fixture built in %lld ms", build.elapsed());
        QCOMPARE(OrgFixture::rows("select count(*) from 作業表日別"), QStringList({"2400000"}));

        QList<qint64> list, check;
        int jobs = 0;
        qint64 actual = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            QList<GtypSagyoRec> r = SagyoIchiran::read(*GobjCADO, GstrKaishaCd, QStringLiteral("20100"),
                                                       QStringLiteral("20101"), {}, {}, {}, GintKaishaShimebi);
            SagyoIchiran::addActuals(*GobjCADO, GstrKaishaCd, r, QStringLiteral("20100"), QStringLiteral("20101"),
                                     GintKaishaShimebi);
            actual = SagyoIchiran::computeTotals(r).jsskTime;
            SagyoIchiran::sort(r, {SagyoIchiran::YoteiTime, 1, SagyoIchiran::SagyoBng, 0}, 0);
            list << t.elapsed();
            jobs = int(r.size());
        }
        QCOMPARE(jobs, 70);
        QCOMPARE(actual, qint64(employees()) * 12 * 5 * 60); // every month row of the two halves counted once
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer t;
            t.start();
            // A job without bookings reads both tables to the end of its key range.
            const int none = SagyoIchiran::bookings(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"), QStringLiteral("J25"));
            const int some = SagyoIchiran::bookings(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"), QStringLiteral("J19"));
            check << t.nsecsElapsed() / 2000;
            QCOMPARE(none, 0);
            QCOMPARE(some, 1);
        }
        if (!GobjCADO->isEmbedded()) {
            ResultTable plan;
            const int n = GobjCADO->GfnclngGetData(QStringLiteral("explain select min(作業番号) from 作業表日別 where 会社コード = ?"
                                                                  " and 年度期 = ? and 作業番号 = ?"),
                                                   {GstrKaishaCd, QStringLiteral("20101"), QStringLiteral("J25")}, plan);
            for (int r = 0; r < n; ++r)
                qInfo("%s", qPrintable(plan.text(0, r)));
        }
        // The editor's save of a renumbered job (its work-sheet rows of the half carried along)
        // followed by the list's reload.
        QList<qint64> saves;
        GtypSagyoRec stored;
        QList<GtypSagyoRec> jobsNow = SagyoIchiran::read(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"),
                                                         QStringLiteral("20101"), {}, {}, {}, GintKaishaShimebi);
        for (const GtypSagyoRec &j : jobsNow)
            if (j.作業番号 == QStringLiteral("J13"))
                stored = j;
        for (int run = 0; run < 5; ++run) {
            GtypSagyoRec next = stored;
            next.作業番号 = run % 2 == 0 ? QStringLiteral("J13X") : QStringLiteral("J13");
            next.作業開始日 = QStringLiteral("2010/10/01");
            SagyoJoho::Context c;
            c.stored = true;
            c.original = stored;
            c.jigyoshoText = c.bumonText = c.bukaText = QStringLiteral("x");
            QElapsedTimer t;
            t.start();
            QVERIFY(!SagyoJoho::check(*GobjCADO, GstrKaishaCd, next, c).failed());
            QVERIFY(SagyoJoho::save(*GobjCADO, GstrKaishaCd, next, c));
            QList<GtypSagyoRec> r = SagyoIchiran::read(*GobjCADO, GstrKaishaCd, QStringLiteral("20100"),
                                                       QStringLiteral("20101"), {}, {}, {}, GintKaishaShimebi);
            SagyoIchiran::addActuals(*GobjCADO, GstrKaishaCd, r, QStringLiteral("20100"), QStringLiteral("20101"),
                                     GintKaishaShimebi);
            SagyoIchiran::computeTotals(r);
            SagyoIchiran::sort(r, {SagyoIchiran::YoteiTime, 1, SagyoIchiran::SagyoBng, 0}, 0);
            saves << t.elapsed();
            stored = next;
        }
        qInfo("job save with the renumbering and the list's reload: %lld ms (median)", median(saves));
        qInfo("job list over two halves: %lld ms; booking check: %lld µs (medians)", median(list), median(check));
        QVERIFY2(median(list) < 500, "the job list takes 500 ms or more");
        QVERIFY2(median(check) < 10000, "the booking check takes 10 ms or more");
        // The save's aim is 500 ms on a machine of its own; beside the suite's other tests its guard
        // is three times that (a reload per job row would take far longer).
        if (median(saves) >= 500)
            qInfo("the save with the list's reload is over its 500 ms aim");
        QVERIFY2(median(saves) < 1500, "the save with the list's reload takes 1.5 s or more");
    }
};

QTEST_GUILESS_MAIN(BenchSagyoIchiran)
#include "bench_sagyoichiran.moc"
