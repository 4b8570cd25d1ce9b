/*
 * Creates the session's timesheet document and its notice object on first use, so the header's
 * inline references can bind during static initialisation whatever the order of files.
 */
#include "rules/kinmu_session.h"
#include "rules/month_calc.h"
#include <QMetaMethod>

KinmuDocument &kinmuHyoDocument()
{
    static KinmuDocument document;
    return document;
}

KinmuSessionNotice &KinmuSessionNotice::instance()
{
    static KinmuSessionNotice notice;
    return notice;
}

void KinmuSessionNotice::rulesChanged()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&KinmuSessionNotice::monthRecomputed)))
        return;
    GsubCalcKinmuHyo(GtypKinmuData, GtypKinmuGetudo);
    emit monthRecomputed();
}

bool KinmuSessionNotice::storeShownMonth()
{
    // Stays true when no slot is connected to answer.
    bool stored = true;
    emit storeRequested(&stored);
    return stored;
}

void KinmuSessionNotice::changeMonth(const MonthChange &change)
{
    if (change)
        change(kinmuHyoDocument());
}
