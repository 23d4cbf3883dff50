#pragma once
// The product scaling dialog: the geometry scaled along each axis by a percentage about the
// origin, and the calculation scale (a factor of the modelled product or a fixed product
// weight), with the product's mass and volume. Everything is stored on OK only.
#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace caldon {

struct AppState;
class LeaveValidator;
class Prompter;

class ProductScalingDialog : public QDialog {
  Q_OBJECT
public:
  ProductScalingDialog(AppState &state, Prompter &prompter, QWidget *parent = nullptr);

  // Leaving the weight box: a typed entry is checked; a refused one beeps, says why and shows
  // the product mass again. False when it refused the entry.
  bool TxtRedim_Validate();
  // True when OK changed the product (geometry or calculation scale).
  bool Changed() const { return changed_; }

  QGroupBox *const FramGeo;
  QGroupBox *const framReken;
  std::array<QSlider *, 3> SldRedim{}; // x, y, z in per cent
  QSlider *const Sldprod;              // scale factor in per cent
  QRadioButton *const OptFactor;
  QRadioButton *const OptVast;
  QLineEdit *const TxtRedim;           // fixed weight in grams
  std::array<QLabel *, 21> lblRedim{}; // 1..20
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  void SetMode(bool factor);

  AppState &state_;
  Prompter &prompter_;
  LeaveValidator *validator_ = nullptr;
  bool changed_ = false;
  bool factorTouched_ = false;       // the factor slider was moved
  bool weightEdited_ = false;        // the user typed in the weight box since its last check
  std::optional<float> typedWeight_; // the weight the box took from the user, while it stands
  QString openingWeightText_;        // the weight box's text at the opening
};

// Shows the dialog modally; true when it changed the product.
bool ShowProductScalingDialog(QWidget *parent, AppState &state, Prompter &prompter);

} // namespace caldon
