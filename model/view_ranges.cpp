#include "model/view_ranges.h"

#include <algorithm>

#include "model/app_state.h"

namespace caldon {

namespace {

constexpr double kEmptyExtent = 4000;

enum class Plane { Front, XZ, ZY };

ViewBox CornerBox(const AppState &s, Plane plane) {
  ViewBox box; // from the origin on: the views show where the product stands
  const int n =
      std::min<int>(UsableElementCount(s.Doc.ElementCount), static_cast<int>(s.Doc.Element.size()));
  for (int i = 0; i < n; ++i)
    for (const PointRec &c : s.Doc.Element[static_cast<std::size_t>(i)].Corner) {
      const double x = plane == Plane::ZY ? c.Z : c.X;
      const double y = plane == Plane::XZ ? c.Z : c.Y;
      box.xmin = std::min(box.xmin, x);
      box.xmax = std::max(box.xmax, x);
      box.ymin = std::min(box.ymin, y);
      box.ymax = std::max(box.ymax, y);
    }
  return box;
}

} // namespace

ViewBox FrontViewBox(const AppState &s) { return CornerBox(s, Plane::Front); }

ViewBox LayerViewBox(const AppState &s) {
  return CornerBox(s, s.Doc.Product.LayerOrient.str() == "2" ? Plane::XZ : Plane::ZY);
}

ViewBox EqualScaleRanges(ViewBox c, double widthPx, double heightPx, double margin) {
  double w = c.xmax - c.xmin;
  double h = c.ymax - c.ymin;
  if (!(w > 0) && !(h > 0)) {
    c = {0, kEmptyExtent, 0, kEmptyExtent};
    w = h = kEmptyExtent;
  } else if (!(w > 0)) {
    c.xmin -= h / 2;
    c.xmax += h / 2;
    w = h;
  } else if (!(h > 0)) {
    c.ymin -= w / 2;
    c.ymax += w / 2;
    h = w;
  }
  const double pw = std::max(widthPx, 1.0);
  const double ph = std::max(heightPx, 1.0);
  // Units per pixel: the larger of the two needs, so that neither axis clips.
  const double unit = std::max(w / pw, h / ph) * (1 + 2 * std::max(margin, 0.0));
  const double cx = (c.xmin + c.xmax) / 2;
  const double cy = (c.ymin + c.ymax) / 2;
  return {cx - unit * pw / 2, cx + unit * pw / 2, cy - unit * ph / 2, cy + unit * ph / 2};
}

} // namespace caldon
