// The project page's resize rules.
#include <cmath>

#include "ui/main/project_page.h"

namespace caldon {

void ProjectPage::PlaceControls(LayoutRules &r, const LayoutInput &in) {
  const double pw = r.layout().pageW;
  const double ph = r.layout().pageH;
  r.ButtonRow("FrmProjButtons", "CmdProject", true, 210, in.buttonRowH);
  double row[10];
  for (int i = 0; i < 10; ++i) row[i] = r.T(ControlName("LblProject", i), ph / 12 * i + 300);
  const double nameTop = r.T("LblNaam", row[0]);
  r.T("TextProject_1", row[1] - 100);
  r.W("TextProject_1", pw / 2.5);
  r.T("LblDatapad", row[2]);
  r.T("TextProject_2", row[3] - 100);
  r.W("TextProject_2", pw / 2.5);
  r.T("TextProject_3", row[4] - 100);
  r.W("TextProject_3", pw / 2.5);
  r.T("LblDatum", row[5]);
  r.T("LblReport", row[6]);
  r.T("LblProduct", row[7]);
  r.T("CmdProject_5", row[7] - 20);
  r.T("LblProces", row[8]);
  r.T("CmdProject_6", row[8] - 20);
  r.T("LblCalc", row[9]);
  r.T("CmdProject_7", row[9] - 20);
  r.T("LblFiledate_0", nameTop);
  for (int i = 1; i <= 4; ++i) r.T(ControlName("LblFiledate", i), row[5 + i]);
  r.T("ChkTabelReport_0", row[6]);
}

} // namespace caldon
