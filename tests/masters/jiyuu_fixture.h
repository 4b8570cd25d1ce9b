#pragma once
#include "app/apptest.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QTest>

// Company 01 (user 000001 山田　太郎, master right) with the reasons
//   平日勤務 001 遅刻, 002 早退; 平日休暇 101 有休 (delivered), 110 慶弔; 休日事由 200 休日 (delivered)
//   with 201 所定休日 (delivered) and 202 法定休日, 300 休出, 500 特別 with 501 特別所定,
//   400 振出 with 401 振出詳細;
// company 02 with 500 特別 and 501 特別所定 of its own; and days of both companies using them.
namespace JiyuuFixture {

inline void exec(CADO &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.GfncblnExecute(sql, params, false))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

inline void reason(CADO &db, const char *company, const char *code, const char *name, const char *ryaku, bool koushin = true)
{
    const QString c = QString::fromUtf8(code);
    exec(db, QStringLiteral("insert into 事由一覧 values (?, ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(company), c.left(1), c, QString::fromUtf8(name), QString::fromUtf8(ryaku), koushin});
}

inline void detail(CADO &db, const char *company, const char *reason, const char *code, const char *name, int kbn,
                   bool koushin = true)
{
    const QString r = QString::fromUtf8(reason);
    exec(db, QStringLiteral("insert into 事由詳細一覧 values (?, ?, ?, ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(company), r.left(1), r, QString::fromUtf8(code), QString::fromUtf8(name),
          QString::fromUtf8(name), kbn, koushin});
}

// A stored day of 000001 in April 2010 with its two reason slots.
inline void day(CADO &db, const char *company, int idx, const QString &r1, const QString &d1, const QString &r2 = {},
                const QString &d2 = {})
{
    exec(db,
         QStringLiteral("insert into 勤務表日別 (会社コード, 社員番号, 年月度, 日IDX, 事由コード1, 事由詳細コード1, 事由コード2,"
                        " 事由詳細コード2) values (?, '000001', '201004', ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(company), idx, r1, d1, r2, d2});
}

inline bool open(TestDb::Kind kind, TestDb::Handle &h)
{
    h = TestDb::create(kind);
    if (!h.db)
        return false;
    CADO &db = *h.db;
    exec(db, QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前) values ('01', '000001', '山田', '太郎')"));
    reason(db, "01", "001", "遅刻", "遅刻");
    reason(db, "01", "002", "早退", "早退");
    reason(db, "01", "101", "有給休暇", "有休", false);
    reason(db, "01", "110", "慶弔休暇", "慶弔");
    reason(db, "01", "200", "休日", "休日", false);
    reason(db, "01", "300", "休日出勤", "休出");
    reason(db, "01", "400", "振替出勤", "振出");
    reason(db, "01", "500", "特別休日", "特別");
    detail(db, "01", "200", "201", "所定休日", 1, false);
    detail(db, "01", "200", "202", "法定休日", 2);
    detail(db, "01", "400", "401", "振出詳細", 0);
    detail(db, "01", "500", "501", "特別所定", 1);
    reason(db, "02", "500", "特別休日", "特別");
    detail(db, "02", "500", "501", "特別所定", 1);
    GobjCADO = TestDb::openAgain(h);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GblnMasterKoushin = true;
    return !QTest::currentTestFailed();
}

inline QString value(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    return GobjCADO->GfnclngGetData(sql, params, t) > 0 ? t.text(0, 0) : QStringLiteral("(none)");
}

inline QStringList column(const QString &sql, const QVariantList &params = {}) { return TestDb::rows(sql, params); }

// The other user 000002 鈴木　花子 of company 01.
inline const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

} // namespace JiyuuFixture
