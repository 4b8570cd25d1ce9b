/*
 * Exercises the database connection class CADO on both of its targets, an embedded file and a
 * server, from telling them apart by path and rewriting statements to bound values, transactions
 * and lost connections. A typical test has TestDb::create make a database, creates its tables with
 * plain statements, and reads the outcome back through a ResultTable. Tests for both targets take
 * their rows from TestDb::addKinds and ask currentKind which one to create; a handle without a
 * database ends the test early. Failures are judged by the return value and by the recorded
 * messages, so the recorder must exist before the failing step. A connection carries its last
 * error and its open transaction from call to call, which makes the order of statements part of
 * each test.
 */
#include "core/cado.h"
#include "core/schema.h"
#include "core/transaction.h"
#include "support/testdb.h"
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>
#include <thread>

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the rows for the test of the same name. The class has no fields, so a test can
// only meet another one through files in the temporary folder.
class TstCado : public QObject
{
    Q_OBJECT
private slots:
    // The folder is asked for once before the first test. Several tests put files into it under
    // fixed names such as garbage.mde or fifo.udl, so a new test must pick a name that is not used
    // yet; missing.mde must stay a file that nobody writes.
    void initTestCase() { TestDb::tempDir(); }

    // The ending alone decides, in any mix of upper and lower case: k.MdE is embedded, while .mdb,
    // one letter away, is not. The paths need not exist, because the answer comes from the text.
    void kindOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("upper") << "/x/Korvani.MDE" << true;
        QTest::newRow("lower") << "/x/korvani.mde" << true;
        QTest::newRow("mixed") << "/x/k.MdE" << true;
        QTest::newRow("udl") << "/x/Korvani.UDL" << false;
        QTest::newRow("mdb") << "/x/Korvani.mdb" << false;
        QTest::newRow("no extension") << "/x/Korvani" << false;
    }
    void kindOfPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, embedded);
        QCOMPARE(CADO::isEmbeddedPath(path), embedded);
    }

    // The Boolean column tells rewriteStatement whether to replace the words True and False. The
    // date rows pass false and still expect a change, so dates are rewritten independently of that
    // switch.
    void rewrite_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("booleans");
        QTest::addColumn<QString>("out");
        QTest::newRow("true word") << "update t set a = True, b = False" << true << "update t set a = -1, b = 0";
        // The replacement goes by the letters and not by word borders: IsTrueX contains True and
        // comes out as Is-1X. A table or column name containing either word in this spelling would
        // therefore change in a statement rewritten with the switch on.
        QTest::newRow("inside a word") << "update t set IsTrueX = 1" << true << "update t set Is-1X = 1";
        QTest::newRow("quoted untouched") << "update t set s = 'True False'" << true << "update t set s = 'True False'";
        // A doubled quote stands for one quote inside the text and must not end it, so the True
        // behind it still counts as quoted.
        QTest::newRow("doubled quote") << "update t set s = 'it''s True'" << true << "update t set s = 'it''s True'";
        QTest::newRow("lower case kept") << "update t set a = true" << true << "update t set a = true";
        QTest::newRow("query not rewritten") << "select True from t" << false << "select True from t";
        // The blanks that pad one-digit months and days become zeros, giving every date the same
        // width. Only then does comparing the texts give the order of the days: '2010-04-05' sorts
        // before '2010-04-20'.
        QTest::newRow("hash date") << "select * from t where d <= #2010/ 4/ 5#" << false
                                   << "select * from t where d <= '2010-04-05'";
        // Quotes protect True and False but not a date: a literal that reads as a valid day is
        // rewritten like one between hash signs. A code that merely looks like a date has to be
        // bound as a value to stay as written, which dateLikeTextStaysText checks.
        QTest::newRow("quoted date") << "select * from t where d = '2010/4/20'" << false
                                     << "select * from t where d = '2010-04-20'";
        QTest::newRow("open end") << "where d = #4712/12/31#" << false << "where d = '4712-12-31'";
        // Month 13 and day 40 are not in the calendar, so the literal is taken for ordinary text
        // and keeps its slashes.
        QTest::newRow("not a date") << "where s = '2010/13/40'" << false << "where s = '2010/13/40'";
    }
    void rewrite()
    {
        QFETCH(QString, in);
        QFETCH(bool, booleans);
        QFETCH(QString, out);
        QCOMPARE(CADO::rewriteStatement(in, booleans), out);
    }

    // quoteText adds the outer quotes itself and doubles the one inside, so its result goes into a
    // statement without further quotes. A null text gives the empty literal '' and not the word
    // null, which keeps the statement well formed.
    void quote()
    {
        QCOMPARE(quoteText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
        QCOMPARE(quoteText(QString()), QStringLiteral("''"));
    }

    // Empty columns have a meaning here: without content no file is written, and without a first
    // line the test only asks that some message appears.
    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("first"); // the first line of the message
        QTest::newRow("missing embedded file") << "missing.mde" << QByteArray() << "";
        QTest::newRow("not a database") << "garbage.mde" << QByteArray("this is not a database file at all....")
                                        << "データベースのファイルが壊れています。";
        // The name does the work in this row: it begins with "folder", which makes the test create
        // a directory at the path that is then opened as a database.
        QTest::newRow("a folder, not a file") << "folder.mde" << QByteArray() << "データベースを開けません。";
        QTest::newRow("data link without database") << "empty.udl" << QByteArray("[oledb]\nhost=127.0.0.1\n") << "";
        // Nothing normally listens on port 1 of the local machine, so the connection is refused at
        // once and the row needs no network.
        QTest::newRow("unreachable server") << "far.udl" << QByteArray("host=127.0.0.1\nport=1\ndbname=x\nuser=x\n")
                                            << "サーバーに接続できません。";
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, first);
        const QString path = TestDb::tempDir().filePath(file);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (file.startsWith(u"folder"))
            QVERIFY(QDir(TestDb::tempDir().path()).mkpath(file));
        ScopedMessages m;
        CADO db;
        // The path must be set before the call with true, which opens the connection. The call
        // without an argument only reports whether it is open; it must not try again, or a second
        // message would break the count below.
        db.GstrDB = path;
        db.GfncblnConnection(true);
        QVERIFY(!db.GfncblnConnection());
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(!m.rec.lastText().isEmpty());
        QVERIFY(!m.rec.lastText().contains(u'\t'));
        if (!first.isEmpty()) {
            // The Japanese sentence first, then the driver's own text.
            const QStringList lines = m.rec.lastText().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.first(), first);
            QVERIFY(lines.size() > 1 && !lines.at(1).isEmpty());
        }
    }

    // Only a small regular file is read as a data-link file: a pipe or a device would block the
    // open or be read without end.
    void dataLinkFileKinds_data()
    {
        // The word serves twice: it selects the branch that builds the file and it names the .udl
        // file in the temporary folder.
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("device") << "device";
        QTest::newRow("64 KiB file") << "large";
        QTest::newRow("folder") << "folder";
    }
    void dataLinkFileKinds()
    {
        QFETCH(QString, kind);
        QString path = TestDb::tempDir().filePath(kind + QStringLiteral(".udl"));
        if (kind == u"fifo") {
            // Nobody opens the other end of this pipe, so an ordinary open for reading would wait
            // forever and the test would hang instead of failing.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == u"device") {
            // The path built above is replaced, since a device cannot simply be made in the
            // folder. /dev/zero delivers bytes without end, so a reader that waits for the end of
            // the file would never finish.
            path = QStringLiteral("/dev/zero");
        } else if (kind == u"large") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray line("host=127.0.0.1\n");
            // One line has 15 bytes, and 65536 / 15 gives 4369, so 4370 copies make 65550 bytes;
            // with the 9 bytes in front the file has 65559, just over 64 KiB. The lines themselves
            // are well formed, which leaves the size as the reason to refuse it.
            QByteArray text = QByteArray("dbname=x\n") + line.repeated(64 * 1024 / line.size() + 1);
            f.write(text);
        } else {
            QVERIFY(QDir(TestDb::tempDir().path()).mkpath(kind + QStringLiteral(".udl")));
        }
        const DataLink dl = DataLink::read(path);
        QCOMPARE(dl.error, QStringLiteral("データリンクファイルを開けません。\r\n") + path);
    }

    // A new embedded database file holds personal data: its owner alone may read it.
    void newFileIsPrivate()
    {
        auto h = TestDb::create(TestDb::Embedded, false);
        if (!h.db)
            return;
        // Qt reports the current user's rights beside the owner's, so those two flags are masked
        // out first. What remains must be exactly read and write for the owner; a single bit for
        // the group, for others or for execution fails the comparison.
        QCOMPARE(QFile::permissions(h.path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // An update that must change its one row and finds none (another user deleted it) fails
    // with its message, inside the caller's transaction, which then stores nothing.
    void updateOfAGoneRow_data() { TestDb::addKinds(); }
    void updateOfAGoneRow()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table items (c varchar(10) primary key, n varchar(40))", false));
        QVERIFY(db.GfncblnExecute("insert into items values ('A', 'pen')", false));
        ScopedMessages m;
        // The row 'A' exists, so exactly one row changes and no message appears. This runs outside
        // a transaction and is stored at once, which is why "pen2" is still there at the end.
        QVERIFY(db.executeOne("update items set n = ? where c = ?", {QStringLiteral("pen2"), QStringLiteral("A")}));
        QVERIFY(m.rec.shown.empty());
        {
            Transaction tx(db);
            QVERIFY(tx.isOpen());
            QVERIFY(db.GfncblnExecute("insert into items values ('B', 'ruler')", false));
            // No row has the key 'Z'. The statement itself is valid and changes nothing, so it is
            // executeOne that turns a count of zero into a failure. The block then ends without a
            // commit, and the end of tx takes back row 'B'.
            QVERIFY(!db.executeOne("update items set n = ? where c = ?", {QStringLiteral("x"), QStringLiteral("Z")}));
        }
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("他のユーザーによって削除されています。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("更新不可"));
        ResultTable t;
        // One row and not two: 'B' went with the transaction that was never committed.
        QCOMPARE(db.GfnclngGetData("select n from items order by c", t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("pen2"));
    }

    // The server goes away and comes back while the program runs: the failure says so in
    // Japanese first, once; the next statement connects again and works, in and outside a
    // transaction.
    void lostServer()
    {
        // This test stops and restarts the server, so it runs one of its own and does not disturb
        // the server used by the other tests.
        TestDb::OwnServer server;
        if (!server.start())
            return;
        ScopedMessages m;
        CADO db;
        db.GstrDB = server.dataLink();
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        // Dropping the table first lets the create below succeed even where the server already
        // holds a table of that name.
        QVERIFY(db.GfncblnExecute("drop table if exists items", false));
        QVERIFY(db.GfncblnExecute("create table items (c varchar(10) primary key, n varchar(40))", false));
        QVERIFY(db.GfncblnExecute("insert into items values ('A', 'pen')", false));
        const QString lost = QStringLiteral("データベースとの接続が切れました。");

        // Stopping and starting at once leaves a running server but a dead connection. The next
        // statement therefore meets the loss, while the one after it has a server to connect to.
        QVERIFY(server.stop());
        QVERIFY(server.start());
        // The lost statement is reported as failed and is not repeated on the new connection;
        // whether to run it again is left to the caller.
        QVERIFY(!db.executeOne("update items set n = ? where c = ?", {QStringLiteral("pen2"), QStringLiteral("A")}));
        QVERIFY(db.lastWasConnectionLost());
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QVERIFY2(m.rec.lastText().startsWith(lost), qPrintable(m.rec.lastText()));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        // The box's text is ours alone; the server's own words stand behind it as its detail.
        QCOMPARE(m.rec.lastText(), QStringLiteral("データベースとの接続が切れました。入力内容はそのままです。\r\n"
                                                  "次の操作で接続し直します。"));
        QVERIFY2(!m.rec.shown.back().detail.isEmpty(), "the server's text is kept as the detail");
        // The same update now reconnects and succeeds without a further message, so the count of
        // shown messages stays at one.
        QVERIFY(db.executeOne("update items set n = ? where c = ?", {QStringLiteral("pen2"), QStringLiteral("A")}));
        QCOMPARE(m.rec.shown.size(), size_t(1));

        // Lost before a transaction begins: the begin says so; the next one works.
        QVERIFY(server.stop());
        QVERIFY(server.start());
        m.rec.clear();
        {
            Transaction tx(db);
            // The loss is found at the begin, so the object exists but is not open. Its end must
            // stay silent too, because the message count below is taken after the block.
            QVERIFY(!tx.isOpen());
        }
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QVERIFY(m.rec.lastText().startsWith(lost));
        {
            Transaction tx(db);
            QVERIFY(tx.isOpen());
            QVERIFY(db.GfncblnExecute("insert into items values ('B', 'ruler')", false));
            QVERIFY(tx.commit());
        }
        // A failed query is no empty result: -1 and the loss said, never "no rows".
        QVERIFY(server.stop());
        QVERIFY(server.start());
        m.rec.clear();
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select n from items where c = 'Z'", t), -1);
        QVERIFY(m.rec.lastText().startsWith(lost));
        QCOMPARE(m.rec.lastText(), QStringLiteral("データベースとの接続が切れました。入力内容はそのままです。\r\n"
                                                  "次の操作で接続し直します。"));
        // Both rows are found on a new connection: 'A' with the repeated update and 'B' from the
        // transaction committed after the second loss.
        QCOMPARE(db.GfnclngGetData("select n from items order by c", t), 2);
        QCOMPARE(t.text(0, 0), QStringLiteral("pen2"));
        db.GfncblnConnection(false);
    }

    // Two writers on one embedded file, each reading a counter and writing it back one higher in
    // its own transaction: the second waits for the first instead of failing, and no increment
    // is lost.
    void twoWritersWaitTheirTurn()
    {
        auto h = TestDb::create(TestDb::Embedded, false);
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("create table counter (n integer)", false));
        QVERIFY(h.db->GfncblnExecute("insert into counter values (0)", false));
        QMutex lock;
        QStringList said;
        // Messages can come from either thread, so one handler collects them all and takes the
        // lock before it touches the shared list.
        MsgBox::setHandler([&](const MsgBox::Request &r) {
            const QMutexLocker l(&lock);
            said << r.text;
            return MsgBox::AnsOk;
        });
        constexpr int kRounds = 40;
        int failures[2] = {0, 0};
        // Each thread opens a connection of its own, because a Qt database connection may only be
        // used in the thread that created it.
        const auto writer = [&](int me) {
            CADO db;
            db.GstrDB = h.path;
            db.GfncblnConnection(true);
            for (int i = 0; i < kRounds; ++i) {
                // The transaction has to shut out the other writer from its begin and not just
                // from the update. If both threads could read 5 before either wrote, both would
                // write 6 and one increment would be lost, or the later write would be refused.
                Transaction tx(db);
                ResultTable t;
                // The conditions are chained, so nothing is read through a transaction that did
                // not open, and the update below runs only after exactly one row was read. When a
                // step fails, tx ends uncommitted and the round counts as a failure.
                bool ok = tx.isOpen() && db.GfnclngGetData("select n from counter", t) == 1;
                std::this_thread::yield(); // room for the other writer between the read and the write
                ok = ok && db.GfncblnExecute("update counter set n = ?", {t.integer(0, 0) + 1}, false) && tx.commit();
                // Each thread adds to its own element, so the counts need no lock; they are read
                // after both threads have been joined.
                failures[me] += ok ? 0 : 1;
            }
        };
        std::thread a(writer, 0), b(writer, 1);
        a.join();
        b.join();
        // The handler refers to local variables, so it has to go before they do. It is removed
        // before the checks because a failed QCOMPARE returns from the test at once.
        MsgBox::setHandler({});
        QCOMPARE(failures[0] + failures[1], 0);
        QCOMPARE(said, QStringList{});
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select n from counter", t), 1);
        // Two writers with 40 rounds each make 80. A smaller number without a counted failure
        // would mean that an increment was overwritten.
        QCOMPARE(t.integer(0, 0), 2 * kRounds);
    }

    // What was read from a master list may be kept until this process writes to one; a write
    // that sets a column to itself only holds the row and keeps it.
    void masterWrites_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("counts");
        QTest::newRow("a price changed") << "update 品目一覧 set 単価 = 120 where 品目コード = 'A'" << true;
        // The new value begins with the column's own name but is not the column alone. The check
        // has to look at the whole expression, or this change would pass for a mere hold of the
        // row.
        QTest::newRow("a price counted up") << "update 品目一覧 set 単価 = 単価 + 1 where 品目コード = 'A'" << true;
        QTest::newRow("the row held") << "update 品目一覧 set 単価 = 単価 where 品目コード = 'A'" << false;
        // This name is the beginning of the master list's name, so matching only the start of a
        // table name in either direction would give a wrong answer.
        QTest::newRow("another list") << "update 品目 set 単価 = 120 where 品目コード = 'A'" << false;
    }
    void masterWrites()
    {
        QFETCH(QString, statement);
        QFETCH(bool, counts);
        auto h = TestDb::create(TestDb::Embedded, false);
        if (!h.db)
            return;
        // Both tables get the same columns and the same row, so only the table name can make the
        // difference between the cases.
        for (const char *t : {"品目一覧", "品目"}) {
            QVERIFY(h.db->GfncblnExecute(QStringLiteral("create table %1 (品目コード text, 単価 integer)").arg(QString::fromUtf8(t)),
                                         false));
            QVERIFY(h.db->GfncblnExecute(QStringLiteral("insert into %1 values ('A', 100)").arg(QString::fromUtf8(t)), false));
        }
        // Every statement runs once as plain text and once with a bound value. The added condition
        // is true for 'bound', so the second run reaches the same row. By then a price set to 120
        // is 120 already and must still count: the statement decides, not whether the value
        // differs.
        for (const QVariantList &params : {QVariantList{}, QVariantList{QStringLiteral("bound")}}) {
            const quint64 before = CADO::masterWrites();
            const QString sql = params.isEmpty() ? statement : statement + QStringLiteral(" and ? <> ''");
            QVERIFY(h.db->GfncblnExecute(sql, params, false));
            QCOMPARE(CADO::masterWrites() != before, counts);
        }
    }

    // Another user's write holds the embedded file past the wait: the failure is said in Japanese,
    // never in the library's English, whether a transaction or a lone write waited.
    void waitRunsOut_data()
    {
        QTest::addColumn<bool>("transaction");
        QTest::newRow("a transaction begun") << true;
        QTest::newRow("a write outside a transaction") << false;
    }
    void waitRunsOut()
    {
        QFETCH(bool, transaction);
        auto h = TestDb::create(TestDb::Embedded, false);
        if (!h.db)
            return;
        QVERIFY(h.db->GfncblnExecute("create table k (a text)", false));
        auto other = TestDb::openAgain(h);
        // The setting belongs to one connection, so it is made on the one that will wait. It cuts
        // the wait to 50 milliseconds and keeps the test short.
        QVERIFY(QSqlQuery(other->database()).exec(QStringLiteral("pragma busy_timeout = 50")));
        ScopedMessages m;
        Transaction holding(*h.db);
        QVERIFY(holding.isOpen());
        // The open transaction keeps the file locked for writing until the commit further down, so
        // every write tried through the other connection in between has to wait.
        QVERIFY(h.db->GfncblnExecute("insert into k values ('1')", false));
        if (transaction) {
            Transaction tx(*other);
            // The wait already runs out at the begin and not at a first write, so a caller learns
            // of it before doing any work.
            QVERIFY(!tx.isOpen());
        } else {
            QVERIFY(!other->GfncblnExecute("insert into k values ('2')", false));
        }
        QCOMPARE(int(m.rec.shown.size()), 1);
        const QString text = m.rec.lastText();
        // A single Latin letter is enough to give away the library's own text, as the expected
        // message is written without any.
        QVERIFY2(!text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(holding.commit());
        // Once the lock is gone the same connection writes without being opened again, so a wait
        // that ran out does no lasting harm to it.
        QVERIFY(other->GfncblnExecute("insert into k values ('2')", false));
    }

    // Closing is allowed in any state: on a connection that was never opened it does nothing,
    // shows nothing and leaves it closed.
    void closeNeverOpened()
    {
        ScopedMessages m;
        CADO db;
        db.GfncblnConnection(false);
        QVERIFY(!db.GfncblnConnection());
        QVERIFY(m.rec.shown.empty());
    }

    void resultShapes_data() { TestDb::addKinds(); }
    void resultShapes()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table nums (n integer, s text, d date)", false));
        ResultTable t;
        // The table has three columns, yet an empty result reports 0 as its highest field, just as
        // one column would. The columns of an empty result cannot be learned from fieldUBound;
        // rowUBound of -1 is what marks it as empty.
        QCOMPARE(db.GfnclngGetData("select * from nums", t), 0);
        QCOMPARE(t.fieldUBound(), 0);
        QCOMPARE(t.rowUBound(), -1);

        // One transaction holds all the inserts; without it each of the 1234 rows would be stored
        // by a commit of its own.
        QVERIFY(db.GfncblnBeginTrans());
        // The checks below depend on this pattern: 0 % 7 is 0, so row 0 has a null text, row 1 has
        // "x", and row 3 lies three days after 1 April, on 4 April.
        for (int i = 0; i < 1234; ++i)
            QVERIFY(db.GfncblnExecute("insert into nums values (?, ?, ?)",
                                      {i, i % 7 ? QVariant(QStringLiteral("x")) : QVariant(), QDate(2010, 4, 1).addDays(i)},
                                      false));
        QVERIFY(db.GfncblnCommitTrans());
        struct Case
        {
            // The numbers start at 0, so "n < 500" finds the 500 rows from 0 to 499. The last case
            // reads the whole table.
            int limit;
            int expected;
        } cases[] = {{500, 500}, {501, 501}, {1234, 1234}};
        for (const Case &c : cases) {
            QCOMPARE(db.GfnclngGetData(QStringLiteral("select n, s, d from nums where n < %1 order by n").arg(c.limit), t),
                     c.expected);
            QCOMPARE(t.rowUBound(), c.expected - 1);
            QCOMPARE(t.fieldUBound(), 2);
            // The field comes first and the row second, both counted from 0. With 501 rows the
            // last is row 500, and its n is 500 as well, so a row lost or read twice would show
            // here.
            QCOMPARE(t(0, c.expected - 1).toInt(), c.expected - 1);
        }
        QVERIFY(t(1, 0).isNull());             // a null stays null, not empty text
        QCOMPARE(t(1, 1).toString(), QStringLiteral("x"));
        QCOMPARE(t(2, 3).typeId(), QMetaType::QDate); // dates come back as dates
        QCOMPARE(t(2, 3).toDate(), QDate(2010, 4, 4));
    }

    void failedQuery_data() { TestDb::addKinds(); }
    void failedQuery()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        ScopedMessages m;
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select * from no_such_table", t), -1);
        // After a failure the table looks exactly like an empty result. Only the return value
        // tells them apart, -1 against 0, so a caller must check it before using the table.
        QCOMPARE(t.rowUBound(), -1);
        QCOMPARE(t.fieldUBound(), 0);
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
    }

    void booleansAndText_data() { TestDb::addKinds(); }
    void booleansAndText()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table flags (id integer, b integer, s text)", false));
        // The same word appears twice with two meanings: bare it is a Boolean and becomes -1, in
        // quotes it is text and stays.
        QVERIFY(db.GfncblnExecute("insert into flags values (1, True, 'True')", false));
        QVERIFY(db.GfncblnExecute("insert into flags values (2, False, ?)", {QStringLiteral("False")}, false));
        // A bound Boolean has to be stored as the same -1 as the written word, or a condition with
        // True would miss rows that were saved through bound values.
        QVERIFY(db.GfncblnExecute("insert into flags values (3, ?, ?)", {true, QString()}, false));
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select b, s from flags order by id", t), 3);
        QCOMPARE(t(0, 0).toInt(), -1);
        QCOMPARE(t(1, 0).toString(), QStringLiteral("True"));
        QCOMPARE(t(0, 1).toInt(), 0);
        QCOMPARE(t(1, 1).toString(), QStringLiteral("False"));
        QCOMPARE(t(0, 2).toInt(), -1);
        QVERIFY(!t(1, 2).isNull()); // the empty code is a value, not null
        QCOMPARE(t(1, 2).toString(), QString());
    }

    void keyViolation_data() { TestDb::addKinds(); }
    void keyViolation()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
        ScopedMessages m;
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", false));
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(m.rec.lastText(), QStringLiteral("既に同じデータが存在しているため、更新できません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", true));
        QCOMPARE(m.rec.shown.size(), size_t(1)); // silent with the no-message flag

        // Other failures name their real cause.
        QVERIFY(!db.GfncblnExecute("insert into missing values ('1')", false));
        QCOMPARE(m.rec.shown.size(), size_t(2));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QVERIFY(m.rec.lastText().contains(QStringLiteral("missing")));
    }

    // Only a duplicate key is "データ重複"; every other refused value names its cause.
    void constraintKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<bool>("duplicate");
        struct R {
            const char *name, *sql;
            bool dup;
        };
        // Each insert breaks one rule only, so the cause is certain. The second has the new key
        // '2' but repeats the 'a' stored before; the last has a new key and a new u, but -1 fails
        // the check n >= 0.
        const R rows[] = {
            {"primary key", "insert into c values ('1', 'b', 1)", true},
            {"unique", "insert into c values ('2', 'a', 1)", true},
            {"not null", "insert into c values ('3', null, 1)", false},
            {"check", "insert into c values ('4', 'c', -1)", false},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &r : rows)
                QTest::addRow("%s/%s", k, r.name) << int(k[0] == 's') << QString(r.sql) << r.dup;
    }
    void constraintKinds()
    {
        QFETCH(QString, insert);
        QFETCH(bool, duplicate);
        // The row's name is part of the input: its first letter selects the database, so
        // "server/unique" gives 1 and "embedded/unique" gives 0. Renaming the rows would change
        // what is tested.
        auto h = TestDb::create(TestDb::Kind(QTest::currentDataTag()[0] == 's'), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table c (k text primary key, u text not null unique, n integer check (n >= 0))",
                                  false));
        QVERIFY(db.GfncblnExecute("insert into c values ('1', 'a', 1)", false));
        ScopedMessages m;
        QVERIFY(!db.GfncblnExecute(insert, false));
        QCOMPARE(m.rec.shown.size(), size_t(1));
        QCOMPARE(db.lastWasKeyViolation(), duplicate);
        if (duplicate) {
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("データ重複"));
            QCOMPARE(m.rec.lastText(), QStringLiteral("既に同じデータが存在しているため、更新できません。"));
        } else {
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
            // For every cause but a duplicate the message is the connection's own error text word
            // for word, so a caller that suppresses messages can still show the same reason.
            QCOMPARE(m.rec.lastText(), db.lastErrorText());
            QVERIFY(!m.rec.lastText().isEmpty());
        }
    }

    // A text that reads like a date is a text: a code "2011/1/1" is stored and found as it is.
    void dateLikeTextStaysText_data() { TestDb::addKinds(); }
    void dateLikeTextStaysText()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table t (code text, d date)", false));
        // Two of the codes are spellings of 1 January and one is 31 March, while the date column
        // holds the same day in all three rows. A search by code must therefore find one row and a
        // search by day three; if codes were turned into dates, the first search would find two.
        for (const char *code : {"2011/1/1", "2011/ 3/31", "2011-01-01"})
            QVERIFY(db.GfncblnExecute("insert into t values (?, ?)", {QString(code), QDate(2011, 1, 1)}, false));
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select code from t where code = ?", {QStringLiteral("2011/1/1")}, t), 1);
        QCOMPARE(t(0, 0).toString(), QStringLiteral("2011/1/1"));
        QCOMPARE(db.GfnclngGetData("select code from t where code = ?", {QStringLiteral("2011/ 3/31")}, t), 1);
        QCOMPARE(t(0, 0).toString(), QStringLiteral("2011/ 3/31"));
        // The date value is a date: the same day under every form of the explicit date.
        for (const QVariant &d : {QVariant(QDate(2011, 1, 1)), CADO::dateParam(QStringLiteral("2011/ 1/ 1")),
                                  CADO::dateParam(QDateTime(QDate(2011, 1, 1), QTime(13, 0)))})
            QCOMPARE(db.GfnclngGetData("select code from t where d = ?", {d}, t), 3);
    }

    // Every kind of value a caller binds is stored as the database keeps it and read back so:
    // numbers as numbers, the Boolean as -1/0, a date as a date, the empty code as a value (also
    // when the caller's text is null), and nothing as null.
    void boundValuesAsStored_data() { TestDb::addKinds(); }
    void boundValuesAsStored()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        // The tables come from the program's own schema description, and ddl is told which kind of
        // database it writes for, so the values meet the column types the program itself would
        // create.
        const Schema::Table table{QStringLiteral("v"), Schema::columns("id I, n I, r R, s T, d D"), {}};
        for (const QString &stmt : Schema::ddl(table, !db.isEmbedded()))
            QVERIFY(db.GfncblnExecute(stmt, false));
        // This has neither a type nor a value and is stored as null. A null QString is different:
        // it still has the type of a text and is expected back as the empty text.
        const QVariant null;
        struct Case {
            const char *name, *column;
            // Numbers are expected as text because the two databases may return them in different
            // number types; comparing the texts accepts any of them and still tells -1 from 1.
            QVariant value, expected;
        } cases[] = {
            {"integer", "n", 42, QStringLiteral("42")},
            {"negative integer", "n", -7, QStringLiteral("-7")},
            {"long integer", "n", qlonglong(123456), QStringLiteral("123456")},
            {"unsigned", "n", 7u, QStringLiteral("7")},
            {"real", "r", 2.5, QStringLiteral("2.5")},
            {"true", "n", true, QStringLiteral("-1")},
            {"false", "n", false, QStringLiteral("0")},
            {"text", "s", QStringLiteral("勤務表日別"), QStringLiteral("勤務表日別")},
            {"text with a quote", "s", QStringLiteral("O'Neil"), QStringLiteral("O'Neil")},
            {"empty text", "s", QStringLiteral(""), QStringLiteral("")},
            {"null text", "s", QString(), QStringLiteral("")},
            {"nothing", "s", null, null},
            {"date", "d", QDate(2010, 4, 5), QDate(2010, 4, 5)},
            {"null date", "d", QVariant(QMetaType::fromType<QDate>()), null},
        };
        int id = 0;
        for (const Case &c : cases) {
            // Each case writes a row of its own and reads only that one back, so no earlier value
            // can stand in for a later one.
            ++id;
            QVERIFY2(db.GfncblnExecute(QStringLiteral("insert into v (id, %1) values (?, ?)").arg(QLatin1String(c.column)),
                                       {id, c.value}, false),
                     c.name);
            ResultTable t;
            QCOMPARE(db.GfnclngGetData(QStringLiteral("select %1 from v where id = ?").arg(QLatin1String(c.column)), {id}, t),
                     1);
            // Null is compared before the content. A null also turns into an empty text, so
            // comparing texts alone would let it pass for the stored empty text.
            const QVariant got = t(0, 0);
            QVERIFY2(got.isNull() == c.expected.isNull(), c.name);
            if (c.expected.typeId() == QMetaType::QDate)
                QVERIFY2(got.typeId() == QMetaType::QDate && got.toDate() == c.expected.toDate(), c.name);
            else if (!c.expected.isNull())
                QVERIFY2(got.toString() == c.expected.toString(), qPrintable(QLatin1String(c.name) + u' ' + got.toString()));
        }
    }

    // A statement is prepared once and kept: a failed run leaves it ready for the next, a wrong
    // number of values is a failure that writes nothing, and a connection opened again prepares
    // its own.
    void keptStatement_data() { TestDb::addKinds(); }
    void keptStatement()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        // All the runs below use this one text, so each run finds the prepared statement in the
        // state the previous one left it, until the connection is opened again.
        const QString insert = QStringLiteral("insert into k values (?)");
        QVERIFY(db.GfncblnExecute(insert, {QStringLiteral("1")}, true));
        QVERIFY(!db.GfncblnExecute(insert, {QStringLiteral("1")}, true));
        QVERIFY(db.lastWasKeyViolation());
        QVERIFY(db.GfncblnExecute(insert, {QStringLiteral("2")}, true));
        QCOMPARE(db.lastRowsAffected(), 1);
        // Two values for a single marker fail as a whole: '3' is not stored with the surplus value
        // ignored, as the final list of 1, 2 and 5 shows.
        QVERIFY(!db.GfncblnExecute(insert, {QStringLiteral("3"), QStringLiteral("4")}, true));
        QVERIFY(!db.GfncblnExecute(insert, {}, true)); // unbound: the marker has no value
        // Calling this on an open connection replaces it. A statement prepared on the old
        // connection is no use on the new one, so the same text has to be prepared afresh.
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        QVERIFY(db.GfncblnExecute(insert, {QStringLiteral("5")}, true));
        ResultTable t;
        // The null text must arrive as the empty text here. Compared with a real null, "a <> ?"
        // would be true for no row and the result would be 0 instead of 3.
        QCOMPARE(db.GfnclngGetData("select a from k where a <> ? order by a", {QString()}, t), 3);
        QCOMPARE(t.text(0, 0), QStringLiteral("1"));
        QCOMPARE(t.text(0, 1), QStringLiteral("2"));
        QCOMPARE(t.text(0, 2), QStringLiteral("5"));
    }

    void failureInsideTransaction_data() { TestDb::addKinds(); }
    void failureInsideTransaction()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        QVERIFY(db.GfncblnBeginTrans());
        QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
        // Some servers refuse every further statement of a transaction once one has failed. The
        // connection has to confine the failure to this statement, or the next insert and the
        // commit would fail there.
        QVERIFY(!db.GfncblnExecute("insert into k values ('1')", true)); // expected in normal use
        QVERIFY(db.GfncblnExecute("insert into k values ('2')", false)); // the transaction goes on
        QVERIFY(db.GfncblnCommitTrans());
        ResultTable t;
        QCOMPARE(db.GfnclngGetData("select a from k order by a", t), 2);

        QVERIFY(db.GfncblnBeginTrans());
        QVERIFY(db.GfncblnExecute("insert into k values ('3')", false));
        db.GsubRollbackTrans();
        // The count is still 2, so '3' was taken back while the rows of the earlier, committed
        // transaction stayed.
        QCOMPARE(db.GfnclngGetData("select a from k", t), 2);
    }

    // Rows of k after the scenario, for the nesting cases below.
    static QStringList keys(CADO &db)
    {
        // Qt Test leaves out slots that take parameters, so this helper is not run as a test
        // although it stands among them. A failed query returns -1, which skips the loop and gives
        // an empty list.
        ResultTable t;
        QStringList out;
        const int n = db.GfnclngGetData("select a from k order by a", t);
        for (int r = 0; r < n; ++r)
            out << t.text(0, r);
        return out;
    }

    void nestedTransactions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("undoable");
        QTest::addColumn<bool>("innerFails");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QStringList>("kept");
        for (const char *k : {"embedded", "server"}) {
            const int kind = k[0] == 's' ? TestDb::Server : TestDb::Embedded;
            // The outer level writes '1', the inner one '2' and then fails. Leaving the inner
            // level takes back '2' alone; the outer goes on with '3' and commits, which keeps 1
            // and 3.
            QTest::addRow("%s/inner failure, outer commit", k) << kind << true << true << true << QStringList{"1", "3"};
            QTest::addRow("%s/inner commit, outer commit", k) << kind << true << false << true << QStringList{"1", "2", "3"};
            // The commit of an inner level is not final: '2' is stored only if the outer level
            // commits too, so here nothing is kept.
            QTest::addRow("%s/inner commit, outer failure", k) << kind << true << false << false << QStringList{};
            QTest::addRow("%s/inner failure, outer failure", k) << kind << true << true << false << QStringList{};
            // Joined inner levels take no savepoint: an inner failure dooms the whole.
            QTest::addRow("%s/joined, inner failure, outer commit", k) << kind << false << true << true << QStringList{};
            QTest::addRow("%s/joined, inner commit, outer commit", k)
                << kind << false << false << true << QStringList{"1", "2", "3"};
            QTest::addRow("%s/joined, inner commit, outer failure", k) << kind << false << false << false << QStringList{};
        }
    }
    void nestedTransactions()
    {
        QFETCH(bool, undoable);
        QFETCH(bool, innerFails);
        QFETCH(bool, outerCommits);
        QFETCH(QStringList, kept);
        auto h = TestDb::create(TestDb::Kind(QTest::currentDataTag()[0] == 's'), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        ScopedMessages m;
        {
            Transaction outer(db, Transaction::Failures::Reported,
                              undoable ? Transaction::Inner::Undoable : Transaction::Inner::Joined);
            QVERIFY(outer.isOpen());
            QVERIFY(!outer.isNested());
            QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
            {
                // The inner level is opened without options. Whether it can be undone by itself
                // was settled by the outer transaction, so a called function need not know how its
                // caller treats a failure.
                Transaction inner(db);
                QVERIFY(inner.isOpen());
                QVERIFY(inner.isNested());
                QVERIFY(db.GfncblnExecute("insert into k values ('2')", false));
                if (innerFails)
                    QVERIFY(!db.GfncblnExecute("insert into k values ('1')", true));
                else
                    QVERIFY(inner.commit());
            } // a failed inner part is undone here, or leaves the whole to be undone
            if (!undoable && innerFails) {
                // Once a joined part has failed, the outer commit refuses and says why, even
                // though every statement of the outer level itself succeeded.
                QVERIFY(!outer.commit());
                QCOMPARE(m.rec.lastText(), QStringLiteral("処理の途中で失敗したため、変更は書き込まれません。"));
            } else {
                QVERIFY(db.GfncblnExecute("insert into k values ('3')", false));
                // Without a commit, the end of the block rolls back everything, the inner level's
                // committed row included.
                if (outerCommits)
                    QVERIFY(outer.commit());
            }
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(keys(db), kept);
        // A second connection sees the same: nothing is left pending on the first.
        auto other = TestDb::openAgain(h);
        QCOMPARE(keys(*other), kept);
    }

    // The classic begin inside an open transaction is refused alike on both kinds, and the open
    // transaction goes on unharmed.
    void beginInsideTransaction_data() { TestDb::addKinds(); }
    void beginInsideTransaction()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        QVERIFY(db.GfncblnExecute("create table k (a text, primary key (a))", false));
        ScopedMessages m;
        {
            Transaction tx(db);
            QVERIFY(db.GfncblnExecute("insert into k values ('1')", false));
            // Only the Transaction class nests. This older call returns false and shows a message
            // instead of opening an inner level, and the insert after it proves that the outer
            // transaction can still be used.
            QVERIFY(!db.GfncblnBeginTrans());
            QCOMPARE(m.rec.shown.size(), size_t(1));
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
            QVERIFY(db.GfncblnExecute("insert into k values ('2')", false));
        } // not committed
        QCOMPARE(keys(db), QStringList{});
    }

    void dateOrdering_data() { TestDb::addKinds(); }
    void dateOrdering()
    {
        auto h = TestDb::create(TestDb::currentKind(), false);
        if (!h.db)
            return;
        CADO &db = *h.db;
        // Each database gets its dates in its usual writing: hash signs for the embedded file,
        // which the connection rewrites before the statement runs, and quotes for the server.
        const QString q = db.isEmbedded() ? QStringLiteral("#") : QStringLiteral("'");
        const Schema::Table table{QStringLiteral("d"), Schema::columns("id I, d D, k T"), {}};
        for (const QString &stmt : Schema::ddl(table, !db.isEmbedded()))
            QVERIFY(db.GfncblnExecute(stmt, false));
        QVERIFY(db.GfncblnExecute("insert into d values (1, " + q + "2010/04/20" + q + ", '2010 4')", false));
        QVERIFY(db.GfncblnExecute("insert into d values (2, " + q + "2010/ 4/ 5" + q + ", '201010')", false));
        QVERIFY(db.GfncblnExecute("insert into d values (3, ?, '2009 12')", {CADO::dateParam(QStringLiteral("2010/ 3/31"))}, false));
        QVERIFY(db.GfncblnExecute("insert into d values (4, ?, '2010 9')", {QDate(2010, 4, 6)}, false));
        ResultTable t;
        // The rows hold 20 April, 5 April, 31 March and 6 April under the ids 1 to 4, so sorting
        // by day gives 3, 2, 4, 1. The differing ways of writing the dates must leave no trace in
        // the order.
        QCOMPARE(db.GfnclngGetData("select id from d order by d", t), 4);
        QCOMPARE(t(0, 0).toInt(), 3);
        QCOMPARE(t(0, 1).toInt(), 2);
        QCOMPARE(t(0, 2).toInt(), 4);
        QCOMPARE(t(0, 3).toInt(), 1);
        // The limit is included: 31 March, 5 April and 6 April match, and only 20 April is left
        // out.
        QCOMPARE(db.GfnclngGetData("select id from d where d <= " + q + "2010/ 4/ 6" + q + " order by d", t), 3);
        // Month keys sort by byte order: the blank before a one-digit month sorts before digits.
        QCOMPARE(db.GfnclngGetData("select k from d order by k", t), 4);
        // A language-aware order that skips blanks would compare 20104 with 201010 and put October
        // before April. In byte order the blank after the year is lower than the 1, so "2010 4"
        // and "2010 9" come before "201010".
        QCOMPARE(t(0, 0).toString(), QStringLiteral("2009 12"));
        QCOMPARE(t(0, 1).toString(), QStringLiteral("2010 4"));
        QCOMPARE(t(0, 2).toString(), QStringLiteral("2010 9"));
        QCOMPARE(t(0, 3).toString(), QStringLiteral("201010"));
    }
};

// This main function creates an application without a user interface, so the tests run without a
// display; messages have to reach a recorder or handler and not a window.
QTEST_GUILESS_MAIN(TstCado)
#include "tst_cado.moc"
