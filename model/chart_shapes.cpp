/*
 * Builds the polygon lists that the product views draw, and drives the dragging of corner nodes in
 * the layer view. BuildShapeList rebuilds each list from scratch out of the element faces that a
 * filter accepts, projected onto one 2-D plane. SelectLayerNodes reads the layer list, so it needs
 * BuildLayerShapes first; it places one handle per point of an element's layer polygon and
 * collects each handle's coinciding corners and bounding edges. NodeMoveAllowed checks a drag
 * position against those edges. MoveLayerNode writes the handle's position into every collected
 * corner of a copy of the elements, checks the copy, and on acceptance recalculates the derived
 * data and the shapes.
 */
#include "model/chart_shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/product_edit.h"

namespace caldon {

namespace {

// Front draws X against Y, LayerXZ draws X against Z, and LayerZY draws Z against Y; the
// horizontal axis comes first in each.
enum class Plane { Front, LayerXZ, LayerZY };

std::int16_t ChartX(const PointRec &p, Plane plane) { return plane == Plane::LayerZY ? p.Z : p.X; }
std::int16_t ChartY(const PointRec &p, Plane plane) { return plane == Plane::LayerXZ ? p.Z : p.Y; }

Plane LayerPlane(const AppState &state) {
  // An orientation of "2" selects the XZ plane; any other value, not only "3", selects the ZY
  // plane.
  return state.Doc.Product.LayerOrient.str() == "2" ? Plane::LayerXZ : Plane::LayerZY;
}

int ElementsInUse(const AppState &state) {
  // The smaller of the usable count and the vector size is used, so an element count larger than
  // the stored list never indexes past it.
  return std::min<int>(UsableElementCount(state.Doc.ElementCount),
                       static_cast<int>(state.Doc.Element.size()));
}

void ClearList(std::vector<ShapeRec> &list, std::int16_t &count) {
  // The list always keeps kShapeSlots records, and count marks how many are filled; Append's
  // capacity check compares against that size.
  list.assign(kShapeSlots, ShapeRec{});
  count = 0;
}

void Append(std::vector<ShapeRec> &list, std::int16_t &count, const ElementRec &e, int element,
            int face, Plane plane, std::int16_t value) {
  if (count >= static_cast<std::int16_t>(list.size()))
    return; // a mesh built as intended never flags more faces than the list holds
  ShapeRec &s = list[static_cast<std::size_t>(count)];
  // Point j of the polygon is corner FaceCorners(face)[j] of the element, drawn with the two
  // coordinates the plane keeps.
  const auto &k = FaceCorners(face);
  for (std::size_t j = 0; j < 4; ++j) {
    const PointRec &p = e.Corner[static_cast<std::size_t>(k[j])];
    s.X[j] = ChartX(p, plane);
    s.Y[j] = ChartY(p, plane);
  }
  s.Text = SignedDecimalText(element);
  s.Value = value;
  // The element index stays in Element, which SelectLayerNodes searches to find an element's
  // polygon.
  s.Element = static_cast<std::int16_t>(element);
  ++count;
}

// Faces of the active layer in the layer view's plane.
bool TakesLayerFace(const AppState &state, const ElementRec &e, int face) {
  if (e.Layer != state.Doc.Product.ActiveLayerNr) return false;
  const std::string &orient = state.Doc.Product.LayerOrient.str();
  const std::string &code = e.Face[static_cast<std::size_t>(face)].ViewCode.str();
  // A face is taken when its view code matches the orientation, either both "2" or both "3". With
  // any other orientation, no face is taken.
  return (code == "2" && orient == "2") || (code == "3" && orient == "3");
}

std::int16_t BeginTempValue(const AppState &state, int code) {
  // The colour map's value is the component's start temperature rounded to a 16-bit whole number;
  // the component views carry the component number instead.
  return RoundToInt16(ComponentStartTemp(state.Doc, code));
}

// Faces seen in the front view.
bool IsFrontFace(const ElementRec &e, int face) {
  return e.Face[static_cast<std::size_t>(face)].ViewCode.str() == "1";
}

std::int16_t ComponentValue(const ElementRec &e) { return e.Component; }

// The list built anew from the faces of the elements in use that `takes` accepts, in element
// and face order, each seen in `plane` and carrying `valueOf` its element.
template <typename Takes, typename ValueOf>
void BuildShapeList(const AppState &state, std::vector<ShapeRec> &list, std::int16_t &count,
                    Plane plane, Takes takes, ValueOf valueOf) {
  ClearList(list, count);
  const int n = ElementsInUse(state);
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(i)];
    for (int f = 0; f < 6; ++f)
      if (takes(e, f)) Append(list, count, e, i, f, plane, valueOf(e));
  }
}

