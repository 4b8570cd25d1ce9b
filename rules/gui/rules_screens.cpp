#include "rules/gui/rules_screens.h"
#include "core/gui/screens.h"
#include "rules/gui/jiyuu_list.h"

namespace Rules {
void registerScreens()
{
    Screens::add(QStringLiteral("事由一覧"), [] { return new JiyuuList; });
}
} // namespace Rules
