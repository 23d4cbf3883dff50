#pragma once
// The jar editions' open-process dialog: the kind of process input (an authorised process, a
// sterilisation or belt-pasteuriser simulation, or a logger file) and the numbers each kind
// needs. OK hands the choice back; the dialog itself changes no record.
#include <QDialog>

#include <array>
#include <optional>

#include "model/jar_dialogs.h"
#include "model/process_records.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace caldon {

struct AppState;
class LeaveValidator;

class OpenProcessDialog : public QDialog {
  Q_OBJECT
public:
  explicit OpenProcessDialog(AppState &state, QWidget *parent = nullptr);

  // The choice after OK; nothing otherwise.
  const std::optional<JarProcessChoice> &choice() const { return choice_; }

  // Choosing a kind of input shows its boxes, filled from the current process.
  void OptMopProc_Click(int index);
  // Leaving box 9..13: its check; a refused value gives the box its previous value back (false).
  bool TxtMop_Validate(int box);
  // OK first runs the check of the box it was clicked from, once, then checks the chosen kind's
  // boxes again; it closes only when all are right.
  void OKButton_Click();
  void CancelButton_Click();

  const std::array<QRadioButton *, 4> OptMopProc;
  std::array<QLabel *, 15> LblMop{};    // 8 the heading; 9, 10, 11, 12 and 14 the boxes' captions
  std::array<QLineEdit *, 15> TxtMop{}; // 9..14
  QFrame *const Frame1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

private:
  OpenProcessTexts Texts() const;

  AppState &state_;
  int type_ = 0;
  OpenProcessTexts previous_; // each box's last accepted text
  std::optional<JarProcessChoice> choice_;
  LeaveValidator *validator_;
};

} // namespace caldon
