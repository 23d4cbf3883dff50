#pragma once
// The window's resize rules: the place and size of every control, computed from the window size.
//
// All values are twips (1440 to the inch, 15 to a pixel at 96 dots per inch), relative to the
// control's container. The frame and every page keep the rules of their own controls, beside
// their design rows, and apply them in turn to one layout; the rules themselves are pure, and
// the window applies the result. What a page's rules read besides the window (its own
// controls' state) and what they compute besides places, the page keeps: it plays the layout
// role below, so a layout run reads the pages' controls and updates what they keep.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

// What the frame's layout depends on besides the fixed rules: the window and its bars.
struct LayoutInput {
  double winW = 13500;      // outer window width, twips
  double winH = 9900;       // outer window height, twips
  double coolBarH = 390;    // height of the cool bar
  double statusBarH = 375;  // height of the status bar
  double buttonRowH = 1000; // height of every button-row frame (BH)
};

// Fields a rule sets; the others stay as they are.
struct Place {
  std::optional<double> left, top, width, height;
};

struct MainLayout {
  double pageW = 0; // PW: width of every page frame
  double pageH = 0; // PH: height of every page frame
  std::map<std::string, Place, std::less<>> places;
  std::vector<std::string> raised;                // brought to the front, in this order
  std::map<std::string, bool, std::less<>> shown; // visibility set by the rules

  // The place set for a control; an empty place when the layout leaves it alone.
  const Place &at(std::string_view name) const;
};
// Records the rules' results in a layout. Widths and heights are held at zero or more, so that a
// tiny or minimised window never yields a negative size; later rules read the value as stored.
class LayoutRules {
public:
  explicit LayoutRules(MainLayout &out) : out_(out) {}

  double L(const std::string &name, double v) { return *(out_.places[name].left = v); }
  double T(const std::string &name, double v) { return *(out_.places[name].top = v); }
  double W(const std::string &name, double v);
  double H(const std::string &name, double v);
  void Raise(const std::string &name) { out_.raised.push_back(name); }
  void Show(const std::string &name, bool shown) { out_.shown[name] = shown; }

  // One row of five command buttons in a frame at the foot of a page, on the page size the
  // frame has set. Returns the frame's top; the buttons' lefts are read back through Left.
  double ButtonRow(const std::string &frame, std::string_view button, bool narrower,
                   double buttonTop, double rowH);

  // The left edge and the width a rule set before.
  double Left(const std::string &name) const { return out_.places.at(name).left.value(); }
  double Width(const std::string &name) const { return out_.places.at(name).width.value(); }

  // The layout the rules write, with the page size once the frame has set it.
  const MainLayout &layout() const { return out_; }

private:
  MainLayout &out_;
};

// A page's part in the window's layout. Every page plays it; the frame keeps one table of its
// pages and, at every layout, has each page place its controls in the order of the tabs, applies
// the places, and then has each page put on the rest of what its rules computed. What the rules
// read besides the window (the state of the page's own controls) the page reads itself, and what
// they compute besides places it keeps until it applies them.
class PageLayout {
public:
  // Runs the page's resize rules on the page size the frame has set (rules.layout()), with what
  // they read from the page's controls now.
  virtual void layOutControls(LayoutRules &rules, const LayoutInput &in) = 0;
  // Once the frame has applied the places, visibility and order of the controls: the rest of
  // what the rules computed for `layout`, put on the page's controls.
  virtual void applyLayout(const MainLayout &layout) { (void)layout; }

protected:
  ~PageLayout() = default;
};

} // namespace caldon
