#include "apptest.h"
#include "items.h"
#include <QtTest>

// How long a record editor takes to open on a stored record (read and shown, its exclusive-use
// row taken) and to step to the next one (the row moved with it); with the master right and
// without it (no row taken: the editor's own share). Figures only: they depend on the machine.
class TstRecordEditorBench : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;

    static void rows()
    {
        QTest::addColumn<bool>("right");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("row taken/%s", kind) << true;
            QTest::addRow("read-only/%s", kind) << false;
        }
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void cleanup()
    {
        AppTest::cleanup();
        m_h = {};
    }

    void openStored_data() { rows(); }
    void openStored()
    {
        QFETCH(bool, right);
        ScopedMessages m;
        if (!Items::open(TestDb::currentKind(), m_h))
            return;
        GblnMasterKoushin = right;
        QBENCHMARK {
            ItemEditor e;
            e.setRecords({"A", "B", "C"}, 1);
            e.show();
            e.close();
        }
        QVERIFY(m.rec.shown.empty());
        QCOMPARE(Items::holder("B"), QString());
    }

    void stepNext_data() { rows(); }
    void stepNext()
    {
        QFETCH(bool, right);
        ScopedMessages m;
        if (!Items::open(TestDb::currentKind(), m_h))
            return;
        GblnMasterKoushin = right;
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
        QVERIFY(m.rec.shown.empty());
        QVERIFY(e.loads > 1);
        QCOMPARE(Items::holder(e.currentKey()), right ? QStringLiteral("000001：山田　太郎") : QString());
        e.close();
    }
};

QTEST_MAIN(TstRecordEditorBench)
#include "tst_recordeditor_bench.moc"
