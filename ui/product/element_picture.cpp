/*
 * Paints a 245 by 232 element box in widget pixels. The eight corner points come from one front
 * corner, a side of 100 and a back offset of (60, -45). Faces and edges are drawn from these
 * points, and the face labels are placed by their middles. The corner labels and the axes sit at
 * fixed points. A mouse release of any button emits clicked with the screen position.
 */
#include "ui/product/element_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace caldon {

ElementPicture::ElementPicture(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setFixedSize(sizeHint());
  // The white window colour fills everything outside the drawn faces.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void ElementPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPointSizeF(8.5);
  p.setFont(font);

  // Corners by number: 0 top left, 1 bottom left, 2 bottom right, 3 top right of the front
  // face; 4..7 behind them, drawn up and to the right.
  const QPointF f0(45, 90), d(60, -45);
  const double w = 100, h = 100;
  std::array<QPointF, 8> c;
  c[0] = f0;
  c[1] = f0 + QPointF(0, h);
  c[2] = f0 + QPointF(w, h);
  c[3] = f0 + QPointF(w, 0);
  for (std::size_t i = 0; i < 4; ++i) c[i + 4] = c[i] + d;
  auto at = [&](int k) { return c[static_cast<std::size_t>(k)]; };
  auto middle = [&](std::initializer_list<int> corners) {
    QPointF m;
    for (int k : corners) m += at(k);
    // For example, middle({0, 3, 7, 4}) averages x 45, 145, 205, 105 and y 90, 90, 45, 45, giving
    // (125, 67.5), the top face.
    return m / static_cast<double>(corners.size());
  };

  // The faces seen from the front, lightly shaded.
  auto face = [&](std::initializer_list<int> corners, const QColor &fill) {
    QPolygonF poly;
    for (int k : corners) poly << at(k);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(poly);
  };
  // Only the front, right and top faces are in sight here. They are filled before the edges so the
  // lines stay on top.
  face({0, 3, 2, 1}, QColor(224, 236, 250)); // front
  face({3, 7, 6, 2}, QColor(200, 218, 242)); // right
  face({0, 4, 7, 3}, QColor(236, 244, 252)); // top

  // Edges: the hidden ones dashed.
  auto edge = [&](int a, int b, bool hidden) {
    p.setPen(QPen(hidden ? QColor(120, 120, 120) : Qt::black, hidden ? 1 : 1.5,
                  hidden ? Qt::DashLine : Qt::SolidLine));
    p.drawLine(at(a), at(b));
  };
  for (auto [a, b] :
       {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 7}, {7, 4}, {4, 0}, {2, 6}, {6, 7}})
    edge(a, b, false);
  // Corner 5, back bottom left, lies behind the box, so its three edges are dashed.
  for (auto [a, b] : {std::pair{1, 5}, {5, 4}, {5, 6}}) edge(a, b, true);

  // Corner labels beside their corners.
  const std::array<QPointF, 8> corner = {QPointF(26, 94),   QPointF(26, 196), QPointF(148, 205),
                                         QPointF(149, 103), QPointF(86, 41),  QPointF(108, 140),
                                         QPointF(209, 150), QPointF(209, 49)};
  p.setPen(QColor(160, 0, 0));
  for (int i = 0; i < 8; ++i)
    p.drawText(corner[static_cast<std::size_t>(i)], QStringLiteral("h%1").arg(i));

  // Face labels: the faces in sight at their middle, the hidden ones outside the box with a
  // dashed line to their middle.
  auto label = [&](const QPointF &centre, int number) {
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRectF(centre.x() - 12, centre.y() - 8, 24, 16), Qt::AlignCenter,
               QStringLiteral("V%1").arg(number));
  };
  auto hidden = [&](const QPointF &place, const QPointF &target, int number) {
    p.setPen(QPen(QColor(90, 90, 160), 1, Qt::DotLine));
    p.drawLine(place, target);
    p.setPen(QColor(90, 90, 160));
    p.drawText(QRectF(place.x() - 12, place.y() - 8, 24, 16), Qt::AlignCenter,
               QStringLiteral("V%1").arg(number));
  };
  // V0 is placed by hand at a point inside the front face, away from its middle.
  label(QPointF(72, 168), 0);
  label(middle({2, 3, 7, 6}), 1);
  label(middle({0, 3, 7, 4}), 5);
  // The hidden faces' labels sit outside the box, each with a dotted line to a point on its face.
  hidden(QPointF(228, 20), middle({4, 5, 6, 7}) + QPointF(18, -20), 2);
  hidden(QPointF(14, 140), middle({0, 1, 5, 4}), 3);
  hidden(QPointF(190, 222), middle({1, 2, 6, 5}) + QPointF(10, 0), 4);

  // The axes, in the top left corner.
  const QPointF o(16, 62);
  p.setPen(QPen(Qt::black, 1.2));
  auto arrow = [&](const QPointF &to, const QString &name, const QPointF &labelOffset) {
    p.drawLine(o, to);
    // v is the unit direction of the shaft and n its normal. The head is a triangle whose base
    // lies 7 pixels back, 3 pixels to either side. Y points up because screen y grows downwards.
    const QPointF v = (to - o) / std::hypot((to - o).x(), (to - o).y());
    const QPointF n(-v.y(), v.x());
    QPolygonF head;
    head << to << to - 7 * v + 3 * n << to - 7 * v - 3 * n;
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    p.drawText(to + labelOffset, name);
  };
  arrow(o + QPointF(32, 0), QStringLiteral("X"), QPointF(3, 4));
  arrow(o + QPointF(0, -32), QStringLiteral("Y"), QPointF(-4, -3));
  arrow(o + QPointF(22, -16), QStringLiteral("Z"), QPointF(3, -1));
}

void ElementPicture::mouseReleaseEvent(QMouseEvent *event) {
  // The signal goes out before the base class handles the release.
  emit clicked(event->globalPosition().toPoint());
  QWidget::mouseReleaseEvent(event);
}

} // namespace caldon
