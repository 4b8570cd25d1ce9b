#include "apptest.h"
#include "core/gui/loginscreen.h"
#include "core/gui/startup.h"
#include "core/login.h"
#include "core/settings.h"
#include "core/workfiles.h"
#include "support/testdb.h"
#include <QDir>
#include <QLineEdit>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString text(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromUtf8(name))->text(); }

} // namespace

// The start of the program as main runs it: its arguments, the database it starts on, and the
// login screen or the command-line login.
class TstStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_profile, m_program;
    TestDb::Handle m_h;

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    // Every case starts on a new profile (no stored login) with an empty program folder.
    void init()
    {
        m_profile = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        Settings::setConfigFolder(m_profile->path());
        Settings::setProgramFolder(m_program->path());
    }
    void cleanup()
    {
        AppTest::cleanup();
        m_h = {};
        Settings::setConfigFolder(TestDb::tempDir().path());
        Settings::setProgramFolder({});
    }

    void argumentFields_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("fields");
        QTest::addRow("none") << QStringList{} << QStringList{};
        QTest::addRow("one argument of four fields")
            << QStringList{"01\t000001\tpw1\t/d/Korvani.mde\t"} << QStringList{"01", "000001", "pw1", "/d/Korvani.mde"};
        QTest::addRow("four arguments") << QStringList{"01", "000001", "pw1", "/d/Korvani.mde"}
                                        << QStringList{"01", "000001", "pw1", "/d/Korvani.mde"};
        QTest::addRow("one argument without a TAB") << QStringList{"01"} << QStringList{};
        QTest::addRow("an empty argument") << QStringList{""} << QStringList{};
    }
    void argumentFields()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, fields);
        QCOMPARE(Login::argumentFields(arguments), fields);
    }

    // Without a command line the screen shows the last login; a short one fills what it has.
    void loginScreenKeepsLastLogin_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("kaisha");
        QTest::addColumn<QString>("shain");
        QTest::addRow("no arguments") << QStringList{} << "01" << "000002";
        QTest::addRow("two fields") << QStringList{"07\t000009\t"} << "07" << "000009";
    }
    void loginScreenKeepsLastLogin()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kaisha);
        QFETCH(QString, shain);
        m_h = TestDb::create(TestDb::Embedded);
        if (!m_h.db)
            return;
        Fixture::company(*m_h.db);
        Settings::savePreLogin(QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("1"), m_h.path);
        ScopedMessages m;
        QPointer<LoginScreen> l = Startup::start(arguments);
        QVERIFY(l && l->isVisible());
        QCOMPARE(text(l, "txtKaishaCd"), kaisha);
        QCOMPARE(text(l, "txtShainBng"), shain);
        QCOMPARE(text(l, "txtPassword"), QString());
        QCOMPARE(text(l, "txtConnect"), m_h.path);
        QVERIFY(!GblnKaishaShinki);
        QVERIFY(m.rec.shown.empty());
    }

    // A new profile's last login is the program folder's database, which does not exist: a
    // command-line login goes to the database it names, and nothing appears in the program folder.
    void commandLineLoginOnNewProfile_data() { TestDb::addKinds(); }
    void commandLineLoginOnNewProfile()
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return;
        Fixture::company(*m_h.db);
        ScopedMessages m;
        QPointer<LoginScreen> l = Startup::start({QStringLiteral("01\t000001\tpw1\t") + m_h.path + u'\t'});
        AppTest::flush();
        QVERIFY(m.rec.shown.empty());
        QVERIFY(!l);
        QVERIFY(GfncblnFormLoaded(QStringLiteral("メインメニュー")));
        QCOMPARE(GstrKaishaCd, QStringLiteral("01"));
        QVERIFY(!GblnKaishaShinki);
        QCOMPARE(QDir(m_program->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(Settings::preDB(), m_h.path);
    }

    // The first start of a new installation makes the program folder's database and asks for
    // the first company.
    void firstStartMakesTheDatabase()
    {
        ScopedMessages m;
        QPointer<LoginScreen> l = Startup::start({});
        QVERIFY(l && l->isVisible());
        QVERIFY(QFileInfo::exists(QDir(m_program->path()).filePath(QStringLiteral("Korvani.mde"))));
        QVERIFY(GblnKaishaShinki);
        QVERIFY(l->findChild<QWidget *>(QStringLiteral("lblNotion"))->isVisible());
        QCOMPARE(text(l, "txtKaishaCd"), QString());
        QVERIFY(m.rec.shown.empty());
    }

    // The start takes away a copy a killed run of the user's left, and keeps one a running copy
    // of the program is still making.
    void startRemovesWhatAKilledRunLeft()
    {
        const QString left = QDir(m_program->path()).filePath(QStringLiteral("月末.BAK.part"));
        const pid_t child = ::fork();
        if (child == 0) {
            // Killed in the middle: nothing of the run's own ending happens.
            new WorkFile(left);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(QFileInfo::exists(left));
        WorkFile running(QDir(m_program->path()).filePath(QStringLiteral("今日.BAK.part")));
        QVERIFY(running.isOpen());
        ScopedMessages m;
        QPointer<LoginScreen> l = Startup::start({});
        QVERIFY(l);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo::exists(running.path()));
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
