/*
 * Implements the chart's settings objects. Each setter stores its value and then calls the host's
 * invalidate, directly or through changed(), so the chart lays out and repaints after every
 * change. An automatic axis asks the host for the data range on every minimum() or maximum() call.
 * A fixed axis returns m_min and m_max, and the range-setting calls decide when the automatic
 * range is copied into those fields. Pixel conversions, legend position and legend texts read the
 * host's current layout, so they reflect the last layout made, or the picture being drawn.
 */
#include "ui/chart/chart_parts.h"

#include <cmath>

#include "ui/chart/chart_host.h"
#include "ui/chart/chart_layout.h"

namespace caldon {

// ---- ChartAxis ----

ChartAxis::ChartAxis(ChartHost *chart, ChartAxisId id) : m_chart(chart), m_id(id) {
  // Default axis styling: bold titles, a visible light-grey dotted grid and a solid black axis
  // line one pixel wide.
  m_titleStyle.bold = true;
  m_gridPen = ChartPen{true, QColor(200, 200, 200), 1, Qt::DotLine};
  m_axisPen = ChartPen{true, Qt::black, 1, Qt::SolidLine};
}

void ChartAxis::changed() { m_chart->invalidate(); }

void ChartAxis::setVisible(bool on) {
  m_visible = on;
  changed();
}

void ChartAxis::setAutomatic(bool on) {
  // The automatic range is copied only on a switch from automatic to fixed. If the host reports no
  // data range, the stored ends stay as they were, initially 0 and 0.
  if (!on && m_automatic) {
    // Keep the range in force when the axis becomes fixed.
    double lo, hi;
    if (m_chart->autoRange(m_id, lo, hi)) {
      m_min = lo;
      m_max = hi;
    }
  }
  m_automatic = on;
  changed();
}

double ChartAxis::minimum() const {
  if (m_automatic) {
    double lo, hi;
    // Even in automatic mode, the stored minimum is returned when the host has no data range for
    // this axis.
    if (m_chart->autoRange(m_id, lo, hi)) return lo;
  }
  return m_min;
}

double ChartAxis::maximum() const {
  if (m_automatic) {
    double lo, hi;
    if (m_chart->autoRange(m_id, lo, hi)) return hi;
  }
  return m_max;
}

void ChartAxis::setMinimum(double v) {
  // The axis is fixed first so that the current automatic range is captured. The other end then
  // keeps that value: an automatic range 2..9 followed by setMinimum(0) gives 0..9.
  if (m_automatic) setAutomatic(false);
  m_min = v;
  changed();
}

void ChartAxis::setMaximum(double v) {
  if (m_automatic) setAutomatic(false);
  m_max = v;
  changed();
}

void ChartAxis::setMinMax(double min, double max) {
  // Both ends are replaced, so no automatic range is captured first.
  m_automatic = false;
  m_min = min;
  m_max = max;
  changed();
}

void ChartAxis::adjustMaxMin() {
  double lo, hi;
  // The automatic flag is not changed. Without a data range, the stored ends stay as they are, but
  // the chart still repaints.
  if (m_chart->autoRange(m_id, lo, hi)) {
    m_min = lo;
    m_max = hi;
  }
  changed();
}

void ChartAxis::restoreRange(bool automatic, double min, double max) {
  // The three values are restored exactly as given, with no capture of the automatic range.
  m_automatic = automatic;
  m_min = min;
  m_max = max;
  changed();
}

void ChartAxis::setIncrement(double v) {
  // Zero, negative and NaN increments all store 0, since NaN > 0 is false.
  m_increment = v > 0 ? v : 0;
  changed();
}

void ChartAxis::setTitle(const QString &text) {
  m_title = text;
  changed();
}

void ChartAxis::setTitleVisible(bool on) {
  m_titleVisible = on;
  changed();
}

void ChartAxis::setTitleStyle(const ChartTextStyle &s) {
  m_titleStyle = s;
  changed();
}

void ChartAxis::setLabelsVisible(bool on) {
  m_labelsVisible = on;
  changed();
}

void ChartAxis::setLabelStyle(LabelStyle s) {
  m_labelStyle = s;
  changed();
}

void ChartAxis::setLabelsStyle(const ChartTextStyle &s) {
  m_labelsStyle = s;
  changed();
}

void ChartAxis::setLabelDecimals(int d) {
  // -5 becomes -1, and 15 becomes 10.
  m_labelDecimals = d < 0 ? -1 : std::min(d, 10);
  changed();
}

void ChartAxis::setAxisPen(const ChartPen &p) {
  m_axisPen = p;
  changed();
}

void ChartAxis::setGridPen(const ChartPen &p) {
  m_gridPen = p;
  changed();
}

void ChartAxis::setGridVisible(bool on) {
  // Only the grid pen's visibility flag changes. Its colour, width and style are kept.
  m_gridPen.visible = on;
  changed();
}

double ChartAxis::calcPosValue(double value) const {
  // The ChartAxisId value indexes the layout's axes array directly. With min 0, max 10, start 50
  // and end 250, the value 5 maps to 150.
  return m_chart->currentLayout().axes[static_cast<int>(m_id)].toPixel(value);
}

double ChartAxis::calcPosPoint(double pixel) const {
  return m_chart->currentLayout().axes[static_cast<int>(m_id)].toValue(pixel);
}

double ChartAxis::startPos() const {
  return m_chart->currentLayout().axes[static_cast<int>(m_id)].start;
}
double ChartAxis::endPos() const {
  return m_chart->currentLayout().axes[static_cast<int>(m_id)].end;
}

// ---- ChartHeader ----

ChartHeader::ChartHeader(ChartHost *chart) : m_chart(chart) {
  // Header defaults: 13 px, bold, dark blue text.
  m_style.pixelSize = 13;
  m_style.bold = true;
  m_style.color = QColor(0, 0, 128);
}

void ChartHeader::setText(const QStringList &lines) {
  m_lines = lines;
  m_chart->invalidate();
}

void ChartHeader::add(const QString &line) {
  m_lines << line;
  m_chart->invalidate();
}

void ChartHeader::setVisible(bool on) {
  m_visible = on;
  m_chart->invalidate();
}

void ChartHeader::setStyle(const ChartTextStyle &s) {
  m_style = s;
  m_chart->invalidate();
}

void ChartHeader::setKeepClear(const QRect &area) {
  // Any empty area is normalised to a null QRect so that different empty rectangles compare equal.
  // The chart repaints only when the kept-clear area really changes.
  const QRect kept = area.isEmpty() ? QRect() : area;
  if (kept == m_keepClear) return;
  m_keepClear = kept;
  m_chart->invalidate();
}

// ---- ChartLegend ----

ChartLegend::ChartLegend(ChartHost *chart) : m_chart(chart) {}

void ChartLegend::setVisible(bool on) {
  m_visible = on;
  m_chart->invalidate();
}

void ChartLegend::setAlignment(LegendAlignment a) {
  m_alignment = a;
  m_chart->invalidate();
}

void ChartLegend::setStyle(const ChartTextStyle &s) {
  m_style = s;
  m_chart->invalidate();
}

void ChartLegend::setColor(const QColor &c) {
  m_color = c;
  m_chart->invalidate();
}

void ChartLegend::setFrameVisible(bool on) {
  m_frame = on;
  m_chart->invalidate();
}

int ChartLegend::topPercent() const {
  const ChartLayout &l = m_chart->currentLayout();
  // With a full height of 400, a top of 0 and a legend top at 100, the result is 25. An empty
  // legend rect or a non-positive height gives -1.
  if (l.legendRect.isEmpty() || l.full.height() <= 0) return -1;
  return static_cast<int>(
      std::lround(100.0 * (l.legendRect.top() - l.full.top()) / l.full.height()));
}

QStringList ChartLegend::entries() const {
  QStringList texts;
  for (const LegendEntry &e : m_chart->currentLayout().legend) texts << e.text;
  return texts;
}

// ---- ChartPanel ----

ChartPanel::ChartPanel(ChartHost *chart) : m_chart(chart), m_color(240, 240, 240) {}

void ChartPanel::setColor(const QColor &c) {
  m_color = c;
  m_chart->invalidate();
}

void ChartPanel::setBevelOuter(BevelStyle s) {
  m_bevelOuter = s;
  m_chart->invalidate();
}

void ChartPanel::setBevelInner(BevelStyle s) {
  m_bevelInner = s;
  m_chart->invalidate();
}

void ChartPanel::setBevelWidth(int w) {
  // Bevel width is forced into 1..10, so 0 becomes 1 and 25 becomes 10.
  m_bevelWidth = std::clamp(w, 1, 10);
  m_chart->invalidate();
}

void ChartPanel::setFrameVisible(bool on) {
  m_frame = on;
  m_chart->invalidate();
}

void ChartPanel::setFrameColor(const QColor &c) {
  m_frameColor = c;
  m_chart->invalidate();
}

void ChartPanel::setMargins(const QMargins &m) {
  m_margins = m;
  m_chart->invalidate();
}

// ---- ChartWalls ----

ChartWalls::ChartWalls(ChartHost *chart) : m_chart(chart) {}

void ChartWalls::setVisible(bool on) {
  m_visible = on;
  m_chart->invalidate();
}

void ChartWalls::setColor(const QColor &c) {
  m_color = c;
  m_chart->invalidate();
}

void ChartWalls::setTransparent(bool on) {
  m_transparent = on;
  m_chart->invalidate();
}

} // namespace caldon
