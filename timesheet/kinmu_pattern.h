#pragma once
#include <QList>
#include <QString>

// Values of a day's work pattern from the loaded pattern tables (rules/kinmu_tables.h), read by
// the pattern's index; the timesheet rows and the day dialog fill times and minutes with them.
namespace KinmuPattern {

// The pattern's entry of a time list, "__:__" when the pattern is not loaded. An empty entry
// stays empty.
QString time(const QList<QString> &list, int taikeiIdx);
// The pattern's entry of a minutes list, 0 when the pattern is not loaded.
int minutes(const QList<qint16> &list, int taikeiIdx);

} // namespace KinmuPattern
