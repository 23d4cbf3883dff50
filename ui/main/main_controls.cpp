#include "ui/main/main_controls.h"

#include "ui/kit/page_tabs.h"

namespace caldon {

namespace {

using K = ControlKind;

std::vector<ControlDesign> Design() {
  ControlDesigner d;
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
  for (PageTab page : kPageTabs)
    d.Add(TabFrameName(page), K::Page, "SSTab1", 120, 550, 12060, 7865);
  return d.Take();
}

} // namespace

const std::vector<ControlDesign> &MainControlDesigns() {
  static const std::vector<ControlDesign> kDesigns = Design();
  return kDesigns;
}

} // namespace caldon
