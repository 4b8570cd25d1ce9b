// The job list of a company of 1,000 employees with ten fiscal years of work-sheet month rows
// (600,000 rows), over two halves with 50 jobs, and the deletion's check for bookings with a
// year of day rows (2.4 million rows), on both kinds.
#include "core/schema.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/sagyoichiran.h"
#include "worksheets/sagyojoho.h"
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

namespace {

void exec(const QString &sql)
{
    if (!GobjCADO->GfncblnExecute(sql, true))
        QTest::qFail(qPrintable(GobjCADO->lastErrorText()), __FILE__, __LINE__);
}

void fill()
{
    GobjCADO->allowCreate = true;
    for (const char *t : {"create table tmp_e (社員番号 varchar(10))", "create table tmp_m (年月度 varchar(6), 年度期 varchar(5))",
                          "create table tmp_r (作業IDX integer, 作業番号 varchar(20))", "create table tmp_d (日IDX integer)"})
        exec(QString::fromUtf8(t));
    QList<QVariantList> employees;
    const QDate start(2000, 1, 1), open(4712, 12, 31);
    for (int e = 0; e < 1000; ++e) {
        const QString bng = QStringLiteral("S%1").arg(e, 4, 10, QLatin1Char('0'));
        employees.append({bng});
        const QString section = QStringLiteral("s%1").arg(e % 10);
        OrgFixture::exec(QStringLiteral("insert into 所属履歴 (会社コード, 社員番号, 事業所コード, 部門コード, 部課コード,"
                                        " 本社支店コード, 履歴開始日, 履歴終了日, 履歴有効日) values ('01', ?, '10', 'A', ?, '01', ?, ?, ?)"),
                         {bng, section, start, open, open});
    }
    for (const QVariantList &e : employees)
        OrgFixture::exec(QStringLiteral("insert into tmp_e values (?)"), e);
    for (int y = 2001; y <= 2010; ++y)
        for (int i = 0; i < 12; ++i) {
            const int month = (i + 3) % 12 + 1, year = i < 9 ? y : y + 1;
            const QString key = QString::number(year) + (month < 10 ? QStringLiteral(" ") : QString()) + QString::number(month);
            OrgFixture::exec(QStringLiteral("insert into tmp_m values (?, ?)"), {key, QString(QString::number(y) + (i < 6 ? u'0' : u'1'))});
        }
    for (int r = 0; r < 4; ++r)
        OrgFixture::exec(QStringLiteral("insert into tmp_r values (?, ?)"), {r, QStringLiteral("J%1").arg(r * 6 + 1, 2, 10, QLatin1Char('0'))});
    OrgFixture::exec(QStringLiteral("insert into tmp_r values (-1, '有休・半有休')"));
    exec(QStringLiteral("insert into 作業表月度別 select '01', e.社員番号, m.年度期, m.年月度, r.作業IDX, r.作業番号, '', 60, 600, 0"
                        " from tmp_e e cross join tmp_m m cross join tmp_r r"));
    // A year of day rows: ten jobs on twenty days of each month.
    exec(QStringLiteral("delete from tmp_r"));
    for (int r = 0; r < 10; ++r)
        OrgFixture::exec(QStringLiteral("insert into tmp_r values (?, ?)"), {r, QStringLiteral("J%1").arg(r + 1, 2, 10, QLatin1Char('0'))});
    for (int d = 0; d < 20; ++d)
        OrgFixture::exec(QStringLiteral("insert into tmp_d values (?)"), {d});
    exec(QStringLiteral("insert into 作業表日別 select '01', e.社員番号, m.年度期, m.年月度, 1, d.日IDX, '', 0, '月', r.作業IDX,"
                        " r.作業番号, '', 30, 300 from tmp_e e cross join tmp_m m cross join tmp_r r cross join tmp_d d"
                        " where m.年度期 in ('20100', '20101')"));
    for (const char *t : {"tmp_e", "tmp_m", "tmp_r", "tmp_d"})
        exec(QStringLiteral("drop table ") + QString::fromUtf8(t));
    // 25 jobs in each of the two halves, and the no-job rows of the ten sections.
    for (const char *ki : {"20100", "20101"}) {
        for (int j = 1; j <= 25; ++j)
            SagyoFixture::job(QString::fromUtf8(ki), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("s%1").arg(j % 10),
                              QStringLiteral("J%1").arg(j, 2, 10, QLatin1Char('0')), QStringLiteral("作業"), 6000, 60000);
        for (int s = 0; s < 10; ++s)
            SagyoFixture::noJob(QString::fromUtf8(ki), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("s%1").arg(s));
    }
    if (!GobjCADO->isEmbedded())
        exec(QStringLiteral("analyze"));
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
        fill();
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
        QCOMPARE(actual, 1000 * 12 * 5 * 60); // every month row of the two halves counted once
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
        QVERIFY2(median(saves) < 500, "the save with the list's reload takes 500 ms or more");
    }
};

QTEST_GUILESS_MAIN(BenchSagyoIchiran)
#include "bench_sagyoichiran.moc"
