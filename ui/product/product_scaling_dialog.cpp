/*
 * Builds and runs the product scaling dialog. Three sliders scale the geometry along each axis in
 * per cent, and a pair of radio buttons chooses whether the calculation scale is the factor slider
 * or a typed fixed weight. The constructor fills the labels from the stored lengths, mass and
 * volume, loads the stored scale into either the factor slider or the weight box, and only then
 * connects the controls. Typing sets weightEdited_, which TxtRedim_Validate consumes when the box
 * is left or OK is clicked; an entry it accepts is kept in typedWeight_. accept() turns the
 * controls into one scale, runs three refusal checks in order, and writes to the state only after
 * all of them pass.
 */
#include "ui/product/product_scaling_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/product_edit.h"
#include "model/product_scaling.h"
#include "ui/kit/help_window.h"
#include "ui/kit/leave_validator.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

namespace {

// Every slider runs from 10 to 500 per cent and starts at 100, which means no change. The arrow
// keys step by 1 and the page keys by 10.
QSlider *PercentSlider(QWidget *parent, const char *name) {
  auto *s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(10, 500);
  s->setSingleStep(1);
  s->setPageStep(10);
  s->setValue(100);
  s->setMinimumWidth(Px(3000));
  return s;
}

// Used for every percentage label, so the axis labels and the factor label read alike.
QString Percent(int v) { return QtText(SignedDecimalText(v)) + QStringLiteral(" %"); }

} // namespace

