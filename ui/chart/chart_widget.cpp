#include "ui/chart/chart_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_layout.h"

namespace caldon {

namespace {

// Pixels between the header's lines and an area they keep clear of.
constexpr double kHeaderGap = 8;

// A tidy step (1, 2, 2.5 or 5 times a power of ten) that gives at most maxTicks steps.
double niceIncrement(double span, double maxTicks) {
  if (!(span > 0) || maxTicks < 1) return 1;
  const double raw = span / maxTicks;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * mag >= raw) return m * mag;
  return 10 * mag;
}

int decimalsFor(double inc) {
  if (!(inc > 0)) return 0;
  int d = 0;
  double v = inc;
  while (d < 8 && std::fabs(v - std::round(v)) > 1e-6 * std::max(1.0, std::fabs(v))) {
    v *= 10;
    ++d;
  }
  return d;
}

double distToSegment(const QPointF &p, const QPointF &a, const QPointF &b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF q = a + ab * t;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

// ---- ChartTimer ----

void ChartTimer::setEnabled(bool on) {
  if (on)
    m_timer->start();
  else
    m_timer->stop();
}

void ChartTimer::setInterval(int ms) { m_timer->setInterval(std::max(1, ms)); }

// ---- ChartWidget ----

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent), m_header(this), m_legend(this), m_panel(this),
      m_walls(this), m_axes{{this, ChartAxisId::Bottom},
                            {this, ChartAxisId::Left},
                            {this, ChartAxisId::Right},
                            {this, ChartAxisId::Depth}} {
  m_palette = {QColor(255, 0, 0),   QColor(0, 160, 0),   QColor(0, 0, 255),   QColor(255, 128, 0),
               QColor(192, 0, 192), QColor(0, 128, 128), QColor(128, 64, 0),  QColor(0, 0, 128),
               QColor(128, 128, 0), QColor(96, 96, 96),  QColor(0, 192, 255), QColor(128, 0, 0)};
  m_panel.setColor(palette().color(QPalette::Button));
  m_qtimer.setInterval(100);
  connect(&m_qtimer, &QTimer::timeout, this, &ChartWidget::onTimer);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartWidget::~ChartWidget() {
  m_qtimer.stop();
  m_tools.clear();
  m_series.clear();
}

void ChartWidget::invalidate() {
  m_screenLayout.reset();
  // A change made while a picture is drawn (an after-draw handler) shows at the
  // next drawing; repainting from inside the paint would never end.
  if (m_drawLayout)
    m_changedWhileDrawing = true;
  else
    update();
}

// ---- Series ----

QColor ChartWidget::nextSeriesColor() const {
  for (const QColor &c : m_palette) {
    const bool used =
        std::any_of(m_series.begin(), m_series.end(),
                    [&](const std::unique_ptr<ChartSeries> &s) { return s->color() == c; });
    if (!used) return c;
  }
  return m_palette.isEmpty() ? QColor(Qt::red)
                             : m_palette[static_cast<int>(m_series.size()) % m_palette.size()];
}

template <class T> T *ChartWidget::adopt(std::unique_ptr<T> s) {
  T *raw = s.get();
  raw->setColor(nextSeriesColor());
  m_series.push_back(std::move(s));
  invalidate();
  return raw;
}

MapSeries *ChartWidget::addMapSeries() { return adopt(std::make_unique<MapSeries>(this)); }
PointSeries *ChartWidget::addPointSeries() { return adopt(std::make_unique<PointSeries>(this)); }

LineSeries *ChartWidget::addLineSeries() {
  LineSeries *s = adopt(std::make_unique<LineSeries>(this));
  s->setLineWidth(m_defaultLineWidth);
  return s;
}

Point3DSeries *ChartWidget::addPoint3DSeries() {
  return adopt(std::make_unique<Point3DSeries>(this));
}

ChartSeries *ChartWidget::addSeries(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::Map: return addMapSeries();
    case SeriesKind::Point: return addPointSeries();
    case SeriesKind::Line: return addLineSeries();
    case SeriesKind::Point3D: return addPoint3DSeries();
  }
  return nullptr;
}

ChartSeries *ChartWidget::series(int i) const {
  return (i >= 0 && i < seriesCount()) ? m_series[static_cast<size_t>(i)].get() : nullptr;
}

MapSeries *ChartWidget::mapSeries(int i) const { return dynamic_cast<MapSeries *>(series(i)); }
XYSeries *ChartWidget::xySeries(int i) const { return dynamic_cast<XYSeries *>(series(i)); }

int ChartWidget::indexOf(const ChartSeries *s) const {
  for (int i = 0; i < seriesCount(); ++i)
    if (m_series[static_cast<size_t>(i)].get() == s) return i;
  return -1;
}

void ChartWidget::removeSeries(int i) {
  if (i < 0 || i >= seriesCount()) return;
  ChartSeries *s = series(i);
  for (auto &t : m_tools)
    if (t->kind() == ChartTool::Kind::Cursor) {
      auto *c = static_cast<CursorTool *>(t.get());
      if (c->m_series == s) c->m_series = nullptr;
    }
  m_series.erase(m_series.begin() + i);
  invalidate();
}

void ChartWidget::removeSeries(ChartSeries *s) { removeSeries(indexOf(s)); }

void ChartWidget::removeAllSeries() {
  while (!m_series.empty()) removeSeries(seriesCount() - 1);
}

void ChartWidget::setSeriesPalette(const QVector<QColor> &colors) {
  if (!colors.isEmpty()) m_palette = colors;
}

void ChartWidget::setDefaultLineWidth(int w) { m_defaultLineWidth = std::clamp(w, 1, 20); }

// ---- Settings ----

void ChartWidget::setAxesVisible(bool on) {
  m_axesVisible = on;
  invalidate();
}

void ChartWidget::setView3D(const View3DSettings &v) {
  m_view = v;
  m_view.depthPercent = std::clamp(m_view.depthPercent, 0, 1000);
  m_view.zoom = std::clamp(m_view.zoom, 1, 1000);
  invalidate();
}

void ChartWidget::set3D(bool on) {
  m_view.enabled = on;
  invalidate();
}

static int wrapDegrees(int d) { return ((d % 360) + 360) % 360; }

void ChartWidget::setRotation(int degrees) {
  m_view.rotation = wrapDegrees(degrees);
  invalidate();
}

void ChartWidget::setElevation(int degrees) {
  m_view.elevation = wrapDegrees(degrees);
  invalidate();
}

void ChartWidget::setHorizOffset(int px) {
  m_view.horizOffset = px;
  invalidate();
}

void ChartWidget::setVertOffset(int px) {
  m_view.vertOffset = px;
  invalidate();
}

void ChartWidget::setZoom3D(int percent) {
  m_view.zoom = std::clamp(percent, 1, 1000);
  invalidate();
}

void ChartWidget::setDepthPercent(int percent) {
  m_view.depthPercent = std::clamp(percent, 0, 1000);
  invalidate();
}

// ---- Zoom ----

void ChartWidget::zoomPercent(double percent) {
  if (!(percent > 0)) return;
  const ChartAxisId ids[3] = {ChartAxisId::Bottom, ChartAxisId::Left, ChartAxisId::Right};
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = axis(ids[k]).minimum();
    hi[k] = axis(ids[k]).maximum();
  }
  for (int k = 0; k < 3; ++k) {
    ChartAxis &a = axis(ids[k]);
    if (!m_zoomed) m_beforeZoom[k] = {a.isAutomatic(), a.storedMin(), a.storedMax()};
    const double c = (lo[k] + hi[k]) / 2;
    const double h = (hi[k] - lo[k]) / 2 * 100.0 / percent;
    a.setMinMax(c - h, c + h);
  }
  m_zoomed = true;
}

