/*
 * Registers the three data screens by name and opens them with their starting values. The
 * timesheet's menu actions and other callers meet in one opening function, which picks the
 * hand-over values by who the opener is. Registration has to run before a screen can be created by
 * its name.
 */
#include "maintenance/gui/dataopen.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "maintenance/gui/backupscreen.h"
#include "maintenance/gui/datadeletionscreen.h"
#include "maintenance/gui/restorescreen.h"
#include "timesheet/gui/kinmuhyo.h"

void openDataMaintenance(const QString &name, Screen *opener)
{
    // A null opener counts as not the timesheet, so the login user's own values are used.
    const bool fromSheet = opener && opener->screenName() == QStringLiteral("勤務表");
    Screens::openModal<MonthHandOver>(name, opener, [fromSheet](MonthHandOver &h) {
        h.MstrNenGetudoTo = fromSheet ? GstrTargetNengetsudo : GstrNengetsudo;
        h.MintSimeDay = fromSheet ? GintTargetShimebi : GintShimebi;
        h.MstrJigyoshoCd = fromSheet ? GstrTargetJigyoshoCd : GstrJigyoshoCd;
        h.MstrBumonCd = fromSheet ? GstrTargetBumonCd : GstrBumonCd;
        h.MstrBukaCd = fromSheet ? GstrTargetBukaCd : GstrBukaCd;
        h.MstrShainBng = fromSheet ? GstrTargetShainBng : GstrShainBng;
    });
}

void registerDataMaintenance()
{
    Screens::add(QStringLiteral("データ削除"), [] { return new DataDeletionScreen; });
    Screens::add(QStringLiteral("バックアップ"), [] { return new BackupScreen; });
    Screens::add(QStringLiteral("リストア"), [] { return new RestoreScreen; });
    // The screen names here must match the names registered above, since the menu actions open the
    // screens by them.
    const struct
    {
        const char *item, *screen;
    } items[] = {{"MenuDelete", "データ削除"}, {"MenuBackup", "バックアップ"}, {"MenuRestore", "リストア"}};
    for (const auto &i : items) {
        const QString screen = QString::fromUtf8(i.screen);
        // The name is captured by value, because the action runs long after this loop's string is
        // gone.
        KinmuHyo::setAction(QString::fromUtf8(i.item), [screen](KinmuHyo *k) { openDataMaintenance(screen, k); });
    }
}
