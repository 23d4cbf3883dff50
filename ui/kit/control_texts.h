#pragma once
// Which table entry each control of the window shows, and which help topic it has. The frame and
// every page keep the rows and topics of their own controls, beside their design rows; the window
// puts the texts on in the order of their steps.
#include <string>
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

// The texts are put on step by step; within a step the frame's rows come first and then each
// page's, in the order of the tabs. The order shows only with a language file that falls short:
// the rows before the first missing entry keep their texts.
enum class TextStep {
  Menus,       // the menu bar and the popup menus
  ViewButtons, // the commands beside the product views, the heat-transfer button
  ViewOption,  // the circular-symmetry box of the product views
  Captions,    // tabs, the project page, the overview frame, the report's and graphs' options
  Commands,    // the button rows of the pages
  Labels,      // captions of labels
  Lists,       // the lists of quantities
  MapOptions,  // the options of the calculation map
  ToolTips,    // tool tips, last
};

// One row: the control (its object name), what of it is set, and from which entries.
// For every target but List the entries are joined by one blank and `suffix` follows.
struct ControlText {
  std::string control;
  TextTarget target = TextTarget::Text;
  int slot = 0;
  std::vector<TextRef> refs;
  std::string suffix;
  TextStep step = TextStep::Menus;
};

// The rows of the frame and the pages, as each adds its own.
class TextRows {
public:
  // The rows added from now on are put on at `step`.
  void At(TextStep step) { step_ = step; }
  void Text(std::string control, std::vector<TextRef> refs, std::string suffix = {});
  void Tip(std::string control, TextRef ref);
  void Tab(std::string control, int tab, TextRef ref);
  void List(std::string control, std::vector<TextRef> entries);
  // The rows in the order in which they are put on: by step, and within a step as added.
  std::vector<ControlText> Take();

private:
  std::vector<ControlText> rows_;
  TextStep step_ = TextStep::Menus;
};

// A control's help topic, the control named by its design name.
struct HelpTopic {
  const char *control;
  int topic;
};

} // namespace caldon
