// Opens the shipped default project of an edition and writes a picture of every product
// dialog as it first shows:
//   product_dialog_shots <edition> <language 1|2> <folder>
// The pictures are <folder>/<edition>-<language>-<dialog>.png. The program folder is the
// build's; a message box a dialog would show is answered Yes and named on the standard error.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "answering_prompter.h"
#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/component_db.h"
#include "model/edition.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "ui/kit/numbers.h"
#include "ui/product/boundary_type_chooser.h"
#include "ui/product/component_chooser.h"
#include "ui/product/component_database_editor.h"
#include "ui/product/element_corner_dialog.h"
#include "ui/product/element_faces_dialog.h"
#include "ui/product/element_property_sheet.h"
#include "ui/product/jar_filling_dialog.h"
#include "ui/product/layer_thickness_dialog.h"
#include "ui/product/monitor_points_dialog.h"
#include "ui/product/product_scaling_dialog.h"

using namespace caldon;

namespace {

// Answers the message boxes that the core raises through state.Windows.prompts. Dialogs use
// tools::AnsweringPrompter instead. Each box is printed with its title and text.
class YesPrompts : public Prompts {
public:
  MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon,
                       MsgButtons buttons) override {
    std::fprintf(stderr, "message: %s | %s\n", title.c_str(), text.c_str());
    // A box that offers only Ok can only be answered Ok. Every other button set gets Yes, so a
    // yes/no question lets the dialog carry on.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
  }
};

void Settle() {
  // Twenty passes over the event queue let the show, the layout and any queued paints run before a
  // grab.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  UseDotDecimalSeparator();
  // Fewer than three arguments after the program name prints the usage line and exits with 2. A
  // failed language file or project load exits with 1 instead.
  if (argc < 4) {
    std::fprintf(stderr, "product_dialog_shots <edition> <language> <folder>\n");
    return 2;
  }
  const std::string edition = argv[1];
  // atoi gives 0 for text that is not a number, and nothing here checks the value against 1 or 2.
  const int language = std::atoi(argv[2]);
  const QString folder = QString::fromLocal8Bit(argv[3]);
  QDir().mkpath(folder);

  AppState state;
  YesPrompts prompts; // the core's own questions
  tools::AnsweringPrompter prompter;
  state.Windows.prompts = &prompts;
  state.Program.Edition = edition;
  state.Program.Language = language;
  state.Paths.ProgramDir = CALDON_PROGRAM_DIR;
  if (!ReadLanguageFile(state)) return 1;
  state.Paths.Datapath = ShippedDataFolder(state);
  // Only editions with authorised data get this second path, which is the authorised folder inside
  // the shipped data folder.
  if (EditionOf(edition).hasAuthorisedData)
    state.Paths.AuthDatapath = state.Paths.Datapath + kAuthorisedFolder + "/";
  state.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, language);
  state.Paths.CompDbasePath = ComponentDatabasePath(state);
  // The default project comes from the shipped data folder. Its front and layer shapes are built
  // before any dialog is created.
  if (!OpenProjectFile(state, state.Paths.Datapath + kDefaultProjectName)) return 1;
  BuildFrontShapes(state);
  BuildLayerShapes(state);

  // Every dialog is a child of this widget, which is never shown.
  QWidget owner;
  owner.resize(1200, 800);
  // For edition "x" and language 2 the prefix is "<folder>/x-2-". Each picture then adds its
  // dialog name and ".png".
  const QString prefix =
      QStringLiteral("%1/%2-%3-").arg(folder, QString::fromStdString(edition)).arg(language);
  // Shows the dialog and settles. It then runs the optional step and settles again so that step is
  // painted. It grabs only the dialog and prints the path. Finally it hides the dialog so the next
  // one starts alone.
  auto shoot = [&](const char *name, QWidget &dialog, const std::function<void()> &before = {}) {
    dialog.show();
    Settle();
    if (before) before();
    Settle();
    const QString path = prefix + QString::fromLatin1(name) + QStringLiteral(".png");
    dialog.grab().save(path);
    std::fprintf(stderr, "%s\n", path.toLocal8Bit().constData());
    dialog.hide();
  };

  // Takes element index 5, or the last index when the project has fewer elements. With 3 elements,
  // for example, this gives index 2.
  const int element = std::min<int>(5, state.Doc.ElementCount - 1);
  // This element's component code is the one the component chooser starts on.
  const std::int16_t code = state.Doc.Element[static_cast<std::size_t>(element)].Component;
  {
    ComponentChooser d(state, prompter, EditScope::Layer, code, &owner);
    shoot("component_chooser", d);
  }
  {
    // The database editor is pictured with maintainer mode switched off.
    state.Program.MaintainerMode = false;
    ComponentDatabaseEditor d(state, prompter, &owner);
    shoot("component_database_editor", d);
  }
  {
    ElementPropertySheet d(state, prompter, element, {}, std::nullopt, &owner);
    shoot("element_property_sheet", d);
    d.reject();
  }
  {
    BoundaryTypeChooser d(state, EditScope::Product, -2, &owner);
    shoot("boundary_type_chooser", d);
  }
  {
    ElementFacesDialog d(state, prompter, element, &owner);
    shoot("element_faces_dialog", d);
  }
  {
    ElementCornerDialog d(state, prompter, element, &owner);
    // The cell at row 2, column 1 is made current only after the dialog is shown, so the picture
    // has a chosen cell.
    shoot("element_corner_dialog", d, [&] { d.MSFlexGrid1->setCurrentCell(2, 1); });
    d.reject();
  }
  {
    LayerThicknessDialog d(state, prompter, QLocale::system().decimalPoint().at(0), &owner);
    shoot("layer_thickness_dialog", d);
  }
  {
    MonitorPointsDialog d(state, prompter, std::nullopt, &owner);
    shoot("monitor_points_dialog", d);
    d.reject();
  }
  {
    ProductScalingDialog d(state, prompter, &owner);
    shoot("product_scaling_dialog", d);
  }
  // Only editions with a jar process get a jar filling picture.
  if (EditionOf(edition).hasJarProcess) {
    JarFillingDialog d(state, prompter, &owner);
    shoot("jar_filling_dialog", d);
  }
  return 0;
}
