#include "ui/chart/chart_canvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>

namespace caldon {

ChartCanvas::ChartCanvas(QPainter &painter, const Projection &projection, const QRectF &chartRect)
    : m_painter(painter), m_proj(projection), m_chartRect(chartRect), m_pen(Qt::black) {
  m_font = QGuiApplication::font();
  m_font.setPixelSize(11);
}

void ChartCanvas::setFontSize(double points) {
  m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
}

void ChartCanvas::moveTo(double x, double y) { m_pos = QPointF(x, y); }

void ChartCanvas::lineTo(double x, double y) {
  const QPointF to(x, y);
  m_painter.save();
  m_painter.setPen(m_pen);
  m_painter.drawLine(m_pos, to);
  m_painter.restore();
  m_pos = to;
}

void ChartCanvas::line(double x1, double y1, double x2, double y2) {
  moveTo(x1, y1);
  lineTo(x2, y2);
}

void ChartCanvas::textOut(double x, double y, const QString &text) {
  QFont f = m_font;
  if (m_textZoom != 1.0 && f.pixelSize() > 0)
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * m_textZoom))));
  m_painter.save();
  m_painter.setFont(f);
  m_painter.setPen(m_fontColor);
  const QFontMetricsF fm(f);
  m_painter.drawText(QPointF(x, y + fm.ascent()), text);
  m_painter.restore();
}

void ChartCanvas::moveTo3D(double x, double y, double z) { m_pos = m_proj.map(x, y, z); }

void ChartCanvas::lineTo3D(double x, double y, double z) {
  const QPointF to = m_proj.map(x, y, z);
  lineTo(to.x(), to.y());
}

void ChartCanvas::textOut3D(double x, double y, double z, const QString &text) {
  const QPointF p = m_proj.map(x, y, z);
  textOut(p.x(), p.y(), text);
}

} // namespace caldon
