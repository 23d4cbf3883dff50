#pragma once
// The three demonstration charts: a polygon map, a line graph on two axes and
// a rotated 3-D point cloud.

namespace caldon {
class ChartWidget;

// A 40 by 20 element cross-section of a product, coloured by temperature.
void buildPolygonMap(ChartWidget &chart);
// Temperatures on the left axis and a percentage on the right axis over time.
void buildLineGraph(ChartWidget &chart);
// Points on a twisted ring, turned and tilted in the 3-D view.
void buildPointCloud(ChartWidget &chart);
} // namespace caldon
