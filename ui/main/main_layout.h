#pragma once
// Place and size of every control of the main window, computed from the window size.
//
// All values are twips (1440 to the inch, 15 to a pixel at 96 dots per inch), relative to the
// control's container. The rules are pure; the pages read what their rules need from their
// own controls as the layout runs (PageLayout::layOutControls), and the window applies the
// result.
#include <span>

#include "ui/kit/twips.h"
#include "ui/kit/window_layout.h"
#include "ui/main/page_table.h"

namespace caldon {

// The frame's own rules (window frame, overview), which set the page size.
MainLayout ComputeFrameLayout(const LayoutInput &in);
// The frame's own rules, then each page's, in the order of the table.
MainLayout ComputeMainLayout(const LayoutInput &in, std::span<const PageEntry> pages);

// The window keeps a visible, normal window at least 900 by 660 pixels: narrower or lower, it says
// so and is enlarged to 910 pixels wide or 670 high, one direction per pass, the width first. The
// size it starts at is a rule of its own (StartupWindowSize), and may be below this minimum.
enum class SizeCorrection { None, Widen, Heighten };
SizeCorrection CheckMinimumSize(double winW, double winH, double twipsPerPixelX,
                                double twipsPerPixelY);
inline constexpr int kMinimumWidthPx = 900;
inline constexpr int kMinimumHeightPx = 660;
inline constexpr int kCorrectedWidthPx = 910;
inline constexpr int kCorrectedHeightPx = 670;

} // namespace caldon
