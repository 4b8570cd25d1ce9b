#pragma once
#include "rules/kinmu_records.h"

// Recalculates every day of the month from its times, pattern and reasons, classes each day as a
// workday or holiday work, and rebuilds the week and month totals and day counts. The first slot
// whose 日 is empty ends the month.
void GsubCalcKinmuHyo(KinmuDays &days, GtypKinmuMonth &month);

// Rebuilds only the month totals and counts from the day values as they stand; the days are not
// recalculated and the week totals stay 0.
void GsubCalcKinmuTotal(const KinmuDays &days, GtypKinmuMonth &month);
