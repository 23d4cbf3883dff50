#pragma once
// The thickness of the active layer changed by a percentage: the layer grows or shrinks on one
// side (the top or right face) and every layer beyond that side moves by the same amount, so the
// mesh stays closed. The highest-numbered layer, and the one layer of a one-layer product, can be
// changed as well.
// Layers lie along y for LayerOrient "2" and along x otherwise.
#include <cstdint>
#include <string>

namespace caldon {

struct AppState;

// What the dialog shows and works with: A the last element of the active layer (element
// order), B the last element of the layer numbered one higher (-1 when there is none), and the
// layer's thickness (0.1 mm) measured on A.
struct LayerMeasure {
  int lastElement = -1;      // A; -1 for a layer without elements
  int nextLayerElement = -1; // B
  int thickness = 0;
};
LayerMeasure MeasureActiveLayer(const AppState &state);

// The change of the thickness: percent / 100 x t - t, rounded half to even (in double
// precision, so 25 at 110 % gives 3).
int LayerThicknessDelta(int thickness, int percent);

enum class LayerChange {
  Unchanged,   // 100 %: nothing to do
  Done,        // the layer and the layers beyond it moved
  EmptyLayer,  // the active layer has no elements
  OutOfRange,  // a corner would leave the 16-bit range
  NotPositive, // an element of the layer would get a thickness of zero or less
  Unreadable,  // the product would not open again (EditedMeshFault)
  Uncalculable // the product could not be calculated (EditedRunFault)
};
// What OK would do, without changing anything. For Unreadable and Uncalculable `fault` (when
// given) receives the check's reason.
LayerChange CheckLayerThicknessChange(const AppState &state, int percent,
                                      std::string *fault = nullptr);
// OK after the user agreed: when the check passes, the growing face of every element of the
// layer (the one at the larger coordinate) moves by the change, the layers beyond it shift by
// the same amount, the centres, volumes, connections and extents are computed again and the
// product counts as changed. Any refusal changes nothing.
LayerChange ChangeLayerThickness(AppState &state, int percent);

// The refusal's text in the language of the state, with the check's reason for Unreadable and
// Uncalculable; empty for Unchanged and Done.
std::string LayerChangeRefusalText(const AppState &state, LayerChange result,
                                   const std::string &fault = {});

} // namespace caldon
