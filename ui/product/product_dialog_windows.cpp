/*
 * Answers the product page's dialog requests by opening the matching modal dialog, each over the
 * parent widget given at construction. Each override forwards the AppState and Prompter references
 * it holds to one Show function, and where the result is a bool it passes on the dialog's answer.
 * The element property sheet gets two more inputs: the element menu opener and the side-view
 * ranges callback. A flag keeps a second property sheet from opening while one is already shown.
 */
#include "ui/product/product_dialog_windows.h"

#include <QScopedValueRollback>

#include <utility>

#include "ui/product/boundary_type_chooser.h"
#include "ui/product/component_chooser.h"
#include "ui/product/element_corner_dialog.h"
#include "ui/product/element_faces_dialog.h"
#include "ui/product/jar_filling_dialog.h"
#include "ui/product/layer_thickness_dialog.h"
#include "ui/product/product_scaling_dialog.h"

namespace caldon {

ProductDialogWindows::ProductDialogWindows(AppState &state, Prompter &prompter, QWidget *parent,
                                           ElementMenuOpener openElementMenu,
                                           std::function<std::optional<AxisRanges>()> sideView)
    : state_(state), prompter_(prompter), parent_(parent),
      openElementMenu_(std::move(openElementMenu)), sideView_(std::move(sideView)) {}

std::optional<AxisRanges> ProductDialogWindows::sideView() const {
  // Calling an empty std::function would throw, so a callback left at its default gives nullopt
  // instead.
  return sideView_ ? sideView_() : std::nullopt;
}

bool ProductDialogWindows::ChooseComponent(EditValues &values) {
  return ShowComponentChooser(parent_, state_, prompter_, values);
}

bool ProductDialogWindows::ChooseBoundary(EditValues &values) {
  // The chooser receives only the scope and the two border codes from `values`, not the whole
  // record.
  return ShowBoundaryTypeChooser(parent_, state_, values.Scope, values.OldBorderCode,
                                 values.NewBorderCode);
}

bool ProductDialogWindows::EditElementFaces(int element) {
  return ShowElementFacesDialog(parent_, state_, prompter_, element);
}

bool ProductDialogWindows::EditElementCorners(int element) {
  return ShowElementCornerDialog(parent_, state_, prompter_, element);
}

void ProductDialogWindows::ShowElementProperties(int element) {
  // The sheet's own element menu offers the sheet again: while one is shown, that does nothing.
  if (sheetShown_) return;
  // The rollback sets the flag for as long as the modal sheet runs and restores its earlier value
  // (false) on every way out of this scope, exceptions included. Without it, a later request would
  // be refused forever.
  const QScopedValueRollback<bool> shown(sheetShown_, true);
  ShowElementPropertySheet(parent_, state_, prompter_, element, openElementMenu_, sideView());
}

void ProductDialogWindows::EditLayerThickness() {
  ShowLayerThicknessDialog(parent_, state_, prompter_);
}

void ProductDialogWindows::RescaleProduct() {
  ShowProductScalingDialog(parent_, state_, prompter_);
}

bool ProductDialogWindows::EditFillingData() {
  return ShowJarFillingDialog(parent_, state_, prompter_);
}

} // namespace caldon
