#pragma once
// The product page: the side view and the layer view of the product with the product's name,
// description and file beside them, and the product commands. It plays the product views for
// the core.
#include <QObject>

#include <array>

#include "model/window_roles.h"
#include "ui/main/main_chart.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace caldon {

struct AppState;
class ControlSet;

class ProductPage : public QObject, public ProductViews {
  Q_OBJECT
public:
  ProductPage(AppState &state, const ControlSet &controls, QObject *parent = nullptr);

  // ---- The product views: what the core asks of the page ----
  // The page from the product records; the overview and the status bar follow (productShown).
  void FillProdForm() override;
  // Removes every series of the two product views; the overview and the colour map follow
  // (chartsCleared).
  void ClearProjectCharts() override;

  // The date of the product file.
  void ShowFileDate();
  // The edit command of the product's dimensions (hidden in some editions).
  void ShowRedimensionCommand(bool shown);

  QPushButton *const Command1;     // takes the keyboard focus for the two views
  MainChart *const TChart1;        // side view
  MainChart *const TChart2;        // layer view
  QLabel *const LblProd_0;         // caption of the name
  QLabel *const LblProd_3;         // caption of the description
  QLabel *const LblProd_4;         // product file name
  QLabel *const LblProd_5;         // product file date
  QLabel *const LblProd_6;         // caption of the file
  QCheckBox *const ChkCirc;        // symmetric model
  QLineEdit *const TxtProd_0;      // name
  QPlainTextEdit *const TxtProd_1; // description
  // 0..4 the command row; 5..7 the edit commands beside the views.
  const std::array<QPushButton *, 8> CmdProduct;
  QGroupBox *const FrmProdButtons;

signals:
  // The page shows the product records anew.
  void productShown();
  // The product views were cleared.
  void chartsCleared();

private:
  AppState &state_;
};

} // namespace caldon
