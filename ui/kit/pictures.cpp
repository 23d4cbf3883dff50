/*
 * Draws the program's pictures and icons by hand with QPainter on transparent pixmaps. File-local
 * helpers each draw one shape scaled to the rectangle, or the point and size, they are given. The
 * public functions pick a canvas size, a background and a set of helpers, and paint them in order,
 * so later shapes cover earlier ones. Snowflake, Thermometer, Loaf, Jar, Steam and Pencil save and
 * restore the painter; the other helpers leave their pen, brush or font set for whatever is drawn
 * next. ToolIcon prefers the desktop theme's icon and falls back to the drawn one.
 */
#include "ui/kit/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace caldon {

namespace {

// Six arms 60 degrees apart, the first pointing straight up at 90 degrees. The sine is negated
// because screen y grows downward, so for arm 0 dir is (0, -1) and the tip lies one radius above
// the centre. Each arm carries two pairs of side branches, at 45% and 70% of its length, angled 40
// degrees to either side and 28% of the radius long.
void Snowflake(QPainter &p, QPointF centre, double radius, const QColor &colour, double width) {
  p.save();
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  for (int arm = 0; arm < 6; ++arm) {
    const double a = qDegreesToRadians(arm * 60.0 + 90.0);
    const QPointF dir(std::cos(a), -std::sin(a));
    const QPointF tip = centre + dir * radius;
    p.drawLine(centre, tip);
    for (double at : {0.45, 0.7}) {
      const QPointF base = centre + dir * (radius * at);
      for (double side : {-1.0, 1.0}) {
        const double b = a + side * qDegreesToRadians(40.0);
        p.drawLine(base, base + QPointF(std::cos(b), -std::sin(b)) * (radius * 0.28));
      }
    }
  }
  p.restore();
}

// The box's width w sets every proportion: the tube is the middle 40% of the width and ends w
// above the bottom, where a bulb of diameter w sits. For a 22 by 120 box the tube is 8.8 wide and
// 98 tall, and the bulb is a circle of 22.
void Thermometer(QPainter &p, QRectF box, const QColor &fill) {
  p.save();
  const double w = box.width();
  const QRectF tube(box.left() + w * 0.3, box.top(), w * 0.4, box.height() - w);
  const QRectF bulb(box.left(), box.bottom() - w, w, w);
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(tube, w * 0.2, w * 0.2);
  p.drawEllipse(bulb);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // The fill is inset 0.15w inside the bulb's outline. The column starts 35% down the tube and
  // reaches 0.2w past the tube's bottom into the bulb, so column and bulb join into one body of
  // liquid.
  p.drawEllipse(bulb.adjusted(w * 0.15, w * 0.15, -w * 0.15, -w * 0.15));
  p.drawRect(QRectF(tube.left() + w * 0.1, tube.top() + tube.height() * 0.35,
                    tube.width() - w * 0.2, tube.height() * 0.65 + w * 0.2));
  p.restore();
}

void Loaf(QPainter &p, QRectF box) {
  p.save();
  QPainterPath crust;
  crust.moveTo(box.left(), box.bottom());
  // A dome from the bottom-left corner to the top centre and on to the bottom-right; control
  // points 5% of the width outside the box make the sides bulge slightly past it.
  crust.cubicTo(box.left() - box.width() * 0.05, box.top() + box.height() * 0.2,
                box.left() + box.width() * 0.2, box.top(), box.center().x(), box.top());
  crust.cubicTo(box.right() - box.width() * 0.2, box.top(), box.right() + box.width() * 0.05,
                box.top() + box.height() * 0.2, box.right(), box.bottom());
  // Closing the path draws the flat base back to the start.
  crust.closeSubpath();
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, QColor(214, 150, 70));
  g.setColorAt(1, QColor(150, 85, 30));
  p.setPen(QPen(QColor(110, 60, 20), 1.5));
  p.setBrush(g);
  p.drawPath(crust);
  // The score marks' pen width follows the box height, so the marks scale with the loaf.
  p.setPen(QPen(QColor(245, 215, 160), box.height() * 0.07, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    // Three slanted marks at 28%, 50% and 72% of the width, each running from a quarter to 55% of
    // the height and leaning 12% of the width to the right.
    const double x = box.left() + box.width() * (0.28 + 0.22 * i);
    p.drawLine(QPointF(x, box.top() + box.height() * 0.25),
               QPointF(x + box.width() * 0.12, box.top() + box.height() * 0.55));
  }
  p.restore();
}

void Jar(QPainter &p, QRectF box) {
  p.save();
  const double w = box.width();
  // The lid covers the top 14% of the box and the body starts 12% down, so the two overlap by 2%
  // of the height; the lid is painted last, so its edge hides the body's top.
  const QRectF lid(box.left() + w * 0.1, box.top(), w * 0.8, box.height() * 0.14);
  const QRectF body(box.left(), box.top() + box.height() * 0.12, w, box.height() * 0.88);
  p.setPen(QPen(QColor(40, 80, 90), 1.5));
  p.setBrush(QColor(215, 235, 240));
  p.drawRoundedRect(body, w * 0.18, w * 0.18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 70, 40));
  // The contents fill the body from 30% of its height down, inset 8% of the width at the sides and
  // the bottom.
  p.drawRoundedRect(body.adjusted(w * 0.08, body.height() * 0.3, -w * 0.08, -w * 0.08), w * 0.12,
                    w * 0.12);
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(170, 170, 175));
  p.drawRoundedRect(lid, 3, 3);
  p.restore();
}

