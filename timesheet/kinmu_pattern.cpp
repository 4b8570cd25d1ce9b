#include "timesheet/kinmu_pattern.h"
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"

QString KinmuPattern::time(const QList<QString> &list, int taikeiIdx)
{
    return GfncblnKinmuTaikeiLoaded(taikeiIdx) && taikeiIdx < list.size() ? list.at(taikeiIdx) : GstrNoTime;
}

int KinmuPattern::minutes(const QList<qint16> &list, int taikeiIdx)
{
    return GfncblnKinmuTaikeiLoaded(taikeiIdx) && taikeiIdx < list.size() ? list.at(taikeiIdx) : 0;
}
