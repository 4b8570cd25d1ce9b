// 作業情報 on the company of 1,000 employees: opened from the job list on a stored job (its plan,
// the actuals of its six months, the exclusive-use row) and stepped to the next job, on both kinds.
#include "../app/apptest.h"
#include "../support/benchtimes.h"
#include "core/cado.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/sagyojoho_screen.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class BenchSagyoJohoScreen : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

private slots:
    void initTestCase() { Worksheets::registerScreens(); }
    void init()
    {
        AppTest::init();
        m_case.init();
    }
    void cleanup()
    {
        CADO::statementObserver() = {};
        AppTest::cleanup();
        m_case.cleanup();
    }

    void openAndStep_data() { TestDb::addKinds(); }
    void openAndStep()
    {
        if (!m_case.open())
            return;
        GintKojinSansho = GintKojinKoushin = 4;
        GintNinGetsuNissu = 20;
        OrgFixture::exec(QStringLiteral("insert into 勤務体系一覧 (会社コード, 勤務体系コード, 所定勤務時間) values ('01', '01', 480)"));
        SagyoFixture::thousandEmployees();
        auto *list = qobject_cast<SagyoIchiranScreen *>(Screens::open(QStringLiteral("作業一覧"), nullptr));
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // What an open must read: the offices of the half, the departments of the job's office and
        // the sections of its department with their standard prices, the employees for the person
        // in charge, the customers, the job as stored now; and the exclusive-use row: the user's
        // row of the screen given up and the key taken unless another user holds it, in one
        // transaction (begin, commit). The job's plan and actuals are the list's.
        const int mustRead = 3 + 1 + 1 + 1 + (2 + 2);
        int statements = 0;
        QList<double> opens, steps; // µs
        for (int run = 0; run < 11; ++run) {
            list->selectRow(1);
            statements = 0;
            CADO::statementObserver() = [&statements](const QString &, const QVariantList &) { ++statements; };
            QElapsedTimer t;
            t.start();
            list->cmdModify->click();
            auto *e = qobject_cast<SagyoJohoScreen *>(Screens::find(QStringLiteral("作業情報")));
            QVERIFY(e);
            QCoreApplication::processEvents();
            opens << t.nsecsElapsed() / 1000;
            CADO::statementObserver() = {};
            QCOMPARE(statements, mustRead);
            QVERIFY(!e->txtSagyoBng->text().isEmpty());
            QPushButton *next = e->findChild<QPushButton *>(QStringLiteral("cmdDataMove_2"));
            QVERIFY(next && next->isEnabled());
            const QString before = e->txtSagyoBng->text();
            t.restart();
            next->click();
            QCoreApplication::processEvents();
            steps << t.nsecsElapsed() / 1000;
            QVERIFY(e->txtSagyoBng->text() != before);
            e->close();
            AppTest::flush();
        }
        qInfo("作業情報 (%s): open %.1f ms, step to the next job %.1f ms (medians of 11)",
              GobjCADO->isEmbedded() ? "embedded" : "server", BenchTimes::median(opens) / 1000.0,
              BenchTimes::median(steps) / 1000.0);
    }
};

QTEST_MAIN(BenchSagyoJohoScreen)
#include "bench_sagyojoho_screen.moc"
