#pragma once
// The calculation page: the calculation settings, the colour map of the product with its colour
// swatches and check boxes, the progress bar and the calculation commands. It plays the
// calculation view for the core: the calculation driver runs on the map's timer and writes the
// run's progress, title and map values through it.
//
// A run is active exactly while the map's timer is enabled. The page's handlers that would
// change the settings or the map colours do nothing then; the settings frame is disabled. The
// map is redrawn at most as often as the screen can show it: values, title and progress that
// come faster are kept and the latest are drawn at the next frame, and the last ones of a run
// are always drawn.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "model/window_roles.h"
#include "ui/calc/settings_document.h"
#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/main_chart.h"
#include "ui/kit/text_lookup.h"
#include "ui/kit/window_layout.h"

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
class CalcDriver;
class MapSeries;
class Prompter;
class SettingsDocument;

class CalculationPage : public QObject,
                        public CalculationView,
                        public PageLayout,
                        public SettingsView {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Calculation)).
  CalculationPage(AppState &state, const TextLookup &texts, QWidget *page, CalcDriver &driver,
                  Prompter &prompter, QObject *parent = nullptr);
  ~CalculationPage() override;
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set and with the chart's legend top
  // (whole per cent of its height). Returns the top of the chart's status annotation, in the
  // chart's own units.
  static int PlaceControls(LayoutRules &rules, const LayoutInput &in, double legendTopPercent);
  // The page's layout role: the rules with the chart's legend as it stands, then the annotation.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override;
  void applyLayout(const MainLayout &layout) override;
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows, std::string_view edition);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }

  // The whole page from the calculation settings, the product and the project, and the map
  // built anew. Marks nothing changed.
  void FillBerekenForm() override;
  // The slider and its label on the active layer, and the map built anew when the product's
  // elements changed since it was built (an edit on the product page:
  // MeshData::AnimationShapesOutdated) or it shows another layer than the active one
  // (AnimationShapesStale); during a run nothing changes. Runs whenever the map comes into view
  // and before a new run.
  void ShowCurrentProduct();
  // The texts of the page that come from its state, in the language put on last: the quantity
  // in its list (which the language refilled), the map's header and the preset's name.
  void ShowLanguage();
  // The date of the settings file.
  void ShowFileDate();
  // The settings file's name and date.
  void ShowSettingsFile() override;
  // The project page and the overview show the project anew (its settings file changed).
  void ShowProjectElsewhere() override { emit projectShown(); }
  // The output interval from its slider into the records; the layer slider shows the active
  // layer.
  void TakeSliders() override;
  // The calculate command for a paused run (resume) or none (calculate); without a paused run
  // the progress bar is emptied.
  void ShowRunState(bool paused);
  // Builds the map from the animation shapes: one polygon per shape and the two anchors of the
  // colour scale; the map's axes and its colours red, yellow and white.
  void AddShape3();

  // ---- Handlers ----
  // The commands 0..6: calculate, open, save, save as, pause, monitor points, stop criterion.
  void CmdBerek_Click(int index);
  // The quantity chosen in the list.
  void CmbAnimate_Click();
  void OptStep_Click(int index);
  void Slider2_Change(int index);
  // The map options 0..3: values, other palette, cross-section, scale over all outputs.
  void ChkBer_Click(int index);
  void PicCrit_Click();
  void ShowCriteria();
  // Colour 0..2 of the map (high, middle, low).
  void CmdColor_Click(int index);
  // The settings files, on the document sequence with the settings as its part; each says
  // whether it was carried out.
  bool OpenSettings();
  bool SaveSettings();
  bool SaveAsSettings();

  // ---- The calculation view: what the core asks of the page ----
  void SetCalcTimer(bool enabled, int intervalMs) override;
  void EnableCalcSettings(bool enabled) override;
  void SetCalcProgressMax(std::int32_t maximum) override;
  void SetCalcProgress(std::int32_t value) override;
  void HideCalcProgress() override;
  void SetCalcTitle(const std::string &title) override;
  void ShowMapValues(const std::vector<float> &values) override;
  bool StopCriterionMarked() override;
  void ClearCrossSectionCheck() override;
  void ResetStepControls() override;

  // One event of the map's timer: ticks of the run for a slice of time.
  void RunSlice();
  // Draws what the run has handed over and not drawn yet.
  void DrawPending();
  // The map series; null while the map is empty.
  MapSeries *map() const;
  // The run-status line of the map.
  QString runStatus() const;
  // Frames of the map drawn during runs (for the benchmark).
  int framesDrawn() const { return framesDrawn_; }
  // How long the map took to paint the last time, in milliseconds.
  double paintMilliseconds() const { return paintMs_; }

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

signals:
  // A run became active or stopped (the timer was switched).
  void runActiveChanged(bool active);
  // The project record changed (a settings file was opened or saved).
  void projectShown();
  // The result graphs are to be drawn from the result arrays (a pause with results).
  void resultsToShow();
  // The monitor-points command.
  void monitorPointsRequested();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool running() const;
  QString text(TextKind table, int index) const { return TextOf(texts_, table, index); }
  QWidget *dialogParent() const;
  void status();
  // A stored value outside its control's range: says so, with the range.
  void reportOutOfRange(int lowest, int highest);
  // The quantity's header and starting values on the map, and the colour scale re-anchored.
  void showQuantity();
  // The run-status line emptied: the map no longer shows a run.
  void clearRunStatus();
  void showCriterionMarker();
  void showStepLabels(bool afterEdit);
  void showLayerControls();
  // The layer slider's range and position, and its label, from the product's active layer (held
  // to the product's layers, with a message when it was not).
  void showAnimatedLayer();
  // The map built anew for the cross-section of the active layer or for the front view.
  void showView(bool crossSection);
  // The map built anew from the product, with the quantity's starting values (or the last
  // output of the run the results belong to), its values box and its swatches.
  void rebuildMap();
  void showSwatches();
  void applyMapOptions();
  void startNewRun();
  void pause();
  // Schedules the next frame of a run, or draws at once when no run is active.
  void requestFrame();

  AppState &state_;
  const TextLookup &texts_;
  CalcDriver &driver_;
  Prompter &prompter_;
  std::unique_ptr<SettingsDocument> settings_;
  std::array<QColor, 3> colours_;

  // Drawing of a run: what was handed over and not drawn yet, and the frame clock.
  std::vector<float> pendingValues_;
  bool valuesPending_ = false;
  bool starting_ = false; // a run is being started: its output 0 waits for a frame
  QString pendingStatus_;
  bool statusPending_ = false;
  std::int32_t pendingProgress_ = 0;
  bool progressPending_ = false;
  QTimer frameTimer_;
  QElapsedTimer sinceFrame_;
  QElapsedTimer paintClock_;
  bool painting_ = false;
  double paintMs_ = 0; // the last paint of the map
  double frameMs_ = 1000.0 / 60.0;
  int framesDrawn_ = 0;
  int annotationTop_ = 0; // as the last layout computed it
};

} // namespace caldon