void Steam(QPainter &p, QPointF base, double height, const QColor &colour) {
  p.save();
  p.setPen(QPen(colour, height * 0.08, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Three wisps at -0.35, 0 and +0.35 times the height from the base point, each an S curve that
  // swings 0.2 of the height left and then right while rising the full height.
  for (int i = -1; i <= 1; ++i) {
    QPainterPath path;
    const double x = base.x() + i * height * 0.35;
    path.moveTo(x, base.y());
    path.cubicTo(x - height * 0.2, base.y() - height * 0.3, x + height * 0.2,
                 base.y() - height * 0.6, x, base.y() - height);
    p.drawPath(path);
  }
  p.restore();
}

// A new QPixmap's content is undefined, so it is cleared to transparent before any drawing; areas
// that no shape covers stay see-through.
QPixmap Canvas(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// Leaves no pen and the gradient brush set on the painter.
void Background(QPainter &p, QRectF r, const QColor &top, const QColor &bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(r);
}

} // namespace

// A 180 by 223 picture: 0 gives the loaf and a small snowflake, 1 the large snowflake and a blue
// thermometer, and any other number, negatives included, the jar in steam with a red thermometer.
QPixmap EditionPicture(int index) {
  QPixmap pixmap = Canvas(QSize(180, 223));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, 180, 223);
  switch (index) {
    case 0: // bakery: a loaf, frozen
      Background(p, r, QColor(250, 236, 205), QColor(225, 190, 140));
      Loaf(p, QRectF(25, 110, 130, 75));
      Snowflake(p, QPointF(130, 55), 30, QColor(70, 130, 200), 3);
      break;
    case 1: // cooling: a snowflake and a thermometer
      Background(p, r, QColor(215, 232, 250), QColor(120, 165, 215));
      Snowflake(p, QPointF(80, 100), 55, Qt::white, 5);
      Thermometer(p, QRectF(140, 60, 22, 120), QColor(40, 90, 200));
      break;
    default: // jars: a jar in steam and a thermometer
      Background(p, r, QColor(225, 245, 240), QColor(140, 200, 190));
      // Steam is drawn before the jar, so the jar's body covers the foot of the wisps.
      Steam(p, QPointF(75, 75), 50, QColor(255, 255, 255, 220));
      Jar(p, QRectF(35, 85, 80, 110));
      Thermometer(p, QRectF(140, 50, 22, 130), QColor(210, 50, 40));
      break;
  }
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::NoBrush);
  // A one-pixel grey frame; the half-pixel inset puts the line on the outermost pixel centres, so
  // it lies fully inside the pixmap instead of being half clipped.
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  return pixmap;
}

// A 50 by 50 logo: two half discs on a circle inset 2 pixels, with a white thermometer on top.
QPixmap MakerLogo() {
  QPixmap pixmap = Canvas(QSize(50, 50));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(2, 2, 46, 46);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 100, 190));
  // drawPie takes angles in sixteenths of a degree, counterclockwise from three o'clock, so a
  // start of 90*16 with a span of 180*16 is the left half (blue), and a start of 270*16 is the
  // right half (red).
  p.drawPie(r, 90 * 16, 180 * 16);
  p.setBrush(QColor(200, 60, 40));
  p.drawPie(r, 270 * 16, 180 * 16);
  // Twelve wide from x 19, the thermometer is centred on the logo: 19 + 6 = 25.
  Thermometer(p, QRectF(19, 8, 12, 34), QColor(250, 250, 250));
  return pixmap;
}

