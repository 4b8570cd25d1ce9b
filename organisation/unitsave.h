#pragma once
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

} // namespace Organisation::UnitSave
