#pragma once
#include "core/cado.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "support/testdb.h"
#include <QDate>
#include <QtTest>

// A small organisation of company "01" (closing day 20) in April 2010:
//   offices   '' (placeholder), J1 東京 (from 2000), J2 名古屋 (ended 2010/04/10, effective to 04/20),
//             J3 with a short name changed on 2010/04/01 (旧名 → 新名)
//   J1 depts  B1 営業, B2 総務 (ended 2010/04/10)      J2: only its placeholder
//   B1 sects  K1 一課 (branch 02, price 3000), K2 二課 (ended 2010/04/10)   B2: only its placeholder
//   branches  01 本社, 02 大阪
//   employees in J1/B1/K1: 000001, 000003 (retired 2010/04/10), 000004 (on leave from "2010 4"),
//             000005 (on leave from "2010 3"), 000009 (joined 2001); 000002 in J1/B1 without section;
//             000006 in J2; 000007 with two rows (J1/B1/K1, then J1/B1 from 2008/04/01)
namespace SoshikiFixture
{

inline const QString kOpen = QStringLiteral("4712/12/31");

inline bool office(CADO &db, const QString &code, const QString &name, const QString &ryaku, const QString &start,
                   const QString &end, const QString &valid)
{
    return db.GfncblnExecute("insert into 事業所一覧 values ('01', ?, ?, '', ?, '', ?, ?, ?)",
                             {code, name, ryaku, CADO::dateParam(start), CADO::dateParam(end), CADO::dateParam(valid)}, false) &&
           Soshiki::insertOfficePlaceholders(db, "01", code, start, end, valid, "01");
}

inline bool dept(CADO &db, const QString &j, const QString &code, const QString &ryaku, const QString &start,
                 const QString &end, const QString &valid)
{
    return db.GfncblnExecute("insert into 部門一覧 values ('01', ?, ?, ?, '', ?, '', ?, ?, ?)",
                             {j, code, QString(ryaku + "部"), ryaku, CADO::dateParam(start), CADO::dateParam(end),
                              CADO::dateParam(valid)}, false) &&
           Soshiki::insertDepartmentPlaceholder(db, "01", j, code, start, end, valid, "01");
}

inline bool sect(CADO &db, const QString &j, const QString &b, const QString &code, const QString &ryaku,
                 const QString &honsha, int price, const QString &start, const QString &end, const QString &valid)
{
    return db.GfncblnExecute("insert into 部課一覧 values ('01', ?, ?, ?, ?, '', ?, '', ?, '', ?, ?, ?, ?)",
                             {j, b, code, ryaku, ryaku, honsha, price, CADO::dateParam(start), CADO::dateParam(end),
                              CADO::dateParam(valid)}, false);
}

inline bool shain(CADO &db, const QString &bng, const QString &myoji, const QString &namae, int shimebi)
{
    return db.GfncblnExecute("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 締日, 休日パターンコード,"
                             " 平日勤務体系コード, 休日勤務体系コード) values ('01', ?, ?, ?, ?, ?, ?, ?)",
                             {bng, myoji, namae, shimebi, QString("P" + bng.right(1)), QString("H" + bng.right(1)),
                              QString("K" + bng.right(1))},
                             false);
}

inline bool rireki(CADO &db, const QString &bng, const QString &j, const QString &b, const QString &k,
                   const QString &start, const QString &end, const QString &valid,
                   const QString &kyushoku = QStringLiteral("471212"))
{
    return db.GfncblnExecute("insert into 所属履歴 values ('01', ?, ?, ?, ?, '01', ?, ?, ?, ?, ?)",
                             {bng, j, b, k, CADO::dateParam(start), CADO::dateParam(end), CADO::dateParam(valid), kyushoku, QVariant(QMetaType::fromType<QDate>())},
                             false);
}

inline void insert(CADO &db)
{
    QVERIFY(
        db.GfncblnExecute("insert into 本社支店一覧 values ('01', '02', '大阪支店', '', '大阪', '', '___-____', '', '',"
                          " '2000/01/01', ?, ?)",
                          {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(db.GfncblnExecute("insert into 本社支店一覧 values ('01', '01', '本社', '', '本社', '', '___-____', '', '',"
                              " '1900/01/01', ?, ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(db.GfncblnExecute("insert into 休日パターン一覧 (会社コード, 休日パターンコード, 休日パターン名称) values"
                              " ('01', 'P2', '二'), ('01', 'P1', '一'), ('02', 'P0', '他社')",
                              false));
    QVERIFY(Soshiki::insertCompanyPlaceholders(db, "01", "1900/01/01", kOpen, kOpen, "01"));
    QVERIFY(office(db, "J1", "東京事業所", "東京", "2000/01/01", kOpen, kOpen));
    QVERIFY(office(db, "J2", "名古屋事業所", "名古屋", "2000/01/01", "2010/04/10", "2010/04/20"));
    QVERIFY(office(db, "J3", "旧名事業所", "旧名", "2009/04/01", "2010/03/31", "2010/03/20"));
    QVERIFY(db.GfncblnExecute(
        "insert into 事業所一覧 values ('01', 'J3', '新名事業所', '', '新名', '', '2010/04/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)},
        false));
    QVERIFY(dept(db, "J1", "B1", "営業", "2000/01/01", kOpen, kOpen));
    QVERIFY(dept(db, "J1", "B2", "総務", "2000/01/01", "2010/04/10", "2010/04/20"));
    QVERIFY(sect(db, "J1", "B1", "K1", "一課", "02", 3000, "2000/01/01", kOpen, kOpen));
    QVERIFY(sect(db, "J1", "B1", "K2", "二課", "01", 2000, "2000/01/01", "2010/04/10", "2010/04/20"));

    QVERIFY(shain(db, "000001", "山田", "太郎", 31));
    QVERIFY(shain(db, "000002", "鈴木", "花子", 20));
    QVERIFY(shain(db, "000003", "佐藤", "一郎", 20));
    QVERIFY(shain(db, "000004", "田中", "次郎", 20));
    QVERIFY(shain(db, "000005", "高橋", "三郎", 20));
    QVERIFY(shain(db, "000006", "伊藤", "四郎", 20));
    QVERIFY(shain(db, "000007", "渡辺", "五郎", 20));
    QVERIFY(shain(db, "000009", "中村", "六郎", 20));
    QVERIFY(rireki(db, "000001", "J1", "B1", "K1", "2005/04/01", kOpen, kOpen));
    QVERIFY(rireki(db, "000002", "J1", "B1", "", "2005/04/01", kOpen, kOpen));
    QVERIFY(rireki(db, "000003", "J1", "B1", "K1", "2005/04/01", "2010/04/10", "2010/04/20"));
    QVERIFY(rireki(db, "000004", "J1", "B1", "K1", "2005/04/01", kOpen, kOpen, "2010 4"));
    QVERIFY(rireki(db, "000005", "J1", "B1", "K1", "2005/04/01", kOpen, kOpen, "2010 3"));
    QVERIFY(rireki(db, "000006", "J2", "", "", "2005/04/01", "2010/04/10", "2010/04/20"));
    QVERIFY(rireki(db, "000007", "J1", "B1", "K1", "2005/04/01", "2008/03/31", "2008/04/20"));
    QVERIFY(rireki(db, "000007", "J1", "B1", "", "2008/04/01", kOpen, kOpen));
    QVERIFY(rireki(db, "000009", "J1", "B1", "K1", "2001/01/01", kOpen, kOpen));
}

// The end of a test on the fixture: it showed no message it did not clear (unless it failed
// anyway), and the session is closed.
inline void endTest(ScopedMessages *&msgs)
{
    QVERIFY2(msgs->rec.shown.empty() || QTest::currentTestFailed(), qPrintable(msgs->rec.lastText()));
    delete msgs;
    msgs = nullptr;
    clearSession();
}

// One fixture database per kind, made on first use, for the tests that only read it: each test
// gets its own connection to it.
struct Cache {
    TestDb::Handle handles[2];
    std::unique_ptr<CADO> connect(TestDb::Kind kind)
    {
        TestDb::Handle &h = handles[kind];
        if (!h.db) {
            h = TestDb::create(kind);
            if (!h.db)
                return {};
            insert(*h.db);
            if (QTest::currentTestFailed()) {
                h.db.reset();
                return {};
            }
        }
        return TestDb::openAgain(h);
    }

    // The fixture of the test's kind read through the session's connection, as company 01 with
    // the closing day given: shared, or a fresh copy for a test that changes it. False after a
    // skip or a failed set-up.
    bool login(bool fresh, int kaishaShimebi)
    {
        if (fresh) {
            auto h = TestDb::create(TestDb::currentKind());
            if (!h.db)
                return false;
            insert(*h.db);
            GobjCADO = std::move(h.db);
        } else {
            GobjCADO = connect(TestDb::currentKind());
        }
        GstrKaishaCd = "01";
        GintKaishaShimebi = kaishaShimebi;
        return GobjCADO && GobjCADO->GfncblnConnection() && !QTest::currentTestFailed();
    }
};

} // namespace SoshikiFixture
