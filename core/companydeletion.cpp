/*
 * Derives the tables to clear from the declared schema, so a newly declared table with a company
 * column is included unless kept() names it.
 */
#include "core/companydeletion.h"
#include "core/cado.h"
#include "core/schema.h"
#include "core/transaction.h"

namespace CompanyDeletion
{

bool kept(const QString &table)
{
    return table == QStringLiteral("顧客一覧") || table == QStringLiteral("排他制御") || table.startsWith(u"bkup");
}

QStringList tables()
{
    QStringList out;
    for (const Schema::Table &t : Schema::tables())
        if (t.indexOf(QStringLiteral("会社コード")) >= 0 && !kept(t.name))
            out << t.name;
    return out;
}

QString question(const QString &kaishaText)
{
    return QStringLiteral("会社「") + kaishaText + QStringLiteral(" 」を削除します。\rよろしいですか？");
}

QString refusal(const QString &others) { return others + QStringLiteral("がログインしているため、会社を削除できません。"); }

bool run(CADO &db, const QString &kaishaCd)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // The first failed delete leaves before the commit, so the deletes already made do not stay.
    // The company code is bound; only declared table names enter the statement text.
    for (const QString &t : tables())
        if (!db.GfncblnExecute(QStringLiteral("delete from ") + t + QStringLiteral(" where 会社コード = ?"), {kaishaCd}, false))
            return false;
    return tx.commit();
}

} // namespace CompanyDeletion
