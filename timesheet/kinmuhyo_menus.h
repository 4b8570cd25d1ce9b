#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include "core/monthhandover.h"

// The menu bar items of the monthly timesheet that open another screen, one row per item: what
// the timesheet does before (store the month, and the user's time settings), which values it
// hands to the target (into its MonthHandOver, in this order), and how the target opens. An item is offered exactly when its target screen is registered with the program
// (Screens::available) and the timesheet's enabling rules allow it.
namespace KinmuHyoMenu {

// What the target is handed; each kind reads the session's timesheet values when the item runs.
enum class Value {
    NenGetudo,  // GstrTargetNengetsudo
    SimeDay,    // GintTargetShimebi
    ShainBng,   // GstrTargetShainBng
    JigyoshoCd, // GstrTargetJigyoshoCd
    BumonCd,    // GstrTargetBumonCd
    BukaCd,     // GstrTargetBukaCd
    Nendo,      // the fiscal year of GstrTargetNengetsudo, as decimal text
};

// Where a handed value goes: a member of the target's MonthHandOver.
enum class Field {
    NenGetudo,   // MstrNenGetudo
    NenGetudoTo, // MstrNenGetudoTo
    SimeDay,     // MintSimeDay
    ShainBng,    // MstrShainBng
    JigyoshoCd,  // MstrJigyoshoCd
    BumonCd,     // MstrBumonCd
    BukaCd,      // MstrBukaCd
    ShownYear,   // shownYear
};

// What else the target is handed (the ranges into rangeFrom / rangeTo), or, for the employee
// list, done once it shows.
enum class Special {
    None,
    ShainPosition,   // the employee list on the timesheet's employee
    YuukyuRange,     // the paid-leave list over the fiscal year, all three kinds shown
    KyushutuList,    // the holiday-work list in list mode over the user's period
    FurishutuList,   // the substitute-workday list in list mode over the user's period
};

struct Item
{
    QString item;        // menu item object name
    QString target;      // screen name
    bool storesFirst;    // the month is stored before the target opens
    bool settingsFirst;  // ... and the user's time settings
    bool callGamen;      // the target gets the timesheet as MfrmCallGamen
    QList<QPair<Field, Value>> handOver;
    bool modal;          // shown modally; else modeless with the timesheet hidden
    Special special = Special::None;
};

const QList<Item> &items();
// The row of a menu item, null when the item opens no screen.
const Item *find(const QString &item);
QVariant value(Value v);
// The item's values into the target's hand-over.
void handOver(const Item &item, MonthHandOver &target);

// The paid-leave list's range for a fiscal year: start year and month, end year and month
// (months as the combos show them, a blank before 1..9).
struct YuukyuRange
{
    QString yearFrom, monthFrom, yearTo, monthTo;
    bool operator==(const YuukyuRange &) const = default;
};
YuukyuRange yuukyuRange(int nendo, int nendoMatsu);

} // namespace KinmuHyoMenu
