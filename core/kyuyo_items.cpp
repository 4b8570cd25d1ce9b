/*
 * Builds the list of payroll item names from the schema's month table plus a fixed set of derived
 * items, and turns that list into template rows. catalogue() reads the schema at each call, so a
 * column added there shifts the 表示順 of the items after it.
 */
#include "core/kyuyo_items.h"
#include "core/newcompany.h"

namespace KyuyoItems {

const QList<Derived> &derived()
{
    // With 3 full days, one morning half and no afternoon half, （半）有休日数 is (3×2 + 1) / 2 = 3.5.
    static const QList<Derived> d{
        {QStringLiteral("遅刻早退回数"), {{QStringLiteral("遅刻回数"), 1}, {QStringLiteral("早退回数"), 1}}, 1},
        {QStringLiteral("遅刻早退時間合計"), {{QStringLiteral("遅刻時間合計"), 1}, {QStringLiteral("早退時間合計"), 1}}, 1},
        {QStringLiteral("振替代休日数"), {{QStringLiteral("振替休日日数"), 1}, {QStringLiteral("代休日数"), 1}}, 1},
        {QStringLiteral("（半）有休日数"),
         {{QStringLiteral("有休日数"), 2}, {QStringLiteral("午前半有休日数"), 1}, {QStringLiteral("午後半有休日数"), 1}},
         2},
    };
    return d;
}

const Derived *findDerived(const QString &name)
{
    // The result points into the static list, so it stays valid and is not the caller's to delete.
    for (const Derived &d : derived())
        if (d.name == name)
            return &d;
    return nullptr;
}

QStringList catalogue()
{
    QStringList names;
    if (const Schema::Table *t = Schema::find(QStringLiteral("勤務表月度別")))
        for (const Schema::Column &c : t->columns)
            names << c.name;
    for (const Derived &d : derived())
        names << d.name;
    return names;
}

bool isHours(const QString &name) { return name.contains(QStringLiteral("合計")); }

QList<Schema::Row> templateRows()
{
    QList<Schema::Row> rows;
    int order = 0;
    for (const QString &name : catalogue())
        rows << Schema::Row(QStringLiteral("検索出力項目"))
                    .set(QStringLiteral("会社コード"), NewCompany::kTemplate)
                    .set(QStringLiteral("社員番号"), NewCompany::kTemplate)
                    .set(QStringLiteral("項目名称"), name)
                    .set(QStringLiteral("出力区分"), false)
                    .set(QStringLiteral("表示順"), ++order);
    return rows;
}

} // namespace KyuyoItems
