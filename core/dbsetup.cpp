#include "core/dbsetup.h"
#include "core/cado.h"
#include "core/holidays_jp.h"
#include "core/msgbox.h"
#include "core/newcompany.h"
#include "core/schema.h"
#include "core/transaction.h"
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>

namespace DbSetup {

namespace {

bool step(CADO &db) { return statementHook() ? statementHook()(db) : true; }

bool exec(CADO &db, const QString &sql) { return step(db) && db.GfncblnExecute(sql, false); }

QStringList columnNames(CADO &db, const QString &table)
{
    QStringList out;
    const QSqlRecord rec = db.database().record(table);
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

bool sameColumns(const QStringList &have, const Schema::Table &t)
{
    if (have.size() != t.columns.size())
        return false;
    for (int i = 0; i < have.size(); ++i)
        if (have[i].compare(t.columns[i].name, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Whether the table's key columns refuse NULL, as the declared form makes them.
bool keysRequired(CADO &db, const Schema::Table &t)
{
    const QSqlRecord rec = db.database().record(t.name);
    for (const QString &k : t.key)
        if (rec.field(k).requiredStatus() != QSqlField::Required)
            return false;
    return true;
}

// A row the embedded engine took with an empty key column could never be found by its key; it
// cannot go into the declared form. Such rows are kept in a table of their own beside it, and the
// user is told how many of which table before the table is made anew.
bool keepKeyless(CADO &db, const Schema::Table &t, const QString &kept, const QStringList &shared)
{
    QStringList empty;
    for (const QString &k : t.key)
        if (shared.contains(k))
            empty << k + QStringLiteral(" is null");
    if (empty.isEmpty())
        return true;
    const QString where = QStringLiteral(" where ") + empty.join(QStringLiteral(" or "));
    ResultTable n;
    if (db.GfnclngGetData(QStringLiteral("select count(*) from ") + kept + where, n) != 1)
        return false;
    const int rows = n.integer(0, 0);
    if (rows == 0)
        return true;
    QStringList present = db.database().tables();
    for (QString &p : present)
        p = p.toLower();
    QString copy = QStringLiteral("移行不可_") + t.name;
    for (int i = 2; present.contains(copy.toLower()); ++i)
        copy = QStringLiteral("移行不可_%1_%2").arg(t.name).arg(i);
    if (!exec(db, QStringLiteral("create table ") + copy + QStringLiteral(" as select * from ") + kept + where))
        return false;
    MsgBox::resetPointer();
    MsgBox::show(QStringLiteral("表「%1」の %2 行は、キーの列が空のため新しい形式の表に移せません。").arg(t.name).arg(rows)
                     + u'\r' + QStringLiteral("これらの行は表「%1」に残します。").arg(copy),
                 QStringLiteral("データベース更新"), MsgBox::Warning);
    return true;
}

// The table anew in its declared form; the rows keep the values of the columns that both forms
// share, matched by name, and the new columns start empty.
bool rebuild(CADO &db, const Schema::Table &t, const QStringList &have, bool postgres)
{
    QStringList shared;
    for (const Schema::Column &c : t.columns)
        for (const QString &h : have)
            if (h.compare(c.name, Qt::CaseInsensitive) == 0)
                shared << c.name;
    const QString kept = QStringLiteral("移行中の行");
    if (!exec(db, QStringLiteral("create temporary table ") + kept + QStringLiteral(" as select * from ") + t.name)
        || !keepKeyless(db, t, kept, shared) || !exec(db, QStringLiteral("drop table ") + t.name))
        return false;
    for (const QString &stmt : Schema::ddl(t, postgres))
        if (!exec(db, stmt))
            return false;
    QString keyed;
    for (const QString &k : t.key)
        if (shared.contains(k))
            keyed += (keyed.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + k + QStringLiteral(" is not null");
    if (!shared.isEmpty()
        && !exec(db, QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + shared.join(u',')
                         + QStringLiteral(") select ") + shared.join(u',') + QStringLiteral(" from ") + kept + keyed))
        return false;
    return exec(db, QStringLiteral("drop table ") + kept);
}

// The column lists of the table's indexes, whatever their names: a database may keep an index
// under a name an earlier build gave it. The catalogs differ by kind; the question is the same.
QList<QStringList> indexedColumns(CADO &db, const QString &table, bool postgres)
{
    const QString sql =
        postgres ? QStringLiteral("select i.relname, a.attname from pg_index x join pg_class i on i.oid = x.indexrelid"
                                  " join pg_class c on c.oid = x.indrelid join pg_attribute a on a.attrelid = c.oid"
                                  " and a.attnum = any(x.indkey::int2[]) where c.relname = ? and pg_table_is_visible(c.oid)"
                                  " order by i.relname, array_position(x.indkey::int2[], a.attnum)")
                 : QStringLiteral("select l.name, i.name from pragma_index_list(?) l join pragma_index_info(l.name) i"
                                  " order by l.name, i.seqno");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, {postgres ? table.toLower() : table}, t);
    QList<QStringList> out;
    QString current;
    for (int r = 0; r < n; ++r) {
        if (r == 0 || t.text(0, r) != current) {
            current = t.text(0, r);
            out.append(QStringList());
        }
        out.last() << t.text(1, r).toLower();
    }
    return out;
}

QString storedVersion(CADO &db, const QStringList &present)
{
    if (!present.contains(QStringLiteral("スキーマ版")))
        return {};
    ResultTable t;
    return db.GfnclngGetData(QStringLiteral("select 版 from スキーマ版"), t) > 0 ? t.text(0, 0) : QString();
}

} // namespace

std::function<bool(CADO &)> &statementHook()
{
    static std::function<bool(CADO &)> hook;
    return hook;
}

QString schemaVersion()
{
    static const QString version = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const Schema::Table &t : Schema::tables())
            h.addData(Schema::ddl(t, false).join(u';').toUtf8());
        // The template's rows count too: a database seeded by another build gets what it lacks.
        h.addData(QStringLiteral("holidays %1-%2 patterns 01,02 eras M-R").arg(kFirstHolidayYear).arg(kLastHolidayYear).toUtf8());
        return QString::fromLatin1(h.result().toHex().left(16));
    }();
    return version;
}

bool upgrade(CADO &db, bool askWhenEmpty)
{
    QStringList present = db.database().tables();
    if (storedVersion(db, present) == schemaVersion())
        return true;
    if (present.isEmpty() && askWhenEmpty && !db.isEmbedded()) {
        MsgBox::resetPointer();
        if (!MsgBox::askYesNo(QStringLiteral("データベースが空です。初期設定しますか？"), QStringLiteral("初期設定確認")))
            return false;
    }
    for (QString &p : present)
        p = p.toLower();

    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const bool postgres = !db.isEmbedded();
    for (const Schema::Table &t : Schema::tables()) {
        if (!present.contains(t.name.toLower())) {
            for (const QString &stmt : Schema::ddl(t, postgres))
                if (!exec(db, stmt))
                    return false;
            continue;
        }
        const QStringList have = columnNames(db, t.name);
        if (!sameColumns(have, t) || !keysRequired(db, t)) {
            if (!rebuild(db, t, have, postgres))
                return false;
            continue;
        }
        // A table of an earlier build gets the indexes declared since, told by their columns.
        const QStringList stmts = Schema::ddl(t, postgres);
        const QList<QStringList> indexed = indexedColumns(db, t.name, postgres);
        for (qsizetype i = 0; i < t.indexes.size(); ++i) {
            QStringList wanted;
            for (const QString &c : t.indexes.at(i))
                wanted << c.toLower();
            if (!indexed.contains(wanted) && !exec(db, stmts.at(1 + i)))
                return false;
        }
    }
    if (!insertTemplateCompany(db))
        return false;
    if (!exec(db, QStringLiteral("delete from スキーマ版")) || !step(db)
        || !db.GfncblnExecute(QStringLiteral("insert into スキーマ版 (版) values (?)"), {QVariant(schemaVersion())},
                              false))
        return false;
    return tx.commit();
}

bool ensureEmbedded(const QString &path)
{
    if (!CADO::isEmbeddedPath(path))
        return true;
    return ensure(path);
}

bool ensure(const QString &path)
{
    const bool created = CADO::isEmbeddedPath(path) && !QFileInfo::exists(path);
    bool ok = false;
    {
        CADO db;
        db.GstrDB = path;
        db.allowCreate = created;
        db.GfncblnConnection(true);
        ok = db.GfncblnConnection() && upgrade(db, true);
    }
    if (!ok && created)
        QFile::remove(path); // a new file that holds nothing is not left behind
    return ok;
}

bool initialise(CADO &db) { return upgrade(db, false); }

} // namespace DbSetup
