#pragma once
// The frame's one table of its pages: what it asks of each page of the page control.
#include <string_view>
#include <vector>

#include "ui/kit/control_texts.h"
#include "ui/kit/window_layout.h"

namespace caldon {

// One page, in the table in the order of the tabs: its part in the window's layout, the text
// rows of its controls and their help topics.
struct PageEntry {
  PageLayout *layout;
  void (*addTexts)(TextRows &rows, std::string_view edition);
  const std::vector<HelpTopic> &(*helpTopics)();
};

} // namespace caldon
