/*
 * Builds a modal grid with one row per boundary type and hands the chosen type back. Rows are
 * counted from 1 by BoundaryChooserRow and BoundaryOfChooserRow, so the constructor subtracts one
 * and ChosenType adds one to reach the grid's 0-based rows. ShowBoundaryTypeChooser runs the
 * dialog and falls back to the old type on anything but OK.
 */
#include "ui/product/boundary_type_chooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/boundary_edits.h"
#include "model/product_dialog_texts.h"
#include "model/product_records.h"
#include "ui/kit/help_window.h"
#include "ui/kit/window_look.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

BoundaryTypeChooser::BoundaryTypeChooser(AppState &state, EditScope scope, std::int16_t oldType,
                                         QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)),
      MSFlexGrid1(new QTableWidget(kMaxBoundaryType, 2, this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 17), false)) {
  setObjectName(QStringLiteral("frmBorder"));
  GiveHelpTopic(*this, 39, state);
  setWindowTitle(QtText(BoundaryChooserCaption(state.Program.Lang, scope)));
  Label1->setText(LabelText(state, 116));
  Label1->setWordWrap(true);

  QTableWidget *g = MSFlexGrid1;
  g->setObjectName(QStringLiteral("MSFlexGrid1"));
  g->setHorizontalHeaderLabels({LabelText(state, 104), LabelText(state, 105)});
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setColumnWidth(0, Px(1500));
  g->horizontalHeader()->setStretchLastSection(true);
  // One row per boundary type -1 .. -kMaxBoundaryType, below the heading row.
  g->setFixedSize(Px(1500) + Px(3600), (kMaxBoundaryType + 1) * 22 + 4);
  // The loop counts from 1 while grid rows count from 0, so row n holds type -n: index 0 is type
  // -1 and the last index is type -kMaxBoundaryType.
  for (int row = 1; row <= kMaxBoundaryType; ++row) {
    g->setRowHeight(row - 1, 22);
    SetHeadingCell(g, row - 1, 0, QtText(BoundaryRowHeading(state.Program.Lang, row)));
    SetCell(g, row - 1, 1, QtText(BoundaryTypeName(state.Program.Lang, -row)));
  }
  // This is installed before setCurrentCell so that the start cell is also painted by the
  // currentCellChanged handler.
  MarkCurrentCell(g);
  // Column 1 is chosen because column 0 holds heading cells, which are not selectable and would
  // not be painted.
  g->setCurrentCell(BoundaryChooserRow(oldType) - 1, 1);

  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(g);
  layout->addLayout(buttons);
  FixDialog(*this);
}

std::int16_t BoundaryTypeChooser::ChosenType() const {
  // currentRow is 0-based, so one is added to get back to the chooser's 1-based row before it is
  // mapped to a type.
  return BoundaryOfChooserRow(MSFlexGrid1->currentRow() + 1);
}

bool ShowBoundaryTypeChooser(QWidget *parent, AppState &state, EditScope scope,
                             std::int16_t oldType, std::int16_t &newType) {
  BoundaryTypeChooser dialog(state, scope, oldType, parent);
  const bool ok = dialog.exec() == QDialog::Accepted;
  newType = ok ? dialog.ChosenType() : oldType;
  return ok;
}

} // namespace caldon
