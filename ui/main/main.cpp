#include <QApplication>

#include "model/app_state.h"
#include "model/save_set.h"
#include "ui/kit/qt_prompter.h"
#include "ui/main/application.h"
#include "ui/main/links.h"
#include "ui/main/main_window.h"
#include "ui/main/program_places.h"

// The edition this program is built as.
#ifndef CALDON_EDITION
#define CALDON_EDITION "KORkel"
#endif

int main(int argc, char **argv) {
  caldon::IgnoreFileSizeSignal();
  QApplication app(argc, argv);
  caldon::SetUpApplication(app);
  caldon::AppState state;
  caldon::QtPrompter prompter;
  caldon::DesktopLinkOpener links;
  caldon::MainWindow window(state, prompter, links);
  if (!window.Form_Load(caldon::DesktopEnvironment(CALDON_EDITION, app.arguments()))) return 1;
  window.show();
  return app.exec();
}
