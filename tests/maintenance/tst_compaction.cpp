/*
 * Runs GsubCompactDatabase on an embedded database file and checks its questions, what a No leaves
 * behind, and how it fares beside another connection, a failed rewrite or programs that start
 * meanwhile. init() installs the message recorder and the clock hook, open() builds a file with
 * much free space, and a test queues its answers before the call because the boxes are answered
 * from that queue. Afterwards the messages, the file size and the rows are compared. main() also
 * serves as the entry of the newcomer processes, told apart by their arguments.
 */
#include "core/schema.h"
#include "core/session.h"
#include "maintenance/compaction.h"
#include "support/newcomer.h"
#include "support/testdb.h"
#include <QFileInfo>
#include <QtTest>
#include <sys/stat.h>

class TstCompaction : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Made anew for each test, so that neither unused answers nor recorded boxes carry over into
    // the next one.
    std::unique_ptr<ScopedMessages> m_msg;
    // The values the clock hook received, in order; a compaction that got past its questions
    // leaves false, true.
    QList<bool> m_clocks;

    // The session alone on an embedded file that grew and then lost most of its rows, with a row
    // of the user's own and one of another user of the company in 排他制御.
    bool open()
    {
        if (!TestDb::openAsMasterUser(m_h, TestDb::Embedded))
            return false;
        // Drops the handle's own connection and leaves the session's as the one user of the file;
        // a second connection makes the compaction refuse, as anotherConnectionBlocks() shows. The
        // path in m_h stays usable.
        m_h.db.reset();
        GblnAccess = true;
        GintKojinKoushin = 4;
        CADO &db = *GobjCADO;
        const Schema::Table &t = *Schema::find(QStringLiteral("郵便番号"));
        QList<QVariantList> rows;
        // The codes are padded to seven digits, 0000000 to 0019999, so comparing them as text
        // follows their numeric order. The delete below therefore leaves 0000000 to 0000099, the
        // 100 rows the tests count.
        for (int i = 0; i < 20000; ++i)
            rows.push_back({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("東京都"),
                            QStringLiteral("千代田区"), QString(40, u'町')});
        for (qsizetype i = 0; i < rows.size(); i += 500)
            if (!Schema::insertRows(db, t, rows.mid(i, 500)))
                return false;
        // The checkpoint has to come last: it moves the changes from the write-ahead log into the
        // main file, the one whose size fileSize() reads.
        return db.GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 >= '0000100'"), false)
               && db.GfncblnExecute(QStringLiteral("insert into 排他制御 values ('01', 'メインメニュー', '', '000001', '山田')"), false)
               && db.GfncblnExecute(QStringLiteral("insert into 排他制御 values ('01', '勤務表', '000002201004', '000002', '鈴木')"), false)
               && db.tryExecute(QStringLiteral("pragma wal_checkpoint(truncate)"), {});
    }
    // A new QFileInfo for each call, since one object may go on giving the size it has cached.
    qint64 fileSize() const { return QFileInfo(m_h.path).size(); }
    QStringList holders() const
    {
        return TestDb::rows(QStringLiteral("select 使用社員番号, 画面 from 排他制御 order by 使用社員番号"));
    }
    int postalRows() const { return TestDb::rows(QStringLiteral("select count(*) from 郵便番号")).value(0).toInt(); }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init()
    {
        m_msg = std::make_unique<ScopedMessages>();
        m_clocks.clear();
        Compaction::setClockSwitch([this](bool running) { m_clocks << running; });
    }
    // The hooks go first because the clock hook holds this object. The recorder goes after the
    // connection and the handle, so it is still in place while they close. The two globals would
    // otherwise reach the next test.
    void cleanup()
    {
        Compaction::setClockSwitch({});
        Compaction::setBeforeRewrite({});
        GobjCADO.reset();
        m_h = {};
        m_msg.reset();
        GblnAccess = false;
        GintKojinKoushin = 0;
    }

    void shrinksAndKeepsEveryRow()
    {
        if (!open())
            return;
        // A copy left by an earlier run does not stand in the way.
        QFile left(m_h.path + QStringLiteral(".compact"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("left over");
        left.close();
        const qint64 before = fileSize();
        // Two answers for three boxes: the confirmation, the question about 000002, who still has
        // a row in 排他制御, and the closing notice, which needs no choice.
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsYes};
        GsubCompactDatabase(true);
        QCOMPARE(m_msg->rec.shown.size(), size_t(3));
        QCOMPARE(m_msg->rec.shown[0].title, QStringLiteral("最適化確認"));
        QCOMPARE(m_msg->rec.shown[0].text,
                 QStringLiteral("データベース「") + m_h.path + QStringLiteral("」の最適化を行います。\rよろしいですか？"));
        QCOMPARE(m_msg->rec.shown[1].title, QStringLiteral("最適化続行"));
        QCOMPARE(m_msg->rec.shown[1].text,
                 QStringLiteral("社員\r000002：鈴木\rがログインしています。排他情報をクリアして最適化を続行しますか？"));
        QVERIFY(m_msg->rec.shown[1].defaultNo);
        QCOMPARE(m_msg->rec.shown[2].text, QStringLiteral("最適化が正常に終了しました。"));
        QCOMPARE(m_msg->rec.shown[2].title, QStringLiteral("最適化終了"));
        QVERIFY2(fileSize() < before / 2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(fileSize())));
        // The session goes on on the same path; the user's own row is back, the other's is gone.
        QVERIFY(GobjCADO->GfncblnConnection());
        QCOMPARE(postalRows(), 100);
        QCOMPARE(holders(), QStringList{"000001|メインメニュー"});
        QCOMPARE(m_clocks, (QList<bool>{false, true}));
        QVERIFY(!QFileInfo::exists(m_h.path + QStringLiteral(".compact")));
        QVERIFY(!QFileInfo::exists(m_h.path + QStringLiteral(".old")));
        // The file in the database's place is its owner's alone, as the database it replaced.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The mask leaves out the owner's execute bit. What remains must be exactly read and write
        // for the owner, with no bit set for group or others.
        QCOMPARE(QFileInfo(m_h.path).permissions() & (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void noChangesNothing_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addRow("No to the first question") << QList<int>{MsgBox::AnsNo};
        QTest::addRow("No to going on over others") << QList<int>{MsgBox::AnsYes, MsgBox::AnsNo};
    }
    void noChangesNothing()
    {
        QFETCH(QList<int>, answers);
        if (!open())
            return;
        const qint64 before = fileSize();
        for (int a : answers)
            m_msg->rec.answers.push_back(MsgBox::Answer(a));
        // As many boxes as answers means that nothing more is shown after the No. The empty clock
        // list below shows that the clock is not touched until both questions are passed.
        GsubCompactDatabase(true);
        QCOMPARE(m_msg->rec.shown.size(), size_t(answers.size()));
        QCOMPARE(fileSize(), before);
        QCOMPARE(holders(), (QStringList{"000001|メインメニュー", "000002|勤務表"}));
        QVERIFY(m_clocks.isEmpty());
    }

    // Another copy of the program on the file, whatever its company: the file is left alone.
    void anotherConnectionBlocks()
    {
        if (!open())
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        QVERIFY(other->GfncblnConnection());
        ResultTable t;
        // SQLite may put off touching a file until its first use, so a real read makes the second
        // connection a user of it.
        QCOMPARE(other->GfnclngGetData(QStringLiteral("select count(*) from 会社一覧"), {}, t), 1);
        const qint64 before = fileSize();
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsYes};
        GsubCompactDatabase(true);
        QCOMPARE(m_msg->rec.shown.back().title, QStringLiteral("最適化不可"));
        QCOMPARE(fileSize(), before);
        QCOMPARE(holders(), (QStringList{"000001|メインメニュー", "000002|勤務表"}));
        QCOMPARE(postalRows(), 100);
        // Both connections go on working.
        QVERIFY(other->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 = '0000000'"), false));
        // The row was deleted through the other connection and is missing for the session too: 100
        // - 1 = 99, so both are still on the same file.
        QCOMPARE(postalRows(), 99);
    }

    void failedSwapKeepsTheOriginal()
    {
        if (!open())
            return;
        // A hook that returns false makes the rewrite fail after both questions. The session must
        // then be connected again with its 100 rows, the clock running and the copy removed; the
        // last delete shows that the file still takes writes.
        Compaction::setBeforeRewrite([] { return false; });
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsYes};
        GsubCompactDatabase(true);
        QCOMPARE(m_msg->rec.shown.back().title, QStringLiteral("ｴﾗｰ"));
        QVERIFY(GobjCADO->GfncblnConnection());
        QCOMPARE(postalRows(), 100);
        QCOMPARE(m_clocks, (QList<bool>{false, true}));
        QVERIFY(!QFileInfo::exists(m_h.path + QStringLiteral(".compact")));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号"), false));
    }

    // Other programs starting on the file while it is compacted, from before the rewrite to after
    // the reopen: each waits and then works on the compacted file, its store kept, or is refused
    // with a message in Japanese; none is left on a file that is gone, none of its writes fails.
    void newcomersDuringCompaction()
    {
        if (!open())
            return;
        // The inode is noted to be compared after the run. The same number means the compacted
        // content went into the existing file; with a new file moved onto the path, a program that
        // had opened the old one would go on writing to a file without a name.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(m_h.path).constData(), &st), 0);
        const ino_t inode = st.st_ino;
        Newcomer::Group newcomers;
        // The hook refers to the local group and stays installed until cleanup(), so no second
        // compaction may run once this function has returned. Returning true lets the rewrite go
        // on.
        Compaction::setBeforeRewrite([&] {
            newcomers.start(m_h.path, {0, 5, 20, 60, 150});
            return true;
        });
        m_msg->rec.answers = {MsgBox::AnsYes, MsgBox::AnsYes};
        GsubCompactDatabase(true);
        const QStringList said = newcomers.finish();
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("最適化が正常に終了しました。"));
        QCOMPARE(::stat(QFile::encodeName(m_h.path).constData(), &st), 0);
        QCOMPARE(st.st_ino, inode);
        // The function passed in looks a newcomer's key up through the session's connection: found
        // exactly once, its write has reached the compacted file.
        const QString faults = Newcomer::Group::faults(said, newcomers.keys(), QStringLiteral("10"), [](const QString &key) {
            return TestDb::rows(QStringLiteral("select count(*) from 郵便番号 where 郵便番号 = ?"), {key}) == QStringList{"1"};
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 郵便番号 where 郵便番号 = '0000000'"), false));
    }

    void neverOnAServer()
    {
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::Server))
            return;
        GblnAccess = false;
        // The same right as in open(), so the refusal does not come from a lack of rights.
        GintKojinKoushin = 4;
        QVERIFY(!Compaction::allowed());
        GsubCompactDatabase(true);
        QVERIFY(m_msg->rec.shown.empty());
        // The handle is local here, so the session's connection is dropped before it goes;
        // cleanup() would run too late for that.
        GobjCADO.reset();
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Five arguments are the program name, the switch and three values for the newcomer. This has
    // to be settled before qExec, which would read them as test options.
    if (args.size() == 5 && args.at(1) == QLatin1String(Newcomer::kSwitch))
        return Newcomer::run(args.at(2), args.at(3).toInt(), args.at(4));
    TstCompaction test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_compaction.moc"
