// The calculation page's resize rules and its part in the window's layout.
#include <cmath>

#include "ui/calc/calculation_page.h"
#include "ui/kit/main_chart.h"

namespace caldon {

// Each setter's return value is used as the control's placed value, so the controls placed later
// follow the chart's final size; the result is the status line's top for applyLayout.
int CalculationPage::PlaceControls(LayoutRules &r, const LayoutInput &in, double legendTopPercent) {
  const double pw = r.layout().pageW;
  const double ph = r.layout().pageH;
  const double bh = in.buttonRowH;

  // The chart with its colour buttons and annotation.
  const double c3Top = r.T("TChart3", 0);
  // The abs keeps the height from going negative on a short page; for example ph 5000 and bh 600
  // give 4100.
  const double c3H = r.H("TChart3", std::abs(ph - bh - 300));
  const double c3W = r.W("TChart3", pw - 2000);
  const double c3L = r.L("TChart3", 2000);
  r.T("Command2", c3Top + c3H / 2);
  r.L("Command2", c3L + c3W / 2);
  // For example, a chart 6495 wide gives a left of 6170, the designed spot.
  const double colorL = r.L("CmdColor_0", c3W - 325);
  r.L("CmdColor_1", colorL);
  r.L("CmdColor_2", colorL);
  for (int k = 0; k < 3; ++k) r.L(ControlName("PicColor", k), colorL + 25);
  double colorT[3];
  // The first button's top is that percentage of the chart height; for example 10% of 5000 gives
  // 500, then 2650 and 4800.
  colorT[0] = r.T("CmdColor_0", c3H * (legendTopPercent / 100));
  colorT[1] = r.T("CmdColor_1", colorT[0] + 2150);
  colorT[2] = r.T("CmdColor_2", colorT[1] + 2150);
  for (int k = 0; k < 3; ++k) r.T(ControlName("PicColor", k), colorT[k] + 25);
  // For example, a height of 5655 gives 5655/16.6 = 340.66, rounded to 341.
  const int annotationTop = static_cast<int>(std::nearbyint(c3H / 16.6));

  // Below the chart.
  r.T("frameInactive", 50);
  r.L("frameInactive", -150);
  r.W("frameInactive", 2200);
  r.H("frameInactive", std::abs(c3H - 100));
  const double berTop = r.ButtonRow("FrmBerButtons", "CmdBerek", false, 210, bh);
  // The check boxes go 250 above the button row and the progress bar 300 above them; for example
  // 6240 gives 5990 and 5690.
  const double chkTop = r.T("ChkBer_0", berTop - 250);
  r.L("ChkBer_0", r.Left("CmdBerek_1"));
  for (int k = 1; k <= 3; ++k) {
    r.T(ControlName("ChkBer", k), chkTop);
    r.L(ControlName("ChkBer", k), r.Left(ControlName("CmdBerek", k + 1)));
  }
  r.T("ProgrCalc", chkTop - 300);
  r.L("ProgrCalc", c3L + 250);
  r.W("ProgrCalc", c3W - 1500);
  // The bar overlaps the chart's lower part, so it is raised to stay visible above it.
  r.Raise("ProgrCalc");
  return annotationTop;
}

// The value is only stored here, so layOutControls must run before applyLayout puts it on the
// chart.
void CalculationPage::layOutControls(LayoutRules &rules, const LayoutInput &in) {
  annotationTop_ = PlaceControls(rules, in, ChartLegendTopPercent(TChart3));
}

void CalculationPage::applyLayout(const MainLayout &) {
  SetChartAnnotationTop(TChart3, annotationTop_);
}

} // namespace caldon
