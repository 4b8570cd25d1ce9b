#include "core/cado.h"
#include "core/session.h"
#include "kinmu_fixture.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include "support/testdb.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <cstdio>

using namespace KinmuFixture;

// A program ended without warning (killed, or the machine losing power with the data already
// handed to the disk) in the middle of a month store: the database file must open afterwards,
// whole, with the month as it was before the store or as it was stored, never a mix.
namespace {

const QString kShain = QStringLiteral("000001");
const char kChildVariable[] = "KORVANI_CRASH_STORE_DB";
constexpr int kRuns = 200;

// The two versions of April 2010 that the child stores in turn: every workday ends at 18:00 in
// one and at 19:30 in the other.
const char *endOf(int version) { return version % 2 ? "19:30" : "18:00"; }

bool openSession(const QString &path)
{
    CADO::setEmbeddedSync(true); // the program's own journal and waits, not the tests' shortcut
    GobjCADO = std::make_unique<CADO>();
    GobjCADO->GstrDB = path;
    GobjCADO->GfncblnConnection(true);
    GstrKaishaCd = QStringLiteral("01");
    GintNendoMatsu = 3;
    Fixture::loadAll();
    Fixture::loadReasons();
    return GobjCADO->GfncblnConnection();
}

// April 2010 (closing day 25) in the version: the workdays' times set, the totals computed.
void monthOf(int version, KinmuDays &days, GtypKinmuMonth &month)
{
    days = {};
    month = {};
    GfnclngGetKinmuHyo(kShain, QStringLiteral("2010 4"), 25, QStringLiteral("P1"), days, month, kinds(),
                       QStringLiteral("A"), QStringLiteral("A"));
    for (GtypKinmuDay &d : days) {
        if (!d.isSpare() && d.休日区分 == 0) {
            d.出勤時刻 = QStringLiteral("09:00");
            d.退勤時刻 = QString::fromLatin1(endOf(version));
        }
    }
    GsubCalcKinmuHyo(days, month);
}

// The child: stores the month again and again, in alternating versions, until it is killed.
int storeUntilKilled(const QString &path)
{
    if (!openSession(path))
        return 2;
    KinmuDays days[2];
    GtypKinmuMonth month[2];
    monthOf(0, days[0], month[0]);
    monthOf(1, days[1], month[1]);
    for (int version = 0;; ++version) {
        if (!GsubSaveKinmuHyo(days[version % 2], month[version % 2]))
            return 3;
        if (version == 0) {
            std::puts("stored");
            std::fflush(stdout);
        }
    }
}

} // namespace

class TstKinmuCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedDuringStores()
    {
        auto h = TestDb::create(TestDb::Embedded);
        QVERIFY(h.db);
        h.db.reset(); // the child is the only writer
        // What each version stores: its days of 09:00 and its month total.
        QVERIFY(openSession(h.path));
        KinmuDays days;
        GtypKinmuMonth month;
        int total[2];
        for (int version : {1, 0}) {
            monthOf(version, days, month);
            total[version] = month.勤務時間合計;
            QVERIFY(GsubSaveKinmuHyo(days, month)); // version 0 is the month before the first run
        }
        QVERIFY(total[0] > 0 && total[1] > total[0]);
        const int dayRows = count(QStringLiteral("select count(*) from 勤務表日別"));
        const int weekRows = count(QStringLiteral("select count(*) from 勤務表週別"));
        const int workdays = count(QStringLiteral("select count(*) from 勤務表日別 where 出勤時刻 = '09:00'"));
        QVERIFY(dayRows >= 28 && weekRows >= 4 && workdays >= 20);
        GobjCADO.reset();

        auto *rng = QRandomGenerator::global();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), h.path);
        for (int run = 0; run < kRuns; ++run) {
            QProcess child;
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY2(child.waitForReadyRead(20000), qPrintable(child.readAllStandardError()));
            // Somewhere inside one of the next stores.
            QThread::usleep(rng->bounded(30000));
            child.kill();
            QVERIFY(child.waitForFinished(10000));

            QVERIFY(openSession(h.path));
            ResultTable t;
            QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("pragma integrity_check"), t), 1);
            QCOMPARE(t.text(0, 0), QStringLiteral("ok"));
            QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別")), dayRows);
            QCOMPARE(count(QStringLiteral("select count(*) from 勤務表週別")), weekRows);
            QCOMPARE(count(QStringLiteral("select count(*) from 勤務表月度別")), 1);
            QCOMPARE(GobjCADO->GfnclngGetData(
                         QStringLiteral("select distinct 退勤時刻 from 勤務表日別 where 出勤時刻 = '09:00'"), t),
                     1);
            const QString end = t.text(0, 0);
            QVERIFY2(end == QLatin1String(endOf(0)) || end == QLatin1String(endOf(1)), qPrintable(end));
            const int version = end == QLatin1String(endOf(1)) ? 1 : 0;
            QCOMPARE(count(QStringLiteral("select count(*) from 勤務表日別 where 出勤時刻 = '09:00'")), workdays);
            QCOMPARE(count(QStringLiteral("select 勤務時間合計 from 勤務表月度別")), total[version]);
            QCOMPARE(count(QStringLiteral("select sum(勤務時間合計) from 勤務表週別")), total[version]);
            GobjCADO.reset();
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable(kChildVariable);
    if (!child.isEmpty())
        return storeUntilKilled(child);
    TstKinmuCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kinmu_crash.moc"
