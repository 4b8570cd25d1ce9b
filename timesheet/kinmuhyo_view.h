#pragma once
#include "timesheet/kinmuhyo_logic.h"
#include <QList>
#include <QPair>
#include <QString>
#include <array>

// What the monthly timesheet shows of its month: one view per day row and the totals. Colours
// are Windows colour values 0x00BBGGRR, as the holiday patterns store them.
namespace KinmuHyoView {

constexpr int kDayBack = 0xC0FFFF;    // day and weekday labels of a shown day
constexpr int kTodayBack = 0x00FFFF;  // ... of today
constexpr int kKinmuBack = 0xFFFFC0;  // worked-time label
constexpr int kShoninBack = 0xFFFF00; // worked-time label of an approved day
constexpr int kJiyuuBack = 0xC0FFC0;  // reason label
constexpr int kBlue = 0xFF0000;       // reason text without a reason (jiyuuColor)

struct Row
{
    bool visible = false;
    QString day, youbi, jiyuu, shukkin = QStringLiteral("__:__"), taikin = QStringLiteral("__:__"), kinmu;
    bool labelsEnabled = false;  // day, weekday, reason and worked-time labels
    bool boxesEnabled = false;   // time boxes and spin bars
    bool shoninPointer = false;  // day and weekday labels take the approval clicks
    bool kinmuPointer = false;   // worked-time label takes the double click and the time popup
    int dayBack = kDayBack;
    int dayFore = 0;
    int kinmuBack = kKinmuBack;
    int jiyuuFore = kBlue;

    bool operator==(const Row &) const = default;
};

// The view of day slot idx of the logic's month. employeeShown: an employee is shown;
// today: the slot of today, -1 when today is not in the shown month.
Row row(const KinmuHyoLogic &logic, int idx, bool employeeShown, int today);

// The slot of GdatSysDate in the month when the month holds it, else -1.
int todaySlot(const QString &nengetsudo, int shimebi);

// The default bulk range: the period's first and last day numbers.
QPair<QString, QString> ikkatsuRange(const KinmuDays &days);

// Label name and text of every time total and day count.
QList<QPair<QString, QString>> totals(const GtypKinmuMonth &m);

} // namespace KinmuHyoView