void ChartWidget::undoZoom() {
  if (!m_zoomed) return;
  const ChartAxisId ids[3] = {ChartAxisId::Bottom, ChartAxisId::Left, ChartAxisId::Right};
  for (int k = 0; k < 3; ++k)
    axis(ids[k]).restoreRange(m_beforeZoom[k].automatic, m_beforeZoom[k].min, m_beforeZoom[k].max);
  m_zoomed = false;
}

void ChartWidget::setMouseZoomEnabled(bool on) {
  m_mouseZoom = on;
  if (!on) cancelMouse();
}

void ChartWidget::cancelMouse() {
  m_mouseCancelled = true;
  if (m_zoomDrag) {
    m_zoomDrag = false;
    update();
  }
}

// ---- Tools ----

template <class T> T *ChartWidget::adoptTool(std::unique_ptr<T> t) {
  T *raw = t.get();
  m_tools.push_back(std::move(t));
  invalidate();
  return raw;
}

CursorTool *ChartWidget::addCursorTool() { return adoptTool(std::make_unique<CursorTool>(this)); }
MarksTipTool *ChartWidget::addMarksTipTool() {
  return adoptTool(std::make_unique<MarksTipTool>(this));
}
AnnotationTool *ChartWidget::addAnnotationTool() {
  return adoptTool(std::make_unique<AnnotationTool>(this));
}
RotateTool *ChartWidget::addRotateTool() { return adoptTool(std::make_unique<RotateTool>(this)); }
ColorLineTool *ChartWidget::addColorLineTool() {
  return adoptTool(std::make_unique<ColorLineTool>(this));
}

ChartTool *ChartWidget::tool(int i) const {
  return (i >= 0 && i < toolCount()) ? m_tools[static_cast<size_t>(i)].get() : nullptr;
}

void ChartWidget::removeTool(int i) {
  if (i < 0 || i >= toolCount()) return;
  if (m_tools[static_cast<size_t>(i)].get() == m_dragLine) m_dragLine = nullptr;
  m_tools.erase(m_tools.begin() + i);
  invalidate();
}

void ChartWidget::removeAllTools() {
  m_dragLine = nullptr;
  m_rotating = false;
  m_tools.clear();
  invalidate();
}

// ---- Timer ----

void ChartWidget::onTimer() {
  // A tick that lets window events through must not start the next tick inside it.
  if (m_inTick) return;
  m_inTick = true;
  emit timerTick();
  m_inTick = false;
}

// ---- Ranges and layout ----

