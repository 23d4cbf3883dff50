#pragma once
// Place and size of every control of the main window, computed from the window size.
//
// All values are twips (1440 to the inch, 15 to a pixel at 96 dots per inch), relative to the
// control's container. The computation is pure: the window applies the result.
#include "ui/kit/twips.h"
#include "ui/kit/window_layout.h"

namespace caldon {

// The frame's own rules (window frame, overview), then each page's, in the order of the tabs.
MainLayout ComputeMainLayout(const LayoutInput &in);

// The window keeps a visible, normal window at least 800 by 576 pixels, the least size it starts
// at: one direction per pass, enlarged 10 pixels beyond the minimum.
enum class SizeCorrection { None, Widen, Heighten };
SizeCorrection CheckMinimumSize(double winW, double winH, double twipsPerPixelX,
                                double twipsPerPixelY);
inline constexpr int kMinimumWidthPx = 800;
inline constexpr int kMinimumHeightPx = 576;
inline constexpr int kCorrectedWidthPx = kMinimumWidthPx + 10;
inline constexpr int kCorrectedHeightPx = kMinimumHeightPx + 10;

} // namespace caldon
