#pragma once
// The jar filling dialog of the jar editions: filling, jar and headspace temperature,
// headspace pressure (bar absolute) and headspace volume. OK stores them and makes the filling
// and jar temperatures the begin temperatures of the product's components.
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace caldon {

struct AppState;
class LeaveValidator;
class Prompter;

class JarFillingDialog : public QDialog {
  Q_OBJECT
public:
  explicit JarFillingDialog(AppState &state, Prompter &prompter, QWidget *parent = nullptr);

  // Leaving box 0..4: a refused entry beeps, shows Message(47) with the box's range and gets
  // the stored value back. True when the box holds an accepted entry.
  bool TxtMop_Validate(int box);

  std::array<QLabel *, 5> LblMop{};
  std::array<QLineEdit *, 5> TxtMop{};
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  AppState &state_;
  Prompter &prompter_;
  LeaveValidator *validator_;
};

// Shows the dialog modally; true after OK (the values stored, the product marked changed).
bool ShowJarFillingDialog(QWidget *parent, AppState &state, Prompter &prompter);

} // namespace caldon
