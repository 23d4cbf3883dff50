#pragma once
// The drawing surface handed to ChartWidget::afterDraw handlers: plain pixel
// drawing and drawing at 3-D chart positions (pixel x, pixel y, depth z) that
// the chart's current 3-D view projects onto the picture.

#include <QFont>
#include <QPainter>
#include <QPen>

#include "ui/chart/chart_projection.h"

namespace caldon {

class ChartCanvas {
public:
  ChartCanvas(QPainter &painter, const Projection &projection, const QRectF &chartRect);

  QPainter &painter() { return m_painter; }
  // The plotting area of the picture being drawn, in pixels.
  QRectF chartRect() const { return m_chartRect; }

  QPen pen() const { return m_pen; }
  void setPen(const QPen &p) { m_pen = p; }
  void setPenColor(const QColor &c) { m_pen.setColor(c); }
  void setPenWidth(int w) { m_pen.setWidth(w); }

  QFont font() const { return m_font; }
  void setFont(const QFont &f) { m_font = f; }
  // Size in points (at 96 pixels per inch, as the chart's texts).
  void setFontSize(double points);
  // Texts are drawn this many times their size (the 3-D zoom when texts zoom).
  void setTextZoom(double z) { m_textZoom = z > 0 ? z : 1.0; }
  QColor fontColor() const { return m_fontColor; }
  void setFontColor(const QColor &c) { m_fontColor = c; }

  // Pixel drawing; texts have their top-left corner at the point.
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void line(double x1, double y1, double x2, double y2);
  void textOut(double x, double y, const QString &text);

  // The same at 3-D positions.
  QPointF calc3DPos(double x, double y, double z) const { return m_proj.map(x, y, z); }
  void moveTo3D(double x, double y, double z);
  void lineTo3D(double x, double y, double z);
  void textOut3D(double x, double y, double z, const QString &text);

private:
  QPainter &m_painter;
  const Projection &m_proj;
  QRectF m_chartRect;
  QPen m_pen;
  QFont m_font;
  QColor m_fontColor = Qt::black;
  double m_textZoom = 1.0;
  QPointF m_pos;
};

} // namespace caldon
