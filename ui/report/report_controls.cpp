// The report page's controls as designed, on its page of the page control.
#include "ui/report/report_page.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string p4 = "Tabframe_4";
  d.Add("rtfReport", K::RichText, p4, 240, 240, 8655, 5175);
  d.ButtonRow("FrmResButtons", "CmdResult", p4, 120, 5760, 9135);
  d.Add("ChkTabelReport_1", K::CheckBox, p4, 2000, 5500, 1935, 255);
  d.Add("ChkBlankBack", K::CheckBox, p4, 4000, 5500, 2895, 255);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &ReportPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
