#pragma once
#include "organisation/unitstate.h"
#include <QString>
#include <QVariant>

class CADO;

// Pieces the unit saves share.
namespace Organisation::UnitSave {

QVariant date(const QString &text);
// The typed end for storing: the open end for an empty text.
QVariant endDate(const QString &text);
// 設置有効日 for the typed end under the company's closing day.
QVariant validDate(const QString &text);
// A stored version is being edited (not the first save of a new record).
inline bool stored(int mode, bool inserted) { return mode != 1 || inserted; }

Failure fail(const char *message, const char *title, const char *field);
// The rule on a changed code: `taken` when another version of `table` current on the reference
// date holds `code` in `column` for the session's company; a database failure when the test
// could not be read; nothing when the code is unchanged or free.
Failure checkCodeFree(CADO &db, const QString &table, const QString &column, const QString &code,
                      const QString &oldCode, const QVariant &refDate, const Failure &taken);
// The first rules of every unit's check, on its code and names: "部門コードが未入力です。"
// titled "部門コード未入力" for unit "部門" and fields txtBumonCd …, then the name, its 40
// bytes, the kana's 40 bytes, the short name and its 40 bytes.
Failure checkNames(const QString &unit, const QString &prefix, const QString &code, const QString &name,
                   const QString &kana, const QString &ryaku);
// The last rules of a stored unit's check: its affiliation rows current on the reference date
// must not start before the typed start nor, closed, end after the typed end.
Failure checkAffiliations(const QString &start, const QString &end, const QVariant &refDate, const QString &jigyoshoCd,
                          const QString &bumonCd, const QString &bukaCd);

} // namespace Organisation::UnitSave
