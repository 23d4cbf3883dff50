/*
 * Builds the layer thickness dialog around a percentage slider for the active layer, which starts
 * at 100 % (no change). It also shows the active layer number and its current thickness in
 * millimetres. OK runs a fixed chain of steps: first a check that can refuse the change or report
 * it as unchanged, then a Yes/No warning, and only after Yes the change itself. Changed() reports
 * whether that last step succeeded, and ShowLayerThicknessDialog returns exactly that value rather
 * than the result of exec().
 */
#include "ui/product/layer_thickness_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/layer_thickness.h"
#include "model/product_dialog_texts.h"
#include "ui/kit/help_window.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

LayerThicknessDialog::LayerThicknessDialog(AppState &state, Prompter &prompter, QChar decimalMark,
                                           QWidget *parent)
    : QDialog(parent), SldRedim(new QSlider(Qt::Horizontal, this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter) {
  setObjectName(QStringLiteral("FrmLaagEdit"));
  GiveHelpTopic(*this, 43, state);
  setWindowTitle(MenuText(state, 34) + QLatin1Char(' ') + MenuText(state, 37));
  for (std::size_t i = 0; i < lblLaag.size(); ++i) {
    lblLaag[i] = new QLabel(this);
    lblLaag[i]->setObjectName(QStringLiteral("lblLaag_%1").arg(i));
  }
  // A layer orientation of "2" selects the other direction label for the layer number.
  const bool alongY = state.Doc.Product.LayerOrient.str() == "2";
  lblLaag[0]->setText(LabelText(state, 120) + QStringLiteral(" :"));
  lblLaag[1]->setText(QString::number(state.Doc.Product.ActiveLayerNr));
  lblLaag[5]->setText(QStringLiteral("in  ") + LabelText(state, alongY ? 98 : 99));
  lblLaag[2]->setText(LabelText(state, 22) + QStringLiteral(" :"));
  lblLaag[3]->setText(QStringLiteral("100 %"));
  const LayerMeasure m = MeasureActiveLayer(state);
  // toLatin1() gives 0 when the mark has no Latin-1 form, and '.' is used in that case.
  const char mark = decimalMark.toLatin1() ? decimalMark.toLatin1() : '.';
  // The thickness is divided by 10 for the millimetre label. For example, a measure of 125 is
  // shown as "12.5 [mm]" with a '.' mark.
  lblLaag[4]->setText(LabelText(state, 176) + QStringLiteral("  ") +
                      QtText(NumberWithMark(static_cast<float>(m.thickness) / 10.0f, mark)) +
                      QStringLiteral(" [mm]"));

  SldRedim->setObjectName(QStringLiteral("SldRedim"));
  SldRedim->setRange(10, 500);
  SldRedim->setSingleStep(1);
  SldRedim->setPageStep(10);
  // 100 % is the starting point, so a plain OK with the slider untouched is reported as Unchanged
  // by the check in accept().
  SldRedim->setValue(100);
  SldRedim->setMinimumWidth(Px(4000));
  connect(SldRedim, &QSlider::valueChanged, this,
          [this](int v) { lblLaag[3]->setText(QStringLiteral("%1 %").arg(v)); });

  auto *grid = new QGridLayout;
  grid->addWidget(lblLaag[0], 0, 0);
  grid->addWidget(lblLaag[1], 0, 1);
  grid->addWidget(lblLaag[5], 0, 2);
  grid->addWidget(lblLaag[4], 1, 0, 1, 3);
  grid->addWidget(lblLaag[2], 2, 0);
  grid->addWidget(lblLaag[3], 2, 1);
  grid->addWidget(SldRedim, 3, 0, 1, 3);
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  FixDialog(*this);
}

void LayerThicknessDialog::accept() {
  const int percent = SldRedim->value();
  std::string fault;
  const LayerChange check = CheckLayerThicknessChange(state_, percent, &fault);
  // Nothing needs changing: the dialog is accepted and changed_ stays false.
  if (check == LayerChange::Unchanged) {
    QDialog::accept();
    return;
  }
  // Any verdict other than Done is a refusal. The message explains why, and the dialog stays open
  // so the user can move the slider or cancel.
  if (check != LayerChange::Done) {
    // Nothing can change this way: the user chooses another value or cancels.
    ShowMessage(prompter_, this, LayerChangeRefusalText(state_, check, fault),
                state_.Program.Lang.Caption[15], PromptIcon::Warning);
    return;
  }
  const auto &m = state_.Program.Lang.Message;
  // The change needs a Yes to this two-part warning. Any other answer closes the dialog as
  // rejected, and nothing has been changed.
  if (Ask(prompter_, this, m[35] + "\r\n" + m[36], state_.Program.Lang.Caption[15],
          PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
    QDialog::reject();
    return;
  }
  // changed_ is true only when the actual change reports Done. The dialog is accepted either way.
  changed_ = ChangeLayerThickness(state_, percent) == LayerChange::Done;
  QDialog::accept();
}

bool ShowLayerThicknessDialog(QWidget *parent, AppState &state, Prompter &prompter) {
  // The decimal mark is the first character of the system locale's decimal point. The result is
  // Changed(), so a Yes followed by a failed change returns false.
  LayerThicknessDialog dialog(state, prompter, QLocale::system().decimalPoint().at(0), parent);
  dialog.exec();
  return dialog.Changed();
}

} // namespace caldon
