#pragma once
// The pictures of the toolbar buttons, of the main window and of the pages' own toolbars.

namespace caldon {

enum class ToolGlyph {
  None,
  New,
  Open,
  Save,
  SaveAs,
  Print,
  Cut,
  Copy,
  Paste,
  ProductPage,
  CalculationPage,
  ReportPage,
  ComponentDatabase,
  ContextHelp,
  HelpContents,
  EditChart,
  PrintChart,
  SaveChart,
  CopyChart,
};

} // namespace caldon
