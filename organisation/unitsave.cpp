#include "organisation/unitsave.h"
#include "core/input.h"
#include "core/session.h"
#include "core/soshiki.h"

namespace Organisation::UnitSave {

QVariant date(const QString &text) { return Input::parseDate(text); }
QVariant endDate(const QString &text) { return date(text.isEmpty() ? Soshiki::openEnd() : text); }
QVariant validDate(const QString &text) { return date(Soshiki::effectiveEnd(text, GintKaishaShimebi)); }

} // namespace Organisation::UnitSave
