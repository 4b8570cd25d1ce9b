/*
 * Tests the 各種マスタ menu through its function keys, with fake target screens standing behind some of
 * its buttons. The helper open() shows a plain opener screen and opens the menu from it through
 * Screens. Each fake adds an entry to the shared list Target::opened when it is first shown, and
 * the tests compare that list. The list and the message recorder start afresh before every test,
 * and the fakes are registered then and removed afterwards. The rights and posts test uses the
 * registered lists instead, so it needs a database.
 */
#include "app/apptest.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/kakushumaster.h"
#include "support/testdb.h"
#include <QPushButton>
#include <QtTest>

namespace {

// A stand-in for a target screen: a new company's settings end the lead-in when they close.
class Target : public Screen, public SimeDateHandOver, public MasterKindHandOver
{
public:
    explicit Target(const QString &name) : Screen(name) {}
    static inline QStringList opened;

protected:
    // The entry is the screen name, a bar and the kind. Without a kind it ends in the bar, as in
    // "会社情報設定|". The kind is read at first show, so it must be handed over before then.
    void beforeFirstShow() override { opened << screenName() + u'|' + MstrMasterKind; }
    void unload() override
    {
        if (screenName() == u"会社情報設定")
            GblnKaishaShinki = false;
    }
};

void provide(const char *name)
{
    // The lambda holds its own copy of the decoded name, so the factory still works after
    // provide() has returned.
    const QString n = QString::fromUtf8(name);
    Screens::add(n, [n] { return new Target(n); });
}

} // namespace

