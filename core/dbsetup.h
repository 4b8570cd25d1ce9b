#pragma once
#include <QString>

class CADO;

// A new installation's database: the schema and the template company "　" whose master rows
// every new company copies. No employee and no password exist until the first company is made.
namespace DbSetup {

// Creates the embedded database file at path when it does not exist. True when the file
// exists afterwards with its schema (already reported on failure).
bool ensureEmbedded(const QString &path);

// Writes the schema and the template company into an open, empty database, in one transaction.
bool initialise(CADO &db);

// The template company's master rows (reasons, work pattern, holiday pattern, national holidays).
bool insertTemplateCompany(CADO &db);

} // namespace DbSetup
