// Drawing of a chart: every picture (screen, image, printer, metafile) is drawn here.

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "ui/chart/chart_layout.h"
#include "ui/chart/chart_widget.h"

namespace caldon {

namespace {

QPen toPen(const ChartPen &cp) {
  if (!cp.visible) return QPen(Qt::NoPen);
  QPen pen(cp.color, cp.width, cp.style);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

Qt::BrushStyle hatchOf(FillStyle f) {
  switch (f) {
    case FillStyle::Horizontal: return Qt::HorPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    case FillStyle::FDiagonal: return Qt::FDiagPattern;
    case FillStyle::BDiagonal: return Qt::BDiagPattern;
    case FillStyle::Cross: return Qt::CrossPattern;
    case FillStyle::DiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

bool isHatch(FillStyle f) { return hatchOf(f) != Qt::NoBrush; }

// Hatch lines stand out from the fill: black, or white on very dark colours.
QColor contrastOf(const QColor &c) {
  return qGray(c.rgb()) > 60 ? QColor(Qt::black) : QColor(Qt::white);
}

// Fills a polygon in a fill style and colour (hatches over the colour).
void fillPolygon(QPainter &p, const QPolygonF &poly, FillStyle fill, const QColor &color) {
  if (fill == FillStyle::Clear) return;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(poly);
  if (isHatch(fill)) {
    p.setBrush(QBrush(contrastOf(color), hatchOf(fill)));
    p.drawPolygon(poly);
  }
}

void drawPointer(QPainter &p, const QPointF &c, PointerStyle style, double hw, double hh) {
  switch (style) {
    case PointerStyle::Rectangle: p.drawRect(QRectF(c.x() - hw, c.y() - hh, 2 * hw, 2 * hh)); break;
    case PointerStyle::Circle: p.drawEllipse(c, hw, hh); break;
    case PointerStyle::Triangle:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - hh), QPointF(c.x() + hw, c.y() + hh),
                               QPointF(c.x() - hw, c.y() + hh)}));
      break;
    case PointerStyle::Diamond:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - hh), QPointF(c.x() + hw, c.y()),
                               QPointF(c.x(), c.y() + hh), QPointF(c.x() - hw, c.y())}));
      break;
    case PointerStyle::Cross:
      p.drawLine(QPointF(c.x() - hw, c.y() - hh), QPointF(c.x() + hw, c.y() + hh));
      p.drawLine(QPointF(c.x() - hw, c.y() + hh), QPointF(c.x() + hw, c.y() - hh));
      break;
  }
}

void drawBevel(QPainter &p, const QRectF &r, BevelStyle style, int width) {
  if (style == BevelStyle::None) return;
  const QColor light = style == BevelStyle::Raised ? QColor(255, 255, 255) : QColor(128, 128, 128);
  const QColor dark = style == BevelStyle::Raised ? QColor(128, 128, 128) : QColor(255, 255, 255);
  for (int i = 0; i < width; ++i) {
    const QRectF q = r.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5);
    p.setPen(light);
    p.drawLine(q.topLeft(), q.topRight());
    p.drawLine(q.topLeft(), q.bottomLeft());
    p.setPen(dark);
    p.drawLine(q.bottomLeft(), q.bottomRight());
    p.drawLine(q.topRight(), q.bottomRight());
  }
}

void drawTextAt(QPainter &p, const QPointF &anchor, const QString &text, Qt::Alignment align) {
  const QFontMetricsF fm(p.font());
  const double w = fm.horizontalAdvance(text);
  double x = anchor.x(), y = anchor.y();
  if (align & Qt::AlignHCenter)
    x -= w / 2;
  else if (align & Qt::AlignRight)
    x -= w;
  if (align & Qt::AlignVCenter)
    y += (fm.ascent() - fm.descent()) / 2;
  else if (align & Qt::AlignTop)
    y += fm.ascent();
  else if (align & Qt::AlignBottom)
    y -= fm.descent();
  p.drawText(QPointF(x, y), text);
}

// The anchor of a text drawn centred on it, moved as little as the text needs to lie inside the
// rectangle; a text wider or taller than the rectangle is centred in it that way.
QPointF centredInside(const QPointF &anchor, const QFontMetricsF &fm, const QString &text,
                      const QRectF &inside) {
  const double halfWidth = fm.horizontalAdvance(text) / 2;
  const double halfHeight = (fm.ascent() + fm.descent()) / 2;
  const auto keep = [](double v, double low, double high) {
    return low <= high ? std::clamp(v, low, high) : (low + high) / 2;
  };
  return QPointF(keep(anchor.x(), inside.left() + halfWidth, inside.right() - halfWidth),
                 keep(anchor.y(), inside.top() + halfHeight, inside.bottom() - halfHeight));
}

