// The job list of a company of 1,000 employees with ten fiscal years of work-sheet month rows
// (600,000 rows), over two halves with 50 jobs, and the deletion's check for bookings with a
// year of day rows (2.4 million rows), on both kinds. KORVANI_BENCH_EMPLOYEES sets another
// number of employees (up to 10,000; the day rows stay those of the first 1,000).
#include "core/schema.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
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

        const auto readList = [] {
            QList<GtypSagyoRec> r = SagyoIchiran::read(*GobjCADO, GstrKaishaCd, QStringLiteral("20100"),
                                                       QStringLiteral("20101"), {}, {}, {}, GintKaishaShimebi);
            SagyoIchiran::addActuals(*GobjCADO, GstrKaishaCd, r, QStringLiteral("20100"), QStringLiteral("20101"),
                                     GintKaishaShimebi);
            return r;
        };
        const auto bookings = [] {
            // A job without bookings reads both tables to the end of its key range.
            const int none = SagyoIchiran::bookings(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"), QStringLiteral("J25"));
            const int some = SagyoIchiran::bookings(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"), QStringLiteral("J19"));
            return std::pair(none, some);
        };
        // The limits: each step's own statements run plainly, every value fetched, in turn with it.
        PlainRun plainList = PlainRun::caught(*GobjCADO, readList);
        PlainRun plainCheck = PlainRun::caught(*GobjCADO, bookings);
        QVERIFY(plainList.isPrepared() && plainCheck.isPrepared());
        QList<double> list, listLimit, check, checkLimit;
        int jobs = 0;
        qint64 actual = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            QList<GtypSagyoRec> r = readList();
            actual = SagyoIchiran::computeTotals(r).jsskTime;
            SagyoIchiran::sort(r, {SagyoIchiran::YoteiTime, 1, SagyoIchiran::SagyoBng, 0}, 0);
            list << t.nsecsElapsed() / 1e6;
            jobs = int(r.size());
            t.start();
            QVERIFY(plainList.run() > 0);
            listLimit << t.nsecsElapsed() / 1e6;
        }
        QCOMPARE(jobs, 70);
        QCOMPARE(actual, qint64(employees()) * 12 * 5 * 60); // every month row of the two halves counted once
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer t;
            t.start();
            const auto [none, some] = bookings();
            check << t.nsecsElapsed() / 1e6;
            QCOMPARE(none, 0);
            QCOMPARE(some, 1);
            t.start();
            QVERIFY(plainCheck.run() > 0);
            checkLimit << t.nsecsElapsed() / 1e6;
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
        // followed by the list's reload; its limit the statements of the save back, run plainly.
        GtypSagyoRec stored;
        QList<GtypSagyoRec> jobsNow = SagyoIchiran::read(*GobjCADO, GstrKaishaCd, QStringLiteral("20101"),
                                                         QStringLiteral("20101"), {}, {}, {}, GintKaishaShimebi);
        for (const GtypSagyoRec &j : jobsNow)
            if (j.作業番号 == QStringLiteral("J13"))
                stored = j;
        const auto saveAndReload = [&](const GtypSagyoRec &from, const QString &number) {
            GtypSagyoRec next = from;
            next.作業番号 = number;
            next.作業開始日 = QStringLiteral("2010/10/01");
            SagyoJoho::Context c;
            c.stored = true;
            c.original = from;
            c.jigyoshoText = c.bumonText = c.bukaText = QStringLiteral("x");
            QVERIFY(!SagyoJoho::check(*GobjCADO, GstrKaishaCd, next, c).failed());
            QVERIFY(SagyoJoho::save(*GobjCADO, GstrKaishaCd, next, c));
            QList<GtypSagyoRec> r = readList();
            SagyoIchiran::computeTotals(r);
            SagyoIchiran::sort(r, {SagyoIchiran::YoteiTime, 1, SagyoIchiran::SagyoBng, 0}, 0);
            QCOMPARE(r.size(), qsizetype(70));
        };
        GtypSagyoRec renumbered = stored;
        renumbered.作業番号 = QStringLiteral("J13X");
        renumbered.作業開始日 = QStringLiteral("2010/10/01");
        saveAndReload(stored, QStringLiteral("J13X"));
        PlainRun plainBack = PlainRun::caught(*GobjCADO, [&] { saveAndReload(renumbered, QStringLiteral("J13")); });
        QVERIFY(plainBack.isPrepared());
        // A few statements each, not one per job or per employee.
        for (const PlainRun *p : {&plainList, &plainCheck, &plainBack})
            QVERIFY2(p->statements() < 50, qPrintable(QString::number(p->statements())));
        GtypSagyoRec back = renumbered;
        back.作業番号 = QStringLiteral("J13");
        QList<double> saves, saveLimit;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            saveAndReload(back, QStringLiteral("J13X"));
            saves << t.nsecsElapsed() / 1e6;
            t.start();
            QVERIFY(plainBack.run() > 0);
            saveLimit << t.nsecsElapsed() / 1e6;
        }
        qInfo("statements: the list %lld, the booking check %lld, the save with the reload %lld",
              qlonglong(plainList.statements()), qlonglong(plainCheck.statements()), qlonglong(plainBack.statements()));
        const bool embedded = GobjCADO->isEmbedded();
        const double listRatio = BenchTimes::ratio(embedded ? "job list over two halves, embedded"
                                                            : "job list over two halves, server",
                                                   list, listLimit, 1.5);
        const double checkRatio = BenchTimes::ratio(embedded ? "booking check, embedded" : "booking check, server",
                                                    check, checkLimit, 1.5);
        const double saveRatio = BenchTimes::ratio(embedded ? "job save with the list's reload, embedded"
                                                            : "job save with the list's reload, server",
                                                   saves, saveLimit, 1.5);
        // Sums, sort and the save's own steps beside their statements: gone quadratic, many times them.
        QVERIFY2(listRatio < 15, qPrintable(QString::number(listRatio)));
        QVERIFY2(checkRatio < 15, qPrintable(QString::number(checkRatio)));
        QVERIFY2(saveRatio < 15, qPrintable(QString::number(saveRatio)));
    }
};

QTEST_GUILESS_MAIN(BenchSagyoIchiran)
#include "bench_sagyoichiran.moc"
