#include "model/product_commands.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/product_file.h"

namespace caldon {

namespace {

const std::string &MessageText(const AppState &s, int n) { return s.Program.Lang.Message[n]; }
const std::string &ButtonText(const AppState &s, int n) { return s.Program.Lang.Button[n]; }

std::string ProductFolder(const AppState &s) {
  return FindNoCase(s.Paths.Datapath, kProductFolder);
}

// The product file of that name in the data folder's product folder.
std::string ProductPath(const AppState &s, const std::string &name) {
  return DataFilePath(s.Paths.Datapath, kProductFolder, name);
}

// The name under which a product opened from elsewhere is kept in the data folder.
std::string KeptName(const std::string &chosenPath) {
  return StripExtension(FileTitleOf(chosenPath)) + ".pdx";
}

// Unsaved changes of the product: the question whether to save them first. True when the
// command may go on: No, or Yes and the product was saved. Cancel, and a save that was
// cancelled or failed, stop the command with nothing changed.
bool UnsavedProductHandled(AppState &s, const std::string &question, const std::string &title) {
  if (!s.Program.ProductChanged) return true;
  switch (s.Windows.Prompt().Ask(question, title, MsgIcon::Exclamation, MsgButtons::YesNoCancel)) {
    case MsgAnswer::No: return true;
    case MsgAnswer::Yes: return SaveAsProduct(s);
    default: return false;
  }
}

// The product and the project's name for it as they were before an open, put back when the
// open failed.
struct ProductNaming {
  std::string name;
  std::string file;
  static ProductNaming Of(const AppState &s) {
    return {s.Doc.Project.ProductName, s.Paths.ProductFile};
  }
  void Restore(AppState &s) const {
    s.Doc.Project.ProductName = name;
    s.Paths.ProductFile = file;
  }
};

// The pages show the product that was just read. Reading a product marks the calculation
// settings changed nowhere, whatever the calculation page's fill does to its controls.
void ShowReadProduct(AppState &s) {
  const bool settingsChanged = s.Program.CalcSettingsChanged;
  s.Windows.Product().FillProdForm();
  s.Windows.Product().ShowProductElsewhere();
  s.Program.CalcSettingsChanged = settingsChanged;
}

// Opens the chosen file as the project's product named `name`; the pages show it. On failure
// (the file's message has been shown) the names are put back and the page shows what the
// records hold.
bool OpenAsProduct(AppState &s, const std::string &chosen, const std::string &name) {
  const ProductNaming before = ProductNaming::Of(s);
  s.Doc.Project.ProductName = name;
  s.Paths.ProductFile = ProductPath(s, name);
  if (!OpenProductFile(s, chosen)) {
    before.Restore(s);
    s.Windows.Product().FillProdForm();
    s.Windows.Frame().SetStatus();
    return false;
  }
  s.Program.ProjectChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ProductChanged = false;
  s.Program.ResultsFinal = false;
  ShowReadProduct(s);
  return true;
}

std::optional<std::string> ChooseFile(AppState &s, int titleButton, const std::string &folder,
                                      const char *filter) {
  FileDialogRequest request;
  request.title = ButtonText(s, titleButton);
  request.folder = folder;
  request.filter = filter;
  return s.Windows.Prompt().OpenFileDialog(request);
}

// StoreProduct and what follows a save: the report built anew for a changed product, the
// product marked saved. A save that failed or was cancelled leaves the product changed.
bool StoreAndMarkSaved(AppState &s) {
  if (!StoreProduct(s)) {
    s.Windows.Frame().SetStatus();
    return false;
  }
  if (s.Program.ProductChanged) s.Windows.Report().NewReport();
  s.Program.ProductChanged = false;
  s.Windows.Frame().SetStatus();
  return true;
}

} // namespace

bool ProductLockedByRun(AppState &s) {
  if (!s.Results.Run.TimerEnabled) return false;
  s.Windows.Prompt().ShowMessage(MessageText(s, 63), s.Program.Lang.Caption[2],
                                 MsgIcon::Information);
  return true;
}

bool Newproduct(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  if (!UnsavedProductHandled(s, MessageText(s, 29), ButtonText(s, 13))) return false;
  const std::optional<std::string> chosen = ChooseFile(s, 13, ProductFolder(s), kBaseProductFilter);
  if (!chosen) return false;
  // A base product renames itself after its file, with the extension ".pdx".
  if (!OpenAsProduct(s, *chosen, FileTitleOf(*chosen))) return false;
  s.Windows.Frame().SetStatus();
  return true;
}

bool OpenAuthProd(AppState &s, bool packaging) {
  if (ProductLockedByRun(s)) return false;
  if (!UnsavedProductHandled(s, MessageText(s, 29) + s.Doc.Project.ProductName, ButtonText(s, 14)))
    return false;
  const char *filter = packaging                ? kPackagingFilter
                       : s.Program.FullEditMode ? kAuthProductFullFilter
                                                : kAuthProductFilter;
  const std::optional<std::string> chosen = ChooseFile(s, 14, s.Paths.AuthDatapath, filter);
  if (!chosen) return false;
  if (!OpenAsProduct(s, *chosen, KeptName(*chosen))) return false;
  s.Windows.Report().NewReport();
  s.Windows.Frame().SetStatus();
  return true;
}

bool OpenProduct(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  if (!UnsavedProductHandled(s, MessageText(s, 29) + s.Doc.Project.ProductName, ButtonText(s, 14)))
    return false;
  const std::optional<std::string> chosen = ChooseFile(s, 14, ProductFolder(s), kOpenProductFilter);
  if (!chosen) return false;
  if (!OpenAsProduct(s, *chosen, KeptName(*chosen))) return false;
  s.Windows.Report().NewReport();
  s.Windows.Frame().SetStatus();
  return true;
}

bool OpenProductAsked(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  switch (s.Windows.Prompt().Ask(MessageText(s, 60), s.Program.Lang.Caption[23], MsgIcon::None,
                                 MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return OpenAuthProd(s, false);
    case MsgAnswer::No: return OpenProduct(s);
    default: return false;
  }
}

bool SaveProduct(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  s.Paths.ProductFile = ProductPath(s, s.Doc.Project.ProductName);
  if (FileExists(s.Paths.ProductFile) &&
      s.Windows.Prompt().Ask(MessageText(s, 1) + s.Paths.ProductFile + "\r\n" + MessageText(s, 3),
                             ButtonText(s, 15), MsgIcon::Exclamation,
                             MsgButtons::YesNo) != MsgAnswer::Yes)
    return false;
  return StoreAndMarkSaved(s);
}

bool SaveAsProduct(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  FileDialogRequest request;
  request.title = ButtonText(s, 16);
  request.folder = ProductFolder(s);
  request.fileName = s.Doc.Project.ProductName;
  request.filter = kSaveProductFilter;
  const std::optional<std::string> chosen = s.Windows.Prompt().SaveFileDialog(request);
  if (!chosen) return false;
  std::string name = FileTitleOf(*chosen);
  // A name typed without extension becomes a product file that the open dialog lists.
  if (ExtensionOf(name).empty()) name += ".pdx";
  const std::string target = ProductPath(s, name);
  // The product is always kept in the data folder. The dialog asked about replacing a file in
  // the folder it ended in; a file of that name in the data folder is asked about here.
  if (NativePath(target) != NativePath(*chosen) && FileExists(target) &&
      s.Windows.Prompt().Ask(MessageText(s, 1) + target + "\r\n" + MessageText(s, 3),
                             ButtonText(s, 16), MsgIcon::Exclamation,
                             MsgButtons::YesNo) != MsgAnswer::Yes)
    return false;
  const ProductNaming before = ProductNaming::Of(s);
  s.Doc.Project.ProductName = name;
  s.Paths.ProductFile = target;
  if (!StoreProduct(s)) {
    // Nothing was saved under the new name: the product keeps its former name.
    before.Restore(s);
    s.Windows.Frame().SetStatus();
    return false;
  }
  s.Windows.Product().ShowProductElsewhere();
  s.Windows.Product().FillProdForm();
  if (s.Program.ProductChanged) s.Windows.Report().NewReport();
  s.Program.ProductChanged = false;
  s.Windows.Frame().SetStatus();
  return true;
}

bool RestoreProduct(AppState &s) {
  if (ProductLockedByRun(s)) return false;
  if (s.Program.ProductChanged &&
      s.Windows.Prompt().Ask(MessageText(s, 29), ButtonText(s, 14), MsgIcon::Exclamation,
                             MsgButtons::YesNoCancel) != MsgAnswer::No)
    return false; // Yes keeps the changes; Cancel stops
  s.Paths.ProductFile = ProductPath(s, s.Doc.Project.ProductName);
  if (!OpenProductFile(s, s.Paths.ProductFile)) {
    s.Windows.Product().FillProdForm();
    s.Windows.Frame().SetStatus();
    return false;
  }
  s.Program.ProductChanged = false;
  ShowReadProduct(s);
  s.Windows.Frame().SetStatus();
  return true;
}

std::int16_t SymmetryAngle(const ProductRec &p) {
  if (p.Xlen == 0) return 0;
  const double across = p.LayerOrient.str() == "2" ? p.Zlen : p.Ylen;
  const double degrees = std::atan(across / static_cast<double>(p.Xlen)) * 180.0 / std::numbers::pi;
  return RoundToInt16(degrees);
}

void ApplySymmetryRule(AppState &s, bool ticked) {
  s.Doc.CircSym = ticked ? SymmetryAngle(s.Doc.Product) : std::int16_t(0);
}

void SetProductTexts(AppState &s, const std::string &name, const std::string &description) {
  s.Program.ProductChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ResultsFinal = false;
  s.Doc.Product.ProdName = name;
  s.Doc.Product.ProdDescript = description;
}

bool FillingDataDue(AppState &s) {
  if (!EditionOf(s.Program.Edition).hasJarProcess || s.Doc.VulTemp != 0 || s.Doc.FillingAsked)
    return false;
  s.Doc.FillingAsked = true;
  return true;
}

} // namespace caldon
