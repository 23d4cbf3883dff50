/*
 * Builds the jar filling dialog: five labelled entry boxes, each filled from the document's stored
 * filling values and checked by a LeaveValidator when the user leaves it. A box that is refused
 * beeps, shows a warning with the box's range and gets its stored value back, so the document is
 * never changed while the dialog is open. OK checks every box again, reads all five values and
 * hands them together to ApplyFilling. Cancel only closes the dialog.
 */
#include "ui/product/jar_filling_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/jar_filling.h"
#include "ui/kit/leave_validator.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

JarFillingDialog::JarFillingDialog(AppState &state, Prompter &prompter, QWidget *parent)
    : QDialog(parent), OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter), validator_(new LeaveValidator(this)) {
  setObjectName(QStringLiteral("frmAfvulEdit"));
  setWindowTitle(MenuText(state, 39) + QLatin1Char(' ') + MenuText(state, 35));
  const QString degrees = QStringLiteral(" [°C]");
  const QString texts[kFillingBoxes] = {
      LabelText(state, 184) + QLatin1Char(' ') + LabelText(state, 74).toLower() + degrees,
      LabelText(state, 74) + QLatin1Char(' ') + LabelText(state, 185).toLower() + degrees,
      LabelText(state, 74) + QLatin1Char(' ') + LabelText(state, 86) + degrees,
      LabelText(state, 82).trimmed() + QLatin1Char(' ') + LabelText(state, 86) +
          QStringLiteral(" [Bara]"),
      LabelText(state, 83) + QLatin1Char(' ') + LabelText(state, 86) + QStringLiteral(" [Vol%]"),
  };
  // The stored values are read once here to fill the boxes. TxtMop_Validate reads them again from
  // the document whenever it has to restore a refused box.
  const FillingValues values = FillingValuesOf(state.Doc);
  auto *grid = new QGridLayout;
  for (int i = 0; i < kFillingBoxes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    LblMop[k] = new QLabel(texts[i], this);
    LblMop[k]->setObjectName(QStringLiteral("LblMop_%1").arg(i));
    TxtMop[k] = new QLineEdit(QtText(SingleToText(values[k])), this);
    TxtMop[k]->setObjectName(QStringLiteral("TxtMop_%1").arg(i));
    TxtMop[k]->setFixedWidth(Px(1200));
    TxtMop[k]->setAlignment(Qt::AlignRight);
    // The validator calls this check when focus leaves the box. `i` is captured by value, so each
    // lambda keeps checking its own box.
    validator_->watchCheck(TxtMop[k], [this, i](QWidget *) { return TxtMop_Validate(i); });
    grid->addWidget(LblMop[k], i, 0);
    grid->addWidget(TxtMop[k], i, 1);
  }
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  FixDialog(*this);
}

bool JarFillingDialog::TxtMop_Validate(int box) {
  // An index outside 0..kFillingBoxes-1 is refused without a message or a restore, because there
  // is no box to read.
  if (box < 0 || box >= kFillingBoxes) return false;
  QLineEdit *edit = TxtMop[static_cast<std::size_t>(box)];
  // The entry is read by the rules of the program's language, so the decimal mark the user types
  // must match that language.
  const TypedNumber read =
      ReadFillingEntry(box, edit->text().toStdString(), state_.Program.Language);
  if (read.verdict == TypedNumber::Verdict::Fits) return true;
  prompter_.beep();
  ShowMessage(prompter_, this,
              TypedNumberRefusalLead(state_, read.verdict, FillingRuleOf(box)) +
                  FillingBoundOf(box).rangeText,
              state_.Program.Lang.Caption[15], PromptIcon::Warning);
  // The stored value: the boxes change nothing before OK.
  edit->setText(QtText(SingleToText(FillingValuesOf(state_.Doc)[static_cast<std::size_t>(box)])));
  return false;
}

void JarFillingDialog::accept() {
  // The box OK was clicked from is checked once, now; then every box is checked again. A
  // refused one keeps the dialog open with the stored value.
  if (!validator_->takeAccepted()) return;
  // Validation stops at the first refused box, which has already shown its message and got its
  // stored value back. The dialog then stays open.
  for (int i = 0; i < kFillingBoxes; ++i)
    if (!TxtMop_Validate(i)) return;
  FillingValues v{};
  for (int i = 0; i < kFillingBoxes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // By this point every box has passed with the verdict Fits, so `.value` of each new read is an
    // accepted number.
    v[k] = static_cast<float>(
        ReadFillingEntry(i, TxtMop[k]->text().toStdString(), state_.Program.Language).value);
  }
  // All five values are written in one call, only after every box has passed.
  ApplyFilling(state_, v);
  QDialog::accept();
}

bool ShowJarFillingDialog(QWidget *parent, AppState &state, Prompter &prompter) {
  JarFillingDialog dialog(state, prompter, parent);
  return dialog.exec() == QDialog::Accepted;
}

} // namespace caldon
