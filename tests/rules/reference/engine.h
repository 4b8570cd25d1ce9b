#pragma once
#include "rules/kinmu_records.h"

// The time engine as it stood before it was reworked for speed, kept unchanged (its files only put
// in a namespace of their own) as the reference that the reworked engine must agree with.
namespace Reference {
void calcMonth(KinmuDays &days, GtypKinmuMonth &month);
void calcTotals(const KinmuDays &days, GtypKinmuMonth &month);
} // namespace Reference
