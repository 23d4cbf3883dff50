#include "demo_charts.h"

#include <cmath>
#include <numbers>

#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_widget.h"

namespace caldon {

void buildPolygonMap(ChartWidget &chart) {
  chart.removeAllSeries();
  // The second header line leaves room for the run-status line.
  chart.header().setText(QStringList{QStringLiteral("Temperature [\u00B0C]"), QStringLiteral(" ")});
  MapSeries *map = chart.addMapSeries();
  map->setTitle(QStringLiteral("Product"));
  // Elements of 3 by 2.5 mm (units of 0.1 mm); heat comes in from the outside.
  const int nx = 40, ny = 20;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x0 = i * 30, y0 = j * 25;
      const double cx = (i + 0.5) / nx - 0.5, cy = (j + 0.5) / ny - 0.5;
      const double edge = std::max(std::fabs(cx) * 2, std::fabs(cy) * 2);
      const double t = 4 + 76 * std::pow(edge, 3);
      map->addPolygon(QPolygonF({QPointF(x0, y0), QPointF(x0, y0 + 25), QPointF(x0 + 30, y0 + 25),
                                 QPointF(x0 + 30, y0)}),
                      QString::number(j * nx + i), t);
    }
  map->addPolygon(QPolygonF({QPointF(0, 0), QPointF(0, 0), QPointF(0, 0), QPointF(0, 0)}),
                  QStringLiteral("ondergrens"), 0);
  map->addPolygon(QPolygonF({QPointF(0, 0), QPointF(0, 0), QPointF(0, 0), QPointF(0, 0)}),
                  QStringLiteral("bovengrens"), 80);
  map->setUseColorRange(true);
  map->setLowColor(Qt::white);
  map->setMidColor(QColor(255, 255, 0));
  map->setHighColor(QColor(255, 0, 0));
  map->setPaletteSteps(25);
  map->setUsePalette(true);
  chart.bottomAxis().setMinimum(0);
  chart.leftAxis().setMinimum(0);
  chart.bottomAxis().setMaximum(1200);
  chart.leftAxis().setMaximum(500);
  chart.bottomAxis().setTitle(QStringLiteral("x [0.1 mm]"));
  chart.leftAxis().setTitle(QStringLiteral("y [0.1 mm]"));
  chart.zoomPercent(95);
  AnnotationTool *status = chart.addAnnotationTool();
  status->setText(QStringLiteral("Phase 2   Cooling   T = 4 dgC   Time 35 / 120 min"));
  status->setLeft(10);
  status->setTop(26);
  status->setFrameVisible(false);
  status->setColor(QColor());
}

void buildLineGraph(ChartWidget &chart) {
  chart.removeAllSeries();
  chart.removeAllTools();
  chart.header().setText(QStringLiteral("Heat balance"));
  LineSeries *change = chart.addLineSeries();
  change->setTitle(QStringLiteral("Change in product [kJ]"));
  LineSeries *exchange = chart.addLineSeries();
  exchange->setTitle(QStringLiteral("Exchange with surroundings [kJ]"));
  LineSeries *pct = chart.addLineSeries();
  pct->setTitle(QStringLiteral("Balance error [%]"));
  pct->setVerticalAxis(ChartAxisId::Right);
  for (int t = 0; t <= 120; t += 4) {
    const double e = -850 * (1 - std::exp(-t / 35.0));
    const QString label = QString::number(t - 30);
    change->add(t, e, label);
    exchange->add(t, e * 1.02 + 6 * std::sin(t / 9.0), label);
    pct->add(t, 2.5 * std::sin(t / 15.0) + 0.5 * std::cos(t / 4.0), label);
  }
  chart.bottomAxis().setTitle(QStringLiteral("Time [min]"));
  chart.bottomAxis().setLabelsFromValues(true);
  chart.leftAxis().setTitle(QStringLiteral("Heat balance [kJ]"));
  chart.rightAxis().setTitle(QStringLiteral("Balance error [%]"));
  chart.rightAxis().setMinMax(-10, 10);
  chart.leftAxis().setAutomatic(true);
  chart.leftAxis().adjustMaxMin();
  chart.leftAxis().setAutomatic(false);
  const double d = 0.01 * (chart.leftAxis().maximum() - chart.leftAxis().minimum());
  chart.leftAxis().setMinMax(chart.leftAxis().minimum() - d, chart.leftAxis().maximum() + d);
  CursorTool *cursor = chart.addCursorTool();
  cursor->setPosition(60, -500);
  chart.addMarksTipTool();
}

void buildPointCloud(ChartWidget &chart) {
  chart.removeAllSeries();
  chart.header().setText(QStringLiteral("Twisted ring"));
  chart.legend().setVisible(false);
  Point3DSeries *cloud = chart.addPoint3DSeries();
  cloud->setTitle(QStringLiteral("Points"));
  cloud->setPointerStyle(PointerStyle::Circle);
  cloud->setPointerSize(3, 3);
  const int n = 720;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n;
    const double b = 12 * a;
    const double r = 3 + std::cos(b);
    const double x = r * std::cos(a), z = r * std::sin(a), y = std::sin(b) * 1.5;
    cloud->add(x, y, z, QString(),
               QColor::fromHsvF(static_cast<float>(0.66 * (1 - (y + 1.5) / 3.0)), 0.9f, 0.95f));
  }
  for (ChartAxisId id : {ChartAxisId::Bottom, ChartAxisId::Left, ChartAxisId::Depth}) {
    chart.axis(id).setMinMax(-4.5, 4.5);
  }
  chart.bottomAxis().setTitle(QStringLiteral("X"));
  chart.leftAxis().setTitle(QStringLiteral("Y"));
  chart.depthAxis().setTitle(QStringLiteral("Z"));
  View3DSettings v = chart.view3D();
  v.enabled = true;
  v.orthogonal = false;
  v.depthPercent = 100;
  v.rotation = 330;
  v.elevation = 340;
  v.zoom = 90;
  v.perspective = 15;
  chart.setView3D(v);
  chart.walls().setTransparent(true);
  chart.addRotateTool();
}

} // namespace caldon