void drawRotatedTitle(QPainter &p, const QPointF &center, const QString &text, double degrees) {
  p.save();
  p.translate(center);
  p.rotate(degrees);
  drawTextAt(p, QPointF(0, 0), text, Qt::AlignHCenter | Qt::AlignVCenter);
  p.restore();
}

// Where an axis stands in a picture: its line, the side its ticks point to and how its labels
// lie against the ticks.
struct AxisPlace {
  QPointF from, to;
  QPointF tickDir;
  Qt::Alignment align;
};

AxisPlace axisPlace(const ChartLayout &l, int k) {
  const QRectF &r = l.plot;
  const Projection &pr = l.proj;
  switch (k) {
    case 0:
      return {pr.map(r.left(), r.bottom(), 0), pr.map(r.right(), r.bottom(), 0), QPointF(0, 1),
              Qt::AlignHCenter | Qt::AlignTop};
    case 1:
      return {pr.map(r.left(), r.bottom(), 0), pr.map(r.left(), r.top(), 0), QPointF(-1, 0),
              Qt::AlignRight | Qt::AlignVCenter};
    case 2:
      // In 3-D the right axis stands at the back, beside the back wall.
      return {pr.map(r.right(), r.bottom(), l.depth), pr.map(r.right(), r.top(), l.depth),
              QPointF(1, 0), Qt::AlignLeft | Qt::AlignVCenter};
    default:
      return {pr.map(r.right(), r.bottom(), 0), pr.map(r.right(), r.bottom(), l.depth),
              QPointF(1, 0), Qt::AlignLeft | Qt::AlignVCenter};
  }
}

// The point of value v on axis k.
QPointF tickPoint(const ChartLayout &l, int k, double v) {
  const QRectF &r = l.plot;
  const Projection &pr = l.proj;
  const double px = l.axes[k].toPixel(v);
  switch (k) {
    case 0: return pr.map(px, r.bottom(), 0);
    case 1: return pr.map(r.left(), px, 0);
    case 2: return pr.map(r.right(), px, l.depth);
    default: return pr.map(r.right(), r.bottom(), px);
  }
}

// The grid of a scale in its pen: `lines` draws what stands at the pixel of each tick.
template <class Lines>
void drawGridLines(QPainter &p, const AxisScale &sc, const ChartPen &pen, Lines lines) {
  p.setPen(toPen(pen));
  forTicks(sc, [&](double v) { lines(sc.toPixel(v)); });
}

// A tick at point t of the axis, and its label unless the axis hides them.
void drawTick(QPainter &p, const ChartAxis &a, const AxisPlace &at, const QPointF &t,
              const QString &text) {
  p.setPen(toPen(a.axisPen()));
  p.drawLine(t, t + at.tickDir * 4);
  if (!a.labelsVisible() || text.isEmpty()) return;
  p.setPen(a.labelsStyle().color);
  drawTextAt(p, t + at.tickDir * 6, text, at.align);
}

// The bottom axis labelled with the texts of a series' points: a tick at each point in the
// range whose text keeps clear of the one drawn before it.
void drawTextTicks(QPainter &p, const ChartLayout &l, int k, const ChartAxis &a,
                   const XYSeries &texts) {
  const AxisScale &sc = l.axes[k];
  const AxisPlace at = axisPlace(l, k);
  const QFontMetricsF fm(p.font());
  double lastRight = -1e9;
  for (int i = 0; i < texts.count(); ++i) {
    const double v = texts.xValue(i);
    if (v < sc.min || v > sc.max) continue;
    const QString text = texts.label(i);
    const double w = fm.horizontalAdvance(text);
    const QPointF t = tickPoint(l, k, v);
    if (t.x() - w / 2 < lastRight + 4) continue;
    lastRight = t.x() + w / 2;
    drawTick(p, a, at, t, text);
  }
}

