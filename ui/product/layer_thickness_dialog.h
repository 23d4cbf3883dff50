#pragma once
// The layer thickness dialog: the active layer made thicker or thinner by a percentage, the
// layers beyond its growing side moving with it. Nothing changes before OK and the Yes to its
// warning; a change that cannot be made is refused with a message.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QSlider;

namespace caldon {

struct AppState;
class Prompter;

class LayerThicknessDialog : public QDialog {
  Q_OBJECT
public:
  // `decimalMark`: the mark of the user's regional number settings, for the thickness.
  LayerThicknessDialog(AppState &state, Prompter &prompter, QChar decimalMark,
                       QWidget *parent = nullptr);

  // True when OK changed the product.
  bool Changed() const { return changed_; }

  std::array<QLabel *, 6> lblLaag{};
  QSlider *const SldRedim; // 10..500 %
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  AppState &state_;
  Prompter &prompter_;
  bool changed_ = false;
};

// Shows the dialog modally; true when the layer thickness was changed (the product is then
// marked changed).
bool ShowLayerThicknessDialog(QWidget *parent, AppState &state, Prompter &prompter);

} // namespace caldon