bool ChartWidget::axisInUse(ChartAxisId id) const {
  for (const auto &s : m_series) {
    if (!s->isVisible()) continue;
    switch (id) {
      case ChartAxisId::Bottom: return true;
      case ChartAxisId::Left:
      case ChartAxisId::Right:
        if (s->verticalAxis() == id) return true;
        break;
      case ChartAxisId::Depth:
        if (s->kind() == SeriesKind::Point3D) return true;
        break;
    }
  }
  return false;
}

bool ChartWidget::autoRange(ChartAxisId id, double &lo, double &hi) const {
  bool any = false;
  for (const auto &s : m_series) {
    if (!s->isVisible()) continue;
    double a, b;
    bool has = false;
    switch (id) {
      case ChartAxisId::Bottom: has = s->xRange(a, b); break;
      case ChartAxisId::Left:
      case ChartAxisId::Right:
        if (s->verticalAxis() == id) has = s->yRange(a, b);
        break;
      case ChartAxisId::Depth: has = s->zRange(a, b); break;
    }
    if (!has) continue;
    if (!any) {
      lo = a;
      hi = b;
      any = true;
    } else {
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    }
  }
  return any;
}

const ChartLayout &ChartWidget::currentLayout() const {
  if (m_drawLayout) return *m_drawLayout;
  if (!m_screenLayout || m_screenLayout->full != QRectF(rect()))
    m_screenLayout = computeLayout(QRectF(rect()), true);
  return *m_screenLayout;
}

QRectF ChartWidget::chartRect() const { return currentLayout().plot; }

QRectF ChartWidget::headerTextRect() const {
  QRectF box;
  for (const QRectF &line : currentLayout().headerLines) box = box.united(line);
  return box;
}
double ChartWidget::depthPixels() const { return currentLayout().depth; }
Projection ChartWidget::projection() const { return currentLayout().proj; }

// The layout is made in steps, each taking its room from what the steps before it left: the
// panel's edge and margins, the header above, the axes' ranges, the legend on its side, and
// last the plot with room for the axes' labels and titles and, in a 3-D view, the walls.
std::unique_ptr<ChartLayout> ChartWidget::computeLayout(const QRectF &target, bool onScreen) const {
  auto l = std::make_unique<ChartLayout>();
  l->full = target;
  QRectF r = layoutPanel(*l);
  layoutHeader(*l, r, onScreen);
  layoutRanges(*l);
  layoutLegend(*l, r);
  layoutAxes(*l, r);
  int slotCount = 0;
  for (const auto &s : m_series)
    if (s->isVisible() && s->kind() != SeriesKind::Point3D) ++slotCount;
  l->seriesSlots = std::max(1, slotCount);
  placeHeaderLines(*l, onScreen);
  return l;
}

QRectF ChartWidget::layoutPanel(ChartLayout &l) const {
  double edge = 0;
  if (m_panel.bevelOuter() != BevelStyle::None) edge += m_panel.bevelWidth();
  if (m_panel.bevelInner() != BevelStyle::None) edge += m_panel.bevelWidth();
  if (m_panel.frameVisible()) edge = std::max(edge, 3.0);
  const QMargins m = m_panel.margins();
  l.inner =
      l.full.adjusted(edge + m.left(), edge + m.top(), -(edge + m.right()), -(edge + m.bottom()));
  return l.inner;
}

void ChartWidget::layoutHeader(ChartLayout &l, QRectF &r, bool onScreen) const {
  if (!m_header.isVisible() || m_header.text().isEmpty()) return;
  // Its lines go beside an area kept clear where they fit there, else below it.
  const QFontMetricsF fm(m_header.style().font());
  const double h = m_header.text().size() * fm.lineSpacing() + 4;
  double top = r.top();
  const QRectF clear = onScreen ? QRectF(m_header.keepClear()) : QRectF();
  if (!clear.isEmpty() && clear.top() < top + h && clear.bottom() > top) {
    double widest = 0;
    for (const QString &line : m_header.text())
      widest = std::max(widest, fm.horizontalAdvance(line));
    const double rightRoom = r.right() - clear.right() - kHeaderGap;
    const double leftRoom = clear.left() - r.left() - kHeaderGap;
    if (widest > rightRoom && widest > leftRoom) top = std::max(top, clear.bottom() + 2);
  }
  l.headerRect = QRectF(r.left(), top, r.width(), h);
  r.setTop(top + h);
}

void ChartWidget::layoutRanges(ChartLayout &l) const {
  for (int k = 0; k < 4; ++k) {
    const ChartAxis &a = m_axes[k];
    AxisScale &sc = l.axes[k];
    double lo = 0, hi = 1;
    if (a.isAutomatic()) {
      if (!autoRange(a.id(), lo, hi)) {
        lo = 0;
        hi = 1;
      }
    } else {
      lo = a.storedMin();
      hi = a.storedMax();
    }
    if (!(hi > lo)) {
      if (hi == lo) {
        lo -= 1;
        hi += 1;
      } else {
        std::swap(lo, hi);
      }
    }
    sc.min = lo;
    sc.max = hi;
  }
  l.axes[0].shown = m_axesVisible && m_axes[0].isVisible();
  l.axes[1].shown = m_axesVisible && m_axes[1].isVisible() &&
                    (axisInUse(ChartAxisId::Left) || !axisInUse(ChartAxisId::Right));
  l.axes[2].shown = m_axesVisible && m_axes[2].isVisible() && axisInUse(ChartAxisId::Right);
  l.axes[3].shown =
      m_view.enabled && m_axesVisible && m_axes[3].isVisible() && axisInUse(ChartAxisId::Depth);
}

