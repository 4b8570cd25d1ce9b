#include "core/gui/screen.h"
#include "core/gui/screens.h"
#include "employees/gui/employees_screens.h"
#include "maintenance/gui/maintenance_screens.h"
#include "organisation/gui/organisation_screens.h"
#include "review/gui/review_screens.h"
#include "rules/gui/rules_screens.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QLayout>
#include <QtTest>

// Every screen of the program fits the smallest desktop it supports, 1024 × 768, with room for
// the frame's title bar and borders: a window taller than that hides its own command buttons.
class TstScreenSizes : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msgs;

private slots:
    void initTestCase()
    {
        Rules::registerScreens();
        Timesheet::registerScreens();
        Organisation::registerScreens();
        Employees::registerScreens();
        Review::registerScreens();
        Worksheets::registerScreens();
        Maintenance::registerScreens();
    }

    void fitTheSmallestDesktop_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : Screens::names())
            QTest::newRow(n.toUtf8().constData()) << n;
    }
    void fitTheSmallestDesktop()
    {
        QFETCH(QString, name);
        m_h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!m_h.db)
            return;
        m_msgs = std::make_unique<ScopedMessages>();
        std::unique_ptr<Screen> s(Screens::create(name));
        QVERIFY(s);
        // Before it is shown every part of the screen counts, as when its layout first runs.
        if (s->layout())
            s->layout()->activate();
        const QSize need = s->minimumSizeHint().expandedTo(s->minimumSize());
        QVERIFY2(need.width() <= 1024 && need.height() <= 768 - 40,
                 qPrintable(QStringLiteral("%1x%2").arg(need.width()).arg(need.height())));
        // The size it opens at on a desktop larger than the smallest: the one it was given, else
        // the one its layout asks for.
        const QSize opens = s->testAttribute(Qt::WA_Resized) ? s->size() : s->sizeHint().expandedTo(need);
        QVERIFY2(opens.width() <= 1024 && opens.height() <= 768 - 40,
                 qPrintable(QStringLiteral("opens at %1x%2").arg(opens.width()).arg(opens.height())));
        s.reset();
        m_msgs.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }
};

QTEST_MAIN(TstScreenSizes)
#include "tst_screen_sizes.moc"
