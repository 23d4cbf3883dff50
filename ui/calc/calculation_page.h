#pragma once
// The calculation page: the calculation settings, the colour map of the product with its colour
// swatches and check boxes, the progress bar and the calculation commands. It plays the
// calculation view for the core.
#include <QObject>

#include <array>

#include "model/window_roles.h"
#include "ui/main/main_chart.h"
#include "ui/main/text_lookup.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;

namespace caldon {

struct AppState;
class ControlSet;

class CalculationPage : public QObject, public CalculationView {
  Q_OBJECT
public:
  CalculationPage(AppState &state, const TextLookup &texts, const ControlSet &controls,
                  QObject *parent = nullptr);

  // The page from the calculation settings.
  void Fill();
  // The date of the settings file.
  void ShowFileDate();
  // The calculate command for a paused run (resume) or none (calculate); without a paused run
  // the progress bar is emptied.
  void ShowRunState(bool paused);

  // ---- The calculation view: what the core asks of the page ----
  void SetCalcTimer(bool enabled, int intervalMs) override;
  void EnableCalcSettings(bool enabled) override;
  void SetCalcProgressMax(std::int32_t maximum) override;
  void SetCalcProgress(std::int32_t value) override;
  void HideCalcProgress() override;
  void SetCalcTitle(const std::string &title) override;
  void ClearCrossSectionCheck() override;
  void ResetStepControls() override;

  QPushButton *const Command2; // takes the keyboard focus for the colour map
  MainChart *const TChart3;    // the colour map; its timer drives a calculation
  // The colour swatches of the map (top, middle, bottom) and their buttons.
  const std::array<QPushButton *, 3> CmdColor;
  const std::array<QLabel *, 3> PicColor;
  QFrame *const frameInactive; // the settings; disabled while a run is active
  // 0..2, 6..8, 12 captions; 3, 4, 5, 11 slider values; 7 the unit; 9, 10 settings file and date.
  const std::array<QLabel *, 13> LblBerek;
  // 0 layer, 1 output interval, 2 accuracy preset, 3 fixed time step.
  const std::array<QSlider *, 4> Slider2;
  const std::array<QRadioButton *, 2> OptStep; // 0 preset accuracy, 1 fixed time step
  // 0 calculate / resume, 1..4 the command row, 5 monitor points, 6 stop criterion.
  const std::array<QPushButton *, 7> CmdBerek;
  QLabel *const PicCrit;       // the stop-criterion marker
  QComboBox *const CmbAnimate; // the quantity on the map
  // 0 values, 1 other palette, 2 cross-section, 3 minimum and maximum over time.
  const std::array<QCheckBox *, 4> ChkBer;
  QProgressBar *const ProgrCalc;
  QGroupBox *const FrmBerButtons;

private:
  AppState &state_;
  const TextLookup &texts_;
};

} // namespace caldon