// A 32 by 32 icon on a rounded square inset one pixel: a white snowflake for 0, a loaf for 1 and a
// jar for any other number.
QIcon EditionIcon(int iconIndex) {
  QPixmap pixmap = Canvas(QSize(32, 32));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(1, 1, 30, 30);
  switch (iconIndex) {
    case 0:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(50, 110, 200));
      p.drawRoundedRect(r, 6, 6);
      Snowflake(p, r.center(), 12, Qt::white, 2);
      break;
    case 1:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 200, 130));
      p.drawRoundedRect(r, 6, 6);
      Loaf(p, QRectF(5, 12, 22, 14));
      break;
    default:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 160, 150));
      p.drawRoundedRect(r, 6, 6);
      Jar(p, QRectF(9, 5, 14, 22));
      break;
  }
  return QIcon(pixmap);
}

namespace {

// A sheet with its top-right corner folded; the fold is 30% of the width, and the two lines after
// the outline draw the turned-down flap.
void Page(QPainter &p, QRectF r, bool lines) {
  const double fold = r.width() * 0.3;
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(QPen(QColor(80, 80, 80), 1.5));
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
  if (lines) {
    p.setPen(QPen(QColor(120, 140, 170), 1.5));
    // Ruled lines every 4 pixels, from 3 below the fold to 3 above the bottom, 4 in from each
    // side.
    for (double y = r.top() + fold + 3; y < r.bottom() - 3; y += 4)
      p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
  }
}

// A blue rounded square with a white label across its lower half and a grey plate across its top,
// painted in that order.
void Disk(QPainter &p, QRectF r) {
  p.setPen(QPen(QColor(30, 50, 100), 1.5));
  p.setBrush(QColor(60, 100, 180));
  p.drawRoundedRect(r, 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5, r.width() * 0.6,
                    r.height() * 0.42));
  p.setBrush(QColor(200, 205, 215));
  p.drawRect(QRectF(r.left() + r.width() * 0.28, r.top() + 2, r.width() * 0.44, r.height() * 0.3));
}

// The sheet going in on top, a grey body across the middle, and a sheet coming out below, painted
// after the body so it lies over it.
void Printer(QPainter &p, QRectF r) {
  p.setPen(QPen(QColor(70, 70, 70), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.45));
  p.setBrush(QColor(150, 150, 155));
  p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.4), 3,
                    3);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.62, r.width() * 0.56,
                    r.height() * 0.38));
}

void Bars(QPainter &p, QRectF r) {
  p.setPen(Qt::NoPen);
  const QColor colours[] = {QColor(60, 120, 200), QColor(210, 80, 50), QColor(80, 170, 90)};
  const double heights[] = {0.55, 0.9, 0.7};
  // Bars one 3.6th of the width wide and 1.3 bar widths apart, so the last ends at 2 × 1.3 + 1 =
  // 3.6 widths, exactly the right edge; each stands on the rectangle's bottom.
  const double w = r.width() / 3.6;
  for (int i = 0; i < 3; ++i) {
    p.setBrush(colours[i]);
    const double h = r.height() * heights[i];
    p.drawRect(QRectF(r.left() + i * w * 1.3, r.bottom() - h, w, h));
  }
}

void Pencil(QPainter &p, QPointF tip, double length) {
  p.save();
  // The origin moves to the tip and turns 45 degrees counterclockwise on screen, so the pencil
  // runs up and to the right from its tip.
  p.translate(tip);
  p.rotate(-45);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(240, 190, 60));
  // The body covers the last three quarters of the length and is 24% of the length thick; the cone
  // fills the first quarter, from the tip.
  p.drawRect(QRectF(length * 0.25, -length * 0.12, length * 0.75, length * 0.24));
  p.setBrush(QColor(245, 220, 180));
  QPolygonF cone;
  cone << QPointF(0, 0) << QPointF(length * 0.25, -length * 0.12)
       << QPointF(length * 0.25, length * 0.12);
  p.drawPolygon(cone);
  // Restoring undoes the translation and rotation for later drawing.
  p.restore();
}

