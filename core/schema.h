#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// The database's tables, declared once in column order. Readers take "select *" columns by
// position, so the order here is the format. DDL for both kinds is generated from this.
namespace Schema {

enum class Type { Text, Integer, Real, Date, Boolean };

struct Column
{
    QString name;
    Type type;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList key;                 // primary key columns, may be empty
    QList<QStringList> uniques = {}; // further unique column sets
    int indexOf(const QString &column) const;
};

// "名 T, 名 I, ..." with T text, I integer, R real, D date, B Boolean (stored -1/0).
QList<Column> columns(const char *spec);

// Every table, in creation order. Each area declares its own in core/schema/.
const QList<Table> &tables();
const Table *find(const QString &name);

QList<Table> tablesCore();         // company, exclusive use, employees, rights and small masters
QList<Table> tablesOrganisation(); // offices, departments, sections, head office and branches
QList<Table> tablesRules();        // work patterns, reasons, holidays, timesheet storage
QList<Table> tablesSchedule();     // schedules and paid leave
QList<Table> tablesWork();         // work sheets and jobs

QStringList ddl(const Table &t, bool postgres);

// Creates every missing table in one transaction. False (already reported) on failure.
bool create(CADO &db);

} // namespace Schema
