// The process page's resize rules and its part in the window's layout.
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

#include "model/app_state.h"
#include "model/edition.h"
#include "ui/kit/twips.h"
#include "ui/process/process_page.h"

namespace caldon {

// Places the grid relative to the process button row; only editions without a jar table get size
// rules. Example: a button row 9135 wide gives a grid 8635 wide. If r.W returns that width,
// columns from 1 get round(|8635 - 2200| / 4) = 1609 twips.
PhaseGridColumns ProcessPage::PlaceControls(LayoutRules &r, const LayoutInput &in,
                                            const PhaseGridInput &grid) {
  PhaseGridColumns columns;
  r.ButtonRow("FrmProcButtons", "CmdProces", true, 190, in.buttonRowH);
  const double procRowL = r.Left("FrmProcButtons");
  const double procRowW = r.Width("FrmProcButtons");
  if (!grid.jarEdition) {
    r.T("MSFlexGrid1", 1440);
    r.L("MSFlexGrid1", procRowL + 250);
    const double gridW = r.W("MSFlexGrid1", procRowW - 500);
    r.T("LblProc_2", 900);
    r.T("Textproces_1", 900);
    const double rowH = std::nearbyint(grid.row1H);
    if (grid.cols > 1) {
      columns.width = std::nearbyint(std::abs((gridW - 2200) / 4));
      columns.count = grid.cols;
    }
    // Example: 5 rows with rowH 255 give (5 + 1) * 255 + 20 = 1550 twips.
    r.H("MSFlexGrid1", (grid.rows + 1) * rowH + 20);
    // The edit box covers one cell of column 1 less a margin; without that column it stays.
    if (columns.width) r.W("TxtGrid", *columns.width - 20);
    r.H("TxtGrid", rowH - 20);
  } else {
    r.T("MSFlexGrid1", 1800);
    r.L("MSFlexGrid1", procRowL + 250);
  }
  return columns;
}

void ProcessPage::layOutControls(LayoutRules &rules, const LayoutInput &in) {
  const QTableWidget *grid = MSFlexGrid1;
  PhaseGridInput input;
  input.jarEdition = EditionOf(state_.Program.Edition).phaseTable == PhaseTableKind::Jar;
  input.cols = grid->columnCount();
  input.rows = grid->rowCount();
  // The height of row 1, or the default section height when there is no row 1, converted from
  // pixels to twips.
  input.row1H =
      (grid->rowCount() > 1 ? grid->rowHeight(1) : grid->verticalHeader()->defaultSectionSize()) *
      kTwipsPerPixel;
  gridColumns_ = PlaceControls(rules, in, input);
}

void ProcessPage::applyLayout(const MainLayout &) {
  // With no column width (a jar edition, or a single column) the widths are left as they are.
  // Otherwise every column from 1 gets it, up to both the count measured at layout and the current
  // column count.
  if (!gridColumns_.width) return;
  for (int c = 1; c < gridColumns_.count && c < MSFlexGrid1->columnCount(); ++c)
    MSFlexGrid1->setColumnWidth(c, TwipsToPixels(*gridColumns_.width));
}

} // namespace caldon
