#include "rules/gui/rules_screens.h"
#include "core/gui/screens.h"
#include "rules/gui/kyujitsuichiran.h"

namespace Rules {
void registerScreens()
{
    Screens::add(QStringLiteral("休日一覧"), [] { return new KyujitsuIchiran; });
}
} // namespace Rules
