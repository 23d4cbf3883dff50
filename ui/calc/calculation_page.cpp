#include "ui/calc/calculation_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

#include "model/app_state.h"
#include "model/paths.h"
#include "ui/main/control_set.h"

namespace caldon {

namespace {

void Paint(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

} // namespace

CalculationPage::CalculationPage(AppState &state, const TextLookup &texts,
                                 const ControlSet &controls, QObject *parent)
    : QObject(parent), Command2(controls.Get<QPushButton>("Command2")),
      TChart3(controls.Get<MainChart>("TChart3")),
      CmdColor(controls.Array<QPushButton, 3>("CmdColor")),
      PicColor(controls.Array<QLabel, 3>("PicColor")),
      frameInactive(controls.Get<QFrame>("frameInactive")),
      LblBerek(controls.Array<QLabel, 13>("LblBerek")),
      Slider2(controls.Array<QSlider, 4>("Slider2")),
      OptStep(controls.Array<QRadioButton, 2>("OptStep")),
      CmdBerek(controls.Array<QPushButton, 7>("CmdBerek")),
      PicCrit(controls.Get<QLabel>("PicCrit")), CmbAnimate(controls.Get<QComboBox>("CmbAnimate")),
      ChkBer(controls.Array<QCheckBox, 4>("ChkBer")),
      ProgrCalc(controls.Get<QProgressBar>("ProgrCalc")),
      FrmBerButtons(controls.Get<QGroupBox>("FrmBerButtons")), state_(state), texts_(texts) {
  // Colour swatches of the map and the stop-criterion marker.
  const QColor swatches[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(255, 255, 255)};
  for (std::size_t k = 0; k < PicColor.size(); ++k) Paint(PicColor[k], swatches[k]);
  Paint(PicCrit, Qt::white);
  Slider2[1]->setRange(1, 10);
  Slider2[2]->setRange(1, 3);
  Slider2[3]->setRange(1, 60);
  Slider2[3]->setTickInterval(10);
}

void CalculationPage::Fill() {
  const AppState &s = state_;
  LblBerek[9]->setText(QString::fromStdString(s.Doc.Project.SettingsName));
  ShowFileDate();
  const int quantity = s.Doc.CalcSettings.Animation == 0 ? 1 : s.Doc.CalcSettings.Animation;
  const QSignalBlocker quiet(CmbAnimate);
  CmbAnimate->setCurrentIndex(quantity - 1 < CmbAnimate->count() ? quantity - 1 : -1);
}

void CalculationPage::ShowFileDate() {
  LblBerek[10]->setText(QString::fromStdString(FileDateText(state_.Paths.SettingsFile)));
}

void CalculationPage::ShowRunState(bool paused) {
  if (paused) {
    CmdBerek[0]->setText(TextOf(texts_, TextKind::Button, 40));
  } else {
    CmdBerek[0]->setText(TextOf(texts_, TextKind::Button, 23));
    ProgrCalc->setValue(0);
  }
}

void CalculationPage::SetCalcTimer(bool enabled, int intervalMs) {
  ChartTimer &timer = TChart3->timer();
  timer.setInterval(intervalMs);
  timer.setEnabled(enabled);
}

void CalculationPage::EnableCalcSettings(bool enabled) { frameInactive->setEnabled(enabled); }

void CalculationPage::SetCalcProgressMax(std::int32_t maximum) { ProgrCalc->setMaximum(maximum); }

void CalculationPage::SetCalcProgress(std::int32_t value) {
  ProgrCalc->setValue(std::min(value, ProgrCalc->maximum()));
  ProgrCalc->repaint();
}

void CalculationPage::HideCalcProgress() { ProgrCalc->hide(); }

void CalculationPage::SetCalcTitle(const std::string &title) {
  TChart3->header().setText(QString::fromStdString(title));
}

void CalculationPage::ClearCrossSectionCheck() { ChkBer[2]->setChecked(false); }

void CalculationPage::ResetStepControls() {
  OptStep[0]->setChecked(true);
  Slider2[2]->setEnabled(true);
  Slider2[3]->setEnabled(false);
}

} // namespace caldon
