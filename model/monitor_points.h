#pragma once
// The monitor points dialog's part: the two lists of ten points as the dialog's grid holds
// them, the names and jar position texts that a pick gives, the position read-out, and OK and
// Cancel. In the jar editions the second list holds the F0 points: the same elements as the
// temperature points, each with a position text ("R12D30": 12 mm from the core, 30 mm below
// the lid).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/product_records.h"

namespace caldon {

struct AppState;
struct Documents;

// One row of the grid: the temperature point and the point of the second list (jar editions:
// only the position text, in nameX).
struct MonitorRow {
  std::int16_t elementT = 0;
  std::string nameT;
  std::int16_t elementX = 0;
  std::string nameX;
  bool operator==(const MonitorRow &) const = default;
};
using MonitorRows = std::array<MonitorRow, kMonitorPoints + 1>; // rows 1..10; row 0 unused

// What the dialog keeps from its opening: the active layer and the two lists.
struct MonitorOpening {
  std::int16_t activeLayer = 0;
  std::array<std::int16_t, kMonitorPoints + 1> monT{};
  std::array<std::int16_t, kMonitorPoints + 1> monX{};
};
MonitorOpening MonitorOpeningOf(const Documents &doc);
// The grid's rows from the lists. An entry that is no element of the product shows as 0.
MonitorRows MonitorRowsOf(const Documents &doc, bool jar);

// An element cell: the number with a blank before a non-negative one (" 12").
std::string MonitorElementText(int element);
// The element of a cell or of a polygon's text: its number rounded half to even; 0 for a text
// that is no 16-bit number.
std::int16_t MonitorCellElement(std::string_view text);
// The name a pick gives: "MT" (temperature list) or "MX" (second list) and the element.
std::string PickName(bool temperatureList, int element);

// Jar editions: the distance from the core, chart value / 10 rounded (mm), and the distance
// from the lid, (MaxY - chart value) rounded, / 10, rounded again (mm).
int JarDistanceFromCore(double chartX);
int JarDistanceFromLid(double chartY, long maxY);
bool CoreDistanceValid(int r, long maxX); // 0 <= r < MaxX / 10
bool LidDistanceValid(int d, long maxY);  // 0 <= d <= MaxY / 10
// "R" r or "R??", then "D" d or "D??".
std::string JarPositionText(double chartX, double chartY, long maxX, long maxY);
// The read-out of a position: the prefix alone, or followed by the value and " mm".
std::string ReadoutText(std::string_view prefix, int value, bool valid);

// A key typed into a name cell: Backspace removes the last character, any other character is
// added while the name holds fewer than ten.
std::string TypeIntoName(const std::string &name, std::string_view character, bool backspace);

// The layer the dialog's chart shows: the active layer and its shapes follow.
void ShowMonitorLayer(AppState &state, int layer);

// OK: the former points lose their flags, the lists take the grid's rows (in the jar editions
// the second list the temperature points with the position texts), the new points get the
// flag "y", the product counts as changed and the layer of the opening is active again. An
// entry that is no element of the product is taken as no point.
void ApplyMonitorPoints(AppState &state, const MonitorOpening &opening, const MonitorRows &rows,
                        bool jar);
// Cancel: the lists and flags stay; the layer of the opening is active again.
void CancelMonitorPoints(AppState &state, const MonitorOpening &opening);

// The chart's axis ranges in the cooling, bakery and soil editions, from the side view's.
struct AxisRanges {
  double hMin = 0, hMax = 0, vMin = 0, vMax = 0;
  bool operator==(const AxisRanges &) const = default;
};
// Layers along y: both axes take the side view's horizontal range. Otherwise the vertical axis
// takes the side view's vertical range and the horizontal one runs from the same minimum to
// Zlen x vertical maximum / Ylen (the vertical maximum for a product without height).
AxisRanges MonitorChartRanges(const Documents &doc, const AxisRanges &sideView);

} // namespace caldon
