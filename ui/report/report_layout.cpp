// The report page's resize rules.
#include <cmath>

#include "ui/report/report_page.h"

namespace caldon {

void ReportPage::PlaceControls(LayoutRules &r, const LayoutInput &in) {
  const double pw = r.layout().pageW;
  const double ph = r.layout().pageH;
  // The text box fills the page, less 70 twips across and 1400 twips below for the button row.
  r.L("rtfReport", 25);
  r.T("rtfReport", 100);
  r.W("rtfReport", std::abs(pw) - 70);
  r.H("rtfReport", std::abs(ph - 1400));
  const double resTop = r.ButtonRow("FrmResButtons", "CmdResult", false, 210, in.buttonRowH);
  r.Raise("FrmResButtons");
  // Both check boxes sit 250 twips above the button row, each lined up over button 1 and button 2.
  const double tabelTop = r.T("ChkTabelReport_1", resTop - 250);
  r.L("ChkTabelReport_1", r.Left("CmdResult_1"));
  r.Raise("ChkTabelReport_1");
  r.T("ChkBlankBack", tabelTop);
  r.L("ChkBlankBack", r.Left("CmdResult_2"));
  r.Raise("ChkBlankBack");
}

} // namespace caldon
