// The process page's resize rules.
#include <cmath>

#include "ui/process/process_page.h"

namespace caldon {

void ProcessPage::PlaceControls(LayoutRules &r, const LayoutInput &in) {
  MainLayout &out = r.layout();
  r.ButtonRow("FrmProcButtons", "CmdProces", true, 190, in.buttonRowH);
  const double procRowL = r.Left("FrmProcButtons");
  const double procRowW = r.Width("FrmProcButtons");
  if (!in.jarEdition) {
    r.T("MSFlexGrid1", 1440);
    r.L("MSFlexGrid1", procRowL + 250);
    const double gridW = r.W("MSFlexGrid1", procRowW - 500);
    r.T("LblProc_2", 900);
    r.T("Textproces_1", 900);
    const double rowH = std::nearbyint(in.gridRow1H);
    if (in.gridCols > 1) {
      out.gridColumnWidth = std::nearbyint(std::abs((gridW - 2200) / 4));
      out.gridColumnCount = in.gridCols;
    }
    r.H("MSFlexGrid1", (in.gridRows + 1) * rowH + 20);
    // The edit box covers one cell of column 1 less a margin; without that column it stays.
    if (out.gridColumnWidth) r.W("TxtGrid", *out.gridColumnWidth - 20);
    r.H("TxtGrid", rowH - 20);
  } else {
    r.T("MSFlexGrid1", 1800);
    r.L("MSFlexGrid1", procRowL + 250);
  }
}

} // namespace caldon