Point2Rec ShapePoint(const ShapeRec &s, int j) {
  return {s.X[static_cast<std::size_t>(j)], s.Y[static_cast<std::size_t>(j)]};
}

} // namespace

void BuildFrontShapes(AppState &state) {
  BuildShapeList(state, state.Mesh.FrontShape, state.Mesh.FrontShapeCount, Plane::Front,
                 IsFrontFace, ComponentValue);
}

void BuildLayerShapes(AppState &state) {
  BuildShapeList(
      state, state.Mesh.LayerShape, state.Mesh.LayerShapeCount, LayerPlane(state),
      [&](const ElementRec &e, int f) { return TakesLayerFace(state, e, f); }, ComponentValue);
}

void BuildAnimationShapes(AppState &state) {
  // Clearing the flag and recording the layer built lets AnimationShapesStale detect a later layer
  // change; the front view records layer 0.
  state.Mesh.AnimationShapesOutdated = false;
  const bool section = state.Mesh.CrossSectionView;
  state.Mesh.AnimationShapesLayer = section ? state.Doc.Product.ActiveLayerNr : std::int16_t(0);
  BuildShapeList(
      state, state.Mesh.AnimationShape, state.Mesh.AnimationShapeCount,
      section ? LayerPlane(state) : Plane::Front,
      [&](const ElementRec &e, int f) {
        return section ? TakesLayerFace(state, e, f) : IsFrontFace(e, f);
      },
      [&](const ElementRec &e) { return BeginTempValue(state, e.Component); });
}

bool AnimationShapesStale(const AppState &state) {
  const MeshData &m = state.Mesh;
  // In the front view the layer does not matter. In a cross-section the list goes stale as soon as
  // the active layer differs from the one it was built for.
  return m.AnimationShapesOutdated ||
         (m.CrossSectionView && m.AnimationShapesLayer != state.Doc.Product.ActiveLayerNr);
}

int LayerViewFace(const Documents &doc, int element) {
  const ElementRec &e = doc.Element[static_cast<std::size_t>(element)];
  // With orientation "2", face 4 is used when its view code is "2" and face 5 otherwise. With any
  // other orientation, face 1 is used when its code is "3" and face 3 otherwise.
  if (doc.Product.LayerOrient.str() == "2") return e.Face[4].ViewCode.str() == "2" ? 4 : 5;
  return e.Face[1].ViewCode.str() == "3" ? 1 : 3;
}

void SelectLayerNodes(AppState &state, int element) {
  // Every handle is cleared first, so a bad element index or an element without a layer polygon
  // leaves no handles at all.
  for (NodeDragRec &h : state.Mesh.NodeDrag) h = NodeDragRec{};
  if (element < 0 || element >= static_cast<int>(state.Doc.Element.size())) return;
  // The last layer shape of the element.
  int shape = -1;
  // When an element has several polygons, the last one in the list is kept.
  for (int i = 0; i < state.Mesh.LayerShapeCount; ++i)
    if (state.Mesh.LayerShape[static_cast<std::size_t>(i)].Element == element) shape = i;
  if (shape < 0) return; // the element has no polygon in the layer view
  const ShapeRec &s = state.Mesh.LayerShape[static_cast<std::size_t>(shape)];
  const int face = LayerViewFace(state.Doc, element);
  const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(element)];
  const int neighbour = e.Face[static_cast<std::size_t>(face)].Neighbour;
  // Handle h sits on polygon point h, and its first corner is the element corner that point came
  // from. Coinciding corners are gathered in the element's own layer and also in the neighbour's
  // layer when the view face touches another element.
  for (int h = 0; h < kHandleCount; ++h) {
    NodeDragRec &node = state.Mesh.NodeDrag[static_cast<std::size_t>(h)];
    node.X = s.X[static_cast<std::size_t>(h)];
    node.Y = s.Y[static_cast<std::size_t>(h)];
    node.Corners[0] = {static_cast<std::int16_t>(element),
                       static_cast<std::int16_t>(FaceCorners(face)[static_cast<std::size_t>(h)])};
    CollectCoincidentCorners(state, h, e.Layer);
    CollectNodeEdges(state.Mesh, h);
    if (neighbour >= 0 && neighbour < static_cast<int>(state.Doc.Element.size()))
      CollectCoincidentCorners(state, h,
                               state.Doc.Element[static_cast<std::size_t>(neighbour)].Layer);
  }
}

