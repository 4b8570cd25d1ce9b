/*
 * Builds SQL from the table declarations: the statements that create tables and indexes, multi-row
 * inserts with bound values, and the updates that carry a changed code through the database.
 * columns() parses a declaration's text, tables() gathers the declarations once, and create(),
 * find() and renameCode() work from that one list. Pointers into it, as held by Row, columnsOf()
 * and the insert cache, stay good because the list is never altered once built.
 */
#include "core/schema.h"
#include "core/cado.h"
#include "core/transaction.h"
#include <QCryptographicHash>
#include <QHash>
#include <functional>

namespace Schema {

int Table::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return i;
    return -1;
}

static Code codeNamed(const QString &word)
{
    static const QHash<QString, Code> names = {
        {QStringLiteral("employee"), Code::Employee},   {QStringLiteral("office"), Code::Office},
        {QStringLiteral("department"), Code::Department}, {QStringLiteral("section"), Code::Section},
        {QStringLiteral("branch"), Code::Branch},       {QStringLiteral("pattern"), Code::WorkPattern},
        {QStringLiteral("holidays"), Code::HolidayPattern}, {QStringLiteral("reason"), Code::Reason},
        {QStringLiteral("detail"), Code::ReasonDetail}, {QStringLiteral("job"), Code::Job},
        {QStringLiteral("process"), Code::Process},     {QStringLiteral("customer"), Code::Customer},
        {QStringLiteral("post"), Code::Post},           {QStringLiteral("rights"), Code::Rights},
    };
    // Without assertions an unknown word gives Code::None, and renameCode() would then pass the
    // column by.
    Q_ASSERT_X(names.contains(word), "Schema::columns", qPrintable(word));
    return names.value(word, Code::None);
}

QList<Column> columns(const char *spec)
{
    QList<Column> out;
    const QStringList parts = QString::fromUtf8(spec).split(u',', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        // "社員番号 T employee" gives three words: name, type letter and code. simplified() first
        // drops the space after the comma and joins runs of spaces, which would otherwise count as
        // empty words.
        const QStringList nt = p.simplified().split(u' ');
        Q_ASSERT(nt.size() == 2 || nt.size() == 3);
        Type t = Type::Text;
        switch (nt[1].at(0).unicode()) {
        case 'T': t = Type::Text; break;
        case 'I': t = Type::Integer; break;
        case 'R': t = Type::Real; break;
        case 'D': t = Type::Date; break;
        case 'B': t = Type::Boolean; break;
        default: Q_ASSERT(false);
        }
        out.push_back({nt[0], t, nt.size() == 3 ? codeNamed(nt[2]) : Code::None});
    }
    return out;
}

const QList<Table> &tables()
{
    // Built on the first call. The functions called here must not use tables() or find(): that
    // would enter this initialisation again before it is done, which the language leaves
    // undefined.
    static const QList<Table> all = [] {
        QList<Table> t;
        t += tablesCore();
        t += tablesOrganisation();
        t += tablesRules();
        t += tablesSchedule();
        t += tablesWork();
        t += tablesBackup();
        t += tablesSystem();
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
    // collate "C" makes the server compare and sort text by its bytes, whatever locale the
    // database was created with.
    case Type::Text: return pg ? QStringLiteral("text collate \"C\"") : QStringLiteral("TEXT");
    case Type::Integer:
    case Type::Boolean: return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case Type::Real: return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case Type::Date: return pg ? QStringLiteral("date") : QStringLiteral("DATE");
    }
    return {};
}

// The name of the table's index over columns: distinct and within the server's 63 bytes.
static QString indexName(const Table &t, const QStringList &columns)
{
    // The server keeps 63 bytes of a name and cuts the rest, so that two long names sharing their
    // first 63 bytes would be one index to it. A longer name keeps what fits of the table and
    // its columns, whole characters, and ends in a digest of the full name, which keeps it apart.
    const QString full = t.name + u'_' + columns.join(u'_');
    constexpr qsizetype kMaxBytes = 63;
    if (full.toUtf8().size() <= kMaxBytes)
        return full;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // The head gets 63 - 1 - 8 = 54 bytes, or 18 characters of three bytes, so that with the
    // underscore and the digest the name is at most 63. Changing this rule would give an existing
    // index a new name, and create() would then add a second one over the same columns.
    QString head;
    qsizetype bytes = 0;
    for (const QChar c : full) {
        const qsizetype size = QString(c).toUtf8().size();
        if (bytes + size > kMaxBytes - 1 - digest.size())
            break;
        head += c;
        bytes += size;
    }
    return head + u'_' + digest;
}