void ChartWidget::legendEntries(ChartLayout &l) const {
  const MapSeries *scaleSeries = nullptr;
  for (const auto &s : m_series)
    if (s->isVisible() && s->kind() == SeriesKind::Map) {
      auto *ms = static_cast<const MapSeries *>(s.get());
      if (ms->colorsByValue() && ms->count() > 0) {
        scaleSeries = ms;
        break;
      }
    }
  if (scaleSeries) {
    // The colour scale of a value-coloured map, highest value first.
    l.legendIsScale = true;
    const int n = scaleSeries->paletteSteps() > 1 ? scaleSeries->paletteSteps() : 10;
    const double lo = scaleSeries->minValue(), hi = scaleSeries->maxValue();
    const int dec = decimalsFor(niceIncrement(hi - lo, n)) + 1;
    for (int k = n - 1; k >= 0; --k) {
      LegendEntry e;
      double v;
      if (!scaleSeries->useColorRange()) {
        v = lo + k * (hi - lo) / n;
        e.color = scaleSeries->paletteColor(k);
      } else {
        v = n > 1 ? lo + k * (hi - lo) / (n - 1) : hi;
        e.color = scaleSeries->valueColor(v, lo, hi);
      }
      e.text = chartNumberText(v, std::min(dec, 3));
      l.legend.append(e);
    }
    return;
  }
  for (int i = 0; i < seriesCount(); ++i) {
    const ChartSeries *s = series(i);
    if (!s->isVisible() || !s->showInLegend() || s->title().isEmpty()) continue;
    LegendEntry e;
    e.text = s->title();
    e.color = s->color();
    e.seriesIndex = i;
    if (s->kind() == SeriesKind::Line) e.line = true;
    if (s->kind() == SeriesKind::Map) e.fill = static_cast<const MapSeries *>(s)->fill();
    l.legend.append(e);
  }
}

void ChartWidget::layoutLegend(ChartLayout &l, QRectF &r) const {
  if (m_legend.isVisible()) legendEntries(l);
  if (l.legend.isEmpty()) return;
  const QFontMetricsF fm(m_legend.style().font());
  double textW = 0;
  for (const LegendEntry &e : l.legend) textW = std::max(textW, fm.horizontalAdvance(e.text));
  const double sym = l.legendIsScale ? 16 : 22;
  const int n = static_cast<int>(l.legend.size());
  if (m_legend.alignment() == LegendAlignment::Right ||
      m_legend.alignment() == LegendAlignment::Left) {
    // One column of entries beside the chart.
    double rowH = fm.height() + 2;
    double h;
    if (l.legendIsScale) {
      const double avail = std::max(40.0, r.height() - 10);
      rowH = std::clamp((avail - fm.height() - 8) / n, 2.0, fm.height() + 2);
      l.legendLabelEvery = std::max(1, static_cast<int>(std::ceil((fm.height() + 1) / rowH)));
      h = n * rowH + fm.height() + 8;
    } else {
      h = n * rowH + 8;
    }
    l.legendRowHeight = rowH;
    const double w = 6 + sym + 6 + textW + 6;
    h = std::min(h, r.height());
    if (m_legend.alignment() == LegendAlignment::Right) {
      l.legendRect = QRectF(r.right() - w, r.top() + 4, w, h);
      r.setRight(r.right() - w - 8);
    } else {
      l.legendRect = QRectF(r.left(), r.top() + 4, w, h);
      r.setLeft(r.left() + w + 8);
    }
    return;
  }
  // One row of entries across the chart.
  l.legendRowHeight = fm.height() + 2;
  double w;
  if (l.legendIsScale) {
    w = std::min(r.width(), n * 16.0 + 12);
  } else {
    w = 6;
    for (const LegendEntry &e : l.legend) w += sym + 4 + fm.horizontalAdvance(e.text) + 10;
    w = std::min(w, r.width());
  }
  const double h = l.legendIsScale ? 14 + fm.height() + 8 : fm.height() + 8;
  const double x = r.left() + (r.width() - w) / 2;
  if (m_legend.alignment() == LegendAlignment::Top) {
    l.legendRect = QRectF(x, r.top() + 2, w, h);
    r.setTop(r.top() + h + 6);
  } else {
    l.legendRect = QRectF(x, r.bottom() - h - 2, w, h);
    r.setBottom(r.bottom() - h - 6);
  }
  if (l.legendIsScale)
    l.legendLabelEvery = std::max(1, static_cast<int>(std::ceil((textW + 6) / 16.0)));
}

