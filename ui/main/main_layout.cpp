#include "ui/main/main_layout.h"

#include <cmath>

#include "ui/kit/page_tabs.h"

namespace caldon {

MainLayout ComputeFrameLayout(const LayoutInput &in) {
  MainLayout out;
  LayoutRules r(out);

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
  for (PageTab page : kPageTabs) {
    const std::string f = TabFrameName(page);
    out.pageH = r.H(f, std::abs(ssH - 700));
    out.pageW = r.W(f, std::abs(ssW - 200));
    r.T(f, 550);
    r.L(f, 120);
  }

  // Overview chart.
  const double c4W = r.W("TChart4", foW - 100);
  const double c4H = r.H("TChart4", c4W + 400);
  const double c4Top = r.T("TChart4", foH - c4H - 100);
  r.L("TChart4", 50);
  r.T("Command4", c4Top + 500);
  return out;
}

MainLayout ComputeMainLayout(const LayoutInput &in, std::span<const PageEntry> pages) {
  MainLayout out = ComputeFrameLayout(in);
  LayoutRules r(out);
  // The pages, each on the page size the frame has set.
  for (const PageEntry &page : pages) page.layout->layOutControls(r, in);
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
