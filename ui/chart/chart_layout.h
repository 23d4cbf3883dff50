#pragma once
// Internal: where the parts of a chart go in one picture.

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "ui/chart/chart_projection.h"
#include "ui/chart/chart_types.h"

namespace caldon {

struct AxisScale {
  bool shown = false; // drawn (axis switched on and in use)
  double min = 0, max = 1;
  double start = 0, end = 1; // pixels of min and max
  double increment = 1;
  int decimals = 0;

  double toPixel(double v) const { return start + (v - min) / (max - min) * (end - start); }
  double toValue(double px) const { return min + (px - start) / (end - start) * (max - min); }
};

// Calls f with the value of every tick of a scale, from its minimum up.
template <class F> void forTicks(const AxisScale &sc, F f) {
  if (!(sc.increment > 0)) return;
  const double eps = sc.increment * 1e-7;
  double v = std::ceil((sc.min - eps) / sc.increment) * sc.increment;
  for (int n = 0; v <= sc.max + eps && n < 1000; ++n, v += sc.increment)
    f(std::fabs(v) < eps ? 0.0 : v);
}

// The width of the widest value label a scale draws, in the labels' font `fm`.
inline double widestValueLabel(const AxisScale &sc, const QFontMetricsF &fm) {
  double widest = 0;
  forTicks(sc, [&](double v) {
    widest = std::max(widest, fm.horizontalAdvance(chartNumberText(v, sc.decimals)));
  });
  return widest;
}

// The room kept for the axes' value labels: their height (the bottom axis's font) and the
// widest label of each axis.
struct AxisLabelRoom {
  double height = 0;
  double width[4] = {0, 0, 0, 0};
};

struct LegendEntry {
  QString text;
  QColor color;
  int seriesIndex = -1;
  bool line = false; // drawn as a line sample
  FillStyle fill = FillStyle::Solid;
};

struct ChartLayout {
  QRectF full;
  QRectF inner;
  QRectF headerRect;
  QVector<QRectF> headerLines; // where each line of the header is drawn
  QRectF legendRect;
  QRectF plot; // front face of the plotting area
  double depth = 0;
  int seriesSlots = 1; // depth slots of 2-D series in the 3-D view
  AxisScale axes[4];
  Projection proj;
  QVector<LegendEntry> legend;
  bool legendIsScale = false;
  int legendLabelEvery = 1;
  double legendRowHeight = 0;
};

} // namespace caldon
