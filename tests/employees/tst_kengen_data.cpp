/*
 * Tests the rules for rights and posts without any window. The first tests pass single records to
 * the check functions and compare the message they return. The others open a test database through
 * the fixture, change it with KengenData over the global connection GobjCADO, and read the tables
 * back with rows(), which gives each record as its fields joined by bars. Session globals serve
 * both as input and as result, so cleanup() clears them between tests.
 */
#include "kengen_fixture.h"
#include "employees/kengen_data.h"
#include <QtTest>

using namespace KengenFixture;
using KengenData::Failure;

class TstKengenData : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The connection is released before m_h, the handle of the database it is open on.
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    void rightsCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("update");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // The limit counts bytes: 20 characters of two bytes make exactly 40 and pass, while 21
        // make 42 and fail.
        const QString full20(20, QChar(0x6A29)); // 権: two bytes each
        QTest::addRow("20 full-width characters") << "R9" << full20 << 4 << 4 << "" << "";
        QTest::addRow("21 full-width characters") << "R9" << full20 + QChar(0x6A29) << 4 << 4
                                                  << QStringLiteral("権限名称が40バイトを超えています。") << QStringLiteral("権限名称不正");
        // Only 40 characters, but 39 single bytes and one double make 41, so a check on the
        // character count would miss it.
        QTest::addRow("40 characters, one full-width") << "R9" << QString(39, u'a') + QChar(0x6A29) << 4 << 4
                                                       << QStringLiteral("権限名称が40バイトを超えています。") << QStringLiteral("権限名称不正");
        // A higher number is a wider scope. Update may equal view (2 and 2) or exceed it (4 and
        // 0), but 1 against 4 is refused.
        QTest::addRow("update 1, view 4") << "R9" << "x" << 1 << 4
                                          << QStringLiteral("個人データの更新権限が参照権限より弱く設定されています。")
                                          << QStringLiteral("更新権限不正");
        QTest::addRow("equal scopes") << "R9" << "x" << 2 << 2 << "" << "";
        QTest::addRow("update wider than view") << "R9" << "x" << 4 << 0 << "" << "";
        QTest::addRow("no code") << "" << "x" << 4 << 4 << QStringLiteral("権限コードが未入力です。") << QStringLiteral("権限コード未入力");
        QTest::addRow("no name") << "R9" << "" << 4 << 4 << QStringLiteral("権限名称が未入力です。") << QStringLiteral("権限名称未入力");
    }
    void rightsCheck()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, update);
        QFETCH(int, view);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // An empty message and title mean that the record passed. The last two flags are the same
        // in every row, so they play no part in the differences.
        const Failure f = KengenData::checkKengen({code, name, update, view, true, false});
        QCOMPARE(f.message, message);
        QCOMPARE(f.title, title);
    }

    void postCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kengen");
        QTest::addColumn<QString>("message");
        // The same 40-byte limit as for rights: 40 single bytes pass, and the next row's 21
        // double-byte characters make 42.
        QTest::addRow("40 half-width characters") << QString(40, u'a') << "R1" << "";
        QTest::addRow("21 full-width characters") << QString(21, QChar(0x5F79)) << "R1"
                                                  << QStringLiteral("役職名称が40バイトを超えています。");
        QTest::addRow("no right") << "係長" << "" << QStringLiteral("権限が未入力です。");
    }
    void postCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, kengen);
        QFETCH(QString, message);
        QCOMPARE(KengenData::checkYakushoku({"P9", name, kengen, {}}).message, message);
    }

    // A rights code change moves the employees and the posts of the company, and a moved
    // employee's login finds his scopes.
    void rightsRename_data() { TestDb::addKinds(); }
    void rightsRename()
    {
        if (!open(TestDb::currentKind(), m_h))
            return;
        // The update scope 3 and the view scope 2 differ on purpose of the checks below, where
        // swapped values would show.
        QVERIFY(KengenData::updateKengen(*GobjCADO, "01", "R2", {"R5", "管理職", 3, 2, true, false}));
        // Only 000002 carried R2, so only that employee moves to R5. The other two keep their
        // codes.
        QCOMPARE(rows("select 社員番号, 権限コード from 社員一覧 order by 社員番号"),
                 QStringList({"000001|R1", "000002|R5", "000009|R3"}));
        QCOMPARE(rows("select 役職コード, 対応権限コード from 役職一覧 where 会社コード = '01' order by 役職コード"),
                 QStringList({"P1|R5", "P2|R1"}));
        // The login is switched to the moved employee. His scopes can only come out as 3 and 2 if
        // his row leads to the renamed right R5.
        GstrShainBng = QStringLiteral("000002");
        GsubGetKengen();
        QCOMPARE(GintKojinKoushin, 3);
        QCOMPARE(GintKojinSansho, 2);
        QVERIFY(GblnMasterKoushin);
    }

    void postRename_data() { TestDb::addKinds(); }
    void postRename()
    {
        if (!open(TestDb::currentKind(), m_h))
            return;
        // Company 02 gets a post with the same code P1 and an employee who carries it, so a rename
        // that ignored the company would change them too.
        exec(*GobjCADO, "insert into 役職一覧 values ('02', 'P1', '他社課長', 'R3')");
        exec(*GobjCADO, "insert into 社員一覧 (会社コード, 社員番号, 役職コード) values ('02', '000008', 'P1')");
        QVERIFY(KengenData::updateYakushoku(*GobjCADO, "01", "P1", {"P7", "課長代理", "R1", {}}));
        // 000002 follows the post to P7 but keeps R2, although the post now names R1: saving a
        // post does not alter the rights of those who carry it. 000008 stays on P1, and the bar at
        // the end of its row is its empty right.
        QCOMPARE(rows("select 会社コード, 社員番号, 役職コード, 権限コード from 社員一覧 where 社員番号 in ('000002', '000008')"
                      " order by 社員番号"),
                 QStringList({"01|000002|P7|R2", "02|000008|P1|"}));
        QCOMPARE(rows("select 役職コード, 役職名称, 対応権限コード from 役職一覧 where 会社コード = '01' order by 役職コード"),
                 QStringList({"P2|一般|R1", "P7|課長代理|R1"}));
    }

    // A code already taken fails after the employees were moved: every table stays on the old code.
    void failedRenameChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("post");
        QTest::addRow("rights/embedded") << int(TestDb::Embedded) << false;
        QTest::addRow("rights/server") << int(TestDb::Server) << false;
        QTest::addRow("post/embedded") << int(TestDb::Embedded) << true;
        QTest::addRow("post/server") << int(TestDb::Server) << true;
    }
    void failedRenameChangesNothing()
    {
        QFETCH(bool, post);
        if (!open(TestDb::currentKind(), m_h))
            return;
        // P2 and R1 already exist in company 01. The names passed are new too, so a half-finished
        // update would show in the names as well as in the codes.
        if (post)
            QVERIFY(!KengenData::updateYakushoku(*GobjCADO, "01", "P1", {"P2", "課長2", "R2", {}}));
        else
            QVERIFY(!KengenData::updateKengen(*GobjCADO, "01", "R2", {"R1", "管理職2", 3, 2, true, false}));
        // 000002 still carries both P1 and R2, which shows that the move of the employees was
        // undone together with the failed rename.
        QCOMPARE(rows("select 社員番号, 役職コード, 権限コード from 社員一覧 where 会社コード = '01' order by 社員番号"),
                 QStringList({"000001|P2|R1", "000002|P1|R2"}));
        QCOMPARE(rows("select 役職コード, 役職名称, 対応権限コード from 役職一覧 where 会社コード = '01' order by 役職コード"),
                 QStringList({"P1|課長|R2", "P2|一般|R1"}));
        QCOMPARE(rows("select 権限コード, 権限名称 from 権限一覧 where 会社コード = '01' order by 権限コード"),
                 QStringList({"R0|固定", "R1|全権", "R2|管理職"}));
    }

    // Saving the login user's own right changes the session at once; the representative keeps all.
    void sessionRights_data()
    {
        QTest::addColumn<QString>("daihyosha");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("master");
        // The login user holds R1, which the test lowers to scope 1 without master update. With
        // 000002 as representative the session follows it down; with 000001, the login user
        // himself, it stays at 4 with master update.
        QTest::addRow("ordinary user") << "000002" << 1 << false;
        QTest::addRow("representative") << "000001" << 4 << true;
    }
    void sessionRights()
    {
        QFETCH(QString, daihyosha);
        QFETCH(int, scope);
        QFETCH(bool, master);
        if (!open(TestDb::Embedded, m_h))
            return;
        GstrDaihyosha = daihyosha;
        // The old and the new code are both R1, so this is a plain change of contents and not a
        // rename.
        QVERIFY(KengenData::updateKengen(*GobjCADO, "01", "R1", {"R1", "全権", 1, 1, false, false}));
        KengenData::reloadSessionRights();
        QCOMPARE(GintKojinKoushin, scope);
        QCOMPARE(GintKojinSansho, scope);
        QCOMPARE(GblnMasterKoushin, master);
    }

    void fixedRightStays()
    {
        if (!open(TestDb::Embedded, m_h))
            return;
        // The data layer itself refuses to change R0, whatever a window allows, and the stored
        // name stays as it was.
        QVERIFY(!KengenData::updateKengen(*GobjCADO, "01", "R0", {"R0", "別名", 4, 4, true, false}));
        QCOMPARE(rows("select 権限名称 from 権限一覧 where 会社コード = '01' and 権限コード = 'R0'"), QStringList({"固定"}));
    }

    void postsOfTheList()
    {
        if (!open(TestDb::Embedded, m_h))
            return;
        // P0 points to RX, a right that does not exist. The count stays at 2, so a post without a
        // matching right is left out, and the first entry is P1 with its right's name, although P0
        // would sort before it.
        exec(*GobjCADO, "insert into 役職一覧 values ('01', 'P0', '孤立', 'RX')");
        QList<KengenData::Yakushoku> posts;
        QCOMPARE(KengenData::yakushoku(*GobjCADO, "01", posts), 2);
        QCOMPARE(posts.at(0).kengenName, QStringLiteral("管理職"));
        QCOMPARE(KengenData::kengenOfYakushoku(*GobjCADO, "01", "P1"), QStringLiteral("R2"));
    }
};

QTEST_GUILESS_MAIN(TstKengenData)
#include "tst_kengen_data.moc"
