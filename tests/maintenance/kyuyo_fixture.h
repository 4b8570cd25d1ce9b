#pragma once
#include "core/cado.h"
#include "core/schema.h"
#include "core/session.h"
#include "maintenance/kyuyo_export.h"
#include <QFile>

// A unit J1/B1/K1 of company 01 on the closing date 2010/ 4/20 of the month "2010 4", with
// members of every kind the export tells apart.
namespace KyuyoFixture {

inline const QString kMonth = QStringLiteral("2010 4");
inline const QString kSimeDate = QStringLiteral("2010/ 4/20");
inline const QString kOpen = QStringLiteral("4712/12/31");

inline bool employee(CADO &db, const QString &bng, const QString &office = QStringLiteral("J1"),
                     const QString &start = QStringLiteral("2000/01/01"), const QString &end = kOpen,
                     const QString &leave = QStringLiteral("471212"))
{
    return Schema::Row(QStringLiteral("社員一覧"))("会社コード", "01")("社員番号", bng)("名字", "社員")("名前", bng)("締日", 20)(
               "休日パターンコード", "0")("テキスト出力項目区切り", 0)("テキスト出力時間区切り", 0)
               .insert(db)
           && Schema::Row(QStringLiteral("所属履歴"))("会社コード", "01")("社員番号", bng)("事業所コード", office)(
                  "部門コード", office == "J1" ? "B1" : "")("部課コード", office == "J1" ? "K1" : "")("本社支店コード", "01")(
                  "履歴開始日", CADO::dateParam(start))("履歴終了日", CADO::dateParam(end))("履歴有効日", CADO::dateParam(end))(
                  "休職開始年月度", leave)
                  .insert(db);
}

// The employee's month row of kMonth: every total and count 0 except the values given.
inline bool month(CADO &db, const QString &bng, const QList<QPair<QString, QVariant>> &values,
                  const QString &nengetsudo = kMonth)
{
    Schema::Row r(QStringLiteral("勤務表月度別"));
    for (const Schema::Column &c : r.table().columns)
        if (c.type == Schema::Type::Integer)
            r(c.name, 0);
    r("会社コード", "01")("社員番号", bng)("年月度", nengetsudo)("最終更新日時", "2010/04/20  12:00:00");
    for (const auto &[column, value] : values)
        r(column, value);
    return r.insert(db);
}

// 00122 left before the closing date, 00126 on leave from the month, 00128 in another office:
// none of them listed. 00127 (leave from the next month) stored first to test the order.
inline bool unit(CADO &db)
{
    return employee(db, "00127", "J1", "2000/01/01", kOpen, "2010 5") && employee(db, "00123") && employee(db, "00125")
           && employee(db, "00124") && employee(db, "00122", "J1", "2000/01/01", "2010/04/19")
           && employee(db, "00126", "J1", "2000/01/01", kOpen, "2010 4") && employee(db, "00128", "J2")
           && month(db, "00123", {{"勤務時間合計", 10110}, {"有休日数", 2}, {"午前半有休日数", 1}})
           && month(db, "00124", {{"有休日数", 3}}) && month(db, "00127", {{"勤務時間合計", 60000}, {"遅刻時間合計", 30}, {"早退時間合計", 45}})
           && month(db, "00126", {{"勤務時間合計", 600}}) && month(db, "00128", {{"勤務時間合計", 600}});
}

inline KyuyoExport::Target target(const QString &bukaCd = QStringLiteral("K1"))
{
    return {kMonth, QStringLiteral("J1"), QStringLiteral("B1"), bukaCd, kSimeDate};
}

inline QList<KyuyoItem> items(const QStringList &names)
{
    QList<KyuyoItem> out;
    int n = 0;
    for (const QString &name : names)
        out.push_back({name, ++n});
    return out;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void setJikanHyoji(int display)
{
    GintJikanHyoji = display;
    GstrTimeFormat = display == 0 ? QStringLiteral("#,##0.0") : QStringLiteral("#,##0.00");
}

} // namespace KyuyoFixture
