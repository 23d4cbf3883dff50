#include "ui/main/main_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/main/main_controls.h"

namespace caldon {

namespace {

// Records the rules' results. Widths and heights are held at zero or more, so that a tiny or
// minimised window never yields a negative size; later rules read the value as stored.
class Rules {
public:
  explicit Rules(MainLayout &out) : out_(out) {}

  double L(const std::string &name, double v) { return *(out_.places[name].left = v); }
  double T(const std::string &name, double v) { return *(out_.places[name].top = v); }
  double W(const std::string &name, double v) {
    return *(out_.places[name].width = std::max(0.0, v));
  }
  double H(const std::string &name, double v) {
    return *(out_.places[name].height = std::max(0.0, v));
  }
  void Raise(const std::string &name) { out_.raised.push_back(name); }
  void Show(const std::string &name, bool shown) { out_.shown[name] = shown; }

  // One row of five command buttons in a frame at the foot of a page.
  // Returns the frame's top; the buttons' lefts are read back through ButtonLeft.
  double ButtonRow(const std::string &frame, std::string_view button, bool narrower,
                   double buttonTop, double pageW, double pageH, double rowH) {
    const double top = T(frame, std::abs(pageH - 1000));
    W(frame, narrower ? pageW - 50 : pageW);
    L(frame, 0);
    for (int i = 0; i < 5; ++i) {
      const std::string b = ControlName(button, i);
      H(b, std::abs(rowH - 350));
      const double w = W(b, pageW / 6);
      T(b, buttonTop);
      L(b, w * 7 / 6 * i + w / 6);
    }
    return top;
  }

