#pragma once
#include <QObject>

// Tells the screens that show stored work that it has changed elsewhere: a work sheet closed after
// storing it, or unit prices saved with their re-pricing. The work-sheet list reads its month
// again, the job list its jobs (keeping its selected job) and the job editor its job; a screen
// that is unloading does nothing.
class WorkNotice : public QObject
{
    Q_OBJECT
public:
    static WorkNotice &instance();

Q_SIGNALS:
    void workStored();
};
