#include "ui/calc/calculation_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "calc/calc_driver.h"
#include "calc/calc_settings.h"
#include "calc/calculation_page_rules.h"
#include "model/app_state.h"
#include "model/calc_settings_file.h"
#include "model/chart_shapes.h"
#include "model/document_sequence.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/project_file.h"
#include "ui/calc/criteria_dialog.h"
#include "ui/calc/settings_document.h"
#include "ui/kit/control_set.h"
#include "ui/kit/prompter.h"
#include "ui/kit/twips.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

void Paint(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

const QColor kHigh(255, 0, 0), kMiddle(255, 255, 0), kLow(255, 255, 255);
constexpr int kPaletteSteps = 25;
// The sliders of the output interval (minutes) and of the fixed time step (seconds) as
// designed; a stored value a run can take widens them.
constexpr int kOutputIntervalSlider = 10;
constexpr int kFixedStepSlider = 60;
// A frame of a run waits at least this many times the last paint of the map, so that drawing
// takes a small share of the run.
constexpr double kPaintSpacing = 30;
// Ticks run back to back for this long before the window's events are handled again.
constexpr qint64 kRunSliceNs = 10'000'000;

// A progress bar repaints itself at once when its value changes; here the new value is painted
// with the window's other updates.
void ShowProgress(QProgressBar *bar, int value) {
  bar->setUpdatesEnabled(false);
  bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
  bar->setUpdatesEnabled(true);
}

AnnotationTool *StatusLine(const MainChart *chart) {
  for (int i = 0; i < chart->toolCount(); ++i)
    if (auto *note = dynamic_cast<AnnotationTool *>(chart->tool(i))) return note;
  return nullptr;
}

} // namespace

