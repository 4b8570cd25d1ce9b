#pragma once

namespace Worksheets {
// Makes the screens of this folder available to the other screens.
void registerScreens();
} // namespace Worksheets
