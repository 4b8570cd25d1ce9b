#pragma once
#include <QString>
#include <functional>

class CADO;

// A database brought to the declared schema: a new installation's file, a database of an earlier
// build, or an empty server database. The template company "　" holds the master rows every new
// company copies. No employee and no password exist until the first company is made.
namespace DbSetup {

// Creates the embedded database file at path when it does not exist, and brings an existing one
// to the declared schema (completing a file a broken first start left). True when the file can
// be used afterwards (failures already reported). Any other path is left to the login.
bool ensureEmbedded(const QString &path);

// The same for either kind of database: connects, then upgrade() with the question for an empty
// server database.
bool ensure(const QString &path);

// Brings an open database to the declared schema in one transaction: missing tables created,
// tables whose columns differ rebuilt in the declared order with their rows kept by column name,
// the template company and the national holidays completed, the schema version recorded. An
// empty server database is set up only when the user confirms it (askWhenEmpty); refused, nothing
// is written and the result is False.
bool upgrade(CADO &db, bool askWhenEmpty);

// Writes the schema and the template company into an open, empty database, in one transaction.
bool initialise(CADO &db);

// The template company's rows (company, reasons, work patterns, holiday pattern, and the national
// holidays of every year the holiday rules cover) that the database lacks, and the five modern
// eras when 元号一覧 is empty, in one transaction (a savepoint inside the caller's).
bool insertTemplateCompany(CADO &db);

// The version the declared schema has; stored in the database by upgrade().
QString schemaVersion();

// Runs before each statement of the set-up; returning False fails that statement (tests).
std::function<bool(CADO &)> &statementHook();

} // namespace DbSetup
