// Starts an edition as the program does, shows one page (or one dialog of the process page) and
// writes a picture of it:
//   window_shots <edition> <language 1|2> <page 0..5> <out.png> [scene] [file]
// Scenes: "page" (the default), "cell" (the phase grid's editor open on a cell), "profile" (a
// measured profile from the logger file `file`, split as proposed), "open", "heat" and "graph"
// (the process page's dialogs; "open" with the way to choose in `file`, "graph" with the logger
// file `file`). Run it with HOME,
// XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR in a scratch folder: the first start copies the data
// folder there.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

#include "model/app_state.h"
#include "model/measured_profile.h"
#include "model/phase_split.h"
#include "ui/kit/qt_prompter.h"
#include "ui/main/application.h"
#include "ui/main/links.h"
#include "ui/main/main_window.h"
#include "ui/main/program_places.h"
#include "ui/process/open_process_dialog.h"
#include "ui/process/process_page.h"

using namespace caldon;

namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

bool LoadProfile(AppState &state, const std::string &logger) {
  ProcessState &pr = state.Doc.Process;
  if (!ImportTrackSenseFile(state, logger, 1, 5000)) return false;
  if (CheckTrackProfile(pr.TrackScans, pr.nTrackScans) != SplitProblem::None) return false;
  const auto lines = SetTrackFases(pr.TrackScans, pr.nTrackScans);
  std::vector<float> times;
  for (int l : lines) times.push_back(pr.TrackScans[static_cast<std::size_t>(l)].TimeMin);
  GetTrackFases(pr.TrackScans, pr.nTrackScans, times);
  pr.JarInfo.ProcesType = 3;
  pr.JarInfo.TrackSense = logger;
  return true;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  const QStringList args = app.arguments();
  if (args.size() < 5) {
    std::fprintf(stderr, "window_shots <edition> <language> <page> <out.png> [scene] [file]\n");
    return 2;
  }
  const std::string edition = args[1].toStdString();
  const int language = args[2].toInt();
  const int page = args[3].toInt();
  const QString out = args[4];
  const QString scene = args.size() > 5 ? args[5] : QStringLiteral("page");
  const std::string file = args.size() > 6 ? args[6].toStdString() : std::string();

  AppState state;
  QtPrompter prompter;
  DesktopLinkOpener links;
  MainWindow window(state, prompter, links);
  window.setSplashShower([](const SplashContent &) {});
  if (!window.Form_Load(DesktopEnvironment(edition, {args[0]}))) return 1;
  window.resize(1280, 860);
  window.show();
  // The language of a shown window: every page takes the new texts.
  if (language != window.language()) window.commands().settings.mnuLang_Click(language);
  window.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(page);
  ProcessPage &process = window.pages().process();
  Settle();

  bool saved = false;
  // A dialog is pictured once it is shown, then closed with Cancel.
  process.setDialogRunner([&](QDialog &dialog) {
    // The open-process dialog with one of its ways chosen: its number in `file`.
    if (auto *open = qobject_cast<OpenProcessDialog *>(&dialog); open && !file.empty())
      open->OptMopProc_Click(std::stoi(file));
    dialog.show();
    Settle();
    saved = dialog.grab().save(out);
    return static_cast<int>(QDialog::Rejected);
  });
  if (scene == QLatin1String("cell")) {
    process.MSFlexGrid1->setCurrentCell(3, 1);
    process.TxtGrid->setText(QStringLiteral("-2.5"));
  } else if (scene == QLatin1String("profile")) {
    if (!LoadProfile(state, file)) return 1;
    process.Fill();
  } else if (scene == QLatin1String("open")) {
    process.ShowOpenMopProc();
  } else if (scene == QLatin1String("heat")) {
    process.ShowWOInfo();
  } else if (scene == QLatin1String("graph")) {
    if (!ImportTrackSenseFile(state, file, 1, 5000)) return 1;
    process.ShowTrackGraph();
  }
  if (!saved) {
    Settle();
    saved = window.grab().save(out);
  }
  return saved ? 0 : 1;
}