void QuestionMark(QPainter &p, QRectF r, const QColor &colour) {
  QFont font = p.font();
  font.setBold(true);
  // The glyph's pixel size is the rectangle's height; the bold font and the pen colour stay set on
  // the painter afterwards.
  font.setPixelSize(static_cast<int>(r.height()));
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QIcon DrawnToolIcon(ToolGlyph glyph) {
  // None gives a null QIcon without painting anything; every other glyph is drawn on a 32 by 32
  // canvas.
  if (glyph == ToolGlyph::None) return {};
  QPixmap pixmap = Canvas(QSize(32, 32));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (glyph) {
    case ToolGlyph::None: break;
    case ToolGlyph::New:
      Page(p, QRectF(6, 3, 20, 26), false);
      // A yellow plus over the page's lower right.
      p.setPen(QPen(QColor(230, 170, 20), 2.5));
      p.drawLine(QPointF(22, 18), QPointF(22, 28));
      p.drawLine(QPointF(17, 23), QPointF(27, 23));
      break;
    case ToolGlyph::Open: {
      p.setPen(QPen(QColor(150, 110, 20), 1.5));
      p.setBrush(QColor(240, 200, 80));
      // A folder: the tab, the back, and then a lighter front slanted to look opened.
      p.drawRect(QRectF(3, 8, 12, 6));
      p.drawRect(QRectF(3, 11, 26, 17));
      p.setBrush(QColor(250, 220, 120));
      QPolygonF front;
      front << QPointF(7, 16) << QPointF(30, 16) << QPointF(27, 28) << QPointF(3, 28);
      p.drawPolygon(front);
      break;
    }
    case ToolGlyph::Save: Disk(p, QRectF(4, 4, 24, 24)); break;
    case ToolGlyph::SaveAs:
      Disk(p, QRectF(3, 3, 22, 22));
      // The pencil's tip lies below the smaller disk's lower left, and the pencil runs up to the
      // right across it.
      Pencil(p, QPointF(14, 30), 18);
      break;
    case ToolGlyph::Print: Printer(p, QRectF(3, 4, 26, 24)); break;
    case ToolGlyph::Cut:
      p.setPen(QPen(QColor(60, 60, 60), 2));
      p.drawLine(QPointF(9, 3), QPointF(21, 21));
      p.drawLine(QPointF(23, 3), QPointF(11, 21));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(200, 40, 40), 2.5));
      p.drawEllipse(QRectF(5, 20, 8, 8));
      p.drawEllipse(QRectF(19, 20, 8, 8));
      break;
    case ToolGlyph::Copy:
      Page(p, QRectF(3, 2, 17, 21), true);
      Page(p, QRectF(12, 9, 17, 21), true);
      break;
    case ToolGlyph::Paste:
      p.setPen(QPen(QColor(100, 70, 30), 1.5));
      p.setBrush(QColor(190, 140, 80));
      p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRectF(9, 2, 10, 6));
      Page(p, QRectF(13, 11, 16, 19), true);
      break;
    case ToolGlyph::ProductPage: {
      p.setPen(QPen(QColor(40, 60, 90), 1.5));
      QPolygonF top, left, right;
      // Three faces of a box seen from above, lightest on top and darkest on the right, meeting at
      // (16, 17).
      top << QPointF(16, 3) << QPointF(29, 10) << QPointF(16, 17) << QPointF(3, 10);
      left << QPointF(3, 10) << QPointF(16, 17) << QPointF(16, 30) << QPointF(3, 23);
      right << QPointF(16, 17) << QPointF(29, 10) << QPointF(29, 23) << QPointF(16, 30);
      p.setBrush(QColor(240, 190, 120));
      p.drawPolygon(top);
      p.setBrush(QColor(210, 140, 70));
      p.drawPolygon(left);
      p.setBrush(QColor(180, 110, 50));
      p.drawPolygon(right);
      break;
    }
    case ToolGlyph::CalculationPage: {
      // Colours run from white at the top left to red at the bottom right, equal along each
      // anti-diagonal; nine 9-pixel cells from (3, 3) cover 3 to 30 each way.
      const QColor cells[3][3] = {
          {QColor(255, 255, 255), QColor(255, 240, 120), QColor(255, 200, 0)},
          {QColor(255, 240, 120), QColor(255, 160, 0), QColor(240, 80, 0)},
          {QColor(255, 200, 0), QColor(240, 80, 0), QColor(220, 0, 0)}};
      p.setPen(QPen(QColor(80, 80, 80), 1));
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          p.setBrush(cells[r][c]);
          p.drawRect(QRectF(3 + c * 9, 3 + r * 9, 9, 9));
        }
      break;
    }
    case ToolGlyph::ReportPage: Page(p, QRectF(5, 2, 22, 28), true); break;
    case ToolGlyph::ComponentDatabase:
      p.setPen(QPen(QColor(40, 70, 110), 1.5));
      p.setBrush(QColor(120, 170, 220));
      p.drawRect(QRectF(5, 8, 22, 18));
      // A cylinder: body, then bottom ellipse, then a rectangle without a pen in the brush still
      // set, which hides the ellipse's upper arc and the body's lower edge. Its 0.8 inset keeps
      // the side lines.
      p.drawEllipse(QRectF(5, 21, 22, 8));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(5.8, 20, 20.4, 5));
      p.setPen(QPen(QColor(40, 70, 110), 1.5));
      p.setBrush(QColor(170, 210, 240));
      // The top ellipse comes last, in a lighter blue, so it covers the body's top edge.
      p.drawEllipse(QRectF(5, 4, 22, 8));
      break;
    case ToolGlyph::ContextHelp: {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      QPolygonF arrow;
      arrow << QPointF(3, 3) << QPointF(3, 22) << QPointF(8, 17) << QPointF(12, 26)
            << QPointF(15, 24) << QPointF(11, 16) << QPointF(17, 16);
      p.drawPolygon(arrow);
      // A blue question mark to the right of the arrow head.
      QuestionMark(p, QRectF(14, 4, 18, 22), QColor(30, 80, 180));
      break;
    }
    case ToolGlyph::HelpContents:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 100, 190));
      p.drawEllipse(QRectF(3, 3, 26, 26));
      QuestionMark(p, QRectF(3, 4, 26, 24), Qt::white);
      break;
    case ToolGlyph::EditChart:
      Bars(p, QRectF(3, 5, 22, 24));
      Pencil(p, QPointF(16, 28), 20);
      break;
    case ToolGlyph::PrintChart:
      Printer(p, QRectF(3, 10, 26, 20));
      Bars(p, QRectF(10, 1, 13, 10));
      break;
    case ToolGlyph::SaveChart:
      Disk(p, QRectF(3, 3, 20, 20));
      Bars(p, QRectF(17, 15, 13, 15));
      break;
    case ToolGlyph::CopyChart:
      Page(p, QRectF(3, 2, 17, 21), false);
      Page(p, QRectF(12, 9, 17, 21), false);
      Bars(p, QRectF(15, 17, 11, 10));
      break;
  }
  return QIcon(pixmap);
}

