// The graphs page's resize rules and its part in the window's layout.
#include <QCheckBox>

#include <cmath>

#include "ui/graphs/graphs_page.h"

namespace caldon {

namespace {

// The page's two arrangements: places and visibility of the result charts and their lists.
void ArrangeGraphs(LayoutRules &r, double pageH, bool twoGraphs) {
  if (twoGraphs) {
    const double top5 = r.T("TChart5", 100);
    const double h5 = r.H("TChart5", std::abs((pageH - 1400) / 2));
    r.Show("TChart6", true);
    r.H("TChart6", std::abs((pageH - 1400) / 2));
    const double top6 = r.T("TChart6", h5 + 100);
    r.T("CmbGraph_0", top5 + 100);
    r.Raise("CmbGraph_0");
    r.Show("CmbGraph_1", true);
    r.T("CmbGraph_1", top6 + 100);
    r.Raise("CmbGraph_1");
  } else {
    const double top5 = r.T("TChart5", 100);
    r.H("TChart5", std::abs(pageH - 1400));
    r.Show("TChart6", false);
    const double top6 = r.T("TChart6", 100);
    r.T("CmbGraph_0", top5 + 250);
    r.Show("CmbGraph_1", false);
    r.T("CmbGraph_1", top6 + 250);
  }
}

} // namespace

void GraphsPage::PlaceControls(LayoutRules &r, const LayoutInput &in,
                               const ResultChartsInput &charts) {
  const double pw = r.layout().pageW;
  const double ph = r.layout().pageH;
  const double graphTop = r.ButtonRow("FrmGraphButtons", "CmdGraph", false, 210, in.buttonRowH);
  r.Raise("FrmGraphButtons");
  const double c5W = r.W("TChart5", std::abs(pw - 20));
  const double c6W = r.W("TChart6", std::abs(pw - 20));
  const double c5L = r.L("TChart5", 10);
  r.L("TChart6", 10);
  r.T("Command3", charts.chart5Top + charts.chart5H / 2);
  r.L("Command3", c5L + c5W / 2);
  r.T("CmbGraph_0", charts.chart5Top + 100);
  r.T("CmbGraph_1", charts.chart6Top + 100);
  r.L("CmbGraph_0", c5W / 2.8 - 500);
  r.L("CmbGraph_1", c6W / 2.8 - 500);
  r.Raise("CmbGraph_0");
  r.Raise("CmbGraph_1");
  ArrangeGraphs(r, ph, charts.twoGraphs);
  const double optTop = r.T("ChkGraph_0", graphTop - 250);
  r.L("ChkGraph_0", r.Left("CmdGraph_1"));
  r.Raise("ChkGraph_0");
  for (int k = 1; k <= 3; ++k) {
    r.T(ControlName("ChkGraph", k), optTop);
    r.L(ControlName("ChkGraph", k), r.Left(ControlName("CmdGraph", k + 1)));
    r.Raise(ControlName("ChkGraph", k));
  }
}

void GraphsPage::layOutControls(LayoutRules &rules, const LayoutInput &in) {
  ResultChartsInput charts = laidOut_;
  charts.twoGraphs = ChkGraph[1]->checkState() != Qt::Unchecked;
  PlaceControls(rules, in, charts);
}

void GraphsPage::applyLayout(const MainLayout &layout) {
  const Place &chart5 = layout.at("TChart5");
  if (chart5.top) laidOut_.chart5Top = *chart5.top;
  if (chart5.height) laidOut_.chart5H = *chart5.height;
  if (const Place &chart6 = layout.at("TChart6"); chart6.top) laidOut_.chart6Top = *chart6.top;
}

} // namespace caldon
