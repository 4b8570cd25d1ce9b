#pragma once
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>
#include <xcb/xcb.h>

// An X display of the test's own (Xvfb), named in DISPLAY while it runs, for windows of other
// programs that the code under test looks for. The test links xcb.
class PrivateDisplay
{
public:
    ~PrivateDisplay() { stop(); }

    // False (after a skip, or a failure under CI) when there is no Xvfb or it does not start.
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QTest::qFail("Xvfb is needed (tools/setup.sh test installs it)", __FILE__, __LINE__);
            else
                QTest::qSkip("no Xvfb", __FILE__, __LINE__);
            return false;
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
            const QString name =
                u':' + QString::number(300 + (QCoreApplication::applicationPid() * 7 + attempt * 13) % 600);
            m_server.start(xvfb, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24"),
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
            if (!m_server.waitForStarted())
                continue;
            qputenv("DISPLAY", name.toUtf8());
            QDeadlineTimer deadline(30000);
            while (!(up = accepts()) && !deadline.hasExpired() && m_server.state() == QProcess::Running)
                QTest::qWait(100);
            if (!up) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
        if (!up)
            QTest::qFail("no private X display could be started", __FILE__, __LINE__);
        return up;
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished();
        qunsetenv("DISPLAY");
    }

    // Started with "--window TITLE", a test program stands in for another program: a window of that
    // title until it is asked to close; its exit code. -1 for any other command line.
    static int windowStandIn(int argc, char **argv)
    {
        if (argc != 3 || (qstrcmp(argv[1], "--window") != 0 && qstrcmp(argv[1], "--stubborn-window") != 0))
            return -1;
        // A stubborn window stays when asked to close, as a program busy with a dialog of its own.
        struct StandIn : QWidget
        {
            bool stubborn = false;
            void closeEvent(QCloseEvent *e) override
            {
                if (stubborn)
                    e->ignore();
                else
                    QWidget::closeEvent(e);
            }
        };
        QApplication app(argc, argv);
        StandIn w;
        w.stubborn = qstrcmp(argv[1], "--stubborn-window") == 0;
        w.setWindowTitle(QString::fromUtf8(argv[2]));
        w.resize(200, 100);
        w.show();
        return app.exec();
    }

private:
    QProcess m_server;
};
