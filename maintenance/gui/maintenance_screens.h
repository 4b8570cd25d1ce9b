#pragma once

namespace Maintenance {
// Makes the screens of this folder available to the other screens.
void registerScreens();
} // namespace Maintenance
