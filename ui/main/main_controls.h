#pragma once
// The controls of the main window as designed: name, kind, container, place and size.
//
// Members of a control array are named with their index after an underscore (CmdProject_4,
// Slider2_1); that name is the control's object name. Places and sizes are twips relative to
// the container, as designed; the layout moves most of them.
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

enum class ControlKind {
  Frame,      // frame with a border and a caption
  PlainFrame, // borderless frame
  TabControl, // the page control
  Page,       // one page of the page control
  Label,
  TextBox,  // one line
  TextArea, // several lines
  Button,
  FocusButton, // takes the keyboard focus for a chart; lies behind it
  CheckBox,
  OptionButton,
  ComboBox, // drop-down list
  Slider,
  ProgressBar,
  Grid,
  RichText,
  Chart,
  Picture,
};

enum ControlStyle : unsigned {
  kPlain = 0,
  kBold = 1u << 0,
  kWordWrap = 1u << 1,
  kHidden = 1u << 2,
};

struct ControlDesign {
  std::string name;
  ControlKind kind;
  std::string parent; // object name of the container; kClientArea for the window itself
  int left, top, width, height;
  unsigned style = kPlain;
  std::string fixedText; // a caption that is the same in every language
};

inline constexpr std::string_view kClientArea = "frmMain";

// Every control of the six pages and the overview frame, containers before their contents.
const std::vector<ControlDesign> &MainControlDesigns();

// "Name_index" for a member of a control array.
std::string ControlName(std::string_view array, int index);

} // namespace caldon
