#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CADO;

// The database's tables, declared once in column order. Readers take "select *" columns by
// position, so the order here is the format. DDL for both kinds is generated from this.
namespace Schema {

enum class Type { Text, Integer, Real, Date, Boolean };

// The kind of code a column holds, so that a renamed or deleted code reaches every table.
enum class Code {
    None,
    Employee,       // 社員番号, also as representative (代表者) or holder of an exclusive-use row
    Office,         // 事業所
    Department,     // 部門
    Section,        // 部課
    Branch,         // 本社支店
    WorkPattern,    // 勤務体系
    HolidayPattern, // 休日パターン
    Reason,         // 事由
    ReasonDetail,   // 事由詳細
    Job,            // 作業番号
    Process,        // 工程
    Customer,       // 顧客
    Post,           // 役職
    Rights,         // 権限
};

struct Column
{
    QString name;
    Type type;
    Code code = Code::None;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList key;                 // primary key columns, may be empty
    QList<QStringList> uniques = {}; // further unique column sets
    QList<QStringList> indexes = {}; // column sets that reads order or search by
    int indexOf(const QString &column) const;
};

// "名 T, 名 I, ..." with T text, I integer, R real, D date, B Boolean (stored -1/0). A third
// word names the code the column holds: employee, office, department, section, branch, pattern,
// holidays, reason, detail, job, process, customer, post, rights ("社員番号 T employee").
QList<Column> columns(const char *spec);

// Every table, in creation order. Each area declares its own in core/schema/.
const QList<Table> &tables();
const Table *find(const QString &name);

QList<Table> tablesCore();         // company, exclusive use, employees, rights and small masters
QList<Table> tablesOrganisation(); // offices, departments, sections, head office and branches
QList<Table> tablesRules();        // work patterns, reasons, holidays, timesheet storage
QList<Table> tablesSchedule();     // schedules and paid leave
QList<Table> tablesWork();         // work sheets and jobs
QList<Table> tablesBackup();       // partial backups: their index and the copies of the stored months
QList<Table> tablesSystem();       // the schema's own version

// The backup copy of a table: its columns in order, then the three columns of the backup set.
Table backupOf(const Table &source);

QStringList ddl(const Table &t, bool postgres);

// Creates every missing table in one transaction. False (already reported) on failure.
bool create(CADO &db);

// "insert into 表 (列, ...) values (?, ...)" over every declared column, for rows rows at once.
QString insertStatement(const Table &t, int rows = 1);

// One row of a table filled by column name; columns left unset are null. Texts are bound as text.
class Row
{
public:
    explicit Row(const QString &table);
    Row &set(const QString &column, const QVariant &value);
    Row &operator()(const QString &column, const QVariant &value) { return set(column, value); }
    const Table &table() const { return *m_table; }
    QVariantList values() const { return m_values; }
    bool insert(CADO &db, bool noMessage = false) const;

private:
    const Table *m_table;
    QVariantList m_values;
};
// Several rows of one table in one statement.
bool insertRows(CADO &db, const QList<Row> &rows, bool noMessage = false);
// The same for rows given as values in declared column order: a row of another length fails the
// write before anything is sent.
bool insertRows(CADO &db, const Table &t, const QList<QVariantList> &rows, bool noMessage = false);

// Which rows a code rename reaches.
struct RenameScope
{
    QString company;                 // rows of this company only; empty: every company
    QDate validFrom = {};            // rows of a dated history whose end lies before it keep the old code
    QStringList skipTables = {};     // tables the caller renames itself or leaves as they are
    bool skipBackups = true;         // the backup copies keep the codes they were taken with
    QList<QPair<Code, QString>> within = {}; // only rows that also hold these codes (where the table has them)
    QDate validOn = {};              // rows of a dated history whose period does not hold it keep the old code
    QList<QPair<QString, QVariant>> equal = {}; // only rows whose column holds the value (where the table has it)
};
// The columns of every table that hold codes of this kind, in table order.
QList<QPair<const Table *, QString>> columnsOf(Code kind);
// Gives every column of the kind the new code where it holds the old one, inside the caller's
// transaction (or one of its own): either every table is renamed or none. False (reported) on failure.
bool renameCode(CADO &db, Code kind, const QString &from, const QString &to, const RenameScope &scope = {});

} // namespace Schema
