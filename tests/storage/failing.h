#pragma once
#include "core/cado.h"
#include "core/schema.h"
#include <QString>

// Ways to make one chosen write of a store fail, on both database kinds.
namespace Failing {

// Recreates the table (empty) with one more table constraint.
inline bool recreateWith(CADO &db, const QString &table, const QString &constraint)
{
    const Schema::Table *t = Schema::find(table);
    if (!t || !db.GfncblnExecute(QStringLiteral("drop table ") + table, false))
        return false;
    QString ddl = Schema::ddl(*t, !db.isEmbedded()).first();
    ddl.chop(1);
    return db.GfncblnExecute(ddl + QStringLiteral(", ") + constraint + u')', false);
}

// Values of the column must be listed in the table 許可値, checked only at commit: a store of a
// value not listed writes every row and then fails to commit.
inline bool atCommitUnless(CADO &db, const QString &table, const QString &column, const QStringList &allowed)
{
    if (db.isEmbedded() && !db.GfncblnExecute(QStringLiteral("PRAGMA foreign_keys = ON"), false))
        return false;
    const Schema::Table *t = Schema::find(table);
    const bool integer = t && t->indexOf(column) >= 0 && t->columns[t->indexOf(column)].type != Schema::Type::Text;
    if (!db.GfncblnExecute(QStringLiteral("create table 許可値 (値 %1 primary key)")
                               .arg(integer ? QStringLiteral("integer") : QStringLiteral("text")),
                           false))
        return false;
    for (const QString &v : allowed)
        if (!db.GfncblnExecute(QStringLiteral("insert into 許可値 values (?)"),
                               {integer ? QVariant(v.toInt()) : v}, false))
            return false;
    return recreateWith(db, table,
                        QStringLiteral("foreign key (%1) references 許可値 (値) deferrable initially deferred").arg(column));
}

// Every row the table holds now is named by a row of the table 削除不可_<table>, checked only at commit:
// a deletion of one of them runs its statement and then fails to commit. The table needs a key.
inline bool atCommitIfDeleted(CADO &db, const QString &table)
{
    if (db.isEmbedded() && !db.GfncblnExecute(QStringLiteral("PRAGMA foreign_keys = ON"), false))
        return false;
    const Schema::Table *t = Schema::find(table);
    if (!t || t->key.isEmpty())
        return false;
    Schema::Table refs{QStringLiteral("削除不可_") + table, {}, {}};
    for (const QString &k : t->key)
        refs.columns << t->columns[t->indexOf(k)];
    QString ddl = Schema::ddl(refs, !db.isEmbedded()).first();
    ddl.chop(1);
    const QString key = t->key.join(QStringLiteral(", "));
    return db.GfncblnExecute(ddl + QStringLiteral(", foreign key (%1) references %2 (%1) deferrable initially deferred)").arg(key, table),
                             false)
           && db.GfncblnExecute(QStringLiteral("insert into %1 select %2 from %3").arg(refs.name, key, table), false);
}

// Every row the statement kind ("update", "delete", "insert") would touch in the table fails
// from now on, as a lost connection would make it; allow() lifts it.
inline bool refuse(CADO &db, const QString &table, const QString &statement)
{
    if (db.isEmbedded())
        return db.GfncblnExecute(QStringLiteral("create trigger 書込不可 before %1 on %2 begin select raise(abort, 'refused'); end")
                                     .arg(statement, table),
                                 false);
    return db.GfncblnExecute(QStringLiteral("create or replace function 書込不可() returns trigger as $$"
                                            " begin raise exception 'refused'; end $$ language plpgsql"),
                             false)
           && db.GfncblnExecute(QStringLiteral("create trigger 書込不可 before %1 on %2 for each row execute function 書込不可()")
                                    .arg(statement, table),
                                false);
}
inline bool allow(CADO &db, const QString &table)
{
    return db.GfncblnExecute(QStringLiteral("drop trigger 書込不可") + (db.isEmbedded() ? QString() : QStringLiteral(" on ") + table),
                             false);
}

} // namespace Failing
