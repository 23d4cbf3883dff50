#pragma once
// The window's resize rules: the place and size of every control, computed from the window size.
//
// All values are twips (1440 to the inch, 15 to a pixel at 96 dots per inch), relative to the
// control's container. The frame and every page keep the rules of their own controls, beside
// their design rows, and apply them in turn to one layout; the computation is pure: the window
// applies the result.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

// What the layout depends on besides the fixed rules.
struct LayoutInput {
  double winW = 13500;          // outer window width, twips
  double winH = 9900;           // outer window height, twips
  double coolBarH = 390;        // height of the cool bar
  double statusBarH = 375;      // height of the status bar
  double buttonRowH = 1000;     // height of every button-row frame (BH)
  bool jarEdition = false;      // phases are the grid's rows instead of its columns
  bool twoGraphs = false;       // the graph page's two-chart option is ticked
  int gridCols = 2;             // phase grid: column count
  int gridRows = 12;            //             row count
  double gridRow1H = 240;       //             height of row 1
  double legendTopPercent = 10; // calculation chart: legend top, whole per cent of its height
  // Upper and lower result chart as the previous layout left them.
  double chart5Top = 360;
  double chart5H = 2055;
  double chart6Top = 3120;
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
  std::map<std::string, bool, std::less<>> shown; // visibility set by the graph arrangement
  // Phase grid: width of every column 1 .. gridCols - 1 (editions other than the jar editions).
  std::optional<double> gridColumnWidth;
  int gridColumnCount = 0;
  // Top of the calculation chart's status annotation, in the chart's own units.
  int annotationTop = 0;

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

  // The layout the rules write: the page size once the frame has set it, and the values beside
  // the places.
  MainLayout &layout() { return out_; }

private:
  MainLayout &out_;
};

} // namespace caldon
