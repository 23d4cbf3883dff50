// The project page's controls as designed, on its page of the page control.
#include "ui/main/project_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string page = TabFrameName(PageTab::Project);
  for (int i = 0; i < 10; ++i)
    d.Add(ControlName("LblProject", i), K::Label, page, 360, 300 + 636 * i, 3375, 255);
  d.Add("LblNaam", K::Label, page, 4320, 300, 2175, 255, kBold);
  d.Add("TextProject_1", K::TextArea, page, 4320, 836, 3960, 615);
  d.Add("LblDatapad", K::Label, page, 4320, 1572, 6135, 435, kBold | kWordWrap);
  d.Add("TextProject_2", K::TextBox, page, 4320, 2108, 3960, 350);
  d.Add("TextProject_3", K::TextBox, page, 4320, 2745, 3960, 350);
  d.Add("LblDatum", K::Label, page, 4320, 3481, 4215, 255, kBold);
  d.Add("LblReport", K::Label, page, 4320, 4118, 2415, 255, kBold);
  d.Add("LblProduct", K::Label, page, 4320, 4754, 2415, 255, kBold);
  d.Add("LblProces", K::Label, page, 4320, 5390, 3615, 255, kBold);
  d.Add("LblCalc", K::Label, page, 4320, 6026, 3735, 255, kBold);
  for (int i = 5; i <= 7; ++i)
    d.Add(ControlName("CmdProject", i), K::Button, page, 2520, 4734 + 636 * (i - 5), 1620, 255);
  for (int i = 0; i <= 4; ++i)
    d.Add(ControlName("LblFiledate", i), K::Label, page, 6480, i == 0 ? 300 : 4118 + 636 * (i - 1),
          2055, 255, kBold);
  d.Add("ChkTabelReport_0", K::CheckBox, page, 2520, 4118, 1575, 255);
  d.ButtonRow("FrmProjButtons", "CmdProject", page, 120, 5760, 8415);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &ProjectPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
