/*
 * Drives the screen opened under the name 保守 as a user would: captions, function keys, commands
 * switched on by rights, the postal-code import and the way back to the menu. Tests that need the
 * screen call open(), which shows an Opener and opens the screen over it; keys are then sent to
 * the screen and its messages are collected in m_msg. The rights are globals and must be set
 * before open(), as the buttons are expected to reflect them at once. cleanup() deletes the loaded
 * screens and puts those globals back, so no data row inherits the rights of another.
 */
#include "core/gui/fields.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "maintenance/gui/hoshu.h"
#include "maintenance/gui/maintenance_screens.h"
#include "storage/failing.h"
#include "support/testdb.h"
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>

namespace {

// The main menu's part in it: shown again, its schedule refreshed, when the menu closes.
class Opener : public Screen
{
public:
    Opener() : Screen(QStringLiteral("メインメニュー")) {}
    int refreshed = 0;
    // Only counts the call and shows nothing itself, so the return of the menu is checked apart
    // from its refresh.
    void childClosed(Screen *) override { ++refreshed; }
};

} // namespace

class TstHoshuScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;
    // A guarded pointer: it turns null once the opener is deleted, so it cannot dangle into the
    // next test.
    QPointer<Opener> m_opener;

    // Gives null when nothing opens under that name or the screen is not a Hoshu, so callers check
    // the result before using it.
    Hoshu *open()
    {
        m_opener = new Opener;
        m_opener->show();
        auto *h = qobject_cast<Hoshu *>(Screens::open(QStringLiteral("保守"), m_opener));
        if (h)
            QTest::qWait(0);
        return h;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Maintenance::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        m_msg.reset();
        GblnAccess = false;
        GintKojinKoushin = 0;
        GblnMasterKoushin = false;
    }

    void captionsAndKeys()
    {
        Hoshu *h = open();
        QVERIFY(h);
        QStringList captions, labels;
        // The index stands for the command throughout these tests: 0 imports, 4 compacts, 5
        // closes. Gathering by index fixes the order of the captions as well as their texts.
        for (QPushButton *b : h->cmdHoshu) {
            captions << b->text();
        }
        // Listed by the key they show, not by the numbers in their names; each position matches
        // the button of the same index, so lblF11 goes with cmdHoshu[4].
        for (const char *n : {"Label2", "Label1", "Label6", "lblF10", "lblF11", "lblF12"})
            labels << h->findChild<QLabel *>(QString::fromUtf8(n))->text();
        QCOMPARE(captions, (QStringList{"郵 便 番 号 取 込", "デ ー タ 削 除", "バ ッ ク ア ッ プ", "リ ス ト ア", "最 適 化",
                                        "閉 じ る"}));
        QCOMPARE(labels, (QStringList{"F7", "F8", "F9", "F10", "F11", "F12"}));
        QCOMPARE(QApplication::focusWidget(), h->cmdHoshu[5]);
        QVERIFY(!m_opener->isVisible());
    }

    void compactionByRightAndKind_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("enabled");
        // Compaction needs all three conditions together; each of the other rows drops just one
        // and expects the command off.
        QTest::addRow("embedded, scope 4, master right") << true << 4 << true << true;
        QTest::addRow("server") << false << 4 << true << false;
        QTest::addRow("scope 3") << true << 3 << true << false;
        QTest::addRow("no master right") << true << 4 << false << false;
    }
    void compactionByRightAndKind()
    {
        QFETCH(bool, embedded);
        QFETCH(int, scope);
        QFETCH(bool, master);
        QFETCH(bool, enabled);
        TestDb::Handle db;
        if (!TestDb::openAsMasterUser(db, TestDb::Embedded))
            return;
        // The database is embedded in every row; the server row merely clears this flag. The three
        // globals are set after the login, which grants the master right by itself, and before the
        // screen reads them.
        GblnAccess = embedded;
        GintKojinKoushin = scope;
        GblnMasterKoushin = master;
        Hoshu *h = open();
        QVERIFY(h);
        QCOMPARE(h->cmdHoshu[4]->isEnabled(), enabled);
        QCOMPARE(h->findChild<QLabel *>(QStringLiteral("lblF11"))->isEnabled(), enabled);
        // The postal list is every company's: its import needs the master right.
        QCOMPARE(h->cmdHoshu[0]->isEnabled(), master);
        QVERIFY(h->cmdHoshu[5]->isEnabled());
        // F11 asks before compacting while the command is on, and does nothing while it is off.
        if (enabled)
            m_msg->rec.answers = {MsgBox::AnsNo};
        QTest::keyClick(h, Qt::Key_F11);
        QCOMPARE(m_msg->rec.shown.size(), size_t(enabled ? 1 : 0));
        if (enabled)
            QCOMPARE(m_msg->rec.shown[0].title, QStringLiteral("最適化確認"));
        GobjCADO.reset();
    }

    void importShowsItsOutcome_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("failure"); // "", "insert" or "commit"
        QTest::addColumn<QStringList>("rows");
        const QString line = QStringLiteral("13101,\"100  \",\"1000001\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"東京都\",\"千代田区\",\"千代田\","
                                            "0,0,0,0,0,0\r\n");
        const QString other = QString(line).replace(QStringLiteral("1000001"), QStringLiteral("1000002"));
        const QStringList old{"0600000|北海道|札幌市|旧"};
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            // Of the fifteen fields, the third, seventh, eighth and ninth reach the table. The old
            // row is gone, as an import replaces the list; an empty file therefore leaves an empty
            // table and still counts as completed.
            QTest::addRow("a list/%s", kind) << k << line << "" << QStringList{"1000001|東京都|千代田区|千代田"};
            QTest::addRow("an empty file/%s", kind) << k << "" << "" << QStringList{};
            QTest::addRow("a failed insert/%s", kind) << k << line << "insert" << old;
            QTest::addRow("a failed commit/%s", kind) << k << QString(line + other) << "commit" << old;
        }
    }
    // The import by its button: the completion message only once the new list is committed; a
    // failure shows the database class's message instead and keeps the old list.
    void importShowsItsOutcome()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, failure);
        QFETCH(QStringList, rows);
        TestDb::Handle db;
        if (!TestDb::openAsMasterUser(db, TestDb::Kind(kind)))
            return;
        CADO &s = *GobjCADO;
        // Codes outside the listed ones fail only at the commit, after every insert passed.
        if (failure == "commit")
            QVERIFY(Failing::atCommitUnless(s, QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), {"0600000", "1000001"}));
        // Seeds the row that must vanish on success and survive a failure. The refusal of inserts
        // comes after it, or this insert would be refused too; the commit rule may come before,
        // because it allows 0600000.
        QVERIFY(s.GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('0600000', '北海道', '札幌市', '旧')"), false));
        if (failure == "insert")
            QVERIFY(Failing::refuse(s, QStringLiteral("郵便番号"), QStringLiteral("insert")));
        const QString path = TestDb::tempDir().filePath(QStringLiteral("KEN_ALL.CSV"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringEncoder("Shift_JIS")(file));
        f.close();
        GintKojinKoushin = 4;
        Hoshu *h = open();
        QVERIFY(h);
        QVERIFY(h->cmdHoshu[0]->isEnabled());
        // Answers the file dialog in advance, so F7 runs through without a user; clearNext() keeps
        // the choice from reaching a later test.
        FileDialog::setNextFile(path);
        QTest::keyClick(h, Qt::Key_F7);
        FileDialog::clearNext();
        // Exactly one message: a failed import must not add the completion text to its error.
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        if (failure.isEmpty()) {
            QCOMPARE(m_msg->rec.lastText(), QStringLiteral("取り込みが完了しました。"));
            QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("取込完了"));
        } else {
            QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
            QVERIFY(m_msg->rec.lastText() != QStringLiteral("取り込みが完了しました。"));
        }
        QCOMPARE(TestDb::rows(QStringLiteral("select 郵便番号, 都道府県名, 市区町村名, 町域名 from 郵便番号 order by 郵便番号")), rows);
        QVERIFY(!s.inTransaction());
        GobjCADO.reset();
    }

    // Without the master-data right the import's button is off, and its key says why, before any
    // file is asked for; nothing is imported.
    void importWithoutTheRightSaysSo()
    {
        TestDb::Handle db;
        if (!TestDb::openAsMasterUser(db, TestDb::Embedded))
            return;
        GblnMasterKoushin = false;
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("insert into 郵便番号 values ('0600000', '北海道', '札幌市', '旧')"), false));
        const QString path = TestDb::tempDir().filePath(QStringLiteral("KEN_ALL_norights.CSV"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringEncoder("Shift_JIS")(QStringLiteral("13101,\"100  \",\"1000001\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"東京都\",\"千代田区\",\"千代田\",0,0,0,0,0,0\r\n")));
        f.close();
        Hoshu *h = open();
        QVERIFY(h);
        QVERIFY(!h->cmdHoshu[0]->isEnabled());
        // A valid file is on offer, so an import that went ahead without the right would show in
        // the table below.
        FileDialog::setNextFile(path);
        QTest::keyClick(h, Qt::Key_F7);
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("権限不足"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("郵便番号を取り込む権限がありません。"));
        QCOMPARE(TestDb::rows(QStringLiteral("select 郵便番号 from 郵便番号")), QStringList{"0600000"});
        FileDialog::clearNext();
        GobjCADO.reset();
    }

    void f12ClosesAndTheMenuComesBack()
    {
        Hoshu *h = open();
        QVERIFY(h);
        QTest::keyClick(h, Qt::Key_F12);
        // Polls while events run, because the close need not be finished when keyClick returns;
        // the other two checks rely on it.
        QTRY_VERIFY(m_opener->isVisible());
        QCOMPARE(m_opener->refreshed, 1);
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("保守")));
    }

    void clocksStopAndRun()
    {
        auto *a = new ClockLabel;
        auto *b = new ClockLabel;
        // One static call reaches every label already made. The clocks are left running at the end
        // for later tests.
        ClockLabel::setAllRunning(false);
        QVERIFY(!a->isRunning() && !b->isRunning());
        ClockLabel::setAllRunning(true);
        QVERIFY(a->isRunning() && b->isRunning());
        delete a;
        delete b;
    }
};

QTEST_MAIN(TstHoshuScreen)
#include "tst_hoshu_screen.moc"
