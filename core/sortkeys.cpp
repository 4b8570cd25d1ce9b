/*
 * Reads and writes the sort choices kept in a user's 社員一覧 row. Column names go into the statement
 * text while values are bound, so reading and writing both check the pairs against a fixed list
 * first. The free functions work on the pairs they are given; Store adds a memory of what was last
 * read or written and passes on only the slots that differ from it. A missing row and a failed
 * query are treated alike on reading, and the caller's choices then stay as they were.
 */
#include "core/sortkeys.h"
#include "core/cado.h"
#include <QStringList>
#include <algorithm>

namespace SortKeys
{

bool Columns::valid() const
{
    static const QStringList orders{QStringLiteral("作業表履歴表示順"),  QStringLiteral("勤務表一覧表示順"),
                                    QStringLiteral("作業表一覧表示順1"), QStringLiteral("作業表一覧表示順2"),
                                    QStringLiteral("作業一覧表示順1"),   QStringLiteral("作業一覧表示順2"),
                                    QStringLiteral("社員一覧表示順1"),   QStringLiteral("社員一覧表示順2")};
    if (!orders.contains(order))
        return false;
    // The direction name is derived from the order name, so columns of different slots cannot be
    // mixed: 社員一覧表示順1 is accepted with 社員一覧昇降区分1 and refused with 社員一覧昇降区分2.
    QString expected = order;
    expected.replace(QStringLiteral("表示順"), QStringLiteral("昇降区分"));
    return direction == expected;
}

Columns columnsOf(const QString &list, int slot)
{
    const QString n = slot > 0 ? QString::number(slot) : QString();
    return {list + QStringLiteral("表示順") + n, list + QStringLiteral("昇降区分") + n};
}

namespace {

bool allValid(const QList<Columns> &pairs)
{
    return std::all_of(pairs.begin(), pairs.end(), [](const Columns &c) { return c.valid(); });
}

// Each slot's stored choice, nothing where it holds none; empty when the row was not read.
QList<std::optional<Choice>> read(CADO &db, const QString &kaishaCd, const QString &shainBng,
                                  const QList<Columns> &pairs)
{
    if (pairs.isEmpty() || !allValid(pairs))
        return {};
    QStringList fields;
    for (const Columns &c : pairs)
        fields << c.order << c.direction;
    ResultTable t;
    const QString sql = QStringLiteral("select ") + fields.join(QStringLiteral(", "))
                        + QStringLiteral(" from 社員一覧 where 会社コード = ? and 社員番号 = ?");
    if (db.GfnclngGetData(sql, {kaishaCd, shainBng}, t) <= 0)
        return {};
    QList<std::optional<Choice>> out;
    for (int s = 0; s < pairs.size(); ++s) {
        // The fields were listed as order, direction per pair, so slot s sits in columns 2s and 2s
        // + 1: slot 1 reads columns 2 and 3. A null key alone marks the slot as holding no choice.
        if (t.isNull(2 * s, 0))
            out.append(std::nullopt);
        else
            out.append(Choice{t.integer(2 * s, 0), t.integer(2 * s + 1, 0) == 0 ? 0 : 1});
    }
    return out;
}

} // namespace

void load(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Columns> &pairs,
          QList<Choice> &choice, bool *ok)
{
    while (choice.size() < pairs.size())
        choice.append(Choice{});
    const QList<std::optional<Choice>> stored = read(db, kaishaCd, shainBng, pairs);
    if (ok)
        *ok = !stored.isEmpty();
    // After a failed read `stored` is empty and this loop does nothing, which leaves the caller's
    // choices in place.
    for (int s = 0; s < stored.size(); ++s)
        if (stored.at(s))
            choice[s] = *stored.at(s);
}

std::optional<Choice> load(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c)
{
    // value(0) on an empty list yields an empty optional, so a failed read and an unset slot look
    // the same here.
    return read(db, kaishaCd, shainBng, {c}).value(0);
}

bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Columns> &pairs,
           const QList<Choice> &choice, bool report)
{
    if (pairs.isEmpty() || pairs.size() > choice.size() || !allValid(pairs))
        return false;
    QStringList sets;
    QVariantList values;
    for (int s = 0; s < pairs.size(); ++s) {
        sets << pairs.at(s).order + QStringLiteral(" = ?") << pairs.at(s).direction + QStringLiteral(" = ?");
        values << choice.at(s).key << choice.at(s).direction;
    }
    // The row's keys are bound last because the where clause follows the set list.
    values << kaishaCd << shainBng;
    const QString sql = QStringLiteral("update 社員一覧 set ") + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" where 会社コード = ? and 社員番号 = ?");
    return db.GfncblnExecute(sql, values, !report);
}

bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c, Choice choice, bool report)
{
    return store(db, kaishaCd, shainBng, QList<Columns>{c}, QList<Choice>{choice}, report);
}

QList<Choice> offered(QList<Choice> choice, const QList<Choice> &defaults, int keyCount)
{
    // With keyCount 5, keys 0 to 4 stay and 5 or -1 is replaced. A slot beyond the end of
    // `defaults` keeps its key unchecked.
    for (int s = 0; s < choice.size() && s < defaults.size(); ++s)
        if (choice.at(s).key < 0 || choice.at(s).key >= keyCount)
            choice[s] = defaults.at(s);
    return choice;
}

void Store::load(CADO &db, const QString &kaishaCd, const QString &shainBng, QList<Choice> &choice)
{
    SortKeys::load(db, kaishaCd, shainBng, m_columns, choice);
    // A slot without a stored value is remembered with the caller's own choice, so that choice is
    // not written until it changes.
    m_stored = choice;
}

bool Store::store(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Choice> &choice, bool report)
{
    QList<Columns> columns;
    QList<Choice> changed;
    QList<int> pairs;
    for (int s = 0; s < m_columns.size() && s < choice.size(); ++s) {
        if (s < m_stored.size() && m_stored.at(s) == choice.at(s))
            continue;
        columns.append(m_columns.at(s));
        changed.append(choice.at(s));
        pairs.append(s);
    }
    if (pairs.isEmpty())
        return true;
    // On failure m_stored is left alone, so the same slots still count as changed at the next
    // call.
    if (!SortKeys::store(db, kaishaCd, shainBng, columns, changed, report))
        return false;
    // A slot never read counts as changed until it is written.
    while (m_stored.size() < choice.size())
        m_stored.append(Choice{-1, -1});
    for (int s : pairs)
        m_stored[s] = choice.at(s);
    return true;
}

QString directionText(int direction)
{
    return direction == 0 ? QStringLiteral("昇順") : QStringLiteral("降順");
}

} // namespace SortKeys
