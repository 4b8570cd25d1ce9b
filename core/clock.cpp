/*
 * One static instant overrides the system clock while valid; it starts out invalid.
 */
#include "core/clock.h"

namespace Clock {
namespace {
QDateTime &fixed()
{
    static QDateTime t;
    return t;
}
} // namespace
QDateTime now() { return fixed().isValid() ? fixed() : QDateTime::currentDateTime(); }
void setFixed(const QDateTime &t) { fixed() = t; }
} // namespace Clock
