// The graph page's controls as designed, on its page of the page control.
#include "ui/graphs/graphs_page.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string p5 = "Tabframe_5";
  d.Add("Command3", K::FocusButton, p5, 4000, 1200, 1095, 615);
  d.Add("TChart5", K::Chart, p5, 720, 360, 7575, 2055);
  d.Add("TChart6", K::Chart, p5, 840, 3120, 7575, 2055);
  d.Add("CmbGraph_0", K::ComboBox, p5, 2200, 460, 2415, 315);
  d.Add("CmbGraph_1", K::ComboBox, p5, 2200, 3220, 2415, 315);
  d.ButtonRow("FrmGraphButtons", "CmdGraph", p5, 360, 6000, 8415);
  for (int k = 0; k < 4; ++k)
    d.Add(ControlName("ChkGraph", k), K::CheckBox, p5, 2000 + 1900 * k, 5750, 1935, 255);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &GraphsPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
