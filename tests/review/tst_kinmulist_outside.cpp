/*
 * Checks the timesheet list against a second calculation made outside the program. The list is
 * loaded through the program's own database layer and written out as pipe-separated text, one line
 * per employee and a last line of totals. The same SQL file is then piped into sqlite3 or psql,
 * and the client's output must equal that text line by line, so column order and row order count
 * as much as the values.
 */
#include "kinmulist_fixture.h"
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

using namespace KinmuListFixture;

// On 1,000 employees the list's members and totals are those of an independent query run by
// the stock command-line clients of each database kind (kinmulist_outside.sql).
class TstKinmuListOutside : public QObject
{
    Q_OBJECT

    static QString serverKeyword(const QString &name)
    {
        // The variable holds blank-separated key=value pairs: with "host=db port=5433", asking for
        // port gives "5433". The '=' belongs to the match, so host does not pick up hostaddr.
        for (const QString &kv : qEnvironmentVariable("KORVANI_TEST_PG").split(u' ', Qt::SkipEmptyParts))
            if (kv.startsWith(name + u'='))
                return kv.mid(name.size() + 1);
        return {};
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        GobjCADO.reset();
        KinmuFixture::cleanup();
    }

    void sameAsTheClients_data() { TestDb::addKinds(); }
    void sameAsTheClients()
    {
        const TestDb::Kind kind = TestDb::currentKind();
        TestDb::Handle h = KinmuFixture::open(kind, QStringLiteral("000002"));
        if (!h.db)
            return;
        QVERIFY(thousand(*GobjCADO));
        KinmuList l;
        l.setMonth(KinmuFixture::kMonth);
        QVERIFY(l.MsubGetKinmuList("J1", "", ""));
        QStringList mine;
        for (const KinmuListEntry &e : std::as_const(l.MtypKinmuList)) {
            const GtypKinmuMonth &g = e.month;
            const qint64 v[] = {g.勤務時間合計, g.通常勤務合計, g.残業時間合計, g.普通残業合計, g.深休残業合計, g.有休日数,
                                g.午前半有休日数, g.午後半有休日数, g.欠勤日数, g.休出日数, g.未入力日数, g.未承認日数};
            // The leading 0 marks an employee line and the 1 below marks the totals line.
            QStringList cells{"0", e.shainBng()};
            for (qint64 x : v)
                cells << QString::number(x);
            mine << cells.join(u'|');
        }
        QStringList total{"1", "total"};
        for (qint64 x : l.MlngTotal)
            total << QString::number(x);
        mine << total.join(u'|');
        // Two short or empty results could agree by accident, so the list must hold a fair number
        // of members first.
        QVERIFY(l.MtypKinmuList.size() > 400);

        QFile sql(QStringLiteral(KORVANI_OUTSIDE_SQL));
        QVERIFY(sql.open(QIODevice::ReadOnly));
        QProcess p;
        if (kind == TestDb::Embedded) {
            h.db.reset();
            GobjCADO.reset(); // the client reads the file as the program left it
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), h.path});
        } else {
            const QString conn = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                     .arg(serverKeyword("host"), serverKeyword("port"), serverKeyword("user"),
                                          QFileInfo(h.path).completeBaseName());
            // -X ignores the user's psqlrc, -At with -F| prints bare rows joined like the cells
            // above, and ON_ERROR_STOP turns a failed statement into a non-zero exit code.
            p.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"),
                                             QStringLiteral("-F|"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                             conn});
        }
        QVERIFY2(p.waitForStarted(), "the database's command-line client is not installed");
        p.write(sql.readAll());
        // The client reads its script from standard input until end of file; without this it would
        // wait for more until the timeout.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList theirs = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(theirs.size(), mine.size());
        QCOMPARE(theirs, mine);
    }
};

QTEST_GUILESS_MAIN(TstKinmuListOutside)
#include "tst_kinmulist_outside.moc"
