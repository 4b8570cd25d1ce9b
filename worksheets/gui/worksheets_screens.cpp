#include "worksheets/gui/worksheets_screens.h"
#include "core/gui/screens.h"

namespace Worksheets {
void registerScreens()
{
}
} // namespace Worksheets
