#include "ui/main/main_controls.h"

namespace caldon {

std::string ControlName(std::string_view array, int index) {
  return std::string(array) + "_" + std::to_string(index);
}

namespace {

using K = ControlKind;

class Designer {
public:
  void Add(std::string name, K kind, std::string parent, int l, int t, int w, int h,
           unsigned style = kPlain, std::string text = {}) {
    rows_.push_back({std::move(name), kind, std::move(parent), l, t, w, h, style, std::move(text)});
  }
  // A frame at the foot of a page holding five command buttons.
  void ButtonRow(const std::string &frame, std::string_view button, const std::string &page, int l,
                 int t, int w) {
    Add(frame, K::Frame, page, l, t, w, 1000);
    for (int i = 0; i < 5; ++i)
      Add(ControlName(button, i), K::Button, frame, 120 + i * 1650, 210, 1455, 650);
  }
  std::vector<ControlDesign> Take() { return std::move(rows_); }

private:
  std::vector<ControlDesign> rows_;
};

std::vector<ControlDesign> Design() {
  Designer d;
  const std::string client(kClientArea);

  // Overview frame at the left.
  d.Add("FramOverzicht", K::Frame, client, 0, 480, 2960, 8640, kBold);
  struct Glbl {
    int index, top, height;
  };
  const Glbl captions[] = {{0, 360, 375},  {1, 1320, 375},  {2, 3000, 255},
                           {3, 4080, 255}, {12, 3360, 255}, {14, 3720, 255}};
  for (const Glbl &g : captions)
    d.Add(ControlName("LblGlblProject", g.index), K::Label, "FramOverzicht", 120, g.top, 1215,
          g.height);
  const Glbl values[] = {{4, 360, 255},   {5, 1320, 255}, {6, 3000, 255},  {7, 4080, 615},
                         {8, 1560, 615},  {9, 2160, 255}, {10, 2400, 615}, {11, 600, 615},
                         {13, 3360, 255}, {15, 3720, 255}};
  for (const Glbl &g : values)
    d.Add(ControlName("LblGlblProject", g.index), K::Label, "FramOverzicht", 1080, g.top,
          g.index == 6 ? 1575 : 1815, g.height, kBold | kWordWrap);
  d.Add("Command4", K::FocusButton, "FramOverzicht", 1080, 5880, 1095, 615);
  d.Add("TChart4", K::Chart, "FramOverzicht", 240, 4680, 2655, 2700);

  // Page control.
  d.Add("Tabcontainer", K::PlainFrame, client, 3000, 480, 11475, 8535);
  d.Add("SSTab1", K::TabControl, "Tabcontainer", 120, 120, 12180, 8415);
  for (int i = 0; i < 6; ++i)
    d.Add(ControlName("Tabframe", i), K::Page, "SSTab1", 120, 550, 12060, 7865);

  // Project page.
  const std::string p0 = "Tabframe_0";
  for (int i = 0; i < 10; ++i)
    d.Add(ControlName("LblProject", i), K::Label, p0, 360, 300 + 636 * i, 3375, 255);
  d.Add("LblNaam", K::Label, p0, 4320, 300, 2175, 255, kBold);
  d.Add("TextProject_1", K::TextArea, p0, 4320, 836, 3960, 615);
  d.Add("LblDatapad", K::Label, p0, 4320, 1572, 6135, 435, kBold | kWordWrap);
  d.Add("TextProject_2", K::TextBox, p0, 4320, 2108, 3960, 350);
  d.Add("TextProject_3", K::TextBox, p0, 4320, 2745, 3960, 350);
  d.Add("LblDatum", K::Label, p0, 4320, 3481, 4215, 255, kBold);
  d.Add("LblReport", K::Label, p0, 4320, 4118, 2415, 255, kBold);
  d.Add("LblProduct", K::Label, p0, 4320, 4754, 2415, 255, kBold);
  d.Add("LblProces", K::Label, p0, 4320, 5390, 3615, 255, kBold);
  d.Add("LblCalc", K::Label, p0, 4320, 6026, 3735, 255, kBold);
  for (int i = 5; i <= 7; ++i)
    d.Add(ControlName("CmdProject", i), K::Button, p0, 2520, 4734 + 636 * (i - 5), 1620, 255);
  for (int i = 0; i <= 4; ++i)
    d.Add(ControlName("LblFiledate", i), K::Label, p0, 6480, i == 0 ? 300 : 4118 + 636 * (i - 1),
          2055, 255, kBold);
  d.Add("ChkTabelReport_0", K::CheckBox, p0, 2520, 4118, 1575, 255);
  d.ButtonRow("FrmProjButtons", "CmdProject", p0, 120, 5760, 8415);

  // Product page; the fields column lies on the right product chart.
  const std::string p1 = "Tabframe_1";
  d.Add("Command1", K::FocusButton, p1, 2400, 2880, 1455, 735);
  d.Add("TChart1", K::Chart, p1, 120, 240, 4815, 5295);
  d.Add("TChart2", K::Chart, p1, 4800, 240, 5055, 5415);
  d.Add("LblProd_6", K::Label, "TChart2", 3155, 1200, 1725, 255);
  d.Add("LblProd_4", K::Label, "TChart2", 3155, 1450, 1725, 255, kBold | kWordWrap);
  d.Add("LblProd_5", K::Label, "TChart2", 3155, 1700, 1725, 255, kBold);
  d.Add("ChkCirc", K::CheckBox, "TChart2", 3155, 2000, 1575, 255);
  d.Add("LblProd_0", K::Label, "TChart2", 3155, 2300, 1725, 255);
  d.Add("TxtProd_0", K::TextBox, "TChart2", 3155, 2500, 1725, 285);
  d.Add("LblProd_3", K::Label, "TChart2", 3155, 2900, 1725, 255);
  d.Add("TxtProd_1", K::TextArea, "TChart2", 3155, 3100, 1725, 525);
  for (int i = 7; i >= 5; --i)
    d.Add(ControlName("CmdProduct", i), K::Button, "TChart2", 3155, 3800 + 700 * (7 - i), 1725,
          480);
  d.ButtonRow("FrmProdButtons", "CmdProduct", p1, 0, 5640, 8415);

  // Process page.
  const std::string p2 = "Tabframe_2";
  d.Add("LblProc_0", K::Label, p2, 240, 240, 1815, 255);
  d.Add("Textproces_0", K::TextBox, p2, 2040, 240, 1695, 300);
  d.Add("LblProc_2", K::Label, p2, 240, 600, 1695, 255);
  d.Add("Textproces_1", K::TextBox, p2, 2040, 600, 1695, 300);
  // The jar editions' F0 fields and heat-transfer button; the process page shows them there.
  d.Add("LblMop_1", K::Label, p2, 240, 960, 1785, 255, kHidden, "F0 Tref [\u00B0C]");
  d.Add("TxtMop_1", K::TextBox, p2, 2040, 960, 1695, 300, kHidden);
  d.Add("LblMop_2", K::Label, p2, 240, 1320, 1785, 255, kHidden, "F0 Zref  [\u00B0C]");
  d.Add("TxtMop_2", K::TextBox, p2, 2040, 1320, 1695, 300, kHidden);
  d.Add("LblProc_6", K::Label, p2, 4200, 240, 1215, 255);
  d.Add("LblProc_1", K::Label, p2, 5640, 240, 2055, 495, kBold | kWordWrap);
  d.Add("LblProc_5", K::Label, p2, 7800, 240, 1695, 255, kBold);
  d.Add("LblProc_3", K::Label, p2, 4200, 720, 1575, 255);
  d.Add("LblProc_4", K::Label, p2, 5880, 720, 735, 255, kBold);
  d.Add("Slider1", K::Slider, p2, 4080, 960, 2535, 255);
  d.Add("CmdWOinfo", K::Button, p2, 7800, 600, 1575, 615, kHidden);
  d.Add("MSFlexGrid1", K::Grid, p2, 240, 1800, 4215, 3495);
  d.Add("TxtGrid", K::TextBox, p2, 3240, 1680, 855, 285, kHidden);
  d.Add("MSFlexGrid2", K::Grid, p2, 4800, 1800, 3615, 3495, kHidden);
  d.Add("TxtGrid2", K::TextBox, p2, 6960, 1560, 855, 285, kHidden);
  d.ButtonRow("FrmProcButtons", "CmdProces", p2, 0, 5880, 9135);

  // Calculation page.
  const std::string p3 = "Tabframe_3";
  d.Add("Command2", K::FocusButton, p3, 4800, 2700, 1455, 615);
  d.Add("TChart3", K::Chart, p3, 2280, 120, 6495, 5655);
  for (int k = 0; k < 3; ++k) {
    d.Add(ControlName("CmdColor", k), K::Button, "TChart3", 6170, 600 + 2150 * k, 255, 255);
    d.Add(ControlName("PicColor", k), K::Picture, "TChart3", 6195, 625 + 2150 * k, 200, 200);
  }
  d.Add("frameInactive", K::PlainFrame, p3, 120, 120, 2175, 6015);
  const std::string fi = "frameInactive";
  d.Add("LblBerek_0", K::Label, fi, 240, 0, 1215, 255);
  d.Add("LblBerek_3", K::Label, fi, 1680, 0, 375, 255, kBold);
  d.Add("Slider2_0", K::Slider, fi, 120, 240, 1935, 255);
  d.Add("LblBerek_1", K::Label, fi, 240, 720, 1215, 255);
  d.Add("LblBerek_4", K::Label, fi, 1440, 720, 375, 255, kBold);
  d.Add("LblBerek_7", K::Label, fi, 1740, 720, 435, 255);
  d.Add("Slider2_1", K::Slider, fi, 120, 960, 1935, 255);
  d.Add("LblBerek_2", K::Label, fi, 240, 1440, 1215, 255);
  d.Add("LblBerek_5", K::Label, fi, 1200, 1440, 855, 255, kBold);
  d.Add("OptStep_0", K::OptionButton, fi, 240, 1680, 255, 255);
  d.Add("Slider2_2", K::Slider, fi, 600, 1680, 1455, 255);
  d.Add("LblBerek_12", K::Label, fi, 240, 2040, 975, 255);
  d.Add("LblBerek_11", K::Label, fi, 1320, 2040, 735, 255, kBold);
  d.Add("OptStep_1", K::OptionButton, fi, 240, 2280, 255, 255);
  d.Add("Slider2_3", K::Slider, fi, 600, 2280, 1455, 255);
  d.Add("CmdBerek_5", K::Button, fi, 240, 2760, 1700, 495);
  d.Add("CmdBerek_6", K::Button, fi, 240, 3480, 1700, 495);
  d.Add("PicCrit", K::Picture, fi, 360, 3620, 200, 200);
  d.Add("LblBerek_6", K::Label, fi, 240, 4200, 1695, 255);
  d.Add("CmbAnimate", K::ComboBox, fi, 240, 4440, 1695, 315);
  d.Add("LblBerek_8", K::Label, fi, 270, 5040, 1935, 255);
  d.Add("LblBerek_9", K::Label, fi, 270, 5280, 2055, 255, kBold);
  d.Add("LblBerek_10", K::Label, fi, 270, 5520, 2175, 255, kBold);
  const int chkBerW[] = {1335, 1335, 1680, 1680};
  for (int k = 0; k < 4; ++k)
    d.Add(ControlName("ChkBer", k), K::CheckBox, p3, 2400 + 1900 * k, 5800, chkBerW[k], 255);
  d.Add("ProgrCalc", K::ProgressBar, p3, 2530, 5500, 4995, 150);
  d.ButtonRow("FrmBerButtons", "CmdBerek", p3, 240, 6240, 8415);

  // Report page.
  const std::string p4 = "Tabframe_4";
  d.Add("rtfReport", K::RichText, p4, 240, 240, 8655, 5175);
  d.ButtonRow("FrmResButtons", "CmdResult", p4, 120, 5760, 9135);
  d.Add("ChkTabelReport_1", K::CheckBox, p4, 2000, 5500, 1935, 255);
  d.Add("ChkBlankBack", K::CheckBox, p4, 4000, 5500, 2895, 255);

  // Graph page.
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

const std::vector<ControlDesign> &MainControlDesigns() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
