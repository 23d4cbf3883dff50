#pragma once
// The charts of the main window: one chart widget for every chart of the pages and the overview.
#include <QString>

#include "ui/chart/chart_widget.h"

class QWidget;

namespace caldon {

// The charts of the main window, all made by CreateChart.
using MainChart = ChartWidget;
MainChart *CreateChart(QWidget *parent, const QString &name);
// The calculation chart's legend top, in whole per cent of its height.
double ChartLegendTopPercent(const MainChart *chart);
// Puts the calculation chart's status annotation at `top`, in the chart's own units, with the
// plot above it.
void SetChartAnnotationTop(MainChart *chart, int top);

} // namespace caldon
