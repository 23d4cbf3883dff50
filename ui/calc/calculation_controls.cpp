// The calculation page's controls as designed, on its page of the page control.
#include "ui/calc/calculation_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

// Design lists every control with its kind, its parent, then left, top, width and height; a
// control whose parent is TChart3 or frameInactive is placed inside that control rather than on
// the page.
std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string page = TabFrameName(PageTab::Calculation);
  d.Add("Command2", K::FocusButton, page, 4800, 2700, 1455, 615);
  d.Add("TChart3", K::Chart, page, 2280, 120, 6495, 5655);
  // Each colour button is 2150 below the one before, and its swatch sits 25 inside it
  // (6170+25=6195, 600+25=625); PlaceControls keeps the same offsets.
  for (int k = 0; k < 3; ++k) {
    d.Add(ControlName("CmdColor", k), K::Button, "TChart3", 6170, 600 + 2150 * k, 255, 255);
    d.Add(ControlName("PicColor", k), K::Picture, "TChart3", 6195, 625 + 2150 * k, 200, 200);
  }
  // The settings controls go inside this frame, so EnableCalcSettings can enable or disable them
  // all through the frame.
  d.Add("frameInactive", K::PlainFrame, page, 120, 120, 2175, 6015);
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
  // OptStep_0 picks a preset on Slider2_2 and OptStep_1 picks fixed seconds on Slider2_3; the page
  // enables only the slider of the checked option.
  d.Add("OptStep_0", K::OptionButton, fi, 240, 1680, 255, 255);
  d.Add("Slider2_2", K::Slider, fi, 600, 1680, 1455, 255);
  d.Add("LblBerek_12", K::Label, fi, 240, 2040, 975, 255);
  d.Add("LblBerek_11", K::Label, fi, 1320, 2040, 735, 255, kBold);
  d.Add("OptStep_1", K::OptionButton, fi, 240, 2280, 255, 255);
  d.Add("Slider2_3", K::Slider, fi, 600, 2280, 1455, 255);
  d.Add("CmdBerek_5", K::Button, fi, 240, 2760, 1700, 495);
  d.Add("CmdBerek_6", K::Button, fi, 240, 3480, 1700, 495);
  // PicCrit lies on CmdBerek_6 (360..560 across, inside 240..1940), so the criterion marker shows
  // on that button.
  d.Add("PicCrit", K::Picture, fi, 360, 3620, 200, 200);
  d.Add("LblBerek_6", K::Label, fi, 240, 4200, 1695, 255);
  d.Add("CmbAnimate", K::ComboBox, fi, 240, 4440, 1695, 315);
  d.Add("LblBerek_8", K::Label, fi, 270, 5040, 1935, 255);
  d.Add("LblBerek_9", K::Label, fi, 270, 5280, 2055, 255, kBold);
  d.Add("LblBerek_10", K::Label, fi, 270, 5520, 2175, 255, kBold);
  // The check boxes start 1900 apart; PlaceControls later lines each one up with a CmdBerek button
  // instead.
  const int chkBerW[] = {1335, 1335, 1680, 1680};
  for (int k = 0; k < 4; ++k)
    d.Add(ControlName("ChkBer", k), K::CheckBox, page, 2400 + 1900 * k, 5800, chkBerW[k], 255);
  d.Add("ProgrCalc", K::ProgressBar, page, 2530, 5500, 4995, 150);
  d.ButtonRow("FrmBerButtons", "CmdBerek", page, 240, 6240, 8415);
  return d.Take();
}

} // namespace

// Design runs only on the first call; the function-local static is then shared by every caller,
// including the constructor that builds the controls from it.
const std::vector<ControlDesign> &CalculationPage::Designs() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
