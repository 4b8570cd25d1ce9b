#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/monthsheet.h"
#include "core/session.h"
#include "soshiki_fixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QtTest>

namespace {

// A month screen with the four filters whose store succeeds or fails as the test says.
class Sheet : public MonthSheet
{
public:
    bool storeOk = true;
    int stores = 0;
    QStringList months; // the months chosen, in order
    Sheet() : MonthSheet(QStringLiteral("月次テスト"))
    {
        auto *g = new QGridLayout(this);
        g->addLayout(buildMonthRow(this), 0, 0, 1, 4);
        const char *names[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
        for (int i = 0; i < 4; ++i) {
            auto *c = new QComboBox(this);
            c->setObjectName(QString::fromLatin1(names[i]));
            g->addWidget(c, 1, i);
        }
        g->addWidget(buildClock(this), 2, 0);
        attachOrganisation();
    }
    using MonthSheet::monthRow;
    using MonthSheet::organisation;
    using MonthSheet::rememberSelection;
    void monthChosen(const QString &nengetsudo) override
    {
        if (leaveMonth()) {
            months << nengetsudo;
            rememberSelection();
        }
    }
    bool storeMonth() override
    {
        ++stores;
        return storeOk;
    }
    QComboBox *combo(const char *name) const { return findChild<QComboBox *>(QString::fromLatin1(name)); }
    QString shown() const { return monthRow().nengetsudo(); }
};

} // namespace

class TstMonthSheet : public QObject
{
    Q_OBJECT

    ScopedMessages *m_msgs = nullptr;
    SoshikiFixture::Cache m_cache;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msgs = new ScopedMessages; }
    void cleanup() { SoshikiFixture::endTest(m_msgs); }

    // PageUp forward, PageDown back, the arrows alike; one choice per step, also over a year end;
    // the lists end at 1996 and 2030.
    void paging_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addRow("PageUp: next month") << "2010 4" << int(Qt::Key_PageUp) << "2010 5";
        QTest::addRow("PageDown: previous month") << "2010 4" << int(Qt::Key_PageDown) << "2010 3";
        QTest::addRow("PageUp over the year end") << "201012" << int(Qt::Key_PageUp) << "2011 1";
        QTest::addRow("PageDown over the year start") << "2011 1" << int(Qt::Key_PageDown) << "201012";
        QTest::addRow("nothing before the first year") << "1996 1" << int(Qt::Key_PageDown) << "1996 1";
        QTest::addRow("nothing after the last year") << "203012" << int(Qt::Key_PageUp) << "203012";
    }
    void paging()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Sheet s;
        QCOMPARE(s.combo("cmbYear")->itemText(0), QStringLiteral("1996"));
        QCOMPARE(s.combo("cmbYear")->itemText(s.combo("cmbYear")->count() - 1), QStringLiteral("2030"));
        QCOMPARE(s.combo("cmbMonth")->itemText(0), QStringLiteral(" 1"));
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.monthRow().show(from);
        QTest::keyClick(&s, Qt::Key(key));
        QCOMPARE(s.shown(), to);
        QCOMPARE(s.months, to == from ? QStringList() : QStringList{to});
        // The arrow buttons step as the keys do.
        s.monthRow().show(from);
        s.findChild<QPushButton *>(key == Qt::Key_PageUp ? "cmdNxtMth" : "cmdPreMth")->click();
        QCOMPARE(s.shown(), to);
        QVERIFY(!s.findChild<QLabel *>("lblTime")->text().isEmpty());
    }

    // A store that fails keeps the user on what he saw: the month and every filter show again
    // what they showed, and nothing below the changed filter was refilled.
    void failedLeaveRestores_data() { TestDb::addKinds(); }
    void failedLeaveRestores()
    {
        if (!m_cache.login(false, 20))
            return;
        Sheet s;
        s.monthRow().show("2010 4");
        QCOMPARE(s.organisation()->load("2010/ 4/20", "J1", "B1", "K1", "000001"), -1);
        s.rememberSelection();
        const QString name = s.combo("cmbName")->currentText();
        s.storeOk = false;

        s.findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(s.shown(), QStringLiteral("2010 4"));
        s.combo("cmbBumon")->setCurrentIndex(0);
        QCOMPARE(s.combo("cmbBumon")->currentText(), QStringLiteral("B1：営業"));
        QCOMPARE(s.combo("cmbBuka")->currentText(), QStringLiteral("K1：一課"));
        QCOMPARE(s.combo("cmbName")->currentText(), name);
        QCOMPARE(s.stores, 2);
        QVERIFY(s.months.isEmpty());

        // Stored, the choice goes through and cascades.
        s.storeOk = true;
        s.combo("cmbBumon")->setCurrentIndex(0);
        QCOMPARE(s.combo("cmbBumon")->currentText(), QString());
        QCOMPARE(s.combo("cmbBuka")->currentIndex(), -1);
        QCOMPARE(s.organisation()->shainBng(), QString());
        s.storeOk = false;
        s.findChild<QPushButton *>("cmdPreMth")->click();
        QCOMPARE(s.combo("cmbBumon")->currentText(), QString());
        QCOMPARE(s.shown(), QStringLiteral("2010 4"));
    }

    // Loading a period: the first unit (or the employee) missing on its closing date falls back
    // to its blank item; the levels below show what that gives, without a choice.
    void loadFallsBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<int>("fellBack");
        QTest::addColumn<QString>("bumonShown");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<int>("names");
        struct R {
            const char *name, *bumon, *shain;
            int fellBack;
            const char *bumonShown, *nameShown;
            int names;
        };
        const R rows[] = {
            {"all found", "B1", "000009", -1, "B1：営業", "000009：中村　六郎", 5},
            {"employee not in the unit", "B1", "000006", 3, "B1：営業", "", 5},
            {"department gone: the office's employees", "B9", "000001", 1, "", "", 7},
        };
        for (const R &r : rows)
            for (int k : {int(TestDb::Embedded), int(TestDb::Server)})
                QTest::addRow("%s/%s", r.name, k == TestDb::Embedded ? "embedded" : "server")
                    << k << r.bumon << r.shain << r.fellBack << r.bumonShown << r.nameShown << r.names;
    }
    void loadFallsBack()
    {
        QFETCH(QString, bumon);
        QFETCH(QString, shain);
        QFETCH(int, fellBack);
        QFETCH(QString, bumonShown);
        QFETCH(QString, nameShown);
        QFETCH(int, names);
        if (!m_cache.login(false, 20))
            return;
        Sheet s;
        QSignalSpy chosen(s.organisation(), &OrganisationFilter::chosen);
        QCOMPARE(s.organisation()->load("2010/ 4/20", "J1", bumon, "K1", shain), fellBack);
        QCOMPARE(s.combo("cmbJigyosho")->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(s.combo("cmbBumon")->currentText(), bumonShown);
        QCOMPARE(s.combo("cmbName")->currentText(), nameShown);
        QCOMPARE(s.combo("cmbName")->count(), names);
        QCOMPARE(s.stores, 0); // loading is no choice of the user
        for (const QList<QVariant> &c : chosen)
            QVERIFY(!c.at(1).toBool());
    }
};

QTEST_MAIN(TstMonthSheet)
#include "tst_monthsheet.moc"
