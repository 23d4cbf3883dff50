#pragma once
// The monitor points dialog: up to ten temperature points and ten points of a second list
// (water content; F0 in the jar editions, at the temperature points, with a position text),
// picked by selecting a grid cell and clicking an element in a section of the product. The
// lists change on OK only; Cancel and the close box also put the active layer back.
#include <QDialog>

#include <array>
#include <optional>

#include "model/monitor_points.h"

class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace caldon {

struct AppState;
class Prompter;
class ChartWidget;

class MonitorPointsDialog : public QDialog {
  Q_OBJECT
public:
  // `sideView`: the axis ranges of the product page's side view, which the section takes over
  // in the cooling, bakery and soil editions; without them the product's own extents serve.
  MonitorPointsDialog(AppState &state, Prompter &prompter, std::optional<AxisRanges> sideView,
                      QWidget *parent = nullptr);

  // The chart of the section: one polygon series per component, from the layer shapes (the
  // side view's shapes in the jar editions).
  void AddShape5();
  // The marks of the points in the grid's element columns.
  void RefreshMonitorMarks();
  // A pick: element `element` clicked at the chart's values (x, y) with the left button.
  void PickElement(int element, double chartX, double chartY);
  // The position read-out for the chart's values under the pointer.
  void ShowPosition(double chartX, double chartY);
  // A key in the grid (the name columns take typed names).
  void GridKey(int key, const QString &text);
  // The layer slider.
  void ShowLayer(int layer);
  // The grid's rows as the lists of OK take them.
  MonitorRows GridRows() const;
  long MaxX() const { return maxX_; }
  long MaxY() const { return maxY_; }

  ChartWidget *const TChart5;
  QTableWidget *const MSFlexGrid1; // rows: points 1..10; column 0 the row headings
  QSlider *const Slider1;
  std::array<QLabel *, 4> LblMonInfo{}; // 0 caption, 2 layer number, 3 instruction (1 unused)
  QLabel *const lblXval;
  QLabel *const LblYval;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;
  void reject() override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool Jar() const { return jar_; }
  int LastColumn() const { return jar_ ? 3 : 4; }

  AppState &state_;
  Prompter &prompter_;
  bool jar_;
  std::optional<AxisRanges> sideView_;
  MonitorOpening opening_;
  QString xPrefix_, yPrefix_;
  long maxX_ = 0, maxY_ = 0;
};

// Shows the dialog modally; true after OK (the lists stored, the product marked changed).
bool ShowMonitorPointsDialog(QWidget *parent, AppState &state, Prompter &prompter,
                             std::optional<AxisRanges> sideView = std::nullopt);

} // namespace caldon
