#pragma once
// Controls as designed: name, kind, container, place and size; and the builder that makes them.
// The frame and every page keep a table of their own controls and build it on their own area.
//
// Members of a control array are named with their index after an underscore (CmdProject_4,
// Slider2_1); that name is the control's object name. Places and sizes are twips relative to
// the container, as designed; the layout moves most of them.
#include <QHash>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/control_set.h"

class QFont;
class QWidget;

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
  std::string parent; // object name of the container
  int left, top, width, height;
  unsigned style = kPlain;
  std::string fixedText; // a caption that is the same in every language
};

// "Name_index" for a member of a control array.
std::string ControlName(std::string_view array, int index);

// A table of designs as it is written down, containers before their contents.
class ControlDesigner {
public:
  void Add(std::string name, ControlKind kind, std::string parent, int l, int t, int w, int h,
           unsigned style = kPlain, std::string text = {});
  // A frame at the foot of a page holding five command buttons.
  void ButtonRow(const std::string &frame, std::string_view button, const std::string &page, int l,
                 int t, int w);
  std::vector<ControlDesign> Take() { return std::move(rows_); }

private:
  std::vector<ControlDesign> rows_;
};

// Controls by their design names.
using ControlTable = QHash<QString, QWidget *>;

// Builds the designs in their order and adds each control to `controls` under its name. A
// design's container is a control of `controls` (given, or built before it); a page goes onto its
// page control. Every control carries its design name as object name, the window font (bold
// where designed) and its designed place; a hidden design starts hidden.
void BuildControls(const std::vector<ControlDesign> &designs, ControlTable &controls,
                   const QFont &windowFont);

// The controls a page builds from its designs on its own page of the page control, kept by name
// for as long as the page lives; the page takes its members from them.
class PageControls {
public:
  PageControls(const std::vector<ControlDesign> &designs, QWidget *page);
  PageControls(const PageControls &) = delete;
  PageControls &operator=(const PageControls &) = delete;

  const ControlTable &table() const { return table_; }
  const ControlSet &set() const { return set_; }

private:
  ControlTable table_;
  ControlSet set_;
};

} // namespace caldon
