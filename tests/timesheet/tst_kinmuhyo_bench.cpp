#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "rules/kinmu_records.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

using namespace KinmuFixture;

// How long the timesheet takes to show a stored month (read from the database, totalled and
// put on the screen) and to follow one typed time (the whole month recalculated and shown
// again). It only prints its figures: the time depends on the machine.
class TstKinmuHyoBench : public QObject
{
    Q_OBJECT

    static QString ms(qint64 ns, int n) { return QString::number(double(ns) / n / 1e6, 'f', 2) + QStringLiteral(" ms"); }

    // Fills every workday of the shown month through the bulk input, and one paid-leave day.
    static void fill(KinmuHyo *s)
    {
        s->findChild<QComboBox *>(QStringLiteral("cmbIkkatuDay_0"))->setEditText(QStringLiteral("21"));
        s->findChild<QComboBox *>(QStringLiteral("cmbIkkatuDay_1"))->setEditText(QStringLiteral("20"));
        s->cmdIkkatuSet_Click();
        s->logic().MsubKyuka(kApr5, KinmuHyoLogic::Kyuka::Yuukyu);
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
    }
    void cleanup() { KinmuFixture::cleanup(); }

    void openStoredMonth_data() { TestDb::addKinds(); }
    void openStoredMonth()
    {
        ScopedMessages m;
        auto h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000002"));
        auto *s = new KinmuHyo;
        s->show();
        const QString may = QStringLiteral("2010 5");
        fill(s);
        QVERIFY(s->MsubChangeNenGetudo(may));
        fill(s);
        QVERIFY(s->MsubChangeNenGetudo(kMonth));
        QCOMPARE(count(*h.db, "select count(*) from 勤務表月度別"), 2);
        QVERIFY(m.rec.shown.empty());

        constexpr int n = 20;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i)
            QVERIFY(s->MsubChangeNenGetudo(i % 2 == 0 ? may : kMonth));
        const qint64 open = t.nsecsElapsed();
        QCOMPARE(count(*h.db, "select count(*) from 勤務表月度別"), 2); // switching stored nothing

        auto *in = s->findChild<QLineEdit *>(QStringLiteral("mskShukkin_15"));
        QVERIFY(in);
        t.restart();
        for (int i = 0; i < n; ++i) {
            in->setFocus();
            in->setCursorPosition(0);
            QTest::keyClicks(in, i % 2 == 0 ? QStringLiteral("0930") : QStringLiteral("0900"));
        }
        const qint64 typed = t.nsecsElapsed();
        qInfo().noquote() << "stored month shown (load, totals, display):" << ms(open, n)
                          << "| one typed time (4 keys, month recalculated and shown):" << ms(typed, n);
        GblnSystemEnd = true;
        s->close();
        delete s;
        GblnSystemEnd = false;
    }
};

QTEST_MAIN(TstKinmuHyoBench)
#include "tst_kinmuhyo_bench.moc"
