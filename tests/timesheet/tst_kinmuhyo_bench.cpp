#include "core/cado.h"
#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "rules/kinmu_records.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>

using namespace KinmuFixture;

// How long the timesheet takes to show a stored month (read from the database, totalled and
// put on the screen) and to follow one typed time (the whole month recalculated and shown
// again). It only prints its figures: the time depends on the machine.
class TstKinmuHyoBench : public QObject
{
    Q_OBJECT

    // Fills every workday of the shown month through the bulk input, and one paid-leave day.
    static void fill(KinmuHyo *s)
    {
        s->findChild<QComboBox *>(QStringLiteral("cmbIkkatuDay_0"))->setEditText(QStringLiteral("21"));
        s->findChild<QComboBox *>(QStringLiteral("cmbIkkatuDay_1"))->setEditText(QStringLiteral("20"));
        s->cmdIkkatuSet_Click();
        s->logic().applyKyuka(kApr5, KinmuHyoLogic::Kyuka::Yuukyu);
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

        // The typed time includes the events that follow it (the repaint, any relayout); medians
        // of rounds, since the machine is shared.
        const auto settle = [] { QCoreApplication::processEvents(); };
        s->repaint();
        settle();
        constexpr int n = 10, rounds = 9;
        QList<double> opens, typings;
        QElapsedTimer t;
        for (int round = 0; round < rounds; ++round) {
            t.start();
            for (int i = 0; i < n; ++i)
                QVERIFY(s->MsubChangeNenGetudo(i % 2 == 0 ? may : kMonth));
            opens << double(t.nsecsElapsed()) / n / 1e6;
            settle();
        }
        // What one switch asks of the database (the organisation is not read again).
        int statements = 0;
        CADO::statementObserver() = [&statements](const QString &sql, const QVariantList &) {
            ++statements;
            if (qEnvironmentVariableIsSet("KORVANI_BENCH_SQL"))
                qInfo("%s", qPrintable(sql.left(90)));
        };
        QVERIFY(s->MsubChangeNenGetudo(may));
        CADO::statementObserver() = {};
        QVERIFY(s->MsubChangeNenGetudo(kMonth));
        QCOMPARE(count(*h.db, "select count(*) from 勤務表月度別"), 2); // switching stored nothing

        auto *in = s->findChild<QLineEdit *>(QStringLiteral("mskShukkin_15"));
        QVERIFY(in);
        qint64 keysOnly = 0, keysAt = 0;
        for (int round = 0; round < rounds; ++round) {
            t.restart();
            keysAt = 0;
            for (int i = 0; i < n; ++i) {
                in->setFocus();
                in->setCursorPosition(0);
                QTest::keyClicks(in, i % 2 == 0 ? QStringLiteral("0930") : QStringLiteral("0900"));
                if (qEnvironmentVariableIsSet("KORVANI_BENCH_SQL"))
                    keysOnly += t.nsecsElapsed() - keysAt;
                settle();
                keysAt = t.nsecsElapsed();
            }
            typings << double(t.nsecsElapsed()) / n / 1e6;
        }
        if (qEnvironmentVariableIsSet("KORVANI_BENCH_SQL"))
            qInfo("keys without the events after them: %.2f ms", double(keysOnly) / n / rounds / 1e6);
        std::sort(opens.begin(), opens.end());
        std::sort(typings.begin(), typings.end());
        qInfo("%s: stored month shown (load, totals, display): %.2f ms (aim %s ms), %d statements | one typed time (4 "
              "keys, month recalculated, shown and repainted): %.2f ms (aim 0.5 ms)",
              TestDb::currentKind() == TestDb::Embedded ? "embedded" : "server", opens.at(rounds / 2),
              TestDb::currentKind() == TestDb::Embedded ? "3" : "6", statements, typings.at(rounds / 2));
        GblnSystemEnd = true;
        s->close();
        delete s;
        GblnSystemEnd = false;
    }
};

QTEST_MAIN(TstKinmuHyoBench)
#include "tst_kinmuhyo_bench.moc"
