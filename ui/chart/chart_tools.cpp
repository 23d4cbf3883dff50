#include "ui/chart/chart_tools.h"

#include <algorithm>

#include "ui/chart/chart_host.h"

namespace caldon {

ChartTool::ChartTool(ChartHost *chart, Kind kind) : m_chart(chart), m_kind(kind) {}
ChartTool::~ChartTool() = default;

void ChartTool::changed() {
  if (m_chart) m_chart->invalidate();
}

void ChartTool::setActive(bool on) {
  m_active = on;
  changed();
}

CursorTool::CursorTool(ChartHost *chart) : ChartTool(chart, Kind::Cursor) {}

void CursorTool::setStyle(Style s) {
  m_style = s;
  changed();
}

void CursorTool::setSeries(ChartSeries *s) {
  m_series = s;
  changed();
}

void CursorTool::setFollowMouse(bool on) {
  m_follow = on;
  changed();
}

void CursorTool::setPosition(double x, double y) {
  m_x = x;
  m_y = y;
  m_hasPos = true;
  changed();
}

void CursorTool::setPen(const ChartPen &p) {
  m_pen = p;
  changed();
}

MarksTipTool::MarksTipTool(ChartHost *chart) : ChartTool(chart, Kind::MarksTip) {}

void MarksTipTool::setStyle(MarksStyle s) {
  m_style = s;
  changed();
}

AnnotationTool::AnnotationTool(ChartHost *chart) : ChartTool(chart, Kind::Annotation) {}

void AnnotationTool::setText(const QString &t) {
  m_text = t;
  changed();
}

void AnnotationTool::setPosition(Position p) {
  m_position = p;
  changed();
}

void AnnotationTool::setLeft(int px) {
  m_left = px;
  m_position = Position::Custom;
  changed();
}

void AnnotationTool::setTop(int px) {
  m_top = px;
  m_position = Position::Custom;
  changed();
}

void AnnotationTool::setStyle(const ChartTextStyle &s) {
  m_style = s;
  changed();
}

void AnnotationTool::setColor(const QColor &c) {
  m_color = c;
  changed();
}

void AnnotationTool::setFrameVisible(bool on) {
  m_frame = on;
  changed();
}

RotateTool::RotateTool(ChartHost *chart) : ChartTool(chart, Kind::Rotate) {}

void RotateTool::setSpeed(double degPerPixel) { m_speed = std::clamp(degPerPixel, 0.05, 10.0); }

void RotateTool::setOutlineWhileTurning(bool on) { m_outline = on; }

ColorLineTool::ColorLineTool(ChartHost *chart) : ChartTool(chart, Kind::ColorLine) {}

void ColorLineTool::setAxis(ChartAxisId a) {
  m_axis = a == ChartAxisId::Depth ? ChartAxisId::Bottom : a;
  changed();
}

void ColorLineTool::setValue(double v) {
  m_value = v;
  changed();
}

void ColorLineTool::setAllowDrag(bool on) { m_allowDrag = on; }

void ColorLineTool::setPen(const ChartPen &p) {
  m_pen = p;
  changed();
}

} // namespace caldon
