/*
 * Reads the postal-code list into rows and swaps them in for the table's contents. parse() goes
 * through the whole file in memory before run() opens its transaction, so a malformed line is
 * found while the table is still untouched. The delete and the inserts share that transaction, and
 * an early return leaves it uncommitted.
 */
#include "maintenance/postalimport.h"
#include "core/cado.h"
#include "core/schema.h"
#include "core/transaction.h"
#include <QStringDecoder>

namespace PostalImport {

namespace {

// Rows per insert statement: few round trips, far below either kind's limit of bound values.
constexpr int kBatch = 500;

QString unquoted(const QString &field)
{
    QString s = field;
    s.remove(u'"');
    return s;
}

} // namespace

std::optional<QList<QVariantList>> parse(const QByteArray &bytes)
{
    QStringDecoder decode("Shift_JIS");
    // Assigning to a QString runs the conversion; the error flag can be read only after that.
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    QList<QVariantList> rows;
    const QString catchAll = QStringLiteral("以下に掲載がない場合");
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        // One break ends the line: CR LF counts once.
        pos = end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n' ? end + 2 : end + 1;
        const QList<QStringView> fields = line.split(u',');
        // An empty line between others is refused, but the break after the last line starts no new
        // one, because the loop ends there.
        if (line.isEmpty() || fields.size() < 9)
            return std::nullopt;
        QString area = unquoted(fields[8].toString());
        // The catch-all phrase is no town name, so a row holding just that gets an empty area.
        area.remove(catchAll);
        rows.push_back({unquoted(fields[2].toString()), unquoted(fields[6].toString()), unquoted(fields[7].toString()),
                        area});
    }
    return rows;
}

Result run(CADO &db, const QByteArray &bytes)
{
    const std::optional<QList<QVariantList>> rows = parse(bytes);
    if (!rows)
        return Result::BadFile;
    const Schema::Table *table = Schema::find(QStringLiteral("郵便番号"));
    Transaction tx(db);
    if (!tx.isOpen() || !db.GfncblnExecute(QStringLiteral("delete from 郵便番号"), false))
        return Result::Failed;
    // mid() shortens the last slice: 1200 rows go in as 500, 500 and 200.
    for (qsizetype i = 0; i < rows->size(); i += kBatch)
        if (!Schema::insertRows(db, *table, rows->mid(i, kBatch)))
            return Result::Failed;
    return tx.commit() ? Result::Done : Result::Failed;
}

} // namespace PostalImport
