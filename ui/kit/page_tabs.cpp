/*
 * Maps tab numbers to pages and pages to frame names, with a compile-time check that each entry of
 * kPageTabs sits at the index of its own tab.
 */
#include "ui/kit/page_tabs.h"

#include "ui/kit/control_design.h"

namespace caldon {

namespace {

constexpr bool ListedInTabOrder() {
  for (int i = 0; i < kPageTabCount; ++i)
    if (TabIndex(kPageTabs[static_cast<std::size_t>(i)]) != i) return false;
  return true;
}
static_assert(ListedInTabOrder(), "kPageTabs lists every page once, in the order of the tabs");

} // namespace

std::optional<PageTab> TabAt(int index) {
  // A negative or past-the-end number, such as -1, gives nothing.
  if (index < 0 || index >= kPageTabCount) return std::nullopt;
  return kPageTabs[static_cast<std::size_t>(index)];
}

std::string TabFrameName(PageTab page) { return ControlName("Tabframe", TabIndex(page)); }

} // namespace caldon
