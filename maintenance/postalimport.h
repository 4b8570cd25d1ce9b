#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class CADO;

// The national postal-code list into 郵便番号, which every company shares: the whole list is
// replaced in one transaction, so other users see the old list or the new one, never a part.
namespace PostalImport {

enum class Result {
    Done,    // committed: the table holds the file's rows (none for an empty file)
    BadFile, // a line of fewer than nine fields: nothing changed
    Failed,  // the database refused a statement (already reported): nothing changed
};

// The rows (郵便番号, 都道府県名, 市区町村名, 町域名) of the list, read as CP932 with lines ended by
// CR LF, CR or LF; nothing when a line, an empty one included, has fewer than nine fields.
std::optional<QList<QVariantList>> parse(const QByteArray &bytes);

// Replaces the table's rows by the list's.
Result run(CADO &db, const QByteArray &bytes);

} // namespace PostalImport
