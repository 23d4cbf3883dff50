#pragma once
// Twips, the unit the windows are designed in: 1440 to the inch, 15 to a pixel at 96 dots per
// inch.
#include <cmath>

namespace caldon {

inline constexpr double kTwipsPerPixel = 15.0;

// Twips to whole pixels.
inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

} // namespace caldon
