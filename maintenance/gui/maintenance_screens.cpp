#include "maintenance/gui/maintenance_screens.h"
#include "core/gui/screens.h"

namespace Maintenance {
void registerScreens()
{
}
} // namespace Maintenance
