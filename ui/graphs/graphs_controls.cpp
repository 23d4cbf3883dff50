// The graph page's controls as designed, on its page of the page control.
#include "ui/graphs/graphs_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string page = TabFrameName(PageTab::Graphs);
  d.Add("Command3", K::FocusButton, page, 4000, 1200, 1095, 615);
  d.Add("TChart5", K::Chart, page, 720, 360, 7575, 2055);
  d.Add("TChart6", K::Chart, page, 840, 3120, 7575, 2055);
  d.Add("CmbGraph_0", K::ComboBox, page, 2200, 460, 2415, 315);
  d.Add("CmbGraph_1", K::ComboBox, page, 2200, 3220, 2415, 315);
  d.ButtonRow("FrmGraphButtons", "CmdGraph", page, 360, 6000, 8415);
  for (int k = 0; k < 4; ++k)
    d.Add(ControlName("ChkGraph", k), K::CheckBox, page, 2000 + 1900 * k, 5750, 1935, 255);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &GraphsPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
