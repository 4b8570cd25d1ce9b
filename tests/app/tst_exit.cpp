#include "fixture.h"
#include "support/testdb.h"
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The real program, from a command-line login to its exit, on a private X display. It is
// driven as a user drives it: F12 on the main menu ends the program. The keys come through the
// display's input extension, so the program runs exactly as it does on a desktop.
class TstExit : public QObject
{
    Q_OBJECT
    QProcess m_display;
    QString m_displayName;
    QTemporaryDir m_home;

    // Runs an xdotool command against the test display; false when it failed. out gets its output.
    bool xdotool(const QStringList &args, QString *out = nullptr, int ms = 5000)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_displayName);
        p.setProcessEnvironment(env);
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("Xvfb and xdotool are needed (tools/setup.sh test installs them)");
            QSKIP("no Xvfb or xdotool");
        }
        // The server writes its display number once it accepts clients.
        m_display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        QVERIFY(m_display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine(), 20000);
        m_displayName = u':' + QString::fromUtf8(m_display.readLine()).trimmed();
        // The number can come before the server takes connections on a fresh or a loaded
        // machine (its keyboard maps compiled the first time): a client must get through first.
        QTRY_VERIFY_WITH_TIMEOUT(xdotool({QStringLiteral("getdisplaygeometry")}), 30000);
        TestDb::tempDir();
    }
    void cleanupTestCase()
    {
        if (m_display.state() != QProcess::NotRunning) {
            m_display.terminate();
            if (!m_display.waitForFinished(5000))
                m_display.kill();
        }
    }

    void loginAndExitEndNormally()
    {
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        if (!h.db)
            return;
        Fixture::company(*h.db);

        // A profile of its own: settings, the instance lock.
        QDir home(m_home.path());
        for (const char *d : {"config", "runtime"})
            QVERIFY(home.mkpath(QString::fromUtf8(d)));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_displayName);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        QProcess korvani;
        korvani.setProcessEnvironment(env);
        korvani.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        korvani.start(QStringLiteral(KORVANI_EXE), {QStringLiteral("01\t000001\tpw1\t") + h.path + u'\t'});
        QVERIFY(korvani.waitForStarted());

        // The representative lands in the main menu.
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                          QStringLiteral("メインメニュー")},
                                         &window)
                                     && !window.isEmpty(),
                                 30000);
        window = window.section(u'\n', 0, 0);
        QCOMPARE(Fixture::count(*h.db, "select count(*) from 排他制御 where 画面 = 'メインメニュー'"), 1);
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("F12")}));

        const bool ended = korvani.waitForFinished(30000);
        if (!ended)
            korvani.kill();
        QVERIFY(ended);
        QCOMPARE(korvani.exitStatus(), QProcess::NormalExit);
        QCOMPARE(korvani.exitCode(), 0);
        QCOMPARE(Fixture::count(*h.db, "select count(*) from 排他制御"), 0); // the marker of the login went
    }

    // Started from a bare terminal (no desktop session), the program says why in both languages
    // and ends with a failure of its own, not with the platform's abort.
    void withoutDisplaySaysItNeedsADesktop()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromUtf8(name));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        QProcess korvani;
        korvani.setProcessEnvironment(env);
        korvani.start(QStringLiteral(KORVANI_EXE), {});
        QVERIFY(korvani.waitForFinished(30000));
        QCOMPARE(korvani.exitStatus(), QProcess::NormalExit);
        QCOMPARE(korvani.exitCode(), 1);
        const QString said = QString::fromUtf8(korvani.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("デスクトップのセッションで起動してください")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Korvani needs a desktop session: DISPLAY is not set.")), qPrintable(said));
        QVERIFY(!said.contains(QStringLiteral("Reinstalling")));
    }
};

QTEST_GUILESS_MAIN(TstExit)
#include "tst_exit.moc"
