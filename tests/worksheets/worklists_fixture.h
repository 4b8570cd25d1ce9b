#pragma once
#include "core/schema.h"
#include "timesheet/kinmuhyo_fixture.h"

// The work-record lists' fixture on top of the timesheet's company 01 (000001..000003 in
// J1/B1/K1): a second section K2 of B1 with 000004 (rights R2, same department) and a second
// department B2 of J1 with its section K3 and 000005 (rights R2), and rows of the work tables.
namespace WorkLists {

inline void units(CADO &db)
{
    using KinmuFixture::kOpen;
    QVERIFY(db.GfncblnExecute("insert into 権限一覧 values ('01', 'R2', '部長', 2, 2, False, True)", false));
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K2', '二課', '', '二課', '', '01', '', 0,"
                              " '2000/01/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(db.GfncblnExecute("insert into 部門一覧 values ('01', 'J1', 'B2', '総務部', '', '総務', '', '2000/01/01', ?, ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(Soshiki::insertDepartmentPlaceholder(db, "01", "J1", "B2", "2000/01/01", kOpen, kOpen, "01"));
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B2', 'K3', '三課', '', '三課', '', '01', '', 0,"
                              " '2000/01/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(KinmuFixture::shain(db, "000004", "田中", "次郎", "R2"));
    QVERIFY(KinmuFixture::shain(db, "000005", "伊藤", "三郎", "R2"));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K2' where 社員番号 = '000004'", false));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部門コード = 'B2', 部課コード = 'K3' where 社員番号 = '000005'", false));
    for (const char *s : {"000001", "000002", "000003", "000004", "000005"}) {
        const QString bng = QString::fromUtf8(s);
        QVERIFY(db.GfncblnExecute("update 社員一覧 set 名字ｶﾅ = ?, 名前ｶﾅ = ? where 社員番号 = ?",
                                  {QString(QStringLiteral("ｶﾅ") + bng.right(1)), QStringLiteral("ﾅ"), bng}, false));
    }
}

// A row of 作業表月度別 (作業IDX -1 and the job "有休・半有休" for the leave row).
inline void monthRow(const QString &shain, const QString &nengetsudo, int idx, const QString &job, const QString &koutei,
                     qint64 minutes, qint64 amount = 0, int mishonin = 0)
{
    Schema::Row r(QStringLiteral("作業表月度別"));
    r("会社コード", "01")("社員番号", shain)("年度期", GfncstrGetNendoKi(nengetsudo))("年月度", nengetsudo)("作業IDX", idx)
        ("作業番号", job)("工程コード", koutei)("実績時間合計", minutes)("実績金額合計", amount)("未承認日数", mishonin);
    QVERIFY(r.insert(*GobjCADO, true));
}

inline void job(const QString &ki, const QString &number, const QString &name, const QVariant &kana)
{
    Schema::Row r(QStringLiteral("作業一覧"));
    r("会社コード", "01")("年度期", ki)("事業所コード", "J1")("部門コード", "B1")("部課コード", "K1")("作業番号", number)
        ("作業名称", name)("作業名称ｶﾅ", kana)("作業責任者", "")("顧客コード", "")("受注金額", 0)("当期予定人月", 0)
        ("当期予定時間", 0)("工数表示区分", 1)("作業開始日", QDate(2010, 4, 1))("完了予定日", QDate(4712, 12, 31))
        ("作業完了日", QDate(4712, 12, 31));
    for (int m = 1; m <= 6; ++m)
        r(QStringLiteral("予定時間%1").arg(m), 0)(QStringLiteral("予算金額%1").arg(m), 0.0);
    QVERIFY(r.insert(*GobjCADO, true));
}

} // namespace WorkLists
