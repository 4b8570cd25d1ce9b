#pragma once
#include "rules/kinmu_tables.h"
#include <QString>

// Values of a day's work pattern, looked up by the day's pattern code in the loaded table
// (rules/kinmu_tables.h); the timesheet rows and the day dialog fill times and minutes with them.
namespace KinmuPattern {

// A time of the day's pattern as stored, "__:__" when the pattern is not loaded. An empty text
// stays empty.
QString time(const GtypKinmuDay &day, KinmuJikoku KinmuTaikei::*field);
// Minutes of the day's pattern, 0 when the pattern is not loaded.
int minutes(const GtypKinmuDay &day, qint16 KinmuTaikei::*field);

} // namespace KinmuPattern
