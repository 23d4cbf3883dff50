#pragma once
// The frame's one table of its pages: what it asks of each page of the page control.
#include <array>
#include <string_view>
#include <vector>

#include "ui/kit/control_texts.h"
#include "ui/kit/page_tabs.h"
#include "ui/kit/window_layout.h"

namespace caldon {

// One page: its part in the window's layout, the text rows of its controls and their help
// topics; its tab, and what the frame puts on the tab and on the tab's area.
struct PageEntry {
  PageLayout *layout = nullptr;
  void (*addTexts)(TextRows &rows, std::string_view edition) = nullptr;
  const std::vector<HelpTopic> &(*helpTopics)() = nullptr;
  PageTab page = PageTab::Project;
  int caption = 0;    // the caption of its tab: entry of the Button table
  int frameTopic = 0; // help topic of its tab's area (TabFrameName); 0: none of its own
};

// A row for every page, each at the number of its tab.
using PageTable = std::array<PageEntry, kPageTabCount>;

} // namespace caldon
