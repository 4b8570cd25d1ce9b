#include "core/schema.h"

namespace Schema {

QList<Table> tablesSchedule() { return {}; }
QList<Table> tablesWork() { return {}; }

} // namespace Schema
