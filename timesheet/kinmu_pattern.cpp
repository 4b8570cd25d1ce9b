/*
 * Both look-ups take a pointer to a member, so one function serves every field of its type in the
 * pattern.
 */
#include "timesheet/kinmu_pattern.h"

QString KinmuPattern::time(const GtypKinmuDay &day, KinmuJikoku KinmuTaikei::*field)
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(day.patternIndex());
    return p ? (p->*field).text : kEmptyTime;
}

int KinmuPattern::minutes(const GtypKinmuDay &day, qint16 KinmuTaikei::*field)
{
    const KinmuTaikei *p = KinmuTaikeiTable::at(day.patternIndex());
    return p ? p->*field : 0;
}
