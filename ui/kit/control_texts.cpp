/*
 * TextRows stamps each row with the step chosen by the last At call, and Take orders the rows by
 * step for putting on.
 */
#include "ui/kit/control_texts.h"

#include <algorithm>

namespace caldon {

void TextRows::Text(std::string control, std::vector<TextRef> refs, std::string suffix) {
  // The slot is 0 for every target but Tab.
  rows_.push_back(
      {std::move(control), TextTarget::Text, 0, std::move(refs), std::move(suffix), step_});
}

void TextRows::Tip(std::string control, TextRef ref) {
  rows_.push_back({std::move(control), TextTarget::ToolTip, 0, {ref}, {}, step_});
}

void TextRows::Tab(std::string control, int tab, TextRef ref) {
  rows_.push_back({std::move(control), TextTarget::Tab, tab, {ref}, {}, step_});
}

void TextRows::List(std::string control, std::vector<TextRef> entries) {
  rows_.push_back({std::move(control), TextTarget::List, 0, std::move(entries), {}, step_});
}

std::vector<ControlText> TextRows::Take() {
  // stable_sort keeps the order of adding within a step, so the frame's rows stay ahead of a
  // page's when they were added first. The rows are then moved out.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const ControlText &a, const ControlText &b) { return a.step < b.step; });
  return std::move(rows_);
}

} // namespace caldon
