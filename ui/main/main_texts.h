#pragma once
// Which table entry each control of the main window shows, and putting the texts on.
#include <QObject>
#include <QString>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/control_texts.h"
#include "ui/main/page_table.h"

namespace caldon {

// The rows for an edition, in the order in which they are applied: the frame's own and those of
// every page of the table.
std::vector<ControlText> MainTextRows(std::span<const PageEntry> pages, std::string_view edition);

struct TextApplyResult {
  bool ok = true;
  std::string failedControl; // the row that failed: its entry is missing, or the control
  TextRef failedRef{TextKind::Menu, 0};
};

// Puts the texts on the controls below `window`, row by row. Stops at the first row whose
// entry the lookup lacks (the texts put on before it stay) and says which row that was.
TextApplyResult ApplyMainTexts(QObject &window, const std::vector<ControlText> &rows,
                               const TextLookup &lookup);

} // namespace caldon
