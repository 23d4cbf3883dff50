#include "ui/main/main_window.h"

namespace caldon {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("KORKEL");
  resize(900, 660);
}

} // namespace caldon
