#pragma once
// Place and size of every control of the main window, computed from the window size.
//
// All values are twips (1440 to the inch, 15 to a pixel at 96 dots per inch), relative to the
// control's container. The computation is pure: the window applies the result.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/twips.h"

namespace caldon {

// What the layout depends on besides the fixed rules.
struct LayoutInput {
  double winW = 13500;          // outer window width, twips
  double winH = 9900;           // outer window height, twips
  double coolBarH = 390;        // height of the cool bar
  double statusBarH = 375;      // height of the status bar
  double buttonRowH = 1000;     // height of every button-row frame (BH)
  bool jarEdition = false;      // phases are the grid's rows instead of its columns
  bool twoGraphs = false;       // the graph page's two-chart option is ticked
  int gridCols = 2;             // phase grid: column count
  int gridRows = 12;            //             row count
  double gridRow1H = 240;       //             height of row 1
  double legendTopPercent = 10; // calculation chart: legend top, whole per cent of its height
  // Upper and lower result chart as the previous layout left them.
  double chart5Top = 360;
  double chart5H = 2055;
  double chart6Top = 3120;
};

// Fields a rule sets; the others stay as they are.
struct Place {
  std::optional<double> left, top, width, height;
};

struct MainLayout {
  double pageW = 0; // PW: width of every page frame
  double pageH = 0; // PH: height of every page frame
  std::map<std::string, Place, std::less<>> places;
  std::vector<std::string> raised;                // brought to the front, in this order
  std::map<std::string, bool, std::less<>> shown; // visibility set by the graph arrangement
  // Phase grid: width of every column 1 .. gridCols - 1 (editions other than the jar editions).
  std::optional<double> gridColumnWidth;
  int gridColumnCount = 0;
  // Top of the calculation chart's status annotation, in the chart's own units.
  int annotationTop = 0;

  // The place set for a control; an empty place when the layout leaves it alone.
  const Place &at(std::string_view name) const;
};

MainLayout ComputeMainLayout(const LayoutInput &in);

// The graph page's two arrangements: places and visibility of the result charts and their lists.
void ArrangeGraphs(MainLayout &layout, double pageH, bool twoGraphs);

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
