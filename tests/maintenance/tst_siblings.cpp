#include "maintenance/siblings.h"
#include "support/privatedisplay.h"
#include <QProcess>
#include <QtTest>

// On a private X display, a window titled like a sibling program (this test program itself,
// started with --window TITLE) is found, asked to close as a window manager would, and started
// again from its command.
class TstSiblings : public QObject
{
    Q_OBJECT
    PrivateDisplay m_display;

private slots:
    void initTestCase()
    {
        if (!m_display.start())
            return;
        // The sibling's windows use the display, not the tests' offscreen platform.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    void cleanupTestCase() { m_display.stop(); }

    void closesAndStartsAgain()
    {
        QVERIFY(!Siblings::running(QStringLiteral("Tavimo")));
        QVERIFY(Siblings::close(QStringLiteral("Tavimo"), 100)); // none there: nothing to wait for
        QProcess sibling;
        sibling.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window"), QStringLiteral("Tavimo")});
        QVERIFY(sibling.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Tavimo")), 20000);
        // Only the exact title counts.
        QVERIFY(!Siblings::running(QStringLiteral("Tavim")));
        QVERIFY(Siblings::close(QStringLiteral("Tavimo"), 20000));
        QVERIFY(sibling.waitForFinished(10000));
        QCOMPARE(sibling.exitCode(), 0);
        QVERIFY(!Siblings::running(QStringLiteral("Tavimo")));

        QVERIFY(Siblings::start(QCoreApplication::applicationFilePath() + QStringLiteral(" --window Pelorinタイマー")));
        QTRY_VERIFY_WITH_TIMEOUT(Siblings::running(QStringLiteral("Pelorinタイマー")), 20000);
        QVERIFY(Siblings::close(QStringLiteral("Pelorinタイマー"), 20000));
        QVERIFY(!Siblings::start(QString()));
    }
};

int main(int argc, char **argv)
{
    if (const int standIn = PrivateDisplay::windowStandIn(argc, argv); standIn >= 0)
        return standIn;
    QCoreApplication app(argc, argv);
    TstSiblings t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_siblings.moc"
