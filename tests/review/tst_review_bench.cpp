#include "core/gui/monthcombos.h"
#include "core/gui/screens.h"
#include "review/gui/kinmurirekiscreen.h"
#include "review_fixture.h"
#include "support/benchtimes.h"
#include "support/plainquery.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

using namespace KinmuFixture;

// A range step of the timesheet history with the office blank: the four filters refilled for the
// new reference date (1,000 employees in cmbName) and the employee's months read and shown.
class TstReviewBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        KinmuFixture::cleanup();
    }

    void rangeStep_data() { TestDb::addKinds(); }
    void rangeStep()
    {
        QFETCH(int, kind);
        auto h = KinmuFixture::open(TestDb::Kind(kind), "000002");
        if (!h.db)
            return;
        for (int block = 0; block < 10; ++block) {
            QStringList shain, rireki;
            QVariantList sp, rp;
            for (int i = 0; i < 100; ++i) {
                const QString bng = QStringLiteral("1%1").arg(block * 100 + i, 5, 10, QLatin1Char('0'));
                shain << QStringLiteral("('01', ?, '社員', ?, 20, '0', '01', '02', 'R0')");
                sp << bng << QString::number(i);
                rireki << QStringLiteral("('01', ?, 'J1', 'B1', 'K1', '01', '2000/01/01', ?, ?, '471212', null)");
                rp << bng << CADO::dateParam(kOpen) << CADO::dateParam(kOpen);
            }
            QVERIFY(h.db->GfncblnExecute("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 締日, 休日パターンコード,"
                                         " 平日勤務体系コード, 休日勤務体系コード, 権限コード) values "
                                             + shain.join(", "),
                                         sp, false));
            QVERIFY(h.db->GfncblnExecute("insert into 所属履歴 values " + rireki.join(", "), rp, false));
        }
        for (int m = 1; m <= 12; ++m)
            QVERIFY(ReviewFixture::month(*h.db, "000001", Period::key(2009, m), 20, 9600, 1));
        target("000001");
        GstrTargetJigyoshoCd.clear();
        GstrTargetBumonCd.clear();
        GstrTargetBukaCd.clear();
        GstrKinmuRirekiKikan = "12";
        auto *s = new KinmuRirekiScreen;
        s->MstrShainBng = "000001";
        s->MintSimeDay = 20;
        s->MstrNenGetudoTo = "2010 4";
        s->show();
        auto *names = findCombo(s, "cmbName");
        QCOMPARE(names->count(), 1004);
        QCOMPARE(GfncstrGetCode(names->currentText()), QStringLiteral("000001"));
        QPushButton *next = s->findChild<QPushButton *>("cmdNxtMth_1");
        QPushButton *back = s->findChild<QPushButton *>("cmdPreMth_1");
        // The limit: the step's own statements run plainly, every value fetched, in turn with it.
        PlainRun plainNext = PlainRun::caught(*GobjCADO, [&] { next->click(); });
        PlainRun plainBack = PlainRun::caught(*GobjCADO, [&] { back->click(); });
        QVERIFY(plainNext.isPrepared() && plainBack.isPrepared());
        // The filters and the months in a few statements, not one per employee.
        QVERIFY2(plainNext.statements() < 100, qPrintable(QString::number(plainNext.statements())));
        QList<double> times, limits;
        QElapsedTimer t;
        for (int i = 0; i < 21; ++i) {
            t.start();
            (i % 2 == 0 ? next : back)->click();
            times << t.nsecsElapsed() / 1e6;
            t.start();
            QVERIFY((i % 2 == 0 ? plainNext : plainBack).run() > 0);
            limits << t.nsecsElapsed() / 1e6;
        }
        QCOMPARE(names->count(), 1004);
        QCOMPARE(GfncstrGetCode(names->currentText()), QStringLiteral("000001"));
        qInfo("range step: %lld statements", qlonglong(plainNext.statements()));
        const double ratio =
            BenchTimes::ratio(kind == TestDb::Embedded ? "range step, embedded" : "range step, server", times, limits, 3);
        // The combos of 1,004 names filled beside their reads: a step gone quadratic over them is hundreds of times.
        QVERIFY2(ratio < 50, qPrintable(QString::number(ratio)));
    }
};

QTEST_MAIN(TstReviewBench)
#include "tst_review_bench.moc"
