#pragma once
// Which table entry each control of the main window shows.
#include <QObject>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/text_lookup.h"

namespace caldon {

struct TextRef {
  TextKind table;
  int index;
};

enum class TextTarget {
  Text,    // caption of a button, label, check box, frame, menu or menu item
  ToolTip, // tool tip of a toolbar button or a control
  Tab,     // caption of tab `slot` of a tab control
  List,    // the entries of a list, emptied first; one entry per reference
};

// One row: the control (its object name), what of it is set, and from which entries.
// For every target but List the entries are joined by one blank and `suffix` follows.
struct MainText {
  std::string control;
  TextTarget target = TextTarget::Text;
  int slot = 0;
  std::vector<TextRef> refs;
  std::string suffix;
};

// The rows for an edition, in the order in which they are applied.
std::vector<MainText> MainTextRows(std::string_view edition);

struct TextApplyResult {
  bool ok = true;
  std::string failedControl; // the row that failed: its entry is missing, or the control
  TextRef failedRef{TextKind::Menu, 0};
};

// Puts the texts on the controls below `window`, row by row. Stops at the first row whose
// entry the lookup lacks (the texts put on before it stay) and says which row that was.
TextApplyResult ApplyMainTexts(QObject &window, const std::vector<MainText> &rows,
                               const TextLookup &lookup);

} // namespace caldon
