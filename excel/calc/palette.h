#pragma once
#include <cstdint>

namespace Calc {

// The spreadsheet palette indexes that reports use for text and fills (1 black, 3 red,
// 5 blue, 13 violet, 15 light grey, …: the 56 colours of the classic default palette).
inline constexpr int kColorIndexAutomatic = -4105;
inline constexpr int kColorIndexNone = -4142;

// 0xRRGGBB of a palette index 1..56; -1 (the program's "automatic") for the automatic index
// and for any index outside the palette.
std::int32_t paletteRgb(int index);
// The palette index whose colour is exactly rgb, or 0 when none is.
int paletteIndex(std::int32_t rgb);

} // namespace Calc
