#include "organisation/gui/organisation_screens.h"
#include "core/gui/screens.h"

namespace Organisation {
void registerScreens()
{
}
} // namespace Organisation
