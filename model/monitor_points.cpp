/*
 * Holds the monitor points dialog's logic apart from its window. It covers a snapshot of the
 * active layer and both point lists taken at opening, grid rows built from the document, and
 * conversions between cell texts, chart positions and names. It also performs the OK and Cancel
 * steps. The document keeps the lists in slots 1..kMonitorPoints, with 0 meaning no point, and
 * each chosen element carries a MonT or MonX flag. ApplyMonitorPoints and CancelMonitorPoints both
 * need the MonitorOpeningOf snapshot taken before the dialog changed anything, because both
 * restore its layer and Apply clears its lists' flags.
 */
#include "model/monitor_points.h"

#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/helpers.h"
#include "model/product_edit.h"
#include "model/text_util.h"

namespace caldon {

namespace {

// 0 passes this test even though 0 also marks an empty slot; ApplyMonitorPoints skips 0 separately
// before flagging.
bool IsProductElement(const Documents &doc, int element) {
  return element >= 0 && element < UsableElementCount(doc.ElementCount);
}

std::int16_t OrNoPoint(const Documents &doc, int element) {
  return IsProductElement(doc, element) ? static_cast<std::int16_t>(element) : std::int16_t(0);
}

} // namespace

MonitorOpening MonitorOpeningOf(const Documents &doc) {
  MonitorOpening o;
  o.activeLayer = doc.Product.ActiveLayerNr;
  o.monT = doc.MonT;
  o.monX = doc.MonX;
  return o;
}

// In the jar editions elementX stays 0; the names are copied in both cases.
MonitorRows MonitorRowsOf(const Documents &doc, bool jar) {
  MonitorRows rows{};
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    rows[k].elementT = OrNoPoint(doc, doc.MonT[k]);
    rows[k].nameT = doc.MonTn[k];
    if (!jar) rows[k].elementX = OrNoPoint(doc, doc.MonX[k]);
    rows[k].nameX = doc.MonXn[k];
  }
  return rows;
}

std::string MonitorElementText(int element) { return SignedDecimalText(element); }

// A leading number of 12.5 gives 12 and one of 13.5 gives 14. A value that ToInt16 cannot take
// gives 0.
std::int16_t MonitorCellElement(std::string_view text) {
  std::int16_t e = 0;
  return ToInt16(RoundHalfEven(LeadingNumber(text)), e) ? e : std::int16_t(0);
}

std::string PickName(bool temperatureList, int element) {
  return std::string(temperatureList ? "MT" : "MX") + std::to_string(element);
}

// A chartX of 125 gives 12.5, which rounds half-even to 12.
int JarDistanceFromCore(double chartX) { return static_cast<int>(RoundHalfEven(chartX / 10.0)); }

// The value is rounded twice: with maxY 500 and chartY 199.6, 300.4 rounds to 300 and then gives
// 30.
int JarDistanceFromLid(double chartY, long maxY) {
  return static_cast<int>(RoundHalfEven(RoundHalfEven(static_cast<double>(maxY) - chartY) / 10.0));
}

// The core range is open at MaxX / 10, while the lid range is closed at MaxY / 10.
bool CoreDistanceValid(int r, long maxX) { return r >= 0 && r < static_cast<double>(maxX) / 10.0; }

bool LidDistanceValid(int d, long maxY) { return d >= 0 && d <= static_cast<double>(maxY) / 10.0; }

std::string JarPositionText(double chartX, double chartY, long maxX, long maxY) {
  const int r = JarDistanceFromCore(chartX);
  const int d = JarDistanceFromLid(chartY, maxY);
  std::string text = CoreDistanceValid(r, maxX) ? "R" + std::to_string(r) : std::string("R??");
  text += LidDistanceValid(d, maxY) ? "D" + std::to_string(d) : std::string("D??");
  return text;
}

std::string ReadoutText(std::string_view prefix, int value, bool valid) {
  std::string text(prefix);
  if (!valid) return text;
  // A prefix that ends in a word or a colon gets a blank before the number.
  if (!text.empty() && text.back() != ' ') text += ' ';
  return text + std::to_string(value) + " mm";
}

// Lengths are counted in UTF-8 characters, so Backspace removes a whole multi-byte character and
// the limit of ten counts it as one. At ten characters further input is ignored.
std::string TypeIntoName(const std::string &name, std::string_view character, bool backspace) {
  if (backspace) {
    if (name.empty()) return name;
    return Utf8Left(name, Utf8Length(name) - 1);
  }
  if (Utf8Length(name) >= 10) return name;
  return name + std::string(character);
}

void ShowMonitorLayer(AppState &state, int layer) {
  state.Doc.Product.ActiveLayerNr = static_cast<std::int16_t>(layer);
  BuildLayerShapes(state);
}

// Order matters here. The flags are cleared from the opening's lists before the lists are
// overwritten, so a point that stays set gets its flag back in the last loop. Old entries are
// checked against the product because they may no longer be elements of it, while new ones have
// already passed OrNoPoint.
void ApplyMonitorPoints(AppState &state, const MonitorOpening &opening, const MonitorRows &rows,
                        bool jar) {
  Documents &d = state.Doc;
  auto element = [&](int e) -> ElementRec & { return d.Element[static_cast<std::size_t>(e)]; };
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (opening.monT[k] != 0 && IsProductElement(d, opening.monT[k]))
      element(opening.monT[k]).MonTFlag = "N";
    if (opening.monX[k] != 0 && IsProductElement(d, opening.monX[k]))
      element(opening.monX[k]).MonXFlag = "N";
  }
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    d.MonT[k] = OrNoPoint(d, rows[k].elementT);
    d.MonTn[k] = rows[k].nameT;
    // In the jar editions the second list copies the temperature elements, and only its names come
    // from the grid.
    d.MonX[k] = jar ? d.MonT[k] : OrNoPoint(d, rows[k].elementX);
    d.MonXn[k] = rows[k].nameX;
  }
  MarkProductChanged(state);
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (d.MonT[k] != 0) element(d.MonT[k]).MonTFlag = "y";
    if (d.MonX[k] != 0) element(d.MonX[k]).MonXFlag = "y";
  }
  ShowMonitorLayer(state, opening.activeLayer);
}

// The shapes are rebuilt only when the layer was changed while the dialog was open.
void CancelMonitorPoints(AppState &state, const MonitorOpening &opening) {
  if (state.Doc.Product.ActiveLayerNr != opening.activeLayer)
    ShowMonitorLayer(state, opening.activeLayer);
}

AxisRanges MonitorChartRanges(const Documents &doc, const AxisRanges &side) {
  AxisRanges r;
  if (doc.Product.LayerOrient.str() == "2") {
    r.hMin = r.vMin = side.hMin;
    r.hMax = r.vMax = side.hMax;
    return r;
  }
  r.vMin = side.vMin;
  r.vMax = side.vMax;
  r.hMin = r.vMin;
  // A Ylen of 100, Zlen of 50 and vMax of 200 give an hMax of 100. A Ylen of 0 leaves hMax at
  // vMax.
  r.hMax = doc.Product.Ylen != 0 ? doc.Product.Zlen * r.vMax / doc.Product.Ylen : r.vMax;
  return r;
}

} // namespace caldon
