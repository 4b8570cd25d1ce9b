#pragma once
#include "maintenance/backupsets.h"
#include "maintenance/datadeletion.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <algorithm>

// The timesheet fixture (company 01, closing day 20, fiscal year ending in March; 000001 R0,
// 000002 R4, 000003 R1 in J1/B1/K1) with two more employees and stored months:
//   000004 田中 次郎  R1, in J1/B1/K1 until 2010/05/31, in J1/B1/K2 from 2010/06/01
//   000005 高橋 三郎  R1, in J2/B1/K1
// Every one of the five has a row in each of the seven month tables for the months "2010 4" to
// "2010 7", with 2 days of paid leave in each month total.
namespace DataSetsFixture {

inline const QStringList kEmployees{"000001", "000002", "000003", "000004", "000005"};
inline const QStringList kMonths{"2010 4", "2010 5", "2010 6", "2010 7"};

// A row of the table with every column given a value of its type, then the named columns.
inline Schema::Row anyRow(const QString &table, int tag)
{
    Schema::Row r(table);
    for (const Schema::Column &c : r.table().columns) {
        switch (c.type) {
        case Schema::Type::Text: r.set(c.name, QStringLiteral("v%1").arg(tag)); break;
        case Schema::Type::Integer: r.set(c.name, tag); break;
        case Schema::Type::Real: r.set(c.name, tag + 0.5); break;
        case Schema::Type::Date: r.set(c.name, QDate(2010, 4, 1)); break;
        case Schema::Type::Boolean: r.set(c.name, -1); break;
        }
    }
    return r;
}

inline bool monthRows(CADO &db, const QString &shain, const QString &month, int tag)
{
    for (const QString &t : BackupSets::sourceTables()) {
        Schema::Row r = anyRow(t, tag);
        r.set("会社コード", "01").set("社員番号", shain).set("年月度", month);
        if (r.table().indexOf("年度期") >= 0)
            r.set("年度期", GfncstrGetNendoKi(month));
        if (r.table().indexOf("有休日数") >= 0)
            r.set("有休日数", 2).set("午前半有休日数", 0).set("午後半有休日数", 0);
        if (!r.insert(db))
            return false;
    }
    return true;
}

inline void insert(CADO &db)
{
    QVERIFY(KinmuFixture::shain(db, "000004", "田中", "次郎", "R1"));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 履歴終了日 = '2010/05/31', 履歴有効日 = '2010/05/31'"
                              " where 会社コード = '01' and 社員番号 = '000004'", false));
    QVERIFY(db.GfncblnExecute("insert into 所属履歴 values ('01', '000004', 'J1', 'B1', 'K2', '01', '2010/06/01', ?, ?, '471212', ?)",
                              {CADO::dateParam(KinmuFixture::kOpen), CADO::dateParam(KinmuFixture::kOpen),
                               QVariant(QMetaType::fromType<QDate>())}, false));
    QVERIFY(KinmuFixture::shain(db, "000005", "高橋", "三郎", "R1"));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 事業所コード = 'J2' where 会社コード = '01' and 社員番号 = '000005'", false));
    int tag = 1;
    for (const QString &e : kEmployees)
        for (const QString &m : kMonths)
            QVERIFY(monthRows(db, e, m, tag++));
}

// A fresh database of the kind with the fixture, logged in as the user (by default 000002, all
// data). Null db after a skip or a failure.
inline TestDb::Handle open(TestDb::Kind kind, const QString &user = QStringLiteral("000002"))
{
    TestDb::Handle h = KinmuFixture::open(kind, user);
    if (!h.db)
        return h;
    insert(*h.db);
    if (QTest::currentTestFailed())
        h.db.reset();
    GintShimebi = 20;
    return h;
}

// The selection of a range of months of a unit, the closing date that of the last month.
inline DataSelection selection(const QString &from, const QString &to, const QString &jigyosho = "J1",
                               const QString &bumon = {}, const QString &buka = {}, const QString &shain = {})
{
    DataSelection s;
    s.from = from;
    s.to = to;
    s.simeDateTo = GfncvarShimeDateFromYM(to, 20);
    s.jigyoshoCd = jigyosho;
    s.bumonCd = bumon;
    s.bukaCd = buka;
    s.shainBng = shain;
    return s;
}

// Every row of the table through the session's connection, sorted.
inline QStringList dump(const QString &table, const QString &where = QStringLiteral("1 = 1"))
{
    QStringList r = TestDb::rows(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where);
    std::sort(r.begin(), r.end());
    return r;
}

// Every table the maintenance touches, dumped.
inline QMap<QString, QStringList> dumpAll()
{
    QMap<QString, QStringList> all;
    for (const QString &t : BackupSets::sourceTables()) {
        all[t] = dump(t);
        all[QStringLiteral("bkup") + t] = dump(QStringLiteral("bkup") + t);
    }
    for (const char *t : {"バックアップ一覧", "有休取得一覧"})
        all[QString::fromUtf8(t)] = dump(QString::fromUtf8(t));
    return all;
}

inline int count(const QString &table, const QString &where)
{
    return KinmuFixture::count(*GobjCADO, QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where);
}

} // namespace DataSetsFixture