class TstKakushuMaster : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;
    // Nothing in this class deletes the opener. The QPointer turns null if it is deleted
    // elsewhere.
    QPointer<Screen> m_opener;

    // Gives null when the opened screen is not a KakushuMaster, so callers check the result before
    // using it.
    KakushuMaster *open()
    {
        m_opener = new Screen(QStringLiteral("メインメニュー"));
        m_opener->show();
        auto *m = qobject_cast<KakushuMaster *>(Screens::open(QStringLiteral("各種マスタ"), m_opener));
        // Runs the events already queued, so work posted while the menu opened is done before the
        // first key arrives.
        if (m)
            QTest::qWait(0);
        return m;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
        Employees::registerScreens();
    }
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        Target::opened.clear();
        for (const char *n : {"会社情報設定", "各種マスタ一覧", "事由一覧"})
            provide(n);
    }
    void cleanup()
    {
        // The recorder and the connection are dropped after AppTest::cleanup(), so anything it
        // still sets off finds both in place.
        AppTest::cleanup();
        for (const char *n : {"会社情報設定", "各種マスタ一覧", "事由一覧"})
            Screens::remove(QString::fromUtf8(n));
        m_msg.reset();
        GobjCADO.reset();
    }

    void captions()
    {
        KakushuMaster *m = open();
        QVERIFY(m);
        QStringList c;
        for (QPushButton *b : m->cmdMaster)
            c << b->text();
        // The order counts as well as the text: index 6 is the button that missingTarget() expects
        // to be disabled.
        QCOMPARE(c, QStringList({"会 社 情 報 設 定", "休 日 パ タ ー ン 一 覧", "事 由 一 覧", "工 程 一 覧", "顧 客 一 覧",
                                 "役 職 一 覧", "元号一 覧", "権 限 一 覧", "閉 じ る"}));
    }

    // F6 opens the reason list with the menu hidden; closing the list shows the menu again.
    void reasonList()
    {
        KakushuMaster *m = open();
        QVERIFY(m);
        QTest::keyClick(m, Qt::Key_F6);
        Screen *l = Screens::find(QStringLiteral("事由一覧"));
        QVERIFY(l);
        QVERIFY(l->isVisible());
        QVERIFY(m->isHidden());
        l->close();
        QVERIFY(m->isVisible());
    }

    // The generic list gets its kind afresh each time.
    void genericKinds()
    {
        KakushuMaster *m = open();
        QVERIFY(m);
        // All three keys lead to the same screen name, so only the kind tells the openings apart.
        // A kind left over from the key before would show up as a repeated entry.
        for (int key : {Qt::Key_F8, Qt::Key_F7, Qt::Key_F5}) {
            QTest::keyClick(m, Qt::Key(key));
            Screen *s = Screens::find(QStringLiteral("各種マスタ一覧"));
            QVERIFY(s);
            s->close();
        }
        QCOMPARE(Target::opened, QStringList({"各種マスタ一覧|顧客", "各種マスタ一覧|工程", "各種マスタ一覧|休日パターン"}));
    }

    // A screen no library provides: its button is disabled and its key does nothing.
    void missingTarget()
    {
        // Removed before open(), so the menu is built while the name is unknown.
        Screens::remove(QStringLiteral("元号一覧"));
        KakushuMaster *m = open();
        QVERIFY(m);
        QVERIFY(!m->cmdMaster[6]->isEnabled());
        QTest::keyClick(m, Qt::Key_F10);
        QVERIFY(m->isVisible());
        QVERIFY(!Screens::find(QStringLiteral("元号一覧")));
        // Registers 元号一覧 again for later tests, because cleanup() does not put it back.
        Employees::registerScreens();
    }

    // F9 opens the post list and F11 the rights list; each returns to the menu.
    void postsAndRights_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("screen");
        QTest::addRow("F9") << int(Qt::Key_F9) << "役職一覧";
        QTest::addRow("F11") << int(Qt::Key_F11) << "権限一覧";
    }
    void postsAndRights()
    {
        QFETCH(int, key);
        QFETCH(QString, screen);
        TestDb::Handle h = TestDb::create(TestDb::Embedded);
        if (!h.db)
            return;
        // The screens opened here are not fakes, so the connection and the company code are set
        // before the menu opens.
        GobjCADO = TestDb::openAgain(h);
        GstrKaishaCd = QStringLiteral("01");
        Employees::registerScreens();
        KakushuMaster *m = open();
        QVERIFY(m);
        QTest::keyClick(m, Qt::Key(key));
        Screen *l = Screens::find(screen);
        QVERIFY(l);
        QVERIFY(m->isHidden());
        QTest::keyClick(l, Qt::Key_F12);
        QVERIFY(m->isVisible());
    }

    // F12 closes the menu and shows its opener.
    void closing()
    {
        KakushuMaster *m = open();
        QVERIFY(m);
        QVERIFY(m_opener->isHidden());
        QTest::keyClick(m, Qt::Key_F12);
        QVERIFY(m_opener->isVisible());
        QVERIFY(!Screens::find(QStringLiteral("各種マスタ")));
    }

    // Right after a new company: the company settings first, the message once.
    void newCompanyLeadIn()
    {
        // The session is set up before open(), because the lead-in starts from the menu's opening
        // without any key press.
        GblnKaishaShinki = true;
        GstrNengetsudo = QStringLiteral("201004");
        GintKaishaShimebi = 20;
        KakushuMaster *m = open();
        QVERIFY(m);
        QTRY_COMPARE(Target::opened, QStringList({"会社情報設定|"}));
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("各種マスタの情報を設定して下さい。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("各種マスタ設定"));
        Screen *s = Screens::find(QStringLiteral("会社情報設定"));
        // The screen is found as a Screen, so the cast goes across to its other base to read the
        // closing date handed over.
        QVERIFY(!dynamic_cast<SimeDateHandOver *>(s)->MstrSimeDate.isEmpty());
        QVERIFY(m->isHidden());
        s->close();
        QVERIFY(m->isVisible());
        // Gives a second lead-in the chance to run. Without the wait, the counts below could be
        // compared before a queued one had started.
        QTest::qWait(10);
        QCOMPARE(Target::opened.size(), 1);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
    }
};

QTEST_MAIN(TstKakushuMaster)
#include "tst_kakushumaster.moc"