// Room for axis labels and titles. The labels drawn follow from the ticks, and the ticks from
// the room that the labels leave for the plot: lay out with the widest labels known, measure
// every label that layout draws, and lay out again with more room until all of them fit. The
// widths only grow, so this settles.
void ChartWidget::layoutAxes(ChartLayout &l, const QRectF &area) const {
  AxisLabelRoom room;
  room.height = QFontMetricsF(m_axes[0].labelsStyle().font()).height();
  for (int k = 0; k < 4; ++k) {
    // A first guess from the ends of the range.
    const ChartAxis &a = m_axes[k];
    if (!a.labelsVisible()) continue;
    const QFontMetricsF fm(a.labelsStyle().font());
    const AxisScale &sc = l.axes[k];
    const double inc = niceIncrement(sc.max - sc.min, 8);
    const int dec = a.labelDecimals() >= 0 ? a.labelDecimals() : decimalsFor(inc);
    room.width[k] = std::max(fm.horizontalAdvance(chartNumberText(sc.min, dec)),
                             fm.horizontalAdvance(chartNumberText(sc.max, dec)));
  }
  placePlot(l, area, room);
  for (int pass = 0; pass < 6 && widenToDrawnLabels(l, room); ++pass) placePlot(l, area, room);
}

double ChartWidget::axisTitleHeight(int k) const {
  const ChartAxis &a = m_axes[k];
  if (!a.isTitleVisible() || a.title().isEmpty()) return 0.0;
  return QFontMetricsF(a.titleStyle().font()).height() + 4;
}

void ChartWidget::placePlot(ChartLayout &l, const QRectF &area, const AxisLabelRoom &room) const {
  const AxisScale &bottom = l.axes[0];
  const bool leftShown = l.axes[1].shown, rightShown = l.axes[2].shown;
  double leftM = 4, rightM = 8, topM = room.height / 2 + 2, bottomM = 4;
  if (leftShown) leftM = 6 + room.width[1] + 4 + axisTitleHeight(1);
  if (rightShown) rightM = 6 + room.width[2] + 4 + axisTitleHeight(2);
  if (bottom.shown)
    bottomM = 6 + (m_axes[0].labelsVisible() ? room.height + 2 : 0) + axisTitleHeight(0);
  if (bottom.shown && !rightShown) rightM = std::max(rightM, room.width[0] / 2 + 2);
  QRectF plot = area.adjusted(leftM, topM, -rightM, -bottomM);
  placeWalls(l, plot, room);
  if (plot.width() < 10) plot.setWidth(10);
  if (plot.height() < 10) plot.setHeight(10);
  l.plot = plot;
  placeTicks(l, room);
}

void ChartWidget::placeWalls(ChartLayout &l, QRectF &plot, const AxisLabelRoom &room) const {
  l.depth = 0;
  if (!m_view.enabled) return;
  const double base = std::max(0.0, std::min(plot.width(), plot.height()));
  double d = m_view.depthPercent / 100.0 * base;
  if (m_view.orthogonal) {
    // The back of the box goes up and to the right: keep it inside.
    const double maxShift = 0.45 * base;
    d = std::min(d, maxShift / 0.7071067811865476);
    const double shift = d * 0.7071067811865476;
    plot.setRight(plot.right() - shift);
    plot.setTop(plot.top() + shift);
    if (l.axes[3].shown) plot.setRight(plot.right() - room.width[3] - 6);
  }
  l.depth = d;
}

void ChartWidget::placeTicks(ChartLayout &l, const AxisLabelRoom &room) const {
  const QRectF &plot = l.plot;
  AxisScale &bottom = l.axes[0];
  AxisScale &left = l.axes[1];
  AxisScale &right = l.axes[2];
  AxisScale &depth = l.axes[3];
  bottom.start = plot.left();
  bottom.end = plot.right();
  left.start = right.start = plot.bottom();
  left.end = right.end = plot.top();
  depth.start = 0;
  depth.end = l.depth > 0 ? l.depth : 1;
  for (int k = 0; k < 4; ++k) {
    AxisScale &sc = l.axes[k];
    const ChartAxis &a = m_axes[k];
    const double len = std::fabs(sc.end - sc.start);
    double spacing;
    if (k == 0) {
      spacing = std::max(48.0, room.width[0] + 16);
    } else {
      spacing = std::max(24.0, room.height * 2);
    }
    sc.increment = a.increment() > 0 ? a.increment()
                                     : niceIncrement(sc.max - sc.min, std::max(1.0, len / spacing));
    // Never more than a few hundred ticks, whatever increment was asked for.
    if ((sc.max - sc.min) / sc.increment > 400) sc.increment = niceIncrement(sc.max - sc.min, 400);
    sc.decimals = a.labelDecimals() >= 0 ? a.labelDecimals() : decimalsFor(sc.increment);
  }

  l.proj = Projection(m_view, plot, l.depth, plot);
  if (!m_view.enabled) return;
  // Ticks of a turned view follow the axes' lengths on the picture.
  const Projection &pr = l.proj;
  const QPointF lines[4][2] = {
      {pr.map(plot.left(), plot.bottom(), 0), pr.map(plot.right(), plot.bottom(), 0)},
      {pr.map(plot.left(), plot.bottom(), 0), pr.map(plot.left(), plot.top(), 0)},
      {pr.map(plot.right(), plot.bottom(), 0), pr.map(plot.right(), plot.top(), 0)},
      {pr.map(plot.right(), plot.bottom(), 0), pr.map(plot.right(), plot.bottom(), l.depth)}};
  for (int k = 0; k < 4; ++k) {
    AxisScale &sc = l.axes[k];
    const ChartAxis &a = m_axes[k];
    if (a.increment() > 0) continue;
    const QPointF d = lines[k][1] - lines[k][0];
    const double len = std::hypot(d.x(), d.y());
    // Neighbouring labels must clear each other across or along the picture.
    double across = 1e9;
    if (std::fabs(d.y()) > 1e-6)
      across = std::min(across, std::max(24.0, room.height * 2) * len / std::fabs(d.y()));
    if (std::fabs(d.x()) > 1e-6)
      across = std::min(across, std::max(48.0, room.width[k] + 16) * len / std::fabs(d.x()));
    across = std::max(across, 16.0);
    sc.increment = niceIncrement(sc.max - sc.min, std::max(1.0, len / across));
    sc.decimals = a.labelDecimals() >= 0 ? a.labelDecimals() : decimalsFor(sc.increment);
  }
}

