#include "employees/gui/employees_screens.h"
#include "core/gui/screens.h"
#include "employees/gui/shainlistscreen.h"

namespace Employees {
void registerScreens()
{
    Screens::add(QStringLiteral("社員一覧"), [] { return new ShainListScreen; });
}
} // namespace Employees
