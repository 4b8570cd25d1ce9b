#include "core/haita.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "support/testdb.h"
#include <QtTest>
#include <barrier>
#include <mutex>
#include <thread>

using Haita::Holder;

namespace
{

const Holder kA{"01", "000001", "山田　太郎"};
const Holder kB{"01", "000002", "鈴木　花子"};
const Holder kC{"01", "000003", "佐藤　一郎"};
const Holder kA2{"02", "000001", "山田　太郎"}; // the same user in another company

QString text(const Holder &h)
{
    return Haita::holderText(h.shainBng, h.shainName);
}

// The rows of the table as "company/screen/key/holder", sorted.
QStringList rows(CADO &db)
{
    ResultTable t;
    QStringList out;
    const int n = db.GfnclngGetData("select 会社コード, 画面, キーコード, 使用社員番号 from 排他制御", t);
    for (int r = 0; r < n; ++r)
        out << t.text(0, r) + u'/' + t.text(1, r) + u'/' + t.text(2, r) + u'/' + t.text(3, r);
    out.sort();
    return out;
}

} // namespace

class TstHaita : public QObject
{
    Q_OBJECT

    ScopedMessages *m_msgs = nullptr;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msgs = new ScopedMessages; }
    void cleanup()
    {
        Haita::setStepHook({});
        delete m_msgs;
        clearSession();
    }

    // Who may take a key that A holds, for pairs of screens.
    void sharing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("shared");
        struct R {
            const char *name, *a, *b;
            bool shared;
        };
        const R cases[] = {
            {"timesheet then detailed sheet", "勤務表", "勤務表詳細", true},
            {"detailed sheet then timesheet", "勤務表詳細", "勤務表", true},
            {"timesheet then the schedule list's day dialog", "勤務表", "詳細設定", true},
            {"the schedule list's day dialog then timesheet", "詳細設定", "勤務表", true},
            {"same timesheet", "勤務表", "勤務表", true},
            {"same editor", "部門情報", "部門情報", true},
            {"different editors", "部門情報", "部課情報", false},
            {"timesheet and another screen", "勤務表", "作業表", false},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &c : cases)
                QTest::addRow("%s/%s", k, c.name) << int(k[0] == 's') << QString(c.a) << QString(c.b) << c.shared;
    }
    void sharing()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, shared);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        const QString key = "000005" + QStringLiteral("2010 4");
        QCOMPARE(Haita::take(*h.db, kA, first, key), QString());
        QCOMPARE(Haita::take(*h.db, kB, second, key), shared ? text(kA) : QString());
        // The holder himself may open the other screen on the same key and keeps both rows.
        QCOMPARE(Haita::take(*h.db, kA, second, key), shared ? QString() : text(kB));
        QCOMPARE(rows(*h.db).size(), shared && first == second ? 1 : 2);
        QVERIFY(m_msgs->rec.shown.empty());
    }

    void anotherRecordReleasesThePrevious_data() { TestDb::addKinds(); }
    void anotherRecordReleasesThePrevious()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QCOMPARE(Haita::take(*h.db, kA, "役職情報", "X"), QString());
        QCOMPARE(Haita::take(*h.db, kA, "役職情報", "Y"), QString());
        QCOMPARE(rows(*h.db), QStringList{"01/役職情報/Y/000001"});
        QCOMPARE(Haita::take(*h.db, kB, "役職情報", "X"), QString());
        QCOMPARE(Haita::take(*h.db, kB, "役職情報", "Y"), text(kA));
        // A refused take gives up the previous row of that screen all the same.
        QCOMPARE(rows(*h.db), QStringList{"01/役職情報/Y/000001"});
    }

    // Showing another record gives up the previous row and takes the new one in one transaction;
    // screens sharing their keys look once more after it.
    void takeInOneTransaction_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps");
        const QStringList once{"begin", "delete", "insert", "commit"};
        for (const char *k : {"embedded", "server"}) {
            QTest::addRow("%s/editor", k) << int(k[0] == 's') << "部門情報" << once;
            QTest::addRow("%s/timesheet", k) << int(k[0] == 's') << "勤務表" << once + QStringList{"select"};
        }
    }
    void takeInOneTransaction()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, steps);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QCOMPARE(Haita::take(*h.db, kA, screen, "0000012010 4"), QString());
        QStringList seen;
        CADO::statementObserver() = [&seen](const QString &sql, const QVariantList &) { seen << sql.section(u' ', 0, 0); };
        const QString got = Haita::take(*h.db, kA, screen, "0000012010 5");
        CADO::statementObserver() = {};
        QCOMPARE(got, QString());
        QCOMPARE(seen, steps);
        QCOMPARE(rows(*h.db), QStringList{"01/" + screen + "/0000012010 5/000001"});
    }

    // A key or a name that reads like a date is stored and shown as typed.
    void dateLikeTextsStayText_data() { TestDb::addKinds(); }
    void dateLikeTextsStayText()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        const Holder odd{"01", "000008", "2010/4/5"};
        QCOMPARE(Haita::take(*h.db, odd, "各種マスタ情報", "2010/4/5"), QString());
        QCOMPARE(rows(*h.db), QStringList{"01/各種マスタ情報/2010/4/5/000008"});
        QCOMPARE(Haita::take(*h.db, kA, "各種マスタ情報", "2010/4/5"), QStringLiteral("000008：2010/4/5"));
    }

    void releaseAll_data() { TestDb::addKinds(); }
    void releaseAll()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        for (const auto &[holder, screen, key] : {std::tuple{kA, "メインメニュー", "000001"},
                                                  {kA, "勤務表", "0000012010 4"},
                                                  {kA, "部門情報", "J1B1"},
                                                  {kA2, "メインメニュー", "000001"},
                                                  {kB, "メインメニュー", "000002"}})
            QCOMPARE(Haita::take(*h.db, holder, screen, key), QString());
        GobjCADO = std::move(h.db);
        GstrKaishaCd = kA.kaishaCd;
        GstrShainBng = kA.shainBng;
        GstrShainName = kA.shainName;
        GsubDeleteHaita("部門情報");
        QCOMPARE(rows(*GobjCADO).size(), 4);
        GsubDeleteHaita("");
        QCOMPARE(rows(*GobjCADO), QStringList({"01/メインメニュー/000002/000002", "02/メインメニュー/000001/000001"}));
    }

    void holderList_data() { TestDb::addKinds(); }
    void holderList()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        GobjCADO = std::move(h.db);
        GstrKaishaCd = kA.kaishaCd;
        GstrShainBng = kA.shainBng;
        GstrShainName = kA.shainName;
        QCOMPARE(GfncstrSetHaita("メインメニュー", "000001"), QString());
        QCOMPARE(GfncstrGetHaitaShain(), QString()); // only the user himself
        CADO &db = *GobjCADO;
        // C holds two rows and is listed once; the lists are in employee-number order.
        QCOMPARE(Haita::take(db, kC, "メインメニュー", "000003"), QString());
        QCOMPARE(Haita::take(db, kC, "勤務表", "0000032010 4"), QString());
        QCOMPARE(Haita::take(db, kB, "メインメニュー", "000002"), QString());
        QCOMPARE(Haita::take(db, {"02", "000004", "他社　社員"}, "メインメニュー", "000004"), QString());
        const QChar cr(13);
        QCOMPARE(GfncstrGetHaitaShain(), QStringLiteral("社員") + cr + text(kB) + cr + text(kC) + cr);
    }

    // Two connections, two users, one key: the second taker acts in the window after the first
    // one's look-up found nobody, before its insert (or before its re-check).
    void raceOnTwoConnections_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screenA");
        QTest::addColumn<QString>("screenB");
        QTest::addColumn<int>("window");
        struct R {
            const char *name, *a, *b;
            Haita::Step w;
        };
        const R cases[] = {
            {"same editor, before insert", "部門情報", "部門情報", Haita::Step::BeforeInsert},
            {"same timesheet, before insert", "勤務表", "勤務表", Haita::Step::BeforeInsert},
            {"timesheet against detailed sheet, before insert", "勤務表", "勤務表詳細", Haita::Step::BeforeInsert},
            {"detailed sheet against timesheet, before insert", "勤務表詳細", "勤務表", Haita::Step::BeforeInsert},
            {"timesheet against detailed sheet, before re-check", "勤務表", "勤務表詳細", Haita::Step::BeforeRecheck},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &c : cases)
                QTest::addRow("%s/%s", k, c.name) << int(k[0] == 's') << QString(c.a) << QString(c.b) << int(c.w);
    }
    void raceOnTwoConnections()
    {
        QFETCH(QString, screenA);
        QFETCH(QString, screenB);
        QFETCH(int, window);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        auto second = TestDb::openAgain(h);
        QVERIFY(second->GfncblnConnection());
        const QString key = QStringLiteral("0000052010 4");
        QString resultB;
        bool ran = false;
        Haita::setStepHook([&](Haita::Step s) {
            if (ran || int(s) != window)
                return;
            ran = true;
            resultB = Haita::take(*second, kB, screenB, key);
        });
        const QString resultA = Haita::take(*h.db, kA, screenA, key);
        Haita::setStepHook({});
        QVERIFY(ran);
        QVERIFY2(resultA.isEmpty() != resultB.isEmpty(), qPrintable(resultA + u'|' + resultB));
        const Holder &winner = resultA.isEmpty() ? kA : kB;
        QCOMPARE(resultA.isEmpty() ? resultB : resultA, text(winner));
        // Only the winner's row is left, seen alike from both connections.
        const QString screen = resultA.isEmpty() ? screenA : screenB;
        const QStringList expected{"01/" + screen + u'/' + key + u'/' + winner.shainBng};
        QCOMPARE(rows(*h.db), expected);
        QCOMPARE(rows(*second), expected);
        QVERIFY(m_msgs->rec.shown.empty());
    }

    // Many keys at once: the ones others hold are named, the user's earlier row of the screen is
    // given up, and a key another user takes in the window between the look-up and the write
    // (in the same screen, or in the screen sharing its keys) stays his.
    void takeMany_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("window"); // -1: nobody acts between the steps
        QTest::addColumn<QString>("screenC");
        QTest::addColumn<bool>("cWins");
        for (const char *k : {"embedded", "server"}) {
            const int kind = int(k[0] == 's');
            QTest::addRow("%s/plain", k) << kind << -1 << "勤務表" << false;
            QTest::addRow("%s/same screen before the insert", k) << kind << int(Haita::Step::BeforeInsert) << "勤務表" << true;
            QTest::addRow("%s/detailed sheet before the insert", k)
                << kind << int(Haita::Step::BeforeInsert) << "勤務表詳細" << true;
            QTest::addRow("%s/detailed sheet before the re-check", k)
                << kind << int(Haita::Step::BeforeRecheck) << "勤務表詳細" << false;
        }
    }
    void takeMany()
    {
        QFETCH(int, window);
        QFETCH(QString, screenC);
        QFETCH(bool, cWins);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        auto second = TestDb::openAgain(h);
        const QString k1 = QStringLiteral("0000012010 4"), k2 = QStringLiteral("0000022010 4"),
                      k3 = QStringLiteral("0000032010 4");
        QCOMPARE(Haita::take(*h.db, kA, "勤務表", "0000092010 4"), QString());
        QCOMPARE(Haita::take(*second, kB, "勤務表詳細", k2), QString());
        bool ran = false;
        QString resultC;
        Haita::setStepHook([&](Haita::Step s) {
            if (ran || int(s) != window)
                return;
            ran = true;
            resultC = Haita::take(*second, kC, screenC, k3);
        });
        const auto got = Haita::takeMany(*h.db, kA, "勤務表", {k1, k2, k3});
        Haita::setStepHook({});
        QCOMPARE(ran, window >= 0);
        QCOMPARE(got.value(k1), QString());
        QCOMPARE(got.value(k2), text(kB));
        QCOMPARE(got.value(k3), cWins ? text(kC) : QString());
        if (ran)
            QCOMPARE(resultC, cWins ? QString() : text(kA));
        QStringList expected{"01/勤務表/" + k1 + "/000001", "01/勤務表詳細/" + k2 + "/000002",
                             cWins ? QString("01/" + screenC + u'/' + k3 + "/000003") : QString("01/勤務表/" + k3 + "/000001")};
        expected.sort();
        QCOMPARE(rows(*second), expected);
        Haita::release(*h.db, kA, "勤務表");
        QCOMPARE(int(rows(*second).size()), cWins ? 2 : 1);
        QVERIFY(m_msgs->rec.shown.empty());
    }

    // Two programs taking keys at the same moment from two threads, many times over.
    void raceInThreads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screenA");
        QTest::addColumn<QString>("screenB");
        for (const char *k : {"embedded", "server"}) {
            QTest::addRow("%s/same screen", k) << int(k[0] == 's') << "勤務表"
                                               << "勤務表";
            QTest::addRow("%s/shared screens", k) << int(k[0] == 's') << "勤務表"
                                                  << "勤務表詳細";
        }
    }
    void raceInThreads()
    {
        QFETCH(QString, screenA);
        QFETCH(QString, screenB);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        // Messages may come from both threads (a busy database): count them under a lock.
        std::mutex lock;
        int messages = 0;
        MsgBox::setHandler([&](const MsgBox::Request &) {
            const std::lock_guard g(lock);
            ++messages;
            return MsgBox::AnsOk;
        });
        constexpr int kRounds = 25;
        QList<QString> got[2];
        got[0].resize(kRounds);
        got[1].resize(kRounds);
        std::barrier sync(2);
        auto run = [&](int who) {
            CADO db;
            db.GstrDB = h.path;
            db.GfncblnConnection(true);
            for (int r = 0; r < kRounds; ++r) {
                sync.arrive_and_wait();
                // New users each round: a take releases its user's previous row of the screen.
                const QString n = QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0'));
                const Holder me{"01", (who ? u'2' : u'1') + n, who ? "乙" : "甲"};
                got[who][r] = db.GfncblnConnection() ? Haita::take(db, me, who ? screenB : screenA, n + "2010 4")
                                                     : HaitaUnknownHolder();
            }
            db.GfncblnConnection(false);
        };
        std::thread a(run, 0), b(run, 1);
        a.join();
        b.join();
        MsgBox::setHandler({});
        int wins = 0;
        for (int r = 0; r < kRounds; ++r) {
            QVERIFY2(!(got[0][r].isEmpty() && got[1][r].isEmpty()), qPrintable(QString::number(r)));
            wins += got[0][r].isEmpty() || got[1][r].isEmpty();
        }
        // Every round left rows of at most one user, and only the winners' rows.
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select キーコード from 排他制御 group by キーコード"
                                      " having count(distinct 使用社員番号) > 1",
                                      t),
                 0);
        QCOMPARE(h.db->GfnclngGetData("select count(*) from 排他制御", t), 1);
        QCOMPARE(t.integer(0, 0), wins);
        qInfo("%d of %d rounds had a winner, %d messages", wins, kRounds, messages);
    }

    // A take that cannot be completed never reports the key as the caller's.
    // A row taken inside a save's transaction would be invisible to others until that save ends.
    void takeInsideTransactionRefused_data() { TestDb::addKinds(); }
    void takeInsideTransactionRefused()
    {
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        QCOMPARE(Haita::take(*h.db, kA, "部門情報", "X"), QString());
        {
            Transaction tx(*h.db);
            QVERIFY(tx.isOpen());
            QCOMPARE(Haita::take(*h.db, kA, "部門情報", "Y"), HaitaUnknownHolder());
            QCOMPARE(m_msgs->rec.shown.size(), size_t(1));
            QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
            Haita::release(*h.db, kA, QString());
            QVERIFY(tx.commit());
        }
        QCOMPARE(rows(*h.db), QStringList{"01/部門情報/X/000001"});
    }

    // A database that takes no writes is said to be one, once, and is no other user's lock; the
    // release stays silent.
    void notWritable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("how");
        QTest::addRow("embedded/read-only") << int(TestDb::Embedded) << "read-only";
        QTest::addRow("embedded/full") << int(TestDb::Embedded) << "full";
        QTest::addRow("server/read-only") << int(TestDb::Server) << "read-only";
    }
    void notWritable()
    {
        QFETCH(int, kind);
        QFETCH(QString, how);
        auto h = TestDb::create(TestDb::Kind(kind));
        if (!h.db)
            return;
        CADO &db = *h.db;
        QCOMPARE(Haita::take(db, kA, "部門情報", "X"), QString());
        if (how == u"full") {
            Haita::release(db, kA, QString()); // its row would leave room

            ResultTable t;
            QVERIFY(db.GfnclngGetData("PRAGMA page_count", t) > 0);
            QVERIFY(db.GfncblnExecute(QStringLiteral("PRAGMA max_page_count = %1").arg(t.integer(0, 0)), false));
            // Fill the last pages with other users' rows, ever shorter, until nothing more fits.
            int i = 0;
            for (int size : {500, 100, 10, 0})
                while (db.GfncblnExecute("insert into 排他制御 values ('09', 'x', ?, 'y', ?)",
                                         {QString::number(++i), QString(size, u'z')}, true))
                    QVERIFY(i < 100000);
        } else if (db.isEmbedded()) {
            QVERIFY(db.GfncblnExecute("PRAGMA query_only = 1", false));
        } else {
            QVERIFY(db.GfncblnExecute("set default_transaction_read_only = on", false));
        }
        m_msgs->rec.shown.clear();
        Haita::release(db, kA, QString());
        QVERIFY(m_msgs->rec.shown.empty());
        QCOMPARE(Haita::take(db, kA, "部門情報", "Y"), Haita::notWritable());
        QCOMPARE(m_msgs->rec.shown.size(), size_t(1));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        const QStringList lines = m_msgs->rec.lastText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("データベースに書き込めません。"));
        QVERIFY(lines.size() > 1 && !lines.at(1).isEmpty());
        QVERIFY(!db.inTransaction());
    }

    // The server dropped the session's connection (a restart, an administrator's command) while
    // it held a row: the release that meets the loss connects again and gives the row up without
    // a word, and another user takes the key at once.
    void releaseOverADroppedConnection()
    {
        auto h = TestDb::create(TestDb::Server);
        if (!h.db)
            return;
        const QString key = QStringLiteral("0000012010 4");
        QCOMPARE(Haita::take(*h.db, kA, "勤務表", key), QString());
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData("select pg_backend_pid()", t), 1);
        const QVariant pid = t(0, 0);
        auto second = TestDb::openAgain(h);
        QCOMPARE(second->GfnclngGetData("select pg_terminate_backend(?)", {pid}, t), 1);
        QTRY_COMPARE(second->GfnclngGetData("select 1 from pg_stat_activity where pid = ?", {pid}, t), 0);
        Haita::release(*h.db, kA, "勤務表");
        QVERIFY(m_msgs->rec.shown.empty());
        QCOMPARE(rows(*second), QStringList{});
        QCOMPARE(Haita::take(*second, kB, "勤務表", key), QString());
    }

    // The server is gone and stays away: the release says that the rows stay, once however many
    // screens close; with the server back the next release gives them up.
    void releaseWithoutTheServerSaysSo()
    {
        TestDb::OwnServer server;
        if (!server.start())
            return;
        CADO db;
        db.GstrDB = server.dataLink();
        db.GfncblnConnection(true);
        QVERIFY(db.GfncblnConnection());
        for (const QString &sql : Schema::ddl(*Schema::find(QStringLiteral("排他制御")), true))
            QVERIFY(db.GfncblnExecute(sql, false));
        QCOMPARE(Haita::take(db, kA, "勤務表", "0000012010 4"), QString());
        QCOMPARE(Haita::take(db, kA, "部門情報", "100"), QString());
        QVERIFY(server.stop());
        Haita::release(db, kA, "勤務表");
        Haita::release(db, kA, "部門情報");
        QCOMPARE(m_msgs->rec.shown.size(), size_t(1));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("データベースとの接続が切れたため、使用中の記録を解除できませんでした。\r\n"
                                                        "他のユーザーには、次にログインするまで使用中と表示されます。"));
        QVERIFY(server.start());
        Haita::release(db, kA, QString());
        QCOMPARE(rows(db), QStringList{});
        QCOMPARE(m_msgs->rec.shown.size(), size_t(1));
        db.GfncblnConnection(false);
    }

    void failuresAreNotEditable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("failAt"); // -1: the look-up itself
        for (const char *k : {"embedded", "server"})
            for (const char *s : {"部門情報", "勤務表"}) {
                QTest::addRow("%s/%s/failed look-up", k, s) << int(k[0] == 's') << QString(s) << -1;
                QTest::addRow("%s/%s/failed insert", k, s)
                    << int(k[0] == 's') << QString(s) << int(Haita::Step::BeforeInsert);
            }
        QTest::addRow("embedded/勤務表/failed re-check") << 0 << "勤務表" << int(Haita::Step::BeforeRecheck);
        QTest::addRow("server/勤務表/failed re-check") << 1 << "勤務表" << int(Haita::Step::BeforeRecheck);
    }
    void failuresAreNotEditable()
    {
        QFETCH(QString, screen);
        QFETCH(int, failAt);
        auto h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        auto second = TestDb::openAgain(h);
        auto breakTable = [&] {
            QVERIFY(second->GfncblnExecute("alter table 排他制御 rename to 排他制御_退避", false));
        };
        if (failAt < 0)
            breakTable();
        else
            Haita::setStepHook([&](Haita::Step s) {
                if (int(s) == failAt)
                    breakTable();
            });
        QCOMPARE(Haita::take(*h.db, kA, screen, "K"), HaitaUnknownHolder());
        Haita::setStepHook({});
        QVERIFY(!m_msgs->rec.shown.empty()); // the database class told the user
        // The session form: no connection at all is not editable either.
        QCOMPARE(GfncstrSetHaita(screen, "K"), HaitaUnknownHolder());
        QCOMPARE(GfncstrGetHaitaShain(), QString());
    }
};

QTEST_GUILESS_MAIN(TstHaita)
#include "tst_haita.moc"
