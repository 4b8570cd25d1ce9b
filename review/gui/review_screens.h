#pragma once

namespace Review {
// Makes the screens of this folder available to the other screens.
void registerScreens();
} // namespace Review