void CollectCoincidentCorners(AppState &state, int handle, int layer) {
  NodeDragRec &node = state.Mesh.NodeDrag[static_cast<std::size_t>(handle)];
  int last = 0;
  // The last slot whose Element is not -1 marks where this call continues, so a second call for
  // another layer appends after the corners the first call found.
  for (int j = 0; j < kHandleCorners; ++j)
    if (node.Corners[static_cast<std::size_t>(j)].Element != -1) last = j;
  const CornerRefRec seedRef = node.Corners[0];
  if (seedRef.Element < 0 || seedRef.Element >= static_cast<int>(state.Doc.Element.size())) return;
  const PointRec seed = state.Doc.Element[static_cast<std::size_t>(seedRef.Element)]
                            .Corner[static_cast<std::size_t>(seedRef.Corner)];
  const int slots = std::min<int>(kMaxElements, static_cast<int>(state.Doc.Element.size()));
  for (int j = 0; j < slots; ++j) {
    const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(j)];
    if (e.Layer != layer) continue;
    for (int k = 0; k < 8; ++k) {
      if (j == seedRef.Element && k == seedRef.Corner) continue;
      const PointRec &p = e.Corner[static_cast<std::size_t>(k)];
      // A corner within 1 unit of the seed on every axis counts as the same node and moves with
      // the handle.
      if (std::abs(p.X - seed.X) <= 1 && std::abs(p.Y - seed.Y) <= 1 &&
          std::abs(p.Z - seed.Z) <= 1) {
        // Once the handle's corner slots are full the search stops, and any further coinciding
        // corners will not move.
        if (last + 1 >= kHandleCorners) return; // the handle holds no more corners
        node.Corners[static_cast<std::size_t>(++last)] = {static_cast<std::int16_t>(j),
                                                          static_cast<std::int16_t>(k)};
      }
    }
  }
}

void CollectNodeEdges(MeshData &mesh, int handle) {
  NodeDragRec &node = mesh.NodeDrag[static_cast<std::size_t>(handle)];
  node.EdgeCount = 0;
  for (int i = 0; i < mesh.LayerShapeCount; ++i) {
    const ShapeRec &s = mesh.LayerShape[static_cast<std::size_t>(i)];
    for (int j = 0; j < 4; ++j) {
      // Only polygons with a point exactly on the handle give edges. For that point j, the two
      // edges that do not touch j are taken: for example, j = 0 takes 1->2 and 2->3.
      if (s.X[static_cast<std::size_t>(j)] != node.X || s.Y[static_cast<std::size_t>(j)] != node.Y)
        continue;
      // The two edges that do not touch corner j, k -> k + 1 in ascending k.
      for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        if (k == j || next == j) continue;
        const Point2Rec from = ShapePoint(s, k), to = ShapePoint(s, next);
        auto near = [&node](const Point2Rec &p) {
          return std::abs(p.X - node.X) <= 1 && std::abs(p.Y - node.Y) <= 1;
        };
        // An edge with an end within 1 unit of the handle is left out, so the edges that run to
        // the handle itself never bound its move.
        if (near(from) || near(to)) continue;
        if (node.EdgeCount >= kHandleEdges) return; // the handle holds no more edges
        node.EdgeFrom[static_cast<std::size_t>(node.EdgeCount)] = from;
        node.EdgeTo[static_cast<std::size_t>(node.EdgeCount)] = to;
        ++node.EdgeCount;
      }
    }
  }
}

