#include "model/product_commands.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "model/app_state.h"
#include "model/document_sequence.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/product_file.h"
#include "model/product_import.h"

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

// The product and the project's name for it as they were before an open or a save under a new
// name, put back when it failed.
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

// Where an open takes the product from, and under which name it is kept in the data folder.
enum ProductSource { kBaseProduct, kOwnProduct, kAuthorisedProduct, kPackaging };

// The product as a document part on the one open / save / save-as sequence: opened from a
// base product, the data folder or the authorised folder and always kept in the data folder's
// product folder; unsaved changes asked about with Yes, No and Cancel.
class ProductPart : public DocumentPart {
public:
  explicit ProductPart(AppState &state) : s_(state) {}

  // A new product is opened from a base product (see kBaseProduct).
  Titles titles() const override { return {13, 15, 16, 16}; }
  bool unsaved() const override { return s_.Program.ProductChanged; }
  std::string unsavedNameForOpen(int source) const override {
    return source == kBaseProduct ? std::string() : s_.Doc.Project.ProductName;
  }
  MsgButtons unsavedButtons() const override { return MsgButtons::YesNoCancel; }

  FileDialogRequest openDialog(int source) const override {
    FileDialogRequest request;
    request.title = ButtonText(s_, source == kBaseProduct ? 13 : 14);
    switch (source) {
      case kBaseProduct:
        request.folder = ProductFolder(s_);
        request.filter = kBaseProductFilter;
        break;
      case kOwnProduct:
        request.folder = ProductFolder(s_);
        request.filter = kOpenProductFilter;
        break;
      default:
        request.folder = s_.Paths.AuthDatapath;
        request.filter = source == kPackaging      ? kPackagingFilter
                         : s_.Program.FullEditMode ? kAuthProductFullFilter
                                                   : kAuthProductFilter;
        break;
    }
    return request;
  }
  // Opened as the project's product: a base product renames itself after its file (with the
  // extension ".pdx"), every other product is kept under its name with the extension ".pdx".
  bool read(const std::string &chosen, int source) override {
    const std::string name = source == kBaseProduct ? FileTitleOf(chosen) : KeptName(chosen);
    const ProductNaming before = ProductNaming::Of(s_);
    s_.Doc.Project.ProductName = name;
    s_.Paths.ProductFile = ProductPath(s_, name);
    if (OpenProductFile(s_, chosen)) return true;
    // The file's message has been shown; the page shows what the records hold.
    before.Restore(s_);
    s_.Windows.Product().FillProdForm();
    s_.Windows.Frame().SetStatus();
    return false;
  }
  void showRead(int source) override {
    // The last run's results belong to the product before: the pages show this one's start.
    MarkProductReplaced(s_);
    ShowReadProduct(s_);
    // A new product from a base product leaves the report as it is.
    if (source != kBaseProduct) s_.Windows.Report().NewReport();
  }

  std::string saveTarget() override {
    s_.Paths.ProductFile = ProductPath(s_, s_.Doc.Project.ProductName);
    return s_.Paths.ProductFile;
  }
  bool write(const std::string &) override {
    renamed_ = false;
    return StoreProduct(s_);
  }
  void showWritten(bool saved) override {
    // A save that failed or was cancelled leaves the product changed.
    if (!saved) return;
    if (renamed_) {
      s_.Windows.Product().ShowProductElsewhere();
      s_.Windows.Product().FillProdForm();
    }
    MarkProductSaved(s_);
  }

  FileDialogRequest saveDialog() const override {
    FileDialogRequest request;
    request.title = ButtonText(s_, 16);
    request.folder = ProductFolder(s_);
    request.fileName = s_.Doc.Project.ProductName;
    request.filter = kSaveProductFilter;
    return request;
  }
  // A name typed without extension becomes a product file that the open dialog lists.
  std::string extension() const override { return "pdx"; }
  // The product is always kept in the data folder's product folder.
  std::optional<Place> place(const std::string &chosen) const override {
    const std::string target = ProductPath(s_, FileTitleOf(chosen));
    return Place{target, NativePath(target) != NativePath(chosen)};
  }
  bool writeAs(const std::string &path) override {
    const ProductNaming before = ProductNaming::Of(s_);
    s_.Doc.Project.ProductName = FileTitleOf(path);
    s_.Paths.ProductFile = path;
    renamed_ = true;
    if (StoreProduct(s_)) return true;
    // Nothing was saved under the new name: the product keeps its former name.
    before.Restore(s_);
    return false;
  }

private:
  AppState &s_;
  bool renamed_ = false; // the last write was a save under a new name
};

bool OpenFrom(AppState &s, ProductSource source) {
  ProductPart part(s);
  return DocumentSequence(s).open(part, {}, source);
}

} // namespace

void MarkProductReplaced(AppState &s) {
  ProgramState &p = s.Program;
  p.ProjectChanged = true;
  p.CalcPaused = false;
  p.ProductChanged = false;
  p.ResultsFinal = false;
}

void MarkProductSaved(AppState &s) {
  if (s.Program.ProductChanged) s.Windows.Report().NewReport();
  s.Program.ProductChanged = false;
}

bool Newproduct(AppState &s) { return OpenFrom(s, kBaseProduct); }

bool OpenAuthProd(AppState &s, bool packaging) {
  return OpenFrom(s, packaging ? kPackaging : kAuthorisedProduct);
}

bool OpenProduct(AppState &s) { return OpenFrom(s, kOwnProduct); }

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
  ProductPart part(s);
  return DocumentSequence(s).save(part);
}

bool SaveAsProduct(AppState &s) {
  ProductPart part(s);
  return DocumentSequence(s).saveAs(part, true);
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
  // The project saved with a changed product holds that product, not the one read back: the
  // project now differs from its file.
  if (ProjectFileHoldsOtherProduct(s, s.Paths.ProjectFile)) s.Program.ProjectChanged = true;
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
  MarkProductChanged(s);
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
