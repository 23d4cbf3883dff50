#include "model/layer_thickness.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/product_edit.h"

namespace caldon {

namespace {

bool AlongY(const AppState &s) { return s.Doc.Product.LayerOrient.str() == "2"; }

std::int16_t &Axis(PointRec &p, bool alongY) { return alongY ? p.Y : p.X; }
int Axis(const PointRec &p, bool alongY) { return alongY ? p.Y : p.X; }

// The four corners of an element's growing face, each with the corner across the layer from
// it: for layers along y the top face (corners 0, 3, 4, 7 over 1, 2, 5, 6), for layers along x
// the right face (corners 2, 3, 6, 7 beside 1, 0, 5, 4); when the element's corners are
// numbered the other way round, the face at the larger coordinate grows all the same.
std::array<std::array<int, 2>, 4> GrowingEdges(const ElementRec &e, bool alongY) {
  if (alongY) {
    if (e.Corner[0].Y >= e.Corner[1].Y) return {{{0, 1}, {3, 2}, {4, 5}, {7, 6}}};
    return {{{1, 0}, {2, 3}, {5, 4}, {6, 7}}};
  }
  if (e.Corner[2].X >= e.Corner[1].X) return {{{2, 1}, {3, 0}, {6, 5}, {7, 4}}};
  return {{{1, 2}, {0, 3}, {5, 6}, {4, 7}}};
}

bool Fits(long v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

// Whether an element of another layer lies beyond the growing side, for each element. With a
// layer numbered one higher the side follows from it: the layers numbered above shift when that
// layer lies at the larger coordinate, else those numbered below. The highest-numbered layer has
// no such neighbour: then an element shifts when it lies wholly at or beyond the growing face as
// it stands, so a top layer or a product of one layer grows without moving anything else.
std::vector<bool> ShiftedElements(const AppState &s, const LayerMeasure &m) {
  const bool alongY = AlongY(s);
  const int active = s.Doc.Product.ActiveLayerNr;
  const int n = UsableElementCount(s.Doc.ElementCount);
  std::vector<bool> shift(static_cast<std::size_t>(n), false);
  if (m.nextLayerElement >= 0) {
    const ElementRec &a = s.Doc.Element[static_cast<std::size_t>(m.lastElement)];
    const ElementRec &b = s.Doc.Element[static_cast<std::size_t>(m.nextLayerElement)];
    const int corner = alongY ? 1 : 0;
    const bool nextAbove = Axis(a.Corner[corner], alongY) < Axis(b.Corner[corner], alongY);
    for (int i = 0; i < n; ++i) {
      const int layer = s.Doc.Element[static_cast<std::size_t>(i)].Layer;
      shift[static_cast<std::size_t>(i)] =
          layer != 0 && (nextAbove ? layer > active : layer < active);
    }
    return shift;
  }
  int face = std::numeric_limits<int>::min();
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(i)];
    if (e.Layer != active) continue;
    for (const auto &edge : GrowingEdges(e, alongY))
      face = std::max(face, Axis(e.Corner[static_cast<std::size_t>(edge[0])], alongY));
  }
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(i)];
    if (e.Layer == 0 || e.Layer == active) continue;
    int lowest = std::numeric_limits<int>::max();
    for (const PointRec &p : e.Corner) lowest = std::min(lowest, Axis(p, alongY));
    shift[static_cast<std::size_t>(i)] = lowest >= face;
  }
  return shift;
}

// The element slots as the change leaves them: the growing face of every element of the layer
// moved by d, the layers beyond it shifted by d.
std::vector<ElementRec> ThickenedElements(const AppState &s, const LayerMeasure &m, int d) {
  const bool alongY = AlongY(s);
  const int active = s.Doc.Product.ActiveLayerNr;
  const int n = UsableElementCount(s.Doc.ElementCount);
  const std::vector<bool> shift = ShiftedElements(s, m);
  std::vector<ElementRec> elements = s.Doc.Element;
  for (int i = 0; i < n; ++i) {
    ElementRec &e = elements[static_cast<std::size_t>(i)];
    if (e.Layer == active) {
      for (const auto &edge : GrowingEdges(e, alongY)) {
        std::int16_t &v = Axis(e.Corner[static_cast<std::size_t>(edge[0])], alongY);
        v = static_cast<std::int16_t>(v + d);
      }
      ElementCentre(e);
    } else if (shift[static_cast<std::size_t>(i)]) {
      for (PointRec &p : e.Corner) Axis(p, alongY) = static_cast<std::int16_t>(Axis(p, alongY) + d);
      Axis(e.Centre, alongY) = static_cast<std::int16_t>(Axis(e.Centre, alongY) + d);
    }
  }
  return elements;
}

} // namespace