bool OnOppositeSides(const Point2Rec &p, const Point2Rec &q, const Point2Rec &r,
                     const Point2Rec &s) {
  // For a vertical line, p and q are on the same side when both lie left of it, or when q lies
  // right of it and p lies on or right of it. Every other case counts as opposite, including q
  // exactly on the line.
  if (r.X == s.X) {
    if (q.X < r.X && p.X < r.X) return false;
    if (q.X > r.X && p.X >= r.X) return false;
    return true;
  }
  // The slope is rounded to a whole number, so the line from (0,0) to (3,1) gets slope 0 and is
  // treated as horizontal.
  const std::int64_t m = static_cast<std::int64_t>(
      RoundHalfEven(static_cast<double>(r.Y - s.Y) / static_cast<double>(r.X - s.X)));
  const std::int64_t yq = r.Y + m * (static_cast<std::int64_t>(q.X) - r.X);
  const std::int64_t yp = r.Y + m * (static_cast<std::int64_t>(p.X) - r.X);
  // The same rule is applied to the line's Y at each point's X: a p lying on the line counts with
  // a q above it.
  if (q.Y > yq && p.Y >= yp) return false;
  if (q.Y < yq && p.Y < yp) return false;
  return true;
}

bool NodeMoveAllowed(const NodeDragRec &node, const Point2Rec &candidate) {
  // Side of point p of the line from r to s: the sign of the cross product (s - r) x (p - r).
  auto side = [](const Point2Rec &r, const Point2Rec &s, std::int64_t px, std::int64_t py) {
    // Example: with r=(0,0), s=(10,0) and p=(5,3), cross = 10*3 - 0*5 = 30, giving side 1, one
    // side of the line; a negative cross gives -1, the other side.
    const std::int64_t cross = (static_cast<std::int64_t>(s.X) - r.X) * (py - r.Y) -
                               (static_cast<std::int64_t>(s.Y) - r.Y) * (px - r.X);
    return (cross > 0) - (cross < 0);
  };
  for (int i = 0; i < node.EdgeCount && i < kHandleEdges; ++i) {
    const Point2Rec &r = node.EdgeFrom[static_cast<std::size_t>(i)];
    const Point2Rec &s = node.EdgeTo[static_cast<std::size_t>(i)];
    if (r.X == s.X && r.Y == s.Y) continue; // a collapsed edge bounds nothing
    const int was = side(r, s, node.X, node.Y);
    const int now = side(r, s, candidate.X, candidate.Y);
    // A move is refused when the candidate lands on an edge's line or crosses to its other side. A
    // handle that starts on a line may go to either side.
    if (now == 0 || (was != 0 && now != was)) return false;
  }
  return true;
}

std::string MoveLayerNode(AppState &state, int handle) {
  const NodeDragRec &node = state.Mesh.NodeDrag[static_cast<std::size_t>(handle)];
  const int first = node.Corners[0].Element;
  // Orientation "2" puts the handle's X and Y into the corner's X and Z; any other orientation
  // puts them into Z and Y, the same pairing that ChartX and ChartY use.
  const bool xz = state.Doc.Product.LayerOrient.str() == "2";
  std::vector<ElementRec> elements = state.Doc.Element;
  for (const CornerRefRec &ref : node.Corners) {
    // Empty slots and references outside the element list or outside corners 0..7 are skipped.
    if (ref.Element < 0 || ref.Element >= static_cast<int>(elements.size()) || ref.Corner < 0 ||
        ref.Corner > 7)
      continue;
    ElementRec &e = elements[static_cast<std::size_t>(ref.Element)];
    PointRec &p = e.Corner[static_cast<std::size_t>(ref.Corner)];
    if (xz) {
      p.X = node.X;
      p.Z = node.Y;
    } else {
      p.Z = node.X;
      p.Y = node.Y;
    }
    // The centre is recalculated after each moved corner, because one element can hold several of
    // the handle's corners.
    ElementCentre(e);
  }
  ProductViews &views = state.Windows.Product();
  if (std::string refusal = EditedProductRefusal(state, elements); !refusal.empty()) {
    // The handles go back to the corners as they stand.
    SelectLayerNodes(state, first);
    views.AddPoints2();
    return refusal;
  }
  // Only an accepted edit reaches here. The copy replaces the elements, and the volumes,
  // connections and extents are recalculated. Both shape lists are rebuilt before
  // SelectLayerNodes, which places the handles from the new layer shapes. An empty string returned
  // means the move was taken.
  state.Doc.Element = std::move(elements);
  MarkProductChanged(state);
  state.Windows.Frame().SetStatus();
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcProductExtents(state);
  BuildFrontShapes(state);
  BuildLayerShapes(state);
  views.AddShape1();
  views.AddShape2();
  SelectLayerNodes(state, first);
  views.AddPoints2();
  return std::string();
}

} // namespace caldon
