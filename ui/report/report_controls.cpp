// The report page's controls as designed, on its page of the page control.
#include "ui/report/report_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string page = TabFrameName(PageTab::Report);
  d.Add("rtfReport", K::RichText, page, 240, 240, 8655, 5175);
  d.ButtonRow("FrmResButtons", "CmdResult", page, 120, 5760, 9135);
  d.Add("ChkTabelReport_1", K::CheckBox, page, 2000, 5500, 1935, 255);
  d.Add("ChkBlankBack", K::CheckBox, page, 4000, 5500, 2895, 255);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &ReportPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
