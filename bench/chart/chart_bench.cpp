// Drawing the colour map of an 800-element product (800 value-coloured polygons
// with the colour scale as legend) into an image: the picture repainted at every
// output of a run. Target: under 5 ms per frame.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

#include "ui/chart/chart_widget.h"

using namespace caldon;

namespace {

void buildMap(ChartWidget &chart) {
  chart.header().setText(QStringLiteral("Temperature [\u00B0C]"));
  MapSeries *map = chart.addMapSeries();
  const int nx = 40, ny = 20; // 800 elements
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = i * 30, y = j * 25;
      map->addPolygon(QPolygonF({QPointF(x, y), QPointF(x, y + 25), QPointF(x + 30, y + 25),
                                 QPointF(x + 30, y)}),
                      QString::number(j * nx + i), std::sin(i * 0.3) * std::cos(j * 0.2) * 40 + 20);
    }
  map->addPolygon(QPolygonF(4, QPointF(0, 0)), QStringLiteral("ondergrens"), -20);
  map->addPolygon(QPolygonF(4, QPointF(0, 0)), QStringLiteral("bovengrens"), 60);
  map->setUseColorRange(true);
  map->setLowColor(Qt::white);
  map->setMidColor(Qt::yellow);
  map->setHighColor(Qt::red);
  map->setPaletteSteps(25);
  map->setUsePalette(true);
  chart.bottomAxis().setMinMax(0, 1200);
  chart.leftAxis().setMinMax(0, 500);
  chart.zoomPercent(95);
  chart.addAnnotationTool()->setText(QStringLiteral("Phase 1   T = 4 dgC   Time 10 / 120 min"));
}

void BM_ColourMap800(benchmark::State &state) {
  ChartWidget chart;
  chart.resize(640, 480);
  buildMap(chart);
  QImage img(640, 480, QImage::Format_ARGB32_Premultiplied);
  MapSeries *map = chart.mapSeries(0);
  int frame = 0;
  for (auto _ : state) {
    // New values at every output, as a run writes them.
    ++frame;
    for (int i = 0; i < 800; i += 7) map->setPolygonValue(i, 20 + (frame + i) % 40);
    QPainter p(&img);
    chart.renderChart(p, QRect(0, 0, 640, 480), ChartRenderOptions{false});
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_ColourMap800)->Unit(benchmark::kMillisecond);

void BM_LineGraph(benchmark::State &state) {
  ChartWidget chart;
  chart.resize(800, 400);
  for (int k = 0; k < 4; ++k) {
    LineSeries *s = chart.addLineSeries();
    s->setTitle(QStringLiteral("Series %1").arg(k));
    if (k == 3) s->setVerticalAxis(ChartAxisId::Right);
    for (int i = 0; i < 500; ++i) s->add(i, std::sin(i * 0.05 + k) * 10, QString::number(i - 30));
  }
  chart.bottomAxis().setLabelsFromValues(true);
  QImage img(800, 400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&img);
    chart.renderChart(p, QRect(0, 0, 800, 400), ChartRenderOptions{false});
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_LineGraph)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
