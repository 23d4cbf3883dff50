#include "ui/chart/chart_series.h"

#include <algorithm>
#include <cmath>

#include "ui/chart/chart_host.h"
#include "ui/chart/chart_parts.h"

namespace caldon {

namespace {

QColor mix(const QColor &a, const QColor &b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

bool rangeOf(const QVector<double> &v, double &lo, double &hi) {
  if (v.isEmpty()) return false;
  const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
  lo = *mn;
  hi = *mx;
  return true;
}

} // namespace

// ---- ChartSeries ----

ChartSeries::ChartSeries(ChartHost *chart, SeriesKind kind) : m_chart(chart), m_kind(kind) {}
ChartSeries::~ChartSeries() = default;

void ChartSeries::changed() {
  if (m_chart) m_chart->invalidate();
}

void ChartSeries::setTitle(const QString &t) {
  m_title = t;
  changed();
}

void ChartSeries::setColor(const QColor &c) {
  m_color = c;
  changed();
}

void ChartSeries::setVisible(bool on) {
  m_visible = on;
  changed();
}

void ChartSeries::setShowInLegend(bool on) {
  m_showInLegend = on;
  changed();
}

void ChartSeries::setVerticalAxis(ChartAxisId axis) {
  m_vertAxis = axis == ChartAxisId::Right ? ChartAxisId::Right : ChartAxisId::Left;
  changed();
}

void ChartSeries::setMarksVisible(bool on) {
  m_marksVisible = on;
  changed();
}

void ChartSeries::setMarksStyle(MarksStyle s) {
  m_marksStyle = s;
  changed();
}

double ChartSeries::calcXPosValue(double x) const {
  return m_chart->axis(ChartAxisId::Bottom).calcPosValue(x);
}
double ChartSeries::calcYPosValue(double y) const {
  return m_chart->axis(m_vertAxis).calcPosValue(y);
}
double ChartSeries::xScreenToValue(double px) const {
  return m_chart->axis(ChartAxisId::Bottom).calcPosPoint(px);
}
double ChartSeries::yScreenToValue(double py) const {
  return m_chart->axis(m_vertAxis).calcPosPoint(py);
}

// ---- XYSeries ----

XYSeries::XYSeries(ChartHost *chart, SeriesKind kind) : ChartSeries(chart, kind) {}

int XYSeries::add(double x, double y, const QString &label, const QColor &color) {
  m_x.append(x);
  m_y.append(y);
  m_z.append(0);
  m_labels.append(label);
  m_colors.append(color);
  changed();
  return count() - 1;
}

void XYSeries::clear() {
  m_x.clear();
  m_y.clear();
  m_z.clear();
  m_labels.clear();
  m_colors.clear();
  changed();
}

void XYSeries::remove(int i) {
  if (i < 0 || i >= count()) return;
  m_x.removeAt(i);
  m_y.removeAt(i);
  m_z.removeAt(i);
  m_labels.removeAt(i);
  m_colors.removeAt(i);
  changed();
}

void XYSeries::setLabel(int i, const QString &text) {
  if (i < 0 || i >= count()) return;
  m_labels[i] = text;
  changed();
}

double XYSeries::minValue() const {
  double lo, hi;
  return rangeOf(m_y, lo, hi) ? lo : 0.0;
}

double XYSeries::maxValue() const {
  double lo, hi;
  return rangeOf(m_y, lo, hi) ? hi : 0.0;
}

bool XYSeries::xRange(double &lo, double &hi) const { return rangeOf(m_x, lo, hi); }
bool XYSeries::yRange(double &lo, double &hi) const { return rangeOf(m_y, lo, hi); }

void XYSeries::setXValue(int i, double v) {
  if (i < 0 || i >= count()) return;
  m_x[i] = v;
  changed();
}

void XYSeries::setYValue(int i, double v) {
  if (i < 0 || i >= count()) return;
  m_y[i] = v;
  changed();
}

QColor XYSeries::pointColor(int i) const {
  const QColor c = m_colors.value(i);
  return c.isValid() ? c : color();
}

void XYSeries::setPointColor(int i, const QColor &c) {
  if (i < 0 || i >= count()) return;
  m_colors[i] = c;
  changed();
}

void XYSeries::setPointerVisible(bool on) {
  m_pointerVisible = on;
  changed();
}

void XYSeries::setPointerStyle(PointerStyle s) {
  m_pointerStyle = s;
  changed();
}

void XYSeries::setPointerSize(int halfWidth, int halfHeight) {
  m_pointerH = std::max(1, halfWidth);
  m_pointerV = std::max(1, halfHeight);
  changed();
}

void XYSeries::setLineVisible(bool on) {
  m_linePen.visible = on;
  changed();
}

void XYSeries::setLinePen(const ChartPen &p) {
  m_linePen = p;
  changed();
}

void XYSeries::setLineWidth(int w) {
  m_linePen.width = std::max(1, w);
  changed();
}

PointSeries::PointSeries(ChartHost *chart) : XYSeries(chart, SeriesKind::Point) {
  setLineVisible(false);
}

LineSeries::LineSeries(ChartHost *chart) : XYSeries(chart, SeriesKind::Line) {
  setPointerVisible(false);
  setPointerSize(3, 3);
}

Point3DSeries::Point3DSeries(ChartHost *chart) : XYSeries(chart, SeriesKind::Point3D) {
  setLineVisible(false);
  setPointerSize(2, 2);
}

int Point3DSeries::add(double x, double y, double z, const QString &label, const QColor &color) {
  const int i = XYSeries::add(x, y, label, color);
  m_z[i] = z;
  return i;
}

void Point3DSeries::setZValue(int i, double v) {
  if (i < 0 || i >= count()) return;
  m_z[i] = v;
  changed();
}

bool Point3DSeries::zRange(double &lo, double &hi) const { return rangeOf(m_z, lo, hi); }

// ---- MapSeries ----

MapSeries::MapSeries(ChartHost *chart) : ChartSeries(chart, SeriesKind::Map) {
  m_outline = ChartPen{true, Qt::black, 1, Qt::SolidLine};
}

int MapSeries::addPolygon(const QPolygonF &points, const QString &text, double value,
                          const QColor &color) {
  Poly p;
  p.points = points;
  p.text = text;
  p.value = value;
  p.color = color;
  m_polys.append(p);
  changed();
  return count() - 1;
}

void MapSeries::clear() {
  m_polys.clear();
  changed();
}

void MapSeries::remove(int i) {
  if (i < 0 || i >= count()) return;
  m_polys.removeAt(i);
  changed();
}

QString MapSeries::label(int i) const {
  return (i >= 0 && i < count()) ? m_polys[i].text : QString();
}

void MapSeries::setLabel(int i, const QString &text) {
  if (i < 0 || i >= count()) return;
  m_polys[i].text = text;
  changed();
}

double MapSeries::minValue() const {
  if (m_polys.isEmpty()) return 0;
  double v = m_polys[0].value;
  for (const Poly &p : m_polys) v = std::min(v, p.value);
  return v;
}

double MapSeries::maxValue() const {
  if (m_polys.isEmpty()) return 0;
  double v = m_polys[0].value;
  for (const Poly &p : m_polys) v = std::max(v, p.value);
  return v;
}

bool MapSeries::xRange(double &lo, double &hi) const {
  bool any = false;
  for (const Poly &p : m_polys)
    for (const QPointF &pt : p.points) {
      if (!any) {
        lo = hi = pt.x();
        any = true;
      }
      lo = std::min(lo, pt.x());
      hi = std::max(hi, pt.x());
    }
  return any;
}

bool MapSeries::yRange(double &lo, double &hi) const {
  bool any = false;
  for (const Poly &p : m_polys)
    for (const QPointF &pt : p.points) {
      if (!any) {
        lo = hi = pt.y();
        any = true;
      }
      lo = std::min(lo, pt.y());
      hi = std::max(hi, pt.y());
    }
  return any;
}

QPolygonF MapSeries::polygon(int i) const {
  return (i >= 0 && i < count()) ? m_polys[i].points : QPolygonF();
}

double MapSeries::polygonValue(int i) const {
  return (i >= 0 && i < count()) ? m_polys[i].value : 0.0;
}

void MapSeries::setPolygonValue(int i, double v) {
  if (i < 0 || i >= count()) return;
  m_polys[i].value = v;
  changed();
}

QColor MapSeries::polygonColor(int i) const {
  return (i >= 0 && i < count()) ? m_polys[i].color : QColor();
}

void MapSeries::setPolygonColor(int i, const QColor &c) {
  if (i < 0 || i >= count()) return;
  m_polys[i].color = c;
  changed();
}

FillStyle MapSeries::polygonFill(int i) const {
  return (i >= 0 && i < count()) ? m_polys[i].fill : FillStyle::Series;
}

void MapSeries::setPolygonFill(int i, FillStyle s) {
  if (i < 0 || i >= count()) return;
  m_polys[i].fill = s;
  changed();
}

void MapSeries::setFill(FillStyle s) {
  m_fill = s == FillStyle::Series ? FillStyle::Solid : s;
  changed();
}

void MapSeries::setOutlinePen(const ChartPen &p) {
  m_outline = p;
  changed();
}

void MapSeries::setUseColorRange(bool on) {
  m_useRange = on;
  changed();
}

void MapSeries::setLowColor(const QColor &c) {
  m_low = c;
  changed();
}

void MapSeries::setMidColor(const QColor &c) {
  m_mid = c;
  changed();
}

void MapSeries::setHighColor(const QColor &c) {
  m_high = c;
  changed();
}

void MapSeries::setUsePalette(bool on) {
  m_usePalette = on;
  changed();
}

void MapSeries::setPaletteSteps(int steps) {
  m_steps = std::clamp(steps, 1, 256);
  changed();
}

void MapSeries::setPaletteStyle(PaletteStyle s) {
  m_paletteStyle = s;
  changed();
}

QColor MapSeries::paletteColor(int k) const {
  const int n = std::max(1, m_steps);
  const double t = n == 1 ? 1.0 : static_cast<double>(std::clamp(k, 0, n - 1)) / (n - 1);
  if (m_paletteStyle == PaletteStyle::Strong) {
    // Rainbow from blue (low) through cyan, green and yellow to red (high).
    return QColor::fromHsvF(static_cast<float>((1.0 - t) * 240.0 / 360.0), 1.0f, 1.0f);
  }
  if (m_mid.isValid())
    return t < 0.5 ? mix(m_low, m_mid, t * 2) : mix(m_mid, m_high, (t - 0.5) * 2);
  return mix(m_low, m_high, t);
}

QColor MapSeries::valueColor(double v, double lo, double hi) const {
  const double t = hi > lo ? (v - lo) / (hi - lo) : 0.0;
  if (m_useRange) {
    if (m_mid.isValid())
      return t < 0.5 ? mix(m_low, m_mid, t * 2) : mix(m_mid, m_high, (t - 0.5) * 2);
    return mix(m_low, m_high, t);
  }
  if (m_usePalette) {
    const int n = std::max(1, m_steps);
    const int k = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
    return paletteColor(k);
  }
  return color();
}

QColor MapSeries::drawColor(int i) const {
  if (i < 0 || i >= count()) return color();
  if (colorsByValue()) return valueColor(m_polys[i].value);
  return m_polys[i].color.isValid() ? m_polys[i].color : color();
}

} // namespace caldon
