// Shows the three demonstration charts in a window (--show) and/or writes
// their pictures (--save DIR). Without arguments it saves into the current folder.

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "demo_charts.h"
#include "ui/chart/chart_widget.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const bool show = args.contains(QStringLiteral("--show"));
  QString dir;
  const int at = args.indexOf(QStringLiteral("--save"));
  if (at >= 0 && at + 1 < args.size()) dir = args[at + 1];
  if (!show && dir.isEmpty()) dir = QStringLiteral(".");
  int quitAfter = -1;
  const int qa = args.indexOf(QStringLiteral("--quit-after"));
  if (qa >= 0 && qa + 1 < args.size()) quitAfter = args[qa + 1].toInt();

  QWidget window;
  window.setWindowTitle(QStringLiteral("Chart demo"));
  auto *grid = new QGridLayout(&window);
  auto *map = new caldon::ChartWidget;
  auto *lines = new caldon::ChartWidget;
  auto *cloud = new caldon::ChartWidget;
  caldon::buildPolygonMap(*map);
  caldon::buildLineGraph(*lines);
  caldon::buildPointCloud(*cloud);
  grid->addWidget(map, 0, 0);
  grid->addWidget(lines, 0, 1);
  grid->addWidget(cloud, 1, 0, 1, 2);
  window.resize(1200, 860);

  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    const QSize size(640, 480);
    bool ok = map->toImage(size).save(dir + QStringLiteral("/demo_map.png"));
    ok = lines->toImage(size).save(dir + QStringLiteral("/demo_lines.png")) && ok;
    ok = cloud->toImage(size).save(dir + QStringLiteral("/demo_cloud.png")) && ok;
    if (!ok) {
      std::fprintf(stderr, "could not write the demo pictures to %s\n", qPrintable(dir));
      return 1;
    }
  }
  if (!show) return 0;
  window.show();
  if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QApplication::quit);
  return app.exec();
}