// The table comes first, as the indexes need it. With "if not exists" a second run passes over
// what is there, so a column added to a declaration does not reach a table that already exists.
QStringList ddl(const Table &t, bool postgres)
{
    QStringList cols;
    // A key column is never empty on either kind: the embedded engine would take a NULL there.
    for (const Column &c : t.columns)
        cols << c.name + u' ' + typeName(c.type, postgres) + (t.key.contains(c.name) ? QStringLiteral(" not null") : QString());
    if (!t.key.isEmpty())
        cols << QStringLiteral("primary key (") + t.key.join(u',') + u')';
    for (const QStringList &u : t.uniques)
        cols << QStringLiteral("unique (") + u.join(u',') + u')';
    QStringList out;
    out << QStringLiteral("create table if not exists ") + t.name + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
               + u')';
    for (const QStringList &i : t.indexes)
        out << QStringLiteral("create index if not exists ") + indexName(t, i) + QStringLiteral(" on ") +
                   t.name + QStringLiteral(" (") + i.join(u',') + u')';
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

// Two rows of a table with columns a and b give "insert into t (a, b) values (?, ?), (?, ?)". Zero
// rows would leave nothing after "values", so insertRows() returns before asking for that.
static QString insertStatementText(const Table &t, int rows)
{
    QStringList names, marks;
    for (const Column &c : t.columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    const QString one = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList all;
    for (int r = 0; r < rows; ++r)
        all << one;
    return QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + names.join(QStringLiteral(", "))
           + QStringLiteral(") values ") + all.join(QStringLiteral(", "));
}

QString insertStatement(const Table &t, int rows)
{
    // A month's store asks for the same few texts thousands of times in a bulk run.
    // Only a declared table keeps its address and columns for the program's life.
    const QList<Table> &declared = tables();
    // True for an address outside the declared list. A table built elsewhere may later leave its
    // address to another one, and the cache would then answer with the wrong columns. std::less
    // orders pointers into unrelated arrays, where a plain < promises nothing.
    if (!std::less_equal<>()(declared.constData(), &t) || !std::less<>()(&t, declared.constData() + declared.size()))
        return insertStatementText(t, rows);
    static thread_local QHash<QPair<const Table *, int>, QString> made;
    const QPair<const Table *, int> key{&t, rows};
    if (const auto it = made.constFind(key); it != made.cend())
        return *it;
    // Each row count makes its own text, so the map is emptied once it holds over 256; a dropped
    // text is simply built again.
    if (made.size() > 256)
        made.clear();
    return made[key] = insertStatementText(t, rows);
}

Row::Row(const QString &table) : m_table(find(table))
{
    Q_ASSERT_X(m_table, "Schema::Row", qPrintable(table));
    // A text column starts as a null of type QString, the others as untyped nulls, so a column
    // never set still has its place among the bound values.
    if (m_table)
        for (const Column &c : m_table->columns)
            m_values << QVariant(c.type == Type::Text ? QMetaType::fromType<QString>() : QMetaType());
}

Row &Row::set(const QString &column, const QVariant &value)
{
    const int i = m_table ? m_table->indexOf(column) : -1;
    Q_ASSERT_X(i >= 0, "Schema::Row::set", qPrintable(column));
    if (i >= 0)
        m_values[i] = value;
    return *this;
}

bool Row::insert(CADO &db, bool noMessage) const { return insertRows(db, {*this}, noMessage); }

bool insertRows(CADO &db, const QList<Row> &rows, bool noMessage)
{
    if (rows.isEmpty())
        return true;
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const Row &r : rows) {
        Q_ASSERT(&r.table() == &rows.first().table());
        values << r.values();
    }
    return insertRows(db, rows.first().table(), values, noMessage);
}

bool insertRows(CADO &db, const Table &t, const QList<QVariantList> &rows, bool noMessage)
{
    if (rows.isEmpty())
        return true;
    QVariantList params;
    params.reserve(rows.size() * t.columns.size());
    for (const QVariantList &r : rows) {
        // Checked row by row, as a right total could hide wrong rows: with two columns, rows of 1
        // and 3 values make the 4 that the marks expect, but shifted.
        if (r.size() != t.columns.size())
            return false;
        params += r;
    }
    return db.GfncblnExecute(insertStatement(t, int(rows.size())), params, noMessage);
}

QList<QPair<const Table *, QString>> columnsOf(Code kind)
{
    // A table with two columns of the kind appears twice: 社員一覧 comes once for 平日勤務体系コード and once
    // for 休日勤務体系コード.
    QList<QPair<const Table *, QString>> out;
    for (const Table &t : tables())
        for (const Column &c : t.columns)
            if (c.code == kind)
                out.push_back({&t, c.name});
    return out;
}

namespace {

// The end of a dated history row, when the table keeps one.
QString periodEnd(const Table &t)
{
    for (const char *name : {"設置終了日", "履歴終了日"})
        if (t.indexOf(QString::fromUtf8(name)) >= 0)
            return QString::fromUtf8(name);
    return {};
}

QString periodStart(const Table &t)
{
    return t.indexOf(QStringLiteral("設置開始日")) >= 0 ? QStringLiteral("設置開始日") : QStringLiteral("履歴開始日");
}

// The column of the kind that goes with the renamed one: in a table of numbered slots (事由コード1
// beside 事由詳細コード1) the one of the same slot, else the first of the kind.
QString columnOf(const Table &t, Code kind, const QString &beside)
{
    // Beside 事由詳細コード2 the slot is 2, so a 事由コード2 is returned at once. Beside a name without a
    // final digit, or when no column has that slot, the first of the kind is the answer, and an
    // empty name when there is none.
    QString first;
    const QChar slot = beside.isEmpty() ? QChar() : beside.back();
    for (const Column &c : t.columns) {
        if (c.code != kind)
            continue;
        if (slot.isDigit() && c.name.back() == slot)
            return c.name;
        if (first.isEmpty())
            first = c.name;
    }
    return first;
}

} // namespace

bool renameCode(CADO &db, Code kind, const QString &from, const QString &to, const RenameScope &scope)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    for (const auto &[t, column] : columnsOf(kind)) {
        if (scope.skipTables.contains(t->name) || (scope.skipBackups && t->name.startsWith(u"bkup")))
            continue;
        // Each clause adds its text and its values together, so marks and parameters stay in step.
        // A department renamed within an office of one company gives, for 部課一覧, "update 部課一覧 set
        // 部門コード = ? where 部門コード = ? and 会社コード = ? and 事業所コード = ?" with the new code, the old one,
        // the company and the office.
        QString sql = QStringLiteral("update ") + t->name + QStringLiteral(" set ") + column + QStringLiteral(" = ? where ")
                      + column + QStringLiteral(" = ?");
        QVariantList params{QVariant(to), QVariant(from)};
        if (!scope.company.isEmpty() && t->indexOf(QStringLiteral("会社コード")) >= 0) {
            sql += QStringLiteral(" and 会社コード = ?");
            params << QVariant(scope.company);
        }
        const QString end = periodEnd(*t);
        // With validFrom 2010/04/01 a row ending 2010/03/31 keeps the old code and one ending
        // 2010/04/01 changes. A table without an end column is not limited by date.
        if (scope.validFrom.isValid() && !end.isEmpty()) {
            sql += QStringLiteral(" and ") + end + QStringLiteral(" >= ?");
            params << scope.validFrom;
        }
        if (scope.validOn.isValid() && !end.isEmpty()) {
            sql += QStringLiteral(" and ") + periodStart(*t) + QStringLiteral(" <= ? and ") + end + QStringLiteral(" >= ?");
            params << scope.validOn << scope.validOn;
        }
        for (const auto &[c, value] : scope.equal) {
            if (t->indexOf(c) >= 0) {
                sql += QStringLiteral(" and ") + c + QStringLiteral(" = ?");
                params << value;
            }
        }
        // A table without a column of that kind is still updated, just without this condition.
        for (const auto &[k, code] : scope.within) {
            const QString c = columnOf(*t, k, column);
            if (!c.isEmpty()) {
                sql += QStringLiteral(" and ") + c + QStringLiteral(" = ?");
                params << QVariant(code);
            }
        }
        // A new code already in use can break a primary key, as in 部門一覧; the statement then fails
        // and the rename ends without a commit.
        if (!db.GfncblnExecute(sql, params, false))
            return false;
    }
    return tx.commit();
}

} // namespace Schema
