#include "ui/chart/chart_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace caldon {

Projection::Projection(const View3DSettings &view, const QRectF &chartRect, double depth,
                       const QRectF &fitRect) {
  if (!view.enabled) return;
  m_3d = true;
  m_ortho = view.orthogonal;
  m_cx = chartRect.center().x();
  m_cy = chartRect.center().y();
  m_cz = depth / 2.0;
  const double toRad = std::numbers::pi / 180.0;
  // Rotation r turns the back to the right for r below 360; elevation e lifts the back.
  const double a = view.rotation * toRad;
  const double e = -view.elevation * toRad;
  m_cosA = std::cos(a);
  m_sinA = std::sin(a);
  m_cosE = std::cos(e);
  m_sinE = std::sin(e);
  const double size = std::max({chartRect.width(), chartRect.height(), 1.0});
  m_persp = std::clamp(view.perspective, 0, 100) / 100.0 / (2.0 * size);
  m_zoom = 1.0;
  double fit = 1.0;
  if (!m_ortho && fitRect.isValid()) {
    double right = 0, left = 0, down = 0, up = 0;
    for (double x : {chartRect.left(), chartRect.right()})
      for (double y : {chartRect.top(), chartRect.bottom()})
        for (double z : {0.0, depth}) {
          const QPointF p = map(x, y, z);
          right = std::max(right, p.x() - m_cx);
          left = std::max(left, m_cx - p.x());
          down = std::max(down, p.y() - m_cy);
          up = std::max(up, m_cy - p.y());
        }
    if (right > 0) fit = std::min(fit, (fitRect.right() - m_cx) / right);
    if (left > 0) fit = std::min(fit, (m_cx - fitRect.left()) / left);
    if (down > 0) fit = std::min(fit, (fitRect.bottom() - m_cy) / down);
    if (up > 0) fit = std::min(fit, (m_cy - fitRect.top()) / up);
    fit = std::max(fit, 0.05);
  }
  m_zoom = fit * std::max(view.zoom, 1) / 100.0;
  m_offX = view.horizOffset;
  m_offY = view.vertOffset;
}

QPointF Projection::map(double x, double y, double z) const {
  if (!m_3d) return {x, y};
  double dx = x - m_cx;
  double dy = y - m_cy;
  double sx, sy;
  if (m_ortho) {
    // Oblique view: depth runs up and to the right at 45 degrees.
    sx = dx + z * m_orthoDx;
    sy = dy - z * m_orthoDy;
  } else {
    const double dz = z - m_cz;
    // Turn about the vertical axis, then tilt about the horizontal axis.
    const double x1 = dx * m_cosA - dz * m_sinA;
    const double z1 = dx * m_sinA + dz * m_cosA;
    const double y2 = dy * m_cosE - z1 * m_sinE;
    const double z2 = dy * m_sinE + z1 * m_cosE;
    double f = 1.0;
    if (m_persp > 0) f = 1.0 / std::max(0.05, 1.0 + z2 * m_persp);
    sx = x1 * f;
    sy = y2 * f;
  }
  return {m_cx + sx * m_zoom + m_offX, m_cy + sy * m_zoom + m_offY};
}

double Projection::depthOf(double x, double y, double z) const {
  if (!m_3d) return 0;
  if (m_ortho) return z;
  const double dx = x - m_cx, dy = y - m_cy, dz = z - m_cz;
  const double z1 = dx * m_sinA + dz * m_cosA;
  return dy * m_sinE + z1 * m_cosE;
}

} // namespace caldon