// The axis's title beside its labels (`fm`: the labels' font): under the bottom axis, turned
// up beside the left axis, turned down beside the right one, after the depth axis.
void drawAxisTitle(QPainter &p, const ChartLayout &l, int k, const ChartAxis &a,
                   const QFontMetricsF &fm) {
  const AxisPlace at = axisPlace(l, k);
  const bool threeD = l.proj.is3D();
  p.setFont(a.titleStyle().font());
  p.setPen(a.titleStyle().color);
  const double th = QFontMetricsF(p.font()).height();
  const double labelsH = a.labelsVisible() ? fm.height() + 2 : 0;
  const double labelW = a.labelsVisible() ? widestValueLabel(l.axes[k], fm) : 0;
  const QPointF mid = (at.from + at.to) / 2;
  switch (k) {
    case 0:
      drawTextAt(
          p, QPointF(mid.x(), (threeD ? mid.y() : std::max(at.from.y(), at.to.y())) + 6 + labelsH),
          a.title(), Qt::AlignHCenter | Qt::AlignTop);
      break;
    case 1: {
      const double x = threeD ? mid.x() - 10 - labelW - th / 2 : l.inner.left() + th / 2 + 1;
      drawRotatedTitle(p, QPointF(std::max(x, l.inner.left() + th / 2), mid.y()), a.title(), -90);
      break;
    }
    case 2:
      drawRotatedTitle(p, QPointF(std::max(at.from.x(), at.to.x()) + 10 + labelW + th / 2, mid.y()),
                       a.title(), 90);
      break;
    default:
      drawTextAt(p, mid + QPointF(14 + labelW, 0), a.title(), Qt::AlignLeft | Qt::AlignVCenter);
      break;
  }
}

} // namespace

