#pragma once

namespace Organisation {
// Makes the company and organisation screens available to the program's other screens.
void registerScreens();
} // namespace Organisation