  double Left(const std::string &name) const { return out_.places.at(name).left.value(); }

private:
  MainLayout &out_;
};

} // namespace

const Place &MainLayout::at(std::string_view name) const {
  static const Place kNone;
  const auto it = places.find(name);
  return it == places.end() ? kNone : it->second;
}

void ArrangeGraphs(MainLayout &layout, double pageH, bool twoGraphs) {
  Rules r(layout);
  if (twoGraphs) {
    const double top5 = r.T("TChart5", 100);
    const double h5 = r.H("TChart5", std::abs((pageH - 1400) / 2));
    r.Show("TChart6", true);
    r.H("TChart6", std::abs((pageH - 1400) / 2));
    const double top6 = r.T("TChart6", h5 + 100);
    r.T("CmbGraph_0", top5 + 100);
    r.Raise("CmbGraph_0");
    r.Show("CmbGraph_1", true);
    r.T("CmbGraph_1", top6 + 100);
    r.Raise("CmbGraph_1");
  } else {
    const double top5 = r.T("TChart5", 100);
    r.H("TChart5", std::abs(pageH - 1400));
    r.Show("TChart6", false);
    const double top6 = r.T("TChart6", 100);
    r.T("CmbGraph_0", top5 + 250);
    r.Show("CmbGraph_1", false);
    r.T("CmbGraph_1", top6 + 250);
  }
}

MainLayout ComputeMainLayout(const LayoutInput &in) {
  MainLayout out;
  Rules r(out);
  const double bh = in.buttonRowH;

  // Window frame.
  const double foTop = r.T("FramOverzicht", 480);
  r.L("FramOverzicht", 0);
  const double foW = r.W("FramOverzicht", 3100);
  const double foH = r.H("FramOverzicht", std::abs(in.winH - in.coolBarH - in.statusBarH - 800));
  r.T("Tabcontainer", foTop);
  r.L("Tabcontainer", foW + 100);
  const double tcH = r.H("Tabcontainer", foH);
  const double tcW = r.W("Tabcontainer", std::abs(in.winW - foW));
  const double ssH = r.H("SSTab1", tcH);
  const double ssW = r.W("SSTab1", std::abs(tcW - 300));
  r.T("SSTab1", 0);
  r.L("SSTab1", 0);
  for (int i = 0; i < 6; ++i) {
    const std::string f = ControlName("Tabframe", i);
    out.pageH = r.H(f, std::abs(ssH - 700));
    out.pageW = r.W(f, std::abs(ssW - 200));
    r.T(f, 550);
    r.L(f, 120);
  }
  const double pw = out.pageW;
  const double ph = out.pageH;

  // Project page.
  r.ButtonRow("FrmProjButtons", "CmdProject", true, 210, pw, ph, bh);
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

  // Product button row and product charts.
  r.ButtonRow("FrmProdButtons", "CmdProduct", true, 210, pw, ph, bh);
  const double c1Top = r.T("TChart1", 0);
  r.T("TChart2", 0);
  const double c1H = r.H("TChart1", std::abs(ph - bh));
  const double c2H = r.H("TChart2", std::abs(ph - bh));
  const double c1W = r.W("TChart1", pw / 2);
  const double c2W = r.W("TChart2", pw / 2);
  const double c1L = r.L("TChart1", 0);
  r.L("TChart2", c1W);
  r.T("Command1", c1Top + c1H / 2);
  r.L("Command1", c1L + c1W / 2);

  // Calculation chart with its colour buttons and annotation.
  const double c3Top = r.T("TChart3", 0);
  const double c3H = r.H("TChart3", std::abs(ph - bh - 300));
  const double c3W = r.W("TChart3", pw - 2000);
  const double c3L = r.L("TChart3", 2000);
  r.T("Command2", c3Top + c3H / 2);
  r.L("Command2", c3L + c3W / 2);
  const double colorL = r.L("CmdColor_0", c3W - 325);
  r.L("CmdColor_1", colorL);
  r.L("CmdColor_2", colorL);
  for (int k = 0; k < 3; ++k) r.L(ControlName("PicColor", k), colorL + 25);
  double colorT[3];
  colorT[0] = r.T("CmdColor_0", c3H * (in.legendTopPercent / 100));
  colorT[1] = r.T("CmdColor_1", colorT[0] + 2150);
  colorT[2] = r.T("CmdColor_2", colorT[1] + 2150);
  for (int k = 0; k < 3; ++k) r.T(ControlName("PicColor", k), colorT[k] + 25);
  out.annotationTop = static_cast<int>(std::nearbyint(c3H / 16.6));

  // Product fields column inside the right product chart, built upwards from its lower edge.
  const double cl = r.L("CmdProduct_5", std::abs(c2W - 1900));
  r.L("CmdProduct_6", cl);
  r.L("CmdProduct_7", cl);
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

  // Overview chart.
  const double c4W = r.W("TChart4", foW - 100);
  const double c4H = r.H("TChart4", c4W + 400);
  const double c4Top = r.T("TChart4", foH - c4H - 100);
  r.L("TChart4", 50);
  r.T("Command4", c4Top + 500);

  // Process page.
  r.ButtonRow("FrmProcButtons", "CmdProces", true, 190, pw, ph, bh);
  const double procRowL = r.Left("FrmProcButtons");
  const double procRowW = out.places["FrmProcButtons"].width.value();
  if (!in.jarEdition) {
    r.T("MSFlexGrid1", 1440);
    r.L("MSFlexGrid1", procRowL + 250);
    const double gridW = r.W("MSFlexGrid1", procRowW - 500);
    r.T("LblProc_2", 900);
    r.T("Textproces_1", 900);
    const double rowH = std::nearbyint(in.gridRow1H);
    if (in.gridCols > 1) {
      out.gridColumnWidth = std::nearbyint(std::abs((gridW - 2200) / 4));
      out.gridColumnCount = in.gridCols;
    }
    r.H("MSFlexGrid1", (in.gridRows + 1) * rowH + 20);
    // The edit box covers one cell of column 1 less a margin; without that column it stays.
    if (out.gridColumnWidth) r.W("TxtGrid", *out.gridColumnWidth - 20);
    r.H("TxtGrid", rowH - 20);
  } else {
    r.T("MSFlexGrid1", 1800);
    r.L("MSFlexGrid1", procRowL + 250);
  }

  // Calculation page below the chart.
  r.T("frameInactive", 50);
  r.L("frameInactive", -150);
  r.W("frameInactive", 2200);
  r.H("frameInactive", std::abs(c3H - 100));
  const double berTop = r.ButtonRow("FrmBerButtons", "CmdBerek", false, 210, pw, ph, bh);
  const double chkTop = r.T("ChkBer_0", berTop - 250);
  r.L("ChkBer_0", r.Left("CmdBerek_1"));
  for (int k = 1; k <= 3; ++k) {
    r.T(ControlName("ChkBer", k), chkTop);
    r.L(ControlName("ChkBer", k), r.Left(ControlName("CmdBerek", k + 1)));
  }
  r.T("ProgrCalc", chkTop - 300);
  r.L("ProgrCalc", c3L + 250);
  r.W("ProgrCalc", c3W - 1500);
  r.Raise("ProgrCalc");

  // Report page.
  r.L("rtfReport", 25);
  r.T("rtfReport", 100);
  r.W("rtfReport", std::abs(pw) - 70);
  r.H("rtfReport", std::abs(ph - 1400));
  const double resTop = r.ButtonRow("FrmResButtons", "CmdResult", false, 210, pw, ph, bh);
  r.Raise("FrmResButtons");
  const double tabelTop = r.T("ChkTabelReport_1", resTop - 250);
  r.L("ChkTabelReport_1", r.Left("CmdResult_1"));
  r.Raise("ChkTabelReport_1");
  r.T("ChkBlankBack", tabelTop);
  r.L("ChkBlankBack", r.Left("CmdResult_2"));
  r.Raise("ChkBlankBack");

  // Graph page.
  const double graphTop = r.ButtonRow("FrmGraphButtons", "CmdGraph", false, 210, pw, ph, bh);
  r.Raise("FrmGraphButtons");
  const double c5W = r.W("TChart5", std::abs(pw - 20));
  const double c6W = r.W("TChart6", std::abs(pw - 20));
  const double c5L = r.L("TChart5", 10);
  r.L("TChart6", 10);
  r.T("Command3", in.chart5Top + in.chart5H / 2);
  r.L("Command3", c5L + c5W / 2);
  r.T("CmbGraph_0", in.chart5Top + 100);
  r.T("CmbGraph_1", in.chart6Top + 100);
  r.L("CmbGraph_0", c5W / 2.8 - 500);
  r.L("CmbGraph_1", c6W / 2.8 - 500);
  r.Raise("CmbGraph_0");
  r.Raise("CmbGraph_1");
  ArrangeGraphs(out, ph, in.twoGraphs);
  const double optTop = r.T("ChkGraph_0", graphTop - 250);
  r.L("ChkGraph_0", r.Left("CmdGraph_1"));
  r.Raise("ChkGraph_0");
  for (int k = 1; k <= 3; ++k) {
    r.T(ControlName("ChkGraph", k), optTop);
    r.L(ControlName("ChkGraph", k), r.Left(ControlName("CmdGraph", k + 1)));
    r.Raise(ControlName("ChkGraph", k));
  }
  return out;
}

SizeCorrection CheckMinimumSize(double winW, double winH, double twipsPerPixelX,
                                double twipsPerPixelY) {
  const float minW = static_cast<float>(twipsPerPixelX * kMinimumWidthPx);
  const float minH = static_cast<float>(twipsPerPixelY * kMinimumHeightPx);
  if (minW > winW) return SizeCorrection::Widen;
  if (minH > winH) return SizeCorrection::Heighten;
  return SizeCorrection::None;
}

} // namespace caldon