bool ChartWidget::widenToDrawnLabels(const ChartLayout &l, AxisLabelRoom &room) const {
  bool widened = false;
  for (int k = 0; k < 4; ++k) {
    const ChartAxis &a = m_axes[k];
    if (!a.labelsVisible()) continue;
    const double w = widestValueLabel(l.axes[k], QFontMetricsF(a.labelsStyle().font()));
    if (w > room.width[k] + 0.01) {
      room.width[k] = w;
      widened = true;
    }
  }
  return widened;
}

void ChartWidget::placeHeaderLines(ChartLayout &l, bool onScreen) const {
  if (l.headerRect.isEmpty()) return;
  const QFontMetricsF fm(m_header.style().font());
  const QRectF clear = onScreen ? QRectF(m_header.keepClear()) : QRectF();
  const double lo = l.inner.left(), hi = l.inner.right();
  double y = l.headerRect.top() + 2;
  for (const QString &line : m_header.text()) {
    // Centred over the plotting area, kept inside the chart.
    const double w = fm.horizontalAdvance(line);
    double x = std::clamp(l.plot.center().x(), lo + w / 2, std::max(lo + w / 2, hi - w / 2));
    QRectF box(x - w / 2, y, w, fm.height());
    if (!clear.isEmpty() && box.intersects(clear)) {
      // As near the centre as the area allows: on its right, or else on its left.
      const double rightX = clear.right() + kHeaderGap + w / 2;
      const double leftX = clear.left() - kHeaderGap - w / 2;
      if (rightX + w / 2 <= hi)
        x = std::max(x, rightX);
      else if (leftX - w / 2 >= lo)
        x = std::min(x, leftX);
      box.moveLeft(x - w / 2);
    }
    l.headerLines.append(box);
    y += fm.lineSpacing();
  }
}

// ---- Hit test ----

bool ChartWidget::hitTest(const QPointF &pos, int &seriesIndex, int &valueIndex) const {
  const ChartLayout &l = currentLayout();
  int slot = l.seriesSlots;
  for (int si = seriesCount() - 1; si >= 0; --si) {
    const ChartSeries *s = series(si);
    if (!s->isVisible()) continue;
    if (s->kind() != SeriesKind::Point3D) --slot;
    const AxisScale &hx = l.axes[0];
    const AxisScale &vy = l.axes[static_cast<int>(s->verticalAxis())];
    const double zMid = l.proj.is3D() ? (slot + 0.5) * l.depth / l.seriesSlots : 0;
    if (s->kind() == SeriesKind::Map) {
      auto *ms = static_cast<const MapSeries *>(s);
      for (int i = ms->count() - 1; i >= 0; --i) {
        const QPolygonF poly = ms->polygon(i);
        QPolygonF px;
        px.reserve(poly.size());
        for (const QPointF &pt : poly)
          px << l.proj.map(hx.toPixel(pt.x()), vy.toPixel(pt.y()), zMid);
        if (px.boundingRect().isEmpty()) continue;
        if (px.containsPoint(pos, Qt::OddEvenFill)) {
          seriesIndex = si;
          valueIndex = i;
          return true;
        }
      }
      continue;
    }
    auto *xs = static_cast<const XYSeries *>(s);
    const double tol = std::max(4, std::max(xs->pointerHorizSize(), xs->pointerVertSize()) + 2);
    double best = tol + 1;
    int bestI = -1;
    QPointF prev;
    for (int i = 0; i < xs->count(); ++i) {
      double z = zMid;
      if (s->kind() == SeriesKind::Point3D)
        z = l.axes[3].toPixel(static_cast<const Point3DSeries *>(s)->zValue(i));
      const QPointF p = l.proj.map(hx.toPixel(xs->xValue(i)), vy.toPixel(xs->yValue(i)), z);
      const double d = std::hypot(p.x() - pos.x(), p.y() - pos.y());
      if (d <= tol && d < best) {
        best = d;
        bestI = i;
      }
      if (bestI < 0 && i > 0 && xs->lineVisible() && distToSegment(pos, prev, p) <= 3) {
        const double dp = std::hypot(prev.x() - pos.x(), prev.y() - pos.y());
        bestI = dp <= d ? i - 1 : i;
        best = tol; // a nearer point still wins
      }
      prev = p;
    }
    if (bestI >= 0) {
      seriesIndex = si;
      valueIndex = bestI;
      return true;
    }
  }
  return false;
}

