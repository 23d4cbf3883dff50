// The process page's controls as designed, on its page of the page control.
#include "ui/process/process_page.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

// Lists every control of the process page: its name, its kind, the page frame it sits on, and
// left, top, width and height in twips. Flags and a fixed caption follow where given.
// ProcessPage's constructor fetches the controls by these names.
std::vector<ControlDesign> Design() {
  ControlDesigner d;
  const std::string page = TabFrameName(PageTab::Process);
  d.Add("LblProc_0", K::Label, page, 240, 240, 1815, 255);
  d.Add("Textproces_0", K::TextBox, page, 2040, 240, 1695, 300);
  d.Add("LblProc_2", K::Label, page, 240, 600, 1695, 255);
  d.Add("Textproces_1", K::TextBox, page, 2040, 600, 1695, 300);
  // The jar editions' F0 fields and heat-transfer button; the process page shows them there.
  d.Add("LblMop_1", K::Label, page, 240, 960, 1785, 255, kHidden, "F0 Tref [\u00B0C]");
  d.Add("TxtMop_1", K::TextBox, page, 2040, 960, 1695, 300, kHidden);
  d.Add("LblMop_2", K::Label, page, 240, 1320, 1785, 255, kHidden, "F0 Zref  [\u00B0C]");
  d.Add("TxtMop_2", K::TextBox, page, 2040, 1320, 1695, 300, kHidden);
  d.Add("LblProc_6", K::Label, page, 4200, 240, 1215, 255);
  d.Add("LblProc_1", K::Label, page, 5640, 240, 2055, 495, kBold | kWordWrap);
  d.Add("LblProc_5", K::Label, page, 7800, 240, 1695, 255, kBold);
  d.Add("LblProc_3", K::Label, page, 4200, 720, 1575, 255);
  d.Add("LblProc_4", K::Label, page, 5880, 720, 735, 255, kBold);
  d.Add("Slider1", K::Slider, page, 4080, 960, 2535, 255);
  d.Add("CmdWOinfo", K::Button, page, 7800, 600, 1575, 615, kHidden);
  d.Add("MSFlexGrid1", K::Grid, page, 240, 1800, 4215, 3495);
  // TxtGrid and TxtGrid2 start hidden. They are the edit boxes each grid's GridCellEditor is
  // given.
  d.Add("TxtGrid", K::TextBox, page, 3240, 1680, 855, 285, kHidden);
  // MSFlexGrid2 starts hidden; Fill shows it instead of MSFlexGrid1 for a measured profile.
  d.Add("MSFlexGrid2", K::Grid, page, 4800, 1800, 3615, 3495, kHidden);
  d.Add("TxtGrid2", K::TextBox, page, 6960, 1560, 855, 285, kHidden);
  d.ButtonRow("FrmProcButtons", "CmdProces", page, 0, 5880, 9135);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &ProcessPage::Designs() {
  // Built on the first call and shared afterwards; a function-local static is initialised once,
  // even with concurrent callers.
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