QIcon ToolIcon(ToolGlyph glyph) {
  // Glyphs that the switch leaves at nullptr have no theme name and always get the drawn icon.
  const char *theme = nullptr;
  switch (glyph) {
    case ToolGlyph::New: theme = "document-new"; break;
    case ToolGlyph::Open: theme = "document-open"; break;
    case ToolGlyph::Save: theme = "document-save"; break;
    case ToolGlyph::SaveAs: theme = "document-save-as"; break;
    case ToolGlyph::Print: theme = "document-print"; break;
    case ToolGlyph::Cut: theme = "edit-cut"; break;
    case ToolGlyph::Copy: theme = "edit-copy"; break;
    case ToolGlyph::Paste: theme = "edit-paste"; break;
    case ToolGlyph::ContextHelp: theme = "help-contextual"; break;
    case ToolGlyph::HelpContents: theme = "help-contents"; break;
    case ToolGlyph::PrintChart: theme = "document-print-preview"; break;
    default: break;
  }
  // The drawn icon is made in every case, as the fallback that QIcon::fromTheme returns when the
  // theme has no icon of that name.
  const QIcon drawn = DrawnToolIcon(glyph);
  if (!theme) return drawn;
  return QIcon::fromTheme(QString::fromLatin1(theme), drawn);
}

} // namespace caldon
