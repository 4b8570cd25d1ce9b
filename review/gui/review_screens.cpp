#include "review/gui/review_screens.h"
#include "core/gui/screens.h"

namespace Review {
void registerScreens()
{
}
} // namespace Review
