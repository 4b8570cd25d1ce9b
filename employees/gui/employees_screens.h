#pragma once

namespace Employees {
// Makes the employee, rights, post and general-master screens available to the other screens.
void registerScreens();
} // namespace Employees
