/*
 * Reads and writes a sort choice in two columns of the user's 社員一覧 row. Placeholders cannot stand
 * for column names, so these are joined into the SQL text, and load() and store() run nothing
 * until valid() has matched the pair against a fixed list; the values are bound.
 */
#include "core/gui/sortkeys.h"
#include "core/cado.h"
#include <QStringList>

namespace SortKeys {

bool Columns::valid() const
{
    static const QStringList orders{
        QStringLiteral("作業表履歴表示順"),  QStringLiteral("勤務表一覧表示順"),  QStringLiteral("作業表一覧表示順1"),
        QStringLiteral("作業表一覧表示順2"), QStringLiteral("作業一覧表示順1"),   QStringLiteral("作業一覧表示順2"),
        QStringLiteral("社員一覧表示順1"),   QStringLiteral("社員一覧表示順2")};
    if (!orders.contains(order))
        return false;
    // The partner is derived from the accepted name: 作業一覧表示順2 allows only 作業一覧昇降区分2, so columns of
    // different lists or slots cannot be mixed.
    QString expected = order;
    expected.replace(QStringLiteral("表示順"), QStringLiteral("昇降区分"));
    return direction == expected;
}

Columns columnsOf(const QString &list, int slot)
{
    const QString n = slot > 0 ? QString::number(slot) : QString();
    return {list + QStringLiteral("表示順") + n, list + QStringLiteral("昇降区分") + n};
}

std::optional<Choice> load(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c)
{
    if (!c.valid())
        return std::nullopt;
    ResultTable t;
    const QString sql = QStringLiteral("select ") + c.order + QStringLiteral(", ") + c.direction
                        + QStringLiteral(" from 社員一覧 where 会社コード = ? and 社員番号 = ?");
    // The row count is tested first, so the null check runs only when there is a row to look at.
    if (db.GfnclngGetData(sql, {kaishaCd, shainBng}, t) <= 0 || t.isNull(0, 0))
        return std::nullopt;
    // Any stored direction but 0 is read as 1, so callers get only these two values.
    return Choice{t.integer(0, 0), t.integer(1, 0) == 0 ? 0 : 1};
}

bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c, Choice choice, bool report)
{
    if (!c.valid())
        return false;
    const QString sql = QStringLiteral("update 社員一覧 set ") + c.order + QStringLiteral(" = ?, ") + c.direction
                        + QStringLiteral(" = ? where 会社コード = ? and 社員番号 = ?");
    return db.GfncblnExecute(sql, {choice.key, choice.direction, kaishaCd, shainBng}, !report);
}

QString directionText(int direction)
{
    return direction == 0 ? QStringLiteral("昇順") : QStringLiteral("降順");
}

} // namespace SortKeys
