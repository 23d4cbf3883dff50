#pragma once
// The jar editions' heat-transfer dialog: the air speed and flow distance of air phases and the
// heat-transfer coefficients of spray, water and steam. OK stores them and marks the process
// changed; Cancel and the close box change nothing.
#include <QDialog>

#include <array>

#include "model/jar_dialogs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace caldon {

struct AppState;
class LeaveValidator;

class HeatTransferDialog : public QDialog {
  Q_OBJECT
public:
  explicit HeatTransferDialog(AppState &state, QWidget *parent = nullptr);

  // Leaving box 0..4: its check (a box left as it was is not judged); false when it refused
  // the text and put the last accepted one back.
  bool TxtMop_Validate(int box);
  // OK first runs the check of the box it was clicked from, once, then checks every box again;
  // it closes only when all are right.
  void OKButton_Click();
  void CancelButton_Click();

  // 0 air speed, 1 flow distance, 2 spray, 3 water, 4 steam; 5 and 6 the headings.
  std::array<QLabel *, 7> LblMop{};
  std::array<QLineEdit *, 5> TxtMop{};
  QFrame *const Frame2;
  QFrame *const Frame1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

private:
  AppState &state_;
  HeatTransferTexts previous_; // each box's last accepted text
  LeaveValidator *validator_;
};

} // namespace caldon