// ---- Mouse ----

ColorLineTool *ChartWidget::lineAt(const QPoint &pos) const {
  // A line a few pixels wide is hard to hit exactly: it takes the mouse within this distance.
  constexpr double kGrabDistance = 6;
  const ChartLayout &l = currentLayout();
  if (!l.plot.adjusted(-2, -2, 2, 2).contains(pos)) return nullptr;
  ColorLineTool *nearest = nullptr;
  double best = kGrabDistance;
  for (const auto &t : m_tools) {
    if (t->kind() != ChartTool::Kind::ColorLine || !t->isActive()) continue;
    auto *line = static_cast<ColorLineTool *>(t.get());
    if (!line->allowDrag()) continue;
    const AxisScale &sc = l.axes[static_cast<int>(line->axis())];
    const double px = sc.toPixel(line->value());
    const double d = line->isVertical() ? std::fabs(px - pos.x()) : std::fabs(px - pos.y());
    // The nearest line wins where two lie within reach; the first of equals.
    if (d < best || (d == best && !nearest)) {
      best = d;
      nearest = line;
    }
  }
  return nearest;
}

void ChartWidget::showLineCursor(const QPoint &pos) {
  const ColorLineTool *line = m_dragLine ? m_dragLine : lineAt(pos);
  if (line) {
    setCursor(line->isVertical() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    m_lineCursor = true;
  } else if (m_lineCursor) {
    unsetCursor();
    m_lineCursor = false;
  }
}

void ChartWidget::handlePress(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  const Qt::MouseButton button = e->button();
  m_mouseCancelled = false;
  emit mousePressed(button, e->modifiers(), pos);

  if (button == Qt::LeftButton) {
    if (ColorLineTool *line = lineAt(pos)) {
      m_dragLine = line;
      return;
    }
  }

  int si = -1, vi = -1;
  if (hitTest(QPointF(pos), si, vi)) emit seriesClicked(si, vi, button, e->modifiers(), pos);

  if (button != Qt::LeftButton || m_mouseCancelled) return;
  if (m_view.enabled) {
    for (auto &t : m_tools)
      if (t->kind() == ChartTool::Kind::Rotate && t->isActive()) {
        m_rotating = true;
        m_rotateLast = pos;
        return;
      }
  }
  if (m_mouseZoom && currentLayout().plot.contains(pos)) {
    m_zoomDrag = true;
    m_zoomStart = m_zoomEnd = pos;
  }
}

void ChartWidget::mousePressEvent(QMouseEvent *e) { handlePress(e); }

void ChartWidget::mouseDoubleClickEvent(QMouseEvent *e) {
  emit doubleClicked(e->position().toPoint());
  handlePress(e);
}

void ChartWidget::updateFollowingTools(const QPointF &pos) {
  bool repaint = false;
  const ChartLayout &l = currentLayout();
  for (auto &t : m_tools) {
    if (!t->isActive()) continue;
    if (t->kind() == ChartTool::Kind::Cursor) {
      auto *c = static_cast<CursorTool *>(t.get());
      if (!c->m_follow || !l.plot.contains(pos)) continue;
      const ChartAxisId v = c->m_series ? c->m_series->verticalAxis() : ChartAxisId::Left;
      c->m_x = l.axes[0].toValue(pos.x());
      c->m_y = l.axes[static_cast<int>(v)].toValue(pos.y());
      c->m_hasPos = true;
      repaint = true;
    } else if (t->kind() == ChartTool::Kind::MarksTip) {
      auto *tip = static_cast<MarksTipTool *>(t.get());
      QString text;
      int si, vi;
      if (hitTest(pos, si, vi)) {
        const ChartSeries *s = series(si);
        const AxisScale &hx = l.axes[0];
        const AxisScale &vy = l.axes[static_cast<int>(s->verticalAxis())];
        if (s->kind() == SeriesKind::Map) {
          auto *ms = static_cast<const MapSeries *>(s);
          const QString v = chartNumberText(ms->polygonValue(vi), 3);
          text = tip->m_style == MarksStyle::Value ? v
                 : tip->m_style == MarksStyle::Label
                     ? ms->polygonText(vi)
                     : ms->polygonText(vi) + QStringLiteral(": ") + v;
        } else {
          auto *xs = static_cast<const XYSeries *>(s);
          const QString x = chartNumberText(xs->xValue(vi), std::max(hx.decimals + 1, 2));
          const QString y = chartNumberText(xs->yValue(vi), std::max(vy.decimals + 1, 2));
          text = tip->m_style == MarksStyle::Value   ? y
                 : tip->m_style == MarksStyle::Label ? xs->label(vi)
                                                     : x + QStringLiteral("  ") + y;
        }
      }
      if (text != tip->m_text || (!text.isEmpty() && tip->m_pos != pos.toPoint())) repaint = true;
      tip->m_text = text;
      tip->m_pos = pos.toPoint();
    }
  }
  if (repaint) update();
}

void ChartWidget::mouseMoveEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  updateFollowingTools(QPointF(pos));
  if (m_dragLine || e->buttons() == Qt::NoButton) showLineCursor(pos);
  if (m_dragLine) {
    const ChartLayout &l = currentLayout();
    const AxisScale &sc = l.axes[static_cast<int>(m_dragLine->axis())];
    const double px = m_dragLine->isVertical() ? pos.x() : pos.y();
    m_dragLine->setValue(std::clamp(sc.toValue(px), sc.min, sc.max));
  } else if (m_rotating) {
    const QPoint d = pos - m_rotateLast;
    double speed = 0.5;
    for (auto &t : m_tools)
      if (t->kind() == ChartTool::Kind::Rotate) speed = static_cast<RotateTool *>(t.get())->speed();
    m_rotateLast = pos;
    m_view.rotation = wrapDegrees(m_view.rotation - static_cast<int>(std::lround(d.x() * speed)));
    m_view.elevation = wrapDegrees(m_view.elevation + static_cast<int>(std::lround(d.y() * speed)));
    invalidate();
  } else if (m_zoomDrag) {
    m_zoomEnd = pos;
    update();
  }
  emit mouseMoved(e->buttons(), e->modifiers(), pos);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent *e) {
  const QPoint pos = e->position().toPoint();
  emit mouseReleased(e->button(), e->modifiers(), pos);
  if (m_zoomDrag && e->button() == Qt::LeftButton) {
    m_zoomDrag = false;
    const QPoint d = pos - m_zoomStart;
    if (d.x() > 5 && d.y() > 5) {
      const ChartLayout &l = currentLayout();
      const QRectF rr = QRectF(m_zoomStart, pos).normalized().intersected(l.plot);
      double v[3][2];
      v[0][0] = l.axes[0].toValue(rr.left());
      v[0][1] = l.axes[0].toValue(rr.right());
      for (int k = 1; k < 3; ++k) {
        v[k][0] = l.axes[k].toValue(rr.bottom());
        v[k][1] = l.axes[k].toValue(rr.top());
      }
      for (int k = 0; k < 3; ++k) {
        ChartAxis &a = m_axes[k];
        if (!m_zoomed) m_beforeZoom[k] = {a.isAutomatic(), a.storedMin(), a.storedMax()};
        a.setMinMax(v[k][0], v[k][1]);
      }
      m_zoomed = true;
    } else if (d.x() < -5 || d.y() < -5) {
      undoZoom();
    }
    update();
  }
  m_dragLine = nullptr;
  m_rotating = false;
  emit clicked(e->button(), e->modifiers(), pos);
}

