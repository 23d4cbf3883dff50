#pragma once
// The 3-D view of a chart and the projection of chart pixels onto the picture.

#include <QPointF>
#include <QRectF>

namespace caldon {

// Settings of the 3-D view. Angles are in degrees, 0 to 359; a rotation and an
// elevation of 360 (or 0) look straight at the front of the chart. A rotation
// below 360 turns the back of the chart to the right, an elevation below 360
// lifts the back (the view is from above). Offsets are in pixels, right and down
// positive; zoom is a percentage of the chart's size.
struct View3DSettings {
  bool enabled = false;
  bool orthogonal = true; // oblique view at 45 degrees instead of rotation
  int depthPercent = 15;  // depth as a percentage of the smaller chart side
  int rotation = 345;
  int elevation = 345;
  int perspective = 0; // 0: parallel projection
  int horizOffset = 0;
  int vertOffset = 0;
  int zoom = 100;
  bool zoomText = true; // texts grow and shrink with the zoom

  bool operator==(const View3DSettings &o) const = default;
};

// Maps a chart position (pixel x, pixel y, depth z in pixels, 0 at the front)
// to a point of the picture. In 2-D it is the identity on x and y.
class Projection {
public:
  Projection() = default;
  // With a valid `fitRect`, a turned view (not orthogonal) is first shrunk so that
  // the chart's box stays inside it at a zoom of 100 %.
  Projection(const View3DSettings &view, const QRectF &chartRect, double depth,
             const QRectF &fitRect = QRectF());

  QPointF map(double x, double y, double z) const;
  // Distance from the viewer along the line of sight (larger is further away).
  double depthOf(double x, double y, double z) const;
  bool is3D() const { return m_3d; }
  double zoomFactor() const { return m_zoom; }

private:
  bool m_3d = false;
  bool m_ortho = true;
  double m_cx = 0, m_cy = 0, m_cz = 0;
  double m_cosA = 1, m_sinA = 0, m_cosE = 1, m_sinE = 0;
  double m_persp = 0; // perspective strength per pixel of depth
  double m_zoom = 1;
  double m_offX = 0, m_offY = 0;
  double m_orthoDx = 0.7071067811865476, m_orthoDy = 0.7071067811865476;
};

} // namespace caldon
