#pragma once

namespace Rules {
// Makes the screens of the work rules available to the program's other screens.
void registerScreens();
} // namespace Rules