LayerMeasure MeasureActiveLayer(const AppState &state) {
  LayerMeasure m;
  const int active = state.Doc.Product.ActiveLayerNr;
  const int n = UsableElementCount(state.Doc.ElementCount);
  for (int i = 0; i < n; ++i) {
    const int layer = state.Doc.Element[static_cast<std::size_t>(i)].Layer;
    if (layer == active && active != 0) m.lastElement = i;
    if (layer == active + 1 && active != 0) m.nextLayerElement = i;
  }
  if (m.lastElement >= 0) {
    const ElementRec &a = state.Doc.Element[static_cast<std::size_t>(m.lastElement)];
    m.thickness = AlongY(state) ? std::abs(a.Corner[1].Y - a.Corner[0].Y)
                                : std::abs(a.Corner[1].X - a.Corner[2].X);
  }
  return m;
}

int LayerThicknessDelta(int thickness, int percent) {
  return static_cast<int>(RoundHalfEven(percent / 100.0 * thickness - thickness));
}

LayerChange CheckLayerThicknessChange(const AppState &state, int percent, std::string *fault) {
  if (percent == 100) return LayerChange::Unchanged;
  const LayerMeasure m = MeasureActiveLayer(state);
  if (m.lastElement < 0) return LayerChange::EmptyLayer;
  const int d = LayerThicknessDelta(m.thickness, percent);
  const bool alongY = AlongY(state);
  const int active = state.Doc.Product.ActiveLayerNr;
  const int n = UsableElementCount(state.Doc.ElementCount);
  const std::vector<bool> shift = ShiftedElements(state, m);
  bool thin = false;
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(i)];
    if (e.Layer == active) {
      for (const auto &edge : GrowingEdges(e, alongY)) {
        const long moved =
            static_cast<long>(Axis(e.Corner[static_cast<std::size_t>(edge[0])], alongY)) + d;
        if (!Fits(moved)) return LayerChange::OutOfRange;
        if (moved - Axis(e.Corner[static_cast<std::size_t>(edge[1])], alongY) <= 0) thin = true;
      }
    } else if (shift[static_cast<std::size_t>(i)]) {
      for (const PointRec &p : e.Corner)
        if (!Fits(static_cast<long>(Axis(p, alongY)) + d)) return LayerChange::OutOfRange;
      if (!Fits(static_cast<long>(Axis(e.Centre, alongY)) + d)) return LayerChange::OutOfRange;
    }
  }
  if (thin) return LayerChange::NotPositive;
  const std::vector<ElementRec> thickened = ThickenedElements(state, m, d);
  LayerChange verdict = LayerChange::Unreadable;
  std::string reason = EditedMeshFault(state, thickened);
  if (reason.empty()) {
    verdict = LayerChange::Uncalculable;
    reason = EditedRunFault(state, thickened);
  }
  if (reason.empty()) return LayerChange::Done;
  if (fault) *fault = std::move(reason);
  return verdict;
}

LayerChange ChangeLayerThickness(AppState &state, int percent) {
  const LayerChange check = CheckLayerThicknessChange(state, percent);
  if (check != LayerChange::Done) return check;
  const LayerMeasure m = MeasureActiveLayer(state);
  state.Doc.Element = ThickenedElements(state, m, LayerThicknessDelta(m.thickness, percent));
  MarkProductChanged(state);
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcProductExtents(state);
  return LayerChange::Done;
}

std::string LayerChangeRefusalText(const AppState &state, LayerChange result,
                                   const std::string &fault) {
  switch (result) {
    case LayerChange::Unreadable: return MeshEditRefusalText(state, fault);
    case LayerChange::Uncalculable: return RunEditRefusalText(state, fault);
    case LayerChange::EmptyLayer:
      return Say(state, "De actieve laag heeft geen elementen. Er is niets veranderd.",
                 "The active layer has no elements. Nothing has been changed.");
    case LayerChange::OutOfRange:
      return Say(state,
                 "Deze wijziging zou hoekpunten buiten het bereik -32768 tot 32767 (0.1 mm) "
                 "brengen. Er is niets veranderd.",
                 "This change would move corners outside the range -32768 to 32767 (0.1 mm). "
                 "Nothing has been changed.");
    case LayerChange::NotPositive:
      return Say(state,
                 "Deze wijziging zou een element van de laag een dikte van nul of minder geven. "
                 "Er is niets veranderd.",
                 "This change would give an element of the layer a thickness of zero or less. "
                 "Nothing has been changed.");
    case LayerChange::Unchanged:
    case LayerChange::Done: break;
  }
  return std::string();
}

} // namespace caldon