void ChartWidget::drawPanel(QPainter &p, const ChartLayout &l) const {
  p.fillRect(l.full, m_panel.color());
  const int bw = m_panel.bevelWidth();
  QRectF r = l.full;
  if (m_panel.bevelOuter() != BevelStyle::None) {
    drawBevel(p, r, m_panel.bevelOuter(), bw);
    r.adjust(bw, bw, -bw, -bw);
  }
  if (m_panel.bevelInner() != BevelStyle::None) drawBevel(p, r, m_panel.bevelInner(), bw);
  if (m_panel.frameVisible()) {
    p.setPen(QPen(m_panel.frameColor(), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(l.full.adjusted(1.5, 1.5, -1.5, -1.5));
  }
}

void ChartWidget::drawHeader(QPainter &p, const ChartLayout &l) const {
  if (l.headerRect.isEmpty()) return;
  p.setFont(m_header.style().font());
  p.setPen(m_header.style().color);
  const QStringList lines = m_header.text();
  for (int i = 0; i < lines.size() && i < l.headerLines.size(); ++i) {
    const QRectF &box = l.headerLines[i];
    drawTextAt(p, QPointF(box.center().x(), box.top()), lines[i], Qt::AlignHCenter | Qt::AlignTop);
  }
}

void ChartWidget::drawBack(QPainter &p, const ChartLayout &l) const {
  if (!m_walls.isVisible()) return;
  const QRectF &r = l.plot;
  const QBrush wallBrush = m_walls.isTransparent() ? QBrush(Qt::NoBrush) : QBrush(m_walls.color());
  p.setPen(QPen(QColor(96, 96, 96), 1));
  if (!l.proj.is3D()) {
    p.setBrush(wallBrush);
    p.drawRect(r);
    return;
  }
  const Projection &pr = l.proj;
  const double d = l.depth;
  auto face = [&](std::initializer_list<QVector3D> pts) {
    QPolygonF poly;
    for (const QVector3D &v : pts) poly << pr.map(v.x(), v.y(), v.z());
    return poly;
  };
  const float L = static_cast<float>(r.left()), R = static_cast<float>(r.right());
  const float T = static_cast<float>(r.top()), B = static_cast<float>(r.bottom());
  const float D = static_cast<float>(d);
  p.setBrush(wallBrush);
  p.drawPolygon(face({{L, T, D}, {R, T, D}, {R, B, D}, {L, B, D}}));
  p.setBrush(m_walls.isTransparent() ? QBrush(Qt::NoBrush) : QBrush(m_walls.color().darker(106)));
  p.drawPolygon(face({{L, T, 0}, {L, B, 0}, {L, B, D}, {L, T, D}}));
  p.drawPolygon(face({{L, B, 0}, {R, B, 0}, {R, B, D}, {L, B, D}}));
}

void ChartWidget::drawAxes(QPainter &p, const ChartLayout &l) const {
  p.setBrush(Qt::NoBrush);
  drawGrids(p, l);
  for (int k = 0; k < 4; ++k)
    if (l.axes[k].shown) drawAxis(p, l, k);
}

void ChartWidget::drawGrids(QPainter &p, const ChartLayout &l) const {
  const QRectF &r = l.plot;
  const Projection &pr = l.proj;
  const bool threeD = pr.is3D();
  const double d = l.depth;
  // The bottom axis's lines stand on it; in 3-D on the back wall and across the floor.
  if (l.axes[0].shown && m_axes[0].gridVisible())
    drawGridLines(p, l.axes[0], m_axes[0].gridPen(), [&](double x) {
      if (!threeD) {
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
      } else {
        p.drawLine(pr.map(x, r.top(), d), pr.map(x, r.bottom(), d));
        p.drawLine(pr.map(x, r.bottom(), 0), pr.map(x, r.bottom(), d));
      }
    });
  // The vertical axis drawn (the left, else the right) lies across; in 3-D across the back wall
  // and the left wall.
  const int vk = l.axes[1].shown ? 1 : 2;
  if (l.axes[vk].shown && m_axes[vk].gridVisible())
    drawGridLines(p, l.axes[vk], m_axes[vk].gridPen(), [&](double y) {
      if (!threeD) {
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
      } else {
        p.drawLine(pr.map(r.left(), y, d), pr.map(r.right(), y, d));
        p.drawLine(pr.map(r.left(), y, 0), pr.map(r.left(), y, d));
      }
    });
  // The depth axis's lines lie across the floor of a 3-D view.
  if (threeD && l.axes[3].shown && m_axes[3].gridVisible())
    drawGridLines(p, l.axes[3], m_axes[3].gridPen(), [&](double z) {
      p.drawLine(pr.map(r.left(), r.bottom(), z), pr.map(r.right(), r.bottom(), z));
    });
}

void ChartWidget::drawAxis(QPainter &p, const ChartLayout &l, int k) const {
  const AxisScale &sc = l.axes[k];
  const ChartAxis &a = m_axes[k];
  const AxisPlace at = axisPlace(l, k);
  p.setPen(toPen(a.axisPen()));
  p.drawLine(at.from, at.to);
  p.setFont(a.labelsStyle().font());
  const QFontMetricsF fm(p.font());
  if (const XYSeries *texts = k == 0 ? labelSeries(a) : nullptr)
    drawTextTicks(p, l, k, a, *texts);
  else
    forTicks(sc, [&](double v) {
      drawTick(p, a, at, tickPoint(l, k, v), chartNumberText(v, sc.decimals));
    });
  if (a.isTitleVisible() && !a.title().isEmpty()) drawAxisTitle(p, l, k, a, fm);
}

const XYSeries *ChartWidget::labelSeries(const ChartAxis &a) const {
  if (a.labelStyle() == ChartAxis::LabelStyle::Value) return nullptr;
  for (const auto &s : m_series) {
    if (!s->isVisible() || s->kind() == SeriesKind::Map) continue;
    auto *xs = static_cast<const XYSeries *>(s.get());
    bool hasText = false;
    for (int i = 0; i < xs->count() && !hasText; ++i) hasText = !xs->label(i).isEmpty();
    if (hasText || a.labelStyle() == ChartAxis::LabelStyle::Text) return xs;
  }
  return nullptr;
}

void ChartWidget::drawSeries(QPainter &p, const ChartLayout &l) const {
  const bool threeD = l.proj.is3D();
  // Slots in the depth of the 3-D view: the first series at the front.
  std::vector<std::pair<int, int>> order; // (series index, slot)
  int slot = 0;
  for (int i = 0; i < seriesCount(); ++i) {
    const ChartSeries *s = series(i);
    if (!s->isVisible()) continue;
    order.emplace_back(i, s->kind() == SeriesKind::Point3D ? -1 : slot);
    if (s->kind() != SeriesKind::Point3D) ++slot;
  }
  if (threeD)
    std::stable_sort(order.begin(), order.end(),
                     [](auto a, auto b) { return a.second > b.second; });
  p.save();
  if (!threeD) p.setClipRect(l.plot.adjusted(-1, -1, 1, 1));
  for (auto [i, sl] : order) {
    const ChartSeries *s = series(i);
    switch (s->kind()) {
      case SeriesKind::Map: drawMap(p, l, *static_cast<const MapSeries *>(s), sl); break;
      case SeriesKind::Point:
      case SeriesKind::Line: drawXY(p, l, *static_cast<const XYSeries *>(s), sl); break;
      case SeriesKind::Point3D: drawPoint3D(p, l, *static_cast<const Point3DSeries *>(s)); break;
    }
  }
  p.restore();
}

void ChartWidget::drawMap(QPainter &p, const ChartLayout &l, const MapSeries &s, int slot) const {
  const AxisScale &hx = l.axes[0];
  const AxisScale &vy = l.axes[static_cast<int>(s.verticalAxis())];
  const bool threeD = l.proj.is3D();
  const double z = threeD ? slot * l.depth / l.seriesSlots : 0;
  const bool byValue = s.colorsByValue();
  const double lo = byValue ? s.minValue() : 0, hi = byValue ? s.maxValue() : 0;
  QVector<QColor> palette;
  if (byValue && !s.useColorRange()) {
    palette.resize(s.paletteSteps());
    for (int k = 0; k < palette.size(); ++k) palette[k] = s.paletteColor(k);
  }
  const QPen outline = toPen(s.outlinePen());
  const double sx = (hx.end - hx.start) / (hx.max - hx.min);
  const double sy = (vy.end - vy.start) / (vy.max - vy.min);
  QPolygonF px;
  p.setRenderHint(QPainter::Antialiasing, false);
  const int n = s.count();
  for (int i = 0; i < n; ++i) {
    const QPolygonF poly = s.polygon(i);
    if (poly.size() < 2) continue;
    px.resize(poly.size());
    bool degenerate = true;
    for (int k = 0; k < poly.size(); ++k) {
      const double x = hx.start + (poly[k].x() - hx.min) * sx;
      const double y = vy.start + (poly[k].y() - vy.min) * sy;
      px[k] = threeD ? l.proj.map(x, y, z) : QPointF(x, y);
      if (poly[k] != poly[0]) degenerate = false;
    }
    // Polygons without area (anchors of the colour scale) are not drawn.
    if (degenerate) continue;
    QColor c;
    if (byValue) {
      const double v = s.polygonValue(i);
      if (!palette.isEmpty()) {
        const double t = hi > lo ? (v - lo) / (hi - lo) : 0.0;
        c = palette[std::clamp(static_cast<int>(std::floor(t * palette.size())), 0,
                               static_cast<int>(palette.size()) - 1)];
      } else {
        c = s.valueColor(v, lo, hi);
      }
    } else {
      c = s.polygonColor(i);
      if (!c.isValid()) c = s.color();
    }
    FillStyle fill = s.polygonFill(i);
    if (fill == FillStyle::Series) fill = s.fill();
    if (fill == FillStyle::Solid) {
      p.setPen(outline);
      p.setBrush(c);
      p.drawPolygon(px);
    } else {
      fillPolygon(p, px, fill, c);
      p.setPen(outline);
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(px);
    }
  }
  if (s.marksVisible()) {
    p.setFont(ChartTextStyle{QString(), 10}.font());
    p.setPen(Qt::black);
    const QFontMetricsF fm(p.font());
    // A value near the edge of the plot moves in so that it is read whole, not cut by the frame.
    const QRectF inside = l.plot.adjusted(1, 1, -1, -1);
    for (int i = 0; i < n; ++i) {
      const QPolygonF poly = s.polygon(i);
      if (poly.isEmpty() || poly.boundingRect().isEmpty()) continue;
      QPointF c(0, 0);
      for (const QPointF &pt : poly) c += pt;
      c /= poly.size();
      QPointF pc(hx.toPixel(c.x()), vy.toPixel(c.y()));
      if (threeD) pc = l.proj.map(pc.x(), pc.y(), z);
      QString text;
      switch (s.marksStyle()) {
        case MarksStyle::Label: text = s.polygonText(i); break;
        case MarksStyle::Value: text = chartNumberText(s.polygonValue(i), 1); break;
        case MarksStyle::XY:
          text = s.polygonText(i) + QLatin1Char(' ') + chartNumberText(s.polygonValue(i), 1);
          break;
      }
      if (!threeD) pc = centredInside(pc, fm, text, inside);
      drawTextAt(p, pc, text, Qt::AlignHCenter | Qt::AlignVCenter);
    }
  }
}

void ChartWidget::drawXY(QPainter &p, const ChartLayout &l, const XYSeries &s, int slot) const {
  const AxisScale &hx = l.axes[0];
  const AxisScale &vy = l.axes[static_cast<int>(s.verticalAxis())];
  const bool threeD = l.proj.is3D();
  const double z0 = threeD ? slot * l.depth / l.seriesSlots : 0;
  const double z1 = threeD ? (slot + 1) * l.depth / l.seriesSlots : 0;
  const int n = s.count();
  QPolygonF pts(n);
  for (int i = 0; i < n; ++i) {
    const double x = hx.toPixel(s.xValue(i)), y = vy.toPixel(s.yValue(i));
    pts[i] = threeD ? l.proj.map(x, y, z0) : QPointF(x, y);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  if (s.lineVisible() && n >= 2) {
    if (threeD) {
      // A ribbon through the depth of the series' slot.
      const QColor side = s.color();
      p.setPen(QPen(side.darker(140), 1));
      p.setBrush(side);
      for (int i = 0; i + 1 < n; ++i) {
        const double xa = hx.toPixel(s.xValue(i)), ya = vy.toPixel(s.yValue(i));
        const double xb = hx.toPixel(s.xValue(i + 1)), yb = vy.toPixel(s.yValue(i + 1));
        p.drawPolygon(QPolygonF({l.proj.map(xa, ya, z0), l.proj.map(xb, yb, z0),
                                 l.proj.map(xb, yb, z1), l.proj.map(xa, ya, z1)}));
      }
    } else {
      QPen pen = toPen(s.linePen());
      pen.setColor(s.color());
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(pts);
    }
  }
  if (s.pointerVisible()) {
    const QRectF inside = l.plot.adjusted(-1, -1, 1, 1);
    p.save();
    p.setClipping(false);
    for (int i = 0; i < n; ++i) {
      if (!threeD && !inside.contains(pts[i])) continue;
      const QColor c = s.pointColor(i);
      p.setPen(QPen(c.darker(160), 1));
      p.setBrush(c);
      drawPointer(p, pts[i], s.pointerStyle(), s.pointerHorizSize(), s.pointerVertSize());
    }
    p.restore();
  }
  if (s.marksVisible()) {
    p.setFont(ChartTextStyle{QString(), 10}.font());
    const QFontMetricsF fm(p.font());
    for (int i = 0; i < n; ++i) {
      QString text;
      switch (s.marksStyle()) {
        case MarksStyle::Label: text = s.label(i); break;
        case MarksStyle::Value: text = chartNumberText(s.yValue(i), vy.decimals + 1); break;
        case MarksStyle::XY:
          text = chartNumberText(s.xValue(i), hx.decimals + 1) + QLatin1Char(' ') +
                 chartNumberText(s.yValue(i), vy.decimals + 1);
          break;
      }
      if (text.isEmpty()) continue;
      const double w = fm.horizontalAdvance(text) + 6;
      const QRectF box(pts[i].x() - w / 2, pts[i].y() - s.pointerVertSize() - fm.height() - 6, w,
                       fm.height() + 2);
      p.setPen(QColor(128, 128, 128));
      p.setBrush(QColor(255, 255, 225));
      p.drawRect(box);
      p.setPen(Qt::black);
      drawTextAt(p, box.center(), text, Qt::AlignHCenter | Qt::AlignVCenter);
    }
  }
}

void ChartWidget::drawPoint3D(QPainter &p, const ChartLayout &l, const Point3DSeries &s) const {
  const AxisScale &hx = l.axes[0];
  const AxisScale &vy = l.axes[static_cast<int>(s.verticalAxis())];
  const AxisScale &dz = l.axes[3];
  const int n = s.count();
  QPolygonF pts(n);
  std::vector<double> depth(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = hx.toPixel(s.xValue(i)), y = vy.toPixel(s.yValue(i));
    const double z = l.proj.is3D() ? dz.toPixel(s.zValue(i)) : 0;
    pts[i] = l.proj.map(x, y, z);
    depth[static_cast<size_t>(i)] = l.proj.depthOf(x, y, z);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  if (s.lineVisible() && n >= 2) {
    QPen pen = toPen(s.linePen());
    pen.setColor(s.color());
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts);
  }
  if (!s.pointerVisible()) return;
  std::vector<int> idx(static_cast<size_t>(n));
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    return depth[static_cast<size_t>(a)] > depth[static_cast<size_t>(b)];
  });
  const double f = l.proj.is3D() ? l.proj.zoomFactor() : 1.0;
  for (int i : idx) {
    const QColor c = s.pointColor(i);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    drawPointer(p, pts[i], s.pointerStyle(), s.pointerHorizSize() * f, s.pointerVertSize() * f);
  }
}

void ChartWidget::drawLegend(QPainter &p, const ChartLayout &l) const {
  if (l.legend.isEmpty() || l.legendRect.isEmpty()) return;
  const QRectF &r = l.legendRect;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(m_legend.frameVisible() ? QPen(QColor(96, 96, 96)) : QPen(Qt::NoPen));
  p.setBrush(m_legend.color().isValid() ? QBrush(m_legend.color()) : QBrush(Qt::NoBrush));
  p.drawRect(r);
  p.setFont(m_legend.style().font());
  const QFontMetricsF fm(p.font());
  const bool vertical = m_legend.alignment() == LegendAlignment::Right ||
                        m_legend.alignment() == LegendAlignment::Left;
  const int n = static_cast<int>(l.legend.size());

  auto symbol = [&](const LegendEntry &e, const QRectF &box) {
    if (e.line) {
      p.setPen(QPen(e.color, 2));
      p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      return;
    }
    QPolygonF poly(QRectF(box.left(), box.top() + 1, box.width(), box.height() - 2));
    fillPolygon(p, poly, e.fill == FillStyle::Clear ? FillStyle::Solid : e.fill, e.color);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(box.left(), box.top() + 1, box.width(), box.height() - 2));
  };

  if (l.legendIsScale) {
    if (vertical) {
      const double x = r.left() + 6, w = 16;
      double y = r.top() + 4 + fm.height() / 2;
      const double rowH = l.legendRowHeight;
      for (int k = 0; k < n; ++k) {
        p.fillRect(QRectF(x, y + k * rowH, w, rowH + 0.5), l.legend[k].color);
      }
      p.setPen(QColor(64, 64, 64));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(x, y, w, n * rowH));
      p.setPen(m_legend.style().color);
      for (int k = 0; k < n; ++k) {
        if (k % l.legendLabelEvery != 0 && k != n - 1) continue;
        if (k == n - 1 && k % l.legendLabelEvery != 0 &&
            (n - 1) % l.legendLabelEvery < l.legendLabelEvery / 2 + 1 && n > 1)
          continue;
        drawTextAt(p, QPointF(x + w + 6, y + (k + 0.5) * rowH), l.legend[k].text,
                   Qt::AlignLeft | Qt::AlignVCenter);
      }
    } else {
      // Low values at the left.
      const double w = (r.width() - 12) / n;
      const double y = r.top() + 4;
      for (int k = 0; k < n; ++k)
        p.fillRect(QRectF(r.left() + 6 + k * w, y, w + 0.5, 14), l.legend[n - 1 - k].color);
      p.setPen(m_legend.style().color);
      for (int k = 0; k < n; k += l.legendLabelEvery)
        drawTextAt(p, QPointF(r.left() + 6 + (k + 0.5) * w, y + 16), l.legend[n - 1 - k].text,
                   Qt::AlignHCenter | Qt::AlignTop);
    }
    return;
  }

  const double rowH = l.legendRowHeight;
  if (vertical) {
    for (int k = 0; k < n; ++k) {
      const double y = r.top() + 4 + k * rowH;
      if (y + rowH > r.bottom() + 1) break;
      symbol(l.legend[k], QRectF(r.left() + 6, y + 2, 22, rowH - 4));
      p.setPen(m_legend.style().color);
      drawTextAt(p, QPointF(r.left() + 6 + 22 + 6, y + rowH / 2), l.legend[k].text,
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
  } else {
    double x = r.left() + 6;
    for (int k = 0; k < n; ++k) {
      const double tw = fm.horizontalAdvance(l.legend[k].text);
      if (x + 22 + 4 + tw > r.right()) break;
      symbol(l.legend[k], QRectF(x, r.top() + 4, 22, rowH - 2));
      p.setPen(m_legend.style().color);
      drawTextAt(p, QPointF(x + 26, r.top() + 4 + (rowH - 2) / 2), l.legend[k].text,
                 Qt::AlignLeft | Qt::AlignVCenter);
      x += 22 + 4 + tw + 10;
    }
  }
}

void ChartWidget::drawTools(QPainter &p, const ChartLayout &l, bool interactive) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const auto &t : m_tools) {
    if (!t->isActive() || t->isInteractive() != interactive) continue;
    switch (t->kind()) {
      case ChartTool::Kind::ColorLine: {
        auto *line = static_cast<const ColorLineTool *>(t.get());
        const AxisScale &sc = l.axes[static_cast<int>(line->axis())];
        const double px = sc.toPixel(line->value());
        p.setPen(toPen(line->pen()));
        if (line->isVertical()) {
          if (px >= l.plot.left() - 0.5 && px <= l.plot.right() + 0.5)
            p.drawLine(QPointF(px, l.plot.top()), QPointF(px, l.plot.bottom()));
        } else if (px >= l.plot.top() - 0.5 && px <= l.plot.bottom() + 0.5) {
          p.drawLine(QPointF(l.plot.left(), px), QPointF(l.plot.right(), px));
        }
        break;
      }
      case ChartTool::Kind::Annotation: {
        auto *a = static_cast<const AnnotationTool *>(t.get());
        if (a->text().isEmpty()) break;
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        QStringList lines = a->text().split(breaks);
        while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
        p.setFont(a->style().font());
        const QFontMetricsF fm(p.font());
        double w = 0;
        for (const QString &s : lines) w = std::max(w, fm.horizontalAdvance(s));
        const QSizeF box(w + 10, lines.size() * fm.lineSpacing() + 6);
        QPointF at;
        switch (a->position()) {
          case AnnotationTool::Position::TopLeft: at = l.inner.topLeft() + QPointF(4, 4); break;
          case AnnotationTool::Position::TopRight:
            at = QPointF(l.inner.right() - box.width() - 4, l.inner.top() + 4);
            break;
          case AnnotationTool::Position::BottomLeft:
            at = QPointF(l.inner.left() + 4, l.inner.bottom() - box.height() - 4);
            break;
          case AnnotationTool::Position::BottomRight:
            at = QPointF(l.inner.right() - box.width() - 4, l.inner.bottom() - box.height() - 4);
            break;
          case AnnotationTool::Position::Custom:
            at = l.full.topLeft() + QPointF(a->left(), a->top());
            break;
        }
        const QRectF rr(at, box);
        p.setPen(a->frameVisible() ? QPen(QColor(96, 96, 96)) : QPen(Qt::NoPen));
        p.setBrush(a->color().isValid() ? QBrush(a->color()) : QBrush(Qt::NoBrush));
        if (a->frameVisible() || a->color().isValid()) p.drawRect(rr);
        p.setPen(a->style().color);
        for (int i = 0; i < lines.size(); ++i)
          drawTextAt(p, QPointF(rr.left() + 5, rr.top() + 3 + i * fm.lineSpacing()), lines[i],
                     Qt::AlignLeft | Qt::AlignTop);
        break;
      }
      case ChartTool::Kind::Cursor: {
        auto *c = static_cast<const CursorTool *>(t.get());
        if (!c->hasPosition()) break;
        const ChartAxisId v = c->series() ? c->series()->verticalAxis() : ChartAxisId::Left;
        const double x = l.axes[0].toPixel(c->xValue());
        const double y = l.axes[static_cast<int>(v)].toPixel(c->yValue());
        p.setPen(toPen(c->pen()));
        if (c->style() != CursorTool::Style::Horizontal && x >= l.plot.left() &&
            x <= l.plot.right())
          p.drawLine(QPointF(x, l.plot.top()), QPointF(x, l.plot.bottom()));
        if (c->style() != CursorTool::Style::Vertical && y >= l.plot.top() && y <= l.plot.bottom())
          p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
        break;
      }
      case ChartTool::Kind::MarksTip: {
        auto *tip = static_cast<const MarksTipTool *>(t.get());
        if (tip->currentText().isEmpty()) break;
        p.setFont(ChartTextStyle{}.font());
        const QFontMetricsF fm(p.font());
        const QSizeF box(fm.horizontalAdvance(tip->currentText()) + 10, fm.height() + 6);
        QPointF at = QPointF(tip->m_pos) + QPointF(12, 16);
        if (at.x() + box.width() > l.full.right()) at.setX(tip->m_pos.x() - box.width() - 4);
        if (at.y() + box.height() > l.full.bottom()) at.setY(tip->m_pos.y() - box.height() - 4);
        const QRectF rr(at, box);
        p.setPen(QColor(64, 64, 64));
        p.setBrush(QColor(255, 255, 225));
        p.drawRect(rr);
        p.setPen(Qt::black);
        drawTextAt(p, rr.center(), tip->currentText(), Qt::AlignHCenter | Qt::AlignVCenter);
        break;
      }
      case ChartTool::Kind::Rotate: break;
    }
  }
}

} // namespace caldon
