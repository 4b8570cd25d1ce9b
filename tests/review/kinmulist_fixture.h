#pragma once
#include "review/kinmulist.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_fixture.h"

// The timesheet's company (closing day 20; J1/B1/K1 with 000001..000003, today 2010/04/15) with
// what the list needs beside it: more employees with affiliations of their own, stored months
// and work-sheet rows.
namespace KinmuListFixture {

using KinmuFixture::count;

// An employee with one affiliation [start, end] in J1/B1/K1 (or the office given), leave from
// the month key (none: "471212"), closing day shimebi.
inline bool employee(CADO &db, const QString &bng, const QString &myoji, const QString &kana, const QString &start,
                     const QString &end, const QString &leave = QStringLiteral("471212"), int shimebi = 20,
                     const QString &office = QStringLiteral("J1"))
{
    const bool inUnit = office == QStringLiteral("J1");
    return db.GfncblnExecute(
               "insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 名字ｶﾅ, 名前ｶﾅ, 締日, 休日パターンコード,"
               " 平日勤務体系コード, 休日勤務体系コード, 権限コード) values ('01', ?, ?, '次郎', ?, 'ｼﾞﾛｳ', ?, '0', '01', '02', 'R0')",
               {bng, myoji, kana, shimebi}, false)
           && db.GfncblnExecute("insert into 所属履歴 values ('01', ?, ?, ?, ?, '01', ?, ?, ?, ?, ?)",
                                {bng, office, inUnit ? QStringLiteral("B1") : QString(),
                                 inUnit ? QStringLiteral("K1") : QString(), CADO::dateParam(start), CADO::dateParam(end),
                                 CADO::dateParam(end), leave, QVariant(QMetaType::fromType<QDate>())},
                                false);
}

// Stores the employee's month as the timesheet would store an empty one (every day unapproved),
// then sets the month row's values given (column → value).
inline bool storeMonth(const QString &bng, const QString &nengetsudo, int shimebi,
                       const QList<QPair<QString, QVariant>> &values = {})
{
    GtypKyujitsuKinds kinds{};
    std::array<qint32, 9> colours{};
    GsubGetKyujitsuPattern(QStringLiteral("0"), colours, kinds);
    GtypKinmuDays days, stored;
    GtypKinmuMonth month;
    GfnclngGetKinmuHyo(bng, nengetsudo, shimebi, QStringLiteral("0"), days, month, kinds, QStringLiteral("01"),
                       QStringLiteral("02"));
    GtypYukyuCounters none;
    none.read = false;
    if (!GfncblnStoreKinmuMonth(days, month, stored, none))
        return false;
    for (const auto &[column, value] : values)
        if (!GobjCADO->GfncblnExecute(QStringLiteral("update 勤務表月度別 set %1 = ? where 社員番号 = ? and 年月度 = ?").arg(column),
                                      {value, bng, nengetsudo}, false))
            return false;
    return true;
}

// A work-sheet month row of the employee (未承認日数 99).
inline bool sagyoRow(CADO &db, const QString &bng, const QString &nengetsudo = KinmuFixture::kMonth)
{
    return db.GfncblnExecute(QStringLiteral("insert into 作業表月度別 (会社コード, 社員番号, 年度期, 年月度, 作業IDX, 実績時間合計, "
                                            "実績金額合計, 未承認日数) values ('01', ?, '20100', ?, 0, 0, 0, 99)"),
                             {bng, nengetsudo}, false);
}

inline int mishonin(const QString &bng, const QString &nengetsudo = KinmuFixture::kMonth)
{
    return count(*GobjCADO, QStringLiteral("select 未承認日数 from 勤務表月度別 where 社員番号 = ? and 年月度 = ?"),
                 {bng, nengetsudo});
}
inline int sagyoMishonin(const QString &bng, const QString &nengetsudo = KinmuFixture::kMonth)
{
    return count(*GobjCADO, QStringLiteral("select 未承認日数 from 作業表月度別 where 社員番号 = ? and 年月度 = ?"),
                 {bng, nengetsudo});
}
// Day rows of the month with the approval flag.
inline int daysFlagged(const QString &bng, int flag, const QString &nengetsudo = KinmuFixture::kMonth)
{
    return count(*GobjCADO,
                 QStringLiteral("select count(*) from 勤務表日別 where 社員番号 = ? and 年月度 = ? and 承認未承認フラグ = ?"),
                 {bng, nengetsudo, flag});
}
inline QString stamp(const QString &bng, const QString &nengetsudo = KinmuFixture::kMonth)
{
    const QStringList r = TestDb::rows(QStringLiteral("select 最終更新日時 from 勤務表月度別 where 社員番号 = ? and 年月度 = ?"),
                                       {bng, nengetsudo});
    return r.value(0);
}

// The list of J1/B1/K1 for the month, loaded.
inline KinmuList unitList(const QString &nengetsudo = KinmuFixture::kMonth)
{
    KinmuList l;
    l.setMonth(nengetsudo);
    l.MstrJigyoshoCd = QStringLiteral("J1");
    l.MstrBumonCd = QStringLiteral("B1");
    l.MstrBukaCd = QStringLiteral("K1");
    l.reload();
    return l;
}

inline QStringList numbers(const KinmuList &l)
{
    QStringList out;
    for (const KinmuListEntry &e : l.MtypKinmuList)
        out << e.shainBng();
    return out;
}

} // namespace KinmuListFixture
