#include "apptest.h"
#include "items.h"
#include <QtTest>

// How long a record editor takes to open on a stored record (read and shown, its exclusive-use
// row taken) and to step to the next one (the row moved with it); with the master right and
// without it (no row taken: the editor's own share), and on the embedded kind also with the disk
// syncs the program makes (the test support turns them off). Figures only: they depend on the
// machine.
class TstRecordEditorBench : public QObject
{
    Q_OBJECT
    Items::Case m_case;

    static void rows()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("synced");
        QTest::addRow("row taken, disk syncs/embedded") << true << true;
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("row taken/%s", kind) << true << false;
            QTest::addRow("read-only/%s", kind) << false << false;
        }
    }

    bool open()
    {
        QFETCH(bool, right);
        QFETCH(bool, synced);
        CADO::setEmbeddedSync(synced);
        const bool ok = Items::open(TestDb::currentKind(), m_case.h);
        CADO::setEmbeddedSync(false);
        GblnMasterKoushin = right;
        return ok;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void init() { m_case.init(); }
    void cleanup() { m_case.cleanup(); }

    void openStored_data() { rows(); }
    void openStored()
    {
        if (!open())
            return;
        QBENCHMARK {
            ItemEditor e;
            e.setRecords({"A", "B", "C"}, 1);
            e.show();
            e.close();
        }
        QVERIFY(m_case.rec().shown.empty());
        QCOMPARE(Items::holder("B"), QString());
    }

    void stepNext_data() { rows(); }
    void stepNext()
    {
        if (!open())
            return;
        ItemEditor e;
        e.setRecords({"A", "B", "C"}, 0);
        e.show();
        bool forward = true;
        QBENCHMARK {
            if (forward)
                e.moveNext();
            else
                e.movePrevious();
            forward = !forward;
        }
        QVERIFY(m_case.rec().shown.empty());
        QVERIFY(e.loads > 1);
        QCOMPARE(Items::holder(e.currentKey()), GblnMasterKoushin ? QStringLiteral("000001：山田　太郎") : QString());
        e.close();
    }
};

QTEST_MAIN(TstRecordEditorBench)
#include "tst_recordeditor_bench.moc"
