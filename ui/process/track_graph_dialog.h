#pragma once
// The measured profile of a logger file as a graph (temperature on the left axis, pressure on the
// right), with the proposed split into the steriliser's 14 sections as 15 vertical lines that the
// user drags: the green begin line, the 13 boundaries and the red end line. OK applies the lines
// to the scans; Cancel and the close box leave the scans as they are.
#include <QDialog>

#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace caldon {

struct AppState;
class Prompter;
class ChartCanvas;
class ChartWidget;

class TrackGraphDialog : public QDialog {
  Q_OBJECT
public:
  explicit TrackGraphDialog(AppState &state, Prompter &prompter, QWidget *parent = nullptr);

  // The times of the 15 lines as the chart holds them, begin line first.
  std::vector<float> LineTimes() const;
  // Puts line `line` (0..14) at a time, as a drag and its release do: on the nearest scan.
  void MoveLine(int line, double time);

  void OKButton_Click();
  void CancelButton_Click();
  // Double click on the chart: the chart editor, which cannot add or remove the lines.
  void TChart1_DblClick();

  ChartWidget *const TChart1;
  QLabel *const Image1;
  QFrame *const Frame1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

private:
  void SetupTrackChart();
  void SetTrackFases();
  void DrawLineNumbers(ChartCanvas &canvas);
  // On the release of the mouse: every line comes to rest on its nearest scan.
  void SnapLines();

  AppState &state_;
  Prompter &prompter_;
};

} // namespace caldon
