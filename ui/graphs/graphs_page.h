#pragma once
// The graphs page: two result graphs, each with its list of quantities, the check boxes of the
// graphs and the graph commands.
#include <QObject>

#include <array>

#include "ui/main/main_chart.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace caldon {

struct AppState;
class ControlSet;

class GraphsPage : public QObject {
  Q_OBJECT
public:
  GraphsPage(AppState &state, const ControlSet &controls, QObject *parent = nullptr);

  // The page's lists from their defaults (the first graph shows the first quantity, the second
  // the second); a jar edition shows one graph.
  void Fill();

  QPushButton *const Command3;               // takes the keyboard focus for the two graphs
  MainChart *const TChart5;                  // upper graph
  MainChart *const TChart6;                  // lower graph
  const std::array<QComboBox *, 2> CmbGraph; // the quantity of each graph
  const std::array<QPushButton *, 5> CmdGraph;
  // 0 and 1 one or two graphs, 2 and 3 what the graphs show with their quantity.
  const std::array<QCheckBox *, 4> ChkGraph;
  QGroupBox *const FrmGraphButtons;

private:
  AppState &state_;
};

} // namespace caldon
