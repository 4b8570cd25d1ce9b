#include "employees/gui/employees_screens.h"
#include "core/gui/screens.h"

namespace Employees {
void registerScreens()
{
}
} // namespace Employees
