#pragma once
// The product dialogs as the product page's popup commands open them: each command's dialog
// shown modally over the main window.
#include <functional>
#include <optional>

#include "model/monitor_points.h"
#include "model/product_edit.h"
#include "ui/product/element_property_sheet.h"

class QWidget;

namespace caldon {

struct AppState;
class Prompter;

class ProductDialogWindows : public ProductDialogs {
public:
  // `openElementMenu` shows the page's element menu for the property sheet; `sideView` gives
  // the side view's axis ranges for the monitor points chart (nothing: from the product).
  ProductDialogWindows(AppState &state, Prompter &prompter, QWidget *parent,
                       ElementMenuOpener openElementMenu,
                       std::function<std::optional<AxisRanges>()> sideView = {});

  bool ChooseComponent(EditValues &values) override;
  bool ChooseBoundary(EditValues &values) override;
  bool EditElementFaces(int element) override;
  bool EditElementCorners(int element) override;
  // The property sheet of the element, unless a sheet is open already.
  void ShowElementProperties(int element) override;
  void EditLayerThickness() override;
  void RescaleProduct() override;
  bool EditFillingData() override;
  // The side view's axis ranges, as the monitor points chart takes them.
  std::optional<AxisRanges> sideView() const;

private:
  AppState &state_;
  Prompter &prompter_;
  QWidget *parent_;
  ElementMenuOpener openElementMenu_;
  std::function<std::optional<AxisRanges>()> sideView_;
  bool sheetShown_ = false; // the element property sheet is open
};

} // namespace caldon
