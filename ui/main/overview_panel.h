#pragma once
// The overview frame at the left of the main window: the project and its parts at a glance, and
// the overview chart.
#include <array>

#include <QRect>

#include "ui/kit/main_chart.h"
#include "ui/kit/text_lookup.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace caldon {

struct AppState;
class ControlSet;

class OverviewPanel {
public:
  OverviewPanel(const AppState &state, const TextLookup &texts, const ControlSet &controls);

  // The project, its parts, their descriptions and the report.
  void ShowProject();
  // The product's file name and description.
  void ShowProduct();
  // The project's date.
  void ShowDate();

  QGroupBox *const FramOverzicht;
  // Captions 0..3, 12, 14 and values 4..11, 13, 15.
  const std::array<QLabel *, 16> LblGlblProject;
  QPushButton *const Command4; // takes the keyboard focus for the overview chart
  MainChart *const TChart4;

private:
  // Lays the rows out again from their places at start-up: a value that needs more lines than
  // its place grows to hold its text, and every row below it moves down by as much.
  void FlowRows();

  std::array<QRect, 16> placed_{}; // the labels' places at start-up
  bool placesKept_ = false;
  const AppState &state_;
  const TextLookup &texts_;
};

} // namespace caldon
