#pragma once
// The stop-criterion dialog: stop the calculation when the mean, maximum or minimum of a
// quantity over the product is above or below a value. It works on a copy of the stored
// criterion and writes it into the calculation settings only on OK; Cancel and the close box
// change nothing.
#include <QDialog>

#include <array>
#include <string>

#include "calc/stop_criterion_rules.h"
#include "ui/kit/text_lookup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace caldon {

struct AppState;
class Prompter;

class CriteriaDialog : public QDialog {
  Q_OBJECT
public:
  CriteriaDialog(AppState &state, const TextLookup &texts, Prompter &prompter,
                 QWidget *parent = nullptr);

  // The threshold as the user edits it: false for a refused edit, which beeps and says why with
  // the quantity's range (the box's key check then puts back the text before that key); an
  // unfinished number is kept until the box is left.
  bool TxtCriterium_Edited(const QString &typed);
  // The box was left: an unfinished number gives way to the stored value.
  void TxtCriterium_Left();
  // The quantity chosen: its unit, the locks of the other lists and its proposed threshold.
  void CmbCriteria2_Click();
  // The sentence beside the box toggles it.
  void LblCriteria1_Click();
  // OK: the criterion into the settings. A threshold the chosen quantity does not take, or one
  // the settings' reader would refuse, keeps the dialog open with the reason.
  void OKButton_Click();

  QCheckBox *const Check1;
  const std::array<QLabel *, 3> LblCriteria;    // 0 hint, 1 the sentence, 2 the unit
  const std::array<QComboBox *, 4> CmbCriteria; // 1 statistic, 2 quantity, 3 comparison
  QLineEdit *const TxtCriterium;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void showArmed();
  // A beep and the reason in a message box.
  void refuse(const std::string &reason);

  AppState &state_;
  TextLookup texts_;
  Prompter &prompter_;
  std::string edition_;
  std::string stored_; // the stored threshold as the box shows it
};

} // namespace caldon
