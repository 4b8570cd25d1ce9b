#pragma once
#include "app/apptest.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QTest>

// Company 01: rights R0 (fixed, scopes 0/0), R1 (4/4, master), R2 (update 3, view 2, master);
// posts P1 課長 → R2, P2 一般 → R1; employees 000001 山田 (R1, P2, the login user), 000002 鈴木
// (R2, P1). Company 02: right R3, post P3 → R3, employee 000009 with P3 and R3.
namespace KengenFixture {

inline void exec(CADO &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.GfncblnExecute(sql, params, false))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

inline bool open(TestDb::Kind kind, TestDb::Handle &h)
{
    h = TestDb::create(kind);
    if (!h.db)
        return false;
    CADO &db = *h.db;
    const QString rights = QStringLiteral("insert into 権限一覧 values (?, ?, ?, ?, ?, ?, ?)");
    exec(db, rights, {"01", "R0", "固定", 0, 0, false, false});
    exec(db, rights, {"01", "R1", "全権", 4, 4, true, true});
    exec(db, rights, {"01", "R2", "管理職", 3, 2, true, true});
    exec(db, rights, {"02", "R3", "他社", 4, 4, true, true});
    const QString post = QStringLiteral("insert into 役職一覧 values (?, ?, ?, ?)");
    exec(db, post, {"01", "P1", "課長", "R2"});
    exec(db, post, {"01", "P2", "一般", "R1"});
    exec(db, post, {"02", "P3", "他社役職", "R3"});
    const QString emp = QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 役職コード, 権限コード) values (?, ?, ?, ?, ?, ?)");
    exec(db, emp, {"01", "000001", "山田", "太郎", "P2", "R1"});
    exec(db, emp, {"01", "000002", "鈴木", "花子", "P1", "R2"});
    exec(db, emp, {"02", "000009", "佐藤", "一郎", "P3", "R3"});
    GobjCADO = TestDb::openAgain(h);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GblnMasterKoushin = true;
    return !QTest::currentTestFailed();
}

using TestDb::rows;

inline const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

} // namespace KengenFixture
