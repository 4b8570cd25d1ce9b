/*
 * Drives deleteGuarded through each of its endings with callbacks that log their own calls. The
 * log shows how far the guard went, the recorder shows what the user was told last, and the rows
 * in 排他制御 show who holds the record during and after the attempt. Nothing is really deleted:
 * remove only logs and reports success.
 */
#include "core/deletion.h"
#include "core/haita.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

// The second and third values come back in the refusal text of the "held by another" row, joined
// by ：.
const Haita::Holder kOther{"01", "000002", "鈴木　花子"};

// Counts by screen alone, whoever the holder is, so the caller has to know whose row it expects.
int rowsOfScreen(const QString &screen)
{
    ResultTable t;
    GobjCADO->GfnclngGetData(QStringLiteral("select count(*) from 排他制御 where 画面 = ?"), {screen}, t);
    return int(t.integer(0, 0));
}

} // namespace

// The deletion guard: the right, the record's row, the kind's refusals, the question, the
// in-use count and the deletion, in this order; the row taken for the attempt goes however it ends.
class TstDeletion : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msgs;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msgs = std::make_unique<ScopedMessages>(); }
    // Runs after each data row, so the next one starts without this one's session, database or
    // recorded messages.
    void cleanup()
    {
        m_msgs.reset();
        clearSession();
        m_h = {};
    }

    void guard_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("heldByOther");
        QTest::addColumn<bool>("refusedBefore");
        // 0 means that the question is not expected, and no answer is prepared for it.
        QTest::addColumn<int>("answer");
        // Goes to refusedInUse: 2 refuses with the message, 0 lets the deletion go on, and -1, a
        // count that failed, refuses without that message.
        QTest::addColumn<int>("inUse");
        QTest::addColumn<bool>("deleted");
        // The last text shown, so a row that ends without a message after the question expects the
        // question itself.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("steps");
        const int yes = MsgBox::AnsYes, no = MsgBox::AnsNo;
        QTest::addRow("no right") << false << false << false << 0 << 0 << false << "権限が無いため削除できません。" << "";
        QTest::addRow("held by another") << true << true << false << 0 << 0 << false
                                         << "「000002：鈴木　花子」が使用中のため削除できません。" << "";
        QTest::addRow("refused by the kind") << true << false << true << 0 << 0 << false << "" << "before";
        QTest::addRow("declined") << true << false << false << no << 0 << false << "削除しますか？" << "before";
        QTest::addRow("in use") << true << false << false << yes << 2 << false << "使用されているため削除できません。"
                                << "before,after";
        QTest::addRow("in-use count failed") << true << false << false << yes << -1 << false << "削除しますか？"
                                             << "before,after";
        QTest::addRow("deleted") << true << false << false << yes << 0 << true << "削除しますか？" << "before,after,remove";
    }
    void guard()
    {
        QFETCH(bool, right);
        QFETCH(bool, heldByOther);
        QFETCH(bool, refusedBefore);
        QFETCH(int, answer);
        QFETCH(int, inUse);
        QFETCH(bool, deleted);
        QFETCH(QString, message);
        QFETCH(QString, steps);
        if (!TestDb::openAsMasterUser(m_h, TestDb::Embedded))
            return;
        const QString screen = QStringLiteral("役職情報");
        if (heldByOther)
            QCOMPARE(Haita::take(*m_h.db, kOther, screen, QStringLiteral("01")), QString());
        if (answer)
            m_msgs->rec.setNextAnswer(MsgBox::Answer(answer));
        QStringList done;
        // Stays -1 if refusedBefore is not called, which differs from a count of 0 rows.
        int rowsWhileAsked = -1;
        Deletion d;
        d.right = right;
        d.screen = screen;
        d.key = QStringLiteral("01");
        // The rows are counted inside the callback because the guard's own row is gone again once
        // deleteGuarded returns.
        d.refusedBefore = [&] {
            done << QStringLiteral("before");
            rowsWhileAsked = rowsOfScreen(screen);
            return refusedBefore;
        };
        d.question = QStringLiteral("削除しますか？");
        d.refusedAfter = [&] {
            done << QStringLiteral("after");
            return refusedInUse(inUse, QStringLiteral("使用されているため削除できません。"));
        };
        d.remove = [&] {
            done << QStringLiteral("remove");
            return true;
        };
        QCOMPARE(deleteGuarded(d), deleted);
        QCOMPARE(done.join(u','), steps);
        QCOMPARE(m_msgs->rec.lastText(), message);
        // The title belongs to refusals; when the question was the last text, it is not compared.
        if (!message.isEmpty() && message != d.question)
            QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("削除不可"));
        if (!steps.isEmpty())
            QCOMPARE(rowsWhileAsked, 1); // the record was ours while the guard went on
        // The other holder's row must survive the refused attempt, while a row taken by the guard
        // itself must be gone, also after a refusal or a "no".
        QCOMPARE(rowsOfScreen(screen), heldByOther ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TstDeletion)
#include "tst_deletion.moc"
