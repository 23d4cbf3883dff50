#include "ui/process/steriliser_diagram.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace caldon {

namespace {

enum class Medium { Air, Spray, Water };

// The 14 sections in the order the containers pass them, with the medium of each.
constexpr std::array<Medium, 14> kSections = {
    Medium::Air,   Medium::Spray, Medium::Water, Medium::Spray, Medium::Air,
    Medium::Water, Medium::Spray, Medium::Water, Medium::Spray, Medium::Spray,
    Medium::Water, Medium::Spray, Medium::Spray, Medium::Air};

void Arrow(QPainter &p, QPointF from, QPointF to) {
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  if (len < 1) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  const QPointF mid = (from + to) / 2;
  const QPointF tip = mid + u * 5;
  QPolygonF head;
  head << tip << mid - u * 4 + n * 4 << mid - u * 4 - n * 4;
  p.drawPolygon(head);
}

} // namespace

QPixmap SteriliserDiagram(const QSize &size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  const double top = 28, bottom = h - 34;
  const double left = 46, right = w - 46;
  const double step = (right - left) / 14.0;

  // Section k (0..13) is a leg between x(k) and x(k+1); the path runs up through the even legs
  // and down through the odd ones, so boundary k lies at the top or the bottom of the path.
  auto x = [&](int k) { return left + step * k; };
  auto boundary = [&](int k) {
    const bool atTop = k % 2 == 1;
    return QPointF(x(k), atTop ? top : bottom);
  };

  // The legs: water filled blue, spray dotted, air left white; the sterilisation section red.
  for (int k = 0; k < 14; ++k) {
    const QRectF leg(x(k) + 3, top - 10, step - 6, bottom - top + 20);
    QColor fill = Qt::white;
    Qt::BrushStyle style = Qt::SolidPattern;
    switch (kSections[static_cast<std::size_t>(k)]) {
      case Medium::Water: fill = QColor(120, 170, 235); break;
      case Medium::Spray:
        fill = QColor(70, 120, 220);
        style = Qt::Dense6Pattern;
        break;
      case Medium::Air: break;
    }
    p.setPen(QPen(QColor(90, 90, 90), k == 6 ? 2.5 : 1));
    if (k == 6) p.setPen(QPen(QColor(200, 0, 0), 2.5));
    p.setBrush(QBrush(fill, style));
    p.drawRoundedRect(leg, 4, 4);
  }

  // The path of the containers, with an arrow on every section.
  QPen path(QColor(220, 0, 0), 2.5);
  p.setPen(path);
  p.setBrush(QColor(220, 0, 0));
  for (int k = 0; k < 14; ++k) {
    const QPointF a = boundary(k), b = boundary(k + 1);
    p.drawLine(a, QPointF(a.x() + step / 2, a.y()));
    p.drawLine(QPointF(a.x() + step / 2, a.y()), QPointF(a.x() + step / 2, b.y()));
    p.drawLine(QPointF(a.x() + step / 2, b.y()), b);
    Arrow(p, QPointF(a.x() + step / 2, a.y()), QPointF(a.x() + step / 2, b.y()));
  }

  // The inlet on a green bar, the outlet on a red one.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 200, 0));
  p.drawRect(QRectF(x(0) - 30, bottom - 8, 24, 16));
  p.setBrush(QColor(230, 0, 0));
  const QPointF end = boundary(14);
  p.drawRect(QRectF(end.x() + 6, end.y() - 8, 24, 16));

  // The line positions 0 to 14, circled.
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  for (int k = 0; k <= 14; ++k) {
    const QPointF c = boundary(k) + QPointF(0, k % 2 == 1 ? -14 : 14);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 210));
    p.drawEllipse(c, 9, 9);
    p.drawText(QRectF(c.x() - 9, c.y() - 9, 18, 18), Qt::AlignCenter, QString::number(k));
  }
  return pixmap;
}

} // namespace caldon
