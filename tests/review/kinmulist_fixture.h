#pragma once
#include "review/kinmulist.h"
#include "core/schema.h"
#include "core/transaction.h"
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
    KyujitsuKinds kinds{};
    std::array<qint32, 9> colours{};
    GsubGetKyujitsuPattern(QStringLiteral("0"), colours, kinds);
    KinmuDays days, stored;
    GtypKinmuMonth month;
    GfnclngGetKinmuHyo(bng, nengetsudo, shimebi, QStringLiteral("0"), days, month, kinds, QStringLiteral("01"),
                       QStringLiteral("02"));
    YukyuCounters none;
    none.read = false;
    if (!storeKinmuMonth(days, month, stored, none))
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

// The month columns the list reads, with the values employee i has.
inline QList<QPair<QString, int>> monthValues(int i)
{
    return {{"勤務時間合計", 9000 + 7 * i}, {"通常勤務合計", 8000 + 5 * i}, {"残業時間合計", 3 * i}, {"普通残業合計", 2 * i},
            {"深休残業合計", i % 50},      {"有休日数", i % 3},         {"午前半有休日数", i % 2}, {"午後半有休日数", i % 4},
            {"欠勤日数", i % 5},           {"休出日数", i % 6},         {"未入力日数", i % 9},     {"未承認日数", i % 31}};
}

// 1,000 employees 100000..100999 beside the company's three: offices J1 (B1/K1 and B1/K2) and J2
// by turns, some ending the day before the closing date, some starting on it, some on leave in
// the month or the next; every other one with a stored month of "2010 4" (no day rows).
inline bool thousand(CADO &db, int employees = 1000, bool withMonths = true)
{
    QList<Schema::Row> shain, rireki, months;
    for (int i = 0; i < employees; ++i) {
        const QString bng = QString::number(100000 + i);
        shain << Schema::Row("社員一覧")("会社コード", "01")("社員番号", bng)("名字", "社員")("名前", QString::number(i))(
            "名字ｶﾅ", QStringLiteral("ｼｬｲﾝ%1").arg(997 * i % 1000, 3, 10, QLatin1Char('0')))("名前ｶﾅ", "ｲﾁ")("締日", i % 4 ? 20 : 31)(
            "休日パターンコード", "0")("平日勤務体系コード", "01")("休日勤務体系コード", "02")("権限コード", "R0");
        const QString office = i % 3 == 2 ? QStringLiteral("J2") : QStringLiteral("J1");
        const QString start = i % 11 == 0 ? QStringLiteral("2010/04/20") : QStringLiteral("2000/01/01");
        const QString end = i % 7 == 0 ? QStringLiteral("2010/04/19") : KinmuFixture::kOpen;
        const QString leave = i % 13 == 0 ? QStringLiteral("2010 4") : i % 17 == 0 ? QStringLiteral("2010 5") : QStringLiteral("471212");
        rireki << Schema::Row("所属履歴")("会社コード", "01")("社員番号", bng)("事業所コード", office)(
            "部門コード", office == "J1" ? "B1" : "")("部課コード", office == "J2" ? "" : i % 3 ? "K2" : "K1")("本社支店コード", "01")(
            "履歴開始日", CADO::dateParam(start))("履歴終了日", CADO::dateParam(end))("履歴有効日", CADO::dateParam(end))(
            "休職開始年月度", leave);
        if (withMonths && i % 2 == 0) {
            Schema::Row m("勤務表月度別");
            m("会社コード", "01")("社員番号", bng)("年月度", KinmuFixture::kMonth)("最終更新日時",
                                                                            QStringLiteral("2010/04/%1  12:00:00").arg(1 + i % 15, 2, 10, QLatin1Char('0')));
            for (const auto &[column, value] : monthValues(i))
                m(column, value);
            months << m;
        }
    }
    const auto inChunks = [&db](const QList<Schema::Row> &rows) {
        for (qsizetype k = 0; k < rows.size(); k += 200)
            if (!Schema::insertRows(db, rows.mid(k, 200)))
                return false;
        return true;
    };
    Transaction tx(db);
    if (!tx.isOpen() || !inChunks(shain) || !inChunks(rireki) || !inChunks(months) || !tx.commit())
        return false;
    // A server database in use has the statistics of its tables; one just filled has none yet.
    return db.isEmbedded() || db.GfncblnExecute(QStringLiteral("analyze"), false);
}

} // namespace KinmuListFixture