// The group boxes must exist before the controls parented to them are made. This relies on the
// header declaring FramGeo and framReken ahead of Sldprod, the radio buttons and TxtRedim.
ProductScalingDialog::ProductScalingDialog(AppState &state, Prompter &prompter, QWidget *parent)
    : QDialog(parent), FramGeo(new QGroupBox(this)), framReken(new QGroupBox(this)),
      Sldprod(PercentSlider(framReken, "Sldprod")), OptFactor(new QRadioButton(framReken)),
      OptVast(new QRadioButton(framReken)), TxtRedim(new QLineEdit(framReken)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter) {
  setObjectName(QStringLiteral("frmRedim"));
  GiveHelpTopic(*this, 46, state);
  setWindowTitle(CaptionText(state, 16));
  FramGeo->setTitle(LabelText(state, 56));
  framReken->setTitle(LabelText(state, 23));
  // The labels are numbered 1..20. Element 0 of lblRedim stays null, so L(0) must never be used.
  for (int i = 1; i <= 20; ++i) {
    lblRedim[static_cast<std::size_t>(i)] = new QLabel(this);
    lblRedim[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("lblRedim_%1").arg(i));
  }
  auto L = [this](int i) { return lblRedim[static_cast<std::size_t>(i)]; };
  const Documents &d = state.Doc;
  const MeshData &mesh = state.Mesh;
  const char *names[3] = {"SldRedim_0", "SldRedim_1", "SldRedim_2"};
  // Lengths are kept in tenths of a millimetre, and the label divides by 10: 1234 is shown as
  // 123.4 [mm].
  const std::int16_t lengths[3] = {d.Product.Xlen, d.Product.Ylen, d.Product.Zlen};
  // Each axis row has a caption label (1+i), a percent label (4+i) that the connection keeps in
  // step with its slider, and a length label (7+i). The length label shows the current length and
  // does not follow the slider.
  for (int i = 0; i < 3; ++i) {
    SldRedim[static_cast<std::size_t>(i)] = PercentSlider(FramGeo, names[i]);
    L(1 + i)->setText(LabelText(state, 22) + QLatin1Char(' ') + LabelText(state, 68 + i));
    L(4 + i)->setText(Percent(100));
    L(7 + i)->setText(LabelText(state, 176) + QLatin1Char(' ') +
                      QtText(SignedSingleText(static_cast<float>(lengths[i]) / 10.0f)) +
                      QStringLiteral(" [mm]"));
    connect(SldRedim[static_cast<std::size_t>(i)], &QSlider::valueChanged, this,
            [this, i](int v) { lblRedim[static_cast<std::size_t>(4 + i)]->setText(Percent(v)); });
  }
  L(10)->setText(LabelText(state, 153));
  L(11)->setText(QtText(MassText(mesh.TotalMass)) + QStringLiteral(" [g]"));
  L(12)->setText(LabelText(state, 154));
  L(13)->setText(QtText(MassText(mesh.TotalVolume)) + QStringLiteral(" [cm3]"));
  L(14)->setText(LabelText(state, 155) + QStringLiteral(" [g]"));
  L(15)->setText(LabelText(state, 22));
  L(16)->setText(Percent(100));
  // CircSym is used as a sector angle in degrees, and the mass and volume are scaled to the full
  // turn: a 90 degree sector of 50 g shows 200 g. Labels 17 to 20 are hidden when CircSym is 0.
  const bool symmetric = d.CircSym != 0;
  if (symmetric) {
    L(17)->setText(LabelText(state, 181));
    L(19)->setText(QtText(MassText(mesh.TotalMass * 360.0f / d.CircSym)) + QStringLiteral(" [g]"));
    L(18)->setText(LabelText(state, 182));
    L(20)->setText(QtText(MassText(mesh.TotalVolume * 360.0f / d.CircSym)) +
                   QStringLiteral(" [cm3]"));
  }
  for (int i : {17, 18, 19, 20}) L(i)->setVisible(symmetric);
  OptFactor->setObjectName(QStringLiteral("OptFactor"));
  OptVast->setObjectName(QStringLiteral("OptVast"));
  TxtRedim->setObjectName(QStringLiteral("TxtRedim"));
  auto *group = new QButtonGroup(this);
  group->addButton(OptFactor);
  group->addButton(OptVast);

  // The calculation scale as stored.
  TxtRedim->setText(QtText(MassText(mesh.TotalMass)));
  // For a stored fixed weight, the box shows that weight instead of the product mass. For a
  // factor, the slider takes the percentage. The slider's own connection is made only further
  // down, so this setValue neither sets factorTouched_ nor updates label 16 by itself.
  const CalcScale stored(d.ScaleFactor);
  const bool openedAsFactor = stored.IsFactor();
  if (!openedAsFactor) {
    TxtRedim->setText(QtText(MassText(stored.Weight())));
  } else {
    const int percent = stored.Percent();
    Sldprod->setValue(percent);
    // A factor beyond the slider's range is shown as it is.
    L(16)->setText(Percent(percent));
  }
  // accept() compares the box's final text with this to tell a shown weight from one the user
  // entered.
  openingWeightText_ = TxtRedim->text();
  SetMode(openedAsFactor);

  // The signals are connected only after the initial values are set, so filling the controls
  // counts as no user change. textEdited fires on typing only, not on setText.
  connect(OptFactor, &QRadioButton::clicked, this, [this] { SetMode(true); });
  connect(OptVast, &QRadioButton::clicked, this, [this] { SetMode(false); });
  connect(Sldprod, &QSlider::valueChanged, this, [this](int v) {
    factorTouched_ = true;
    lblRedim[16]->setText(Percent(v));
  });
  connect(TxtRedim, &QLineEdit::textEdited, this, [this] { weightEdited_ = true; });
  validator_ = new LeaveValidator(this);
  validator_->watchCheck(TxtRedim, [this](QWidget *) { return TxtRedim_Validate(); });

  // Rows 0 to 2 hold the axes, rows 3 and 4 the mass and volume, and rows 5 and 6 the full-turn
  // figures when they are shown.
  auto *geo = new QGridLayout(FramGeo);
  for (int i = 0; i < 3; ++i) {
    geo->addWidget(L(1 + i), i, 0);
    geo->addWidget(SldRedim[static_cast<std::size_t>(i)], i, 1);
    geo->addWidget(L(4 + i), i, 2);
    geo->addWidget(L(7 + i), i, 3);
  }
  geo->addWidget(L(10), 3, 0);
  geo->addWidget(L(11), 3, 1);
  geo->addWidget(L(12), 4, 0);
  geo->addWidget(L(13), 4, 1);
  geo->addWidget(L(17), 5, 0);
  geo->addWidget(L(19), 5, 1);
  geo->addWidget(L(18), 6, 0);
  geo->addWidget(L(20), 6, 1);
  auto *calc = new QGridLayout(framReken);
  calc->addWidget(OptFactor, 0, 0);
  calc->addWidget(L(15), 0, 1);
  calc->addWidget(Sldprod, 0, 2);
  calc->addWidget(L(16), 0, 3);
  calc->addWidget(OptVast, 1, 0);
  calc->addWidget(L(14), 1, 1);
  calc->addWidget(TxtRedim, 1, 2);
  // The labels' shortcuts move the focus to their radio buttons.
  L(15)->setBuddy(OptFactor);
  L(14)->setBuddy(OptVast);
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FramGeo);
  layout->addWidget(framReken);
  layout->addLayout(buttons);
  FixDialog(*this);
}

// Both radio buttons are set explicitly, because the constructor calls this before any click. Only
// the control of the chosen mode is left enabled.
void ProductScalingDialog::SetMode(bool factor) {
  OptFactor->setChecked(factor);
  OptVast->setChecked(!factor);
  TxtRedim->setEnabled(!factor);
  Sldprod->setEnabled(factor);
}

