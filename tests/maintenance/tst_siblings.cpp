#include "maintenance/siblings.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>
#include <xcb/xcb.h>

// On a private X display, a window titled like a sibling program (this test program itself,
// started with --window TITLE) is found, asked to close as a window manager would, and started
// again from its command.
class TstSiblings : public QObject
{
    Q_OBJECT
    QProcess m_display;

private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("Xvfb is needed (tools/setup.sh test installs it)");
            QSKIP("no Xvfb");
        }
        // A display number of its own: servers started with -displayfd by tests running at the
        // same time may all be handed the same one.
        const auto accepts = [] {
            xcb_connection_t *c = xcb_connect(nullptr, nullptr);
            const bool ok = !xcb_connection_has_error(c);
            xcb_disconnect(c);
            return ok;
        };
        bool up = false;
        for (int attempt = 0; attempt < 5 && !up; ++attempt) {
            const QString name = u':' + QString::number(300 + (QCoreApplication::applicationPid() * 7 + attempt * 13) % 600);
            m_display.start(xvfb, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24"),
                                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
            if (!m_display.waitForStarted())
                continue;
            qputenv("DISPLAY", name.toUtf8());
            QDeadlineTimer deadline(30000);
            while (!(up = accepts()) && !deadline.hasExpired() && m_display.state() == QProcess::Running)
                QTest::qWait(100);
            if (!up) {
                m_display.kill();
                m_display.waitForFinished();
            }
        }
        QVERIFY2(up, "no private X display could be started");
        // The sibling's windows use the display, not the tests' offscreen platform.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    void cleanupTestCase()
    {
        if (m_display.state() != QProcess::NotRunning) {
            m_display.terminate();
            if (!m_display.waitForFinished(5000))
                m_display.kill();
        }
    }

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
    if (argc == 3 && qstrcmp(argv[1], "--window") == 0) {
        QApplication app(argc, argv);
        QWidget w;
        w.setWindowTitle(QString::fromUtf8(argv[2]));
        w.resize(200, 100);
        w.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    TstSiblings t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_siblings.moc"
