#pragma once
// What the parts of a chart (its axes, header, legend, panel and walls, its series and tools)
// ask of the chart that holds them. The chart widget plays this role, so that the parts below
// it need not include it.

#include "ui/chart/chart_types.h"

namespace caldon {

class ChartAxis;
struct ChartLayout;

class ChartHost {
public:
  // A part has changed: the chart lays out again and repaints.
  virtual void invalidate() = 0;
  // The layout as last made; during a drawing, that of the picture being drawn.
  virtual const ChartLayout &currentLayout() const = 0;
  // The range of the data of the series on an axis; false when it has none.
  virtual bool autoRange(ChartAxisId id, double &lo, double &hi) const = 0;
  // One of the chart's axes (the bottom axis is the horizontal axis of every series).
  virtual const ChartAxis &axis(ChartAxisId id) const = 0;

protected:
  ~ChartHost() = default;
};

} // namespace caldon
