/*
 * Registers a factory for each work-rule screen under its Japanese screen name, so that a caller
 * such as the schedule list can create 休日一覧 through Screens by name, without including the
 * concrete class.
 */
#include "rules/gui/rules_screens.h"
#include "core/gui/screens.h"
#include "rules/gui/jiyuu_list.h"
#include "rules/gui/kyujitsuichiran.h"
#include "rules/gui/scheduleichiran.h"
#include "rules/gui/scheduletoroku.h"
#include "rules/gui/kinmutaikeijoho.h"

namespace Rules {
void registerScreens()
{
    Screens::add(QStringLiteral("事由一覧"), [] { return new JiyuuList; });
    Screens::add(QStringLiteral("休日一覧"), [] { return new KyujitsuIchiran; });
    Screens::add(QStringLiteral("スケジュール一覧"), [] { return new ScheduleIchiran; });
    Screens::add(QStringLiteral("スケジュール登録"), [] { return new ScheduleTorokuScreen; });
    Screens::add(KinmuTaikeiJoho::kGamen, [] { return new KinmuTaikeiJoho; });
}
} // namespace Rules
