#pragma once
// The ranges of the axes of the side view and the layer view: the whole product at one scale
// on both axes, whatever the shape of the chart.
namespace caldon {

struct AppState;

struct ViewBox {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool operator==(const ViewBox &) const = default;
};

// The extent of the product's elements as the side view shows them (corner x and y), from the
// origin on.
ViewBox FrontViewBox(const AppState &state);
// The same in the plane of the layer view (x and z for layers along y, z and y for layers
// along x), over every layer, so that the view keeps its scale from layer to layer.
ViewBox LayerViewBox(const AppState &state);

// Axis ranges that show `content` whole, centred, at the same mesh units per pixel on both
// axes of a plot of `widthPx` by `heightPx` pixels, with `margin` (a fraction of the content)
// around it. A content without extent on an axis takes the other axis's extent there; one
// without any extent (no product) a square of 4000 units from the origin.
ViewBox EqualScaleRanges(ViewBox content, double widthPx, double heightPx, double margin);

} // namespace caldon
