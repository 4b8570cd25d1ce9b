/*
 * Checks how a message box question travels from MsgBox to the recorder that stands in for the
 * user. One test scripts the recorder directly and compares its list, its callback and the
 * returned answer. The other goes through ScopedMessages, where an open question counts against
 * the running test.
 */
#include "support/testdb.h"
#include <QtTest>

// The scripted message seam: a question the test did not answer is reported, an answered one
// and a notice are not.
class TstRecorder : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row, so a handler set in one does not reach the
    // next.
    void cleanup() { MsgBox::setHandler({}); }

    void unansweredQuestions_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("reported");
        QTest::addRow("a notice is no question") << int(MsgBox::Ok) << false << 0;
        QTest::addRow("an unanswered Yes/No question") << int(MsgBox::YesNo) << false << 1;
        QTest::addRow("an unanswered Yes/No/Cancel question") << int(MsgBox::YesNoCancel) << false << 1;
        QTest::addRow("an unanswered OK/Cancel question") << int(MsgBox::OkCancel) << false << 1;
        QTest::addRow("an answered question") << int(MsgBox::YesNo) << true << 0;
    }
    void unansweredQuestions()
    {
        QFETCH(int, buttons);
        QFETCH(bool, answered);
        QFETCH(int, reported);
        MsgBox::Recorder rec;
        int failures = 0;
        rec.onUnanswered = [&](const MsgBox::Request &) { ++failures; };
        rec.install();
        // The answer has to be queued before show() asks for it.
        if (answered)
            rec.setNextAnswer(MsgBox::AnsNo);
        const MsgBox::Answer a = MsgBox::show("更新しますか？", "更新確認", MsgBox::Question, MsgBox::Buttons(buttons));
        QCOMPARE(int(rec.unanswered.size()), reported);
        QCOMPARE(failures, reported);
        QCOMPARE(rec.shown.size(), size_t(1));
        if (answered)
            QCOMPARE(a, MsgBox::AnsNo);
    }

    // Through the test support the unanswered question is a failure of the running test.
    void failsTheRunningTest()
    {
        ScopedMessages m;
        // The expectation applies to the next failure or check. If the question below raised no
        // failure, the passing size check would meet it and be reported as an unexpected pass.
        QEXPECT_FAIL("", "a question the test did not answer fails it", Continue);
        MsgBox::askYesNo("更新しますか？", "更新確認");
        QCOMPARE(m.rec.unanswered.size(), size_t(1));
        m.rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(MsgBox::askYesNo("更新しますか？", "更新確認"));
        // Still 1: the answered question added nothing to the list.
        QCOMPARE(m.rec.unanswered.size(), size_t(1));
    }
};

QTEST_MAIN(TstRecorder)
#include "tst_recorder.moc"
