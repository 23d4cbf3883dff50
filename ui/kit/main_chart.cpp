#include "ui/kit/main_chart.h"

#include <algorithm>

namespace caldon {

MainChart *CreateChart(QWidget *parent, const QString &name) {
  auto *chart = new MainChart(parent);
  chart->setObjectName(name);
  // The calculation chart carries a status annotation whose top the layout sets.
  if (name == QLatin1String("TChart3"))
    chart->addAnnotationTool()->setPosition(AnnotationTool::Position::Custom);
  return chart;
}

double ChartLegendTopPercent(const MainChart *chart) { return chart->legend().topPercent(); }

void SetChartAnnotationTop(MainChart *chart, int top) {
  for (int i = 0; i < chart->toolCount(); ++i) {
    if (auto *note = dynamic_cast<AnnotationTool *>(chart->tool(i))) {
      note->setTop(top);
      // The plot keeps clear of the status line below it.
      QMargins margins = chart->panel().margins();
      margins.setBottom(std::max(6, chart->height() - top));
      chart->panel().setMargins(margins);
      return;
    }
  }
}

} // namespace caldon
