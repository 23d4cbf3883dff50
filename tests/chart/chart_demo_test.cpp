// Runs the chart demo program into a fresh folder and checks what its three
// pictures show: known colours at positions taken from the layout of a picture
// of the same size.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

#include "demo_charts.h"
#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_widget.h"

using namespace caldon;

namespace {

const QSize kPictureSize(640, 480);

bool near(QColor a, QColor b, int tol) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

QString colorText(QColor c) {
  return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The pixel that holds a point of the picture (pixel (i, j) covers [i, i + 1) x [j, j + 1)).
QPoint pixelOf(const QPointF &p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

// Calls `measure` while the chart draws a picture of the demo's size, so that the
// chart's conversions answer for that picture's layout.
void duringDrawing(ChartWidget &chart, const std::function<void()> &measure) {
  const QMetaObject::Connection c =
      QObject::connect(&chart, &ChartWidget::afterDraw, &chart, [&](ChartCanvas &) { measure(); });
  chart.toImage(kPictureSize);
  QObject::disconnect(c);
}

// The pixel nearest to `colour` within `radius` of `at`.
QColor closestAround(const QImage &img, QPoint at, int radius, QColor colour) {
  QColor best;
  int bestDist = 1 << 30;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (!img.rect().contains(p)) continue;
      const QColor c = img.pixelColor(p);
      const int d = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue());
      if (d < bestDist) {
        bestDist = d;
        best = c;
      }
    }
  return best;
}

} // namespace

class ChartDemoTest : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  QImage picture(const QString &name) {
    return QImage(m_dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
  }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QProcess demo;
    demo.start(QStringLiteral(CHART_DEMO_PROGRAM), {QStringLiteral("--save"), m_dir.path()});
    QVERIFY(demo.waitForFinished(60000));
    QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
  }

  // The product section: cool in the middle, warm at the edges, on a white,
  // yellow and red scale; the run-status line in the header.
  void mapShowsTheTemperatureField() {
    const QImage img = picture(QStringLiteral("demo_map.png"));
    QCOMPARE(img.size(), kPictureSize);
    ChartWidget chart;
    buildPolygonMap(chart);
    MapSeries *map = chart.mapSeries(0);
    QVERIFY(map);
    // Element (i, j) of the 40 by 20 grid has its centre at (30 i + 15, 25 j + 12.5).
    QPoint centre, ring, corner;
    duringDrawing(chart, [&] {
      auto at = [&](int i, int j) {
        return pixelOf(QPointF(map->calcXPosValue(30 * i + 15), map->calcYPosValue(25 * j + 12.5)));
      };
      centre = at(20, 10); // 4 dgC
      ring = at(4, 10);    // about 39 dgC, halfway up the scale
      corner = at(0, 0);   // about 74 dgC
    });
    const QColor c = img.pixelColor(centre), r = img.pixelColor(ring), k = img.pixelColor(corner);
    QVERIFY2(c.red() > 245 && c.green() > 245 && c.blue() > 200, qPrintable(colorText(c)));
    QVERIFY2(r.red() > 245 && r.green() > 230 && r.blue() < 40, qPrintable(colorText(r)));
    QVERIFY2(k.red() > 240 && k.green() < 70 && k.blue() < 30, qPrintable(colorText(k)));

    // The status line stands at (10, 26) from the top left, left of the centred title.
    int dark = 0;
    for (int y = 26; y < 44; ++y)
      for (int x = 10; x < 150; ++x)
        if (qGray(img.pixel(x, y)) < 100) ++dark;
    QVERIFY2(dark > 30, qPrintable(QString::number(dark)));
  }

  // Each of the three lines in its own colour where it lies apart from the others.
  void linesShowTheHeatBalance() {
    const QImage img = picture(QStringLiteral("demo_lines.png"));
    QCOMPARE(img.size(), kPictureSize);
    ChartWidget chart;
    buildLineGraph(chart);
    QCOMPARE(chart.seriesCount(), 3);
    struct Probe {
      int series;
      int index; // point number: time 4 * index
    };
    // At 96 min the change and the exchange lie about 20 kJ apart; at 0 min the
    // balance error sits mid-way up the right axis, far from both.
    const Probe probes[] = {{0, 24}, {1, 24}, {2, 0}};
    QPoint at[3];
    duringDrawing(chart, [&] {
      for (const Probe &p : probes) {
        const XYSeries *s = chart.xySeries(p.series);
        at[p.series] = pixelOf(
            QPointF(s->calcXPosValue(s->xValue(p.index)), s->calcYPosValue(s->yValue(p.index))));
      }
    });
    for (const Probe &p : probes) {
      const QColor want = chart.series(p.series)->color();
      const QColor got = closestAround(img, at[p.series], 1, want);
      QVERIFY2(near(got, want, 40), qPrintable(QStringLiteral("series %1 at (%2,%3): %4, not %5")
                                                   .arg(p.series)
                                                   .arg(at[p.series].x())
                                                   .arg(at[p.series].y())
                                                   .arg(colorText(got), colorText(want))));
    }
  }

  // The points nearest to the viewer in their own colours: the nearest of all, and
  // the nearest of those well away from it (points are drawn from the back).
  void cloudShowsTheTurnedRing() {
    const QImage img = picture(QStringLiteral("demo_cloud.png"));
    QCOMPARE(img.size(), kPictureSize);
    ChartWidget chart;
    buildPointCloud(chart);
    auto *cloud = static_cast<const Point3DSeries *>(chart.xySeries(0));
    QVERIFY(cloud && cloud->count() > 0);
    const int n = cloud->count();
    QVector<QPoint> at(n);
    QVector<double> depth(n);
    duringDrawing(chart, [&] {
      const Projection pr = chart.projection();
      for (int i = 0; i < n; ++i) {
        const double px = chart.bottomAxis().calcPosValue(cloud->xValue(i));
        const double py = chart.leftAxis().calcPosValue(cloud->yValue(i));
        const double pz = chart.depthAxis().calcPosValue(cloud->zValue(i));
        at[i] = pixelOf(pr.map(px, py, pz));
        depth[i] = pr.depthOf(px, py, pz);
      }
    });
    auto nearestWhere = [&](const std::function<bool(int)> &allowed) {
      int best = -1;
      for (int i = 0; i < n; ++i)
        if (allowed(i) && (best < 0 || depth[i] < depth[best])) best = i;
      return best;
    };
    const int first = nearestWhere([](int) { return true; });
    const int second = nearestWhere([&](int i) {
      const QPoint d = at[i] - at[first];
      return std::hypot(d.x(), d.y()) > 25;
    });
    QVERIFY(second >= 0);
    for (int i : {first, second}) {
      const QColor want = cloud->pointColor(i);
      const QColor got = img.pixelColor(at[i]);
      QVERIFY2(near(got, want, 30), qPrintable(QStringLiteral("point %1 at (%2,%3): %4, not %5")
                                                   .arg(i)
                                                   .arg(at[i].x())
                                                   .arg(at[i].y())
                                                   .arg(colorText(got), colorText(want))));
    }
    // Beside the box only the panel.
    QCOMPARE(img.pixelColor(8, kPictureSize.height() / 2), chart.panel().color());
  }
};

QTEST_MAIN(ChartDemoTest)
#include "chart_demo_test.moc"
