#pragma once
#include "rules/kinmu_records.h"

// Session state: the month the timesheet 勤務表 shows, held from start-up to exit. The screens
// that act on the timesheet's month (the approval list handing a month back, the leave linking
// dialogs, the masters that refresh it) reach it here; the logic classes are handed it.
KinmuDocument &kinmuHyoDocument();

// Its parts under the names the screens know: the shown days, their totals and the days as
// last loaded or stored.
inline KinmuDays &GtypKinmuData = kinmuHyoDocument().days;
inline GtypKinmuMonth &GtypKinmuGetudo = kinmuHyoDocument().month;
inline KinmuDays &GtypKinmuDataBak = kinmuHyoDocument().stored;

#include <QObject>

// Tells the screen that shows the session month that the rules it was computed under have
// changed (a work pattern stored, say). The timesheet connects while it is loaded; rulesChanged()
// then recomputes the month under the loaded rules and monthRecomputed() has it redrawn. Without
// a connected screen nothing is recomputed.
class KinmuSessionNotice : public QObject
{
    Q_OBJECT
public:
    static KinmuSessionNotice &instance();
    void rulesChanged();
    // The timesheet's month (the session document) takes a change made elsewhere.
    void changeMonth(const MonthChange &change);
    // Has the screen that shows the session month store what it holds unstored, before the
    // database is replaced under it. False when that store failed (the screen has said why);
    // true when it stored, held nothing, or no such screen is open.
    bool storeShownMonth();

Q_SIGNALS:
    // The session month in memory is new: recomputed under changed rules, or handed back by a
    // screen the timesheet opened (the schedule list). The timesheet shows it again.
    void monthRecomputed();
    // A holiday pattern was stored under a new code: the screens that hold employees' pattern
    // codes in memory follow it, so that they show and store under the code that exists.
    void holidayPatternRenamed(const QString &from, const QString &to);
    // Days of the session month were stored by another screen (holidays set, the month's data
    // deleted or restored, say): the timesheet reads the month again as stored.
    void monthStoredElsewhere(const QString &nengetsudo);
    // storeShownMonth's request: the screen stores and clears *stored when it could not.
    void storeRequested(bool *stored);
};