CalculationPage::CalculationPage(AppState &state, const TextLookup &texts, QWidget *page,
                                 CalcDriver &driver, Prompter &prompter, QObject *parent)
    : QObject(parent), own_(Designs(), page), Command2(own_.set().Get<QPushButton>("Command2")),
      TChart3(own_.set().Get<MainChart>("TChart3")),
      CmdColor(own_.set().Array<QPushButton, 3>("CmdColor")),
      PicColor(own_.set().Array<QLabel, 3>("PicColor")),
      frameInactive(own_.set().Get<QFrame>("frameInactive")),
      LblBerek(own_.set().Array<QLabel, 13>("LblBerek")),
      Slider2(own_.set().Array<QSlider, 4>("Slider2")),
      OptStep(own_.set().Array<QRadioButton, 2>("OptStep")),
      CmdBerek(own_.set().Array<QPushButton, 7>("CmdBerek")),
      PicCrit(own_.set().Get<QLabel>("PicCrit")),
      CmbAnimate(own_.set().Get<QComboBox>("CmbAnimate")),
      ChkBer(own_.set().Array<QCheckBox, 4>("ChkBer")),
      ProgrCalc(own_.set().Get<QProgressBar>("ProgrCalc")),
      FrmBerButtons(own_.set().Get<QGroupBox>("FrmBerButtons")), state_(state), texts_(texts),
      driver_(driver), prompter_(prompter),
      settings_(std::make_unique<SettingsDocument>(state, *this)), colours_{kHigh, kMiddle, kLow} {
  showSwatches();
  Paint(PicCrit, Qt::white);
  // The progress bar lies over the map's lower edge: painting its own background spares the map
  // from being painted with every step of it.
  ProgrCalc->setAutoFillBackground(true);
  Slider2[0]->setRange(1, 5);
  Slider2[1]->setRange(1, kOutputIntervalSlider);
  Slider2[2]->setRange(1, kStepPresetCount);
  Slider2[3]->setRange(1, kFixedStepSlider);
  Slider2[3]->setTickInterval(10);
  for (QSlider *slider : Slider2) slider->setSingleStep(1);

  for (int i = 0; i < static_cast<int>(CmdBerek.size()); ++i)
    connect(CmdBerek[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CmdBerek_Click(i); });
  for (int i = 0; i < static_cast<int>(Slider2.size()); ++i)
    connect(Slider2[static_cast<std::size_t>(i)], &QSlider::valueChanged, this,
            [this, i] { Slider2_Change(i); });
  for (int i = 0; i < static_cast<int>(OptStep.size()); ++i)
    connect(OptStep[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { OptStep_Click(i); });
  for (int i = 0; i < static_cast<int>(ChkBer.size()); ++i)
    connect(ChkBer[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
            [this, i] { ChkBer_Click(i); });
  for (int i = 0; i < static_cast<int>(CmdColor.size()); ++i) {
    connect(CmdColor[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CmdColor_Click(i); });
    PicColor[static_cast<std::size_t>(i)]->installEventFilter(this);
  }
  PicCrit->installEventFilter(this);
  connect(CmbAnimate, &QComboBox::activated, this, [this] { CmbAnimate_Click(); });

  // The run lives in the map's timer. A timer event runs the driver's ticks one after another
  // for a short slice of time; the window's events are handled by the event loop between the
  // slices, never inside a tick.
  connect(TChart3, &ChartWidget::timerTick, this, &CalculationPage::RunSlice);

  // Frames of a run, and how long the map takes to paint.
  frameTimer_.setSingleShot(true);
  connect(&frameTimer_, &QTimer::timeout, this, &CalculationPage::DrawPending);
  TChart3->installEventFilter(this);
  connect(TChart3, &ChartWidget::afterDraw, this, [this] {
    if (!painting_) return;
    painting_ = false;
    paintMs_ = static_cast<double>(paintClock_.nsecsElapsed()) / 1e6;
  });
  sinceFrame_.start();
}

bool CalculationPage::running() const { return state_.Results.Run.TimerEnabled; }

void CalculationPage::RunSlice() {
  QElapsedTimer slice;
  slice.start();
  do {
    driver_.Tick();
  } while (running() && slice.nsecsElapsed() < kRunSliceNs);
}

QWidget *CalculationPage::dialogParent() const { return TChart3->window(); }

void CalculationPage::status() { state_.Windows.Frame().SetStatus(); }

MapSeries *CalculationPage::map() const { return TChart3->mapSeries(0); }

QString CalculationPage::runStatus() const {
  const AnnotationTool *note = StatusLine(TChart3);
  return note ? note->text() : QString();
}

bool CalculationPage::eventFilter(QObject *watched, QEvent *event) {
  if (watched == TChart3) {
    if (event->type() == QEvent::Paint) {
      painting_ = true;
      paintClock_.start();
    }
    // The map comes into view (its page is shown): the product as it is now.
    if (event->type() == QEvent::Show) ShowCurrentProduct();
    return QObject::eventFilter(watched, event);
  }
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
    return QObject::eventFilter(watched, event);
  if (watched == PicCrit) {
    PicCrit_Click();
    return true;
  }
  for (int i = 0; i < static_cast<int>(PicColor.size()); ++i)
    if (watched == PicColor[static_cast<std::size_t>(i)]) {
      CmdColor_Click(i);
      return true;
    }
  return QObject::eventFilter(watched, event);
}

void CalculationPage::reportOutOfRange(int lowest, int highest) {
  prompter_.message(dialogParent(), text(TextKind::Message, 47) + Q(RangeLiteral(lowest, highest)),
                    text(TextKind::Caption, 15), PromptIcon::Warning, PromptButtons::Ok);
}

// ---- Filling the page ---------------------------------------------------------------------

void CalculationPage::FillBerekenForm() {
  AppState &s = state_;
  ProductRec &product = s.Doc.Product;
  CalcSettingsRec &settings = s.Doc.CalcSettings;
  const QSignalBlocker quiet0(Slider2[0]), quiet1(Slider2[1]), quiet2(Slider2[2]),
      quiet3(Slider2[3]), quietStep0(OptStep[0]), quietStep1(OptStep[1]), quietList(CmbAnimate);

  // The animated layer.
  if (product.NrElements != 0) {
    showAnimatedLayer();
  } else {
    Slider2[0]->setRange(1, 5);
    Slider2[0]->setValue(1);
    LblBerek[3]->setText(QString::number(Slider2[0]->value()));
    ResetCalcSettings(s);
  }

  // Output interval.
  const SliderFit frequency =
      FitSlider(settings.OutputFrequency, 1, kOutputIntervalSlider, kLongestOutputInterval);
  Slider2[1]->setRange(1, frequency.maximum);
  if (frequency.changed) {
    settings.OutputFrequency = static_cast<std::int16_t>(frequency.value);
    reportOutOfRange(1, kOutputIntervalSlider);
  }
  Slider2[1]->setValue(settings.OutputFrequency);
  LblBerek[4]->setText(QString::number(Slider2[1]->value()));

  // Time step: a preset, or the fixed step in seconds.
  const StepChoice step = StepChoiceOf(settings.Stepsize);
  if (step.preset != 0) {
    Slider2[2]->setValue(step.preset);
    Slider2[3]->setRange(1, kFixedStepSlider);
    Slider2[3]->setValue(1);
    LblBerek[5]->setText(text(TextKind::Label, PresetNameLabel(step.preset)));
    OptStep[0]->setChecked(true);
  } else {
    const SliderFit seconds = FitSlider(step.fixedSeconds, 1, kFixedStepSlider, kLongestFixedStep);
    Slider2[3]->setRange(1, seconds.maximum);
    if (seconds.changed) {
      settings.Stepsize = static_cast<float>(seconds.value);
      reportOutOfRange(1, kFixedStepSlider);
    }
    Slider2[3]->setValue(seconds.value);
    OptStep[1]->setChecked(true);
  }
  Slider2[2]->setEnabled(OptStep[0]->isChecked());
  Slider2[3]->setEnabled(OptStep[1]->isChecked());

  ShowSettingsFile();
  LblBerek[11]->setText(Q(StepsizeFillText(settings.Stepsize)));

  s.Program.StopCriterionMarked = settings.StopCriteria;
  showCriterionMarker();

  // The quantity on the map.
  if (settings.Animation == 0) settings.Animation = 1;
  const int quantities = MapQuantityCount(s.Program.Edition);
  const RangeFit quantity = FitToRange(settings.Animation, 1, quantities);
  if (quantity.changed) {
    settings.Animation = static_cast<std::int16_t>(quantity.value);
    reportOutOfRange(1, quantities);
  }
  CmbAnimate->setCurrentIndex(settings.Animation - 1 < CmbAnimate->count() ? settings.Animation - 1
                                                                           : -1);

  // The run-status line sits below the header.
  SetChartAnnotationTop(
      TChart3, static_cast<int>(std::nearbyint(TChart3->height() * kTwipsPerPixel / 16.6)));

  rebuildMap();

  const bool shown = s.Mesh.AnimationShapeCount != 0;
  s.Results.TimeMinMax = true;
  {
    const QSignalBlocker quiet(ChkBer[3]);
    ChkBer[3]->setChecked(true);
  }
  ProgrCalc->show();
  if (shown) {
    const QSignalBlocker quiet(ChkBer[2]);
    ChkBer[2]->setChecked(s.Mesh.CrossSectionView);
    showLayerControls();
  }
}

void CalculationPage::rebuildMap() {
  AppState &s = state_;
  // The map anew, with the quantity's starting values.
  if (map()) map()->clear();
  BuildAnimationShapes(s);
  AddShape3();
  showQuantity();
  if (s.Mesh.AnimationShapeCount != 0) {
    const QSignalBlocker quiet(ChkBer[0]);
    ChkBer[0]->setChecked(s.Doc.CalcSettings.Labels);
    if (map()) map()->setMarksVisible(s.Doc.CalcSettings.Labels);
  }
  showSwatches();
}

void CalculationPage::showAnimatedLayer() {
  ProductRec &product = state_.Doc.Product;
  const QSignalBlocker quiet(Slider2[0]);
  const int layers = std::max<int>(product.NrLayers, 1);
  Slider2[0]->setRange(1, std::max(layers, 2));
  Slider2[0]->setEnabled(product.NrLayers >= 2);
  const RangeFit layer = FitToRange(product.ActiveLayerNr, 1, layers);
  if (layer.changed) {
    product.ActiveLayerNr = static_cast<std::int16_t>(layer.value);
    reportOutOfRange(1, layers);
  }
  Slider2[0]->setValue(product.ActiveLayerNr);
  LblBerek[3]->setText(QString::number(Slider2[0]->value()));
}

void CalculationPage::ShowCurrentProduct() {
  // Nothing changes under a run: no edit of the product is taken while one is active.
  if (running()) return;
  // The product page may have made another layer the active one: the slider, its label and the
  // map all show the active layer.
  if (state_.Doc.Product.NrElements != 0) showAnimatedLayer();
  if (AnimationShapesStale(state_)) rebuildMap();
}

void CalculationPage::ShowLanguage() {
  const AppState &s = state_;
  const int animation = s.Doc.CalcSettings.Animation;
  {
    const QSignalBlocker quiet(CmbAnimate);
    CmbAnimate->setCurrentIndex(animation >= 1 && animation <= CmbAnimate->count() ? animation - 1
                                                                                   : -1);
  }
  if (s.Mesh.AnimationShapeCount != 0)
    TChart3->header().setText(Q(MapHeaderLine(s.Program.Lang, s.Program.Edition, animation)));
  // The run-status line, while it tells of a run, in the new language at once.
  if (statusPending_ || !runStatus().isEmpty()) driver_.ShowTitleAgain();
  if (OptStep[0]->isChecked())
    if (const int name = PresetNameLabel(Slider2[2]->value()); name != 0)
      LblBerek[5]->setText(text(TextKind::Label, name));
}

void CalculationPage::ShowFileDate() {
  LblBerek[10]->setText(Q(FileDateText(state_.Paths.SettingsFile)));
}

void CalculationPage::ShowSettingsFile() {
  LblBerek[9]->setText(Q(state_.Doc.Project.SettingsName));
  ShowFileDate();
}

void CalculationPage::ShowRunState(bool paused) {
  if (paused) {
    CmdBerek[0]->setText(text(TextKind::Button, 40));
  } else {
    CmdBerek[0]->setText(text(TextKind::Button, 23));
    ShowProgress(ProgrCalc, 0);
    progressPending_ = false;
  }
}

void CalculationPage::showCriterionMarker() {
  const bool marked = state_.Program.StopCriterionMarked;
  Paint(PicCrit, marked ? QColor(255, 0, 0) : QColor(Qt::white));
  PicCrit->setFrameStyle(marked ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  PicCrit->setLineWidth(marked ? 2 : 0);
}

void CalculationPage::showLayerControls() {
  const bool section = state_.Mesh.CrossSectionView;
  Slider2[0]->setVisible(section);
  LblBerek[0]->setVisible(section);
  LblBerek[3]->setVisible(section);
}

void CalculationPage::showSwatches() {
  for (std::size_t k = 0; k < PicColor.size(); ++k) {
    Paint(PicColor[k], colours_[k]);
    PicColor[k]->raise();
  }
}

void CalculationPage::showStepLabels(bool afterEdit) {
  const float stepsize = state_.Doc.CalcSettings.Stepsize;
  LblBerek[11]->setText(Q(afterEdit ? StepsizeEditText(stepsize) : StepsizeFillText(stepsize)));
}

// ---- The colour map -----------------------------------------------------------------------

void CalculationPage::AddShape3() {
  AppState &s = state_;
  const int count = std::clamp<int>(s.Mesh.AnimationShapeCount, 0,
                                    static_cast<int>(s.Mesh.AnimationShape.size()));
  BuildMapValues(s);
  if (count == 0) {
    TChart3->removeAllSeries();
    return;
  }
  MapSeries *m = map();
  if (!m) {
    m = TChart3->addMapSeries();
    m->setUseColorRange(true);
    m->setMarksStyle(MarksStyle::Value);
    m->setMarksVisible(s.Doc.CalcSettings.Labels);
  }
  m->clear();
  for (int i = 0; i < count; ++i) {
    const ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    QPolygonF corners;
    for (std::size_t k = 0; k < 4; ++k) corners << QPointF(shape.X[k], shape.Y[k]);
    m->addPolygon(corners, Q(shape.Text), shape.Value);
  }
  // The anchors of the colour scale: polygons without area that carry its ends, in the order
  // of the driver's map values (the upper one, then the lower one).
  const QPolygonF origin(4, QPointF(0, 0));
  m->addPolygon(origin, QStringLiteral("bovengrens"), s.Results.ColorMax);
  m->addPolygon(origin, QStringLiteral("ondergrens"), s.Results.ColorMin);

  const MapAxes axes = MapAxisRanges(s.Doc.Product, s.Mesh.CrossSectionView);
  TChart3->bottomAxis().setMinMax(axes.bottomMin, axes.bottomMax);
  TChart3->leftAxis().setMinMax(axes.leftMin, axes.leftMax);
  TChart3->bottomAxis().setAutomatic(false);
  TChart3->leftAxis().setAutomatic(false);

  colours_ = {kHigh, kMiddle, kLow};
  m->setHighColor(kHigh);
  m->setMidColor(kMiddle);
  m->setLowColor(kLow);
  m->setPaletteSteps(kPaletteSteps);
  m->setUsePalette(true);
  applyMapOptions();
}

void CalculationPage::applyMapOptions() {
  MapSeries *m = map();
  if (!m) return;
  if (ChkBer[1]->isChecked()) {
    m->setUsePalette(true);
    m->setUseColorRange(false);
    m->setPaletteStyle(PaletteStyle::Strong);
  } else {
    m->setUseColorRange(true);
  }
}

void CalculationPage::showQuantity() {
  AppState &s = state_;
  const int animation = s.Doc.CalcSettings.Animation;
  if (s.Mesh.AnimationShapeCount == 0) {
    if (!running()) clearRunStatus();
    return;
  }
  TChart3->header().setText(Q(MapHeaderLine(s.Program.Lang, s.Program.Edition, animation)));
  const std::vector<float> values = QuantityStartValues(s, animation);
  if (s.Results.MapValue.size() != values.size() + 2) BuildMapValues(s);
  std::copy(values.begin(), values.end(), s.Results.MapValue.begin());
  driver_.ResetAnimationRange();
  // After a run the map shows where the run ended, not where it began. Without the run's
  // results it shows the start values, and the line under it no longer tells of a run.
  if (!driver_.ShowLastState() && !running()) clearRunStatus();
}

void CalculationPage::clearRunStatus() {
  pendingStatus_.clear();
  statusPending_ = false;
  if (AnnotationTool *note = StatusLine(TChart3)) note->setText(QString());
}

void CalculationPage::showView(bool crossSection) {
  AppState &s = state_;
  s.Mesh.CrossSectionView = crossSection;
  showLayerControls();
  BuildAnimationShapes(s);
  AddShape3();
  showSwatches();
}

void CalculationPage::CmbAnimate_Click() {
  if (running()) return;
  AppState &s = state_;
  s.Doc.CalcSettings.Animation = static_cast<std::int16_t>(CmbAnimate->currentIndex() + 1);
  if (s.Mesh.AnimationShapeCount == 0) return;
  showQuantity();
  MarkViewEdited(s.Program);
  status();
}

void CalculationPage::CmdColor_Click(int index) {
  if (running() || index < 0 || index >= static_cast<int>(colours_.size())) return;
  const auto k = static_cast<std::size_t>(index);
  const std::optional<QColor> chosen =
      prompter_.chooseColor(dialogParent(), QString(), colours_[k]);
  if (!chosen || !chosen->isValid()) return;
  MapSeries *m = map();
  if (!m) return; // an empty map takes no colour
  m->setUseColorRange(true);
  switch (index) {
    case 0: m->setHighColor(*chosen); break;
    case 1: m->setMidColor(*chosen); break;
    default: m->setLowColor(*chosen); break;
  }
  colours_[k] = *chosen;
  Paint(PicColor[k], *chosen);
  PicColor[k]->raise();
}

void CalculationPage::ChkBer_Click(int index) {
  AppState &s = state_;
  const bool ticked = ChkBer[static_cast<std::size_t>(index)]->isChecked();
  switch (index) {
    case 0:
      if (map()) map()->setMarksVisible(ticked);
      s.Doc.CalcSettings.Labels = ticked;
      MarkViewEdited(s.Program);
      status();
      break;
    case 1: applyMapOptions(); break;
    case 2:
      if (running()) {
        const QSignalBlocker quiet(ChkBer[2]);
        ChkBer[2]->setChecked(s.Mesh.CrossSectionView);
        return;
      }
      showView(ticked);
      CmbAnimate_Click();
      break;
    case 3: s.Results.TimeMinMax = ticked; break;
    default: break;
  }
}

// ---- Settings controls ---------------------------------------------------------------------

void CalculationPage::OptStep_Click(int index) {
  if (running()) return;
  AppState &s = state_;
  OptStep[static_cast<std::size_t>(index)]->setChecked(true);
  const bool preset = OptStep[0]->isChecked();
  Slider2[2]->setEnabled(preset);
  Slider2[3]->setEnabled(!preset);
  if (preset) {
    if (const auto v = PresetStepsize(s.Program.Edition, Slider2[2]->value()))
      s.Doc.CalcSettings.Stepsize = *v;
  } else {
    s.Doc.CalcSettings.Stepsize = static_cast<float>(Slider2[3]->value());
  }
  showStepLabels(true);
  MarkSettingsEdited(s.Program, false);
  status();
}

void CalculationPage::Slider2_Change(int index) {
  if (running()) return;
  AppState &s = state_;
  const int value = Slider2[static_cast<std::size_t>(index)]->value();
  switch (index) {
    case 0:
      s.Doc.Product.ActiveLayerNr = static_cast<std::int16_t>(value);
      MarkProductChanged(s);
      FillBerekenForm();
      break;
    case 1: s.Doc.CalcSettings.OutputFrequency = static_cast<std::int16_t>(value); break;
    case 2:
      if (const auto v = PresetStepsize(s.Program.Edition, value)) s.Doc.CalcSettings.Stepsize = *v;
      break;
    case 3: s.Doc.CalcSettings.Stepsize = static_cast<float>(value); break;
    default: break;
  }
  LblBerek[3]->setText(QString::number(Slider2[0]->value()));
  LblBerek[4]->setText(QString::number(Slider2[1]->value()));
  showStepLabels(true);
  if (const int name = PresetNameLabel(Slider2[2]->value()); name != 0)
    LblBerek[5]->setText(text(TextKind::Label, name));
  MarkSettingsEdited(s.Program, true);
  status();
}

void CalculationPage::PicCrit_Click() {
  if (running()) return;
  AppState &s = state_;
  s.Doc.CalcSettings.StopCriteria = !s.Doc.CalcSettings.StopCriteria;
  s.Program.StopCriterionMarked = s.Doc.CalcSettings.StopCriteria;
  showCriterionMarker();
  MarkSettingsEdited(s.Program, true);
  status();
}

void CalculationPage::ShowCriteria() {
  if (running()) return;
  CriteriaDialog dialog(state_, texts_, prompter_, dialogParent());
  if (dialog.exec() == QDialog::Accepted) {
    state_.Program.StopCriterionMarked = state_.Doc.CalcSettings.StopCriteria;
    showCriterionMarker();
  }
  status();
}

// ---- Commands ------------------------------------------------------------------------------

void CalculationPage::CmdBerek_Click(int index) {
  switch (index) {
    case 0:
      // A value still being typed on a page belongs to the run, and an edit ends a paused run.
      state_.Windows.Frame().TakeTypedText();
      switch (CalculateActionFor(state_)) {
        case CalculateAction::Nothing: break;
        case CalculateAction::Resume: driver_.Resume(); break;
        case CalculateAction::Start: startNewRun(); break;
        case CalculateAction::AskThenStart: {
          // No timer event may run while the question is open.
          const bool wasRunning = running();
          if (wasRunning) driver_.Stop();
          const PromptAnswer answer = prompter_.message(dialogParent(), text(TextKind::Message, 65),
                                                        text(TextKind::Button, 23),
                                                        PromptIcon::Question, PromptButtons::YesNo);
          if (answer == PromptAnswer::Yes)
            startNewRun();
          else if (wasRunning)
            driver_.Resume();
          break;
        }
      }
      break;
    case 1:
      if (!running()) OpenSettings();
      break;
    case 2:
      if (!running()) SaveSettings();
      break;
    case 3:
      if (!running()) SaveAsSettings();
      break;
    case 4: pause(); break;
    case 5:
      if (running()) return;
      emit monitorPointsRequested();
      status();
      break;
    case 6: ShowCriteria(); break;
    default: break;
  }
}

void CalculationPage::startNewRun() {
  AppState &s = state_;
  // The run writes its values into the map of the product it calculates.
  ShowCurrentProduct();
  ProgrCalc->show();
  s.Program.CalcPaused = false;
  // A criterion met in an earlier run disarmed itself for that run only; the marker arms it.
  if (s.Program.StopCriterionMarked) s.Doc.CalcSettings.StopCriteria = true;
  // The process page keeps the phase records up to date with its grid; the run takes them.
  // Output 0 is drawn with the run's frames.
  starting_ = true;
  sinceFrame_.restart();
  driver_.Start();
  starting_ = false;
  // The first slice of the run at once; the window shows the run's state after it.
  if (running())
    RunSlice();
  else
    DrawPending();
}

void CalculationPage::pause() {
  if (!running()) return;
  AppState &s = state_;
  driver_.Pause();
  ShowRunState(true);
  if (s.Results.ResTemp.size() >= 3) {
    emit resultsToShow();
    s.Windows.Report().MakeReport(false, false);
    s.Program.ResultsFinal = false;
  }
  status();
}

// ---- Settings files ------------------------------------------------------------------------

CalculationPage::~CalculationPage() = default;

void CalculationPage::TakeSliders() {
  // The layer slider is not taken: moving it makes its layer the active one at once, and the
  // product page may have made another one active since, which the slider then shows.
  if (state_.Doc.Product.NrElements != 0) showAnimatedLayer();
  state_.Doc.CalcSettings.OutputFrequency = static_cast<std::int16_t>(Slider2[1]->value());
}

bool CalculationPage::OpenSettings() { return DocumentSequence(state_).open(*settings_); }

bool CalculationPage::SaveSettings() { return DocumentSequence(state_).save(*settings_); }

bool CalculationPage::SaveAsSettings() { return DocumentSequence(state_).saveAs(*settings_, true); }

// ---- The calculation view ------------------------------------------------------------------

void CalculationPage::SetCalcTimer(bool enabled, int intervalMs) {
  ChartTimer &timer = TChart3->timer();
  timer.setInterval(intervalMs);
  timer.setEnabled(enabled);
  if (!enabled) {
    // The last values of a run are always drawn.
    frameTimer_.stop();
    DrawPending();
  } else {
    const QScreen *screen = TChart3->screen();
    const double rate = screen ? screen->refreshRate() : 60.0;
    frameMs_ = 1000.0 / (rate >= 1.0 ? rate : 60.0);
    sinceFrame_.restart();
  }
  emit runActiveChanged(enabled);
}

void CalculationPage::EnableCalcSettings(bool enabled) { frameInactive->setEnabled(enabled); }

void CalculationPage::SetCalcProgressMax(std::int32_t maximum) {
  ProgrCalc->setMaximum(std::max<std::int32_t>(maximum, 0));
}

void CalculationPage::SetCalcProgress(std::int32_t value) {
  pendingProgress_ = value;
  progressPending_ = true;
  requestFrame();
}

void CalculationPage::HideCalcProgress() { ProgrCalc->hide(); }

void CalculationPage::SetCalcTitle(const std::string &title) {
  pendingStatus_ = Q(title);
  statusPending_ = true;
  requestFrame();
}

void CalculationPage::ShowMapValues(const std::vector<float> &values) {
  pendingValues_.assign(values.begin(), values.end());
  valuesPending_ = true;
  requestFrame();
}

bool CalculationPage::StopCriterionMarked() { return state_.Program.StopCriterionMarked; }

void CalculationPage::ClearCrossSectionCheck() {
  {
    const QSignalBlocker quiet(ChkBer[2]);
    ChkBer[2]->setChecked(false);
  }
  // The run's end puts the map back in the front view: no setting of the user's changes.
  showView(false);
  showQuantity();
}

void CalculationPage::ResetStepControls() {
  const QSignalBlocker quiet0(OptStep[0]), quiet1(OptStep[1]);
  OptStep[0]->setChecked(true);
  Slider2[2]->setEnabled(true);
  Slider2[3]->setEnabled(false);
}

void CalculationPage::requestFrame() {
  if (!running() && !starting_) {
    DrawPending();
    return;
  }
  if (frameTimer_.isActive()) return;
  const double gap = std::max(frameMs_, kPaintSpacing * paintMs_);
  const double wait = gap - static_cast<double>(sinceFrame_.nsecsElapsed()) / 1e6;
  if (wait <= 0)
    DrawPending();
  else
    frameTimer_.start(static_cast<int>(std::ceil(wait)));
}

void CalculationPage::DrawPending() {
  if (progressPending_) {
    progressPending_ = false;
    ShowProgress(ProgrCalc, pendingProgress_);
  }
  if (valuesPending_) {
    valuesPending_ = false;
    MapSeries *m = map();
    if (m && m->count() == static_cast<int>(pendingValues_.size())) {
      for (int i = 0; i < m->count(); ++i)
        m->setPolygonValue(i, pendingValues_[static_cast<std::size_t>(i)]);
      m->setPaletteSteps(kPaletteSteps);
    }
  }
  if (statusPending_) {
    statusPending_ = false;
    if (AnnotationTool *note = StatusLine(TChart3)) note->setText(pendingStatus_);
  }
  if (running()) ++framesDrawn_;
  sinceFrame_.restart();
  frameTimer_.stop();
}

} // namespace caldon
