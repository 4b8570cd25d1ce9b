#include "review/gui/review_screens.h"
#include "core/gui/screens.h"
#include "review/gui/kinmuichiran.h"

namespace Review {
void registerScreens()
{
    registerKinmuIchiran();
}
} // namespace Review
