#pragma once
#include <QMainWindow>

namespace caldon {

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace caldon
