#include <QApplication>

#include "ui/main/main_window.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  caldon::MainWindow window;
  window.show();
  return app.exec();
}
