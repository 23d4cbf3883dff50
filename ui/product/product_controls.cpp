// The product page's controls as designed, on its page of the page control.
#include "ui/product/product_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

// Adds the page's controls in this order: the focus button and both charts on the page, then the
// fields column inside TChart2, whose positions count from that chart.
std::vector<ControlDesign> Design() {
  ControlDesigner d;
  // The fields column lies on the right product chart.
  const std::string page = TabFrameName(PageTab::Product);
  d.Add("Command1", K::FocusButton, page, 2400, 2880, 1455, 735);
  d.Add("TChart1", K::Chart, page, 120, 240, 4815, 5295);
  d.Add("TChart2", K::Chart, page, 4800, 240, 5055, 5415);
  d.Add("LblProd_6", K::Label, "TChart2", 3155, 1200, 1725, 255);
  d.Add("LblProd_4", K::Label, "TChart2", 3155, 1450, 1725, 255, kBold | kWordWrap);
  d.Add("LblProd_5", K::Label, "TChart2", 3155, 1700, 1725, 255, kBold);
  d.Add("ChkCirc", K::CheckBox, "TChart2", 3155, 2000, 1575, 255);
  d.Add("LblProd_0", K::Label, "TChart2", 3155, 2300, 1725, 255);
  d.Add("TxtProd_0", K::TextBox, "TChart2", 3155, 2500, 1725, 285);
  d.Add("LblProd_3", K::Label, "TChart2", 3155, 2900, 1725, 255);
  d.Add("TxtProd_1", K::TextArea, "TChart2", 3155, 3100, 1725, 525);
  // Counts down so that the higher index sits higher: i = 7 gives top 3800, i = 6 gives 4500, and
  // i = 5 gives 3800 + 700 * 2 = 5200.
  for (int i = 7; i >= 5; --i)
    d.Add(ControlName("CmdProduct", i), K::Button, "TChart2", 3155, 3800 + 700 * (7 - i), 1725,
          480);
  d.ButtonRow("FrmProdButtons", "CmdProduct", page, 0, 5640, 8415);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &ProductPage::Designs() {
  // A function-local static is built once, on the first call, and every caller shares the same
  // vector by reference.
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
