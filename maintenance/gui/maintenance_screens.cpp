/*
 * Connects this folder to the rest of the program: screens are registered as factories or by their
 * own functions, compaction receives the clock switch, and the timesheet's MenuCompact action
 * starts compaction.
 */
#include "maintenance/gui/maintenance_screens.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "maintenance/compaction.h"
#include "maintenance/gui/dataopen.h"
#include "maintenance/gui/hoshu.h"
#include "maintenance/gui/kyuyo_renkei.h"
#include "timesheet/gui/kinmuhyo.h"

namespace Maintenance {
void registerScreens()
{
    Screens::add(QStringLiteral("保守"), [] { return new Hoshu; });
    registerKyuyoScreens();
    Compaction::setClockSwitch(&ClockLabel::setAllRunning);
    KinmuHyo::setAction(QStringLiteral("MenuCompact"), [](KinmuHyo *) { GsubCompactDatabase(true); });
    registerDataMaintenance();
}
} // namespace Maintenance
