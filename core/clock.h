#pragma once
#include <QDateTime>

// Every read of "now" goes through here, so tests can fix the instant.
namespace Clock {
QDateTime now();
inline QDate today() { return now().date(); }
void setFixed(const QDateTime &t); // an invalid value returns to the real clock
} // namespace Clock