bool ProductScalingDialog::TxtRedim_Validate() {
  // Only what the user typed counts: the text shown at the opening is the stored weight
  // rounded for showing.
  if (!weightEdited_) return true;
  // The flag is cleared before the check, so a second call with no new typing passes. This holds
  // for accept() calling again right after leaving the box.
  weightEdited_ = false;
  const std::string text = TxtRedim->text().toStdString();
  // Parsed according to the program's language. An empty optional means the entry is refused.
  if (const std::optional<float> w = TypedWeight(text, state_.Program.Language)) {
    typedWeight_ = *w;
    return true;
  }
  prompter_.beep();
  ShowMessage(prompter_, this,
              TypedWeightRefusal(state_, text, SldRedim[0]->value(), SldRedim[1]->value(),
                                 SldRedim[2]->value()),
              state_.Program.Lang.Caption[15], PromptIcon::Warning);
  // After a refusal the box shows the product mass and no typed weight stands, so a later OK works
  // from what is visible.
  TxtRedim->setText(QtText(MassText(state_.Mesh.TotalMass)));
  typedWeight_.reset(); // the box shows the product mass now, and OK takes what it shows
  return false;
}

void ProductScalingDialog::accept() {
  // A weight refused as OK is clicked keeps the dialog open: OK stores no weight the user did
  // not see in the box.
  if (!validator_->takeAccepted() || !TxtRedim_Validate()) return;
  // The calculation scale: what the user set; what was only shown stays as stored.
  CalcScaleChoice choice;
  choice.factor = OptFactor->isChecked();
  choice.factorMoved = factorTouched_;
  choice.percent = Sldprod->value();
  choice.typedWeight = typedWeight_;
  choice.weightText = TxtRedim->text().toStdString();
  choice.openingWeightText = openingWeightText_.toStdString();
  const float scale = ChosenCalcScale(state_.Doc.ScaleFactor, choice);
  // A scale the product could not be opened with again keeps the dialog open, nothing changed.
  if (const std::string refusal = CalcScaleRefusal(state_, scale); !refusal.empty()) {
    ShowMessage(prompter_, this, refusal, state_.Program.Lang.Caption[15], PromptIcon::Warning);
    // Focus goes back to the weight box only in weight mode, where the box holds the value just
    // refused. In factor mode the box is disabled.
    if (!choice.factor) {
      TxtRedim->setFocus(Qt::OtherFocusReason);
      TxtRedim->selectAll();
    }
    return;
  }
  // geometry is true as soon as any axis leaves 100. For example, 100, 120, 100 runs the geometry
  // check and asks the reshape question, while 100, 100, 100 skips both.
  const int sx = SldRedim[0]->value(), sy = SldRedim[1]->value(), sz = SldRedim[2]->value();
  const bool geometry = sx != 100 || sy != 100 || sz != 100;
  // A fixed weight is held to the product as the geometry question leaves it, below.
  const float unweighed = CalcScale::OfPercent(100).Stored();
  if (const std::string refusal =
          geometry ? ScalingRefusal(state_, sx, sy, sz, unweighed) : std::string();
      !refusal.empty()) {
    ShowMessage(prompter_, this, refusal, state_.Program.Lang.Caption[15], PromptIcon::Warning);
    return; // nothing changed: the user chooses other values or cancels
  }
  bool scaled = false;
  bool scaleChanged = false;
  bool reshape = false;
  // Answering No keeps the shape as it is, and the scale may still be stored below.
  if (geometry) {
    const auto &m = state_.Program.Lang.Message;
    reshape = Ask(prompter_, this, m[35] + "\r\n" + m[36], state_.Program.Lang.Caption[15],
                  PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::Yes;
  }
  // A fixed weight the calculation would refuse for the product as OK leaves it keeps the
  // dialog open, nothing changed.
  if (const std::string refusal = reshape ? CalcScaleRunRefusal(state_, scale, sx, sy, sz)
                                          : CalcScaleRunRefusal(state_, scale, 100, 100, 100);
      !refusal.empty()) {
    ShowMessage(prompter_, this, refusal, state_.Program.Lang.Caption[15], PromptIcon::Warning);
    TxtRedim->setFocus(Qt::OtherFocusReason);
    TxtRedim->selectAll();
    return;
  }
  // The scale first: the scaling is held to the weight that comes with it.
  if (scale != state_.Doc.ScaleFactor) {
    state_.Doc.ScaleFactor = scale;
    scaleChanged = true;
    MarkProductChanged(state_);
    state_.Windows.Frame().SetStatus();
  }
  // Only ScaleProduct's result decides whether the reshape counts as a change.
  if (reshape) scaled = ScaleProduct(state_, sx, sy, sz);
  // Read through Changed() after exec() returns. Cancel leaves it false.
  changed_ = scaled || scaleChanged;
  QDialog::accept();
}

// Returns true only when OK stored a new scale or reshaped the product.
bool ShowProductScalingDialog(QWidget *parent, AppState &state, Prompter &prompter) {
  ProductScalingDialog dialog(state, prompter, parent);
  dialog.exec();
  return dialog.Changed();
}

} // namespace caldon
