// The product page's resize rules.
#include <cmath>

#include "ui/product/product_page.h"

namespace caldon {

// Each rule call returns the value it set, and later rules build on those values, so the order of
// the calls matters.
void ProductPage::PlaceControls(LayoutRules &r, const LayoutInput &in) {
  const double pw = r.layout().pageW;
  const double ph = r.layout().pageH;
  const double bh = in.buttonRowH;

  // Button row and product charts.
  r.ButtonRow("FrmProdButtons", "CmdProduct", true, 210, bh);
  const double c1Top = r.T("TChart1", 0);
  r.T("TChart2", 0);
  // std::abs keeps the height positive even when the button row is taller than the page; the
  // height is then the size of the difference.
  const double c1H = r.H("TChart1", std::abs(ph - bh));
  const double c2H = r.H("TChart2", std::abs(ph - bh));
  const double c1W = r.W("TChart1", pw / 2);
  const double c2W = r.W("TChart2", pw / 2);
  const double c1L = r.L("TChart1", 0);
  // TChart2 starts where TChart1 ends, and each takes half the page width.
  r.L("TChart2", c1W);
  // Command1's corner lies at the centre of TChart1.
  r.T("Command1", c1Top + c1H / 2);
  r.L("Command1", c1L + c1W / 2);

  // Product fields column inside the right product chart, built upwards from its lower edge.
  const double cl = r.L("CmdProduct_5", std::abs(c2W - 1900));
  r.L("CmdProduct_6", cl);
  r.L("CmdProduct_7", cl);
  // For example, c2H 5400 gives buttons at 4600, 3900 and 3200, the description box at 2500, then
  // 2300, 1900, 1700, 1100, 850 and 600.
  const double t5 = r.T("CmdProduct_5", std::abs(c2H - 800));
  const double t6 = r.T("CmdProduct_6", t5 - 700);
  const double t7 = r.T("CmdProduct_7", t6 - 700);
  const double descTop = r.T("TxtProd_1", t7 - 700);
  r.L("TxtProd_1", cl);
  const double descLblTop = r.T("LblProd_3", descTop - 200);
  r.L("LblProd_3", cl);
  const double nameBoxTop = r.T("TxtProd_0", descLblTop - 400);
  r.L("TxtProd_0", cl);
  const double nameLblTop = r.T("LblProd_0", nameBoxTop - 200);
  r.L("LblProd_0", cl);
  const double dateTop = r.T("LblProd_5", nameLblTop - 600);
  r.L("LblProd_5", cl);
  const double fileTop = r.T("LblProd_4", dateTop - 250);
  r.L("LblProd_4", cl);
  r.T("LblProd_6", fileTop - 250);
  r.L("LblProd_6", cl);
  r.L("ChkCirc", cl);
  r.T("ChkCirc", nameLblTop - 300);
}

} // namespace caldon
