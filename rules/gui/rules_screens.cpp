#include "rules/gui/rules_screens.h"
#include "core/gui/screens.h"

namespace Rules {
void registerScreens()
{
}
} // namespace Rules