void ChartWidget::leaveEvent(QEvent *e) {
  for (auto &t : m_tools)
    if (t->kind() == ChartTool::Kind::MarksTip)
      static_cast<MarksTipTool *>(t.get())->m_text.clear();
  update();
  QWidget::leaveEvent(e);
}

void ChartWidget::resizeEvent(QResizeEvent *e) {
  m_screenLayout.reset();
  QWidget::resizeEvent(e);
}

// ---- Drawing entry points ----

void ChartWidget::paintEvent(QPaintEvent *) {
  QPainter p(this);
  renderChart(p, rect(), ChartRenderOptions{true});
  if (m_zoomDrag) {
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(m_zoomStart, m_zoomEnd).normalized());
  }
}

QImage ChartWidget::toImage(const QSize &size, bool interactiveTools) {
  const QSize s = size.isValid() && !size.isEmpty() ? size : this->size();
  QImage img(s, QImage::Format_ARGB32_Premultiplied);
  img.fill(m_panel.color());
  QPainter p(&img);
  renderChart(p, QRect(QPoint(0, 0), s), ChartRenderOptions{interactiveTools});
  p.end();
  return img;
}

void ChartWidget::renderChart(QPainter &painter, const QRect &target,
                              const ChartRenderOptions &opt) {
  const bool onScreen = QRectF(target) == QRectF(rect()) && painter.device() == this;
  // The drawing keeps a layout of its own: handlers may change the chart meanwhile.
  std::unique_ptr<ChartLayout> own = onScreen ? std::make_unique<ChartLayout>(currentLayout())
                                              : computeLayout(QRectF(target), false);
  const ChartLayout *l = own.get();
  const ChartLayout *prev = m_drawLayout;
  if (!prev) m_changedWhileDrawing = false;
  m_drawLayout = l;
  painter.save();
  drawPanel(painter, *l);
  drawHeader(painter, *l);
  drawBack(painter, *l);
  drawAxes(painter, *l);
  drawSeries(painter, *l);
  drawLegend(painter, *l);
  drawTools(painter, *l, false);
  {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    ChartCanvas canvas(painter, l->proj, l->plot);
    if (m_view.enabled && m_view.zoomText) canvas.setTextZoom(m_view.zoom / 100.0);
    emit afterDraw(canvas);
    painter.restore();
  }
  if (opt.interactiveTools) drawTools(painter, *l, true);
  painter.restore();
  m_drawLayout = prev;
  if (!prev && !onScreen && m_changedWhileDrawing) update();
}

// ---- Clipboard ----

void ChartWidget::copyToClipboard(const QSize &size) {
  QApplication::clipboard()->setImage(toImage(size, false).convertToFormat(QImage::Format_RGB32));
}

} // namespace caldon
