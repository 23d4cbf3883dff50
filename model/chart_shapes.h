#pragma once
// Element faces as chart polygons for the side view, the layer view and the colour map, and
// the geometry of dragging a mesh corner in the layer view.
#include <cstdint>
#include <string>

#include "model/shape_records.h"

namespace caldon {

struct AppState;
struct Documents;
struct MeshData;

// Faces with view code "1" of every element: chart X = corner x, Y = corner y; Value = the
// element's component code.
void BuildFrontShapes(AppState &state);
// Faces of the active layer's elements whose view code equals LayerOrient ("2": X = x,
// Y = z; "3": X = z, Y = y); Value = the component code.
void BuildLayerShapes(AppState &state);
// The layer faces when CrossSectionView is on, else the front faces; Value = the begin
// temperature of the element's component, rounded (halves to even). The shapes are then those of
// the product as it is: AnimationShapesOutdated is cleared, and AnimationShapesLayer names the
// layer they show (0 for the front view).
void BuildAnimationShapes(AppState &state);
// Whether the colour map's shapes no longer show what the map is to show: the elements were
// derived anew since they were built (AnimationShapesOutdated), or in the cross-section view the
// active layer is another than the one they show.
bool AnimationShapesStale(const AppState &state);

// The face of the element shown in the layer view (4 or 5 for LayerOrient "2", else 1 or 3).
int LayerViewFace(const Documents &doc, int element);

// Puts the four handles on the corners of the element's layer-view face.
void SelectLayerNodes(AppState &state, int element);
// Appends to the handle's corner list every corner of the layer lying within 1 unit of the
// handle's own corner on each axis (the own corner excluded).
void CollectCoincidentCorners(AppState &state, int handle, int layer);
// Collects the far edges of the layer polygons around the handle.
void CollectNodeEdges(MeshData &mesh, int handle);
// True when p and q do not lie strictly on the same side of the line through r with the
// rounded slope of r-s (a vertical line when r and s share their X).
bool OnOppositeSides(const Point2Rec &p, const Point2Rec &q, const Point2Rec &r,
                     const Point2Rec &s);
// The drag guard of the layer view: true when the handle may be put at `candidate`, that is
// when the candidate lies strictly on the same side as the handle's position before the drag
// of the exact line through every far edge of the handle. Inside that region every polygon
// around the node keeps its orientation and a positive area, so no element turns inside out,
// overlaps another or loses its volume. A handle whose position lies on one of those lines (a
// mesh already collapsed there) may leave it to either side.
bool NodeMoveAllowed(const NodeDragRec &node, const Point2Rec &candidate);
// Moves every corner of the handle to its position, then refreshes volumes, connections,
// shapes, views and handles. When the product would then not open again or could not be
// calculated (EditedProductRefusal) nothing moves, the handles are put back on the corners and the
// refusal is returned in the language of the state; empty after a move.
std::string MoveLayerNode(AppState &state, int handle);

} // namespace caldon
