#include <QApplication>

#include "ui/main/application.h"
#include "ui/main/links.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_prompter.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  caldon::SetUpApplication(app);
  caldon::QtPrompter prompter;
  caldon::DesktopLinkOpener links;
  caldon::MainWindow window(prompter, links);
  window.show();
  return app.exec();
}
