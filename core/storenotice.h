#pragma once
#include <QObject>
#include <QString>

// Tells the open screens that another screen stored what they show, so that each shows it anew
// without the storing screen knowing it (a screen never calls into another). Where only the screen
// that opened the storing one follows the store, the notice names that opener and the others
// leave it be.
class StoreNotice : public QObject
{
    Q_OBJECT
public:
    static StoreNotice &instance();

Q_SIGNALS:
    // The company's settings: the main menu's company list.
    void companyStored();
    // An office, with the number of offices valid on the storing editor's date: the company
    // settings' office count.
    void officeStored(qint64 offices);
    // A holiday pattern, by the holiday calendar `opener` opened: the opener's calendar.
    void holidaysStored(const QObject *opener);
    // A head office or branch, by the editor `opener` opened: the opener's branch list, the code
    // stored chosen.
    void branchStored(const QObject *opener, const QString &code);
    // A day's schedule, by the day dialog `opener` opened: the opener's calendar cells.
    void scheduleStored(const QObject *opener);
    // An employee's record, by the editor `opener` opened: the employee lists other than the
    // opener, which follows its editor itself.
    void employeeStored(const QObject *opener, const QString &shainBng);
};
