/*
 * Times one whole import of a generated Shift_JIS postal list, run once for each database kind the
 * data function supplies, and checks that the table then holds as many rows as the text had lines.
 * Building and encoding the text come before the clock starts, so the time printed is that of
 * PostalImport::run alone; it is reported and not held to a limit.
 */
#include "core/session.h"
#include "maintenance/postalimport.h"
#include "support/testdb.h"
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QtTest>

// The national list's size, about 120,000 lines of fifteen fields, imported whole.
class BenchPostalImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestDb::tempDir(); }

    void nationalList_data() { TestDb::addKinds(); }
    void nationalList()
    {
        QFETCH(int, kind);
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::Kind(kind)))
            return;
        ScopedMessages msg;
        QString text;
        text.reserve(120000 * 110);
        // The third field counts from 1000000 to 1119999, so no two lines share a code.
        for (int i = 0; i < 120000; ++i)
            text += QStringLiteral("13101,\"100  \",\"%1\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"東京都\",\"千代田区\",\"千代田%2\",0,0,0,0,0,0\r\n")
                        .arg(1000000 + i)
                        .arg(i % 97);
        QStringEncoder encode("Shift_JIS");
        const QByteArray bytes = encode(text);
        QElapsedTimer t;
        t.start();
        QCOMPARE(PostalImport::run(*GobjCADO, bytes), PostalImport::Result::Done);
        const qint64 ms = t.elapsed();
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 郵便番号")), QStringList{"120000"});
        qInfo("postal import of 120,000 lines (%s): %lld ms", kind == TestDb::Embedded ? "embedded" : "server", ms);
        GobjCADO.reset();
    }
};

QTEST_GUILESS_MAIN(BenchPostalImport)
#include "bench_postalimport.moc"
