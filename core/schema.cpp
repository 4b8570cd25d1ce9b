#include "core/schema.h"
#include "core/cado.h"
#include <QHash>

namespace Schema {

int Table::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return i;
    return -1;
}

QList<Column> columns(const char *spec)
{
    QList<Column> out;
    const QStringList parts = QString::fromUtf8(spec).split(u',', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        const QStringList nt = p.simplified().split(u' ');
        Q_ASSERT(nt.size() == 2);
        Type t = Type::Text;
        switch (nt[1].at(0).unicode()) {
        case 'T': t = Type::Text; break;
        case 'I': t = Type::Integer; break;
        case 'R': t = Type::Real; break;
        case 'D': t = Type::Date; break;
        case 'B': t = Type::Boolean; break;
        default: Q_ASSERT(false);
        }
        out.push_back({nt[0], t});
    }
    return out;
}

const QList<Table> &tables()
{
    static const QList<Table> all = [] {
        QList<Table> t;
        t += tablesCore();
        t += tablesOrganisation();
        t += tablesRules();
        t += tablesSchedule();
        t += tablesWork();
        return t;
    }();
    return all;
}

const Table *find(const QString &name)
{
    for (const Table &t : tables())
        if (t.name == name)
            return &t;
    return nullptr;
}

static QString typeName(Type t, bool pg)
{
    switch (t) {
    case Type::Text: return pg ? QStringLiteral("text collate \"C\"") : QStringLiteral("TEXT");
    case Type::Integer:
    case Type::Boolean: return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case Type::Real: return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case Type::Date: return pg ? QStringLiteral("date") : QStringLiteral("DATE");
    }
    return {};
}

QStringList ddl(const Table &t, bool postgres)
{
    QStringList cols;
    for (const Column &c : t.columns)
        cols << c.name + u' ' + typeName(c.type, postgres);
    if (!t.key.isEmpty())
        cols << QStringLiteral("primary key (") + t.key.join(u',') + u')';
    for (const QStringList &u : t.uniques)
        cols << QStringLiteral("unique (") + u.join(u',') + u')';
    QStringList out;
    out << QStringLiteral("create table if not exists ") + t.name + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
               + u')';
    return out;
}

bool create(CADO &db)
{
    if (!db.GfncblnBeginTrans())
        return false;
    for (const Table &t : tables()) {
        for (const QString &stmt : ddl(t, !db.isEmbedded())) {
            if (!db.GfncblnExecute(stmt, false)) {
                db.GsubRollbackTrans();
                return false;
            }
        }
    }
    return db.GfncblnCommitTrans();
}

} // namespace Schema
